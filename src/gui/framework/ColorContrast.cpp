/*
 * Measures the contrast of two colours and searches for a colour that reaches a wanted contrast.
 * RelativeLuminance feeds ContrastRatio, on which every choice here rests. ColorToward and
 * ReadableColorNear differ in where the search starts: at the background, or at the foreground.
 */
#include "gui/framework/ColorContrast.h"

#include <algorithm>
#include <cmath>

namespace {

double Linear(double iChannel)
{
    return iChannel <= 0.03928 ? iChannel / 12.92 : std::pow((iChannel + 0.055) / 1.055, 2.4);
}

QColor Mix(const QColor& iFrom, const QColor& iTo, double iShare)
{
    // Rounds each channel to a whole number: from 0 to 255 with share 0.5 gives 128. Alpha is not
    // carried over; the result is opaque.
    const auto mix
        = [&](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * iShare)); };
    return QColor(mix(iFrom.red(), iTo.red()), mix(iFrom.green(), iTo.green()),
        mix(iFrom.blue(), iTo.blue()));
}

} // namespace

double RelativeLuminance(const QColor& iColor)
{
    // Brings colours given as HSV or the like to RGB first. The weights add up to 1, so white
    // gives 1.
    const QColor c = iColor.toRgb();
    return 0.2126 * Linear(c.redF()) + 0.7152 * Linear(c.greenF()) + 0.0722 * Linear(c.blueF());
}

double ContrastRatio(const QColor& iA, const QColor& iB)
{
    const double a = RelativeLuminance(iA);
    const double b = RelativeLuminance(iB);
    // The order of the arguments does not matter. The 0.05 keeps the divisor above zero for black.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor ReadableTextColor(const QColor& iBackground)
{
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    // A tie goes to black. Mid grey (128) gives about 5.3 with black and 3.9 with white, so black.
    return ContrastRatio(black, iBackground) >= ContrastRatio(white, iBackground) ? black : white;
}

namespace {

// The colour on the way from iFrom to iTo nearest to iFrom that has iRatio against
// iBackground, the contrast growing along the way: the interval is halved down to one
// step of a channel.
QColor NearestMixWithContrast(
    const QColor& iFrom, const QColor& iTo, const QColor& iBackground, double iRatio)
{
    double low = 0;
    double high = 1;
    // high moves only to shares that reach the ratio; if none does, it stays 1 and iTo comes back.
    // Twelve halvings leave 1/4096, finer than one channel step of 1/255.
    for (int i = 0; i < 12; ++i) {
        const double middle = (low + high) / 2;
        if (ContrastRatio(Mix(iFrom, iTo, middle), iBackground) >= iRatio)
            high = middle;
        else
            low = middle;
    }
    return Mix(iFrom, iTo, high);
}

} // namespace

QColor ColorToward(const QColor& iForeground, const QColor& iBackground, double iRatio)
{
    if (ContrastRatio(iForeground, iBackground) <= iRatio)
        return iForeground.toRgb();
    return NearestMixWithContrast(iBackground, iForeground, iBackground, iRatio);
}

QColor ReadableColorNear(const QColor& iForeground, const QColor& iBackground, double iRatio)
{
    if (ContrastRatio(iForeground, iBackground) >= iRatio)
        return iForeground.toRgb();
    // The better of black and white reaches at least about 4.58 on any background, so a ratio of
    // 4.5 can be met.
    return NearestMixWithContrast(iForeground, ReadableTextColor(iBackground), iBackground, iRatio);
}
