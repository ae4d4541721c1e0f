/*
 * Keeps the zoom, scroll and drag state of one item's waveform and turns mouse input into view
 * changes, seeks and edits. Changes to the view mark the peaks stale and call OnChanged;
 * UpdateData later fetches them for the current width, zoom and offset. MouseDown stores the
 * result of HitTest, and MouseMove and MouseUp act on that stored hit rather than testing again.
 * Envelope edits, and cue position edits without woLiveUpdate, are held in temporary state until
 * MouseUp writes them to the item.
 */
#include "gui/editors/WaveformPresenter.h"

#include "gui/editors/WaveformGeometry.h"
#include "gui/editors/WaveformMarkerHit.h"

#include "audio/PeakAnalyzerRoutines.h"
#include "playlist/intf/PlaylistItemIntf.h"

#include "core/InstanceDataIntf.h"
#include "core/MessageDispatcherIntf.h"
#include "core/UpdateScope.h"
#include "core/VCLMessageQueue.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

TWaveformOptions DefaultWaveformOptions()
{
    return { woCurrentPositionLine, woCueData, woCueDataLabel, woCueDataPosition, woFadeEnvelope,
        woVolumeEnvelope, woTimeline, woScrollbar, woMouseNavigation };
}

TWaveformPresenter::TWaveformPresenter(const Ref<IInstanceData>& iInstance)
    : fInstance(iInstance)
    , fOptions(DefaultWaveformOptions())
{
    // Stored as a function and not run here: UpdateData calls it when it first needs peaks.
    fMakeAnalyzer
        = [this](const Ref<IPlaylistItem>& iItem) { return CreatePeakAnalyzer(fInstance, iItem); };
    // Without a dispatcher there is no queue and no change message arrives, which is why the uses
    // of fQueue elsewhere test it first.
    if (fInstance && fInstance->GetMessageDispatcher()) {
        fQueue = std::make_unique<TVCLMessageQueue>(
            fInstance, QStringLiteral("TWaveformDisplay"), false);
        fQueue->SetOnMessage(
            [this](const Ref<IBaseMessage>& iMessage) { HandleMessage(iMessage); });
    }
}

TWaveformPresenter::~TWaveformPresenter()
{
    ReleasePeakAnalyzer();
    if (fQueue && fItem)
        fQueue->EndObserve(Supports<IObservable>(fItem));
}

void TWaveformPresenter::SetItem(const Ref<IPlaylistItem>& iItem)
{
    if (iItem.get() == fItem.get())
        return;
    // Observation of the old item has to end while fItem still refers to it. The analyzer goes
    // too, since it was made for that item.
    if (fQueue && fItem)
        fQueue->EndObserve(Supports<IObservable>(fItem));
    ReleasePeakAnalyzer();
    fHitInfo = TWaveformHitInfo();
    fMouseDown = false;
    fMouseMovedWhileDown = false;
    fHaveTempPosition = false;
    fPositionDragDrop = false;
    EndTempEnvelope();
    // Zeroed peaks keep the old item's waveform from being shown for the new one before UpdateData
    // runs.
    fPeakData.assign(static_cast<std::size_t>(std::max(fWidth, 0)), 0.0f);
    fItem = iItem;
    if (fQueue && fItem)
        fQueue->BeginObserve(Supports<IObservable>(fItem));
    fOffset = 0;
    fZoomLevel = 1;
    InvalidateData();
}

void TWaveformPresenter::SetOptions(TWaveformOptions iOptions)
{
    if (iOptions == fOptions)
        return;
    fOptions = iOptions;
    // The rectangles also depend on woScrollbar and woTimeline, but they stay as they are until
    // SetLayout runs again.
    Changed();
}

void TWaveformPresenter::SetFocused(bool iFocused)
{
    if (iFocused == fFocused)
        return;
    fFocused = iFocused;
    Changed();
}

