/*
 * Pull turns a channel's source data into finished float blocks: it fires the syncs due at the
 * position, reads up to the next sync or slide end, runs the effects in priority order and applies
 * the volume last. Cutting reads at those frames lets a procedure act on an exact frame and even
 * move the position in mid-pull. Mix-time procedures run on the pulling thread with fLock held;
 * the others go to the registry's queue. While fPullDepth is above zero, RemoveSync only marks
 * entries, and the list is compacted when the depth is back at zero.
 */
#include "platform/audiolib/Channel.h"

#include "platform/audiolib/FXUnit.h"
#include "platform/audiolib/Registry.h"

#include <algorithm>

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

    // Whether iValue can be a volume (not negative, not NaN); IllegalParam otherwise.
    bool IsVolumeValue(float iValue, TErrorCode& oError)
    {
        // NaN fails this comparison as it would fail iValue < 0, so only the negated form turns it
        // away.
        if (!(iValue >= 0)) {
            oError = TErrorCode::IllegalParam;
            return false;
        }
        return true;
    }
} // namespace

TChannel::TChannel(std::uint32_t iRate, std::uint32_t iChannels, std::uint32_t iFlags)
    : fRate(iRate)
    , fChannels(iChannels)
    , fFlags(iFlags | flags::SampleFloat)
{
    fSyncs.reserve(32);
    fDSPs.reserve(16);
}

TChannel::~TChannel() = default;

// Returns the frames written, 0 when there is nothing for now, and -1 once the end is reached and
// all data is handed out. If 512 frames are asked for and the source ends after 300, this call
// returns 300 and the next one -1. A real-time caller must not wait, so a held lock costs it the
// block and counts as an underrun.
int TChannel::Pull(float* oBuffer, int iFrames, bool iRealTime)
{
    std::unique_lock lock(fLock, std::defer_lock);
    if (iRealTime) {
        if (!lock.try_lock()) {
            fUnderruns.fetch_add(1, std::memory_order_relaxed);
            return 0;
        }
    } else {
        lock.lock();
    }
    if (fEnded && fEndDelivered)
        return -1;
    fRealTimePull = iRealTime;
    ++fPullDepth;
    const int ch = static_cast<int>(fChannels);
    int produced = 0;
    int rounds = 0;
    while (produced < iFrames) {
        // fSyncCheckedAt makes the syncs of a position fire once, not again on each pass or pull
        // that starts there.
        if (fSyncCheckedAt != fPosition && rounds < kMaxSyncRounds) {
            fSyncCheckedAt = fPosition;
            ++rounds;
            FirePositionSyncs();
            continue; // a mix-time procedure may have moved the position
        }
        if (fEnded)
            break;
        int n = iFrames - produced;
        // The read stops at the next position sync: at frame 1000 with a sync at 1100, a pull of
        // 512 reads 100 frames, fires, then reads up to 412 more.
        const std::int64_t next = NextSyncFrame();
        if (next > fPosition && next - fPosition < n)
            n = static_cast<int>(next - fPosition);
        // A block never runs past the end of a slide, so ApplyVolume needs no case for a slide
        // that finishes inside a block.
        if (fVolumeSlide.Active && fVolumeSlide.Total - fVolumeSlide.Done < n)
            n = static_cast<int>(std::max<std::int64_t>(1, fVolumeSlide.Total - fVolumeSlide.Done));
        bool ended = false;
        bool stalled = false;
        float* out = oBuffer + static_cast<std::size_t>(produced) * ch;
        const int got = std::max(0, ReadSource(out, n, ended, stalled));
        if (got > 0) {
            if (fStalled) {
                fStalled = false;
                FireSyncs(sync::Stall, 1);
            }
            // The position moves on before the effects run, so a Slide procedure fired from
            // Process sees the frame after this block.
            fPosition += got;
            produced += got;
            rounds = 0;
            Process(out, got);
        }
        if (ended) {
            // Syncs placed exactly on the last frame boundary fire before the End syncs.
            if (fSyncCheckedAt != fPosition) {
                fSyncCheckedAt = fPosition;
                FirePositionSyncs();
            }
            // Set before the procedures run, because SetPositionFrames clears it; the test below
            // then tells a loop from a real end.
            fEnded = true;
            FireSyncs(sync::End, 0);
            if (!fEnded)
                continue; // a mix-time end procedure moved the position (a loop)
            break;
        }
        // A short read ends the pull. Only a read that gave nothing counts as a stall, and
        // fStalled keeps the sync to one per stall; data value 0 reports its start, 1 its end.
        if (got < n) {
            if (stalled && got == 0 && !fStalled) {
                fStalled = true;
                FireSyncs(sync::Stall, 0);
            }
            break;
        }
    }
    --fPullDepth;
    if (fPullDepth == 0)
        CompactSyncs();
    if (produced > 0)
        AfterPull();
    if (produced == 0 && fEnded) {
        fEndDelivered = true;
        return -1;
    }
    // The last frames go out with this call, so the next one may answer -1 at once, until a seek
    // clears both flags.
    if (fEnded)
        fEndDelivered = true;
    return produced;
}

