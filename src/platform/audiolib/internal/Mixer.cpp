#include "platform/audiolib/internal/Mixer.h"

#include "platform/audiolib/Clock.h"
#include "platform/audiolib/internal/ChannelMatrix.h"
#include "platform/audiolib/internal/Registry.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <unordered_map>

namespace audiolib {

namespace {

    // The mixer each source channel is in, for the functions that name only the source.
    struct TMembership {
        std::mutex Mutex;
        std::unordered_map<THandle, std::weak_ptr<TMixer>> Mixers;
    };
    TMembership& Membership()
    {
        static TMembership* membership
            = new TMembership; // outlives static destruction, as the registry
        return *membership;
    }

    // How deep passes of mixers are nested on this thread (0: not a mixing thread).
    thread_local int tMixDepth = 0;

    class TPassScope {
    public:
        explicit TPassScope(std::atomic<std::uint64_t>& ioPasses)
            : fPasses(ioPasses)
        {
            fPasses.fetch_add(1, std::memory_order_seq_cst);
            ++tMixDepth;
        }
        ~TPassScope()
        {
            --tMixDepth;
            fPasses.fetch_add(1, std::memory_order_seq_cst);
        }
        TPassScope(const TPassScope&) = delete;
        TPassScope& operator=(const TPassScope&) = delete;

    private:
        std::atomic<std::uint64_t>& fPasses;
    };

    // Runs on the sync thread: frees an auto-free source that ended in a mixer.
    void FreeEndedSource(THandle, THandle iMixer, std::uint32_t iSource, void*)
    {
        if (auto mixer
            = std::dynamic_pointer_cast<TMixer>(TRegistry::Instance().FindChannel(iMixer)))
            mixer->RemoveSource(iSource);
        FreeChannel(iSource);
    }

    // The source of a handle in a list; none when it is not in it. // the mixing thread
    const TMixerSource* FindIn(
        const std::vector<std::shared_ptr<TMixerSource>>& iList, THandle iHandle)
    {
        for (const auto& s : iList)
            if (s->Handle() == iHandle)
                return s.get();
        return nullptr;
    }

