#pragma once

// TPlaybackTreeView: the view of one playlist of the playout engine (a playback control,
// which is the playlist and the owner of its players) inside a playlist window: a flat list
// of rows of variable height, one per item, and an underrun row in front of every item that
// waits for a gap. It keeps its rows in step with the playlist through its main-thread
// message queue (content changes of one batch make one synchronisation; backtiming-only
// changes only repaint), works out each row's display state from the playlist and the
// players, resolves each row's skin and paints it, and repaints the rows of playing and PFL
// players from a 50 ms timer. Its rows are a presenter (TPlaylistRows) and its painting a
// painter (TPlaylistRowPainter), which see the view through the narrow host interfaces of
// PlaylistViewHost.h. The commands, the context menu, drag and drop, the clipboard and the
// album-art worker (the controller) get the view's input (SetInput); the window the view
// sits in gets its events (SetEvents).
//
// Configuration, read once: category "gui", section "Playlist<n>" (the option keys,
// "ProgressBar" + progress-bar option key, TimeFormatDuration, TimeFormatRamp,
// TimeFormatRampOverlay, TimeFormatEOFWarningOverlay, AutoCommentFormat,
// DeleteConfirmationItemTypes) and section "General" (ClockFormat, RampSeparator). The view
// never writes them. Main thread only.

#include "gui/playout/playlistview/PlaylistNodeData.h"
#include "gui/playout/playlistview/PlaylistViewHost.h"
#include "gui/playout/playlistview/PlaylistViewTypes.h"

#include "gui/framework/BaseListTreeView.h"
#include "gui/framework/CoreGUIModuleIntf.h"
#include "gui/framework/ListTreeViewIntf.h"
#include "gui/widgets/ProgressBar.h"

#include "core/DateTimeRoutines.h"

#include <QAbstractScrollArea>
#include <QPointer>

#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

class IInstanceData;
class IBaseMessage;
class IPlaybackControl;
class IPlaylist;
class IPlaylistItem;
class IPlaylistItemMetadata;
class ISkinManager;
class QDragMoveEvent;
class QDropEvent;
class QKeyEvent;
class QMouseEvent;
class QTimer;
class TNodeSkinLists;
class TPlaybackTreeViewController;
class TPlaylistRowPainter;
class TPlaylistRows;
class TPlaylistViewSkin;
class TVCLMessageQueue;