void TWaveformPresenter::SetLayout(
    int iWidth, int iHeight, int iScrollbarHeight, int iTimelineHeight)
{
    const bool resized = iWidth != fWidth || iHeight != fHeight;
    fWidth = std::max(iWidth, 0);
    fHeight = std::max(iHeight, 0);
    // The scroll bar takes the bottom, the timeline the strip above it and the waveform the rest.
    // A height of 140 with a scroll bar of 16 and a timeline of 20 leaves 104 for the waveform, so
    // the timeline starts at y 104. The rectangles are recomputed even at an unchanged size, so
    // that changed options take effect.
    int waveformHeight = fHeight - (fOptions.Contains(woScrollbar) ? iScrollbarHeight : 0);
    const int timelineHeight = fOptions.Contains(woTimeline) ? iTimelineHeight : 0;
    waveformHeight = std::max(waveformHeight - timelineHeight, 0);
    fWaveformRect = QRect(0, 0, fWidth, waveformHeight);
    fTimelineRect = QRect(0, waveformHeight, fWidth, timelineHeight);
    if (resized)
        InvalidateData();
}

// --- Time and pixels ----------------------------------------------------------------

bool TWaveformPresenter::HasDrawableItem() const
{
    return fItem && fItem->IsCueable() && fItem->GetDuration() != 0;
}

double TWaveformPresenter::Duration() const
{
    return fItem ? fItem->GetDuration() : 0;
}

// Gives the x in the view, which is negative for a time scrolled out to the left. It is also -1
// without an item or duration and for a time past the end. With a duration of 200, width 500, zoom
// 4 and offset 250, time 50 lies at 500 - 250 = 250.
int TWaveformPresenter::TimeToX(double iTime) const
{
    const double d = Duration();
    if (!fItem || d <= 0 || iTime > d)
        return -1;
    return static_cast<int>(
        std::trunc(iTime / d * static_cast<double>(fWidth) * fZoomLevel - fOffset));
}

// The inverse of TimeToX, apart from its rounding, but not limited to the item: an x outside the
// view can give a time below 0 or past the end, so callers that store the result for a drag clamp
// it.
double TWaveformPresenter::XToTime(int iX) const
{
    if (!fItem || fWidth <= 0)
        return 0;
    return Duration() * (iX + fOffset) / (static_cast<double>(fWidth) * fZoomLevel);
}

// Keeps the offset within the zoomed waveform: at zoom 4 and width 500 it runs from 0 to 1499. It
// sends no notice, so callers invalidate the data themselves, and fZoomLevel must be set before
// the call.
void TWaveformPresenter::SetOffset(int iOffset)
{
    if (fZoomLevel <= 1)
        fOffset = 0;
    else
        fOffset = std::clamp(iOffset, 0, std::max((fZoomLevel - 1) * fWidth - 1, 0));
}

void TWaveformPresenter::ZoomIn(int iRefPoint)
{
    if (!fItem || fZoomLevel >= kMaxZoomLevel)
        return;
    // A negative reference point stands for the middle of the view.
    const int r = iRefPoint < 0 ? fWidth / 2 : std::clamp(iRefPoint, 0, std::max(fWidth - 1, 0));
    const double t = XToTime(r);
    fZoomLevel = std::min(fZoomLevel * 2, kMaxZoomLevel);
    // Scrolls so that the time under r stays there. TimeToX subtracts the old offset, so adding it
    // back gives the x in the whole zoomed waveform. With a duration of 200, width 500, zoom 1 and
    // r 100, t is 40; at zoom 2 it lies at 200, so the offset becomes 100.
    SetOffset(TimeToX(t) + fOffset - r);
    InvalidateData();
}

