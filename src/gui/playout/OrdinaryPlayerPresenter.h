#pragma once

// TOrdinaryPlayerPresenter: the presenter of the player panel of a player that belongs to a
// playlist. On top of the base it names the panel's configuration section ("Player<p>_<n>",
// the playlist's and the player's index from 0) and skin sections ("Player",
// "PlaylistPlayer", then that section), sets the defaults, keeps every button disabled
// while the playlist runs in automation, turns a dropped list into the one item the player
// loads, and answers the command words addressed to its player (its command ID followed by
// " GUIOPTION <key> ON|OFF|ON/OFF", " PROGRESSBAR <key> ON|OFF|ON/OFF" and, with the extra
// PFL feature and an item loaded, " EXTRAPFL ON|OFF|ON/OFF"). Changes made by commands act
// at once and are not written to the configuration. Main thread only.

#include "gui/playout/BasePlayerPresenter.h"

class IPlaybackControl;
class IPlaylist;
class IPlaylistItem;
class IPlaylistItemMetadata;
class IPlaylistPlayerControl;

// What a command asks of the extra PFL window of the player's item.
enum TExtraPFLRequest : std::uint8_t { eprNone, eprOn, eprOff, eprToggle };

class TOrdinaryPlayerPresenter : public TBasePlayerPresenter {
public:
    TOrdinaryPlayerPresenter(const Ref<IInstanceData>& iInstance,
        const Ref<ISkinManager>& iSkinManager, const Ref<IPlaylistPlayerControl>& iPlayerControl,
        const Ref<IPlaybackControl>& iPlaybackControl);
    ~TOrdinaryPlayerPresenter() override;

    static TBasePlayerSetup Setup(std::int32_t iPlaylist, std::int32_t iPlayer);

    const Ref<IPlaybackControl>& PlaybackControl() const { return fPlaybackControl; }
    // Told of the EXTRAPFL command words (the panel opens or closes the window).
    void SetOnExtraPFL(std::function<void(TExtraPFLRequest)> iHandler)
    {
        fOnExtraPFL = std::move(iHandler);
    }
    // One command text; true when it was this player's GUIOPTION or PROGRESSBAR command with
    // a known key (and acted on).
    bool ExecuteCommand(const QString& iCommand);

    // What a drop of iItems loads: with iShift a hook container of them; one item as it is
    // with its metadata; several as one container item. None for no items.
    static Ref<IPlaylistItem> DroppedItem(const Ref<IInstanceData>& iInstance,
        const Ref<IPlaylist>& iItems, bool iShift, Ref<IPlaylistItemMetadata>& oMetadata);
    // Loads that item into the player (the player's errors pass on).
    void OpenDroppedItems(const Ref<IPlaylist>& iItems, bool iShift);
    // Whether a drag of list items from iSourceLevel (the drag source's level for this
    // panel's playlist) is refused: items of the panel's own playlist.
    static bool RefusesOwnPlaylist(int iSourceLevel) { return iSourceLevel > 0; }

protected:
    TPlayerButtons ComputeEnabledButtons() const override;
    void HandleMessage(const Ref<IBaseMessage>& iMessage) override;

private:
    Ref<IPlaybackControl> fPlaybackControl;
    std::function<void(TExtraPFLRequest)> fOnExtraPFL;
};
