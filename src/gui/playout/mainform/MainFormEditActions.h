#pragma once

// TMainFormEditActions: the on-air window's toolbar actions on the playlists: the Insert
// menu ("File(s)...", "File on HTTP/FTP server...", "Playlist...", "Files as
// Container..."), "Edit" (the item
// properties of the focused item) and "Delete" (the selected items of the focused view).
// They act on the last playlist view that had the keyboard focus (at first the first
// playlist's); inserting needs that
// view's current insertion point, Edit and Delete a view with the focus and a focused
// item. Inserted files are read under a progress window off the main thread.
// "VT" records a voice track between the focused item of the last focused view and the
// one after it (it is there while voice tracking is loaded); the recorded track goes in
// right after that item, or at the end when the item is no longer in the playlist.
// Main thread.

#include "core/Interface.h"

#include <QObject>

#include <vector>

class IInstanceData;
class IPlaylist;
class IPlaylistItem;
class QAction;
class QMenu;
class QWidget;
class TPlaybackTreeView;

class TMainFormEditActions : public QObject {
public:
    TMainFormEditActions(QWidget* iOwner, const Ref<IInstanceData>& iInstance);

    // A view whose focus is followed; views are added in playlist order.
    void AddView(TPlaybackTreeView* iView);
    TPlaybackTreeView* LastFocusedView() const { return fLastFocused; }

    QMenu* InsertMenu() const { return fInsertMenu; }
    QAction* InsertFilesAction() const { return fInsertFiles; }
    QAction* InsertRemoteFileAction() const { return fInsertRemoteFile; }
    QAction* InsertPlaylistAction() const { return fInsertPlaylist; }
    QAction* InsertContainerAction() const { return fInsertContainer; }
    QAction* PropertiesAction() const { return fProperties; }
    QAction* DeleteAction() const { return fDelete; }
    QAction* VoiceTrackingAction() const { return fVoiceTracking; }

    // The item properties of an item of a playlist window (the Edit button, the view's
    // Properties entry), not modal: Previous and Next step through the items of iView (the
    // view whose list holds the item when none is given), wrapping at either end, and
    // select the item stepped to. Nothing for none.
    void EditPlaylistItem(const Ref<IPlaylistItem>& iItem, TPlaybackTreeView* iView = nullptr);
    // A new item's properties; once they are accepted it goes in at the insertion point of
    // the last focused view and is selected there. Without an insertion point the dialog
    // is not accepted. False when there is no view to insert into.
    bool InsertNewItem(const Ref<IPlaylistItem>& iItem);
    // "VT" (and the "VT OPEN" command): opens the voice-track recorder, or shows the open
    // one again; nothing while the action is disabled.
    void RecordVoiceTrack();
    // Brings the enabled states in line with the focus.
    void Update();

private:
    TPlaybackTreeView* FocusedView() const;
    // The view whose list holds the item, or null.
    TPlaybackTreeView* ViewOf(const Ref<IPlaylistItem>& iItem) const;
    // Puts a new item in at the last focused view's insertion point; false without one.
    bool PlaceNewItem(const Ref<IPlaylistItem>& iItem);
    void InsertFiles();
    void InsertRemoteFile();
    void InsertPlaylist();
    void InsertContainer();
    // The chosen files read into a new list under the progress window; none on Cancel.
    Ref<IPlaylist> ChooseFiles();

    QWidget* fOwner;
    Ref<IInstanceData> fInstance;
    std::vector<TPlaybackTreeView*> fViews;
    TPlaybackTreeView* fLastFocused = nullptr;
    QMenu* fInsertMenu = nullptr;
    QAction* fInsertFiles = nullptr;
    QAction* fInsertRemoteFile = nullptr;
    QAction* fInsertPlaylist = nullptr;
    QAction* fInsertContainer = nullptr;
    QAction* fProperties = nullptr;
    QAction* fDelete = nullptr;
    QAction* fVoiceTracking = nullptr;
};
