#pragma once

// TMultiWaveformPresenter: what the multi-waveform editor shows and how its input edits the
// items, in plain C++ so that it is tested without widgets. Several consecutive playlist
// items stand one below the other on one timeline, each row placed where it starts playing:
// a main item's cue-in lines up with the start-next (or fade-out, cue-out, end) of the main
// item before it, an overlay (an item with padding) starts its padding after the cue-in of
// the main item that follows it, multi-playlist entries sit at their offsets. One
// resolution (pixels per second) and one scroll offset serve every row.
//
// Editing: dragging a main item moves the transition to the main item before it (its
// start-next, with Shift its fade-out; past a threshold beyond that item's end, or with
// Ctrl at the press, the dragged item's padding); dragging an overlay changes its padding,
// a multi-playlist entry its offset; markers, cue data entries and the volume envelope are
// dragged as in the single waveform display. The rows move while dragging from temporary
// values; the item is written on the release, and every write ends with OnAfterOperation
// (the owner's undo step). The popup commands snap an item's end to the next item's ramp
// and lay an item over the previous one's end up to its ramp.
//
// The presenter observes its playlist and the rows' analyzers through a main-thread
// message queue; peaks come from the analyzers, never from the audio file on this thread.
// GUI thread only.

#include "gui/editors/MultiWaveformInfo.h"
#include "gui/editors/WaveformHitInfo.h"

#include "core/Interface.h"

#include <QRect>

#include <functional>
#include <memory>
#include <vector>

class IBaseMessage;
class IInstanceData;
class IMultiPlaylist;
class IPlaylist;
class IPlaylistItem;
class TVCLMessageQueue;

class TMultiWaveformPresenter {
public:
    using TAnalyzerMaker = std::function<Ref<IPeakAnalyzer>(const Ref<IPlaylistItem>& iItem)>;
    // Row heights at vertical zoom 0 and of an expanded container.
    static constexpr int kRowHeight = 100;
    static constexpr int kExpandedRowHeight = 20;

    explicit TMultiWaveformPresenter(const Ref<IInstanceData>& iInstance);
    ~TMultiWaveformPresenter();
    TMultiWaveformPresenter(const TMultiWaveformPresenter&) = delete;
    TMultiWaveformPresenter& operator=(const TMultiWaveformPresenter&) = delete;

    void SetAnalyzerMaker(TAnalyzerMaker iMaker) { fMakeAnalyzer = std::move(iMaker); }

    // What is shown changed (repaint).
    std::function<void()> OnChanged;
    // The selected row changed.
    std::function<void()> OnChange;
    // A playlist was dropped on the editor.
    std::function<void(const Ref<IPlaylist>& iItems)> OnOpenPlaylist;
    // The playback position and seeking, counted from the first main item's cue-in.
    std::function<double()> OnGetPosition;
    std::function<void(double iSeconds)> OnSetPosition;
    std::function<void()> OnReloadSource;
    // After every change written into an item.
    std::function<void()> OnAfterOperation;

    // Set the mode before the playlist ("Assertion failure" for a playlist of the wrong
    // kind in wemMultiPlaylist). Raises "Cannot handle item %s" for an item that is not
    // cueable; the editor is then left without rows.
    void SetMode(TWaveformEditorMode iMode) { fMode = iMode; }
    TWaveformEditorMode Mode() const { return fMode; }
    void SetPlaylist(const Ref<IPlaylist>& iPlaylist);
    const Ref<IPlaylist>& Playlist() const { return fPlaylist; }
    int ItemIndex() const { return fItemIndex; }
    void SetItemIndex(int iIndex);
    const std::vector<TWaveformInfo>& Info() const { return fInfo; }
    TWaveformInfo& Row(int iIndex) { return fInfo[static_cast<std::size_t>(iIndex)]; }
    int VerticalZoom() const { return fVerticalZoom; }
    void SetVerticalZoom(int iValue);
    void SetPaddingAllowed(bool iValue) { fPaddingAllowed = iValue; }
    bool PaddingAllowed() const { return fPaddingAllowed; }
    int PaddingThreshold() const { return fPaddingThreshold; }
    TWaveformOptions Options() const { return fOptions; }
    void SetFocused(bool iFocused);
    bool Focused() const { return fFocused; }

    // --- Placement in time --------------------------------------------------------------
    // Places every row; run after loading, edits and item changes.
    void CalcTimes();
    double TotalDuration() const { return fTotalDuration; }
    double FirstCueIn() const { return fFirstCueIn; }

    // --- Layout -------------------------------------------------------------------------
    // The control's size, the widths of the scroll bars and the heights of the title and
    // timeline strips (0 without them).
    void SetLayout(int iWidth, int iHeight, int iVScrollWidth, int iHScrollHeight, int iTitleHeight,
        int iTimelineHeight);
    int TotalWidth() const { return fTotalWidth; }
    const QRect& TitleRect() const { return fTitleRect; }
    const QRect& TimelineRect() const { return fTimelineRect; }
    int WaveformAreaHeight() const { return fWaveformAreaHeight; }
    int WaveformAreaOffset() const { return fWaveformAreaOffset; }
    int WaveformTotalHeight() const { return fWaveformTotalHeight; }
    int VScrollOffset() const { return fVScrollOffset; }
    void SetVScrollOffset(int iValue);

