/*
 * Works out which places are tied to their neighbours and carries a player from a linked item on
 * to its slave. UpdateLinkFlags writes the result into the places' status flags, and
 * AdvanceLinkChain picks the follower by those flags, so they must be current when it runs. A
 * slave that is still loading leaves a start request in the player, which StartOnceLoaded picks up
 * later; both ways end in StartLink. UpdateAutoHookContainers does not use the flags and gives
 * waiting containers a fresh list of music items.
 */
#include "playout/PlaybackLinks.h"

#include "playout/OrdinaryPlayerControl.h"
#include "playout/PlaybackAutomation.h"
#include "playout/PlaybackControl.h"
#include "playout/SourceControlIntf.h"

#include "core/FactoryIntf.h"
#include "core/InstanceAccess.h"
#include "core/UpdateScope.h"
#include "playlist/PlaylistItem.h"
#include "playlist/intf/ContainerItemIntf.h"

#include <vector>

namespace {

bool TakesPart(TPlaylistItemState iState)
{
    return iState == pisNormal || iState == pisPlaying;
}

// A linked item that plays detached with the item after it.
bool IsPadded(IPlaylistItem& iItem)
{
    return iItem.IsCueable() && iItem.GetPadding() > 0;
}

} // namespace

// Reads all places into a local table, derives the flags in two passes and writes them back last.
// With A linked, B linked and padded and C plain, all waiting, A gets no flag, B gets all three,
// and C gets pisfInLinkChain and pisfLinkSlave.
void TPlaybackLinks::UpdateLinkFlags()
{
    // One take of the list's lock for the reads of every place.
    TReadScope read(&fOwner);
    // Nothing linked and no flag left: nothing to do while nothing has changed since.
    const std::uint64_t itemChanges = TPlaylistItem::ChangeCount();
    const TPlaylist::TPlaceCounts& counts = fOwner.DoGetPlaceCounts();
    TPlaybackControl::TUnlinkedMark& mark = fOwner.UnlinkedMark();
    // The mark is valid only when the last full run met no linked item, done places included. A
    // changed item, an added place or a written link flag makes a count differ and forces a new
    // run.
    if (mark.Valid && fOwner.DoCountsAllPlaces() && mark.ItemChanges == itemChanges
        && mark.PlacesAdded == counts.Added && mark.LinkFlagWrites == counts.LinkFlagWrites)
        return;
    const std::int32_t count = fOwner.GetCount();
    bool anyLinked = false;
    const TPlaylistItemStatusFlags linkFlags { pisfInLinkChain, pisfLinkSlave,
        pisfLinkSlavePadded };
    struct TPlace {
        TPlaylistItemStatusFlags Flags;
        bool TakesPart = false;
        bool Linked = false;
        bool Padded = false;
    };
    std::vector<TPlace> places(static_cast<std::size_t>(count));
    std::vector<TPlaylistItemStatusFlags> flags(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        TPlace& place = places[static_cast<std::size_t>(i)];
        place.Flags = fOwner.DoGetPlaceStatusFlags(i);
        place.TakesPart = TakesPart(fOwner.DoGetPlaceState(i));
        IPlaylistItem& item = fOwner.DoGetPlaceItem(i);
        const bool linked = item.GetOptions().Contains(pioLinked);
        // A done place that is linked takes part again once it waits again.
        anyLinked = anyLinked || linked;
        if (!place.TakesPart)
            continue;
        place.Linked = linked;
        place.Padded = place.Linked && IsPadded(item);
    }
    // The chain pass: what follows a linked item. Every place starts without the link
    // flags; done places keep none and leave the chain as it is.
    bool chained = false;
    for (std::size_t k = 0; k < places.size(); ++k) {
        // Only the link flags are taken off: SetStatusFlags gets the whole set below, so the other
        // flags must be carried along.
        flags[k] = places[k].Flags - linkFlags;
        if (!places[k].TakesPart)
            continue;
        if (chained)
            flags[k].Include(pisfInLinkChain);
        chained = places[k].Linked;
    }
    // The padded pass and the slave pass.
    chained = false;
    for (std::size_t k = 0; k < places.size(); ++k) {
        const TPlace& place = places[k];
        if (!place.TakesPart)
            continue;
        if (place.Padded)
            flags[k].Include(pisfLinkSlave).Include(pisfLinkSlavePadded);
        if (chained)
            flags[k].Include(pisfLinkSlave);
        // A padded item neither begins a run of slaves nor ends one. After a lone padded item the
        // next place keeps its own start; with an unpadded linked item ahead of both, it is a
        // slave.
        if (place.Linked)
            chained = chained || !place.Padded;
        else
            chained = false;
    }
    for (std::int32_t i = 0; i < count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (places[k].Flags != flags[k])
            fOwner.DoGetPlaylistItemMetadata(i)->SetStatusFlags(flags[k]);
    }
    // itemChanges was read before the scan, so an item changed during it makes the next call scan
    // again.
    mark = { !anyLinked, itemChanges, counts.Added, counts.LinkFlagWrites };
}

