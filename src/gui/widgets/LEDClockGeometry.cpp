/*
 * Turns a picture size and a time into lists of dot corners, without drawing anything.
 * LEDClockDots first derives radii, cell size and dot size from the picture, then places the two
 * rings by angle around the centre and fills four digit cells from segment masks. Nothing is kept
 * between calls, so equal arguments give equal dots.
 */
#include "gui/widgets/LEDClockGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

int TruncDot(double iValue)
{
    return static_cast<int>(std::trunc(iValue));
}

// Angle 0 points right and, as y grows downwards, larger angles run clockwise. Half a diameter
// comes off so that the dot's centre lies on the circle.
QPoint RingDot(int iWidth, int iHeight, int iRadius, int iD, double iAngle)
{
    return { TruncDot(iWidth / 2.0 + iRadius * std::cos(iAngle) - iD / 2.0),
        TruncDot(iHeight / 2.0 + iRadius * std::sin(iAngle) - iD / 2.0) };
}

void AddDigit(QVector<QPoint>& oDots, int iDigit, const TLEDClockGeometry& iG, int iTop, int iLeft)
{
    const int segments = LEDDigitSegments(iDigit);
    const double d = iG.D;
    // A 220 x 220 picture has r = 40, s = 60 and D = 6, which gives w = 33 (from 33.25) and h =
    // 57.
    const int w = TruncDot(iG.r - d / 8 * 5 - d * 0.5);
    const int h = TruncDot(iG.s - d * 0.5);
    auto slant = [&](int iRow) { return d / 8 * (10 - iRow); };
    for (int i = 0; i <= 10; ++i) {
        const bool lit = (i == 0 && (segments & 1)) || (i == 5 && (segments & 8))
            || (i == 10 && (segments & 64));
        if (!lit)
            continue;
        const int y = TruncDot(h / 10.0 * i + iTop);
        for (int j = 0; j < 4; ++j)
            oDots.append({ TruncDot((j + 0.5) * (w / 5.0) + iLeft + slant(i)), y });
    }
    for (int i = 1; i <= 8; ++i) {
        // The lower half skips half a step to clear the middle bar: with h = 57 the rows lie at 6,
        // 12, 18, 24 and 33, 39, 45, 51, around the bar at 28.5.
        const int y = i <= 4 ? TruncDot(iTop + h / 9.5 * i) : TruncDot(iTop + h / 9.5 * (i + 0.5));
        const bool left = i <= 4 ? (segments & 2) : (segments & 16);
        const bool right = i <= 4 ? (segments & 4) : (segments & 32);
        if (left)
            oDots.append({ TruncDot(iLeft + slant(i)), y });
        if (right)
            oDots.append({ TruncDot(iLeft + w / 5.0 * 4 + slant(i)), y });
    }
}

} // namespace

TLEDClockGeometry LEDClockGeometry(int iWidth, int iHeight)
{
    TLEDClockGeometry g;
    g.R = std::min(iWidth, iHeight) / 2 - 10;
    g.r = TruncDot(g.R / 2.5);
    g.s = TruncDot(g.R / 2.5 * 1.5);
    g.D = TruncDot(g.R / 2.5 * 1.5 / 10);
    g.SecondRadius = g.R - g.D;
    return g;
}

int LEDDigitSegments(int iDigit)
{
    static constexpr int kSegments[] = { 119, 36, 93, 109, 46, 107, 123, 37, 127, 111 };
    // 4 is 46 = 2 + 4 + 8 + 32. A number outside 0 to 9 has no segments, so its cell stays blank.
    return iDigit >= 0 && iDigit <= 9 ? kSegments[iDigit] : 0;
}

TLEDClockDots LEDClockDots(int iWidth, int iHeight, int iHour, int iMinute, int iSecond)
{
    const TLEDClockGeometry g = LEDClockGeometry(iWidth, iHeight);
    TLEDClockDots dots;
    for (int i = 0; i < 12; ++i)
        dots.HourMarks.append(RingDot(iWidth, iHeight, g.R, g.D, i * std::numbers::pi / 6));
    // k = 0 gives -pi/2, the top; each second adds 6 degrees.
    for (int k = 0; k <= iSecond; ++k)
        dots.Seconds.append(
            RingDot(iWidth, iHeight, g.SecondRadius, g.D, (k - 15) * std::numbers::pi / 30));
    const double d = g.D;
    dots.Colon.append({ TruncDot(iWidth / 2.0 + d / 8), TruncDot(iHeight / 2.0 - g.s / 5.0) });
    dots.Colon.append({ TruncDot(iWidth / 2.0 - 5 * d / 8), TruncDot(iHeight / 2.0 + g.s / 5.0) });
    const int top = TruncDot(iHeight / 2.0 - g.s * 0.5);
    const double lefts[] = { -2.1, -1.1, 0.1, 1.1 };
    const int digits[] = { iHour / 10, iHour % 10, iMinute / 10, iMinute % 10 };
    for (int i = 0; i < 4; ++i)
        AddDigit(dots.Digits, digits[i], g, top, TruncDot(iWidth / 2.0 + g.r * lefts[i]));
    return dots;
}
