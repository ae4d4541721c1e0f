/*
 * Carries one source channel through the rounds of a mix. In a round, BeginRound takes up
 * requested moves and fires position syncs, FramesToEvent limits the round's length, Stage reads
 * ahead, Mix adds the staged frames to the output and EndRound detects the end. Positions are
 * derived from a base source frame plus the mixer frames mixed since, converted by the resampler
 * when the rates differ. Other threads leave requests in atomics and read published copies of the
 * counters; the plain counters belong to the mixing thread.
 */
#include "platform/audiolib/internal/MixerSource.h"

#include "platform/audiolib/internal/Channel.h"
#include "platform/audiolib/internal/Mixer.h"
#include "platform/audiolib/internal/Registry.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace audiolib {

namespace {
    // These bits only modify how a sync runs, so they are masked off before a type is compared
    // with sync::Pos or sync::End.
    constexpr std::uint32_t kSyncFlags = sync::MixTime | sync::OneTime;
}

TMixerSource::TMixerSource(std::shared_ptr<TChannel> iChannel, std::uint32_t iMixerRate,
    std::uint32_t iMixerChannels, std::uint32_t iFlags, std::int64_t iDelayFrames,
    std::int64_t iLengthFrames, int iMaxSegment)
    : Flags(iFlags)
    , fChannel(std::move(iChannel))
    , fHandle(fChannel->Handle())
    , fInputs(static_cast<int>(fChannel->Channels()))
    , fSourceRate(fChannel->Rate())
    , fMixerRate(iMixerRate)
    , fDelay(std::max<std::int64_t>(0, iDelayFrames))
    , fLengthLeft(iLengthFrames > 0 ? iLengthFrames : -1)
{
    (void)iMixerChannels;
    // With equal rates there is no resampler, and one mixer frame is exactly one source frame.
    if (fSourceRate != fMixerRate)
        fResampler = std::make_unique<TResampler>(fSourceRate, fMixerRate, fInputs, iMaxSegment);
    // Room for one full round of interleaved samples. Stage does not check this bound, so its
    // iFrames must not exceed iMaxSegment.
    fStage.assign(static_cast<std::size_t>(iMaxSegment) * fInputs, 0.0f);
    fBase = fChannel->PositionFrames();
    // One below the start, so that a sync on the very first frame still fires: from frame 0 this
    // is -1, and frame 0 lies after it.
    fChecked = fBase - 1;
    fHeard.store(fBase);
    fBaseShared.store(fBase);
}

std::int64_t TMixerSource::Heard() const
{
    // At equal rates, a base of 1000 with 256 frames mixed gives 1256.
    return fBase + (fResampler ? fResampler->InputAt(fMixed) : fMixed);
}

std::int64_t TMixerSource::HeardAfter(std::int64_t iFrames) const
{
    // Two relaxed loads do not form a consistent pair by themselves; the result holds only if no
    // pass changes them in between.
    const std::int64_t mixed = fMixedShared.load(std::memory_order_relaxed) + iFrames;
    return fBaseShared.load(std::memory_order_relaxed)
        + (fResampler ? fResampler->InputAt(mixed) : mixed);
}

std::int64_t TMixerSource::HeardPosition() const
{
    // A requested move counts at once, so a reader does not see the old position until the mix has
    // taken the move up.
    const std::int64_t pending = PendingPosition.load(std::memory_order_acquire);
    return pending >= 0 ? pending : fHeard.load(std::memory_order_acquire);
}

std::int64_t TMixerSource::EnvelopePosition() const
{
    const std::int64_t pending = PendingEnvelopePos.load(std::memory_order_acquire);
    return pending >= 0 ? pending : fEnvPosShared.load(std::memory_order_acquire);
}

void TMixerSource::ApplyPending()
{
    // Reading and clearing in one step means a request stored a moment later is kept for the next
    // call instead of being overwritten.
    const std::int64_t pos = PendingPosition.exchange(-1, std::memory_order_acq_rel);
    if (pos >= 0) {
        fBase = pos;
        fMixed = 0;
        fChecked = pos - 1;
        fStaged = 0;
        // Clearing both end marks lets a source that had ended play again after a move.
        fSourceEnded = false;
        fEnded = false;
        if (fResampler)
            fResampler->Reset();
        fHeard.store(pos, std::memory_order_release);
        fBaseShared.store(pos, std::memory_order_relaxed);
        fMixedShared.store(0, std::memory_order_relaxed);
        fEndedFlag.store(false, std::memory_order_release);
    }
    const std::int64_t env = PendingEnvelopePos.exchange(-1, std::memory_order_acq_rel);
    if (env >= 0) {
        fEnvPos = env;
        fEnvPosShared.store(env, std::memory_order_release);
    }
}