class TPlaybackTreeView : public QAbstractScrollArea,
                          public IPlaylistRowPainterHost,
                          public IPlaybackTreeViewControllerHost,
                          public ISerializableListDragSource {
    Q_OBJECT
public:
    using IPlaybackTreeViewControllerHost::kAlbumArtWorkDone;

    TPlaybackTreeView(QWidget* iOwner, const Ref<IPlaybackControl>& iPlaybackControl,
        const Ref<IInstanceData>& iInstance);
    ~TPlaybackTreeView() override;

    const Ref<IInstanceData>& Instance() const override { return fInstance; }
    const Ref<IPlaybackControl>& PlaybackControl() const override { return fPlaybackControl; }
    ISkinManager* SkinManager() const override { return fSkinManager.get(); }
    const TPlaybackTreeViewSettings& Settings() const override { return fSettings; }
    // Who gets the view's input (the controller) and its events (the window); none: the
    // input is the view's own and the events go nowhere. Each is cleared by its owner
    // before it goes.
    void SetInput(IPlaybackTreeViewInput* iInput) override { fInput = iInput; }
    void SetEvents(IPlaylistViewEvents* iEvents) { fEvents = iEvents; }
    IPlaylistViewEvents* Events() const override { return fEvents; }
    // The view's queue (the album-art worker posts ALBUMART_WORKDONE to it).
    TMessageHandle MessageQueueHandle() const override;
    QWidget* ViewWidget() override { return this; }
    QWidget* RowsViewport() const override { return viewport(); }
    void TakeFocus() override { setFocus(); }

    // Options.
    TPlaylistGUIOptions Options() const override { return fSettings.Options; }
    void SetOptions(TPlaylistGUIOptions iOptions) override { SetOptionsEx(iOptions, true); }
    void SetOptionsEx(TPlaylistGUIOptions iOptions, bool iReloadSkin);
    TProgressBarOptions ProgressBarOptions() const override { return fSettings.ProgressBarOptions; }
    // Changes the set in place (call RefreshNodes after).
    void SetProgressBarOptions(TProgressBarOptions iOptions) override;
    // Re-reads the skin, re-initialises every row and repaints.
    void LoadSkin();
    // Re-initialises every row, measures every row again and repaints.
    void RefreshNodes() override;
    // The overlay set by command: shown from the next tick until the tick count passes
    // iTimeout (milliseconds of QDateTime::currentMSecsSinceEpoch; 0 = never).
    void SetFixedOverlay(const QString& iText, std::int64_t iTimeout) override;
    void ClearFixedOverlay() { SetFixedOverlay(QString(), 0); }
    // The overlay text shown now.
    const QString& OverlayString() const { return fOverlayString; }

    // Rows. Nodes are the top-level nodes of the view's model, in row order.
    int RowCount() const override;
    TListTreeNode* NodeAt(int iRow) const override;
    int RowOfNode(TListTreeNode* iNode) const override;
    TListTreeNode* NodeOfItem(const Ref<IPlaylistItem>& iItem) const;
    TPlaylistNodeData* GetPlaylistNodeData(TListTreeNode* iNode) const override;
    // Calls iCall for every item row, in order.
    void ForEachItemNode(
        const std::function<void(TListTreeNode*, TPlaylistNodeData&)>& iCall) override;
    // The row's rectangle in viewport coordinates (empty for no row).
    QRect NodeRect(TListTreeNode* iNode) const;
    // The row at a viewport position and the part of it that is hit (the drop mode gives
    // the upper and lower quarter as above and below).
    TListTreeNode* NodeAtPoint(const QPoint& iPosition, TPlaylistRowHit* oHit = nullptr,
        TDropMode* oDropMode = nullptr) const override;
    void ScrollIntoView(TListTreeNode* iNode, bool iCenter) override;
    // Row state for the commands.
    void SetExpanded(TListTreeNode* iNode, bool iExpanded) override;
    // Discards every cache of the row and measures it again.
    void ReinitNode(TListTreeNode* iNode);
    void RepaintNode(TListTreeNode* iNode) override;
    // The icon picture of the row must be rendered again (album art arrived).
    void InvalidateIconCache(TListTreeNode* iNode) override;

    // Focus and selection.
    TListTreeNode* FocusedNode() const override;
    // Focuses the row; with iSelectOnly it becomes the only selected row.
    void SetFocusedNode(TListTreeNode* iNode, bool iSelectOnly) override;
    bool IsSelected(TListTreeNode* iNode) const override;
    void SetSelected(TListTreeNode* iNode, bool iSelected);
    void ClearSelection() override;
    // The selected rows in row order.
    std::vector<TListTreeNode*> SelectedNodes() const override;
    void SelectNodes(TListTreeNode* iStart, TListTreeNode* iEnd, bool iAddOnly);
    // Clears the selection, resynchronises and selects the rows of the items; the first row
    // found gets the focus.
    void SelectItems(const std::vector<Ref<IPlaylistItem>>& iItems);

    // Queries on the playlist.
    Ref<IPlaylistItem> GetFocusedItem() const override;
    Ref<IPlaylistItemMetadata> GetFocusedMetadata() const override;
    std::int32_t GetFocusedIndex() const;
    // A new playlist with the items of the selected item rows and their metadata.
    Ref<IPlaylist> GetSelection() const override;
    Ref<IPlaylist> GetFocusedAndPrevious() const override;
    Ref<IPlaylist> GetFocusedAndNext() const override;
    void GetVTItems(Ref<IPlaylistItem>& oItemA, Ref<IPlaylistItem>& oItemB) const;
    // What the view does on commands, keys and menus (deleting, editing, the clipboard).
    TPlaybackTreeViewController* Controller() const;
    // Where items dropped with iMode on iNode go (no node: the end; an underrun row: in
    // front of its item); false when there is no such place.
    bool GetInsertionIndex(
        TListTreeNode* iNode, TDropMode iMode, std::int32_t& oIndex) const override;
    bool GetCurrentInsertionPoint(std::int32_t& oIndex) const;
    // Resynchronises the rows with the playlist now.
    void ForceUpdate() override;
    // The start time of the Time column, or one of the special values above.
    bool GetItemTime(TListTreeNode* iNode, TDateTime& oTime) override;

    // The display state of the row, brought up to date.
    void UpdateNodeState(TListTreeNode* iNode);
    // The resolved skin of the row, cached in it.
    const TNodeSkin& GetNodeSkin(TListTreeNode* iNode) override;
    // The layout of the row for a content width, cached in it.
    const TNodeLayout& GetNodeLayout(TListTreeNode* iNode, int iWidth) override;
    // The view-wide skin settings.
    const TPlaylistViewSkin& ViewSkin() const override { return *fViewSkin; }
    const TNodeSkinLists& NodeSkinLists() const { return *fNodeSkinLists; }
    const TPlaylistItemTypeColorArray& ItemTypeColors() const { return fItemTypeColors; }
    bool RTLText() const override { return fRTLTextOption; }
    bool IsItemNode(TListTreeNode* iNode) const override;

    // Paints the rows, the drop mark and the overlay that fall into iRect (viewport
    // coordinates) onto iPainter: what a paint event does for each rectangle of its region
    // (benchmarks and tests call it directly).
    void PaintRows(QPainter& iPainter, const QRect& iRect);

    // ISerializableListDragSource: the selection as a playlist.
    bool HasDragData(const TGUID& iGUID) override;
    Ref<ISerializableList> GetDragData(const TGUID& iGUID) override;
    int GetDragDataLevel(const Ref<IInterface>& iParentList) override { return 0; }

    // Counters for tests and benchmarks: rows painted and synchronisations run since the
    // view was made.
    std::int64_t PaintedRowCount() const { return fPaintedRows; }
    std::int64_t SyncCount() const { return fSyncCount; }
    // The messages waiting in the view's queue.
    std::int32_t WaitingMessageCount() const;
    // The rows the last paint event painted, in painting order.
    const std::vector<TListTreeNode*>& LastPaintedNodes() const { return fLastPaintedNodes; }
    // Runs one timer tick now.
    void TimerTick();

signals:
    void FocusChanged(TListTreeNode* iNode);
    void SelectionChanged();

protected:
    void paintEvent(QPaintEvent* iEvent) override;
    void resizeEvent(QResizeEvent* iEvent) override;
    void scrollContentsBy(int iDX, int iDY) override;
    void mousePressEvent(QMouseEvent* iEvent) override;
    void mouseMoveEvent(QMouseEvent* iEvent) override;
    void mouseReleaseEvent(QMouseEvent* iEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* iEvent) override;
    void keyPressEvent(QKeyEvent* iEvent) override;
    void contextMenuEvent(QContextMenuEvent* iEvent) override;
    void dragEnterEvent(QDragEnterEvent* iEvent) override;
    void dragMoveEvent(QDragMoveEvent* iEvent) override;
    void dragLeaveEvent(QDragLeaveEvent* iEvent) override;
    void dropEvent(QDropEvent* iEvent) override;
    void focusInEvent(QFocusEvent* iEvent) override;
    void focusOutEvent(QFocusEvent* iEvent) override;

private:
    // IPlaylistRowPainterHost
    int ContentWidth() const override;
    void BeginRowChanges() override;
    void EndRowChanges() override;
    void QueueIconCacheUpdate(TListTreeNode* iNode) override;
    QColor HighlightColor() const override;

    void ReadConfig();
    void HandleMessage(const Ref<IBaseMessage>& iMessage, bool iIsLast);
    // The row-wide steps the messages of a batch asked for, once at its end; the sync with
    // the list only where iSync.
    void EndOfBatch(bool iSync);
    void SyncWithPlaylist();
    void UpdateUnderrunRows();
    // Measures rows whose height is unknown and places them; then the scroll bars.
    void UpdateGeometry();
    void UpdateScrollBars();
    void RepaintVisibleRows();
    // Renders the icon pictures of the rows queued by painting (outside painting: an
    // item's picture may come from a file).
    void UpdateIconCaches();

    Ref<IInstanceData> fInstance;
    Ref<IPlaybackControl> fPlaybackControl;
    Ref<ISkinManager> fSkinManager;
    Ref<ICoreGUIModule> fCoreGUIModule;
    TPlaybackTreeViewSettings fSettings;
    bool fRTLTextOption = false;
    TPlaylistItemTypeColorArray fItemTypeColors {};
    std::unique_ptr<TPlaylistViewSkin> fViewSkin;
    std::unique_ptr<TNodeSkinLists> fNodeSkinLists;
    std::unique_ptr<TPlaylistRows> fRows;
    std::unique_ptr<TPlaylistRowPainter> fPainter;
    IPlaybackTreeViewInput* fInput = nullptr;
    QPointer<TPlaybackTreeViewController> fController;
    IPlaylistViewEvents* fEvents = nullptr;
    QString fOverlayString;
    QString fFixedOverlayString;
    std::int64_t fFixedOverlayTimeoutTS = 0;
    QTimer* fUpdateTimer = nullptr;
    TVCLMessageQueue* fMessageQueue = nullptr;
    bool fSyncPending = false;
    bool fUnderrunsPending = false;
    bool fTickPending = false;
    bool fHasFocus = false;
    QPoint fPressPosition;
    TListTreeNode* fPressNode = nullptr;
    TListTreeNode* fDropNode = nullptr;
    TDropMode fDropMode = dmNowhere;
    // The players whose last change was one of the volume alone.
    std::unordered_set<TObjectID> fVolumeOnlySenders;
    // Item object IDs of the rows whose icon picture is to be rendered.
    std::vector<TObjectID> fIconCacheQueue;
    bool fIconCacheUpdatePosted = false;
    bool fGeometryUpdatePosted = false;
    std::int64_t fPaintedRows = 0;
    std::int64_t fSyncCount = 0;
    std::vector<TListTreeNode*> fLastPaintedNodes;
};