void TWaveformPresenter::ZoomOut(int iRefPoint)
{
    if (!fItem || fZoomLevel <= 1)
        return;
    const int r = iRefPoint < 0 ? fWidth / 2 : std::clamp(iRefPoint, 0, std::max(fWidth - 1, 0));
    // Has to be read before the zoom changes, because XToTime depends on it.
    const double t = XToTime(r);
    // ZoomTo can set levels that are not powers of two; 3 becomes 1 here.
    fZoomLevel = fZoomLevel / 2;
    SetOffset(TimeToX(t) + fOffset - r);
    InvalidateData();
}

void TWaveformPresenter::ZoomOutFull()
{
    if (!fItem || fZoomLevel <= 1)
        return;
    fZoomLevel = 1;
    fOffset = 0;
    InvalidateData();
}

void TWaveformPresenter::ZoomTo(double iRange, double iLeft)
{
    const double d = Duration();
    if (!fItem || d <= 0 || iRange <= 0)
        return;
    // The zoom is a whole number, so the visible range only approximates iRange: 30 of 200 seconds
    // gives 6.67, rounded to 7, which shows about 28.6 seconds.
    fZoomLevel = static_cast<int>(std::clamp(std::round(d / iRange), 1.0, double(kMaxZoomLevel)));
    SetOffset(static_cast<int>(std::round(iLeft / d * fWidth * fZoomLevel)));
    InvalidateData();
}

void TWaveformPresenter::Wheel(int iX, bool iUp)
{
    if (!fOptions.Contains(woMouseNavigation))
        return;
    if (iUp)
        ZoomIn(iX);
    else
        ZoomOut(iX);
}

TWaveformPresenter::TScrollbarState TWaveformPresenter::Scrollbar() const
{
    TScrollbarState state;
    state.Visible = fOptions.Contains(woScrollbar);
    if (state.Visible && fItem && fZoomLevel != 1) {
        state.Enabled = true;
        // The same upper limit as in SetOffset, so the far end of the bar is an offset that Scroll
        // accepts unchanged.
        state.Maximum = std::max((fZoomLevel - 1) * fWidth - 1, 0);
        state.Page = fWidth;
        state.Position = fOffset;
    }
    return state;
}

void TWaveformPresenter::Scroll(int iPosition)
{
    const int before = fOffset;
    SetOffset(iPosition);
    // Compared after clamping, so scrolling further at either end causes no new fetch.
    if (fOffset != before)
        InvalidateData();
}

// --- Peaks --------------------------------------------------------------------------

void TWaveformPresenter::InvalidateData()
{
    // No peaks are fetched here; the flag stays false until UpdateData runs.
    fDataValid = false;
    Changed();
}

void TWaveformPresenter::Changed()
{
    if (OnChanged)
        OnChanged();
}

void TWaveformPresenter::UpdateData()
{
    fPeakData.assign(static_cast<std::size_t>(std::max(fWidth, 0)), 0.0f);
    // Set before the early return as well: with nothing to draw, the zeroed peaks are the valid
    // result.
    fDataValid = true;
    fIncompleteData = false;
    const double d = Duration();
    if (!fItem || fWidth < 1 || d <= 0) {
        fResolution = 0;
        fOffsetTV = 0;
        return;
    }
    if (!fAnalyzer) {
        fAnalyzer = fMakeAnalyzer(fItem);
        // Observing the analyzer lets its messages reach HandleMessage, where DATA_READY makes the
        // peaks stale again.
        if (fQueue && fAnalyzer)
            fQueue->BeginObserve(Supports<IObservable>(fAnalyzer));
    }
    const double virtualWidth = static_cast<double>(fWidth) * fZoomLevel;
    fOffsetTV = d * fOffset / virtualWidth;
    // Pixels per second, with fOffsetTV as the time at the left edge. Width 500, zoom 4 and
    // duration 200 give 10, and an offset of 250 gives 25 seconds.
    fResolution = virtualWidth / d;
    // A false result means the peaks are not complete yet; what was delivered is kept.
    if (fAnalyzer)
        fIncompleteData = !fAnalyzer->GetData(fOffsetTV, fResolution, fPeakData);
}

