#pragma once

// TPlaybackTreeViewController: what a playlist view does beyond showing its playlist, as
// the view's input (IPlaybackTreeViewInput): its command words, the keys and clicks that
// act on items, drag and drop, the clipboard and the album-art worker. The view makes one
// for itself (Attach) and frees it first when it goes; it sees the view through
// IPlaybackTreeViewControllerHost; the events for the window (edit,
// mix editor, content commands) go to the view's IPlaylistViewEvents. Main thread only,
// except the album-art worker, which reports through the view's message queue.

#include "gui/playout/playlistview/PlaylistViewHost.h"
#include "gui/playout/playlistview/PlaylistViewCommandTarget.h"

#include <QObject>

#include <memory>

class TPlaylistAlbumArtWorker;
class TPlaylistViewCommands;
class TPlaylistViewTransfer;

class TPlaybackTreeViewController : public QObject,
                                    public IPlaylistViewCommandTarget,
                                    public IPlaybackTreeViewInput {
    Q_OBJECT
public:
    // Made as a child of the view.
    static TPlaybackTreeViewController* Attach(IPlaybackTreeViewControllerHost& iView);
    ~TPlaybackTreeViewController() override;

    TPlaylistViewItemActions& Actions() { return *fActions; }
    TPlaylistViewTransfer& Transfer() { return *fTransfer; }
    TPlaylistViewCommands& Commands() { return *fCommands; }
    TPlaylistAlbumArtWorker& AlbumArtWorker() { return *fAlbumArtWorker; }

    // The selected items; the view's selection as a playlist.
    void Copy();
    void Cut();
    // In front of the focused row, or at the end without one.
    void Paste();
    // The selected items removed (asking first for the configured item types unless it is
    // a move), with their metadata in a temporary playlist.
    Ref<IPlaylist> DeleteSelectedItems(bool iIsMove);
    // IPlaybackTreeViewInput. UpdateArtwork hands finished pictures to the rows that show
    // their files and queues the others; StartDrag drags the selected rows.
    void Execute(const QString& iCommand) override;
    void ContextMenu(const QPoint& iGlobalPosition) override;
    bool KeyPress(QKeyEvent* iEvent) override;
    bool MousePress(TListTreeNode* iNode, TPlaylistRowHit iHit, QMouseEvent* iEvent) override;
    void DoubleClick(TListTreeNode* iNode) override;
    void StartDrag() override;
    bool DragMove(QDragMoveEvent* iEvent, TListTreeNode* iNode, TDropMode iMode) override;
    void Drop(QDropEvent* iEvent, TListTreeNode* iNode, TDropMode iMode) override;
    void UpdateArtwork() override;

    // IPlaylistViewCommandTarget
    Ref<IInstanceData> GetInstance() override;
    Ref<IPlaybackControl> GetPlaybackControl() override;
    QWidget* GetWidget() override;
    Ref<IPlaylistItem> GetFocusedItem() override;
    Ref<IPlaylistItemMetadata> GetFocusedMetadata() override;
    Ref<IPlaylist> GetSelection() override;
    Ref<IPlaylist> GetFocusedAndPrevious() override;
    Ref<IPlaylist> GetFocusedAndNext() override;
    TPlaylistItemTypes GetDeleteConfirmationItemTypes() override;
    int GetRowCount() override;
    int GetFocusedRow() override;
    void FocusRow(int iRow, bool iCenter) override;
    void ClearFocus() override;
    void TakeKeyboardFocus() override;
    bool IsRowPlaying(int iRow) override;
    void SyncAndShowFocused() override;
    void ChangeExpanded(bool iAllRows, TSwitchChange iChange) override;
    TPlaylistGUIOptions GetOptions() override;
    void SetOptions(TPlaylistGUIOptions iOptions) override;
    TProgressBarOptions GetProgressBarOptions() override;
    void SetProgressBarOptions(TProgressBarOptions iOptions) override;
    void RefreshNodes() override;
    void SetFixedOverlay(const QString& iText, std::int64_t iTimeout) override;
    void EditItem() override;
    void PlaylistContentCommand(TPlaylistContentCommand iCommand) override;
    void MixEditor(const Ref<IPlaylist>& iPlaylist, int iMode) override;

protected:
    // The pointer over the view's rows: a hand over what a click acts on.
    bool eventFilter(QObject* iObject, QEvent* iEvent) override;

private:
    explicit TPlaybackTreeViewController(IPlaybackTreeViewControllerHost& iView);

    IPlaybackTreeViewControllerHost& fView;
    std::unique_ptr<TPlaylistViewItemActions> fActions;
    std::unique_ptr<TPlaylistViewTransfer> fTransfer;
    std::unique_ptr<TPlaylistViewCommands> fCommands;
    std::unique_ptr<TPlaylistAlbumArtWorker> fAlbumArtWorker;
};
