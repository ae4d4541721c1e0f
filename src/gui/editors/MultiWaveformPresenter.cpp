/*
 * Places playlist items on one timeline, finds what lies under a point and turns mouse input into
 * edits of cue positions, paddings, offsets and envelopes. SetPlaylist builds the rows, CalcTimes
 * places them, UpdateLayout gives them heights, and Changed computes their rectangles and calls
 * OnChanged. A drag keeps its value in the row's Temp fields, which CalcTimes prefers to the
 * stored ones; MouseUp writes the value to the item and calls OnAfterOperation. DataValid and
 * ImageValid mark stale peaks and images, which the painter renews through UpdateItemData.
 * Messages from the playlist and the analyzers clear the same flags.
 */
#include "gui/editors/MultiWaveformPresenter.h"

#include "gui/editors/WaveformGeometry.h"
#include "gui/editors/WaveformMarkerHit.h"

#include "audio/PeakAnalyzerRoutines.h"
#include "playlist/intf/ContainerItemIntf.h"

#include "core/ConfigurationIntf.h"
#include "core/Exception.h"
#include "core/InstanceDataIntf.h"
#include "core/InstanceTypes.h"
#include "core/ListIntf.h"
#include "core/MessageDispatcherIntf.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"
#include "core/VCLMessageQueue.h"
#include "core/Verify.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// Zooming in stops before the virtual width leaves the int range.
constexpr double kMaxVirtualWidth = 2147483646.0;
constexpr int kWheelScrollPixels = 20;
// The start-next that starts the next item with an item that has no cue-in.
constexpr double kStartTogether = 0.01;

// RampOverlay marks its envelope points with these tags, so that a second run removes its own
// points and leaves the others.
const QString kRampInTag = QStringLiteral("#ramp_in#");
const QString kRampFadeTag = QStringLiteral("#ramp_fade#");
const QString kRampFullTag = QStringLiteral("#ramp_full#");

bool IsRamp(TCuePositionType iType)
{
    return iType == ptRamp1 || iType == ptRamp2 || iType == ptRamp3;
}

} // namespace

TMultiWaveformPresenter::TMultiWaveformPresenter(const Ref<IInstanceData>& iInstance)
    : fInstance(iInstance)
    , fOptions({ woCurrentPositionLine, woCueData, woCueDataLabel, woCueDataPosition,
          woFadeEnvelope, woVolumeEnvelope, woTimeline, woTitles, woScrollbar })
{
    // UpdateItemData calls this when a row first needs peaks, so rows that have not been shown
    // have no analyzer.
    fMakeAnalyzer
        = [this](const Ref<IPlaylistItem>& iItem) { return CreatePeakAnalyzer(fInstance, iItem); };
    if (fInstance) {
        fPaddingAllowed = fInstance->GetFeatures().Contains(mfPadding);
        // The threshold is in pixels: DragItem turns a move into a padding once the item is pulled
        // further than this beyond the end of the one before.
        if (const Ref<IConfiguration> config = fInstance->GetConfig())
            fPaddingThreshold = config->ReadInteger(QStringLiteral("gui"),
                QStringLiteral("MixEditor"), QStringLiteral("PaddingThreshold"), 16);
        // Without a dispatcher fQueue stays null, which is why its uses test it first. The rows
        // are then not updated by messages.
        if (fInstance->GetMessageDispatcher()) {
            fQueue = std::make_unique<TVCLMessageQueue>(
                fInstance, QStringLiteral("TMultiWaveformEditor"), false);
            fQueue->SetOnMessage(
                [this](const Ref<IBaseMessage>& iMessage) { HandleMessage(iMessage); });
        }
    }
}

TMultiWaveformPresenter::~TMultiWaveformPresenter()
{
    // ClearRows ends the observation of the analyzers through fQueue, so it has to run while the
    // queue exists.
    ClearRows();
    if (fQueue && fPlaylist)
        fQueue->EndObserve(Supports<IObservable>(fPlaylist));
}

// Ends an operation that alters what is shown. The rectangles are computed before OnChanged runs,
// because the listener paints from them.
void TMultiWaveformPresenter::Changed()
{
    UpdateRects();
    if (OnChanged)
        OnChanged();
}

// --- Loading ------------------------------------------------------------------------

void TMultiWaveformPresenter::ClearRows()
{
    // While this is set, GetPosition answers -1 without calling the owner, so no position is asked
    // for while rows are going away.
    fReleasing = true;
    for (TWaveformInfo& row : fInfo)
        if (row.PeakAnalyzer && fQueue)
            fQueue->EndObserve(Supports<IObservable>(row.PeakAnalyzer));
    fInfo.clear();
    fReleasing = false;
    // The selection and any drag refer to row indices that no longer exist, so they are reset.
    // OnChange comes last, when the state is consistent, and only if a row was selected.
    const bool changed = fItemIndex != -1;
    fItemIndex = -1;
    fMouseDown = false;
    fCueTypeDrag = false;
    if (changed && OnChange)
        OnChange();
}

// Replaces the shown playlist. The old list's observation and rows are dropped first; passing the
// same list again does nothing, and null empties the editor.
void TMultiWaveformPresenter::SetPlaylist(const Ref<IPlaylist>& iPlaylist)
{
    if (iPlaylist.get() == fPlaylist.get())
        return;
    if (fQueue && fPlaylist)
        fQueue->EndObserve(Supports<IObservable>(fPlaylist));
    ClearRows();
    fPlaylist = nullptr;
    fMultiPlaylist = nullptr;
    Ref<IMultiPlaylist> multi = Supports<IMultiPlaylist>(iPlaylist);
    // In multi-playlist mode a list without IMultiPlaylist is not taken over: fPlaylist stays null
    // and there are no rows.
    QV_VERIFY(fMode != wemMultiPlaylist || !iPlaylist || multi)
    {
        multi = nullptr;
    }
    if (fMode != wemMultiPlaylist || multi) {
        fPlaylist = iPlaylist;
        fMultiPlaylist = fMode == wemMultiPlaylist ? multi : Ref<IMultiPlaylist>();
    }
    if (fQueue && fPlaylist)
        fQueue->BeginObserve(Supports<IObservable>(fPlaylist));
    // BuildRows can throw after adding some rows. They are removed, and times and zoom recomputed
    // for the empty state, before the exception goes on to the caller.
    try {
        BuildRows();
    } catch (...) {
        ClearRows();
        CalcTimes();
        ZoomOutFull();
        throw;
    }
    // The order matters: CalcTimes yields the total duration that ZoomOutFull divides the width
    // by, and UpdateLayout sets the heights that Changed uses for the rectangles.
    CalcTimes();
    ZoomOutFull();
    UpdateLayout();
    Changed();
}

