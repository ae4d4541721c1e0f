/*
 * Breaks the meter into coloured boxes and hands them to a visitor; drawing is just a visitor that
 * fills each box. PeakmeterBoxes lays the background and splits the area into one bar per channel,
 * and VisitBar splits a bar into its clip box and segments. Order matters, because later boxes
 * paint over the background. Geometry uses exclusive right and bottom edges throughout, and boxes
 * without area are dropped in one place, so cramped sizes need no checks elsewhere.
 */
#include "gui/widgets/PeakmeterDrawing.h"

#include "gui/widgets/PeakmeterState.h"
#include "gui/framework/QtColor.h"
#include "gui/framework/SkinManagerIntf.h"

#include "core/TextRoutines.h"

#include <QPainter>

#include <array>

namespace {

// A box from its edges, right and bottom exclusive; nothing for an empty one.
void VisitBox(const TPeakmeterBoxVisitor& iVisit, int iLeft, int iTop, int iRight, int iBottom,
    TPeakmeterColor iColor)
{
    if (iRight > iLeft && iBottom > iTop)
        iVisit(QRect(iLeft, iTop, iRight - iLeft, iBottom - iTop), iColor);
}

// One channel's bar in edge coordinates.
struct TPeakmeterBar {
    int Left;
    int Top;
    int Right;
    int Bottom;
};

// Emits the clip box at the far end, right or top, then the segments from the low end upwards. A
// segment's colour follows its own place on the scale, so a loud level leaves the lower segments
// in their usual colours.
void VisitBar(const TPeakmeterBar& iBar, bool iHorizontal, float iLevel, bool iClip,
    const TPeakmeterSkin& iSkin, TPeakmeterOptions iOptions, const TPeakmeterSettings& iSettings,
    const TPeakmeterBoxVisitor& iVisit)
{
    const int length = iHorizontal ? iBar.Right - iBar.Left : iBar.Bottom - iBar.Top;
    if (iOptions.Contains(pmoOverloadIndicator)) {
        const int clipWidth = iSkin.Dimension(pdClipWidth);
        const TPeakmeterColor color = iClip ? pcClip : pcInactive;
        if (iHorizontal)
            VisitBox(iVisit, iBar.Right - clipWidth, iBar.Top, iBar.Right, iBar.Bottom, color);
        else
            VisitBox(iVisit, iBar.Left, iBar.Top, iBar.Right, iBar.Top + clipWidth, color);
    }
    const int count = PeakmeterSegmentCount(length, iSkin, iOptions);
    const int pitch = iSkin.Dimension(pdTotalWidth);
    for (int i = 1; i <= count; ++i) {
        // Segment i stands for the level at its upper end, i / count of the scale: with 48
        // segments the first needs the level at 1/48, the last the one at full scale.
        const float s = static_cast<float>(
            MeterPositionToDB(0, static_cast<double>(i) / static_cast<double>(count)));
        TPeakmeterColor color = pcInactive;
        TPeakmeterDimension width = pdInactiveWidth;
        // Written as a negation so that a NaN level lands here; iLevel < s would be false for it
        // and let the segment light up.
        if (!(iLevel >= s)) {
            // Below the segment (or not comparable): unlit.
        } else if (s >= iSettings.OverloadThreshold) {
            color = pcOverload;
            width = pdOverloadWidth;
        } else if (s < iSettings.Headroom) {
            color = pcActive;
            width = pdActiveWidth;
        } else {
            color = pcHeadroom;
            width = pdHeadroomWidth;
        }
        // The painted width varies with the state but the pitch does not, so segments keep their
        // places when they light up. With pitch 4 and width 3, one pixel of background stays
        // between them.
        const int painted = iSkin.Dimension(width);
        if (iHorizontal) {
            const int start = iBar.Left + (i - 1) * pitch;
            VisitBox(iVisit, start, iBar.Top, start + painted, iBar.Bottom, color);
        } else {
            // Vertical bars fill upwards, so the first segment ends at the bottom edge.
            const int end = iBar.Bottom - (i - 1) * pitch;
            VisitBox(iVisit, iBar.Left, end - painted, iBar.Right, end, color);
        }
    }
}

} // namespace

