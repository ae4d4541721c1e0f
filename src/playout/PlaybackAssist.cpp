/*
 * Turns presenter commands and update cycle steps into calls on the players, working on the lists
 * and players of fOwner. Opening follows two paths: a background open or a prebuffered control
 * goes to the player within one update, while a synchronous open picks the item in one update,
 * builds its source with no update open here, and checks the situation again in a second one. The
 * cycle steps report whether they changed something, which makes the cycle run another pass. Items
 * that fail to open during auto-load get pisfError, which keeps FindNextItem from offering them
 * again and so lets the search loops end.
 */
#include "playout/PlaybackAssist.h"

#include "playout/OrdinaryPlayerControl.h"
#include "playout/PlaybackAutomation.h"
#include "playout/PlaybackControl.h"
#include "playout/PlaybackLinks.h"
#include "playout/SourceControlIntf.h"

#include "core/CoreErrors.h"
#include "core/Exception.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

#include <algorithm>
#include <initializer_list>

namespace {

} // namespace

TPlayerControl* TPlaybackAssist::HolderOf(const Ref<IPlaylistItem>& iItem)
{
    TPlayerControl* holder = nullptr;
    // Compares object identity, so a clone of a held item does not count as held. A null item
    // skips the loop and gives no holder.
    for (std::int32_t n = 0; iItem && n < fOwner.GetPlayerCount(); ++n)
        if (fOwner.DoGetPlayer(n).GetItem().get() == iItem.get())
            holder = &fOwner.DoGetPlayer(n);
    return holder;
}

void TPlaybackAssist::OpenPlace(
    TPlayerControl& iPlayer, const Ref<IPlaylistItem>& iItem, const Ref<ISourceControl>& iTaken)
{
    TPlaybackLinks(fOwner).UpdateAutoHookContainers(iItem);
    const Ref<IPlaylistItemMetadata> metadata = fOwner.GetMetadataOfItem(iItem);
    // The prebuffered control is taken only when no control was passed in; otherwise it stays with
    // its place.
    iPlayer.DoOpen(iItem, metadata, true, iTaken ? iTaken : fOwner.TakePrebuffered(metadata));
}

void TPlaybackAssist::SetItemState(TPlayerControl& iPlayer, TPlaylistItemState iState)
{
    // The state belongs to the item's place in the list, so an empty player or an item without
    // metadata is passed over.
    if (const Ref<IPlaylistItem> item = iPlayer.GetItem())
        if (const Ref<IPlaylistItemMetadata> metadata = fOwner.GetMetadataOfItem(item))
            metadata->SetState(iState);
}

// --- the players' handlers ---------------------------------------------------------------

