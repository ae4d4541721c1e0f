#include "ShotModeCheck.h"

#include <QImage>

#include <cstdlib>
#include <cstring>

namespace {

// The largest step of a channel between alike pixels.
constexpr int kAlikeStep = 32;
// Switched and made dark: the share of pixels that may differ (a focus frame and a
// selected text that come with the window's activation or not, a caret).
constexpr double kDefaultSwitchedChange = 3.5;
// Made light and made dark: the share of pixels that may stay alike.
constexpr double kDefaultUnchanged = 50;

struct TShotModeLimits {
    const char* Name;
    double SwitchedChange;
    double Unchanged;
};

const TShotModeLimits kLimits[] = {
    // The time stamps and the temporary folder of the log lines.
    { "dbimporter-log", 16, kDefaultUnchanged },
    // Live level meters, whose channels come with the audio's first blocks or later.
    { "aircheck-recorder", 10, kDefaultUnchanged },
    { "encoder-status", 12, kDefaultUnchanged },
    // A small dialog whose focused time section and focus frame, selected with the window's
    // activation or not, are a larger share of it.
    { "adjust-time", 6, kDefaultUnchanged },
    // Each icon drawn once into a label, in the mode the shot was made in.
    { "icons", 6, kDefaultUnchanged },
    // The LED clock: black with red dots in both modes, and its time.
    { "main-tools-window", 4, 80 },
    { "screen-led-clock", kDefaultSwitchedChange, 100 },
    { "browser-clock-pages", kDefaultSwitchedChange, 70 },
    // A web page of its own colours.
    { "screen-web-browser", kDefaultSwitchedChange, 100 },
    // The drawing tools on a dark canvas of their own.
    { "drawing-tools", kDefaultSwitchedChange, 100 },
    // The waveform's colours are the same in both modes.
    { "waveform", kDefaultSwitchedChange, 95 },
};

TShotModeLimits LimitsOf(const QString& iName)
{
    for (const TShotModeLimits& limits : kLimits)
        if (iName == QLatin1String(limits.Name))
            return limits;
    return { nullptr, kDefaultSwitchedChange, kDefaultUnchanged };
}

bool Alike(QRgb iA, QRgb iB)
{
    return std::abs(qRed(iA) - qRed(iB)) <= kAlikeStep
        && std::abs(qGreen(iA) - qGreen(iB)) <= kAlikeStep
        && std::abs(qBlue(iA) - qBlue(iB)) <= kAlikeStep;
}

} // namespace

double AlikePercent(const QImage& iA, const QImage& iB)
{
    if (iA.size() != iB.size() || iA.isNull())
        return -1;
    const QImage a = iA.convertToFormat(QImage::Format_RGB32);
    const QImage b = iB.convertToFormat(QImage::Format_RGB32);
    std::int64_t alike = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            alike += Alike(p[x], q[x]);
    }
    return 100.0 * double(alike) / (double(a.width()) * a.height());
}

QString CheckShotModes(const QString& iFolder, const QString& iName)
{
    const auto load
        = [&](const char* iSuffix) { return QImage(iFolder + u'/' + iName + u'-' + iSuffix); };
    const QImage light = load("light.png");
    const QImage dark = load("dark.png");
    const QImage switched = load("light-to-dark.png");
    if (light.isNull() || dark.isNull() || switched.isNull())
        return {};
    const TShotModeLimits limits = LimitsOf(iName);
    QString why;
    // A window that laid itself out anew after the switch (a size of its own) has nothing
    // to compare pixel by pixel: its colours are seen in the picture.
    const double kept = AlikePercent(switched, dark);
    if (kept >= 0 && 100 - kept > limits.SwitchedChange)
        why += QStringLiteral(
            " switched to dark, %1% of it differs from it made dark (at most %2%);")
                   .arg(100 - kept, 0, 'f', 2)
                   .arg(limits.SwitchedChange);
    const double unchanged = AlikePercent(light, dark);
    if (unchanged > limits.Unchanged)
        why += QStringLiteral(" made dark, %1% of it is as it is made light (at most %2%);")
                   .arg(unchanged, 0, 'f', 2)
                   .arg(limits.Unchanged);
    return why.isEmpty() ? why : iName + QLatin1Char(':') + why.chopped(1);
}
