#pragma once

// TPlaylistViewItemActions: what the playlist view's commands and menu do to the items of
// its playlist: delete (asking first for the item types the view names), skip and
// recycle, the link option and the timing, containers and hooks, Extra PFL, mass edit
// and the advertising update. The selection is handed in by the caller (the view's selected item
// rows in row order, as a playlist with their metadata). Main thread only; changes of the
// playlist run under its update lock.

#include "playlist/intf/PlaylistListIntf.h"

#include "core/Interface.h"

class IInstanceData;
class IPlaybackControl;
class IPlaylistAdvertisingUpdate;
class QWidget;

// How a command changes an on/off setting.
enum TSwitchChange { scOn, scOff, scToggle };
// Whether a setting that is iCurrent is on after the change.
inline bool SwitchedOn(bool iCurrent, TSwitchChange iChange)
{
    return iChange == scOn || (iChange == scToggle && !iCurrent);
}

class TPlaylistViewItemActions {
public:
    TPlaylistViewItemActions(Ref<IInstanceData> iInstance, Ref<IPlaybackControl> iPlaybackControl);

    // The items removed, with their metadata, in a new temporary playlist. Unless it is a
    // move, the titles of the selected items of iConfirmTypes are listed in one question
    // first ("Do you really want to delete these items?", default No); No removes nothing.
    Ref<IPlaylist> DeleteItems(
        const Ref<IPlaylist>& iSelection, bool iIsMove, TPlaylistItemTypes iConfirmTypes);
    // Skip (pisSkipped) and Recycle (pisNormal) of the selection.
    void SetItemStates(const Ref<IPlaylist>& iSelection, TPlaylistItemState iState);
    void RecycleAll();
    void ChangeLinked(const Ref<IPlaylist>& iSelection, TSwitchChange iChange);
    void SetTiming(const Ref<IPlaylist>& iSelection, TTiming iTiming);
    // The smallest index of the selection's items in the playlist; the count when none is.
    std::int32_t LowestIndex(const Ref<IPlaylist>& iSelection);

    // A container of copies of the selection at its lowest index; the originals go when
    // the user agrees ("Container has been created. Delete original items?", default Yes).
    void CreateContainer(const Ref<IPlaylist>& iSelection);
    // The same with a multi-track container whose timeline lays the copies out in order.
    void CreateMultiTrackContainer(const Ref<IPlaylist>& iSelection);
    // One hook container of the selection at its lowest index.
    void CreateHookContainer(const Ref<IPlaylist>& iSelection);
    // One hook container per selected item, as a list at the lowest index.
    void CreateIndividualHooks(const Ref<IPlaylist>& iSelection);
    // The same hooks onto the cartwall of the playout engine; nothing without one.
    void AddHooksToCartwall(const Ref<IPlaylist>& iSelection);

    // The Extra PFL window of one item, or of a container "Selection PFL" of copies of
    // several; iOwner is the window it belongs to.
    void SelectionPFL(QWidget* iOwner, const Ref<IPlaylist>& iSelection);
    void PlaylistPFL(QWidget* iOwner);
    // The mass edit dialog on copies of the selection; on OK every selected item takes
    // its edited copy over. iOwner is the window it belongs to.
    void MassEdit(QWidget* iOwner, const Ref<IPlaylist>& iSelection);
    // The on-air flag of an item's Extra PFL window: its player is playing.
    bool IsOnAir(const Ref<IPlaylistItem>& iItem);

    // Refreshes the advertising containers under a progress window "Update Advertising",
    // then tells the messages and the counts.
    void UpdateAdvertising(IPlaylistAdvertisingUpdate& iUpdate);

private:
    void InsertAndOfferRemoval(
        const Ref<IPlaylist>& iSelection, const Ref<IPlaylistItem>& iContainer);
    Ref<IPlaylist> NewHooks(const Ref<IPlaylist>& iSelection);
    void ShowPFLContainer(QWidget* iOwner, const Ref<IPlaylist>& iItems, const QString& iTitle);

    Ref<IInstanceData> fInstance;
    Ref<IPlaybackControl> fPlaybackControl;
};