bool TMixerSource::Active() const
{
    // Neither the start delay nor a hold is considered here; callers test those separately.
    return !fEnded && !(Flags.load(std::memory_order_acquire) & mixer::ChanPause);
}

bool TMixerSource::Held() const
{
    return Hold.load(std::memory_order_acquire);
}

namespace {
    // The source whose mixer-time procedure runs on this thread.
    thread_local TMixerSource* tInPull = nullptr;
} // namespace

TMixerSource* TMixerSource::InPullSource()
{
    return tInPull;
}

std::uint32_t TMixerSource::ChangeFlags(
    std::uint32_t iFlags, std::uint32_t iMask, std::uint32_t& oOld)
{
    if (iMask & mixer::ChanPause) {
        // Withdrawn before the flags change, so that a start still pending is not taken up after
        // the new pause. Storing -1 in the leader cell also cancels a tie already waiting on the
        // clock.
        StartAt.store(-1, std::memory_order_seq_cst);
        StartLeaderFrame.store(-1, std::memory_order_seq_cst);
    }
    // The mix clears ChanPause itself at a scheduled start: never write back a stale value.
    std::uint32_t old = Flags.load();
    // Only masked bits change: old 0101 with mask 0011 and flags 0010 gives 0110. A failed
    // exchange reloads old, and the result is worked out afresh.
    std::uint32_t now = 0;
    do
        now = (old & ~iMask) | (iFlags & iMask);
    while (!Flags.compare_exchange_weak(old, now, std::memory_order_acq_rel));
    oOld = old;
    return now;
}

void TMixerSource::Fire(const TSync& iSync, std::uint32_t iData)
{
    const bool oneTime = (iSync.Type & sync::OneTime) != 0;
    // The exchange lets one caller win, so a one-time sync fires once at most.
    if (oneTime && iSync.Removed.exchange(true))
        return;
    if (iSync.Type & sync::MixTime) {
        // The previous value is put back afterwards, also after an exception, so a nested call
        // leaves the outer procedure's source in place.
        TMixerSource* const outer = std::exchange(tInPull, this);
        try {
            iSync.Proc(iSync.Handle, fHandle, iData, iSync.User);
        } catch (...) {
            // A procedure's failure stays with it.
        }
        tInPull = outer;
    } else {
        TRegistry::Instance().QueueSync(
            iSync.Proc, iSync.User, iSync.Handle, fHandle, iData, oneTime);
    }
}

void TMixerSource::BeginRound(TMixer&)
{
    // Pending moves stay stored during a hold and are applied in the first round after it.
    if (Hold.load(std::memory_order_acquire))
        return;
    ApplyPending();
    if (fEnded || fDelay > 0 || (Flags.load(std::memory_order_acquire) & mixer::ChanPause))
        return;
    const std::int64_t heard = Heard();
    // No progress since the last check, as after a stall, so nothing is fired twice.
    if (heard == fChecked)
        return;
    const std::int64_t from = fChecked;
    // The range excludes its lower end and includes its upper one: going from 999 to 1256 fires a
    // sync at 1256 now, and the next range begins at 1257.
    fChecked = heard;
    if (const TSyncList* syncs = Syncs.load(std::memory_order_acquire)) {
        for (const auto& s : *syncs)
            if (!s->Removed.load(std::memory_order_relaxed) && (s->Type & ~kSyncFlags) == sync::Pos
                && s->Frame > from && s->Frame <= heard)
                Fire(*s, 0);
    }
    ApplyPending(); // a mix-time procedure may have moved the source
}

std::int64_t TMixerSource::MixerFramesTo(std::int64_t iFrame) const
{
    // With base 1000, 300 frames mixed and equal rates, frame 1500 is 500 - 300 = 200 mixer frames
    // away. A frame before the base is never reached by playing on, and one already passed gives
    // 0.
    const std::int64_t offset = iFrame - fBase;
    if (offset < 0)
        return INT64_MAX;
    const std::int64_t at = fResampler ? fResampler->OutputFor(offset) : offset;
    return std::max<std::int64_t>(0, at - fMixed);
}