// Makes a row for each item; in expanded mode the rows of a container's inner list follow directly
// after it. CalcTimes relies on that order to place inner rows by their container. An item that is
// not cueable ends the build with an exception.
void TMultiWaveformPresenter::BuildRows()
{
    if (!fPlaylist)
        return;
    const auto cannotHandle = [](const Ref<IPlaylistItem>& iItem) {
        return Exception(
            _("Cannot handle item %s").replace(QStringLiteral("%s"), iItem->GetTitle()));
    };
    TReadScope read(fPlaylist.get());
    for (std::int32_t i = 0; i < fPlaylist->GetCount(); ++i) {
        const Ref<IPlaylistItem> item = fPlaylist->GetItem(i);
        if (!item || !item->IsCueable())
            throw cannotHandle(item);
        // This reference is not to be used once inner rows are being added: emplace_back may move
        // the elements.
        TWaveformInfo& row = fInfo.emplace_back();
        row.Item = item;
        if (fMode == wemMultiPlaylist) {
            row.Role = wirMultiItem;
            row.MultiMetadata = fMultiPlaylist->GetMultiMetadata(i);
            continue;
        }
        const auto container = Supports<IMultiTrackContainerPlaylistItem>(item);
        if (fMode != wemPlaylistExpanded || !container)
            continue;
        // Set even when the container has no inner list, so it gets the thin row height in that
        // case too.
        row.Expanded = true;
        const Ref<IMultiPlaylist> inner = container->GetPlaylist();
        if (!inner)
            continue;
        TReadScope innerRead(inner.get());
        for (std::int32_t j = 0; j < inner->GetCount(); ++j) {
            const Ref<IPlaylistItem> innerItem = inner->GetItem(j);
            if (!innerItem || !innerItem->IsCueable())
                throw cannotHandle(innerItem);
            TWaveformInfo& sub = fInfo.emplace_back();
            sub.Item = innerItem;
            sub.Role = wirSubMultiItem;
            sub.Level = 1;
            sub.MultiMetadata = inner->GetMultiMetadata(j);
        }
    }
}

// Selects a row; -1 selects none. The images of the old and the new row are both dropped, since
// the focus is drawn on the selected one. OnChange follows after the index and the rectangles are
// set.
void TMultiWaveformPresenter::SetItemIndex(int iIndex)
{
    if (iIndex == fItemIndex)
        return;
    if (fItemIndex >= 0 && fItemIndex < static_cast<int>(fInfo.size()))
        Row(fItemIndex).ImageValid = false;
    if (iIndex >= 0 && iIndex < static_cast<int>(fInfo.size()))
        Row(iIndex).ImageValid = false;
    fItemIndex = iIndex;
    Changed();
    if (OnChange)
        OnChange();
}

void TMultiWaveformPresenter::SetVerticalZoom(int iValue)
{
    if (iValue == fVerticalZoom)
        return;
    // Each step doubles the row height, so -2 to 4 means a quarter to sixteen times kRowHeight.
    // Container rows shown with their inner rows keep their fixed height.
    fVerticalZoom = std::clamp(iValue, -2, 4);
    UpdateLayout();
    Changed();
}

void TMultiWaveformPresenter::SetFocused(bool iFocused)
{
    if (iFocused == fFocused)
        return;
    fFocused = iFocused;
    for (TWaveformInfo& row : fInfo)
        row.ImageValid = false;
    Changed();
}

// --- Placement in time --------------------------------------------------------------

double TMultiWaveformPresenter::EffectiveEnd(const TWaveformInfo& iRow) const
{
    // Finds the item second at which the next item takes over. Start-next decides, or else
    // fade-out, and neither can go beyond cue-out or the duration. With a duration of 200, cue-out
    // 190, start-next 180 and fade-out 170 the result is 180; without the start-next it is 170.
    const double duration = iRow.Item->GetDuration();
    TCuePositions positions = iRow.Item->GetEffectiveCuePositions();
    // A marker being dragged replaces the stored one, so the following rows move along. Negative
    // values count from the end: -3 in an item of 180 s means 177.
    if (iRow.HaveTempPosition)
        positions[iRow.TempPositionType]
            = iRow.TempPosition < 0 ? iRow.TempPosition + duration : iRow.TempPosition;
    const double cueIn = positions[ptCueIn];
    double end = duration;
    // A marker at 0 is unset, and one before the cue-in is ignored.
    if (positions[ptCueOut] > 0 && positions[ptCueOut] >= cueIn)
        end = std::min(end, positions[ptCueOut]);
    if (positions[ptStartNext] > 0 && positions[ptStartNext] >= cueIn)
        end = std::min(end, positions[ptStartNext]);
    else if (positions[ptFadeOut] > 0 && positions[ptFadeOut] >= cueIn)
        end = std::min(end, positions[ptFadeOut]);
    return end;
}

// Computes every row's PlaybackOffset, the first cue-in and the total duration. It has to run
// after a change to a cue position, padding or offset, whether stored or temporary. It does not
// repaint; callers follow it with Changed.
void TMultiWaveformPresenter::CalcTimes()
{
    fTotalDuration = 0;
    fFirstCueIn = 0;
    // Peaks depend on where the row lies, so they are given up only when the offset really
    // differs; rows that stay in place keep theirs.
    const auto place = [](TWaveformInfo& ioRow, double iOffset) {
        if (ioRow.PlaybackOffset != iOffset) {
            ioRow.PlaybackOffset = iOffset;
            ioRow.DataValid = false;
        }
    };
    const auto padding = [](const TWaveformInfo& iRow) {
        return iRow.TempPadding >= 0 ? iRow.TempPadding : iRow.Item->GetPadding();
    };
    if (fMode == wemMultiPlaylist) {
        // Here rows do not depend on each other. Each lies at its own offset, or at the dragged
        // one, and the latest fade end sets the total duration.
        for (TWaveformInfo& row : fInfo) {
            row.PreviousItemIndex = -1;
            place(row,
                row.TempOffsetUsed ? row.TempOffset
                                   : (row.MultiMetadata ? row.MultiMetadata->GetOffset() : 0.0));
            fTotalDuration = std::max(fTotalDuration, row.PlaybackOffset + row.Item->GetFadeEnd());
        }
    } else {
        // The first item without padding defines the timeline's zero for the owner: GetPosition
        // adds its cue-in and SetPosition subtracts it.
        for (const TWaveformInfo& row : fInfo)
            if (row.Role == wirItem && row.TempPadding == -1 && row.Item->GetPadding() == 0) {
                fFirstCueIn = row.Item->GetCuePosition(ptCueIn);
                break;
            }
        // Between rows t holds the timeline second at which the last unpadded item hands over to
        // the next.
        double t = 0;
        bool first = true;
        double lastStart = 0;
        for (std::size_t i = 0; i < fInfo.size(); ++i) {
            TWaveformInfo& row = fInfo[i];
            row.PreviousItemIndex = -1;
            const double cueIn = row.Item->GetEffectiveCuePosition(ptCueIn);
            if (row.Role == wirItem && padding(row) > 0) {
                const double p = padding(row);
                // The cue-in comes the padding later than the hand-over. With t = 180, a padding
                // of 4, cue-in 5 and no preroll the row lies at 179, and its cue-in at 184. t is
                // left as it is.
                place(row,
                    first ? fFirstCueIn + p - cueIn
                          : t + p - cueIn - row.Item->GetEffectivePreroll());
            } else if (row.Role == wirItem) {
                if (first) {
                    t = 0;
                    first = false;
                } else {
                    // Moves the row back so that its cue-in, less any preroll, falls on the
                    // hand-over. With t = 180, cue-in 5 and no preroll the item's time 0 lies at
                    // 175.
                    t = t - cueIn - row.Item->GetEffectivePreroll();
                }
                // Looks back for the nearest top row with no stored padding. DragItem moves the
                // current row by editing that row's marker; the first such row finds none and
                // keeps -1.
                for (std::size_t j = i; j-- > 0;)
                    if (fInfo[j].Role == wirItem && fInfo[j].Item->GetPadding() == 0) {
                        row.PreviousItemIndex = static_cast<int>(j);
                        break;
                    }
                place(row, t);
                lastStart = t;
                // t was the row's start and becomes its hand-over: a start of 175 and an effective
                // end of 200 give 375.
                t += EffectiveEnd(row);
            } else {
                // Inner rows count from the start of the last unpadded top row and do not advance
                // t.
                place(row,
                    lastStart
                        + (row.TempOffsetUsed
                                ? row.TempOffset
                                : (row.MultiMetadata ? row.MultiMetadata->GetOffset() : 0.0)));
            }
        }
        // In the playlist modes the last row alone determines the length, with its full duration
        // rather than its hand-over.
        if (!fInfo.empty())
            fTotalDuration = fInfo.back().Item->GetDuration() + fInfo.back().PlaybackOffset;
    }
}