    std::shared_ptr<const TMixerSource::TMatrix> MakeMatrix(
        int iInputs, int iOutputs, std::vector<float> iValues)
    {
        auto m = std::make_shared<TMixerSource::TMatrix>();
        m->Inputs = iInputs;
        m->Outputs = iOutputs;
        m->Values = std::move(iValues);
        m->Identity = iInputs == iOutputs;
        for (int o = 0; o < iOutputs && m->Identity; ++o)
            for (int i = 0; i < iInputs; ++i)
                if (m->Values[static_cast<std::size_t>(o * iInputs + i)] != (o == i ? 1.0f : 0.0f))
                    m->Identity = false;
        m->Silent = !m->Values.empty()
            && std::all_of(m->Values.begin(), m->Values.end(), [](float v) { return v == 0.0f; });
        return m;
    }

} // namespace

TMixer::TMixer(std::uint32_t iRate, std::uint32_t iChannels, std::uint32_t iFlags)
    : TChannel(iRate, iChannels, iFlags)
    , fTimeSource(GetClock())
    , fPullTimeline(iRate)
{
    fGains.assign(kMaxSegment, 1.0f);
    fSourcesOwner = std::make_shared<const TSourceList>();
    fSources.store(fSourcesOwner.get());
    fHousekeeping = TRegistry::Instance().NewHandle();
    TRegistry::Instance().AddLiveSync(fHousekeeping);
}

TMixer::~TMixer()
{
    TRegistry::Instance().RemoveLiveSyncs({ fHousekeeping });
}

std::shared_ptr<TMixer> TMixer::MixerOf(THandle iChannel)
{
    TMembership& m = Membership();
    std::lock_guard lock(m.Mutex);
    const auto it = m.Mixers.find(iChannel);
    if (it == m.Mixers.end())
        return nullptr;
    auto mixer = it->second.lock();
    if (!mixer)
        m.Mixers.erase(it);
    return mixer;
}

template <class T>
void TMixer::Publish(std::atomic<const T*>& ioCell, std::shared_ptr<const T>& ioOwner,
    std::shared_ptr<const T> iNext)
{
    ioCell.store(iNext.get(), std::memory_order_seq_cst);
    const std::uint64_t pass = fPasses.load(std::memory_order_seq_cst);
    if (ioOwner)
        fRetired.push_back(TRetired { pass, std::move(ioOwner) });
    ioOwner = std::move(iNext);
}

void TMixer::PublishSources(std::shared_ptr<const TSourceList> iNext)
{
    Publish(fSources, fSourcesOwner, std::move(iNext));
}

void TMixer::Reap(std::vector<TRetired>& oFree)
{
    if (tMixDepth > 0)
        return; // never free in a mix (a mix-time procedure edited the mixer)
    const std::uint64_t now = fPasses.load(std::memory_order_seq_cst);
    auto keep = std::partition(fRetired.begin(), fRetired.end(),
        [now](const TRetired& r) { return (r.Pass & 1) && r.Pass == now; });
    std::move(keep, fRetired.end(), std::back_inserter(oFree));
    fRetired.erase(keep, fRetired.end());
}

void TMixer::DropStale(std::vector<TRetired>& oFree)
{
    // Sources whose handle was freed meanwhile leave the mixer.
    const TSourceList& list = *fSourcesOwner;
    bool stale = false;
    for (const auto& s : list)
        if (TRegistry::Instance().FindChannel(s->Handle()) != s->Channel())
            stale = true;
    if (stale) {
        auto next = std::make_shared<TSourceList>();
        for (const auto& s : list)
            if (TRegistry::Instance().FindChannel(s->Handle()) == s->Channel())
                next->push_back(s);
        PublishSources(std::move(next));
    }
    // (FreeChannel takes its channel out of the mixer itself; this catches a channel
    // freed while it was being added.)
    Reap(oFree);
}

void TMixer::WaitForPass()
{
    if (tMixDepth > 0)
        return; // on a mixing thread (a mix-time procedure): never wait there
    const std::uint64_t pass = fPasses.load(std::memory_order_seq_cst);
    if (!(pass & 1))
        return;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    while (
        fPasses.load(std::memory_order_seq_cst) == pass && std::chrono::steady_clock::now() < limit)
        std::this_thread::yield();
}

bool TMixer::AddSource(const std::shared_ptr<TChannel>& iChannel, std::uint32_t iFlags,
    std::int64_t iDelayFrames, std::int64_t iLengthFrames, TErrorCode& oError)
{
    if (iChannel.get() == this) {
        oError = TErrorCode::IllegalParam;
        return false;
    }
    const THandle handle = iChannel->Handle();
    {
        TMembership& m = Membership();
        std::lock_guard lock(m.Mutex);
        const auto it = m.Mixers.find(handle);
        if (it != m.Mixers.end()) {
            auto other = it->second.lock();
            if (other && other->FindSource(handle)) {
                oError = TErrorCode::IllegalParam;
                return false;
            }
        }
    }
    // An offline mixer's pull decodes its sources itself.
    if (!(Flags() & mixer::Offline))
        iChannel->PrepareRealTime();
    auto source = std::make_shared<TMixerSource>(
        iChannel, Rate(), Channels(), iFlags, iDelayFrames, iLengthFrames, kMaxSegment);
    const int in = static_cast<int>(iChannel->Channels());
    const int out = static_cast<int>(Channels());
    std::vector<float> values = (iFlags & mixer::ChanDownmix) ? DownmixChannelMatrix(in, out)
                                                              : DefaultChannelMatrix(in, out);
    std::vector<TRetired> free;
    {
        std::lock_guard lock(fEdit);
        if (fClosed) {
            oError = TErrorCode::Handle;
            return false;
        }
        Publish(source->Matrix, source->MatrixOwner, MakeMatrix(in, out, std::move(values)));
        Publish(
            source->Syncs, source->SyncsOwner, std::make_shared<const TMixerSource::TSyncList>());
        auto next = std::make_shared<TSourceList>(*fSourcesOwner);
        next->push_back(source);
        PublishSources(std::move(next));
        DropStale(free);
    }
    {
        TMembership& m = Membership();
        std::lock_guard lock(m.Mutex);
        m.Mixers[handle] = std::static_pointer_cast<TMixer>(shared_from_this());
    }
    return true;
}

bool TMixer::RemoveSource(THandle iChannel)
{
    std::vector<TRetired> free;
    std::vector<THandle> syncs;
    bool found = false;
    {
        std::lock_guard lock(fEdit);
        auto next = std::make_shared<TSourceList>();
        for (const auto& s : *fSourcesOwner) {
            if (s->Handle() == iChannel) {
                found = true;
                for (const auto& y : *s->SyncsOwner)
                    if (!(y->Type & sync::MixTime))
                        syncs.push_back(y->Handle);
            } else {
                next->push_back(s);
            }
        }
        if (found)
            PublishSources(std::move(next));
        Reap(free);
    }
    if (found) {
        // When this returns, no pass is pulling the source any more.
        WaitForPass();
        ReleaseStartsTiedTo(iChannel);
        TMembership& m = Membership();
        std::lock_guard lock(m.Mutex);
        const auto it = m.Mixers.find(iChannel);
        if (it != m.Mixers.end() && it->second.lock().get() == this)
            m.Mixers.erase(it);
    }
    TRegistry::Instance().RemoveLiveSyncs(syncs);
    return found;
}

std::shared_ptr<TMixerSource> TMixer::FindSource(THandle iChannel)
{
    std::lock_guard lock(fEdit);
    for (const auto& s : *fSourcesOwner)
        if (s->Handle() == iChannel)
            return s;
    return nullptr;
}

std::uint32_t TMixer::SetSourceFlags(
    TMixerSource& iSource, std::uint32_t iFlags, std::uint32_t iMask)
{
    constexpr std::uint32_t settable
        = mixer::ChanPause | mixer::ChanAutoFree | mixer::ChanDownmix | mixer::ChanMatrix;
    std::lock_guard lock(fEdit);
    // Pausing or unpausing by hand takes the place of a scheduled start.
    std::uint32_t old = 0;
    const std::uint32_t now = iSource.ChangeFlags(iFlags, iMask & settable, old);
    if ((old ^ now) & mixer::ChanDownmix) {
        const int in = iSource.Inputs();
        const int out = static_cast<int>(Channels());
        Publish(iSource.Matrix, iSource.MatrixOwner,
            MakeMatrix(in, out,
                (now & mixer::ChanDownmix) ? DownmixChannelMatrix(in, out)
                                           : DefaultChannelMatrix(in, out)));
    }
    return now;
}

void TMixer::SetMatrix(TMixerSource& iSource, const float* iMatrix)
{
    const int in = iSource.Inputs();
    const int out = static_cast<int>(Channels());
    std::vector<float> values(iMatrix, iMatrix + static_cast<std::size_t>(in * out));
    std::vector<TRetired> free;
    std::lock_guard lock(fEdit);
    Publish(iSource.Matrix, iSource.MatrixOwner, MakeMatrix(in, out, std::move(values)));
    iSource.Flags.fetch_or(mixer::ChanMatrix);
    Reap(free);
}

void TMixer::GetMatrix(TMixerSource& iSource, float* oMatrix)
{
    std::lock_guard lock(fEdit);
    std::copy(iSource.MatrixOwner->Values.begin(), iSource.MatrixOwner->Values.end(), oMatrix);
}

void TMixer::SetEnvelope(TMixerSource& iSource, std::vector<TEnvelope::TNode> iNodes)
{
    // No nodes is an envelope too (one without effect), so that the mix notes where it
    // took effect as for any other.
    auto env = std::make_shared<const TEnvelope>(iNodes);
    std::vector<TRetired> free;
    std::lock_guard lock(fEdit);
    iSource.PendingEnvelopePos.store(0, std::memory_order_release);
    Publish(iSource.Envelope, iSource.EnvelopeOwner, std::move(env));
    Reap(free);
}

std::shared_ptr<const TEnvelope> TMixer::GetEnvelope(TMixerSource& iSource)
{
    std::lock_guard lock(fEdit);
    return iSource.EnvelopeOwner;
}

bool TMixer::SetSourcePosition(TMixerSource& iSource, std::int64_t iFrame, TErrorCode& oError)
{
    // The mix leaves the source alone while it is moved, so that nothing is read from
    // the old position after the move.
    iSource.Hold.store(true, std::memory_order_seq_cst);
    WaitForPass();
    const bool ok = iSource.Channel()->SetPositionFrames(iFrame, oError);
    if (ok)
        iSource.PendingPosition.store(iFrame, std::memory_order_release);
    iSource.Hold.store(false, std::memory_order_release);
    return ok;
}

THandle TMixer::AddSourceSync(TMixerSource& iSource, std::uint32_t iType, std::int64_t iParam,
    TSyncProc* iProc, void* iUser, TErrorCode& oError)
{
    const std::uint32_t base = iType & ~(sync::MixTime | sync::OneTime);
    if (base != sync::Pos && base != sync::End) {
        oError = TErrorCode::IllegalType;
        return 0;
    }
    if (!iProc || (base == sync::Pos && iParam < 0)) {
        oError = TErrorCode::IllegalParam;
        return 0;
    }
    auto y = std::make_shared<TMixerSource::TSync>();
    y->Handle = TRegistry::Instance().NewHandle();
    y->Type = iType;
    y->Frame = base == sync::Pos ? iParam / iSource.Channel()->FrameBytes() : 0;
    y->Proc = iProc;
    y->User = iUser;
    if (!(iType & sync::MixTime))
        TRegistry::Instance().AddLiveSync(y->Handle);
    std::vector<TRetired> free;
    std::lock_guard lock(fEdit);
    auto next = std::make_shared<TMixerSource::TSyncList>();
    for (const auto& s : *iSource.SyncsOwner)
        if (!s->Removed.load())
            next->push_back(s);
    next->push_back(std::move(y));
    const THandle h = next->back()->Handle;
    Publish(iSource.Syncs, iSource.SyncsOwner,
        std::shared_ptr<const TMixerSource::TSyncList>(std::move(next)));
    Reap(free);
    return h;
}

bool TMixer::RemoveSourceSync(TMixerSource& iSource, THandle iSync)
{
    bool found = false;
    bool live = false;
    std::vector<TRetired> free;
    {
        std::lock_guard lock(fEdit);
        auto next = std::make_shared<TMixerSource::TSyncList>();
        for (const auto& s : *iSource.SyncsOwner) {
            if (s->Handle == iSync) {
                found = !s->Removed.exchange(true);
                live = !(s->Type & sync::MixTime);
            } else if (!s->Removed.load()) {
                next->push_back(s);
            }
        }
        if (found)
            Publish(iSource.Syncs, iSource.SyncsOwner,
                std::shared_ptr<const TMixerSource::TSyncList>(std::move(next)));
        Reap(free);
    }
    if (found && live)
        TRegistry::Instance().RemoveLiveSyncs({ iSync });
    return found;
}

void TMixer::ScheduleStart(TMixerSource& iSource, std::int64_t iFrame)
{
    if (iFrame < 0) {
        iSource.StartLeaderFrame.store(-1, std::memory_order_seq_cst);
        iSource.StartAt.store(-1, std::memory_order_seq_cst);
        return;
    }
    std::lock_guard lock(fEdit);
    iSource.StartLeaderFrame.store(-1, std::memory_order_seq_cst);
    iSource.StartAt.store(-1, std::memory_order_seq_cst);
    iSource.StartedAt.store(-1, std::memory_order_seq_cst);
    iSource.Flags.fetch_or(mixer::ChanPause, std::memory_order_acq_rel);
    iSource.StartAt.store(iFrame, std::memory_order_seq_cst);
}

void TMixer::ScheduleStartWith(
    TMixerSource& iSource, THandle iLeader, std::int64_t iFrame, std::int64_t iNotBefore)
{
    std::lock_guard lock(fEdit);
    iSource.StartLeaderFrame.store(-1, std::memory_order_seq_cst);
    iSource.StartAt.store(-1, std::memory_order_seq_cst);
    iSource.StartedAt.store(-1, std::memory_order_seq_cst);
    iSource.Flags.fetch_or(mixer::ChanPause, std::memory_order_acq_rel);
    iSource.StartLeader.store(iLeader, std::memory_order_seq_cst);
    iSource.StartNotBefore.store(iNotBefore, std::memory_order_seq_cst);
    iSource.StartLeaderFrame.store(iFrame, std::memory_order_seq_cst);
}

void TMixer::CloseSource()
{
    std::vector<std::shared_ptr<TMixerSource>> sources;
    {
        std::lock_guard lock(fEdit);
        fClosed = true;
        sources = *fSourcesOwner;
    }
    for (const auto& s : sources) {
        RemoveSource(s->Handle());
        if (s->Flags.load() & mixer::ChanAutoFree)
            FreeChannel(s->Handle());
    }
}

void TMixer::QueueFree(THandle iSource)
{
    TRegistry::Instance().QueueSync(
        &FreeEndedSource, nullptr, fHousekeeping, Handle(), iSource, false);
}

bool TMixer::SeekSource(std::int64_t, TErrorCode&)
{
    return true; // a mixer's position is its own count; the sources stay where they are
}

void TMixer::ReleaseStartsTiedTo(THandle iLeader)
{
    // The tie is pointed at no source at all, so that the mix lets the start come even
    // should the leader be back in the mixer before the next pass. The frame stays: the
    // mix takes the start up with its compare-exchange as for any other, so that a caller
    // and the mix never both place it.
    std::lock_guard lock(fEdit);
    for (const auto& s : *fSourcesOwner)
        if (s->StartLeaderFrame.load(std::memory_order_seq_cst) >= 0
            && s->StartLeader.load(std::memory_order_seq_cst) == iLeader)
            s->StartLeader.store(0, std::memory_order_seq_cst);
}

void TMixer::TakeUpStarts(std::int64_t iClock)
{
    const TSourceList& sources = *fSources.load(std::memory_order_seq_cst);
    for (const auto& s : sources) {
        std::int64_t at = s->StartAt.load(std::memory_order_seq_cst);
        if (at >= 0 && at <= iClock
            && s->StartAt.compare_exchange_strong(at, -1, std::memory_order_seq_cst)) {
            s->StartedAt.store(iClock, std::memory_order_seq_cst);
            s->Flags.fetch_and(~mixer::ChanPause, std::memory_order_acq_rel);
        }
        std::int64_t frame = s->StartLeaderFrame.load(std::memory_order_seq_cst);
        if (frame < -1) {
            // The leader got there before the clock frame: the start waits for that.
            if (TMixerSource::ClockFrameOf(frame) <= iClock
                && s->StartLeaderFrame.compare_exchange_strong(
                    frame, -1, std::memory_order_seq_cst)) {
                s->StartedAt.store(iClock, std::memory_order_seq_cst);
                s->Flags.fetch_and(~mixer::ChanPause, std::memory_order_acq_rel);
            }
            continue;
        }
        if (frame < 0)
            continue;
        const THandle leaderHandle = s->StartLeader.load(std::memory_order_seq_cst);
        if (s->StartLeaderFrame.load(std::memory_order_seq_cst) != frame)
            continue;
        // The list as it stands after the tie was read: a leader that was in the mixer when
        // the start was tied to it is there unless it has left since (removed, moved, freed,
        // whatever thread did it and however far that thread got), and then the start comes
        // now, as when the leader has reached the frame.
        const TMixerSource* leader
            = FindIn(*fSources.load(std::memory_order_seq_cst), leaderHandle);
        if (leader && !leader->Reached(frame))
            continue;
        const std::int64_t notBefore = s->StartNotBefore.load(std::memory_order_seq_cst);
        if (notBefore > iClock) {
            // Too early for the start: it waits on the clock, in the tie's cell. A cancel
            // or a new schedule since the tie was read makes the exchange fail and wins.
            s->StartLeaderFrame.compare_exchange_strong(
                frame, TMixerSource::OnClock(notBefore), std::memory_order_seq_cst);
            continue;
        }
        if (s->StartLeaderFrame.compare_exchange_strong(frame, -1, std::memory_order_seq_cst)) {
            s->StartedAt.store(iClock, std::memory_order_seq_cst);
            s->Flags.fetch_and(~mixer::ChanPause, std::memory_order_acq_rel);
        }
    }
}

int TMixer::ReadSource(float* oBuffer, int iFrames, bool& oEnded, bool& oStalled)
{
    const bool realTime = PullIsRealTime();
    const int ch = static_cast<int>(Channels());
    const bool nonStop = (Flags() & mixer::NonStop) != 0;
    const bool endWhenIdle = (Flags() & mixer::End) != 0;
    TPassScope pass(fPasses);
    std::fill(oBuffer, oBuffer + static_cast<std::size_t>(iFrames) * ch, 0.0f);
    int done = 0;
    int idleRounds = 0;
    std::int64_t clock = fClock.load(std::memory_order_relaxed);
    while (done < iFrames) {
        // Scheduled starts whose frame has come join this round from its first frame.
        TakeUpStarts(clock);
        for (const auto& s : *fSources.load(std::memory_order_seq_cst))
            s->BeginRound(*this);
        // Procedures may have changed the list.
        const TSourceList& list = *fSources.load(std::memory_order_seq_cst);
        std::int64_t seg = std::min(iFrames - done, kMaxSegment);
        bool active = false;
        bool waiting = false; // a source waits for its start: the clock must run on
        for (const auto& s : list) {
            if (s->Active()) {
                active = true;
                seg = std::min(seg, s->FramesToEvent());
            }
            const std::int64_t at = s->StartAt.load(std::memory_order_seq_cst);
            if (at > clock) {
                waiting = true;
                seg = std::min(seg, at - clock);
            }
            const std::int64_t frame = s->StartLeaderFrame.load(std::memory_order_seq_cst);
            if (frame < -1) {
                waiting = true;
                seg = std::min(
                    seg, std::max<std::int64_t>(0, TMixerSource::ClockFrameOf(frame) - clock));
            } else if (frame >= 0) {
                if (const TMixerSource* leader = FindIn(list, s->StartLeader.load())) {
                    seg = std::min(seg, leader->FramesToFrame(frame));
                } else {
                    // Its leader left since this round's starts were taken up: the start
                    // comes with the next round, before any frame is mixed.
                    waiting = true;
                    seg = 0;
                }
            }
        }
        if (!active) {
            if ((nonStop || waiting) && (seg > 0 || ++idleRounds <= 16)) {
                done += static_cast<int>(seg);
                clock += seg;
                fClock.store(clock, std::memory_order_release);
                continue;
            }
            if (endWhenIdle)
                oEnded = true;
            else if (done == 0)
                oStalled = true;
            break;
        }
        for (const auto& s : list) {
            if (!s->Active() || s->Held() || s->InDelay() || seg == 0)
                continue;
            const int staged = s->Stage(static_cast<int>(seg), realTime);
            if (staged > 0 && s->HeardFrom.load(std::memory_order_relaxed) < 0)
                s->HeardFrom.store(clock, std::memory_order_seq_cst);
            if (s->SourceEnded() && staged < seg)
                seg = staged; // the round ends where this source does
        }
        float* out = oBuffer + static_cast<std::size_t>(done) * ch;
        for (const auto& s : list)
            s->Mix(out, ch, static_cast<int>(seg), fGains.data(), clock);
        done += static_cast<int>(seg);
        clock += seg;
        fClock.store(clock, std::memory_order_release);
        bool changed = false;
        for (const auto& s : list)
            changed = s->EndRound(*this) || changed;
        if (seg > 0 || changed)
            idleRounds = 0;
        else if (++idleRounds > 16)
            break; // procedures that keep moving sources onto their syncs
    }
    // A start that came with the last frame (a source tied to the end of another) is taken
    // up now, so that it plays from the next pull's first frame whatever happens to the
    // other source meanwhile.
    TakeUpStarts(clock);
    const std::int64_t delivered = fPullTimeline.Mark(clock, fTimeSource->Now());
    fPullSequence.fetch_add(1, std::memory_order_seq_cst);
    fPullFrame.store(clock, std::memory_order_seq_cst);
    fPullTime.store(delivered, std::memory_order_seq_cst);
    fPullSequence.fetch_add(1, std::memory_order_seq_cst);
    return done;
}

bool TMixer::HeardAtClock(
    TMixerSource& iSource, std::int64_t iClockFrame, std::int64_t& oFrame) const
{
    // The clock and the source's count read between the same two passes.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    for (;;) {
        const std::uint64_t pass = fPasses.load(std::memory_order_seq_cst);
        if (!(pass & 1)) {
            const std::int64_t clock = fClock.load(std::memory_order_seq_cst);
            const bool playing = !iSource.HasEnded()
                && !(iSource.Flags.load(std::memory_order_seq_cst) & mixer::ChanPause)
                && !iSource.Hold.load(std::memory_order_seq_cst);
            const std::int64_t frame = iSource.HeardAfter(iClockFrame - clock);
            if (fPasses.load(std::memory_order_seq_cst) == pass) {
                oFrame = frame;
                return playing && iClockFrame >= clock;
            }
        }
        if (tMixDepth > 0 || std::chrono::steady_clock::now() >= limit)
            return false;
        std::this_thread::yield();
    }
}

bool TMixer::ClockFrameAge(std::int64_t iFrame, std::int64_t& oNanoseconds) const
{
    std::int64_t frame = -1;
    std::int64_t time = 0;
    for (;;) {
        const std::uint64_t sequence = fPullSequence.load(std::memory_order_seq_cst);
        if ((sequence & 1) == 0) {
            frame = fPullFrame.load(std::memory_order_seq_cst);
            time = fPullTime.load(std::memory_order_seq_cst);
            if (fPullSequence.load(std::memory_order_seq_cst) == sequence)
                break;
        }
        std::this_thread::yield();
    }
    const std::int64_t now = fTimeSource->Now();
    if (frame < 0 || now - time > kMaxPullAge)
        return false;
    const std::int64_t rate = Rate();
    oNanoseconds = now - time + (frame - iFrame) * 1'000'000'000 / rate;
    return true;
}

} // namespace audiolib
