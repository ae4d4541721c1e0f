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
// The view implements the hosts; the controller registers itself as the input and the
// window as the events. Not reference-counted: each side outlives the calls it gets.
// Main thread only.

#include "gui/playout/playlistview/PlaylistViewTypes.h"

#include "gui/widgets/ProgressBar.h"

#include "gui/framework/BaseListTreeView.h"

#include "playlist/PlaylistIntf.h"

#include "core/DateTimeRoutines.h"
#include "core/Interface.h"

#include <QColor>
#include <QString>

#include <cstdint>

class IInstanceData;
class IPlaybackControl;
class ISkinManager;
class QDragMoveEvent;
class QDropEvent;
class QKeyEvent;
class QMouseEvent;
class QPoint;
class TPlaylistViewSkin;
struct TListTreeNode;
struct TNodeLayout;
struct TNodeSkin;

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