// --- Layout -------------------------------------------------------------------------

void TMultiWaveformPresenter::SetLayout(int iWidth, int iHeight, int iVScrollWidth,
    int iHScrollHeight, int iTitleHeight, int iTimelineHeight)
{
    // Takes the widget's sizes and derives the rest. A strip whose option is off gets height 0,
    // and UpdateLayout then reserves nothing for it.
    fWidth = std::max(iWidth, 0);
    fHeight = std::max(iHeight, 0);
    fVScrollWidth = iVScrollWidth;
    fHScrollHeight = iHScrollHeight;
    fTitleHeight = fOptions.Contains(woTitles) ? iTitleHeight : 0;
    fTimelineHeight = fOptions.Contains(woTimeline) ? iTimelineHeight : 0;
    fTotalWidth = std::max(fWidth - fVScrollWidth, 0);
    // The visible time span stays when the width changes.
    if (fLastWidth != 0 && fTotalWidth != fLastWidth) {
        // From 800 to 1000 pixels the ratio is 1.25: 10 pixels a second become 12.5, an offset of
        // 400 becomes 500, and 80 seconds remain visible from the same start.
        const double ratio = static_cast<double>(fTotalWidth) / fLastWidth;
        fResolution *= ratio;
        fOffset = static_cast<int>(std::trunc(fOffset * ratio));
    } else if (fLastWidth == 0) {
        // The first layout starts fully zoomed out. A width of 0 is remembered as no layout, so
        // the next width comes here again. Without a duration the view spans one second.
        fResolution = fTotalDuration > 0 ? fTotalWidth / fTotalDuration : fTotalWidth;
    }
    fLastWidth = fTotalWidth;
    // Heights first: InvalidateAllData ends in Changed, which builds the rectangles from them.
    UpdateLayout();
    InvalidateAllData();
}

void TMultiWaveformPresenter::UpdateLayout()
{
    // Divides the height between the strips and the rows, and sets each row's height. A change of
    // row count, vertical zoom or widget height has to pass through here.
    int h = fHeight - (fOptions.Contains(woScrollbar) ? fHScrollHeight : 0);
    h = std::max(h, 64);
    // The extra pixel holds the divider between the strip and the rows.
    const int titleArea = fTitleHeight > 0 ? fTitleHeight + 1 : 0;
    const int timelineArea = fTimelineHeight > 0 ? fTimelineHeight + 1 : 0;
    fTitleRect = QRect(0, 0, fTotalWidth, titleArea);
    fTimelineRect = QRect(0, h - fTimelineHeight, fTotalWidth, fTimelineHeight);
    fWaveformAreaHeight = h - titleArea - timelineArea;
    fWaveformAreaOffset = titleArea;
    fWaveformTotalHeight = 0;
    for (std::size_t i = 0; i < fInfo.size(); ++i) {
        TWaveformInfo& row = fInfo[i];
        row.Height = row.Expanded
            ? kExpandedRowHeight
            : static_cast<int>(std::lround(kRowHeight * std::pow(2.0, fVerticalZoom)));
        row.ImageValid = false;
        // One pixel separates neighbouring rows, so three rows of 100 need 302. UpdateRects steps
        // by the same gap, and the two have to agree for scrolling to reach the end.
        fWaveformTotalHeight += row.Height + (i > 0 ? 1 : 0);
    }
    // When rows or the zoom shrink, the old scroll offset could point beyond the content, so it is
    // pulled back.
    fVScrollOffset
        = std::min(fVScrollOffset, std::max(0, fWaveformTotalHeight - fWaveformAreaHeight));
}

void TMultiWaveformPresenter::UpdateRects()
{
    // Scrolling down shifts the first row upwards, possibly to negative coordinates; the painter
    // skips and clips such rows.
    int y = fWaveformAreaOffset - fVScrollOffset;
    for (TWaveformInfo& row : fInfo) {
        row.DrawRect = QRect(0, y, fTotalWidth, row.Height);
        const int left = TimeToX(row.PlaybackOffset);
        // right lies one past the end, while a QRect made from two points includes both corners;
        // the - 1 below therefore makes the pixel of the item's end part of the rectangle.
        const int right = TimeToX(row.Item->GetDuration() + row.PlaybackOffset) + 1;
        row.WaveformRect = QRect(QPoint(left, y), QPoint(right - 1, y + row.Height - 1));
        y += row.Height + 1;
    }
}

void TMultiWaveformPresenter::SetVScrollOffset(int iValue)
{
    // Content of 900 in an area of 600 can be scrolled by 300 at most; content that fits stays at
    // 0.
    const int limited
        = std::clamp(iValue, 0, std::max(0, fWaveformTotalHeight - fWaveformAreaHeight));
    if (limited == fVScrollOffset)
        return;
    fVScrollOffset = limited;
    Changed();
}

// --- Time, zoom and scrolling -------------------------------------------------------

int TMultiWaveformPresenter::TimeToX(double iTime) const
{
    // With 10 pixels a second and an offset of 200, second 30 lies at x = 100, and XToTime(100)
    // gives 30 again. The limits keep the conversion inside the int range for times far outside
    // the view.
    const double x = std::trunc(fResolution * iTime - fOffset);
    return static_cast<int>(std::clamp(x, -1e9, 1e9));
}

double TMultiWaveformPresenter::XToTime(int iX) const
{
    return fResolution > 0 ? (iX + fOffset) / fResolution : 0;
}

// Sets the pixel of the whole timeline that lies at the left edge. If everything fits, the offset
// is 0; otherwise it may go up to the last pixel. No peaks are invalidated here, so callers do
// that afterwards.
void TMultiWaveformPresenter::SetOffset(int iOffset)
{
    if (fResolution <= 0 || fTotalDuration <= fTotalWidth / fResolution)
        fOffset = 0;
    else
        fOffset = std::clamp(iOffset, 0,
            std::max(static_cast<int>(std::lround(fResolution * fTotalDuration)) - 1, 0));
}

// Doubles the resolution around a pixel; a negative one means the middle of the view.
void TMultiWaveformPresenter::ZoomIn(int iRefPoint)
{
    if (!(fResolution * fTotalDuration * 2 < kMaxVirtualWidth))
        return;
    const int r
        = iRefPoint < 0 ? fTotalWidth / 2 : std::clamp(iRefPoint, 0, std::max(fTotalWidth - 1, 0));
    const double t = XToTime(r);
    // The time under the reference pixel has to stay there. At 10 pixels a second, offset 0 and r
    // = 300, t is 30; at 20 it would lie at 600, so the offset becomes 300. TimeToX subtracts the
    // old offset, hence the addition.
    fResolution *= 2;
    SetOffset(TimeToX(t) + fOffset - r);
    InvalidateAllData();
}