void TPlaybackAssist::PlayerCommand(TPlayerControl& iPlayer, TPlayerCommand iCommand)
{
    // One update spans the whole command, so the list and the players change together; each case
    // leaves by break to reach the End at the bottom.
    TUpdateScope update(&fOwner);
    const bool automation = fOwner.GetAutomation();
    const TPlayerControlOptions options = iPlayer.GetOptions();
    switch (iCommand) {
    case pcPFLOn:
        // In automation only a player with poIndependentPFL may switch its pre-listen on; in
        // assist mode every player may.
        if (options.Contains(poIndependentPFL) || !automation) {
            // Loaded on demand in the background with its pre-listen source, without the
            // lock: the PFL comes on once the player is loaded (HandleAssistPlayers).
            if (!automation && iPlayer.GetState() == psEmpty
                && options.Contains(poAutoLoadOnDemand)) {
                // Set just around this one load, so that later loads of the player are not built
                // with a pre-listen source. If the load took over a prebuffered control, the state
                // is not psLoading and the PFL is switched on directly below.
                iPlayer.SetBuildPFL(true);
                const bool loading
                    = AutoLoad(iPlayer.GetIndex(), true) && iPlayer.GetState() == psLoading;
                iPlayer.SetBuildPFL(false);
                if (loading)
                    break;
            }
            iPlayer.DoSetPFL(true);
        }
        break;
    case pcPFLOff:
        // Takes back a PFL request still waiting for a load; otherwise HandleAssistPlayers would
        // switch the PFL on after this command had switched it off.
        iPlayer.TakePFLWhenLoaded();
        iPlayer.DoSetPFL(false);
        break;
    default:
        // In automation the players' own commands are ignored.
        if (automation)
            break;
        switch (iCommand) {
        case pcStart: {
            if (options.Contains(poAutoPFLOff) && iPlayer.GetPFL())
                iPlayer.DoSetPFL(false);
            // Loaded on demand in the background, without the lock: the player starts once
            // it is loaded; a prebuffered item starts at once.
            if (iPlayer.GetState() == psEmpty && options.Contains(poAutoLoadOnDemand)
                && AutoLoad(iPlayer.GetIndex(), true) && iPlayer.GetState() == psLoading) {
                // HandleAssistPlayers completes the start through StartOnceLoaded when the player
                // reaches psLoaded, so nothing is marked as started yet.
                iPlayer.SetStartWhenLoaded();
                break;
            }
            if (!iPlayer.DoStart())
                break;
            // An item that is not in the list has no place to mark and no neighbours to play with
            // it.
            const std::int32_t index = fOwner.IndexOf(iPlayer.GetItem());
            if (index < 0)
                break;
            fOwner.Automation().MarkItemStarted(index);
            // The padded linked items right before it play detached with it.
            for (std::int32_t i = index - 1;
                 i >= 0 && fOwner.GetMetadata(i)->GetStatusFlags().Contains(pisfLinkSlavePadded);
                 --i)
                fOwner.PlayPaddedItem(fOwner.GetItem(i), iPlayer.GetIndex());
            break;
        }
        case pcPause:
            // The item goes back to waiting only if the player did pause; the background sources
            // are stopped in either case.
            if (iPlayer.DoPause())
                SetItemState(iPlayer, pisNormal);
            fOwner.StopBackgroundSourcesOfPlayer(iPlayer);
            break;
        case pcStop:
            Stop(iPlayer);
            fOwner.StopBackgroundSourcesOfPlayer(iPlayer);
            break;
        case pcFadeOut:
            iPlayer.DoFadeOut();
            fOwner.StopBackgroundSourcesOfPlayer(iPlayer);
            break;
        case pcReset:
            iPlayer.DoReset();
            break;
        case pcClose: {
            // State and item are read before DoClose, because the choice of history state below
            // depends on what the player held until then.
            const TPlayerState state = iPlayer.GetState();
            if (InStates(state, { psLoaded, psEOF, psError, psPaused, psStopped })) {
                const Ref<IPlaylistItem> item = iPlayer.GetItem();
                iPlayer.DoClose();
                // A merely loaded item has its own option. With the matching option set, a paused
                // item becomes pisPlayed, while a loaded or stopped one becomes pisSkipped;
                // without it the item's state is left alone.
                const bool history = state == psLoaded ? options.Contains(poHistoryOnCloseLoaded)
                                                       : options.Contains(poHistoryOnClose);
                if (history && item)
                    if (const Ref<IPlaylistItemMetadata> metadata = fOwner.GetMetadataOfItem(item))
                        metadata->SetState(
                            InStates(state, { psEOF, psError, psPaused }) ? pisPlayed : pisSkipped);
            }
            // Reached even when the state forbids closing: a playing player keeps its item but
            // loses its background sources.
            fOwner.StopBackgroundSourcesOfPlayer(iPlayer);
            break;
        }
        default:
            break;
        }
    }
    update.End();
}