void TWaveformPresenter::ReleasePeakAnalyzer()
{
    if (fAnalyzer && fQueue)
        fQueue->EndObserve(Supports<IObservable>(fAnalyzer));
    fAnalyzer = nullptr;
}

void TWaveformPresenter::ReloadWaveform()
{
    if (!fItem)
        return;
    // The cache is cleared through the analyzer, so this has to come before the release. The next
    // UpdateData makes a new one.
    if (fAnalyzer)
        fAnalyzer->ClearCache();
    ReleasePeakAnalyzer();
    InvalidateData();
}

double TWaveformPresenter::Position() const
{
    return OnGetPosition ? OnGetPosition() : -1;
}

void TWaveformPresenter::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    const QString type = iMessage->GetMessageType();
    const auto observable = Supports<IObservable>(fItem);
    if (observable && iMessage->GetSender() == observable->GetObjectID()) {
        // Just the reload flag makes the peaks stale; other changes of the item, such as a moved
        // marker, need a redraw but no fetch. The flag is set directly because Changed follows for
        // both cases.
        if (type == QLatin1String("PLAYLISTITEM_CHANGE") && iMessage->GetDataCount() > 0
            && (iMessage->GetData(0).toUInt() & kWaveformReloadPeaksFlag))
            fDataValid = false;
        Changed();
    } else if (type == QLatin1String("DATA_READY")) {
        InvalidateData();
    }
}

// --- Hit testing --------------------------------------------------------------------

TWaveformHitInfo TWaveformPresenter::HitTest(int iX, int iY) const
{
    TWaveformHitInfo hit;
    // The record is returned with htNone, which the mouse methods ignore.
    if (!HasDrawableItem())
        return hit;
    hit.HitX = iX;
    hit.HitY = iY;
    hit.HitPosition = XToTime(iX);
    const QPoint point(iX, iY);
    if (fTimelineRect.contains(point)) {
        hit.HitType = htTimeline;
        return hit;
    }
    if (!fWaveformRect.contains(point))
        return hit;
    // HitItemMarkers leaves locking to its caller, so the scope stays open for the marker tests
    // and the reads of unset cue positions below.
    TReadScope scope(fItem.get());
    const double d = Duration();
    const Ref<IEnvelope> envelope = fItem->GetVolumeEnvelope();
    const double half = fWaveformRect.height() / 2.0;
    const int centre = static_cast<int>(std::trunc(half + fWaveformRect.top()));
    // Without an envelope the distance is the full half height; HitItemMarkers then skips the
    // envelope tests.
    const int dy = envelope ? EnvelopeDY(half, envelope->GetValueAtPosition(hit.HitPosition, d))
                            : static_cast<int>(std::trunc(half));
    TMarkerHitTest test;
    test.X = iX;
    test.Y = iY;
    test.Centre = centre;
    test.DY = dy;
    test.Direction = iY >= centre ? edBelow : edAbove;
    test.XOf = [this](double iTime) { return TimeToX(iTime); };
    test.Envelope = fOptions.Contains(woVolumeEnvelope);
    test.CueData = fOptions.Contains(woCueData);
    // All markers are tried for an exact hit before a pixel of slack is allowed, so a cue data
    // entry right under the mouse wins over an envelope point next to it.
    for (int tolerance = 0; tolerance <= 1; ++tolerance)
        if (HitItemMarkers(*fItem, envelope, test, tolerance, hit))
            return hit;
    // The edges of a fully visible item offer the unset markers there.
    if (fOffset == 0 && iX <= 1 && fItem->GetCuePosition(ptCueIn) == 0) {
        hit.HitType = htCuePosition;
        hit.CuePositionType = ptCueIn;
        hit.Offset = iX;
        return hit;
    }
    // TimeToX(d) equals fWidth at zoom 1 alone. Zoomed in, SetOffset stops a pixel short: at zoom
    // 2 and width 500 the end lies at 1000 - 499 = 501 or further right. The fade out is offered
    // first, and the cue out once the fade out is set.
    if (iX >= fWidth - 2 && TimeToX(d) == fWidth) {
        for (TCuePositionType type : { ptFadeOut, ptCueOut })
            if (fItem->GetCuePosition(type) == 0) {
                hit.HitType = htCuePosition;
                hit.CuePositionType = type;
                hit.Offset = fWidth - iX - 1;
                return hit;
            }
    }
    hit.HitType = htWaveform;
    hit.HitOffset = fOffset;
    return hit;
}