void TMultiWaveformPresenter::ZoomOut(int iRefPoint)
{
    // Stops once the whole duration fits the width.
    if (fTotalDuration <= 0 || fResolution <= fTotalWidth / fTotalDuration)
        return;
    const int r
        = iRefPoint < 0 ? fTotalWidth / 2 : std::clamp(iRefPoint, 0, std::max(fTotalWidth - 1, 0));
    const double t = XToTime(r);
    fResolution /= 2;
    SetOffset(TimeToX(t) + fOffset - r);
    InvalidateAllData();
}

void TMultiWaveformPresenter::ZoomOutFull()
{
    fResolution = fTotalDuration > 0 ? fTotalWidth / fTotalDuration : fTotalWidth;
    fOffset = 0;
    InvalidateAllData();
}

// Shows iRange seconds starting at iLeft. With a width of 1000, a range of 50 and a left of 30
// this is 20 pixels a second and an offset of 600. A range of 0 or less is ignored.
void TMultiWaveformPresenter::ZoomTo(double iRange, double iLeft)
{
    if (iRange <= 0)
        return;
    fResolution = fTotalWidth / iRange;
    SetOffset(static_cast<int>(std::trunc(fResolution * iLeft)));
    InvalidateAllData();
}

// Shift takes precedence over Ctrl when both are held. Only the plain wheel uses iX, as the point
// that stays in place.
void TMultiWaveformPresenter::Wheel(int iX, bool iUp, bool iShift, bool iCtrl)
{
    if (iShift)
        SetVScrollOffset(fVScrollOffset + (iUp ? -kWheelScrollPixels : kWheelScrollPixels));
    else if (iCtrl)
        SetVerticalZoom(fVerticalZoom + (iUp ? 1 : -1));
    else if (iUp)
        ZoomIn(iX);
    else
        ZoomOut(iX);
}

TMultiWaveformPresenter::TScrollbarState TMultiWaveformPresenter::HorizontalScrollbar() const
{
    TScrollbarState state;
    const int virtualWidth = static_cast<int>(std::lround(fResolution * fTotalDuration));
    // The state is filled in only when the timeline is wider than the view; the widget disables
    // the bar when Maximum is 0.
    if (virtualWidth > fTotalWidth) {
        state.Maximum = virtualWidth;
        state.Page = fTotalWidth;
        state.Position = fOffset;
    }
    return state;
}

TMultiWaveformPresenter::TScrollbarState TMultiWaveformPresenter::VerticalScrollbar() const
{
    return { fWaveformTotalHeight, fWaveformAreaHeight, fVScrollOffset };
}

// --- Peaks --------------------------------------------------------------------------

void TMultiWaveformPresenter::InvalidateAllData()
{
    // Used after a change of zoom or offset, when the columns of all rows stand for other times.
    // The analyzers are kept, and peaks are fetched again when a row is painted.
    for (TWaveformInfo& row : fInfo)
        row.DataValid = false;
    Changed();
}

void TMultiWaveformPresenter::InvalidateItemData(int iIndex)
{
    if (iIndex < 0 || iIndex >= static_cast<int>(fInfo.size()))
        return;
    TWaveformInfo& row = Row(iIndex);
    // The analyzer goes too, unlike in InvalidateAllData, so the next UpdateItemData makes a new
    // one. Its observation is ended before the reference is dropped.
    if (row.PeakAnalyzer && fQueue)
        fQueue->EndObserve(Supports<IObservable>(row.PeakAnalyzer));
    row.PeakAnalyzer = nullptr;
    row.DataValid = false;
    row.ImageValid = false;
    Changed();
}

// Fetches the peaks for the visible columns. The painter calls it for rows with DataValid cleared;
// it changes the row but does not call Changed, which would schedule another paint from within the
// paint.
void TMultiWaveformPresenter::UpdateItemData(int iIndex)
{
    TWaveformInfo& row = Row(iIndex);
    const double t0 = fResolution > 0 ? fOffset / fResolution : 0;
    // The columns start as silence. A row without an analyzer keeps that and counts as complete,
    // so it shows no busy sign.
    row.PeakData.assign(static_cast<std::size_t>(fTotalWidth), 0.0f);
    row.IncompleteData = false;
    if (row.Item && fTotalWidth > 0 && fResolution > 0) {
        if (!row.PeakAnalyzer) {
            row.PeakAnalyzer = fMakeAnalyzer(row.Item);
            if (fQueue && row.PeakAnalyzer)
                fQueue->BeginObserve(Supports<IObservable>(row.PeakAnalyzer));
        }
        // For a view that starts at 60 s and a row placed at 75 this is -15: the first columns lie
        // before the item.
        row.DrawOffset = t0 - row.PlaybackOffset;
        // GetData returns false while peaks are missing. DataValid still becomes true below, so
        // later paints do not ask again until a DATA_READY message clears it.
        if (row.PeakAnalyzer)
            row.IncompleteData
                = !row.PeakAnalyzer->GetData(row.DrawOffset, fResolution, row.PeakData);
    }
    row.ImageValid = false;
    row.DataValid = true;
}

bool TMultiWaveformPresenter::AnyIncompleteData() const
{
    return std::any_of(fInfo.begin(), fInfo.end(),
        [](const TWaveformInfo& iRow) { return iRow.DataValid && iRow.IncompleteData; });
}

// The owner counts from the first cue-in, the editor from the first unpadded item's time 0. With a
// cue-in of 2 the owner's 10 is 12 here, and SetPosition turns 12 back into 10.
double TMultiWaveformPresenter::GetPosition() const
{
    if (!OnGetPosition || fReleasing)
        return -1;
    return OnGetPosition() + (fInfo.empty() ? 0 : fFirstCueIn);
}

void TMultiWaveformPresenter::SetPosition(double iTime)
{
    if (OnSetPosition)
        OnSetPosition(iTime - (fInfo.empty() ? 0 : fFirstCueIn));
}

bool TMultiWaveformPresenter::PollPosition()
{
    if (!OnGetPosition)
        return false;
    fCurrentPlaybackPosition = GetPosition();
    const int x = TimeToX(fCurrentPlaybackPosition);
    // A movement of less than a pixel would not show, so it causes no redraw.
    if (x == fLastPaintPositionX)
        return false;
    fLastPaintPositionX = x;
    // The position line crosses the rows, so each image is stale, whereas the peaks stay valid.
    for (TWaveformInfo& row : fInfo)
        row.ImageValid = false;
    Changed();
    return true;
}

// --- Hit testing --------------------------------------------------------------------