// A stop within the grace period takes the start back: the item stays waiting.
void TPlaybackAssist::Stop(TPlayerControl& iPlayer)
{
    const Ref<IPlaylistItem> item = iPlayer.GetItem();
    const Ref<ISourceControl> source = iPlayer.GetOnAirSourceControl();
    const double grace = fOwner.GetGracePeriod();
    // With a grace of 3, a stop at 2 pauses and resets the player, while a stop at 3 is an
    // ordinary one. A grace of 0 turns this off, and items that are not cueable are not covered by
    // it.
    if (grace > 0 && item && source && iPlayer.GetSource() && item->IsCueable()
        && source->GetPlaybackDuration() < grace) {
        iPlayer.DoPause();
        iPlayer.DoReset();
        SetItemState(iPlayer, pisNormal);
    } else if (item && item->GetOptions().Contains(pioFadeOnStop)) {
        iPlayer.FadeOut();
    } else {
        // The player is left for HandleAssistPlayers, which unloads or resets it once it is
        // psStopped.
        iPlayer.DoStop();
    }
}

void TPlaybackAssist::CanOpen(
    TPlayerControl& iPlayer, const Ref<IPlaylistItem>& iItem, bool& oAccept)
{
    TReadScope read(&fOwner);
    oAccept = false;
    const TPlayerState state = iPlayer.GetState();
    // Refused whatever the item's place: a player on air is not interrupted by an open, and in
    // automation the players are not loaded by hand.
    if (InStates(state, { psPlaying, psFading }) || fOwner.GetAutomation() || !iItem
        || !iItem->IsPlayable())
        return;
    const std::int32_t index = fOwner.IndexOf(iItem);
    if (index < 0) {
        // An item from outside the list has no holder to consider, so the target player's state
        // alone decides.
        oAccept = InStates(state, { psEmpty, psLoaded, psError, psPaused });
        return;
    }
    // Link slaves are played by their master.
    if (fOwner.GetMetadata(index)->GetStatusFlags().Contains(pisfLinkSlave))
        return;
    TPlayerControl* holder = HolderOf(iItem);
    // An item already in this very player is refused. One in another player may move here as long
    // as that player is neither on air nor still loading; Prepare then closes it there.
    oAccept = !holder
        || (holder != &iPlayer && InStates(holder->GetState(), { psLoaded, psError, psPaused }));
}

void TPlaybackAssist::Open(TPlayerControl& iPlayer, const Ref<IPlaylistItem>& iItem,
    const Ref<IPlaylistItemMetadata>& iMetadata, bool iAsync)
{
    // The source opens on the caller's thread without the control's lock.
    if (const Ref<IPlaylistItem> item = Prepare(iPlayer, iItem, iMetadata, iAsync))
        OpenBuilt(iPlayer, item);
}

Ref<IPlaylistItem> TPlaybackAssist::Prepare(TPlayerControl& iPlayer,
    const Ref<IPlaylistItem>& iItem, const Ref<IPlaylistItemMetadata>& iMetadata, bool iAsync)
{
    TUpdateScope update(&fOwner);
    bool accept = false;
    // Checked inside the same update that changes the list and the players, so the answer cannot
    // go stale before it is used.
    CanOpen(iPlayer, iItem, accept);
    if (!accept)
        throw EMessage(_("Cannot open item."));
    Ref<IPlaylistItem> item = iItem;
    if (fOwner.IndexOf(item) < 0) {
        // The list gets its own copy, so the object the caller passed in is not itself placed in
        // the list.
        item = Supports<IPlaylistItem>(iItem->Clone());
        if (!item)
            throw EIntfCastError();
        // A negative next index is raised to 0, which inserts the copy at the top.
        fOwner.InsertWithMetadata(std::max(fOwner.GetNextIndex(), 0), item, iMetadata);
    } else if (TPlayerControl* holder = HolderOf(item)) {
        // CanOpen has ruled out that this is the target player or one on air, so closing it cuts
        // nothing off.
        holder->DoClose();
    }
    // An item already played or skipped waits again once it is opened by hand.
    fOwner.GetMetadataOfItem(item)->SetState(pisNormal);
    if (iPlayer.GetState() != psEmpty)
        iPlayer.DoClose();
    TPlaybackLinks(fOwner).UpdateAutoHookContainers(item);
    const Ref<IPlaylistItemMetadata> metadata = fOwner.GetMetadataOfItem(item);
    // A background open, or a prebuffered source the player takes over, needs nothing more.
    const Ref<ISourceControl> parked = TakeMovable(iPlayer, metadata);
    if (iAsync || parked) {
        iPlayer.DoOpen(item, metadata, true, parked);
        // A null result tells Open that the player already has its source or is loading it, so
        // OpenBuilt is not called.
        item = nullptr;
    }
    update.End();
    return item;
}