bool TPlaybackLinks::AdvanceLinkChain(TPlayerControl& iPlayer)
{
    const Ref<IPlaylistItem> current = iPlayer.GetItem();
    if (!current || !current->GetOptions().Contains(pioLinked))
        return false;
    const std::int32_t start = fOwner.IndexOf(current);
    if (start < 0)
        return false;
    std::int32_t target = -1;
    for (std::int32_t i = start + 1; i < fOwner.GetCount() && target < 0; ++i) {
        const TPlaylistItemStatusFlags flags = fOwner.GetMetadata(i)->GetStatusFlags();
        // Padded is tested first because such a place carries pisfLinkSlave too and would
        // otherwise become the target. With A, B and C as above, B is played detached and the
        // search goes on to C.
        if (flags.Contains(pisfLinkSlavePadded))
            fOwner.PlayPaddedItem(fOwner.GetItem(i), iPlayer.GetIndex());
        else if (flags.Contains(pisfLinkSlave))
            target = i;
    }
    // Padded items met on the way have been played by now; false says only that this player took
    // no new item.
    if (target < 0)
        return false;
    const Ref<IPlaylistItem> item = fOwner.GetItem(target);
    const Ref<IPlaylistItemMetadata> metadata = fOwner.GetMetadata(target);
    // The player keeps its current item here. As pisPlayed the target no longer takes part, so the
    // next flag update can make the place after it the slave.
    if (!item->IsPlayable()) {
        fOwner.PlayNonPlayable(item);
        metadata->SetState(pisPlayed);
        return false;
    }
    // Another player may hold the slave. It is closed only when it is not sounding or busy, that
    // is loaded, at its end or in error; in any other state the slave is left to it.
    const std::int32_t holder = fOwner.GetPlayerOfItem(item);
    if (holder >= 0 && holder != iPlayer.GetIndex()) {
        TPlayerControl& other = fOwner.DoGetPlayer(holder);
        const TPlayerState state = other.GetState();
        if (state != psLoaded && state != psEOF && state != psError)
            return false;
        other.DoClose();
    }
    if (const Ref<IPlaylistItemMetadata> own = fOwner.GetMetadataOfItem(current))
        own->SetState(pisPlayed);
    // The sounding source is handed over before DoClose, while the player still has it; this is
    // what lets the linked item sound on.
    const TPlayerState state = iPlayer.GetState();
    if (state == psPlaying || state == psFading)
        fOwner.AddBackgroundSource(iPlayer.GetIndex(), iPlayer.GetOnAirSourceControl());
    iPlayer.DoClose();
    // Has an effect only if the slave is itself a waiting auto hook container, which needs its
    // items before it is opened.
    UpdateAutoHookContainers(item);
    // A prebuffered item starts at once; any other opens in the background, without the
    // control's lock, and starts as soon as it is loaded (StartOnceLoaded).
    iPlayer.DoOpen(item, metadata, true, fOwner.TakePrebuffered(metadata));
    if (iPlayer.GetState() == psLoading)
        iPlayer.SetStartWhenLoaded();
    else
        StartLink(iPlayer);
    return true;
}

void TPlaybackLinks::StartOnceLoaded(TPlayerControl& iPlayer)
{
    // The state is tested first, so a call made while the item is still loading does not touch the
    // start request.
    if (iPlayer.GetState() == psLoaded && iPlayer.TakeStartWhenLoaded())
        StartLink(iPlayer);
}

void TPlaybackLinks::StartLink(TPlayerControl& iPlayer)
{
    if (!iPlayer.DoStart())
        return;
    // The place is looked up again by item; one that has left the list has no start to note.
    const std::int32_t index = fOwner.IndexOf(iPlayer.GetItem());
    if (index >= 0)
        fOwner.Automation().MarkItemStarted(index);
}

void TPlaybackLinks::UpdateAutoHookContainers(const Ref<IPlaylistItem>& iItem)
{
    // One take of the list's lock for the look for containers.
    TReadScope read(&fOwner);
    if (fOwner.DoGetPlaceCounts().AutoHookContainers == 0)
        return;
    const std::int32_t count = fOwner.GetCount();
    for (std::int32_t i = 0; i < count; ++i) {
        IPlaylistItem& item = fOwner.DoGetPlaceItem(i);
        if (iItem && iItem.get() != &item)
            continue;
        const Ref<IAutoHookContainerPlaylistItem> container
            = Supports<IAutoHookContainerPlaylistItem>(&item);
        if (!container || fOwner.DoGetPlaceState(i) != pisNormal)
            continue;
        // The hook items begin after the first marker below the container, unless another
        // container comes first.
        std::int32_t begin = i + 1;
        // With the container at place 2 and a marker at 4, begin becomes 5. If the list ends or
        // another container comes before a marker, begin stays 3.
        for (std::int32_t k = i + 1; k < count; ++k) {
            const Ref<IPlaylistItem> below = fOwner.GetItem(k);
            if (Supports<IAutoHookContainerPlaylistItem>(below))
                break;
            if (Supports<IAutoHookContainerMarkerPlaylistItem>(below)) {
                begin = k + 1;
                break;
            }
        }
        const Ref<IPlaylist> list = InstanceFactory(fOwner.GetInstanceData())->CreatePlaylist();
        const std::int32_t wanted = container->GetCount();
        // Collects up to the wanted number from begin to the end of the list, passing over places
        // that are done or not music. The result may be shorter than wanted, or empty, and
        // replaces the container's former list either way.
        for (std::int32_t k = begin; k < count && list->GetCount() < wanted; ++k)
            if (fOwner.GetMetadata(k)->GetState() == pisNormal
                && fOwner.GetItem(k)->GetItemType() == pitMusic)
                list->Add(fOwner.GetItem(k));
        container->SetCurrentItems(list);
    }
}