TWaveformHitInfo TMultiWaveformPresenter::HitTest(int iX, int iY) const
{
    // Finds what lies at a point: the timeline, then a marker or envelope part of a row, then the
    // row's waveform. Outside an item's extent ItemIndex stays -1, even at the height of its row.
    TWaveformHitInfo hit;
    hit.ItemIndex = -1;
    hit.HitX = iX;
    hit.HitY = iY;
    hit.HitAbsolutePosition = XToTime(iX);
    hit.HitOffset = fOffset;
    const QPoint point(iX, iY);
    if (fTimelineRect.contains(point)) {
        hit.HitType = htTimeline;
        return hit;
    }
    // Rows scrolled under the title strip or the timeline are not hit there.
    const bool inArea = iY >= fWaveformAreaOffset && iY < fWaveformAreaOffset + fWaveformAreaHeight;
    for (std::size_t i = 0; inArea && i < fInfo.size(); ++i)
        if (fInfo[i].WaveformRect.contains(point)) {
            hit.ItemIndex = static_cast<int>(i);
            break;
        }
    if (hit.ItemIndex < 0)
        return hit;
    const TWaveformInfo& row = fInfo[static_cast<std::size_t>(hit.ItemIndex)];
    const Ref<IPlaylistItem>& item = row.Item;
    hit.HitPosition = hit.HitAbsolutePosition - row.PlaybackOffset;
    TReadScope read(item.get());
    const double d = item->GetDuration();
    const Ref<IEnvelope> envelope = item->GetVolumeEnvelope();
    const double half = row.DrawRect.height() / 2.0;
    const int centre = static_cast<int>(std::trunc(half + row.DrawRect.top()));
    // Distance of the envelope line from the row's centre at this time; without an envelope it is
    // half the row's height.
    const int dy = envelope ? EnvelopeDY(half, envelope->GetValueAtPosition(hit.HitPosition, d))
                            : static_cast<int>(std::trunc(half));
    const auto xOf = [&](double iItemTime) { return TimeToX(iItemTime + row.PlaybackOffset); };
    // In this editor the envelope option governs the marker tests too.
    TMarkerHitTest test;
    test.X = iX;
    test.Y = iY;
    test.Centre = centre;
    test.DY = dy;
    test.Direction = iY >= centre ? edBelow : edAbove;
    test.XOf = xOf;
    test.Envelope = fOptions.Contains(woVolumeEnvelope);
    test.CuePositions = test.Envelope;
    test.CueData = test.Envelope && fOptions.Contains(woCueData);
    // The first pass wants an exact hit and the second allows one pixel, so a marker directly
    // under the mouse beats its neighbour.
    for (int tolerance = 0; tolerance <= 1; ++tolerance) {
        if (HitItemMarkers(*item, envelope, test, tolerance, hit))
            return hit;
        // The row's edges offer the unset markers there.
        const int start = xOf(0);
        const int end = xOf(d);
        // A cue-in of 0 has no marker of its own, so the item's left edge serves as its handle.
        if (start == iX - tolerance && item->GetCuePosition(ptCueIn) == 0) {
            hit.HitType = htCuePosition;
            hit.CuePositionType = ptCueIn;
            hit.Offset = start - iX + tolerance;
            return hit;
        }
        if (end == iX + tolerance) {
            // Fade-out comes first: the right edge yields a fade-out while that is unset, then a
            // cue-out, and with both set it counts as waveform.
            for (TCuePositionType type : { ptFadeOut, ptCueOut })
                if (item->GetCuePosition(type) == 0) {
                    hit.HitType = htCuePosition;
                    hit.CuePositionType = type;
                    hit.Offset = end - iX + tolerance;
                    return hit;
                }
        }
    }
    hit.HitType = htWaveform;
    return hit;
}

// --- Editing ------------------------------------------------------------------------

void TMultiWaveformPresenter::EndTempEnvelope(TWaveformInfo& ioRow)
{
    // Drops the copy, so the row is drawn with the item's own envelope again; the peaks are not
    // affected.
    ioRow.TempEnvelope = nullptr;
    ioRow.TempEnvelopePoint = nullptr;
    ioRow.OriginalTempEnvelopePoint = nullptr;
    ioRow.ImageValid = false;
}

void TMultiWaveformPresenter::DoAfterOperation()
{
    if (OnAfterOperation)
        OnAfterOperation();
}

void TMultiWaveformPresenter::MouseDown(int iX, int iY, bool /*iShift*/, bool iCtrl)
{
    // This hit stays the reference for the whole drag: moves are measured from it rather than from
    // the previous move, so rounding does not add up.
    fHitInfo = HitTest(iX, iY);
    fMouseDown = true;
    fMouseDownCtrl = iCtrl;
    fMouseMovedWhileDown = false;
    fPaddingDrag = false;
    fLastMouseX = iX;
    fLastMouseY = iY;
    // Pressing a row selects it and pressing empty space clears the selection; the timeline leaves
    // it alone.
    if (fHitInfo.ItemIndex >= 0 && fHitInfo.ItemIndex != fItemIndex)
        SetItemIndex(fHitInfo.ItemIndex);
    else if (fHitInfo.HitType == htNone)
        SetItemIndex(-1);
    if (fHitInfo.ItemIndex < 0)
        return;
    TWaveformInfo& row = Row(fHitInfo.ItemIndex);
    switch (fHitInfo.HitType) {
    case htCuePosition:
        // A later row's cue-in moves the rows after it: it is always previewed first.
        if (!fOptions.Contains(woLiveUpdate)
            || (fHitInfo.ItemIndex > 0 && fHitInfo.CuePositionType == ptCueIn)) {
            row.HaveTempPosition = true;
            row.TempPositionType = fHitInfo.CuePositionType;
            // A marker stored from the end keeps that form: pressed at 190 in an item of 200 s, it
            // starts as -10.
            row.TempPosition = fHitInfo.HitPosition
                - (fHitInfo.CuePositionNegative ? row.Item->GetDuration() : 0);
        }
        break;
    case htEnvelope:
        if (const Ref<IEnvelope> envelope = row.Item->GetVolumeEnvelope()) {
            // The edit runs on a copy with a new point under the mouse. The item's envelope is not
            // touched before MouseUp, so a press without a move leaves no point behind.
            row.TempEnvelope = Supports<IEnvelope>(envelope->CloneList());
            if (row.TempEnvelope)
                row.TempEnvelopePoint = row.TempEnvelope->AddPoint(fHitInfo.HitPosition,
                    ::EnvelopeValueForY(row.DrawRect, fHitInfo.HitY, fHitInfo.EnvelopeDirection));
            row.ImageValid = false;
            Changed();
        }
        break;
    case htEnvelopePoint:
        if (const Ref<IEnvelope> envelope = row.Item->GetVolumeEnvelope()) {
            TReadScope read(envelope.get());
            row.TempEnvelope = Supports<IEnvelope>(envelope->CloneList());
            row.OriginalTempEnvelopePoint = fHitInfo.EnvelopePoint;
            // The copy holds its own point objects, so the pressed point is found there by its
            // index. The original is kept for writing back.
            const std::int32_t index
                = envelope->IndexOf(Ref<IInterface>(fHitInfo.EnvelopePoint.get()));
            if (row.TempEnvelope && index >= 0)
                row.TempEnvelopePoint = row.TempEnvelope->GetItem(index);
            row.ImageValid = false;
            Changed();
        }
        break;
    default:
        break;
    }
}