// --- Editing ------------------------------------------------------------------------

double TWaveformPresenter::EnvelopeValueForY(int iY, TEnvelopeDirection iDirection) const
{
    return ::EnvelopeValueForY(fWaveformRect, iY, iDirection);
}

void TWaveformPresenter::EndTempEnvelope()
{
    fTempEnvelope = nullptr;
    fTempEnvelopePoint = nullptr;
    fOriginalTempEnvelopePoint = nullptr;
}

void TWaveformPresenter::MouseDown(int iX, int iY)
{
    const bool readOnly = fOptions.Contains(woReadOnly);
    if (readOnly && !fOptions.Contains(woMouseNavigation))
        return;
    fHitInfo = HitTest(iX, iY);
    fMouseDown = true;
    fMouseMovedWhileDown = false;
    if (readOnly)
        return;
    switch (fHitInfo.HitType) {
    case htCuePosition:
        if (!fOptions.Contains(woLiveUpdate)) {
            fHaveTempPosition = true;
            // Kept in the form the item stores: for a marker counted from the end, a press at 190
            // of 200 gives -10.
            fTempPosition = fHitInfo.HitPosition - (fHitInfo.CuePositionNegative ? Duration() : 0);
            fTempPositionType = fHitInfo.CuePositionType;
        }
        if (OnSelectCueMarker)
            OnSelectCueMarker(fHitInfo.CuePositionType);
        break;
    case htCueData:
        if (OnSelectCueDataItem)
            OnSelectCueDataItem(fHitInfo.CueDataItem);
        break;
    case htEnvelope:
        if (const Ref<IEnvelope> envelope = fItem->GetVolumeEnvelope()) {
            // The drag works on a clone, so the item's envelope stays unchanged until MouseUp. The
            // new point is put into the clone at once, for MouseMove to move.
            fTempEnvelope = Supports<IEnvelope>(envelope->CloneList());
            if (fTempEnvelope)
                fTempEnvelopePoint = fTempEnvelope->AddPoint(XToTime(fHitInfo.HitX),
                    EnvelopeValueForY(fHitInfo.HitY, fHitInfo.EnvelopeDirection));
            Changed();
        }
        break;
    case htEnvelopePoint:
        if (const Ref<IEnvelope> envelope = fItem->GetVolumeEnvelope()) {
            // Held so that the list cannot change between the cloning and the index lookup; the
            // index is what links the original point to its copy in the clone.
            TReadScope scope(envelope.get());
            fTempEnvelope = Supports<IEnvelope>(envelope->CloneList());
            fOriginalTempEnvelopePoint = fHitInfo.EnvelopePoint;
            const std::int32_t index
                = envelope->IndexOf(Ref<IInterface>(fHitInfo.EnvelopePoint.get()));
            if (fTempEnvelope && index >= 0)
                fTempEnvelopePoint = fTempEnvelope->GetItem(index);
            Changed();
        }
        break;
    default:
        break;
    }
}