    // --- Time, zoom and scrolling -------------------------------------------------------
    double Resolution() const { return fResolution; }
    int Offset() const { return fOffset; }
    int TimeToX(double iTime) const;
    double XToTime(int iX) const;
    void SetOffset(int iOffset);
    // iRefPoint: the client x that stays on its time, negative for the middle.
    void ZoomIn(int iRefPoint);
    void ZoomOut(int iRefPoint);
    void ZoomOutFull();
    // Shows iRange seconds from timeline second iLeft on.
    void ZoomTo(double iRange, double iLeft);
    // Up zooms in at iX, down out; with Shift the rows scroll, with Ctrl the rows grow.
    void Wheel(int iX, bool iUp, bool iShift, bool iCtrl);
    struct TScrollbarState {
        int Maximum = 0;
        int Page = 0;
        int Position = 0;
    };
    TScrollbarState HorizontalScrollbar() const;
    TScrollbarState VerticalScrollbar() const;

    // --- Peaks --------------------------------------------------------------------------
    void InvalidateAllData();
    void InvalidateItemData(int iIndex);
    // Asks the row's analyzer for the peaks of the visible columns (when invalid).
    void UpdateItemData(int iIndex);
    bool AnyIncompleteData() const;

    // The playback position on the timeline (-1 for none) and seeking there.
    double GetPosition() const;
    void SetPosition(double iTime);
    double CurrentPlaybackPosition() const { return fCurrentPlaybackPosition; }
    // Polled by the control's timer: true when the position line moved by a pixel.
    bool PollPosition();

    // --- Hit testing and editing --------------------------------------------------------
    TWaveformHitInfo HitTest(int iX, int iY) const;
    // iShift and iCtrl: the modifier state of the press, or of now for moves.
    void MouseDown(int iX, int iY, bool iShift, bool iCtrl);
    void MouseMove(int iX, int iY, bool iShift);
    void MouseUp(int iX, int iY);
    // Shift or Ctrl pressed or released during a drag: the move again with the new state.
    void ShiftChanged(bool iShift);
    void DoubleClick();
    bool MouseIsDown() const { return fMouseDown; }
    const TWaveformHitInfo& PressedHit() const { return fHitInfo; }
    // What the cursor over the point shows.
    TWaveformHitType HoverHit(int iX, int iY) const { return HitTest(iX, iY).HitType; }

    // A cue position type dragged over the control: shown on the selected row while over
    // its waveform, stored at the last position on the drop.
    bool DragCueTypeOver(TCuePositionType iType, int iX, int iY);
    void DragCueTypeLeave();
    void DropCueType();

    // --- Popup commands on the row under a right click ----------------------------------
    // Takes the hit of the right press for the menu.
    void PopupAt(int iX, int iY);
    int PopupRow() const { return fPopupHitInfo.ItemIndex; }
    bool CanSnapTo(TCuePositionType iRamp) const;
    bool CanRampOverlay(TCuePositionType iRamp) const;
    bool CanResetVolumeEnvelope() const;
    // The row's item ends on the next item's ramp.
    void SnapTo(TCuePositionType iRamp);
    // The row's item starts under the previous item's end, 6 dB down up to its ramp.
    void RampOverlay(TCuePositionType iRamp);
    void ResetVolumeEnvelope();

    // Main thread: a message of the playlist or an analyzer (tests call it directly).
    void HandleMessage(const Ref<IBaseMessage>& iMessage);

private:
    void ClearRows();
    void BuildRows();
    void UpdateRects();
    void UpdateLayout();
    void Changed();
    double EffectiveEnd(const TWaveformInfo& iRow) const;
    void EndTempEnvelope(TWaveformInfo& ioRow);
    void DoAfterOperation();
    void DragItem(int iX, bool iShift);
    Ref<IPlaylistItem> PopupNextItem() const;

    Ref<IInstanceData> fInstance;
    TAnalyzerMaker fMakeAnalyzer;
    std::unique_ptr<TVCLMessageQueue> fQueue;
    Ref<IPlaylist> fPlaylist;
    Ref<IMultiPlaylist> fMultiPlaylist;
    std::vector<TWaveformInfo> fInfo;
    TWaveformEditorMode fMode = wemPlaylistExpanded;
    TWaveformOptions fOptions;
    int fItemIndex = -1;
    double fFirstCueIn = 0;
    bool fReleasing = false;
    bool fFocused = false;

    double fResolution = 0;
    double fTotalDuration = 0;
    int fTotalWidth = 0;
    int fOffset = 0;
    double fCurrentPlaybackPosition = -1;
    int fLastWidth = 0;
    int fLastPaintPositionX = -1;

    bool fPaddingAllowed = false;
    int fPaddingThreshold = 16;

    int fWidth = 0;
    int fHeight = 0;
    int fVScrollWidth = 0;
    int fHScrollHeight = 0;
    int fTitleHeight = 0;
    int fTimelineHeight = 0;
    QRect fTitleRect;
    QRect fTimelineRect;
    int fWaveformAreaHeight = 0;
    int fWaveformAreaOffset = 0;
    int fWaveformTotalHeight = 0;
    int fVScrollOffset = 0;
    int fVerticalZoom = 0;

    TWaveformHitInfo fHitInfo;
    TWaveformHitInfo fPopupHitInfo;
    bool fMouseDown = false;
    bool fMouseMovedWhileDown = false;
    bool fMouseDownCtrl = false;
    bool fPaddingDrag = false;
    int fLastMouseX = 0;
    int fLastMouseY = 0;
    bool fCueTypeDrag = false;
    double fLastDragPosition = 0;
};