Ref<ISourceControl> TPlaybackAssist::TakeMovable(
    TPlayerControl& iPlayer, const Ref<IPlaylistItemMetadata>& iMetadata)
{
    Ref<ISourceControl> parked = fOwner.TakePrebuffered(iMetadata);
    // TakePrebuffered has already detached the control from its place, so one that the player
    // cannot use has to be released here.
    if (parked && !iPlayer.CanTakeOver(parked)) {
        parked->ReleaseIfFinished();
        parked = nullptr;
    }
    return parked;
}

bool TPlaybackAssist::OpenBuilt(TPlayerControl& iPlayer, const Ref<IPlaylistItem>& iItem)
{
    const Ref<IPlaylistItemMetadata> metadata = fOwner.GetMetadataOfItem(iItem);
    Ref<ISourceControl> built;
    QString error;
    try {
        // A failed build is kept as text and handed to the player with an empty control, so that
        // the player shows the error instead of the caller getting an exception.
        built = iPlayer.BuildOnAirSourceControl(iItem);
    } catch (const Exception& e) {
        error = e.Message();
    }
    TUpdateScope update(&fOwner);
    // Taken over only if the player is still empty and the place still waits in the list.
    const bool taken
        = iPlayer.GetState() == psEmpty && fOwner.IndexOf(iItem) >= 0 && !HolderOf(iItem);
    if (taken)
        iPlayer.DoOpenBuilt(iItem, metadata, built, error);
    update.End();
    // True means that the player took the result, even if that was an error; AutoLoadHere tells
    // the two apart by the player's state.
    return taken;
}

bool TPlaybackAssist::AutoLoadHere(std::int32_t iPlayer)
{
    TOrdinaryPlayerControl& player = fOwner.DoGetPlayer(iPlayer);
    TNextItemFilter filter;
    filter.Capabilities = { picPlayable };
    filter.Types = player.GetAutoLoadItemTypes();
    filter.ExcludedStatusFlags = { pisfLinkSlave };
    // Each try uses separate updates around the build, so other threads can change the list and
    // the players in between. That is why the player's state and the next item are looked up
    // afresh every time round.
    for (;;) {
        TUpdateScope update(&fOwner);
        const Ref<IPlaylistItem> item
            = player.GetState() == psEmpty ? fOwner.Automation().FindNextItem(filter) : nullptr;
        if (!item) {
            update.End();
            return false;
        }
        TPlaybackLinks(fOwner).UpdateAutoHookContainers(item);
        const Ref<IPlaylistItemMetadata> metadata = fOwner.GetMetadataOfItem(item);
        const Ref<ISourceControl> parked = TakeMovable(player, metadata);
        if (parked)
            player.DoOpen(item, metadata, false, parked);
        update.End();
        // Else built on this thread; a player loaded by someone else meanwhile ends it.
        if (!parked && !OpenBuilt(player, item))
            return false;
        TUpdateScope check(&fOwner);
        // Compares the item as well as the state, since the player may have been given another
        // item after the open.
        const bool held
            = player.GetItem() == item && InStates(player.GetState(), { psLoaded, psLoading });
        if (!held)
            MarkFailed(player, item);
        check.End();
        if (held)
            return true;
    }
}