void TWaveformPresenter::MouseMove(int iX, int iY)
{
    if (fOptions.Contains(woReadOnly) || !fMouseDown)
        return;
    // Once set, the flag stays set until the button is released, so a drag that returns to its
    // start is still a drag and not a click.
    if (iX != fHitInfo.HitX || iY != fHitInfo.HitY)
        fMouseMovedWhileDown = true;
    if (!fMouseMovedWhileDown)
        return;
    const double d = Duration();
    switch (fHitInfo.HitType) {
    case htWaveform:
        if (fOptions.Contains(woMouseNavigation)) {
            // Keeps the time grabbed at MouseDown under the mouse. If it lies at 200 in the zoomed
            // waveform and the mouse is at 60, the offset becomes 140. At zoom 1 SetOffset holds
            // it at 0.
            SetOffset(TimeToX(fHitInfo.HitPosition) + fOffset - iX);
            InvalidateData();
        }
        break;
    case htCuePosition: {
        // Dragged out of the waveform, the marker is cleared (counted from the end or not).
        double t = 0;
        // Outside the waveform t stays 0, the value HitItemMarkers treats as not set. Inside, a
        // position counted from the end is stored less the duration, so 190 of 200 becomes -10.
        if (fWaveformRect.contains(iX, iY))
            t = std::clamp(XToTime(iX + fHitInfo.Offset), 0.0, d)
                - (fHitInfo.CuePositionNegative ? d : 0);
        if (fOptions.Contains(woLiveUpdate)) {
            fItem->SetCuePosition(fHitInfo.CuePositionType, t);
        } else {
            fHaveTempPosition = true;
            fTempPositionType = fHitInfo.CuePositionType;
            fTempPosition = t;
            InvalidateData();
        }
        break;
    }
    case htCueData:
        if (fHitInfo.CueDataItem) {
            // Written to the entry during the drag, unlike the envelope, so MouseUp has nothing
            // left to store.
            fHitInfo.CueDataItem->SetPosition(std::clamp(XToTime(iX + fHitInfo.Offset), 0.0, d));
            Changed();
        }
        break;
    case htEnvelope:
    case htEnvelopePoint: {
        if (!fTempEnvelope || !fTempEnvelopePoint)
            break;
        const int x = std::clamp(iX + fHitInfo.Offset, 0, std::max(fWidth - 1, 0));
        int y = iY;
        const int top = fWaveformRect.top();
        const int bottom = fWaveformRect.top() + fWaveformRect.height();
        // Up to five pixels outside, the point sticks to the edge; further out it is removed. For
        // a waveform from 0 to 103, y -3 counts as 0 and 107 as 103, while -6 and 110 remove the
        // point.
        if (y < top && y >= top - 5)
            y = top;
        else if (y >= bottom && y <= bottom + 5)
            y = bottom - 1;
        const Ref<IInterface> point(fTempEnvelopePoint.get());
        if (y < top || y >= bottom) {
            fTempEnvelope->Remove(point);
        } else {
            // fTempEnvelopePoint still holds a removed point, so it can be put back when the mouse
            // returns in the same drag.
            if (fTempEnvelope->IndexOf(point) < 0)
                fTempEnvelope->Add(point);
            fTempEnvelopePoint->SetPosition(std::clamp(XToTime(x), 0.0, d));
            // The half chosen at MouseDown applies to the whole drag: past the centre line the
            // value stays at MIN_DB instead of rising again on the other side.
            fTempEnvelopePoint->SetValue(EnvelopeValueForY(y, fHitInfo.EnvelopeDirection));
        }
        Changed();
        break;
    }
    default:
        break;
    }
}

