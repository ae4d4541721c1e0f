#pragma once

// What the parts of a playlist view see of each other, so that none of them depends on the
// view class:
// - IPlaylistRowsHost: what the rows presenter (TPlaylistRows) needs of whoever shows its
//   rows: the playlist and settings, each row's resolved skin and layout (which give its
//   height), a repaint of a row and the bracket around a synchronisation.
// - IPlaylistRowPainterHost: what the row painter needs beyond that.
// - IPlaybackTreeViewInput: what the view forwards of its input (commands, keys, clicks,
//   drag and drop, the context menu) and after which it asks for the album art; the
//   controller answers it.
// - IPlaylistViewEvents: what the view asks of the window it sits in (edit the focused
//   item, open the mix editor, run a content command, options changed).
// - IPlaybackTreeViewControllerHost: what the view's controller needs of the view: its
//   widgets, rows, focus and selection, the playlists made of them, its options and
//   overlay, and where its input and events go.
// The view implements the hosts; the controller registers itself as the input and the
// window as the events. Not reference-counted: each side outlives the calls it gets.
// Main thread only.

#include "gui/playout/playlistview/PlaylistViewTypes.h"

#include "gui/widgets/PeakmeterSettings.h"
#include "gui/widgets/ProgressBar.h"

#include "gui/framework/BaseListTreeView.h"

#include "playlist/intf/PlaylistListIntf.h"

#include "core/CoreTypes.h"
#include "core/DateTimeRoutines.h"
#include "core/Interface.h"

#include <QColor>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class IInstanceData;
class IPlaybackControl;
class IPlaylist;
class IPlaylistItem;
class IPlaylistItemMetadata;
class ISkinManager;
class QDragMoveEvent;
class QDropEvent;
class QKeyEvent;
class QMouseEvent;
class QPoint;
class QWidget;
class TPlaylistViewSkin;
struct TListTreeNode;
struct TNodeLayout;
struct TNodeSkin;
struct TPlaylistNodeData;

// The parts of a row a mouse press can hit.
enum TPlaylistRowHit : std::uint8_t { prhNone, prhRow, prhIcon, prhExpandIcon, prhLinkIcon };

// The settings the view reads from the configuration.
struct TPlaybackTreeViewSettings {
    TPlaylistGUIOptions Options = DefaultPlaylistGUIOptions;
    TProgressBarOptions ProgressBarOptions { pboEnabled, pboRamp, pboSplit };
    QString TimeFormatDuration = QStringLiteral("nn:ss");
    QString TimeFormatRamp = QStringLiteral("ss");
    QString TimeFormatRampOverlay = QStringLiteral("ss");
    QString TimeFormatEOFWarningOverlay = QStringLiteral("nn:ss");
    QString AutoCommentFormat;
    TPlaylistItemTypes DeleteConfirmationItemTypes;
    QString ClockFormat = QStringLiteral("tt");
    QString RampSeparator = QStringLiteral("/");
    TPeakmeterSettings Peakmeter;
};

class IPlaylistRowsHost {
public:
    virtual const Ref<IInstanceData>& Instance() const = 0;
    virtual const Ref<IPlaybackControl>& PlaybackControl() const = 0;
    virtual const TPlaybackTreeViewSettings& Settings() const = 0;
    virtual const TPlaylistViewSkin& ViewSkin() const = 0;
    // The row's resolved skin and its layout for a content width (both cached in the row).
    virtual const TNodeSkin& GetNodeSkin(TListTreeNode* iNode) = 0;
    virtual const TNodeLayout& GetNodeLayout(TListTreeNode* iNode, int iWidth) = 0;
    // The width the rows are laid out for.
    virtual int ContentWidth() const = 0;
    virtual void RepaintNode(TListTreeNode* iNode) = 0;
    // Around a synchronisation of the rows: nothing is painted in between.
    virtual void BeginRowChanges() = 0;
    virtual void EndRowChanges() = 0;

protected:
    ~IPlaylistRowsHost() = default;
};

class IPlaylistRowPainterHost : public IPlaylistRowsHost {
public:
    // Special start times of GetItemTime.
    static constexpr TDateTime kTimeExcluded = -4;
    static constexpr TDateTime kTimeOverflow = -2;
    static constexpr TDateTime kTimePadding = -3;
    static constexpr TDateTime kTimeUnknown = -1;

    // The start time of the row's Time column, or one of the special values above; false
    // for a row without one.
    virtual bool GetItemTime(TListTreeNode* iNode, TDateTime& oTime) = 0;
    // The row's icon picture is to be rendered outside painting.
    virtual void QueueIconCacheUpdate(TListTreeNode* iNode) = 0;
    virtual bool RTLText() const = 0;
    virtual ISkinManager* SkinManager() const = 0;
    // The colour of the focus and selection marks.
    virtual QColor HighlightColor() const = 0;

protected:
    ~IPlaylistRowPainterHost() = default;
};