void TMultiWaveformPresenter::DragItem(int iX, bool iShift)
{
    TWaveformInfo& row = Row(fHitInfo.ItemIndex);
    // Seconds moved since the press, positive to the left.
    const double dt = XToTime(fHitInfo.HitX) - XToTime(iX);
    if (row.Role == wirMultiItem || row.Role == wirSubMultiItem) {
        const double offset = row.MultiMetadata ? row.MultiMetadata->GetOffset() : 0.0;
        // The lower limit keeps the cue-in from falling before the container's start: with a
        // cue-in of 3 the offset can go down to -3.
        row.TempOffset = std::max(offset - dt, -row.Item->GetCuePosition(ptCueIn));
        row.TempOffsetUsed = true;
        row.DataValid = false;
    } else if (fPaddingDrag || (fPaddingAllowed && fMouseDownCtrl) || row.Item->GetPadding() > 0
        || row.TempPadding > 0) {
        // From here the drag remains a padding drag until the button is released. Dragging right
        // lengthens the gap: a padding of 2 moved by 3 s becomes 5, and to the left it ends at 0.
        fPaddingDrag = true;
        row.TempPadding = std::max(row.Item->GetPadding() - dt, 0.0);
        row.DataValid = false;
    } else {
        // The first unpadded row has nothing before it that could be changed, so it stays put.
        if (row.PreviousItemIndex < 0)
            return;
        TWaveformInfo& previous = Row(row.PreviousItemIndex);
        const Ref<IPlaylistItem>& item = previous.Item;
        const double duration = item->GetDuration();
        const TCuePositionType type = iShift ? ptFadeOut : ptStartNext;
        // The item moves because the one before it hands over at another time. If that one plays
        // to 180 and the drag goes 5 s to the left, its marker goes to 175.
        const double wanted = item->GetEffectivePlaybackEnd() - dt;
        // Beyond the earlier item's end no marker can express the gap. At 10 pixels a second and a
        // threshold of 16 this begins more than 1.6 s past the end; the marker preview is then
        // withdrawn in favour of a padding.
        if (fPaddingAllowed && (wanted - duration) * fResolution > fPaddingThreshold) {
            previous.HaveTempPosition = false;
            previous.DataValid = false;
            fPaddingDrag = true;
            row.TempPadding = std::max(row.Item->GetPadding() - dt, 0.0);
            row.DataValid = false;
        } else {
            // The lower limit is 0.001 because 0 would mean that the marker is not set.
            double position = wanted > duration
                ? duration
                : std::clamp(wanted, std::max(item->GetCuePosition(ptCueIn), 0.001),
                    std::max(duration, 0.001));
            // A marker stored from the end stays so: 175 in an item of 200 s is written as -25.
            if (item->GetCuePosition(type) < 0)
                position -= duration;
            previous.HaveTempPosition = true;
            previous.TempPositionType = type;
            previous.TempPosition = position;
            previous.DataValid = false;
        }
    }
    CalcTimes();
}

void TMultiWaveformPresenter::MouseMove(int iX, int iY, bool iShift)
{
    // Remembered even without a pressed button; ShiftChanged repeats the last move with these
    // coordinates.
    fLastMouseX = iX;
    fLastMouseY = iY;
    if (!fMouseDown)
        return;
    // Once the mouse has left the pressed pixel this stays true, so going back to it still counts
    // as a drag.
    if (iX != fHitInfo.HitX || iY != fHitInfo.HitY)
        fMouseMovedWhileDown = true;
    if (!fMouseMovedWhileDown)
        return;
    // Dragging empty space moves the timeline. Pressed at 500 with an offset of 200, a move to 450
    // gives 250.
    if (fHitInfo.HitType == htNone) {
        SetOffset(fHitInfo.HitOffset + fHitInfo.HitX - iX);
        InvalidateAllData();
        return;
    }
    if (fHitInfo.ItemIndex < 0)
        return;
    TWaveformInfo& row = Row(fHitInfo.ItemIndex);
    const double d = row.Item->GetDuration();
    switch (fHitInfo.HitType) {
    case htWaveform:
        DragItem(iX, iShift);
        break;
    case htCuePosition: {
        // Outside the row's rectangle the marker goes to 0, which means unset: pulling a marker
        // off the row removes it.
        double t = 0;
        if (row.DrawRect.contains(iX, iY))
            t = std::clamp(XToTime(iX + fHitInfo.Offset) - row.PlaybackOffset, 0.0, d)
                - (fHitInfo.CuePositionNegative ? d : 0);
        if (fOptions.Contains(woLiveUpdate)
            && !(fHitInfo.ItemIndex > 0 && fHitInfo.CuePositionType == ptCueIn)) {
            // With live update the item is written during the drag and MouseUp finds no temporary
            // value. The excepted cue-in is previewed instead, as in MouseDown.
            row.Item->SetCuePosition(fHitInfo.CuePositionType, t);
        } else {
            row.HaveTempPosition = true;
            row.TempPositionType = fHitInfo.CuePositionType;
            row.TempPosition = t;
            row.DataValid = false;
            CalcTimes();
        }
        break;
    }
    case htCueData:
        // Cue data has no preview: the item is changed with each move, and MouseUp just reports
        // the operation.
        if (fHitInfo.CueDataItem)
            fHitInfo.CueDataItem->SetPosition(
                std::clamp(XToTime(iX + fHitInfo.Offset) - row.PlaybackOffset, 0.0, d));
        break;
    case htEnvelope:
    case htEnvelopePoint: {
        if (!row.TempEnvelope || !row.TempEnvelopePoint)
            break;
        const int x = std::clamp(iX + fHitInfo.Offset, 0, std::max(fTotalWidth - 1, 0));
        int y = iY;
        const int top = row.DrawRect.top();
        const int bottom = row.DrawRect.top() + row.DrawRect.height();
        // Five pixels of slack at either edge hold the point at the row's limit. For a row from
        // 100 to 180, y = 97 counts as 100 and y = 183 as 179, while 90 takes the point out.
        if (y < top && y >= top - 5)
            y = top;
        else if (y >= bottom && y <= bottom + 5)
            y = bottom - 1;
        const Ref<IInterface> point(row.TempEnvelopePoint.get());
        if (y < top || y >= bottom) {
            row.TempEnvelope->Remove(point);
        } else {
            // A point that was pulled out comes back when the mouse returns to the row during the
            // same drag.
            if (row.TempEnvelope->IndexOf(point) < 0)
                row.TempEnvelope->Add(point);
            row.TempEnvelopePoint->SetPosition(std::clamp(XToTime(x) - row.PlaybackOffset, 0.0, d));
            row.TempEnvelopePoint->SetValue(
                ::EnvelopeValueForY(row.DrawRect, y, fHitInfo.EnvelopeDirection));
        }
        row.ImageValid = false;
        break;
    }
    default:
        break;
    }
    Changed();
}

void TMultiWaveformPresenter::ShiftChanged(bool iShift)
{
    // Repeats the last move with the new Shift state. Before the mouse has moved at all, MouseMove
    // ignores this, so Shift alone starts no edit.
    if (fMouseDown)
        MouseMove(fLastMouseX, fLastMouseY, iShift);
}

