/*
 * Chooses a readable spacing for time labels and paints ticks, labels and the position line into
 * an image. The step comes from the pixel width of the longest label and the resolution, and the
 * drawing code then walks the multiples of that step across the visible part. The image must be
 * sized before anything is drawn, because both drawing methods do nothing on a null image.
 */
#include "gui/editors/WaveformTimeline.h"

#include "gui/editors/WaveformSkin.h"

#include "gui/framework/QtColor.h"
#include "gui/framework/SkinManagerIntf.h"

#include "core/DateTimeRoutines.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// i raised to the next divisor of iUnit (up to iUnit itself; above it i stays).
int NextDivisor(int i, int iUnit)
{
    // i must be at least 1, or the remainder would divide by zero; the callers pass a ceiling of a
    // positive number. The loop ends at iUnit at the latest: 7 with unit 60 becomes 10.
    while (i <= iUnit && iUnit % i != 0)
        ++i;
    return i;
}

} // namespace

TTimelineStep TimelineStep(int iLabelWidth, double iResolution)
{
    TTimelineStep result;
    if (iResolution == 0)
        return result;
    // The seconds covered by one and a half labels. Labels of 100 pixels at 20 pixels per second
    // give 7.5, which is rounded up to 8 and then to the divisor 10.
    const auto raw = static_cast<float>(iLabelWidth * 1.5 / iResolution);
    if (raw <= 0)
        return result;
    if (raw >= 3600) {
        result.Seconds = std::ceil(raw / 3600.0f) * 3600.0;
    } else if (raw >= 60) {
        result.Seconds = NextDivisor(static_cast<int>(std::ceil(raw / 60.0f)), 60) * 60.0;
    } else if (raw >= 1) {
        result.Seconds = NextDivisor(static_cast<int>(std::ceil(raw)), 60);
    } else {
        // Works in whole milliseconds: 0.375 s becomes 375, the next divisor of 1000 is 500, so
        // the step is 0.5 s.
        result.Seconds = NextDivisor(static_cast<int>(std::ceil(raw * 1000.0f)), 1000) / 1000.0;
    }
    result.Format
        = result.Seconds >= 1 ? QStringLiteral("hh:n!n:ss") : QStringLiteral("hh:n!n:ss.zzz");
    return result;
}

void TWaveformTimelineBitmap::AdjustHeight(const TWaveformSkin& iSkin, int iWidth)
{
    const QFontMetrics metrics(iSkin.Font(wfTimeline).ToFont());
    SetSize(iWidth, metrics.height() + 4);
}

void TWaveformTimelineBitmap::SetSize(int iWidth, int iHeight)
{
    iWidth = std::max(iWidth, 0);
    iHeight = std::max(iHeight, 0);
    // A new image has undefined pixels until it is drawn; an unchanged size keeps the current
    // picture. A width or height of 0 leaves a null image.
    if (fImage.width() != iWidth || fImage.height() != iHeight)
        fImage = QImage(iWidth, iHeight, QImage::Format_RGB32);
}

void TWaveformTimelineBitmap::DrawEmpty(
    const TWaveformSkin& iSkin, ISkinManager& iSkinManager, bool iActive)
{
    if (fImage.isNull())
        return;
    fImage.fill(ToQColor(
        iSkinManager.GetEffectiveColor(iSkin.Color(iActive ? wcTimelineBackground : wcInactive))));
}

void TWaveformTimelineBitmap::DrawTimeline(const TWaveformSkin& iSkin, ISkinManager& iSkinManager,
    double iPlaybackOffset, double iCurrentPosition, int iDrawOffset, double iResolution)
{
    DrawEmpty(iSkin, iSkinManager, true);
    if (fImage.isNull() || iResolution == 0)
        return;
    QPainter painter(&fImage);
    const QColor color = ToQColor(iSkinManager.GetEffectiveColor(iSkin.Color(wcTimeline)));
    painter.setPen(QPen(color, 1));
    const QFont font = iSkin.Font(wfTimeline).ToFont();
    painter.setFont(font);
    const QFontMetrics metrics(font);
    // Measured with milliseconds even if the labels later omit them, because the step that decides
    // the format depends on this width. Room for a minus sign is added only with a positive
    // offset, which puts times before label zero.
    const int labelWidth = metrics.horizontalAdvance(
        iPlaybackOffset > 0 ? QStringLiteral("-00:00:00.000") : QStringLiteral("00:00:00.000"));
    const TTimelineStep step = TimelineStep(labelWidth, iResolution);
    if (step.Seconds > 0) {
        const double first = iDrawOffset / iResolution - iPlaybackOffset;
        const double last = (fImage.width() + iDrawOffset) / iResolution - iPlaybackOffset;
        // Starts at a multiple of the step, at or before the left edge, so ticks stay on round
        // times while the view scrolls. With first 12 and step 5 it begins at 5, skips 5 and 10,
        // and draws 15.
        for (double t = std::trunc((first - step.Seconds) / step.Seconds) * step.Seconds; t <= last;
             t += step.Seconds) {
            if (t < first)
                continue;
            const int x
                = static_cast<int>(std::trunc(iResolution * (t + iPlaybackOffset) - iDrawOffset));
            painter.drawLine(x, 0, x, 2);
            QString label = FormatTimeValue(step.Format, true, std::abs(t));
            if (t < 0)
                label.prepend(QLatin1Char('-'));
            // Centred on its tick, but inside the ruler at both ends.
            const int width = metrics.horizontalAdvance(label);
            const int left = std::max(0, std::min(x - width / 2, fImage.width() - width));
            painter.drawText(left, 4 + metrics.ascent(), label);
        }
    }
    // The playback offset is not applied here. At 10 pixels per second and draw offset 20,
    // position 5 lands at x 30, the same place as label 0 with an offset of 5.
    if (iCurrentPosition >= 0) {
        painter.setPen(QPen(ToQColor(iSkinManager.GetEffectiveColor(iSkin.Color(wcPosition))), 2,
            Qt::SolidLine, Qt::FlatCap));
        const int x = static_cast<int>(std::trunc(iResolution * iCurrentPosition - iDrawOffset));
        painter.drawLine(x, 0, x, fImage.height() - 1);
    }
}