std::int64_t TMixerSource::FramesToEvent() const
{
    if (Held())
        return INT64_MAX;
    // The round has to stop where the delay runs out, because Mix takes the whole round off the
    // delay and adds no sound in it.
    if (fDelay > 0)
        return fDelay;
    std::int64_t next = INT64_MAX;
    if (fLengthLeft >= 0)
        next = fLengthLeft;
    if (fSourceEnded && fStaged == 0)
        return 0;
    const std::int64_t end = EndAt.load(std::memory_order_acquire);
    if (end >= 0)
        next = std::min(next, MixerFramesTo(end));
    // Syncs at or before fChecked are skipped; they would give a distance of 0 and keep the round
    // from advancing.
    if (const TSyncList* syncs = Syncs.load(std::memory_order_acquire)) {
        for (const auto& s : *syncs) {
            if (s->Removed.load(std::memory_order_relaxed) || (s->Type & ~kSyncFlags) != sync::Pos
                || s->Frame <= fChecked)
                continue;
            next = std::min(next, MixerFramesTo(s->Frame));
        }
    }
    return next;
}

bool TMixerSource::Reached(std::int64_t iFrame) const
{
    if (Held() || fDelay > 0)
        return false;
    // An ended source has reached every frame beyond the last one it checked: a start tied
    // to its end (or to a frame it never got to, its data being cut short) follows it.
    if (fEnded)
        return fChecked < iFrame;
    // The same range BeginRound will use, which is why this must be asked before BeginRound moves
    // fChecked up.
    return Active() && fChecked < iFrame && iFrame <= Heard();
}

std::int64_t TMixerSource::FramesToFrame(std::int64_t iFrame) const
{
    if (!Active() || Held() || fDelay > 0 || iFrame <= fChecked || iFrame < fBase)
        return INT64_MAX;
    return MixerFramesTo(iFrame);
}

int TMixerSource::Stage(int iFrames, bool iRealTime)
{
    // Frames left from an earlier round count towards this one: 1024 asked with 300 staged reads
    // 724 more.
    int want = iFrames - fStaged;
    if (want <= 0 || fSourceEnded)
        return fStaged;
    float* dst = fStage.data() + static_cast<std::size_t>(fStaged) * fInputs;
    if (!fResampler) {
        while (want > 0) {
            const int got = fChannel->Pull(dst, want, iRealTime);
            // A negative result is the end of the data, while 0 is only a stall and leaves the
            // source alive.
            if (got < 0) {
                fSourceEnded = true;
                break;
            }
            if (got == 0)
                break; // a stall: the rest of the round is silent for this source
            dst += static_cast<std::size_t>(got) * fInputs;
            fStaged += got;
            want -= got;
        }
        return fStaged;
    }
    while (want > 0) {
        const int made = fResampler->Produce(dst, want);
        dst += static_cast<std::size_t>(made) * fInputs;
        fStaged += made;
        want -= made;
        if (want == 0)
            break;
        if (fResampler->InputEnded()) {
            fSourceEnded = true;
            break;
        }
        // At least one frame is requested, since a pull of none could not be told from a stall.
        const int wanted = std::max(1, fResampler->InputWanted(want));
        float* in = fResampler->InputBuffer(wanted);
        if (!in)
            break;
        const int got = fChannel->Pull(in, wanted, iRealTime);
        if (got < 0) {
            // Goes back to Produce for whatever the buffered input still yields; the source counts
            // as ended only once that falls short.
            fResampler->EndInput();
            continue;
        }
        if (got == 0)
            break;
        fResampler->Commit(got);
    }
    return fStaged;
}

