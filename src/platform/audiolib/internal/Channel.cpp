#include "platform/audiolib/internal/Channel.h"

#include "platform/audiolib/FXUnit.h"
#include "platform/audiolib/internal/Registry.h"

#include <algorithm>
#include <thread>
#include <utility>

namespace audiolib {

namespace {
    constexpr std::uint32_t kSyncFlags = sync::MixTime | sync::OneTime;
    // Syncs that move the position onto another sync may chain; so many rounds without
    // data end the chain for this pull.
    constexpr int kMaxSyncRounds = 16;

    // Whether iAttribute is the volume and the channel has it; IllegalType otherwise.
    bool IsVolume(const TChannel& iChannel, TAttribute iAttribute, TErrorCode& oError)
    {
        if (iAttribute != TAttribute::Volume || !iChannel.HasAttribute(iAttribute)) {
            oError = TErrorCode::IllegalType;
            return false;
        }
        return true;
    }

    // How deep this thread is in reads of channel lists: a thread that reads (the puller,
    // or a procedure called by it) frees no list.
    thread_local int tReadDepth = 0;
    // The channel whose mix-time procedure runs on this thread.
    thread_local TChannel* tInPull = nullptr;

    // Whether iValue can be a volume (not negative, not NaN); IllegalParam otherwise.
    bool IsVolumeValue(float iValue, TErrorCode& oError)
    {
        if (!(iValue >= 0)) {
            oError = TErrorCode::IllegalParam;
            return false;
        }
        return true;
    }
} // namespace

template <class TList>
TChannel::TSnapshots<TList>::TSnapshots()
    : fLatest(std::make_unique<TList>())
{
    fCurrent.store(fLatest.get(), std::memory_order_seq_cst);
}

template <class TList>
void TChannel::TSnapshots<TList>::Publish(TList iList, const TChannel& iChannel)
{
    std::unique_ptr<TList> old = std::exchange(fLatest, std::make_unique<TList>(std::move(iList)));
    fCurrent.store(fLatest.get(), std::memory_order_seq_cst);
    // A read that began before the store may still walk the old list.
    fRetired.emplace_back(iChannel.fReadGeneration.load(std::memory_order_seq_cst), std::move(old));
    Reclaim(iChannel);
}

template <class TList> void TChannel::TSnapshots<TList>::Reclaim(const TChannel& iChannel)
{
    if (tReadDepth > 0)
        return;
    std::erase_if(
        fRetired, [&](const auto& iRetired) { return iChannel.ReadsEndedSince(iRetired.first); });
}

TChannel::TLockGuard::TLockGuard(TChannel& iChannel)
    : fChannel(iChannel)
    , fLock(iChannel.fLock)
{
    fChannel.BeginRead();
}

TChannel::TLockGuard::~TLockGuard()
{
    fChannel.EndRead();
}

void TChannel::BeginRead()
{
    ++tReadDepth;
    fReaders.fetch_add(1, std::memory_order_seq_cst);
}

void TChannel::EndRead()
{
    if (fReaders.fetch_sub(1, std::memory_order_seq_cst) == 1)
        fReadGeneration.fetch_add(1, std::memory_order_seq_cst);
    --tReadDepth;
}

void TChannel::WaitForReadsBefore(std::uint64_t iGeneration) const
{
    if (tReadDepth > 0)
        return;
    while (!ReadsEndedSince(iGeneration))
        std::this_thread::yield();
}

bool TChannel::ReadsEndedSince(std::uint64_t iGeneration) const
{
    return fReaders.load(std::memory_order_seq_cst) == 0
        || fReadGeneration.load(std::memory_order_seq_cst) > iGeneration;
}

TChannel::TChannel(std::uint32_t iRate, std::uint32_t iChannels, std::uint32_t iFlags)
    : fRate(iRate)
    , fChannels(iChannels)
    , fFlags(iFlags | flags::SampleFloat)
{
}

TChannel::~TChannel() = default;

int TChannel::Pull(float* oBuffer, int iFrames, bool iRealTime)
{
    std::unique_lock lock(fLock, std::defer_lock);
    if (iRealTime) {
        if (!lock.try_lock()) {
            if (fEndDeliveredShared.load(std::memory_order_acquire))
                return -1;
            fUnderruns.fetch_add(1, std::memory_order_relaxed);
            std::fill(oBuffer, oBuffer + static_cast<std::size_t>(iFrames) * fChannels, 0.0f);
            fOwed.fetch_add(iFrames, std::memory_order_relaxed);
            return iFrames;
        }
        fRealTimeUser.store(true, std::memory_order_relaxed);
    } else {
        lock.lock();
    }
    BeginRead();
    struct TEndRead {
        TChannel& fChannel;
        ~TEndRead()
        {
            fChannel.fInPull = false;
            fChannel.EndRead();
        }
    } endRead { *this };
    fInPull = true;
    ApplyCommands();
    fRealTimePull = iRealTime;
    TakeSeekRequest();
    if (iRealTime) {
        // Make up for the blocks missed while the channel was busy.
        for (std::int64_t owed = fOwed.exchange(0, std::memory_order_relaxed); owed > 0;) {
            const int got
                = PullLocked(oBuffer, static_cast<int>(std::min<std::int64_t>(owed, iFrames)));
            if (got <= 0)
                break;
            owed -= got;
        }
    }
    const int result = PullLocked(oBuffer, iFrames);
    Publish();
    return result;
}

void TChannel::Publish()
{
    fActivity.store(fEnded ? TActivity::Stopped
            : fStalled     ? TActivity::Stalled
                           : TActivity::Playing,
        std::memory_order_release);
    fEndDeliveredShared.store(fEnded && fEndDelivered, std::memory_order_release);
}

int TChannel::PullLocked(float* oBuffer, int iFrames)
{
    if (fEnded && fEndDelivered)
        return -1;
    const int ch = static_cast<int>(fChannels);
    int produced = 0;
    int rounds = 0;
    while (produced < iFrames) {
        if (fSyncCheckedAt != fPosition && rounds < kMaxSyncRounds) {
            fSyncCheckedAt = fPosition;
            ++rounds;
            FirePositionSyncs();
            continue; // a mix-time procedure may have moved the position
        }
        if (fEnded)
            break;
        if (fWaitingSlide.Active && fWaitingSlide.At == fPosition) {
            fWaitingSlide.Active = false;
            StartSlide(fWaitingSlide.Command);
        }
        int n = iFrames - produced;
        std::int64_t next = NextSyncFrame();
        if (fWaitingSlide.Active && fWaitingSlide.At > fPosition
            && (next < 0 || fWaitingSlide.At < next))
            next = fWaitingSlide.At;
        std::int64_t target = -1;
        if (next > fPosition) {
            const std::int64_t need = std::max<std::int64_t>(1, FramesToReach(next - fPosition));
            if (need <= n) {
                n = static_cast<int>(need);
                target = next;
            }
        }
        if (fVolumeSlide.Active && fVolumeSlide.Total - fVolumeSlide.Done < n) {
            n = static_cast<int>(std::max<std::int64_t>(1, fVolumeSlide.Total - fVolumeSlide.Done));
            target = -1; // the block no longer reaches the sync
        }
        bool ended = false;
        bool stalled = false;
        float* out = oBuffer + static_cast<std::size_t>(produced) * ch;
        const int got = std::max(0, ReadSource(out, n, ended, stalled));
        if (got > 0) {
            if (fStalled) {
                fStalled = false;
                FireSyncs(sync::Stall, 1);
            }
            fPosition = AdvancePosition(fPosition, got, got == n ? target : -1);
            produced += got;
            rounds = 0;
            Process(out, got);
        }
        if (ended) {
            if (fSyncCheckedAt != fPosition) {
                fSyncCheckedAt = fPosition;
                FirePositionSyncs();
            }
            fEnded = true;
            FireSyncs(sync::End, static_cast<std::uint32_t>(EndError()));
            if (!fEnded)
                continue; // a mix-time end procedure moved the position (a loop)
            break;
        }
        if (got < n) {
            if (stalled && got == 0 && !fStalled) {
                fStalled = true;
                FireSyncs(sync::Stall, 0);
            }
            break;
        }
    }
    if (produced > 0)
        AfterPull();
    if (produced == 0 && fEnded) {
        fEndDelivered = true;
        return -1;
    }
    if (fEnded)
        fEndDelivered = true;
    return produced;
}

void TChannel::Process(float* ioBuffer, int iFrames)
{
    const int ch = static_cast<int>(fChannels);
    try {
        for (const std::shared_ptr<TDSP>& dsp : fDSPs.Current()) {
            TDSP& d = *dsp;
            if (d.Removed.load(std::memory_order_relaxed))
                continue;
            if (d.Unit)
                d.Unit->Process(ioBuffer, iFrames, ch);
            else if (d.Proc)
                d.Proc(
                    d.Handle, fHandle, ioBuffer, static_cast<std::uint32_t>(iFrames * ch), d.User);
        }
    } catch (...) {
        // A procedure threw halfway through the block: it is silence.
        std::fill(ioBuffer, ioBuffer + static_cast<std::size_t>(iFrames) * ch, 0.0f);
        fErrors.fetch_add(1, std::memory_order_relaxed);
    }
    ApplyVolume(ioBuffer, iFrames);
}

void TChannel::ApplyVolume(float* ioBuffer, int iFrames)
{
    const int ch = static_cast<int>(fChannels);
    const std::size_t count = static_cast<std::size_t>(iFrames) * ch;
    if (fVolumeSlide.Active) {
        TSlide& s = fVolumeSlide;
        const double step = (static_cast<double>(s.To) - s.From) / static_cast<double>(s.Total);
        float g = fVolume;
        for (int i = 0; i < iFrames; ++i) {
            g = static_cast<float>(s.From + step * static_cast<double>(s.Done + i + 1));
            for (int c = 0; c < ch; ++c)
                *ioBuffer++ *= g;
        }
        s.Done += iFrames;
        fVolume = g;
        if (s.Done >= s.Total) {
            fVolume = s.To;
            s.Active = false;
            fSlideEndedSeq.store(s.Seq, std::memory_order_release);
        }
        fVolumeShared.store(fVolume, std::memory_order_relaxed);
        if (!s.Active)
            FireSyncs(sync::Slide, static_cast<std::uint32_t>(TAttribute::Volume));
    } else if (fVolume != 1.0f) {
        for (std::size_t i = 0; i < count; ++i)
            ioBuffer[i] *= fVolume;
    }
}

void TChannel::Fire(TSync& ioSync, std::uint32_t iData)
{
    const bool oneTime = (ioSync.Type & sync::OneTime) != 0;
    if (oneTime)
        ioSync.Removed.store(true, std::memory_order_relaxed);
    if (ioSync.Type & sync::MixTime) {
        TChannel* const outer = std::exchange(tInPull, this);
        try {
            ioSync.Proc(ioSync.Handle, fHandle, iData, ioSync.User);
        } catch (...) {
            // A procedure's failure stays with it.
        }
        tInPull = outer;
    } else {
        TRegistry::Instance().QueueSync(
            ioSync.Proc, ioSync.User, ioSync.Handle, fHandle, iData, oneTime);
    }
}

// The procedures may add and remove syncs meanwhile: the snapshot walked stays valid
// for the read, and a sync removed by them is skipped.
void TChannel::FireSyncs(std::uint32_t iType, std::uint32_t iData)
{
    for (const std::shared_ptr<TSync>& s : fSyncs.Current())
        if (!s->Removed.load(std::memory_order_relaxed) && (s->Type & ~kSyncFlags) == iType)
            Fire(*s, iData);
}

void TChannel::FirePositionSyncs()
{
    const std::int64_t at = fPosition;
    for (const std::shared_ptr<TSync>& s : fSyncs.Current())
        if (!s->Removed.load(std::memory_order_relaxed) && (s->Type & ~kSyncFlags) == sync::Pos
            && s->Param == at)
            Fire(*s, 0);
}

std::int64_t TChannel::NextSyncFrame() const
{
    std::int64_t next = -1;
    for (const std::shared_ptr<TSync>& s : fSyncs.Current())
        if (!s->Removed.load(std::memory_order_relaxed) && (s->Type & ~kSyncFlags) == sync::Pos
            && s->Param > fPosition && (next < 0 || s->Param < next))
            next = s->Param;
    return next;
}

std::int64_t TChannel::PositionFrames()
{
    return fPosition.load(std::memory_order_acquire);
}

bool TChannel::SeekSource(std::int64_t, TErrorCode& oError)
{
    oError = TErrorCode::NotAvailable;
    return false;
}

bool TChannel::SetPositionFrames(std::int64_t iFrame, TErrorCode& oError)
{
    std::lock_guard lock(fLock);
    return SeekLocked(iFrame, oError);
}

bool TChannel::SeekInPull(std::int64_t iFrame, TErrorCode& oError)
{
    return SeekLocked(iFrame, oError);
}

TChannel* TChannel::InPullChannel()
{
    return tInPull;
}

bool TChannel::RequestSeek(std::int64_t iFrame, TErrorCode& oError)
{
    const std::int64_t length = LengthFrames();
    if (iFrame < 0 || (length >= 0 && iFrame > length)) {
        oError = TErrorCode::Position;
        return false;
    }
    // Blocks missed before the seek belong to the old place.
    fOwed.store(0, std::memory_order_relaxed);
    fSeekRequest.store(iFrame, std::memory_order_release);
    return true;
}

void TChannel::TakeSeekRequest()
{
    if (fSeekRequest.load(std::memory_order_acquire) < 0)
        return;
    const std::int64_t frame = fSeekRequest.exchange(-1, std::memory_order_acq_rel);
    TErrorCode error = TErrorCode::OK;
    if (frame >= 0)
        SeekLocked(frame, error); // a source that cannot seek plays on
}

bool TChannel::SeekLocked(std::int64_t iFrame, TErrorCode& oError)
{
    const std::int64_t length = LengthFrames();
    if (iFrame < 0 || (length >= 0 && iFrame > length)) {
        oError = TErrorCode::Position;
        return false;
    }
    if (!SeekSource(iFrame, oError))
        return false;
    fPosition = iFrame;
    fSyncCheckedAt = -1;
    fEnded = false;
    fEndDelivered = false;
    fStalled = false;
    Publish();
    return true;
}

TActivity TChannel::Activity()
{
    return fActivity.load(std::memory_order_acquire);
}

bool TChannel::SendVolume(
    float iValue, std::int64_t iFrames, bool iSlide, TErrorCode& oError, std::int64_t iAt)
{
    for (int attempt = 0;; ++attempt) {
        {
            std::lock_guard send(fSendMutex);
            TVolumeCommand command { iValue, iFrames, iSlide, 0 };
            command.At = iAt;
            if (iSlide && iFrames > 0 && iAt != -2) {
                if (++fSendSeq == 0)
                    ++fSendSeq;
                command.Seq = fSendSeq;
            }
            command.PreviousSeq = fSlideSeq.load(std::memory_order_acquire);
            if (fCommands.Push(command)) {
                // A slide that waits is not running yet: IsSliding learns of it when it
                // begins.
                if (iAt == -1)
                    fSlideSeq.store(command.Seq, std::memory_order_release);
                if (!command.Seq && iAt == -1)
                    fVolumeShared.store(iValue, std::memory_order_relaxed);
                break;
            }
        }
        // Nobody took the commands for a while: take them here if the channel is free,
        // else the sender hears of it.
        std::unique_lock lock(fLock, std::try_to_lock);
        if (attempt > 0 || !lock.owns_lock()) {
            oError = TErrorCode::Memory;
            return false;
        }
        BeginRead();
        ApplyCommands();
        EndRead();
    }
    if (!fRealTimeUser.load(std::memory_order_relaxed)) {
        TLockGuard lock(*this);
        ApplyCommands();
    }
    return true;
}

void TChannel::ApplyCommands()
{
    TVolumeCommand c;
    while (fCommands.Pop(c)) {
        if (c.At == -2) {
            fWaitingSlide.Active = false;
            continue;
        }
        if (c.At >= 0) {
            fWaitingSlide = TWaitingSlide { true, c.At, c };
            continue;
        }
        fWaitingSlide.Active = false;
        StartSlide(c);
    }
}

void TChannel::StartSlide(const TVolumeCommand& iCommand)
{
    if (iCommand.At >= 0) {
        // Announce the slide, unless a later command has been asked for meanwhile.
        std::uint32_t expected = iCommand.PreviousSeq;
        fSlideSeq.compare_exchange_strong(expected, iCommand.Seq, std::memory_order_acq_rel);
    }
    if (iCommand.Seq) {
        fVolumeSlide = TSlide { true, fVolume, iCommand.Value, iCommand.Frames, 0, iCommand.Seq };
        return;
    }
    fVolume = iCommand.Value;
    fVolumeSlide.Active = false;
    fVolumeShared.store(iCommand.Value, std::memory_order_relaxed);
    if (iCommand.Slide)
        FireSyncs(sync::Slide, static_cast<std::uint32_t>(TAttribute::Volume));
}

bool TChannel::SetAttribute(TAttribute iAttribute, float iValue, TErrorCode& oError)
{
    if (!IsVolume(*this, iAttribute, oError) || !IsVolumeValue(iValue, oError))
        return false;
    return SendVolume(iValue, 0, false, oError);
}

bool TChannel::GetAttribute(TAttribute iAttribute, float& oValue, TErrorCode& oError)
{
    if (!IsVolume(*this, iAttribute, oError))
        return false;
    oValue = fVolumeShared.load(std::memory_order_relaxed);
    return true;
}

bool TChannel::SlideAttribute(
    TAttribute iAttribute, float iValue, std::uint32_t iMilliseconds, TErrorCode& oError)
{
    if (!IsVolume(*this, iAttribute, oError) || !IsVolumeValue(iValue, oError))
        return false;
    const std::int64_t frames = static_cast<std::int64_t>(iMilliseconds) * fRate / 1000;
    return SendVolume(iValue, std::max<std::int64_t>(0, frames), true, oError);
}

bool TChannel::SlideAttributeAt(TAttribute iAttribute, float iValue, std::uint32_t iMilliseconds,
    std::int64_t iFrame, TErrorCode& oError)
{
    if (!IsVolume(*this, iAttribute, oError) || (iFrame >= 0 && !IsVolumeValue(iValue, oError)))
        return false;
    const std::int64_t frames = static_cast<std::int64_t>(iMilliseconds) * fRate / 1000;
    return SendVolume(
        iValue, std::max<std::int64_t>(0, frames), true, oError, iFrame >= 0 ? iFrame : -2);
}

bool TChannel::IsSliding(TAttribute iAttribute)
{
    if (iAttribute != TAttribute::Volume)
        return false;
    const std::uint32_t seq = fSlideSeq.load(std::memory_order_acquire);
    return seq != 0 && fSlideEndedSeq.load(std::memory_order_acquire) != seq;
}

THandle TChannel::AddSync(
    std::uint32_t iType, std::int64_t iParam, TSyncProc* iProc, void* iUser, TErrorCode& oError)
{
    const std::uint32_t base = iType & ~kSyncFlags;
    if (base != sync::Pos && base != sync::End && base != sync::Meta && base != sync::Slide
        && base != sync::Stall) {
        oError = TErrorCode::IllegalType;
        return 0;
    }
    if (!iProc || (base == sync::Pos && iParam < 0)) {
        oError = TErrorCode::IllegalParam;
        return 0;
    }
    std::lock_guard lock(fListMutex);
    const THandle h = TRegistry::Instance().NewHandle();
    auto added = std::make_shared<TSync>();
    added->Handle = h;
    added->Type = iType;
    added->Param = base == sync::Pos ? iParam / FrameBytes() : iParam;
    added->Proc = iProc;
    added->User = iUser;
    if (!(iType & sync::MixTime))
        TRegistry::Instance().AddLiveSync(h);
    TSyncList syncs = fSyncs.Latest();
    syncs.push_back(std::move(added));
    PublishSyncs(std::move(syncs));
    return h;
}

bool TChannel::RemoveSync(THandle iSync)
{
    std::uint64_t generation = 0;
    {
        std::lock_guard lock(fListMutex);
        auto found = std::find_if(fSyncs.Latest().begin(), fSyncs.Latest().end(),
            [&](const std::shared_ptr<TSync>& s) { return s->Handle == iSync; });
        if (found == fSyncs.Latest().end() || (*found)->Removed.exchange(true))
            return false;
        PublishSyncs(fSyncs.Latest());
        generation = fReadGeneration.load(std::memory_order_seq_cst);
    }
    // Its procedure may be freed once this returns.
    WaitForReadsBefore(generation);
    return true;
}

void TChannel::PublishSyncs(TSyncList iSyncs)
{
    std::erase_if(iSyncs, [](const std::shared_ptr<TSync>& s) { return s->Removed.load(); });
    fSyncs.Publish(std::move(iSyncs), *this);
}

void TChannel::PublishDSPs(TDSPList iDSPs)
{
    std::erase_if(iDSPs, [](const std::shared_ptr<TDSP>& d) { return d->Removed.load(); });
    std::stable_sort(iDSPs.begin(), iDSPs.end(),
        [](const std::shared_ptr<TDSP>& a, const std::shared_ptr<TDSP>& b) {
            return a->Priority != b->Priority ? a->Priority > b->Priority : a->Order < b->Order;
        });
    fDSPs.Publish(std::move(iDSPs), *this);
}

THandle TChannel::AddDSP(TDSPProc* iProc, void* iUser, std::int32_t iPriority)
{
    std::lock_guard lock(fListMutex);
    auto added = std::make_shared<TDSP>();
    added->Handle = TRegistry::Instance().NewHandle();
    added->Priority = iPriority;
    added->Order = fDSPOrder++;
    added->Proc = iProc;
    added->User = iUser;
    const THandle h = added->Handle;
    TDSPList dsps = fDSPs.Latest();
    dsps.push_back(std::move(added));
    PublishDSPs(std::move(dsps));
    return h;
}

THandle TChannel::AddFX(std::unique_ptr<TFXUnit> iUnit, std::int32_t iPriority)
{
    std::lock_guard lock(fListMutex);
    auto added = std::make_shared<TDSP>();
    added->Handle = TRegistry::Instance().NewHandle();
    added->Priority = iPriority;
    added->Order = fDSPOrder++;
    added->Proc = nullptr;
    added->User = nullptr;
    added->Unit = std::move(iUnit);
    const THandle h = added->Handle;
    TDSPList dsps = fDSPs.Latest();
    dsps.push_back(std::move(added));
    PublishDSPs(std::move(dsps));
    return h;
}

bool TChannel::RemoveDSP(THandle iDSP)
{
    std::uint64_t generation = 0;
    {
        std::lock_guard lock(fListMutex);
        auto found = std::find_if(fDSPs.Latest().begin(), fDSPs.Latest().end(),
            [&](const std::shared_ptr<TDSP>& d) { return d->Handle == iDSP; });
        if (found == fDSPs.Latest().end() || (*found)->Removed.exchange(true))
            return false;
        // The effect goes with the last list that holds it, never on the puller.
        PublishDSPs(fDSPs.Latest());
        generation = fReadGeneration.load(std::memory_order_seq_cst);
    }
    WaitForReadsBefore(generation);
    return true;
}

bool TChannel::SetDSPPriority(THandle iDSP, std::int32_t iPriority)
{
    std::lock_guard lock(fListMutex);
    TDSPList dsps;
    bool found = false;
    // The entry changes in a copy that takes its place in the new list: the puller may be
    // walking the old one, which runs the old entry (sharing the effect) to its end.
    for (const std::shared_ptr<TDSP>& d : fDSPs.Latest()) {
        if (d->Handle == iDSP && !d->Removed.load()) {
            auto moved = std::make_shared<TDSP>();
            moved->Handle = d->Handle;
            moved->Priority = iPriority;
            moved->Order = d->Order;
            moved->Proc = d->Proc;
            moved->User = d->User;
            moved->Unit = d->Unit;
            dsps.push_back(std::move(moved));
            found = true;
        } else
            dsps.push_back(d);
    }
    if (found)
        PublishDSPs(std::move(dsps));
    return found;
}

TFXUnit* TChannel::FindFX(THandle iFX)
{
    for (const std::shared_ptr<TDSP>& d : fDSPs.Current())
        if (d->Handle == iFX && !d->Removed.load(std::memory_order_relaxed))
            return d->Unit.get();
    return nullptr;
}

std::shared_ptr<TFXUnit> TChannel::SharedFX(THandle iFX)
{
    std::lock_guard lock(fListMutex);
    for (const std::shared_ptr<TDSP>& d : fDSPs.Latest())
        if (d->Handle == iFX && !d->Removed.load(std::memory_order_relaxed))
            return d->Unit;
    return nullptr;
}

TChannel::TDetached TChannel::Detach()
{
    // Closing: no pull runs while the lists go (lock order: the channel, then the lists).
    std::lock_guard channel(fLock);
    std::lock_guard lock(fListMutex);
    TDetached detached;
    for (const std::shared_ptr<TSync>& s : fSyncs.Latest()) {
        if (!(s->Type & sync::MixTime))
            detached.Syncs.push_back(s->Handle);
        s->Removed.store(true);
    }
    for (const std::shared_ptr<TDSP>& d : fDSPs.Latest()) {
        if (d->Unit)
            detached.Effects.push_back(d->Handle);
        d->Removed.store(true);
    }
    PublishSyncs({});
    PublishDSPs({});
    return detached;
}

} // namespace audiolib