void TPlaybackAssist::MarkFailed(TPlayerControl& iPlayer, const Ref<IPlaylistItem>& iItem)
{
    // The player reports its own error; the next search passes over the place.
    if (const Ref<IPlaylistItemMetadata> metadata = fOwner.GetMetadataOfItem(iItem))
        metadata->SetStatusFlags(
            metadata->GetStatusFlags() | TPlaylistItemStatusFlags { pisfError });
    // The player is closed only if it still holds the failed item; an item loaded into it
    // meanwhile stays.
    if (iPlayer.GetItem().get() == iItem.get())
        iPlayer.DoClose();
}

bool TPlaybackAssist::AutoLoad(std::int32_t iPlayer, bool iAsync)
{
    // Branches off before the update below is opened, because an update held here would keep the
    // lock during the build.
    if (!iAsync)
        return AutoLoadHere(iPlayer);
    TUpdateScope update(&fOwner);
    TOrdinaryPlayerControl& player = fOwner.DoGetPlayer(iPlayer);
    bool loaded = false;
    // A player that is not empty is left alone and the result is false.
    if (player.GetState() == psEmpty) {
        TNextItemFilter filter;
        filter.Capabilities = { picPlayable };
        filter.Types = player.GetAutoLoadItemTypes();
        filter.ExcludedStatusFlags = { pisfLinkSlave };
        while (const Ref<IPlaylistItem> item = fOwner.Automation().FindNextItem(filter)) {
            bool failed = false;
            try {
                // Only an exception from starting the open is caught here. A background build that
                // fails later shows up as psError, which HandleAssistPlayers deals with.
                OpenPlace(player, item);
            } catch (const Exception&) {
                failed = true;
            }
            if (!failed) {
                loaded = true;
                break;
            }
            MarkFailed(player, item);
        }
    }
    update.End();
    return loaded;
}

void TPlaybackAssist::Next()
{
    TUpdateScope update(&fOwner);
    if (fOwner.GetAutomation()) {
        update.End();
        return;
    }
    std::int32_t next = -1;
    std::int32_t nextIndex = -1;
    for (std::int32_t n = 0; n < fOwner.GetPlayerCount(); ++n) {
        TPlayerControl& player = fOwner.DoGetPlayer(n);
        // Only a fully loaded player qualifies; one that is still loading is passed over even if
        // its item stands higher in the list.
        if (player.GetState() != psLoaded)
            continue;
        const std::int32_t index = fOwner.IndexOf(player.GetItem());
        // With player 0 holding item 7 and player 1 holding item 4, player 1 wins. Items outside
        // the list have index -1 and are ignored.
        if (index >= 0 && (next < 0 || index < nextIndex)) {
            next = n;
            nextIndex = index;
        }
    }
    // Without a loaded player nothing fades, so the item on air is not faded out with no
    // successor. The next player starts before the others begin to fade, which avoids a gap.
    if (next >= 0) {
        fOwner.DoGetPlayer(next).Start();
        for (std::int32_t n = 0; n < fOwner.GetPlayerCount(); ++n)
            if (n != next && fOwner.DoGetPlayer(n).GetState() == psPlaying)
                fOwner.DoGetPlayer(n).FadeOut();
    }
    update.End();
}

