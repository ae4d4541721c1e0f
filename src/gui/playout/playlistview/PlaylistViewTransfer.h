#pragma once

// TPlaylistViewTransfer: how items come into and leave a playlist view's playlist by drag
// and drop and through the clipboard. Rows dragged inside the view move their items;
// items dragged from another list view of the program come in as copies; files dropped
// from another program (a file list, "text/uri-list") are imported as file items; the
// clipboard copies, cuts and pastes in the program's playlist format, or pastes a file
// list. A drop with Shift held brings the dropped items in as one container.
//
// Indexes are insertion indexes of the playlist as the view works them out from its drop
// target (the view's GetInsertionIndex). Main thread only; changes of the playlist run
// under its update lock.

#include "playlist/intf/PlaylistListIntf.h"

#include "core/Interface.h"

class IInstanceData;
class IPlaybackControl;
class QMimeData;
class TPlaylistViewItemActions;

class TPlaylistViewTransfer {
public:
    TPlaylistViewTransfer(Ref<IInstanceData> iInstance, Ref<IPlaybackControl> iPlaybackControl,
        TPlaylistViewItemActions& iActions);

    // The selected items dragged inside the view and dropped at iIndex (counted before the
    // move). With iAutoRecycle, items that land at the end or not before the next item to
    // play become normal again.
    void MoveItems(const Ref<IPlaylist>& iSelection, std::int32_t iIndex, bool iAutoRecycle);
    // Copies of the dropped items at iIndex; with iAsContainer one container holding them.
    // With iAutoRecycle, copies that land not before the next item to play are normal.
    void InsertDroppedPlaylist(
        std::int32_t iIndex, const Ref<IPlaylist>& iPlaylist, bool iAsContainer, bool iAutoRecycle);
    // The local files of a drop from another program, imported in order under the progress
    // window "Insert Files", then inserted as above. False when the drop names no file or
    // the import was cancelled.
    bool InsertDroppedFiles(
        std::int32_t iIndex, const QMimeData* iData, bool iAsContainer, bool iAutoRecycle);

    void Copy(const Ref<IPlaylist>& iSelection);
    // Deletes the selection (asking for iConfirmTypes as a delete does) and puts what was
    // removed on the clipboard: an empty playlist when nothing was.
    void Cut(const Ref<IPlaylist>& iSelection, TPlaylistItemTypes iConfirmTypes);
    // Whether the clipboard holds something to paste: a playlist or a file list.
    static bool CanPaste();
    // At iIndex the playlist on the clipboard (new items loaded from its text), else the
    // files of its file list. False when it holds neither or the import was cancelled.
    bool Paste(std::int32_t iIndex);

private:
    Ref<IInstanceData> fInstance;
    Ref<IPlaybackControl> fPlaybackControl;
    TPlaylistViewItemActions& fActions;
};