std::int32_t PeakmeterSegmentCount(
    std::int32_t iLength, const TPeakmeterSkin& iSkin, TPeakmeterOptions iOptions)
{
    const std::int32_t pitch = iSkin.Dimension(pdTotalWidth);
    // Also guards the division below against a zero pitch.
    if (pitch < 1)
        return 0;
    // The clip box and the gap before it are taken off first: a length of 200, clip width 6, gap 2
    // and pitch 4 leave 192 / 4 = 48 segments. A remainder stays unused.
    std::int32_t scale = iLength;
    if (iOptions.Contains(pmoOverloadIndicator))
        scale -= iSkin.Dimension(pdClipWidth) + iSkin.Dimension(pdOverloadPadding);
    return scale > 0 ? scale / pitch : 0;
}

void PeakmeterBoxes(const QRect& iRect, TPeakmeterOrientation iOrientation,
    const TPeakmeterSkin& iSkin, TPeakmeterOptions iOptions, const TPeakmeterSettings& iSettings,
    const TPeakmeterState& iState, std::int64_t iNow, const TPeakmeterBoxVisitor& iVisit)
{
    const int left = iRect.left();
    const int top = iRect.top();
    // QRect::right() would be one less, as it names the last pixel inside.
    const int right = left + iRect.width();
    const int bottom = top + iRect.height();
    const int n = static_cast<int>(iState.ChannelInfo.size());
    if (n == 0) {
        VisitBox(iVisit, left, top, right, bottom, pcEmptyBackground);
        return;
    }
    VisitBox(iVisit, left, top, right, bottom, pcBackground);

    const int hMargin = iSkin.Dimension(pdHorizontalMargin);
    const int vMargin = iSkin.Dimension(pdVerticalMargin);
    const int padding = iSkin.Dimension(pdPadding);
    const bool horizontal = iOrientation == poHorizontal;
    // The margins and the n - 1 gaps come off before the split: height 20, margin 2, padding 2 and
    // two channels give (20 - 4 - 2) / 2 = 7, with bars at 2 to 9 and 11 to 18. n is not zero
    // here, thanks to the return above.
    const int thickness = horizontal ? (iRect.height() - 2 * vMargin - (n - 1) * padding) / n
                                     : (iRect.width() - 2 * hMargin - (n - 1) * padding) / n;
    for (int c = 0; c < n; ++c) {
        const TChannelInfo& channel = iState.ChannelInfo[static_cast<std::size_t>(c)];
        TPeakmeterBar bar {};
        if (horizontal) {
            bar.Left = left + hMargin;
            bar.Right = right - hMargin;
            bar.Top = top + vMargin + c * (thickness + padding);
            bar.Bottom = bar.Top + thickness;
        } else {
            bar.Top = top + vMargin;
            bar.Bottom = bottom - vMargin;
            bar.Left = left + hMargin + c * (thickness + padding);
            bar.Right = bar.Left + thickness;
        }
        // "Never" is no overload, however early the clock stands.
        const bool clip = !iState.Muted && channel.LastOverload != 0
            && iNow - channel.LastOverload <= iSettings.ClipTimeoutMs;
        // Muting replaces only the drawn level, so the bars stay visible with unlit segments and
        // the channel's own values are untouched.
        const float level = iState.Muted ? -999.0f : channel.DrawLevel;
        VisitBar(bar, horizontal, level, clip, iSkin, iOptions, iSettings, iVisit);
    }
}

void DrawPeakmeter(QPainter& iCanvas, const QRect& iRect, TPeakmeterOrientation iOrientation,
    ISkinManager* iSkinManager, const TPeakmeterSkin& iSkin, TPeakmeterOptions iOptions,
    const TPeakmeterSettings& iSettings, const TPeakmeterState& iState, std::int64_t iNow)
{
    // Colours are looked up once per paint rather than per box, and again on the next paint, so a
    // changed skin colour shows then. Without a skin manager each entry is clNone.
    std::array<QColor, kPeakmeterColorCount> colors;
    for (int i = 0; i < kPeakmeterColorCount; ++i)
        colors[static_cast<std::size_t>(i)]
            = ToQColor(iSkinManager ? iSkinManager->GetEffectiveColor(iSkin.Colors[i]) : clNone);
    PeakmeterBoxes(iRect, iOrientation, iSkin, iOptions, iSettings, iState, iNow,
        [&](const QRect& iBox, TPeakmeterColor iColor) { iCanvas.fillRect(iBox, colors[iColor]); });
}
