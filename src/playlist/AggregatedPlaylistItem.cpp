/*
 * Keeps one cached layout of the content, paired with the content state read before it was built,
 * and turns layouts into playable sources. When an update ends, a content change rebuilds the
 * layout at once, but one that came as a message only marks it stale, and UnlockAfterMessage
 * rebuilds it. BuildSource opens the items, refreshes the cache from the whole content and then
 * plays a second layout without the failed items. The state has to be read before a build, so that
 * a change during the build makes the layout count as outdated.
 */
#include "playlist/AggregatedPlaylistItem.h"

#include "playlist/ItemAudioCreators.h"
#include "playlist/ItemSourceBuilders.h"
#include "playlist/MultiPlaylist.h"
#include "playlist/Playlist.h"

#include "audio/intf/AudioSourceIntf.h"
#include "audio/intf/PlaybackDeviceSet.h"
#include "core/InstanceAccess.h"
#include "core/SystemLogIntf.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

#include <QList>

#include <utility>
#include <vector>

namespace {

// The item whose message this thread is handling.
thread_local TAggregatedPlaylistItem* tHandlingMessage = nullptr;

} // namespace

const TClassInfo& TAggregatedPlaylistItem::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TAggregatedPlaylistItem, TCueablePlaylistItem>(
        "TAggregatedPlaylistItem", Attributes());
    return sInfo;
}

HRESULT TAggregatedPlaylistItem::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IAggregatedPlaylistItem>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TCueablePlaylistItem::QueryInterface(iIID, oObject);
}

Ref<IMultiPlaylist> TAggregatedPlaylistItem::GetMultiPlaylist(
    const Ref<IPlaylist>& iBlacklist, std::int32_t& oErrorCount)
{
    // Without the item's lock: the content list guards itself (see BuildMultiPlaylist).
    return BuildMultiPlaylist(iBlacklist, oErrorCount);
}

void TAggregatedPlaylistItem::KeepLayout(
    const Ref<IMultiPlaylist>& iLayout, std::int64_t iContentState)
{
    fCachedMultiplaylist = iLayout;
    // A missing layout forces the state to -1, so an empty cache never carries a state that looks
    // valid.
    fLayoutContentState = iLayout ? iContentState : -1;
}

bool TAggregatedPlaylistItem::IsLayoutCurrent()
{
    // Two unknown states (-1 and -1) are equal but prove nothing, hence the test for >= 0. A
    // layout kept at state 7 is current while the content still reports 7, and outdated once it
    // reports 8.
    return fCachedMultiplaylist && !fLayoutStale && fLayoutContentState >= 0
        && fLayoutContentState == ContentUpdateState();
}

Ref<IMultiPlaylist> TAggregatedPlaylistItem::GetCurrentLayout()
{
    TReadScope read(this);
    return IsLayoutCurrent() ? fCachedMultiplaylist : Ref<IMultiPlaylist>();
}

// Fills a missing cache only and does not ask whether a present one is outdated. Unlike
// TryBuildLayout it lets the exception of a failed build out, so its callers can use the pointer
// without a null test.
void TAggregatedPlaylistItem::EnsureCache()
{
    if (fCachedMultiplaylist)
        return;
    std::int32_t errors = 0;
    const std::int64_t state = ContentUpdateState();
    TMultiPlaylist::TKeptLayoutsScope kept(static_cast<IAggregatedPlaylistItem*>(this));
    KeepLayout(BuildMultiPlaylist({}, errors), state);
}

Ref<IMultiPlaylist> TAggregatedPlaylistItem::GetCachedMultiPlaylist()
{
    TReadScope read(this);
    EnsureCache();
    return fCachedMultiplaylist;
}

bool TAggregatedPlaylistItem::IsContentEmpty()
{
    TReadScope read(this);
    // A content change still waiting in fDeferChanged is not in the cache yet. If the rebuild
    // fails it leaves no cache, and EnsureCache then builds again and passes the error to the
    // caller.
    if ((fDeferChanged & cdPIContent) != 0)
        Recalculate();
    EnsureCache();
    return fCachedMultiplaylist->GetCount() == 0;
}

void TAggregatedPlaylistItem::TakeDurations(const Ref<IMultiPlaylist>& iLayout)
{
    SetDuration(iLayout->GetDuration());
    fEffectiveDuration = iLayout->GetEffectiveDuration();
}

