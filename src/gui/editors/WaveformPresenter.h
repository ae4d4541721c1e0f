#pragma once

// TWaveformPresenter: what a waveform display shows and how its input edits the item, in
// plain C++ so that it is tested without widgets. It holds the item, the zoom level (the
// whole item is Width x zoom pixels wide) and the scroll offset, the peaks of the visible
// columns, the transient editing state (a dragged cue position, an envelope copy being
// edited) and the hit of the last press; the widget (TWaveformDisplay) renders it and
// forwards size, mouse and wheel.
//
// Peaks come from the item's peak analyzer, which answers at once from the peaks it has and
// computes the rest on its own workers: zooming and scrolling never read the audio file on
// the GUI thread. The presenter observes the item and the analyzer through a main-thread
// message queue: an item change repaints (and, with the flag 4, asks for the peaks again),
// "DATA_READY" asks for them again.
//
// GUI thread only.

#include "gui/editors/WaveformHitInfo.h"

#include "core/Interface.h"
#include "audio/intf/PeakAnalyzerIntf.h"

#include <QRect>

#include <functional>
#include <memory>

class IBaseMessage;
class IEnvelope;
class IEnvelopePoint;
class IInstanceData;
class IPlaylistItem;
class TVCLMessageQueue;

class TWaveformPresenter {
public:
    using TAnalyzerMaker = std::function<Ref<IPeakAnalyzer>(const Ref<IPlaylistItem>& iItem)>;
    static constexpr int kMaxZoomLevel = 4096;

    explicit TWaveformPresenter(const Ref<IInstanceData>& iInstance);
    ~TWaveformPresenter();
    TWaveformPresenter(const TWaveformPresenter&) = delete;
    TWaveformPresenter& operator=(const TWaveformPresenter&) = delete;

    // How analyzers are made; the audio engine's analyzer of the item by default.
    void SetAnalyzerMaker(TAnalyzerMaker iMaker) { fMakeAnalyzer = std::move(iMaker); }

    // Raised when what is shown changed (repaint); with iData the peaks must be asked for
    // again first.
    std::function<void()> OnChanged;
    // The playback position in item seconds, negative for none.
    std::function<double()> OnGetPosition;
    std::function<void(double iSeconds)> OnSetPosition;
    std::function<void(TCuePositionType iType)> OnSelectCueMarker;
    std::function<void(const Ref<ICueDataItem>& iItem)> OnSelectCueDataItem;

    void SetItem(const Ref<IPlaylistItem>& iItem);
    const Ref<IPlaylistItem>& Item() const { return fItem; }
    void SetOptions(TWaveformOptions iOptions);
    TWaveformOptions Options() const { return fOptions; }
    void SetFocused(bool iFocused);
    bool Focused() const { return fFocused; }

    // The control's size and the heights of its scroll bar and timeline strip; the
    // waveform area is what is left above them.
    void SetLayout(int iWidth, int iHeight, int iScrollbarHeight, int iTimelineHeight);
    int Width() const { return fWidth; }
    const QRect& WaveformRect() const { return fWaveformRect; }
    const QRect& TimelineRect() const { return fTimelineRect; }

    // --- Time and pixels --------------------------------------------------------------
    int ZoomLevel() const { return fZoomLevel; }
    int Offset() const { return fOffset; }
    // -1 without an item, for a duration <= 0 or a time past the end.
    int TimeToX(double iTime) const;
    double XToTime(int iX) const;
    void SetOffset(int iOffset);
    // iRefPoint: a client x that stays on the same time, negative for the middle.
    void ZoomIn(int iRefPoint);
    void ZoomOut(int iRefPoint);
    void ZoomOutFull();
    // Shows iRange seconds from iLeft on.
    void ZoomTo(double iRange, double iLeft);
    // Wheel up zooms in at the mouse, wheel down out; only with mouse navigation.
    void Wheel(int iX, bool iUp);

