#pragma once

// What the playlist view's commands need of the view: its playlist, the focused row and
// the selection, moving the cursor, the options, row expansion, the command overlay and
// the events the view raises for its host. The view offers it (an adapter over its rows);
// the rows count from the top and include the underrun rows. Main thread only.

#include "gui/playout/playlistview/PlaylistViewItemActions.h"
#include "gui/playout/playlistview/PlaylistViewTypes.h"

#include "gui/widgets/ProgressBar.h"

#include "playlist/intf/PlaylistListIntf.h"

#include "core/Interface.h"

#include <cstdint>

class IInstanceData;
class IPlaybackControl;
class QWidget;

class IPlaylistViewCommandTarget {
public:
    virtual ~IPlaylistViewCommandTarget() = default;

    virtual Ref<IInstanceData> GetInstance() = 0;
    virtual Ref<IPlaybackControl> GetPlaybackControl() = 0;
    // The window the view's own windows belong to.
    virtual QWidget* GetWidget() = 0;

    // The focused item row's item and metadata; none when no item row has the focus.
    virtual Ref<IPlaylistItem> GetFocusedItem() = 0;
    virtual Ref<IPlaylistItemMetadata> GetFocusedMetadata() = 0;
    // A new playlist of the selected items with their metadata, in row order.
    virtual Ref<IPlaylist> GetSelection() = 0;
    // The focused item and the nearest item before (after) it, in playlist order; empty
    // without either.
    virtual Ref<IPlaylist> GetFocusedAndPrevious() = 0;
    virtual Ref<IPlaylist> GetFocusedAndNext() = 0;
    virtual TPlaylistItemTypes GetDeleteConfirmationItemTypes() = 0;

    virtual int GetRowCount() = 0;
    // -1 without a focused row.
    virtual int GetFocusedRow() = 0;
    // Focuses the row, makes it the only selected one and scrolls it into view.
    virtual void FocusRow(int iRow, bool iCenter) = 0;
    // Clears the selection and the focus.
    virtual void ClearFocus() = 0;
    // Gives the view the keyboard focus.
    virtual void TakeKeyboardFocus() = 0;
    // Whether the row is an item row whose player is playing or fading.
    virtual bool IsRowPlaying(int iRow) = 0;
    // Resynchronises the rows with the playlist and scrolls the focused row into view.
    virtual void SyncAndShowFocused() = 0;
    // Expands or collapses the selected rows, or all rows, re-initialising them.
    virtual void ChangeExpanded(bool iAllRows, TSwitchChange iChange) = 0;

    virtual TPlaylistGUIOptions GetOptions() = 0;
    virtual void SetOptions(TPlaylistGUIOptions iOptions) = 0;
    virtual TProgressBarOptions GetProgressBarOptions() = 0;
    virtual void SetProgressBarOptions(TProgressBarOptions iOptions) = 0;
    // Re-initialises, measures and repaints every row.
    virtual void RefreshNodes() = 0;
    // The command overlay until the tick count (ms) passes iTimeout; 0 = no time-out.
    virtual void SetFixedOverlay(const QString& iText, std::int64_t iTimeout) = 0;

    // The view's events for its host.
    virtual void EditItem() = 0;
    virtual void PlaylistContentCommand(TPlaylistContentCommand iCommand) = 0;
    virtual void MixEditor(const Ref<IPlaylist>& iPlaylist, int iMode) = 0;
};