// Writes the result of the drag to the item and clears the temporary values. A press without a
// move discards them, and OnAfterOperation is called only where a change is taken over.
void TMultiWaveformPresenter::MouseUp(int iX, int /*iY*/)
{
    if (!fMouseDown)
        return;
    fMouseDown = false;
    // The flags are copied and cleared ahead of the early returns below, so the next press starts
    // afresh.
    const bool dragged = fMouseMovedWhileDown;
    fMouseMovedWhileDown = false;
    const bool paddingDrag = fPaddingDrag;
    fPaddingDrag = false;
    // The position jumps to where the button is released, not where it was pressed.
    if (fHitInfo.HitType == htTimeline) {
        SetPosition(XToTime(iX));
        return;
    }
    // The rows may have changed since the press, so the index is checked again.
    if (fHitInfo.ItemIndex < 0 || fHitInfo.ItemIndex >= static_cast<int>(fInfo.size()))
        return;
    TWaveformInfo& row = Row(fHitInfo.ItemIndex);
    switch (fHitInfo.HitType) {
    case htCuePosition:
        if (row.HaveTempPosition) {
            if (dragged)
                row.Item->SetCuePosition(fHitInfo.CuePositionType, row.TempPosition);
            row.HaveTempPosition = false;
            row.DataValid = false;
        }
        if (dragged) {
            CalcTimes();
            DoAfterOperation();
        }
        break;
    case htWaveform:
        if (!dragged)
            break;
        // The order of these branches matches DragItem: offset rows, then padding, then the marker
        // of the earlier item.
        if (row.Role == wirMultiItem || row.Role == wirSubMultiItem) {
            if (row.TempOffsetUsed && row.MultiMetadata)
                row.MultiMetadata->SetOffset(row.TempOffset);
            row.TempOffsetUsed = false;
            row.DataValid = false;
            DoAfterOperation();
        } else if (paddingDrag || row.TempPadding >= 0) {
            if (row.TempPadding >= 0)
                row.Item->SetPadding(row.TempPadding);
            row.TempPadding = -1;
            row.DataValid = false;
            DoAfterOperation();
        } else if (row.PreviousItemIndex >= 0) {
            TWaveformInfo& previous = Row(row.PreviousItemIndex);
            if (previous.HaveTempPosition) {
                previous.Item->SetCuePosition(previous.TempPositionType, previous.TempPosition);
                previous.HaveTempPosition = false;
                previous.DataValid = false;
                DoAfterOperation();
            }
        }
        // Places the rows from the stored values now that the temporary ones are gone.
        CalcTimes();
        break;
    case htEnvelopePoint:
        if (row.TempEnvelope && row.OriginalTempEnvelopePoint) {
            const Ref<IEnvelope> envelope = row.Item->GetVolumeEnvelope();
            // The point is missing from the copy when it was dragged out of the row, and this
            // deletes the original. Otherwise the original object takes over position and value
            // and stays the same point.
            if (row.TempEnvelope->IndexOf(Ref<IInterface>(row.TempEnvelopePoint.get())) < 0) {
                envelope->Remove(Ref<IInterface>(row.OriginalTempEnvelopePoint.get()));
                DoAfterOperation();
            } else if (dragged) {
                row.OriginalTempEnvelopePoint->SetPosition(row.TempEnvelopePoint->GetPosition());
                row.OriginalTempEnvelopePoint->SetValue(row.TempEnvelopePoint->GetValue());
                DoAfterOperation();
            }
        }
        EndTempEnvelope(row);
        break;
    case htEnvelope:
        // A click on the line creates no point, and neither does one that ended outside the row.
        if (dragged && row.TempEnvelope && row.TempEnvelopePoint
            && row.TempEnvelope->IndexOf(Ref<IInterface>(row.TempEnvelopePoint.get())) >= 0) {
            row.Item->GetVolumeEnvelope()->AddPoint(
                row.TempEnvelopePoint->GetPosition(), row.TempEnvelopePoint->GetValue());
            DoAfterOperation();
        }
        EndTempEnvelope(row);
        break;
    case htCueData:
        if (dragged)
            DoAfterOperation();
        break;
    default:
        break;
    }
    Changed();
}

void TMultiWaveformPresenter::DoubleClick()
{
    if (!fPlaylist || fInfo.empty())
        return;
    // The hit comes from the press before the double click, and a reload may have replaced the
    // rows, hence the range check.
    const TWaveformInfo* row
        = fHitInfo.ItemIndex >= 0 && fHitInfo.ItemIndex < static_cast<int>(fInfo.size())
        ? &fInfo[static_cast<std::size_t>(fHitInfo.ItemIndex)]
        : nullptr;
    switch (fHitInfo.HitType) {
    case htNone:
    case htWaveform:
    case htTimeline:
        SetPosition(XToTime(fHitInfo.HitX));
        break;
    case htCuePosition:
        // On a marker the position goes to the marker itself, not to the clicked pixel, so a near
        // miss does not matter.
        if (row)
            SetPosition(row->Item->GetCuePosition(fHitInfo.CuePositionType) + row->PlaybackOffset);
        break;
    case htCueData:
        if (row && fHitInfo.CueDataItem)
            SetPosition(fHitInfo.CueDataItem->GetPosition() + row->PlaybackOffset);
        break;
    default:
        break;
    }
}

// --- Dropped cue position types -----------------------------------------------------

bool TMultiWaveformPresenter::DragCueTypeOver(TCuePositionType iType, int iX, int iY)
{
    // Previews a cue type on the selected row, whichever row the mouse is over. It returns false
    // only without a selected row; outside the waveform the type is still accepted.
    if (fItemIndex < 0 || fItemIndex >= static_cast<int>(fInfo.size()))
        return false;
    TWaveformInfo& row = Row(fItemIndex);
    fCueTypeDrag = true;
    if (row.WaveformRect.contains(iX, iY)) {
        row.HaveTempPosition = true;
        row.TempPositionType = iType;
        row.TempPosition = XToTime(iX) - row.PlaybackOffset;
        fLastDragPosition = row.TempPosition;
    } else if (row.HaveTempPosition) {
        fLastDragPosition = row.TempPosition;
        row.HaveTempPosition = false;
    }
    row.DataValid = false;
    row.ImageValid = false;
    CalcTimes();
    Changed();
    return true;
}

void TMultiWaveformPresenter::DragCueTypeLeave()
{
    // fCueTypeDrag stays set when the drag leaves, and coming back continues through
    // DragCueTypeOver.
    if (!fCueTypeDrag || fItemIndex < 0 || fItemIndex >= static_cast<int>(fInfo.size()))
        return;
    TWaveformInfo& row = Row(fItemIndex);
    if (row.HaveTempPosition)
        fLastDragPosition = row.TempPosition;
    row.HaveTempPosition = false;
    row.DataValid = false;
    CalcTimes();
    Changed();
}

void TMultiWaveformPresenter::DropCueType()
{
    if (!fCueTypeDrag || fItemIndex < 0 || fItemIndex >= static_cast<int>(fInfo.size()))
        return;
    fCueTypeDrag = false;
    TWaveformInfo& row = Row(fItemIndex);
    // The type outlives the preview, because clearing HaveTempPosition leaves TempPositionType
    // alone. It is read before the row is reset.
    const TCuePositionType type = row.TempPositionType;
    row.HaveTempPosition = false;
    row.DataValid = false;
    row.Item->SetCuePosition(type, fLastDragPosition);
    CalcTimes();
    DoAfterOperation();
    Changed();
}

// --- Popup commands -----------------------------------------------------------------

void TMultiWaveformPresenter::PopupAt(int iX, int iY)
{
    // Kept apart from fHitInfo, so that opening a menu does not disturb the hit used by dragging
    // and double clicks.
    fPopupHitInfo = HitTest(iX, iY);
}

Ref<IPlaylistItem> TMultiWaveformPresenter::PopupNextItem() const
{
    // The next item is the one in the row directly below, whatever that row's role is.
    const int row = fPopupHitInfo.ItemIndex;
    if (row < 0 || row + 1 >= static_cast<int>(fInfo.size()))
        return {};
    return fInfo[static_cast<std::size_t>(row) + 1].Item;
}