Ref<IMultiPlaylist> TAggregatedPlaylistItem::TryBuildLayout(bool iLoaded)
{
    try {
        std::int32_t errors = 0;
        TMultiPlaylist::TKeptLayoutsScope kept(
            static_cast<IAggregatedPlaylistItem*>(this), iLoaded);
        return BuildMultiPlaylist({}, errors);
    } catch (const Exception& e) {
        // Content that cannot be laid out (a container inside itself) leaves no layout;
        // playing the item raises the same error.
        if (Ref<ISystemLog> log = InstanceSystemLog(fInstance))
            log->Log(lcWarning, e.Message(), {}, false);
        return {};
    }
}

void TAggregatedPlaylistItem::Recalculate(bool iLoaded)
{
    // A call that comes back here while the layout is built or the durations are set returns at
    // once, so rebuilding cannot recurse.
    if (fRecalculating)
        return;
    fRecalculating = true;
    // Dropped before the build, so that a failure leaves no layout instead of one of the former
    // content. The durations keep their last values in that case.
    KeepLayout(nullptr, -1);
    const std::int64_t state = ContentUpdateState();
    KeepLayout(TryBuildLayout(iLoaded), state);
    if (fCachedMultiplaylist)
        TakeDurations(fCachedMultiplaylist);
    fRecalculating = false;
}

void TAggregatedPlaylistItem::DoEndUpdate()
{
    TCueablePlaylistItem::DoEndUpdate();
    // Read and cleared before the early return below: the mark of a load counts for one update,
    // even if that update brought no content change.
    const bool loaded = std::exchange(fContentLoaded, false);
    const std::uint32_t pending = fChanged | (fLastMessageReceived ? fDeferChanged : 0u);
    if ((pending & cdPIContent) == 0)
        return;
    // The mark is per thread, so an update of this item on another thread still rebuilds at once.
    // Whoever asks for the cached layout before UnlockAfterMessage has run gets one built by
    // EnsureCache.
    if (tHandlingMessage == this) {
        KeepLayout(nullptr, -1);
        fLayoutStale = true;
    } else {
        Recalculate(loaded);
    }
}

void TAggregatedPlaylistItem::DoLoadFromXML(const Ref<ISXMLNode>& iNode)
{
    TCueablePlaylistItem::DoLoadFromXML(iNode);
    fContentLoaded = true;
}

void TAggregatedPlaylistItem::DoLoad(const Ref<IPersistentObject>& iObject)
{
    TCueablePlaylistItem::DoLoad(iObject);
    fContentLoaded = true;
}

bool TAggregatedPlaylistItem::LockForMessage()
{
    if (!TCueablePlaylistItem::LockForMessage())
        return false;
    // Set only once the lock is held; a refused lock leaves the mark as it was.
    tHandlingMessage = this;
    return true;
}

void TAggregatedPlaylistItem::UnlockAfterMessage()
{
    TCueablePlaylistItem::UnlockAfterMessage();
    // Cleared before the rebuilding, so that the update opened below is not taken for part of the
    // message.
    tHandlingMessage = nullptr;
    if (IsDeleting())
        return;
    std::int64_t state = -1;
    {
        TReadScope read(this);
        if (!fLayoutStale)
            return;
        // Cleared before the build, not after it: a change that arrives while the layout is built
        // without the lock sets the flag again, and the test below then discards this older
        // result.
        fLayoutStale = false;
        state = ContentUpdateState();
    }
    const Ref<IMultiPlaylist> layout = TryBuildLayout();
    if (!layout)
        return;
    TUpdateScope update(this);
    // A newer change came meanwhile: its own rebuilding follows.
    if (!fLayoutStale) {
        KeepLayout(layout, state);
        TakeDurations(layout);
    }
    update.End();
}

TCuePositions TAggregatedPlaylistItem::DoGetEffectiveCuePositions()
{
    TCuePositions result;
    for (int t = 0; t < kCuePositionTypeCount; ++t)
        result[static_cast<TCuePositionType>(t)] = GetCuePosition(static_cast<TCuePositionType>(t));
    // 0 stands for unset. With an effective end of 180.5 a StartNext of 0 becomes 180.5, while a
    // stored 170 stays.
    if (fAutoStartNext && result[ptStartNext] == 0)
        result[ptStartNext] = fEffectiveDuration;
    return result;
}