// Effects run in list order on the same buffer, each hearing the result of the one before, and the
// volume comes after them. When one throws, the rest are skipped, but the volume still runs so
// that a slide keeps its time.
void TChannel::Process(float* ioBuffer, int iFrames)
{
    const int ch = static_cast<int>(fChannels);
    try {
        for (std::size_t i = 0; i < fDSPs.size(); ++i) {
            TDSP& d = fDSPs[i];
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

// Each frame's gain is computed from the start of the slide, not added up, so rounding errors do
// not build up. A slide from 0 to 1 over 4 frames gives 0.25, 0.5, 0.75 and 1. fVolume follows
// along, so GetAttribute reads the gain reached so far.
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
        // The slide is closed with the exact target before the sync fires, so a procedure may
        // start a new slide from it.
        if (s.Done >= s.Total) {
            fVolume = s.To;
            s.Active = false;
            FireSyncs(sync::Slide, static_cast<std::uint32_t>(TAttribute::Volume));
        }
    } else if (fVolume != 1.0f) {
        for (std::size_t i = 0; i < count; ++i)
            ioBuffer[i] *= fVolume;
    }
}

// Callers pass a copy of the list entry, as a procedure can change fSyncs. A one-time sync is
// marked Removed in that copy, and the caller carries the mark back to the entry.
void TChannel::Fire(TSync& ioSync, std::uint32_t iData)
{
    const bool oneTime = (ioSync.Type & sync::OneTime) != 0;
    if (oneTime)
        ioSync.Removed = true;
    if (ioSync.Type & sync::MixTime) {
        try {
            ioSync.Proc(ioSync.Handle, fHandle, iData, ioSync.User);
        } catch (...) {
            // A procedure's failure stays with it.
        }
    } else {
        TRegistry::Instance().QueueSync(
            ioSync.Proc, ioSync.User, ioSync.Handle, fHandle, iData, oneTime);
    }
}

void TChannel::FireSyncs(std::uint32_t iType, std::uint32_t iData)
{
    ++fPullDepth; // keep the list while procedures run
    // Indexes are used because a procedure may add syncs and move the vector's storage; the handle
    // comparison finds out whether the entry is still the same one.
    for (std::size_t i = 0; i < fSyncs.size(); ++i) {
        TSync& s = fSyncs[i];
        if (!s.Removed && (s.Type & ~kSyncFlags) == iType) {
            TSync copy = s;
            Fire(copy, iData);
            // The procedure may have freed the channel's syncs.
            if (i < fSyncs.size() && fSyncs[i].Handle == copy.Handle)
                fSyncs[i].Removed = fSyncs[i].Removed || copy.Removed;
        }
    }
    --fPullDepth;
    if (fPullDepth == 0)
        CompactSyncs();
}

void TChannel::FirePositionSyncs()
{
    // Kept from the start, so a procedure that seeks does not change which syncs belong to this
    // round.
    const std::int64_t at = fPosition;
    for (std::size_t i = 0; i < fSyncs.size(); ++i) {
        if (fSyncs[i].Removed || (fSyncs[i].Type & ~kSyncFlags) != sync::Pos
            || fSyncs[i].Param != at)
            continue;
        TSync copy = fSyncs[i];
        Fire(copy, 0);
        if (i < fSyncs.size() && fSyncs[i].Handle == copy.Handle)
            fSyncs[i].Removed = fSyncs[i].Removed || copy.Removed;
    }
}

// Gives -1 when no position sync lies ahead. Syncs at the current position do not count, as Pull
// has dealt with them: at 100, with syncs at 100, 300 and 200, the result is 200.
std::int64_t TChannel::NextSyncFrame() const
{
    std::int64_t next = -1;
    for (const TSync& s : fSyncs)
        if (!s.Removed && (s.Type & ~kSyncFlags) == sync::Pos && s.Param > fPosition
            && (next < 0 || s.Param < next))
            next = s.Param;
    return next;
}

void TChannel::CompactSyncs()
{
    fSyncs.erase(
        std::remove_if(fSyncs.begin(), fSyncs.end(), [](const TSync& s) { return s.Removed; }),
        fSyncs.end());
}

std::int64_t TChannel::PositionFrames()
{
    std::lock_guard lock(fLock);
    return fPosition;
}

// This version refuses to seek, so SetPositionFrames fails for a channel without a SeekSource of
// its own.
bool TChannel::SeekSource(std::int64_t, TErrorCode& oError)
{
    oError = TErrorCode::NotAvailable;
    return false;
}

bool TChannel::SetPositionFrames(std::int64_t iFrame, TErrorCode& oError)
{
    std::lock_guard lock(fLock);
    // A negative length means it is unknown, and then only negative targets are refused. The
    // length itself is a valid target.
    const std::int64_t length = LengthFrames();
    if (iFrame < 0 || (length >= 0 && iFrame > length)) {
        oError = TErrorCode::Position;
        return false;
    }
    if (!SeekSource(iFrame, oError))
        return false;
    fPosition = iFrame;
    // No position equals -1, so syncs at the target fire on the next check even when the channel
    // was already there.
    fSyncCheckedAt = -1;
    fEnded = false;
    fEndDelivered = false;
    fStalled = false;
    return true;
}

TActivity TChannel::Activity()
{
    std::lock_guard lock(fLock);
    if (fEnded)
        return TActivity::Stopped;
    return fStalled ? TActivity::Stalled : TActivity::Playing;
}

bool TChannel::SetAttribute(TAttribute iAttribute, float iValue, TErrorCode& oError)
{
    std::lock_guard lock(fLock);
    if (!IsVolume(*this, iAttribute, oError) || !IsVolumeValue(iValue, oError))
        return false;
    // Setting the volume cancels a running slide without firing its sync.
    fVolume = iValue;
    fVolumeSlide.Active = false;
    return true;
}

bool TChannel::GetAttribute(TAttribute iAttribute, float& oValue, TErrorCode& oError)
{
    std::lock_guard lock(fLock);
    if (!IsVolume(*this, iAttribute, oError))
        return false;
    oValue = fVolume;
    return true;
}

bool TChannel::SlideAttribute(
    TAttribute iAttribute, float iValue, std::uint32_t iMilliseconds, TErrorCode& oError)
{
    std::lock_guard lock(fLock);
    if (!IsVolume(*this, iAttribute, oError) || !IsVolumeValue(iValue, oError))
        return false;
    // 500 ms at 44100 Hz make 22050 frames. A slide shorter than one frame takes effect at once
    // but still fires its sync; a longer one has a Total above zero, which ApplyVolume divides by.
    const std::int64_t frames = static_cast<std::int64_t>(iMilliseconds) * fRate / 1000;
    if (frames <= 0) {
        fVolume = iValue;
        fVolumeSlide.Active = false;
        FireSyncs(sync::Slide, static_cast<std::uint32_t>(iAttribute));
        return true;
    }
    fVolumeSlide = TSlide { true, fVolume, iValue, frames, 0 };
    return true;
}

bool TChannel::IsSliding(TAttribute iAttribute)
{
    std::lock_guard lock(fLock);
    return iAttribute == TAttribute::Volume && fVolumeSlide.Active;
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
    std::lock_guard lock(fLock);
    const THandle h = TRegistry::Instance().NewHandle();
    // Position syncs come in bytes and are kept in whole frames, rounded down: with 8 bytes per
    // frame, 8007 becomes frame 1000.
    const std::int64_t param = base == sync::Pos ? iParam / FrameBytes() : iParam;
    if (!(iType & sync::MixTime))
        TRegistry::Instance().AddLiveSync(h);
    fSyncs.push_back(TSync { h, iType, param, iProc, iUser, false });
    return h;
}

bool TChannel::RemoveSync(THandle iSync)
{
    std::lock_guard lock(fLock);
    for (auto it = fSyncs.begin(); it != fSyncs.end(); ++it) {
        if (it->Handle == iSync && !it->Removed) {
            // During a pull the loops above hold indexes into the list, so the entry stays until
            // CompactSyncs.
            if (fPullDepth > 0)
                it->Removed = true;
            else
                fSyncs.erase(it);
            return true;
        }
    }
    return false;
}

// Higher priorities run first, equal ones in the order they were added: A, B and C with 0, 5 and 0
// run as B, A, C.
void TChannel::SortDSPs()
{
    std::stable_sort(fDSPs.begin(), fDSPs.end(), [](const TDSP& a, const TDSP& b) {
        return a.Priority != b.Priority ? a.Priority > b.Priority : a.Order < b.Order;
    });
}

THandle TChannel::AddDSP(TDSPProc* iProc, void* iUser, std::int32_t iPriority)
{
    std::lock_guard lock(fLock);
    const THandle h = TRegistry::Instance().NewHandle();
    fDSPs.push_back(TDSP { h, iPriority, fDSPOrder++, iProc, iUser, nullptr });
    SortDSPs();
    return h;
}

THandle TChannel::AddFX(std::unique_ptr<TFXUnit> iUnit, std::int32_t iPriority)
{
    std::lock_guard lock(fLock);
    const THandle h = TRegistry::Instance().NewHandle();
    fDSPs.push_back(TDSP { h, iPriority, fDSPOrder++, nullptr, nullptr, std::move(iUnit) });
    SortDSPs();
    return h;
}

bool TChannel::RemoveDSP(THandle iDSP)
{
    // Locals are destroyed in reverse order, so this must stand before the lock for a slow unit
    // not to hold up a pull.
    std::unique_ptr<TFXUnit> unit; // freed after the lock
    std::lock_guard lock(fLock);
    for (auto it = fDSPs.begin(); it != fDSPs.end(); ++it)
        if (it->Handle == iDSP) {
            unit = std::move(it->Unit);
            fDSPs.erase(it);
            return true;
        }
    return false;
}

bool TChannel::SetDSPPriority(THandle iDSP, std::int32_t iPriority)
{
    std::lock_guard lock(fLock);
    for (TDSP& d : fDSPs)
        if (d.Handle == iDSP) {
            d.Priority = iPriority;
            SortDSPs();
            return true;
        }
    return false;
}

// Also nullptr for the handle of a plain procedure. The list keeps the unit, so the pointer ends
// with RemoveDSP or Detach.
TFXUnit* TChannel::FindFX(THandle iFX)
{
    for (TDSP& d : fDSPs)
        if (d.Handle == iFX)
            return d.Unit.get();
    return nullptr;
}

// Empties both lists and returns the handles that AddSync gave to AddLiveSync, that is, those of
// syncs that are not mix-time.
std::vector<THandle> TChannel::Detach()
{
    std::lock_guard lock(fLock);
    std::vector<THandle> syncs;
    for (const TSync& s : fSyncs)
        if (!(s.Type & sync::MixTime))
            syncs.push_back(s.Handle);
    fSyncs.clear();
    fDSPs.clear();
    return syncs;
}

} // namespace audiolib
