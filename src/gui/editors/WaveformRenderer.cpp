/*
 * Paints one item's waveform into an image in layers, each covering the last: inactive fill, item
 * background, peak columns, volume envelope, position line, then cue and part markers with their
 * texts. Cue positions are first resolved to seconds from the start, and both the column gains and
 * the markers use those resolved values, so a dragged position moves the colours, the fades and
 * its line together. Times become pixels through WaveformTimeToX, and columns become times through
 * its inverse. The peak loop writes pixels directly between two painter phases, while everything
 * after it goes through one clipped painter.
 */
#include "gui/editors/WaveformRenderer.h"

#include "gui/editors/WaveformSkin.h"

#include "gui/framework/QtColor.h"
#include "gui/framework/SkinManagerIntf.h"

#include "playlist/CuePositionRoutines.h"
#include "playlist/intf/ContainerItemIntf.h"

#include "core/DateTimeRoutines.h"
#include "core/EnumRoutines.h"
#include "core/Exception.h"
#include "core/TextRoutines.h"
#include "core/UpdateScope.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// The skin entry may refer to another colour, so the manager resolves it first; rgb() then gives
// an opaque pixel value that FillColumn can store as it is.
QRgb Rgb(ISkinManager& iManager, const TWaveformSkin& iSkin, TWaveformColor iColor)
{
    return ToQColor(iManager.GetEffectiveColor(iSkin.Color(iColor))).rgb();
}

// Integer division per channel, so 192 becomes 64; the hue stays roughly the same while the column
// darkens.
QRgb Dim(QRgb iColor)
{
    return qRgb(qRed(iColor) / 3, qGreen(iColor) / 3, qBlue(iColor) / 3);
}

// Pixels [iY1, iY2) of column iX, clipped to [iTop, iBottom).
void FillColumn(QImage& ioImage, int iX, int iY1, int iY2, int iTop, int iBottom, QRgb iColor)
{
    // Callers may pass rows outside the area, as peaks above full scale do; clipping here keeps
    // the writes inside the column. A range left empty draws nothing.
    iY1 = std::max(iY1, iTop);
    iY2 = std::min(iY2, iBottom);
    // bytesPerLine counts bytes and the pointer steps in 4-byte pixels, hence the division; this
    // is why the image must have 32 bits per pixel.
    const qsizetype stride = ioImage.bytesPerLine() / 4;
    auto* pixel = reinterpret_cast<QRgb*>(ioImage.bits()) + iY1 * stride + iX;
    for (int y = iY1; y < iY2; ++y, pixel += stride)
        *pixel = iColor;
}

// Whether the caption and time of the type go to the right of its marker.
bool TextToTheRight(TCuePositionType iType)
{
    // Types not listed put their text to the left of the marker.
    switch (iType) {
    case ptCueIn:
    case ptFadeIn:
    case ptRamp1:
    case ptRamp2:
    case ptRamp3:
    case ptHookFade:
    case ptHookOut:
    case ptLoopOut:
    case ptPreroll:
        return true;
    default:
        return false;
    }
}

// The texts drawn on one line of the markers (their labels at the top, their times at the
// bottom): a text that would cover one drawn before goes a line further in (down from the
// top, up from the bottom), as far as the area lets it.
struct TMarkerTextLine {
    // Top of the first line, in image pixels.
    int Y;
    // A line's height and sign: the way further lines go.
    int Step;
    // How many lines may be tried, at least 1; the last one takes the text even if it covers
    // another.
    int Lines;
    // Boxes already drawn on any of the lines; it grows with each text, so the order of drawing
    // decides who gets the first line.
    std::vector<QRect> Taken;
};

