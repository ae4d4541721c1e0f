#pragma once

// TPlaybackFormPresenter: what the playlist window shows around its playlist view, and what
// its control bar and edit bar do. From the playback control's automation state, its
// options and the control-bar options it works out which control-bar buttons show, which
// are lit and what the event and duration boxes read; it runs the control-bar commands on
// the playback control at once; and it holds the item the edit bar edits, whose timing,
// fixed time, comment, duration and end type it writes through to the item as soon as they
// are edited. Its main-thread message queue observes the playback control: a playlist
// change refreshes everything, a change of the edit item refreshes the edit bar. The window
// refreshes the blinking AUTO button, the duration box and the event box from its 100 ms
// timer (Tick).
//
// Configuration, read once: category "gui", section "ControlBar<n>" (n: the playlist's
// index from 0), one on/off key per TControlBarOption key. Plain C++ without widgets;
// main thread only.

#include "gui/playout/PlaybackFormTypes.h"

#include "playlist/intf/PlaylistListIntf.h"

#include "core/DateTimeRoutines.h"
#include "core/Interface.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>

class IBaseMessage;
class IInstanceData;
class IPlaybackControl;
class IPlayoutEngine;
class TVCLMessageQueue;

struct TControlBarButtonState {
    bool Visible = true;
    bool Enabled = true;
    bool Active = false;
    // The dynamic caption; empty: the button's own.
    QString Caption;
    QString Hint;
};

// The edit bar's controls for the edit item.
struct TEditBarState {
    bool HasItem = false;
    bool TimingEnabled = false;
    // -1: no image.
    int TimingImage = -1;
    bool FixTimeEnabled = false;
    bool HourlyEnabled = false;
    bool HourlyActive = false;
    TDateTime FixTime = 0;
    bool CommentEnabled = false;
    QString Comment;
    bool DurationEnabled = false;
    double Duration = 0;
    bool EndTypeEnabled = false;
    QString EndType;
    bool MoveUpEnabled = false;
    bool MoveDownEnabled = false;
};

class TPlaybackFormPresenter {
public:
    TPlaybackFormPresenter(
        const Ref<IInstanceData>& iInstance, const Ref<IPlaybackControl>& iPlaybackControl);
    ~TPlaybackFormPresenter();
    TPlaybackFormPresenter(const TPlaybackFormPresenter&) = delete;
    TPlaybackFormPresenter& operator=(const TPlaybackFormPresenter&) = delete;

    static TControlBarOptions ReadControlBarOptions(
        const Ref<IInstanceData>& iInstance, std::int32_t iIndex);

    const Ref<IPlaybackControl>& PlaybackControl() const { return fPlaybackControl; }
    std::int32_t Index() const { return fIndex; }
    TControlBarOptions ControlBarOptions() const { return fOptions; }
    // The selected items of the view (a new playlist; may be none).
    void SetSelectionSource(std::function<Ref<IPlaylist>()> iSource)
    {
        fSelectionSource = std::move(iSource);
    }
    // Told after anything shown changed.
    void SetOnChanged(std::function<void()> iHandler) { fOnChanged = std::move(iHandler); }
    // Opens the event scheduler on the engine's event list (modal); the list is saved after.
    void SetOnEditEvents(std::function<void(const Ref<IInterface>& iEventList)> iHandler)
    {
        fOnEditEvents = std::move(iHandler);
    }
    // The millisecond tick count the AUTO button blinks by (the system's by default).
    void SetTickSource(std::function<std::int64_t()> iSource) { fTicks = std::move(iSource); }

    const TControlBarButtonState& Button(TControlBarButton2 iButton) const
    {
        return fButtons[static_cast<int>(iButton)];
    }
    TDurationButtonType DurationButtonType() const { return fDurationButtonType; }
    bool EditBarVisible() const { return fEditBarVisible; }
    const TEditBarState& EditBar() const { return fEditBar; }
    const Ref<IPlaylistItem>& EditItem() const { return fEditItem; }
    const Ref<IPlaylistItem>& MoveItem() const { return fMoveItem; }

    // Everything from the playback control and the selection.
    void Refresh();
    void UpdateControlBar();
    void UpdateAutoFlash();
    void UpdateStatusLine();
    void UpdateEventBox();
    // The timer's call: the AUTO flash, the duration and event boxes.
    void Tick();
    // The view's selection changed.
    void SelectionChanged()
    {
        UpdateSelection();
        UpdateStatusLine();
        Changed();
    }

    // A control-bar button was clicked; returns the item moved by MoveUp or MoveDown.
    Ref<IPlaylistItem> Click(TControlBarButton2 iButton, bool iShift);
    // The move item one place up (iDelta -1) or down (+1), inside one update of the
    // playback control; none when it did not move.
    Ref<IPlaylistItem> MoveItemBy(int iDelta);

    // The edit bar's writes to the edit item.
    void SetEditFixTime(TDateTime iTimeOfDay);
    void SetEditDuration(TDateTime iTimeOfDay);
    void SetEditComment(const QString& iText);
    void SetEditEndType(const QString& iText);
    void ToggleEditHourlyFixTime();
    void SetEditTiming(TTiming iTiming);

private:
    void HandleMessage(const Ref<IBaseMessage>& iMessage);
    void UpdateSelection();
    void SetEditItem(const Ref<IPlaylistItem>& iItem, const Ref<IPlaylistItemMetadata>& iMetadata,
        const Ref<IPlaylist>& iParent);
    void RefreshEditBar();
    void Changed();
    TControlBarButtonState& State(TControlBarButton2 iButton)
    {
        return fButtons[static_cast<int>(iButton)];
    }
    Ref<IPlaylist> Selection() const;
    bool ParentIsPlaybackControl() const;

    Ref<IInstanceData> fInstance;
    Ref<IPlaybackControl> fPlaybackControl;
    Ref<IPlayoutEngine> fEngine;
    std::int32_t fIndex = 0;
    TControlBarOptions fOptions;
    TVCLMessageQueue* fQueue = nullptr;
    std::function<Ref<IPlaylist>()> fSelectionSource;
    std::function<void()> fOnChanged;
    std::function<void(const Ref<IInterface>&)> fOnEditEvents;
    std::function<std::int64_t()> fTicks;
    std::array<TControlBarButtonState, kControlBarButtonCount> fButtons {};
    TDurationButtonType fDurationButtonType = dbtEndTime;
    bool fEditBarVisible = false;
    TEditBarState fEditBar;
    Ref<IPlaylistItem> fEditItem;
    Ref<IPlaylistItemMetadata> fEditMetadata;
    Ref<IPlaylist> fEditItemParent;
    Ref<IPlaylistItem> fMoveItem;
};
