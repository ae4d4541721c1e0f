/*
 * Pulls blocks of source frames through SoundTouch and keeps the position in source frames, with
 * its fraction. ReadSource feeds the stretcher and takes frames out, and AdvancePosition moves
 * fExact by the delivered frames times the ratio. The end is worked out from fExact and
 * fSourceRead, not from what the stretcher still holds. A seek sets both to the same frame and
 * empties the stretcher.
 */
#include "platform/audiolib/internal/TempoStream.h"

#include <SoundTouch.h>

#include <algorithm>
#include <cmath>

namespace audiolib {

namespace {
    constexpr float kMinTempo = -95.0f;
    constexpr float kMaxTempo = 5000.0f;
    constexpr float kMaxPitch = 60.0f;
} // namespace

TTempoStream::TTempoStream(std::shared_ptr<TChannel> iSource, std::uint32_t iFlags)
    : TChannel(iSource->Rate(), iSource->Channels(), iFlags)
    , fSource(std::move(iSource))
    , fStretch(std::make_unique<soundtouch::SoundTouch>())
    , fBuffer(static_cast<std::size_t>(kBlock) * Channels(), 0.0f)
{
    fStretch->setSampleRate(Rate());
    fStretch->setChannels(Channels());
    // Warm the stretcher's buffers up at both ends of the usual tempo range, so that a
    // tempo change while playing finds them large enough (they never shrink).
    std::vector<float> out(static_cast<std::size_t>(kBlock) * 4 * Channels());
    for (const double tempo : { 0.5, 2.0 }) {
        fStretch->setTempo(tempo);
        for (int i = 0; i < 48; ++i) {
            fStretch->putSamples(fBuffer.data(), kBlock);
            while (fStretch->receiveSamples(out.data(), kBlock * 4) > 0) { }
        }
    }
    // Drops what is left of the warm-up silence, so that none of it comes out ahead of the first
    // source frames.
    fStretch->clear();
    fStretch->setTempo(1.0);
    // The source may already stand past its start, so both counts begin there; a negative position
    // is taken as 0.
    fExact = static_cast<double>(std::max<std::int64_t>(0, fSource->PositionFrames()));
    fSourceRead = static_cast<std::int64_t>(fExact);
}

TTempoStream::~TTempoStream() = default;

bool TTempoStream::HasAttribute(TAttribute iAttribute) const
{
    return iAttribute == TAttribute::Tempo || iAttribute == TAttribute::TempoPitch
        || TChannel::HasAttribute(iAttribute);
}

bool TTempoStream::SetAttribute(TAttribute iAttribute, float iValue, TErrorCode& oError)
{
    if (iAttribute == TAttribute::Tempo) {
        // The negated range also refuses NaN, which fails both comparisons.
        if (!(iValue >= kMinTempo && iValue <= kMaxTempo)) {
            oError = TErrorCode::IllegalParam;
            return false;
        }
        fTempo.store(iValue, std::memory_order_release);
        return true;
    }
    if (iAttribute == TAttribute::TempoPitch) {
        if (!(std::fabs(iValue) <= kMaxPitch)) {
            oError = TErrorCode::IllegalParam;
            return false;
        }
        auto lock = LockGuard();
        if (fPitch.load() != iValue) {
            fStretch->setPitchSemiTones(iValue);
            fPitch.store(iValue);
        }
        return true;
    }
    return TChannel::SetAttribute(iAttribute, iValue, oError);
}

bool TTempoStream::GetAttribute(TAttribute iAttribute, float& oValue, TErrorCode& oError)
{
    if (iAttribute == TAttribute::Tempo) {
        oValue = fTempo.load(std::memory_order_acquire);
        return true;
    }
    if (iAttribute == TAttribute::TempoPitch) {
        oValue = fPitch.load(std::memory_order_acquire);
        return true;
    }
    return TChannel::GetAttribute(iAttribute, oValue, oError);
}

void TTempoStream::ApplyTempo()
{
    const float tempo = fTempo.load(std::memory_order_acquire);
    // ReadSource and FramesToReach both come through here, so an unchanged tempo costs one
    // comparison.
    if (tempo == fAppliedTempo)
        return;
    fAppliedTempo = tempo;
    // The tempo is a change in percent: 0 gives 1.0, 100 gives 2.0 and -95 gives 0.05. The lower
    // limit keeps the ratio above zero, which the divisions by it need.
    fRatio = 1.0 + tempo / 100.0;
    fStretch->setTempo(fRatio);
}

// Delivered frames needed to cover iDistance source frames, rounded up: 1000 at ratio 1.5 gives
// 667. The 1e-9 keeps a rounding error from adding a frame, and the result is at least 1, even for
// a distance of 0.
std::int64_t TTempoStream::FramesToReach(std::int64_t iDistance)
{
    ApplyTempo();
    const double frames = std::ceil((static_cast<double>(iDistance) - 1e-9) / fRatio);
    return std::max<std::int64_t>(1, static_cast<std::int64_t>(frames));
}

std::int64_t TTempoStream::AdvancePosition(std::int64_t, int iFrames, std::int64_t iTarget)
{
    // The fraction is carried on: at ratio 1.05 three deliveries of 10 frames move the position by
    // 31.5, where whole frames each time would lose one and a half.
    fExact += iFrames * fRatio;
    // A target of 0 or more is taken as the exact position, which removes the overshoot of
    // rounding up: 667 frames at 1.5 would land on 1000.5 instead of 1000.
    if (iTarget >= 0)
        fExact = static_cast<double>(iTarget);
    if (fSourceEnded)
        fExact = std::min(fExact, static_cast<double>(fSourceRead));
    // The small addition lets a sum such as 99.9999999 count as frame 100 before it is rounded
    // down.
    return static_cast<std::int64_t>(std::floor(fExact + 1e-6));
}

int TTempoStream::ReadSource(float* oBuffer, int iFrames, bool& oEnded, bool& oStalled)
{
    ApplyTempo();
    const int ch = static_cast<int>(Channels());
    int produced = 0;
    while (produced < iFrames) {
        int want = iFrames - produced;
        if (fSourceEnded) {
            // Deliver what the rest of the source is worth at this tempo, then end.
            const double rest = (static_cast<double>(fSourceRead) - fExact) / fRatio - produced;
            // fExact does not move during this call, so the frames produced so far are taken off.
            // With 48000 frames read, fExact at 47000, ratio 2 and 100 produced, 400 more may
            // follow.
            const int limit = static_cast<int>(std::max(0.0, std::ceil(rest - 1e-6)));
            if (limit <= 0) {
                oEnded = true;
                break;
            }
            want = std::min(want, limit);
        }
        const int ready = static_cast<int>(fStretch->numSamples());
        // Waiting output goes out first; the source is pulled only when the stretcher has nothing
        // ready.
        if (ready > 0) {
            const int got = static_cast<int>(fStretch->receiveSamples(
                oBuffer + static_cast<std::size_t>(produced) * ch, std::min(ready, want)));
            produced += got;
            continue;
        }
        if (fSourceEnded) {
            // Push silence through to flush the stretcher's tail.
            std::fill(fBuffer.begin(), fBuffer.end(), 0.0f);
            fStretch->putSamples(fBuffer.data(), kBlock);
            continue;
        }
        const int got = fSource->Pull(fBuffer.data(), kBlock, PullIsRealTime());
        // A short block alone is no end: the source must also have stopped, or have returned a
        // negative count. The frames of a last short block still go into the stretcher and are
        // counted.
        if (got < 0 || (got < kBlock && fSource->Activity() == TActivity::Stopped)) {
            if (got > 0) {
                fStretch->putSamples(fBuffer.data(), static_cast<unsigned>(got));
                fSourceRead += got;
            }
            fSourceEnded = true;
            continue;
        }
        // Nothing for now, but no end either: the frames produced so far are still returned.
        if (got == 0) {
            oStalled = true;
            break;
        }
        fStretch->putSamples(fBuffer.data(), static_cast<unsigned>(got));
        fSourceRead += got;
    }
    return produced;
}

bool TTempoStream::SeekSource(std::int64_t iFrame, TErrorCode& oError)
{
    // From a mix-time procedure (a loop) the source is moved by a request that its next
    // pull, a few lines on, carries out: a control thread may hold the source's lock
    // while it waits for the decoder, and the pulling thread never waits for it.
    if (InPull() ? !fSource->RequestSeek(iFrame, oError)
                 : !fSource->SetPositionFrames(iFrame, oError))
        return false;
    // Reached only when the source accepted the position, so a refused seek leaves the stretcher
    // and the counts as they were.
    fStretch->clear();
    fExact = static_cast<double>(iFrame);
    fSourceRead = iFrame;
    fSourceEnded = false;
    return true;
}

} // namespace audiolib