// Text on the area's background right of iX (or left of it), on the first line of ioLine
// where it covers no text drawn before.
void DrawMarkerText(QPainter& ioPainter, const QFontMetrics& iMetrics, const QString& iText, int iX,
    bool iRight, TMarkerTextLine& ioLine, const QColor& iBackground)
{
    const int width = iMetrics.horizontalAdvance(iText);
    // Leaves a gap of 4 pixels between marker and text on either side.
    const int left = iRight ? iX + 4 : iX - 4 - width;
    QRect box(left, ioLine.Y, width, iMetrics.height());
    // Each pass tests the box where it now stands and moves it on only if it is covered. With 3
    // lines the first two are tested and the third is accepted untested, so the loop always ends
    // with a place for the text.
    for (int line = 1; line < ioLine.Lines; ++line) {
        const bool covers = std::any_of(ioLine.Taken.begin(), ioLine.Taken.end(),
            [&](const QRect& iTaken) { return iTaken.intersects(box); });
        if (!covers)
            break;
        box.moveTop(ioLine.Y + line * ioLine.Step);
    }
    // Recorded before the next text is placed, so that later ones step around this one.
    ioLine.Taken.push_back(box);
    ioPainter.fillRect(box, iBackground);
    // drawText takes the baseline, not the top, so the ascent is added.
    ioPainter.drawText(box.left(), box.top() + iMetrics.ascent(), iText);
}

QString MarkerTime(double iSeconds)
{
    // Formats the absolute value and puts the sign in front, since positions counted from the
    // item's end are negative.
    QString text = FormatTimeValue(QStringLiteral("hh:n!n:ss.zzz"), true, std::abs(iSeconds));
    if (iSeconds < 0)
        text.prepend(QLatin1Char('-'));
    return text;
}

} // namespace

int WaveformTimeToX(double iTime, double iDrawOffset, double iResolution)
{
    // Rounds toward zero: 2.5 s with an offset of 1 s at 100 pixels per second gives 150.
    const double x = std::trunc((iTime - iDrawOffset) * iResolution);
    // Written as a negated range test so that NaN, which fails every comparison, also ends in -1
    // instead of an undefined conversion to int.
    if (!(x >= std::numeric_limits<int>::min() && x <= std::numeric_limits<int>::max()))
        return -1;
    return static_cast<int>(x);
}