void TPlaybackAssist::Swap(std::int32_t iPlayer1, std::int32_t iPlayer2)
{
    TUpdateScope update(&fOwner);
    const std::int32_t count = fOwner.GetPlayerCount();
    if (iPlayer1 >= 0 && iPlayer1 < count && iPlayer2 >= 0 && iPlayer2 < count
        && iPlayer1 != iPlayer2) {
        TPlayerControl& a = fOwner.DoGetPlayer(iPlayer1);
        TPlayerControl& b = fOwner.DoGetPlayer(iPlayer2);
        if (a.GetState() != psPlaying && b.GetState() != psPlaying) {
            // Each source control moves to the other player as it stands; one that cannot
            // move there, or a player still loading, opens in the background: nothing is
            // opened under the lock.
            const Ref<IPlaylistItem> itemA = a.GetItem();
            const Ref<IPlaylistItem> itemB = b.GetItem();
            // Both controls are taken out before either player closes, and both players are closed
            // before either opens, so neither item is held twice. If one player is empty, the swap
            // simply moves the other's item.
            const Ref<ISourceControl> controlA = a.DoTakeOnAirSourceControl();
            const Ref<ISourceControl> controlB = b.DoTakeOnAirSourceControl();
            a.DoClose();
            b.DoClose();
            if (itemB)
                OpenPlace(a, itemB, controlB);
            if (itemA)
                OpenPlace(b, itemA, controlA);
        }
    }
    update.End();
}

// --- the cycle steps ------------------------------------------------------------------

bool TPlaybackAssist::HandleAssistPlayers()
{
    TPlaybackLinks links(fOwner);
    for (std::int32_t n = 0; n < fOwner.GetPlayerCount(); ++n) {
        TPlayerControl& player = fOwner.DoGetPlayer(n);
        const TPlayerControlOptions options = player.GetOptions();
        // Closed as played or skipped, or reset: the item waits again.
        auto unloadOrReset = [&](bool iUnload, TPlaylistItemState iState) {
            if (iUnload) {
                // The state is set before DoClose, because SetItemState finds the item through the
                // player. In the reset branch iState is not used: the item goes back to pisNormal.
                SetItemState(player, iState);
                player.DoClose();
            } else {
                player.DoReset();
                SetItemState(player, pisNormal);
            }
        };
        switch (player.GetState()) {
        case psLoaded:
            links.StartOnceLoaded(player);
            if (player.TakePFLWhenLoaded())
                player.DoSetPFL(true);
            break;
        case psPlaying:
        case psFading:
            // A player still on air and counted as active keeps its chain as it is; the next
            // linked item is due once it no longer counts as active.
            if (!player.IsActive())
                links.AdvanceLinkChain(player);
            break;
        case psEOF:
            // If the link chain moved on, the player is in use again and must not be unloaded.
            // Otherwise poAutoUnloadEOF wins over poAutoStopOnEOF, and with neither the player
            // stays at its end.
            if (links.AdvanceLinkChain(player))
                break;
            if (options.Contains(poAutoUnloadEOF))
                unloadOrReset(true, pisPlayed);
            else if (options.Contains(poAutoStopOnEOF))
                unloadOrReset(false, pisNormal);
            break;
        case psError:
            if (options.Contains(poAutoUnloadError))
                unloadOrReset(true, pisSkipped);
            break;
        case psPaused:
            // A paused player is released only while the playback control is playing; with nothing
            // on air the pause is kept.
            if (fOwner.IsPlaying() && options.Contains(poAutoReleasePause))
                unloadOrReset(options.Contains(poAutoUnloadSTOP), pisPlayed);
            break;
        case psStopped:
            unloadOrReset(options.Contains(poAutoUnloadSTOP), pisPlayed);
            break;
        default:
            break;
        }
    }
    // Reports no change, so that the cycle goes on to the closing and auto-load steps in the same
    // pass.
    return false;
}