void TMixerSource::Mix(
    float* oMix, int iMixChannels, int iFrames, float* ioGains, std::int64_t iClock)
{
    if (!Active() || Held())
        return;
    if (fDelay > 0) {
        fDelay -= iFrames;
        return;
    }
    // After a stall fewer frames are staged than the round is long. The counters advance by n
    // alone, so the source resumes where it stopped instead of skipping the silent part.
    const int n = std::min(iFrames, fStaged);
    if (n <= 0)
        return;
    const TEnvelope* env = Envelope.load(std::memory_order_acquire);
    // Noted before this round's frames are counted, so Heard() is the first source frame that the
    // new envelope shapes.
    if (env && env->Serial() != fEnvSerial) {
        fEnvSerial = env->Serial();
        EnvelopeFromSerial.store(0, std::memory_order_seq_cst);
        EnvelopeFromClock.store(iClock, std::memory_order_seq_cst);
        EnvelopeFromFrame.store(Heard(), std::memory_order_seq_cst);
        EnvelopeFromSerial.store(fEnvSerial, std::memory_order_seq_cst);
    }
    const TMatrix* matrix = Matrix.load(std::memory_order_acquire);
    const float* x = fStage.data();
    const int in = fInputs;
    const bool gained = env && !env->Empty();
    if (gained && !matrix->Silent)
        env->Gains(fEnvPos, n, ioGains);
    // The counters below still advance, so a silent source keeps its place in time.
    if (matrix->Silent) {
        // Nothing to add: the source only moves on.
    } else if (matrix->Identity && in == iMixChannels) {
        const std::size_t count = static_cast<std::size_t>(n) * in;
        if (!gained) {
            for (std::size_t i = 0; i < count; ++i)
                oMix[i] += x[i];
        } else if (in == 2) {
            for (int f = 0; f < n; ++f) {
                oMix[2 * f] += x[2 * f] * ioGains[f];
                oMix[2 * f + 1] += x[2 * f + 1] * ioGains[f];
            }
        } else {
            for (int f = 0; f < n; ++f)
                for (int c = 0; c < in; ++c)
                    oMix[f * in + c] += x[f * in + c] * ioGains[f];
        }
    } else {
        const float* m = matrix->Values.data();
        const int out = iMixChannels;
        // Each output is the sum of the inputs weighted by its matrix row: a row of 0.5, 0.5 on
        // the frame 0.2, 0.4 adds 0.3, before the envelope gain.
        for (int f = 0; f < n; ++f) {
            const float g = gained ? ioGains[f] : 1.0f;
            const float* xf = x + static_cast<std::size_t>(f) * in;
            float* of = oMix + static_cast<std::size_t>(f) * out;
            for (int o = 0; o < out; ++o) {
                const float* row = m + o * in;
                float s = 0;
                for (int i = 0; i < in; ++i)
                    s += row[i] * xf[i];
                of[o] += s * g;
            }
        }
    }
    // What was not mixed moves to the front, where Stage appends; the ranges may overlap, hence
    // memmove.
    fStaged -= n;
    if (fStaged > 0)
        std::memmove(fStage.data(), fStage.data() + static_cast<std::size_t>(n) * in,
            static_cast<std::size_t>(fStaged) * in * sizeof(float));
    fMixed += n;
    fEnvPos += n;
    // The test leaves -1, no limit, alone. Rounds must be cut by FramesToEvent: 100 left minus 256
    // would turn negative and read as no limit.
    if (fLengthLeft > 0)
        fLengthLeft -= n;
    fHeard.store(Heard(), std::memory_order_release);
    fMixedShared.store(fMixed, std::memory_order_relaxed);
    fEnvPosShared.store(fEnvPos, std::memory_order_release);
}

bool TMixerSource::EndRound(TMixer& iMixer)
{
    if (fEnded || fDelay > 0 || !Active() || Held())
        return false;
    const std::int64_t end = EndAt.load(std::memory_order_acquire);
    // Three ways to end: the data is used up and everything staged was mixed, the length limit has
    // run down to 0, or the position has reached EndAt.
    if (!((fSourceEnded && fStaged == 0) || fLengthLeft == 0 || (end >= 0 && Heard() >= end)))
        return false;
    // From here Active() is false, so the end syncs are not fired again unless a move revives the
    // source.
    fEnded = true;
    fEndedFlag.store(true, std::memory_order_release);
    if (const TSyncList* syncs = Syncs.load(std::memory_order_acquire)) {
        // A source stopped by its length or EndAt before its data ended reports OK.
        const auto why
            = static_cast<std::uint32_t>(fSourceEnded ? fChannel->EndError() : TErrorCode::OK);
        for (const auto& s : *syncs)
            if (!s->Removed.load(std::memory_order_relaxed) && (s->Type & ~kSyncFlags) == sync::End)
                Fire(*s, why);
    }
    // Only the handle is queued, because the mix must not destroy a source itself.
    if (Flags.load(std::memory_order_acquire) & mixer::ChanAutoFree)
        iMixer.QueueFree(fHandle);
    return true;
}

} // namespace audiolib
