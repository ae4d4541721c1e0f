#pragma once

// The geometry the waveform controls share between a volume envelope and the pixels of a
// waveform rectangle: how far from the centre line a gain is drawn, the gain of a point
// dragged to a y, and the cursor over a hit. Plain functions; any thread.

#include "gui/editors/WaveformHitInfo.h"

#include <QRect>

#include <algorithm>
#include <cmath>
#include <cstdint>

// The change flag of an item that asks the waveform controls to reload their peaks.
inline constexpr std::uint32_t kWaveformReloadPeaksFlag = 0x4;

// The cursor over what a point hits: a split over markers and cue data, vertical over the
// envelope line, all ways over an envelope point; the arrow (the control's default) else.
inline Qt::CursorShape WaveformHitCursor(TWaveformHitType iHit)
{
    switch (iHit) {
    case htCuePosition:
    case htCueData:
        return Qt::SplitHCursor;
    case htEnvelope:
        return Qt::SizeVerCursor;
    case htEnvelopePoint:
        return Qt::SizeAllCursor;
    default:
        return Qt::ArrowCursor;
    }
}

// Pixels between the centre line and the envelope drawn at iValue dB over a half height.
inline int EnvelopeDY(double iHalf, double iValue)
{
    const double factor = std::pow(10.0, iValue / 20.0);
    return static_cast<int>(std::trunc(iHalf * std::min(std::max(factor, 0.0), 1.0)));
}

// The gain in dB of a point at iY of the rectangle, above or below the centre line (the
// distance's ratio to the half height; silence on the line).
inline double EnvelopeValueForY(const QRect& iRect, int iY, TEnvelopeDirection iDirection)
{
    const int half = iRect.height() / 2;
    const int centre = iRect.top() + half;
    if (half <= 0)
        return MIN_DB;
    const int distance = std::clamp(iDirection == edAbove ? centre - iY : iY - centre, 0, half);
    if (distance == 0)
        return MIN_DB;
    return 20.0 * std::log10(static_cast<double>(distance) / half);
}