bool TPlaybackAssist::CloseStaleAssistPlayers()
{
    const std::int32_t count = fOwner.GetCount();
    // The slave flags are saved before UpdateLinkFlags overwrites them; comparing old and new
    // shows which places have just left a chain.
    std::vector<bool> wasSlave(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i)
        wasSlave[static_cast<std::size_t>(i)]
            = fOwner.GetMetadata(i)->GetStatusFlags().Contains(pisfLinkSlave);
    TPlaybackLinks(fOwner).UpdateLinkFlags();
    bool changed = false;
    auto isSlave = [this](std::int32_t i) {
        return fOwner.GetMetadata(i)->GetStatusFlags().Contains(pisfLinkSlave);
    };
    // A place freed from a chain: the players loaded after it load again in list order.
    for (std::int32_t i = 0; i < count && i < fOwner.GetCount(); ++i) {
        if (!wasSlave[static_cast<std::size_t>(i)] || isSlave(i))
            continue;
        for (std::int32_t n = 0; n < fOwner.GetPlayerCount(); ++n) {
            TPlayerControl& player = fOwner.DoGetPlayer(n);
            // If place 3 is freed, an auto-load player waiting with item 5 is closed and one with
            // item 2 stays, so the next load finds item 3 first. Players on air are not touched.
            if (InStates(player.GetState(), { psLoaded, psError })
                && player.GetOptions().Contains(poAutoLoad)
                && fOwner.IndexOf(player.GetItem()) > i) {
                player.DoClose();
                changed = true;
            }
        }
    }
    // A new slave is played by its master, not from a player of its own.
    for (std::int32_t i = 0; i < fOwner.GetCount(); ++i) {
        if (!isSlave(i))
            continue;
        TPlayerControl* holder = HolderOf(fOwner.GetItem(i));
        // A slave that is already playing in a player of its own is left to finish there.
        if (holder && InStates(holder->GetState(), { psLoaded, psError })) {
            holder->DoClose();
            changed = true;
        }
    }
    if (!fOwner.GetAutomation())
        for (std::int32_t n = 0; n < fOwner.GetPlayerCount(); ++n) {
            TPlayerControl& player = fOwner.DoGetPlayer(n);
            const Ref<IPlaylistItem> item = player.GetItem();
            // The automatic fade follows the item's pioLinked option on every pass, so a changed
            // option reaches a loaded player. Players with an item from outside the list keep
            // their setting.
            if (item && fOwner.IndexOf(item) >= 0)
                player.SetAutoFadeOut(item->GetOptions().Contains(pioLinked));
        }
    return changed;
}

bool TPlaybackAssist::AutoLoadAssistPlayers()
{
    // Only auto-load players that are loading or loaded count as busy. One that is playing does
    // not, so a poAutoLoadSingle player can fetch the next item while another is on air.
    auto othersBusy = [this] {
        for (std::int32_t n = 0; n < fOwner.GetPlayerCount(); ++n) {
            TPlayerControl& player = fOwner.DoGetPlayer(n);
            if (player.GetOptions().Contains(poAutoLoad)
                && InStates(player.GetState(), { psLoading, psLoaded }))
                return true;
        }
        return false;
    };
    for (std::int32_t n = 0; n < fOwner.GetPlayerCount(); ++n) {
        TPlayerControl& player = fOwner.DoGetPlayer(n);
        const TPlayerControlOptions options = player.GetOptions();
        if (player.GetState() != psEmpty || !options.Contains(poAutoLoad))
            continue;
        if (options.Contains(poAutoLoadSingle) && othersBusy())
            continue;
        // One player per pass; the others follow in the next passes.
        if (AutoLoad(n, true))
            return true;
    }
    return false;
}

bool TPlaybackAssist::MarkNonPlayablesPlayed()
{
    bool changed = false;
    for (std::int32_t i = fOwner.GetHistoryCount(); i < fOwner.GetCount(); ++i) {
        const Ref<IPlaylistItem> item = fOwner.GetItem(i);
        // Stops at the first playable item, so breaks and commands further down wait until the
        // items before them are done.
        if (item->IsPlayable())
            break;
        // Such an item is passed over without ending the run: those after it, up to the first
        // playable one, are still marked.
        if (item->GetOptions().Contains(pioDontMoveToHistory))
            continue;
        fOwner.PlayNonPlayable(item);
        fOwner.GetMetadata(i)->SetState(pisPlayed);
        changed = true;
    }
    return changed;
}