// Snapping needs the ramp on the next item, whereas the overlay below needs it on the clicked item
// and a row above to overlap with.
bool TMultiWaveformPresenter::CanSnapTo(TCuePositionType iRamp) const
{
    const Ref<IPlaylistItem> next = PopupNextItem();
    return IsRamp(iRamp) && next && next->GetCuePosition(iRamp) > 0;
}

bool TMultiWaveformPresenter::CanRampOverlay(TCuePositionType iRamp) const
{
    const int row = fPopupHitInfo.ItemIndex;
    return IsRamp(iRamp) && fPopupHitInfo.HitType == htWaveform && row > 0
        && row < static_cast<int>(fInfo.size())
        && fInfo[static_cast<std::size_t>(row)].Item->GetCuePosition(iRamp) > 0;
}

bool TMultiWaveformPresenter::CanResetVolumeEnvelope() const
{
    const int row = fPopupHitInfo.ItemIndex;
    if (fPopupHitInfo.HitType != htWaveform || row < 0 || row >= static_cast<int>(fInfo.size()))
        return false;
    const Ref<IEnvelope> envelope = fInfo[static_cast<std::size_t>(row)].Item->GetVolumeEnvelope();
    return envelope && envelope->GetCount() > 0;
}

// Lets the next item b start so early that its ramp point falls on the end of the clicked item a.
void TMultiWaveformPresenter::SnapTo(TCuePositionType iRamp)
{
    if (!CanSnapTo(iRamp))
        return;
    const Ref<IPlaylistItem> a = fInfo[static_cast<std::size_t>(fPopupHitInfo.ItemIndex)].Item;
    const Ref<IPlaylistItem> b = PopupNextItem();
    {
        TUpdateScope update(a.get());
        // Cleared first, so that the old value cannot enter the durations read below.
        a->SetCuePosition(ptStartNext, 0);
        const double r = b->GetEffectiveCuePosition(iRamp) - b->GetEffectiveCuePosition(ptCueIn);
        // If a plays 180 s and b's ramp comes 12 s after its cue-in, rest is 168 and b starts 168
        // s after a's cue-in. If a plays just 10 s, rest is -2, and a gets a padding of 2 where
        // paddings are allowed.
        const double rest = a->GetEffectivePlaybackDuration() - r;
        const double cueIn = a->GetEffectiveCuePosition(ptCueIn);
        if (rest > 0) {
            a->SetPadding(0);
            a->SetCuePosition(ptStartNext, cueIn + rest);
        } else if (fPaddingAllowed) {
            a->SetPadding(-rest);
        } else {
            // B starts with A; a start-next of 0 would mean none, so at the very start it
            // is the first hundredth of a second.
            a->SetPadding(0);
            a->SetCuePosition(ptStartNext, cueIn > 0 ? cueIn : kStartTogether);
        }
    }
    CalcTimes();
    DoAfterOperation();
    Changed();
}

// Starts the clicked item b over the end of the item a above it, held down in volume until its
// ramp point. a's end is its cue-out, or the duration if that is unset.
void TMultiWaveformPresenter::RampOverlay(TCuePositionType iRamp)
{
    if (!CanRampOverlay(iRamp))
        return;
    const auto row = static_cast<std::size_t>(fPopupHitInfo.ItemIndex);
    const Ref<IPlaylistItem> b = fInfo[row].Item;
    const Ref<IPlaylistItem> a = fInfo[row - 1].Item;
    double ramp = b->GetCuePosition(iRamp);
    double r = std::max(ramp - b->GetCuePosition(ptCueIn), 0.0);
    const double cueOut = a->GetCuePosition(ptCueOut);
    const double e = cueOut != 0 ? cueOut : a->GetDuration();
    const double length = e - a->GetCuePosition(ptCueIn);
    // b cannot start before a's cue-in. With 10 s of a and a ramp after 12 s, the ramp point moves
    // 2 s forward and r becomes 10.
    if (length < r) {
        ramp -= r - length;
        r = length;
    }
    // With an end of 200 and r = 12 the next item starts at 188. The lower limit avoids 0, which
    // would mean no start-next.
    a->SetCuePosition(ptStartNext, std::clamp(e - r, 0.001, std::max(a->GetDuration(), 0.001)));
    const double bDuration = b->GetDuration();
    if (const Ref<IEnvelope> envelope = b->GetVolumeEnvelope()) {
        TUpdateScope update(envelope.get());
        // Points from an earlier overlay go first, so repeated use does not pile them up.
        for (const QString& tag : { kRampInTag, kRampFadeTag, kRampFullTag })
            envelope->RemoveByTag(tag);
        envelope->AddPoint(0, -6, kRampInTag);
        // The volume rises over half a second around the ramp point: for a ramp at 12 it stays at
        // -6 until 11.75 and reaches 0 at 12.25. Both times are kept inside the item.
        envelope->AddPoint(std::clamp(ramp - 0.25, 0.0, bDuration), -6, kRampFadeTag);
        envelope->AddPoint(std::clamp(ramp + 0.25, 0.0, bDuration), 0, kRampFullTag);
    }
    CalcTimes();
    DoAfterOperation();
    Changed();
}

void TMultiWaveformPresenter::ResetVolumeEnvelope()
{
    if (!CanResetVolumeEnvelope())
        return;
    if (const Ref<IEnvelope> envelope
        = fInfo[static_cast<std::size_t>(fPopupHitInfo.ItemIndex)].Item->GetVolumeEnvelope())
        envelope->Clear();
    Changed();
}

// --- Messages -----------------------------------------------------------------------

void TMultiWaveformPresenter::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    // Item changes reported by the playlist carry a list of object ids and what changed; other
    // messages are matched to rows by their sender.
    const QString type = iMessage->GetMessageType();
    if (type == QLatin1String("PLAYLIST_ITEMCHANGE")) {
        if (const auto changes = Supports<IObjectsChangeMessage>(iMessage))
            for (const TObjectChanges& change : changes->GetChanges())
                for (TWaveformInfo& row : fInfo)
                    if (const auto observable = Supports<IObservable>(row.Item);
                        observable && observable->GetObjectID() == change.ObjectID) {
                        // The search goes on after a match, because one item can stand in several
                        // rows. Peaks are fetched again only for changes that affect them.
                        row.ImageValid = false;
                        if (change.ChangedDetails & kWaveformReloadPeaksFlag)
                            row.DataValid = false;
                    }
        // A changed cue position, padding or duration can move the rows after the item, so all are
        // placed anew.
        CalcTimes();
        Changed();
        return;
    }
    bool changed = false;
    for (TWaveformInfo& row : fInfo) {
        const auto item = Supports<IObservable>(row.Item);
        if (item && iMessage->GetSender() == item->GetObjectID()) {
            row.ImageValid = false;
            changed = true;
        }
        const auto analyzer = Supports<IObservable>(row.PeakAnalyzer);
        if (type == QLatin1String("DATA_READY") && analyzer
            && iMessage->GetSender() == analyzer->GetObjectID()) {
            // The analyzer has more peaks, so the next paint calls GetData again; this continues
            // until the row's data is complete.
            row.DataValid = false;
            changed = true;
        }
    }
    if (changed)
        Changed();
}