    // --- Scroll bar -------------------------------------------------------------------
    struct TScrollbarState {
        bool Visible = false;
        bool Enabled = false;
        int Maximum = 0;
        int Page = 0;
        int Position = 0;
    };
    TScrollbarState Scrollbar() const;
    void Scroll(int iPosition);

    // --- Peaks ------------------------------------------------------------------------
    bool DataValid() const { return fDataValid; }
    void InvalidateData();
    // Asks the analyzer for the peaks of the visible columns (when the data is invalid).
    void UpdateData();
    const TSingleArray& PeakData() const { return fPeakData; }
    bool IncompleteData() const { return fIncompleteData; }
    double Resolution() const { return fResolution; }
    double OffsetTime() const { return fOffsetTV; }
    // Drops the analyzer's cache and asks for the peaks again.
    void ReloadWaveform();
    // Lets go of the analyzer (and so of the audio file); the peaks shown stay until the
    // view next needs others.
    void ReleaseAnalyzer() { ReleasePeakAnalyzer(); }
    // The analyzer of the item while one lives.
    const Ref<IPeakAnalyzer>& Analyzer() const { return fAnalyzer; }

    // --- Hit testing and editing ------------------------------------------------------
    TWaveformHitInfo HitTest(int iX, int iY) const;
    void MouseDown(int iX, int iY);
    void MouseMove(int iX, int iY);
    void MouseUp(int iX, int iY);
    bool MouseIsDown() const { return fMouseDown; }
    const TWaveformHitInfo& PressedHit() const { return fHitInfo; }
    // What a cursor over the point shows: the hit type without a press.
    TWaveformHitType HoverHit(int iX, int iY) const { return HitTest(iX, iY).HitType; }
    // Clears the item's volume envelope.
    void ResetVolumeEnvelope();

    // The transient editing state that drawing shows.
    bool HaveTempPosition() const { return fHaveTempPosition; }
    double TempPosition() const { return fTempPosition; }
    TCuePositionType TempPositionType() const { return fTempPositionType; }
    const Ref<IEnvelope>& TempEnvelope() const { return fTempEnvelope; }

    // A cue position type dragged over the control (from a marker button): shown at iX
    // while over it, stored at the last position on the drop.
    void DragCueTypeOver(TCuePositionType iType, int iX);
    void DragCueTypeLeave();
    void DropCueType();

    // The playback position, or -1.
    double Position() const;

    // Main thread: a message of the item or the analyzer (tests call it directly).
    void HandleMessage(const Ref<IBaseMessage>& iMessage);

private:
    bool HasDrawableItem() const;
    double Duration() const;
    void ReleasePeakAnalyzer();
    void Changed();
    // The envelope value for a y of the waveform area.
    double EnvelopeValueForY(int iY, TEnvelopeDirection iDirection) const;
    void EndTempEnvelope();

    Ref<IInstanceData> fInstance;
    TAnalyzerMaker fMakeAnalyzer;
    std::unique_ptr<TVCLMessageQueue> fQueue;
    Ref<IPlaylistItem> fItem;
    Ref<IPeakAnalyzer> fAnalyzer;
    TSingleArray fPeakData;
    TWaveformOptions fOptions;
    bool fFocused = false;

    int fWidth = 0;
    int fHeight = 0;
    QRect fWaveformRect;
    QRect fTimelineRect;
    int fZoomLevel = 1;
    int fOffset = 0;
    double fOffsetTV = 0;
    double fResolution = 0;

    bool fDataValid = false;
    bool fIncompleteData = false;

    TWaveformHitInfo fHitInfo;
    bool fMouseDown = false;
    bool fMouseMovedWhileDown = false;
    bool fHaveTempPosition = false;
    double fTempPosition = 0;
    TCuePositionType fTempPositionType = ptCueIn;
    bool fPositionDragDrop = false;
    double fLastDragPosition = 0;
    Ref<IEnvelope> fTempEnvelope;
    Ref<IEnvelopePoint> fTempEnvelopePoint;
    Ref<IEnvelopePoint> fOriginalTempEnvelopePoint;
};

// The options a new display starts with.
TWaveformOptions DefaultWaveformOptions();