void TAggregatedPlaylistItem::TryContentSources(
    const TPlaybackDeviceSet& iDevices, TAudioPurpose iPurpose, const Ref<IPlaylist>& ioBlacklist)
{
    const bool failsafe = GetOptions().Contains(pioFailsafeContainerPlayback);
    // The content is taken under the locks, its items are opened without them: a content
    // item whose source stalls must not hold up whoever reads the container meanwhile.
    std::vector<Ref<IPlaylistItem>> items;
    TSetOfByte all;
    all.set();
    TraverseEx(
        [&](const Ref<IPlaylistItem>& iItem) {
            if (iItem->IsCueable())
                items.push_back(iItem);
        },
        {}, all, false);
    // Has to run before BuildSource lays anything out, because the lengths written into the items
    // here decide where the layout places them. Without the fail-safe option the first item that
    // cannot be opened ends BuildSource with its exception.
    for (const Ref<IPlaylistItem>& item : items) {
        try {
            // Built and let go again: the layout wants the real length of the audio.
            Ref<IAudioSource> source = item->BuildSource(iDevices, iPurpose);
            item->SetDuration(source->GetDuration());
        } catch (const Exception& e) {
            if (!failsafe)
                throw;
            if (Ref<ISystemLog> log = InstanceSystemLog(fInstance))
                log->Log(lcWarning, _("Error opening %1: %2").arg(item->GetSummary(), e.Message()),
                    {}, false);
            ioBlacklist->Add(Ref<IInterface>(item));
        }
    }
}

Ref<IAudioSource> TAggregatedPlaylistItem::BuildLayoutSource(
    const Ref<IMultiPlaylist>& iLayout, const TPlaybackDeviceSet& iDevices, TAudioPurpose iPurpose)
{
    const Ref<IPlaylistItem> self(this);
    const Ref<IPlaybackDevice> main = MainPlaybackDevice(iDevices);
    if (main->GetCapabilities().Contains(pdcMultiRegion))
        return main->BuildMultiRegionSource(self, iLayout, iPurpose, false);

    const TSetOfByte regions = iLayout->GetRegions();
    // This is the option of the instance, handed on to the device; the item's own fail-safe option
    // governs TryContentSources.
    const bool failsafe = fInstance && InstanceOptions(fInstance).Contains(goFailsafeContainers);
    QList<Ref<IAudioSource>> sources;
    for (int r = 0; r <= MAX_REGION; ++r) {
        if (!regions.test(static_cast<std::size_t>(r)))
            continue;
        // Region 0 belongs to the main device, the others to their entry in RegionDevices. A
        // layout with regions 0 and 2 gives two sources, and a missing device for region 2 fails
        // the whole build, even though region 0 already has its source.
        const Ref<IPlaybackDevice> device = r == 0 ? main : iDevices.RegionDevices[r];
        if (!device)
            throw Exception(_("No playback device for region %1").arg(r));
        TSetOfByte only;
        only.set(static_cast<std::size_t>(r));
        Ref<IAudioSource> source
            = device->BuildMultiSource(self, iLayout, only, iPurpose, failsafe);
        source->SetRegion(static_cast<std::uint8_t>(r));
        sources.append(source);
    }
    if (sources.size() == 1)
        return sources.front();
    return CreateSlaveAudioSource(
        fInstance, self, main->GetID(), iLayout->GetDuration(), sources, false);
}

Ref<IAudioSource> TAggregatedPlaylistItem::BuildSource(
    const TPlaybackDeviceSet& iDevices, TAudioPurpose iPurpose)
{
    // Without the item's lock: the content items open on their own locks, the layouts are
    // made under the content list's, and the lock is taken only to keep what they gave.
    Ref<IPlaylist> blacklist(static_cast<IPlaylist*>(NewObject<TPlaylist>(fInstance)));
    TryContentSources(iDevices, iPurpose, blacklist);

    std::int32_t errors = 0;
    std::int64_t state = -1;
    {
        TReadScope read(this);
        state = ContentUpdateState();
    }
    // Failed items are included here, so a file that cannot be opened just now does not shorten
    // the duration the container reports. Only the layout built for playing leaves them out.
    Ref<IMultiPlaylist> whole = BuildMultiPlaylist({}, errors);
    {
        TReadScope read(this);
        TakeDurations(whole);
        // The layout just built is not handed out: it serves as the cache.
        KeepLayout(whole, state);
    }

    Ref<IMultiPlaylist> layout = BuildMultiPlaylist(blacklist, errors);
    // Also true when each item landed on the blacklist, so a container whose items all fail raises
    // this error instead of returning an empty source.
    if (layout->GetCount() == 0)
        throw EContainerIsEmpty(_("Container is empty."));
    Ref<IAudioSource> result = BuildLayoutSource(layout, iDevices, iPurpose);
    // A partly failed container still plays, marked with a warning: with one of ten items
    // blacklisted, the other nine remain in the source.
    if (blacklist->GetCount() > 0 || errors > 0) {
        TAudioSourceOptions options = result->GetOptions();
        options.Include(asoWarning);
        result->SetOptions(options);
    }
    return result;
}