class IPlaybackTreeViewInput {
public:
    // The command text of every EXECUTE message (after the view's own handling).
    virtual void Execute(const QString& iCommand) = 0;
    // A context-menu request at a global position.
    virtual void ContextMenu(const QPoint& iGlobalPosition) = 0;
    // A key press; true when handled (the view's own keys are not tried then).
    virtual bool KeyPress(QKeyEvent* iEvent) = 0;
    // A mouse press on a row (iNode is null on empty space); true when handled. An
    // unhandled press on an expand icon toggles the row.
    virtual bool MousePress(TListTreeNode* iNode, TPlaylistRowHit iHit, QMouseEvent* iEvent) = 0;
    virtual void DoubleClick(TListTreeNode* iNode) = 0;
    // The mouse moved far enough with the left button held on a selected item row.
    virtual void StartDrag() = 0;
    // A drag enters or moves over the view, with its drop target; true accepts it. The view
    // shows the drop mark meanwhile.
    virtual bool DragMove(QDragMoveEvent* iEvent, TListTreeNode* iNode, TDropMode iMode) = 0;
    virtual void Drop(QDropEvent* iEvent, TListTreeNode* iNode, TDropMode iMode) = 0;
    // After every synchronisation, every options change and every ALBUMART_WORKDONE.
    virtual void UpdateArtwork() = 0;

protected:
    ~IPlaybackTreeViewInput() = default;
};

class IPlaylistViewEvents {
public:
    virtual void OptionsChange() = 0;
    virtual void EditItem() = 0;
    // Mode 0: a selection; 1: a pair of neighbouring items.
    virtual void MixEditor(const Ref<IPlaylist>& iPlaylist, int iMode) = 0;
    virtual void PlaylistContentCommand(TPlaylistContentCommand iCommand) = 0;

protected:
    ~IPlaylistViewEvents() = default;
};

class IPlaybackTreeViewControllerHost {
public:
    // The message type the album-art worker posts to the view's queue.
    static constexpr const char* kAlbumArtWorkDone = "ALBUMART_WORKDONE";

    virtual const Ref<IInstanceData>& Instance() const = 0;
    virtual const Ref<IPlaybackControl>& PlaybackControl() const = 0;
    virtual const TPlaybackTreeViewSettings& Settings() const = 0;
    // The view (the controller's parent) and the viewport its rows are drawn on.
    virtual QWidget* ViewWidget() = 0;
    virtual QWidget* RowsViewport() const = 0;
    // Takes the keyboard focus.
    virtual void TakeFocus() = 0;
    // Who gets the view's input (none: its own); where its events go (may be none).
    virtual void SetInput(IPlaybackTreeViewInput* iInput) = 0;
    virtual IPlaylistViewEvents* Events() const = 0;
    // The view's queue (the album-art worker posts kAlbumArtWorkDone to it).
    virtual TMessageHandle MessageQueueHandle() const = 0;

    // Options and the overlay set by command.
    virtual TPlaylistGUIOptions Options() const = 0;
    virtual void SetOptions(TPlaylistGUIOptions iOptions) = 0;
    virtual TProgressBarOptions ProgressBarOptions() const = 0;
    virtual void SetProgressBarOptions(TProgressBarOptions iOptions) = 0;
    virtual void RefreshNodes() = 0;
    virtual void SetFixedOverlay(const QString& iText, std::int64_t iTimeout) = 0;

    // Rows, in row order.
    virtual int RowCount() const = 0;
    virtual TListTreeNode* NodeAt(int iRow) const = 0;
    virtual int RowOfNode(TListTreeNode* iNode) const = 0;
    virtual TPlaylistNodeData* GetPlaylistNodeData(TListTreeNode* iNode) const = 0;
    virtual bool IsItemNode(TListTreeNode* iNode) const = 0;
    virtual void ForEachItemNode(
        const std::function<void(TListTreeNode*, TPlaylistNodeData&)>& iCall)
        = 0;
    // The row at a viewport position, the part of it hit and the drop mode there (each
    // out-parameter may be null).
    virtual TListTreeNode* NodeAtPoint(
        const QPoint& iPosition, TPlaylistRowHit* oHit, TDropMode* oDropMode) const = 0;
    virtual void ScrollIntoView(TListTreeNode* iNode, bool iCenter) = 0;
    virtual void SetExpanded(TListTreeNode* iNode, bool iExpanded) = 0;
    virtual void RepaintNode(TListTreeNode* iNode) = 0;
    virtual void InvalidateIconCache(TListTreeNode* iNode) = 0;
    // Resynchronises the rows with the playlist now.
    virtual void ForceUpdate() = 0;

    // Focus and selection.
    virtual TListTreeNode* FocusedNode() const = 0;
    virtual void SetFocusedNode(TListTreeNode* iNode, bool iSelectOnly) = 0;
    virtual bool IsSelected(TListTreeNode* iNode) const = 0;
    virtual void ClearSelection() = 0;
    virtual std::vector<TListTreeNode*> SelectedNodes() const = 0;

    // The playlist as the rows show it.
    virtual Ref<IPlaylistItem> GetFocusedItem() const = 0;
    virtual Ref<IPlaylistItemMetadata> GetFocusedMetadata() const = 0;
    // New playlists of the items of the rows and their metadata.
    virtual Ref<IPlaylist> GetSelection() const = 0;
    virtual Ref<IPlaylist> GetFocusedAndPrevious() const = 0;
    virtual Ref<IPlaylist> GetFocusedAndNext() const = 0;
    // Where items dropped with iMode on iNode go; false when there is no such place.
    virtual bool GetInsertionIndex(
        TListTreeNode* iNode, TDropMode iMode, std::int32_t& oIndex) const = 0;

protected:
    ~IPlaybackTreeViewControllerHost() = default;
};