void DrawWaveform(QImage& iImage, const QRect& iRect, const TWaveformDrawParams& iParams)
{
    const int width = iRect.width();
    // The peaks are matched against the full rectangle, not its part inside the image, because
    // they are indexed from the rectangle's left edge.
    if (!iParams.PeakData || static_cast<int>(iParams.PeakData->size()) != width)
        throw Exception(QStringLiteral("Data array length does not match drawing rect size"));
    ISkinManager& manager = *iParams.SkinManager;
    const TWaveformSkin& skin = *iParams.Skin;
    const QRect rect = iRect.intersected(iImage.rect());
    if (rect.isEmpty())
        return;
    {
        // The painter lives in its own block so that it has ended before the pixels are written
        // directly below.
        QPainter painter(&iImage);
        painter.fillRect(rect, QColor::fromRgb(Rgb(manager, skin, wcInactive)));
    }
    const Ref<IPlaylistItem>& item = iParams.Item;
    // Without a cueable item, a duration or a scale the picture stays a plain inactive area; the
    // resolution is a divisor further down and must not be 0.
    if (!item || !item->IsCueable() || item->GetDuration() == 0 || iParams.Resolution == 0)
        return;
    // Stays in force until the function returns, so the item reads below all fall within one
    // scope.
    TReadScope readScope(item.get());
    const double duration = item->GetDuration();
    const double resolution = iParams.Resolution;
    const double drawOffset = iParams.DrawOffset;
    const TWaveformOptions options = iParams.Options;
    // Maps item seconds to image x by adding the rectangle's left edge; the -1 for a time that
    // does not fit is passed on unshifted.
    auto xOf = [&](double iTime) {
        const int x = WaveformTimeToX(iTime, drawOffset, resolution);
        return x == -1 ? -1 : x + iRect.left();
    };

    // The copy being edited wins, so both the curve and the column gains follow the edit.
    const Ref<IEnvelope> envelope
        = iParams.TempEnvelope ? iParams.TempEnvelope : item->GetVolumeEnvelope();
    TTimeValueArray pointPositions;
    TEnvelopeValueArray pointValues;
    if (envelope)
        envelope->GetSortedPoints(pointPositions, pointValues);

    TCuePositions stored;
    for (int i = 0; i < kCuePositionTypeCount; ++i)
        stored.Positions[i] = item->GetCuePosition(static_cast<TCuePositionType>(i));
    // Must come before the effective positions are worked out, or the fades and markers would
    // still use the stored value.
    if (iParams.HaveTempPosition)
        stored[iParams.TempPositionType] = iParams.TempPosition;
    TCuePositions effective;
    // A negative position counts back from the end: -5 in an item of 200 seconds becomes 195.
    for (int i = 0; i < kCuePositionTypeCount; ++i)
        effective.Positions[i]
            = stored.Positions[i] >= 0 ? stored.Positions[i] : duration + stored.Positions[i];
    const double fadeEnd
        = CalcFadeEnd(iParams.Instance, effective, duration, item->GetFadeDuration());
    const double fadeOut = effective[ptFadeOut];
    const double cueIn = std::max(effective[ptCueIn], 0.0);
    double fadeIn = effective[ptFadeIn];
    // A fade-in that ends at or before the cue-in is no fade; 0 switches it off below and keeps
    // cueIn - fadeIn from being a zero divisor.
    if (fadeIn <= cueIn)
        fadeIn = 0;
    const double cueOut = effective[ptCueOut];

    // The item's own span, cut to the visible rectangle; what lies outside it keeps the inactive
    // colour. The right edge is exclusive.
    const int areaLeft = std::max(xOf(0), rect.left());
    const int areaRight = std::min(rect.right() + 1, xOf(duration));
    const int top = rect.top();
    const int height = rect.height();
    const int bottom = top + height;
    const int centre = top + height / 2;
    if (areaRight <= areaLeft)
        return;
    const QRgb background = Rgb(manager, skin, wcBackground);
    {
        QPainter painter(&iImage);
        painter.fillRect(QRect(areaLeft, top, areaRight - areaLeft, height), background);
    }

    // Peak columns.
    const QRgb colors[4] = { Rgb(manager, skin, wcCue), Rgb(manager, skin, wcPlayed),
        Rgb(manager, skin, wcFocused), Rgb(manager, skin, wcNormal) };
    const QRgb dimmed[4] = { Dim(colors[0]), Dim(colors[1]), Dim(colors[2]), Dim(colors[3]) };
    const bool useEnvelope = options.Contains(woVolumeEnvelope) && envelope;
    const bool playedColor = options.Contains(woCurrentPositionColor) && iParams.Position > 0;
    const double amplification = item->GetAmplification();
    const double half = height / 2.0;
    const TSingleArray& peaks = *iParams.PeakData;
    for (int x = areaLeft; x < areaRight; ++x) {
        // Counted from the unclipped rectangle, so peaks keep their places when its left part is
        // outside the image.
        const int column = x - iRect.left();
        const double t = column / resolution + drawOffset;
        // Envelope value and amplification are both in decibels and so add up; the amplification
        // counts even when the envelope is not shown. The sum is capped at 100 before it becomes a
        // linear factor.
        double gain = (useEnvelope ? envelope->GetValueAtPosition(t, duration) : 0) + amplification;
        gain = std::min(gain, 100.0);
        double f = DBToFactor(static_cast<float>(gain));
        // Silent up to the cue-in, then linear up to fadeIn: with cue-in 2 and fadeIn 6, second 3
        // gives 1 - (-3 / -4) = 0.25.
        if (fadeIn > 0 && t < fadeIn)
            f = t <= cueIn ? 0 : f * (1 - (t - fadeIn) / (cueIn - fadeIn));
        // Linear down to fadeEnd, then silent: from 100 to 104, second 103 keeps 0.25. The
        // division is reached only when fadeEnd lies after fadeOut, so it is never by zero.
        if (fadeOut > 0 && t >= fadeOut)
            f = t < fadeEnd ? f * (1 - (t - fadeOut) / (fadeEnd - fadeOut)) : 0;
        // Index into the colour tables; the first match wins, so the part outside the cues keeps
        // its colour even when played or focused.
        int kind = 3;
        if (t < effective[ptCueIn] || (cueOut > 0 && t >= cueOut))
            kind = 0;
        else if (playedColor && t < iParams.Position)
            kind = 1;
        else if (iParams.Focused)
            kind = 2;
        double p
            = std::clamp(static_cast<double>(peaks[static_cast<std::size_t>(column)]), -2.0, 2.0);
        // The unattenuated peak goes first and the real one over it, leaving the lost part visible
        // as a dim border.
        if (f < 1) {
            FillColumn(iImage, x, top + static_cast<int>(std::trunc(half * (1 - p))),
                std::max(top + static_cast<int>(std::trunc(half * (1 + p))), centre + 1), top,
                bottom, dimmed[kind]);
        }
        p *= f;
        // Symmetric about the centre: with height 100 a peak of 0.5 fills rows 25 to 74. The lower
        // bound of centre + 1 keeps one row for silence.
        FillColumn(iImage, x, top + static_cast<int>(std::trunc(half * (1 - p))),
            std::max(top + static_cast<int>(std::trunc(half * (1 + p))), centre + 1), top, bottom,
            colors[kind]);
    }

    QPainter painter(&iImage);
    painter.setClipRect(rect);
    auto pen = [&](QRgb iColor, int iWidth) {
        painter.setPen(QPen(QColor::fromRgb(iColor), iWidth, Qt::SolidLine, Qt::FlatCap));
    };

    // Volume envelope.
    if (options.Contains(woVolumeEnvelope)) {
        // Distance from the centre line; the factor is limited to 0..1, so 0 dB and above sit at
        // the edge of the area.
        auto dy = [&](double iValue) {
            return static_cast<int>(std::trunc(half
                * std::min(
                    std::max(static_cast<double>(DBToFactor(static_cast<float>(iValue))), 0.0),
                    1.0)));
        };
        const int n = static_cast<int>(pointPositions.size());
        // Two extra points pin the curve to 0 dB at the item's start and end; without envelope
        // points only a flat line along each edge remains.
        QPolygon upper(n + 2);
        QPolygon lower(n + 2);
        upper[0] = QPoint(xOf(0), centre - dy(0));
        lower[0] = QPoint(xOf(0), centre + dy(0));
        for (int i = 0; i < n; ++i) {
            const int x = xOf(pointPositions[i]);
            upper[i + 1] = QPoint(x, centre - dy(pointValues[i]));
            lower[i + 1] = QPoint(x, centre + dy(pointValues[i]));
        }
        upper[n + 1] = QPoint(xOf(duration), centre - dy(0));
        lower[n + 1] = QPoint(xOf(duration), centre + dy(0));
        pen(Rgb(manager, skin, wcEnvelopeLine), skin.Dimension(wdEnvelopeLineWidth));
        painter.setBrush(QColor::fromRgb(Rgb(manager, skin, wcEnvelope)));
        // The polygon closes along the edge, so the brush fills the space between the edge and the
        // curve, which is what the envelope takes away.
        painter.drawPolygon(upper);
        painter.drawPolygon(lower);
        const QColor box = QColor::fromRgb(Rgb(manager, skin, wcEnvelopeBox));
        // Runs from 1 to n to skip the two added end points, which are not points of the envelope.
        for (int i = 1; i <= n; ++i) {
            painter.fillRect(QRect(upper[i].x() - 1, upper[i].y() - 2, 4, 5), box);
            painter.fillRect(QRect(lower[i].x() - 1, lower[i].y() - 2, 4, 5), box);
        }
        // Resets the fill so that it does not carry over to later shapes.
        painter.setBrush(Qt::NoBrush);
    }

    // Position line.
    if (options.Contains(woCurrentPositionLine)) {
        pen(Rgb(manager, skin, wcPosition), skin.Dimension(wdPositionLineWidth));
        const int x = xOf(iParams.Position);
        painter.drawLine(x, top, x, bottom - 1);
    }

    if (!options.Contains(woCueData))
        return;
    const QFont font = skin.Font(wfCuePosition).ToFont();
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const QColor textBackground = QColor::fromRgb(background);
    const int textBottom = bottom - metrics.height() - 2;
    // Half the height for the labels from the top, half for the times from the bottom.
    const int lines = std::max(1, (bottom - top) / 2 / std::max(1, metrics.height()));
    // Labels step down from the top and times step up from the bottom, each at most through its
    // own half, so the two groups stay apart.
    TMarkerTextLine labels { top + 1, metrics.height(), lines, {} };
    TMarkerTextLine times { textBottom, -metrics.height(), lines, {} };

    // Cue position markers.
    for (int i = 0; i < kCuePositionTypeCount; ++i) {
        const auto type = static_cast<TCuePositionType>(i);
        // Positions at 0 or before the start get no marker.
        if (effective[type] <= 0)
            continue;
        const QRgb color
            = ToQColor(CuePositionCategoryToColor(CuePositionTypeToCategory(type))).rgb();
        pen(color, skin.Dimension(wdCueMarkerLineWidth));
        const int x = xOf(effective[type]);
        painter.drawLine(x, top, x, bottom - 1);
        if (options.Contains(woFadeEnvelope)) {
            if (type == ptFadeOut && fadeOut < fadeEnd) {
                pen(color, skin.Dimension(wdFadeLineWidth));
                // The two lines meet at mid-height where the fade reaches silence, forming a wedge
                // that opens toward the fade marker.
                const QPoint tip(xOf(fadeEnd), top + static_cast<int>(std::trunc(half)));
                painter.drawLine(QPoint(x, top), tip);
                painter.drawLine(tip, QPoint(x, bottom - 1));
            } else if (type == ptFadeIn && fadeIn > 0) {
                pen(color, skin.Dimension(wdFadeLineWidth));
                const QPoint tip(xOf(cueIn), top + static_cast<int>(std::trunc(half)));
                painter.drawLine(QPoint(x, top), tip);
                painter.drawLine(tip, QPoint(x, bottom - 1));
            }
        }
        painter.setPen(QColor::fromRgb(color));
        const bool right = TextToTheRight(type);
        if (options.Contains(woCueDataLabel))
            DrawMarkerText(painter, metrics,
                EnumValueToCaption(&EnumTypeInfo<TCuePositionType>(), i), x, right, labels,
                textBackground);
        // Shows the stored value, not the resolved one: a position of -5 in a 200-second item has
        // its line at 195 but a negative time as text.
        if (options.Contains(woCueDataPosition))
            DrawMarkerText(
                painter, metrics, MarkerTime(stored[type]), x, right, times, textBackground);
    }

    // Cue data and part markers.
    const QRgb cueDataColor = Rgb(manager, skin, wcCueData);
    // Uses the same two text lines as the cue positions, so these texts also step aside for the
    // ones drawn above.
    auto marker = [&](double iPosition, const QString& iLabel) {
        pen(cueDataColor, skin.Dimension(wdCueMarkerLineWidth));
        const int x = xOf(iPosition);
        painter.drawLine(x, top, x, bottom - 1);
        painter.setPen(QColor::fromRgb(cueDataColor));
        if (options.Contains(woCueDataLabel))
            DrawMarkerText(painter, metrics, iLabel, x, true, labels, textBackground);
        if (options.Contains(woCueDataPosition))
            DrawMarkerText(painter, metrics, MarkerTime(iPosition), x, true, times, textBackground);
    };
    if (const Ref<ICueData> cueData = item->GetCueData())
        for (std::int32_t i = 0; i < cueData->GetCount(); ++i)
            if (const Ref<ICueDataItem> entry = cueData->GetItem(i))
                marker(entry->GetPosition(), entry->GetParameters());
    // Only an already cached part list is used; without one no part markers appear.
    if (const auto aggregated = Supports<IAggregatedPlaylistItem>(item))
        if (const Ref<IMultiPlaylist> parts = aggregated->GetCachedMultiPlaylist())
            for (std::int32_t i = 0; i < parts->GetCount(); ++i) {
                const Ref<IPlaylistItem> part = parts->GetItem(i);
                const Ref<IMultiPlaylistItemMetadata> metadata = parts->GetMultiMetadata(i);
                // A part's marker sits at its cue-in within the whole item: offset 60 with cue-in
                // 3 gives 63.
                if (part && metadata)
                    marker(metadata->GetOffset() + part->GetCuePosition(ptCueIn), part->GetTitle());
            }
}
