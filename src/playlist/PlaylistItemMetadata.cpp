/*
 * Keeps a place's run-time times, durations and flags, and works out at the end of an update what
 * has changed. DoBeginUpdate copies the data, the setters write freely, and DoEndUpdate compares
 * the two states. Observers get a detail only for differences beyond the tolerance, while the
 * owning list hears of a difference in any bit. The counting list is told separately, and
 * ReleaseOwner cuts that tie.
 */
#include "playlist/PlaylistItemMetadata.h"

#include "playlist/Playlist.h"

#include "core/UpdateScope.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Equal within max(1e-12, 1e-12 x the smaller magnitude).
bool SameValue(double a, double b)
{
    // Start times near 45000 days get a tolerance of 4.5e-8 day, about 4 ms; values near zero fall
    // back to 1e-12. A NaN never compares equal, so it counts as a change.
    const double tolerance = std::max(1e-12, 1e-12 * std::min(std::fabs(a), std::fabs(b)));
    return std::fabs(a - b) <= tolerance;
}

template <std::size_t N>
bool SameValues(const std::array<double, N>& a, const std::array<double, N>& b)
{
    for (std::size_t i = 0; i < N; ++i)
        if (!SameValue(a[i], b[i]))
            return false;
    return true;
}

// Stricter than SameValues: 0.0 and -0.0 differ here, as does any rounding drift.
template <class T> bool SameBits(const T& a, const T& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

const TClassInfo& TPlaylistItemMetadata::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TPlaylistItemMetadata, TPersistentPlaylistItemMetadata>(
            "TPlaylistItemMetadata", Attributes());
    return sInfo;
}

HRESULT TPlaylistItemMetadata::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IPlaylistItemMetadata>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TPersistentPlaylistItemMetadata::QueryInterface(iIID, oObject);
}

void TPlaylistItemMetadata::SetStatusFlags(TPlaylistItemStatusFlags iValue)
{
    BeginUpdate();
    fStatusFlags = iValue;
    EndUpdate();
}

TDateTime TPlaylistItemMetadata::GetStartTime(TStartTimeType iType)
{
    return ReadField(fStartTimes[static_cast<std::size_t>(iType)]);
}

void TPlaylistItemMetadata::SetStartTime(TStartTimeType iType, TDateTime iValue)
{
    // The 0 names no change detail; DoEndUpdate finds the difference itself.
    UpdateField(fStartTimes[static_cast<std::size_t>(iType)], iValue, 0);
}

double TPlaylistItemMetadata::GetCalculatedDuration(TCalculatedDurationType iType)
{
    if (iType != cdtOffset)
        return ReadField(fCalculatedDurations[static_cast<std::size_t>(iType)]);
    TReadScope read(this);
    // With an own part of 2 and 30 before the place, the result is 32. Without a list, or when the
    // list gives no offset, the own part is returned alone.
    const double own = fCalculatedDurations[cdtOffset];
    double before = 0;
    if (fOffsetFromList)
        if (auto* list = dynamic_cast<TPlaylist*>(fOwner))
            if (list->DoGetOffsetBefore(*this, before))
                return own + before;
    return own;
}

void TPlaylistItemMetadata::SetCalculatedDuration(TCalculatedDurationType iType, double iValue)
{
    TUpdateScope update(this);
    // Writing cdtOffset also clears fOffsetFromList, so an offset set here is read back without
    // the list's sum.
    DoSetCalculatedDuration(iType, iValue);
    update.End();
}

void TPlaylistItemMetadata::DoBeginUpdate()
{
    TPersistentPlaylistItemMetadata::DoBeginUpdate();
    fLastState = DoGetState();
    fLastStatusFlags = fStatusFlags;
    fLastStartTimes = fStartTimes;
    fLastCalculatedDurations = fCalculatedDurations;
    fLastOffsetFromList = fOffsetFromList;
}

void TPlaylistItemMetadata::DoEndUpdate()
{
    TPersistentPlaylistItemMetadata::DoEndUpdate();
    if (fCountingList) {
        if (DoStoredDataChanged())
            fCountingList->PlaceStoredDataWritten();
        // The flag flips together with the report, so each crossing into or out of history reaches
        // the list once.
        if (IsHistoryState(DoGetState()) != fCountedAsHistory) {
            fCountedAsHistory = !fCountedAsHistory;
            fCountingList->PlaceHistoryChanged(fCountedAsHistory);
        }
        const TPlaylistItemStatusFlags linkFlags { pisfInLinkChain, pisfLinkSlave,
            pisfLinkSlavePadded };
        // The XOR leaves only the bits that moved, so a change of pisfOverflow alone doesn't count
        // as a link change.
        if (((fStatusFlags.Bits() ^ fLastStatusFlags.Bits()) & linkFlags.Bits()) != 0)
            fCountingList->PlaceLinkFlagsWritten();
    }
    if (!(fStatusFlags == fLastStatusFlags) || !SameValues(fStartTimes, fLastStartTimes)
        || !SameValues(fCalculatedDurations, fLastCalculatedDurations)
        || fOffsetFromList != fLastOffsetFromList)
        fChanged |= cdRecalculated;
    // Any bit moved, within the tolerance too: the list's time calculation works the place
    // out again.
    if (fOwner
        && (DoGetState() != fLastState || !(fStatusFlags == fLastStatusFlags)
            || !SameBits(fStartTimes, fLastStartTimes)
            || !SameBits(fCalculatedDurations, fLastCalculatedDurations)
            || fOffsetFromList != fLastOffsetFromList))
        if (auto* list = dynamic_cast<TPlaylist*>(fOwner))
            list->PlaceWritten(*this);
}

void TPlaylistItemMetadata::ReleaseOwner()
{
    TPersistentPlaylistItemMetadata::ReleaseOwner();
    // The place leaves its list: it counts it no longer.
    if (fCountingList && fCountedAsHistory)
        fCountingList->PlaceHistoryChanged(false);
    // Once cleared, a second release reports nothing and DoEndUpdate skips the counting.
    fCountingList = nullptr;
    fCountedAsHistory = false;
}

void TPlaylistItemMetadata::DoAssign(const Ref<ISerializable>& iSource, bool iCopy)
{
    TPersistentPlaylistItemMetadata::DoAssign(iSource, iCopy);
    // The other start times, the durations and the flags keep the values they had.
    if (Ref<IPlaylistItemMetadata> source = Supports<IPlaylistItemMetadata>(iSource))
        fStartTimes[sttStarted] = source->GetStartTime(sttStarted);
}
