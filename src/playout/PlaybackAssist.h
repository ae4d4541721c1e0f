#pragma once

// TPlaybackAssist: assist mode of a playback control, where the presenter starts the
// items. It answers the requests that the players pass up (their commands, whether an
// item may be opened, the opening itself), loads empty players with the next items in
// list order, starts the next loaded player, exchanges the items of two players, and runs
// the assist steps of the update cycle: what happens to a player after its item ended,
// closing players whose items became link slaves, auto-loading, and marking the items
// that do not play as played.
//
// It keeps no state: the players, places and options are the playback control's. Every
// operation runs under the control's lock (inside an update it opens or the cycle's),
// but for the build of a synchronous open's or auto-load's source (see Open, AutoLoad):
// no item is opened under it.

#include "playout/PlayerControlIntf.h"

#include "playlist/intf/PlaylistItemIntf.h"

#include "core/Interface.h"

#include <cstdint>

class IPlaylistItem;
class IPlaylistItemMetadata;
class ISourceControl;
class TPlaybackControl;
class TPlayerControl;

class TPlaybackAssist {
public:
    explicit TPlaybackAssist(TPlaybackControl& iOwner)
        : fOwner(iOwner)
    {
    }

    // The players' handlers.
    void PlayerCommand(TPlayerControl& iPlayer, TPlayerCommand iCommand);
    void CanOpen(TPlayerControl& iPlayer, const Ref<IPlaylistItem>& iItem, bool& oAccept);
    // "Cannot open item." when CanOpen refuses. An item from outside the list is copied
    // into it at the next index first. A synchronous open (iAsync false) takes the lock
    // itself: it builds the source on the calling thread between two short updates, so
    // that the caller must not hold the control's lock for the open to hold none.
    void Open(TPlayerControl& iPlayer, const Ref<IPlaylistItem>& iItem,
        const Ref<IPlaylistItemMetadata>& iMetadata, bool iAsync);

    // Loads the next waiting item of the player's auto-load types into the empty player;
    // items that fail to open are marked pisfError and passed over. The background form
    // (iAsync) runs under the control's lock; the synchronous one takes it itself, between
    // the builds it makes on the calling thread, so that its caller must not hold it.
    bool AutoLoad(std::int32_t iPlayer, bool iAsync);
    // Starts the loaded player whose item stands highest in the list; the other playing
    // players fade out. Nothing in automation.
    void Next();
    // Exchanges the items of two players (from 0); nothing for a bad or equal index or
    // while either plays.
    void Swap(std::int32_t iPlayer1, std::int32_t iPlayer2);

    // Cycle steps (assist mode).
    bool HandleAssistPlayers();
    bool CloseStaleAssistPlayers();
    bool AutoLoadAssistPlayers();
    bool MarkNonPlayablesPlayed();

private:
    // The last player that holds the item; none when no player does.
    TPlayerControl* HolderOf(const Ref<IPlaylistItem>& iItem);
    // Opens the item in the background with its place's metadata, taking over iTaken (a
    // control another player let go) or else the place's prebuffered source control.
    void OpenPlace(TPlayerControl& iPlayer, const Ref<IPlaylistItem>& iItem,
        const Ref<ISourceControl>& iTaken = {});
    // The place's prebuffered source control if the player can take it over as it stands;
    // one that would have to be built anew is let go.
    Ref<ISourceControl> TakeMovable(
        TPlayerControl& iPlayer, const Ref<IPlaylistItemMetadata>& iMetadata);
    // Builds the item's source on the calling thread without the control's lock and hands
    // it to the player in a short update; whether the player, still empty, took it.
    bool OpenBuilt(TPlayerControl& iPlayer, const Ref<IPlaylistItem>& iItem);
    // AutoLoad's synchronous form: each try's source is built without the lock.
    bool AutoLoadHere(std::int32_t iPlayer);
    // An item that failed to open in the player: marked pisfError, and the player closed.
    void MarkFailed(TPlayerControl& iPlayer, const Ref<IPlaylistItem>& iItem);
    // Open's first update: the checks, the place and the player made ready; a background
    // open or a prebuffered source is handed to the player there. The item whose source is
    // still to be built, or none.
    Ref<IPlaylistItem> Prepare(TPlayerControl& iPlayer, const Ref<IPlaylistItem>& iItem,
        const Ref<IPlaylistItemMetadata>& iMetadata, bool iAsync);
    void SetItemState(TPlayerControl& iPlayer, TPlaylistItemState iState);
    void Stop(TPlayerControl& iPlayer);

    TPlaybackControl& fOwner;
};