void TWaveformPresenter::MouseUp(int iX, int /*iY*/)
{
    if (fOptions.Contains(woReadOnly)) {
        fMouseDown = false;
        return;
    }
    if (!fMouseDown)
        return;
    fMouseDown = false;
    const bool dragged = fMouseMovedWhileDown;
    fMouseMovedWhileDown = false;
    switch (fHitInfo.HitType) {
    case htCuePosition:
        if (dragged) {
            // With woLiveUpdate the item already has the position from MouseMove.
            if (!fOptions.Contains(woLiveUpdate) && fHaveTempPosition)
                fItem->SetCuePosition(fHitInfo.CuePositionType, fTempPosition);
            fHaveTempPosition = false;
            InvalidateData();
            if (fOptions.Contains(woCueDataTest) && OnSetPosition)
                OnSetPosition(fItem->GetCuePosition(fHitInfo.CuePositionType));
            return;
        }
        fHaveTempPosition = false;
        Changed();
        break;
    case htEnvelopePoint:
        if (fTempEnvelope && fOriginalTempEnvelopePoint) {
            const Ref<IEnvelope> envelope = fItem->GetVolumeEnvelope();
            // A point missing from the clone was dragged out, so its original is removed from the
            // item's envelope.
            if (fTempEnvelope->IndexOf(Ref<IInterface>(fTempEnvelopePoint.get())) < 0) {
                envelope->Remove(Ref<IInterface>(fOriginalTempEnvelopePoint.get()));
            } else if (dragged) {
                // The original point is changed in place rather than replaced by its copy; a click
                // without movement leaves it untouched.
                fOriginalTempEnvelopePoint->SetPosition(fTempEnvelopePoint->GetPosition());
                fOriginalTempEnvelopePoint->SetValue(fTempEnvelopePoint->GetValue());
            }
        }
        EndTempEnvelope();
        Changed();
        if (dragged)
            return;
        break;
    case htEnvelope:
        // A point is added to the item after a drag that ended with it still in the clone, so a
        // mere click on the line adds nothing.
        if (dragged && fTempEnvelope && fTempEnvelopePoint
            && fTempEnvelope->IndexOf(Ref<IInterface>(fTempEnvelopePoint.get())) >= 0)
            fItem->GetVolumeEnvelope()->AddPoint(
                fTempEnvelopePoint->GetPosition(), fTempEnvelopePoint->GetValue());
        EndTempEnvelope();
        Changed();
        if (dragged)
            return;
        break;
    default:
        break;
    }
    // What follows handles plain clicks: they seek to the clicked time or to the marker. Envelope
    // hits have no case below and do not seek.
    if (dragged || !OnSetPosition)
        return;
    switch (fHitInfo.HitType) {
    case htWaveform:
    case htTimeline:
        OnSetPosition(XToTime(iX));
        break;
    case htCuePosition:
        OnSetPosition(fItem->GetCuePosition(fHitInfo.CuePositionType));
        break;
    case htCueData:
        if (fHitInfo.CueDataItem)
            OnSetPosition(fHitInfo.CueDataItem->GetPosition());
        break;
    default:
        break;
    }
}

void TWaveformPresenter::ResetVolumeEnvelope()
{
    if (!fItem)
        return;
    if (const Ref<IEnvelope> envelope = fItem->GetVolumeEnvelope())
        envelope->Clear();
}

void TWaveformPresenter::DragCueTypeOver(TCuePositionType iType, int iX)
{
    if (!fItem)
        return;
    // Stays set after DragCueTypeLeave, since DropCueType does nothing without it.
    fPositionDragDrop = true;
    fTempPositionType = iType;
    fHaveTempPosition = true;
    fTempPosition = XToTime(iX);
    Changed();
}

void TWaveformPresenter::DragCueTypeLeave()
{
    if (!fPositionDragDrop)
        return;
    // Saved for DropCueType; just the preview is taken away here.
    fLastDragPosition = fTempPosition;
    fHaveTempPosition = false;
    Changed();
}

void TWaveformPresenter::DropCueType()
{
    if (!fPositionDragDrop || !fItem)
        return;
    // Uses the position saved by DragCueTypeLeave, so that call has to come before this one.
    // Without it, the value of an earlier drag would be set.
    fItem->SetCuePosition(fTempPositionType, fLastDragPosition);
    if (fOptions.Contains(woCueDataTest) && OnSetPosition)
        OnSetPosition(fItem->GetCuePosition(fTempPositionType));
    fPositionDragDrop = false;
    InvalidateData();
}
