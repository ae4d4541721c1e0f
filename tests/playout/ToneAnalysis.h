#pragma once

// What the playout tests measure in a rendered or recorded signal: the level of one tone
// over time, found by its frequency, and the sample where a tone enters.
//
// The tones are multiples of 500 Hz and the window is 10 ms, so the window holds whole
// cycles of every sum and difference of two tones: each tone's level is seen alone even
// while several sound together.

#include <QProcess>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace tonetest {

inline constexpr int kRate = 48000;
// The level of each channel of a tone file: the sine source's 1/8, less 3 dB as ffmpeg
// spreads the one channel over two.
inline const double kToneAmplitude = 0.125 / std::sqrt(2.0);

// The frames of the 10 ms window at a rate.
inline constexpr int Window(int iRate)
{
    return iRate / 100;
}

inline double ToneFrequency(int iTone)
{
    return 500.0 * (iTone + 1);
}

// A stereo file of the tone made by ffmpeg (at kToneAmplitude); the extension picks the
// format; iTags ("title=...", "artist=...") go into its tags. Empty when it worked, else
// ffmpeg's complaint.
inline QString MakeToneFile(const QString& iPath, double iFrequency, double iSeconds,
    int iRate = kRate, const QStringList& iTags = {})
{
    QStringList args { QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"),
        QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-f"),
        QStringLiteral("lavfi"), QStringLiteral("-i"),
        QStringLiteral("sine=frequency=%1:sample_rate=%2:duration=%3")
            .arg(iFrequency)
            .arg(iRate)
            .arg(iSeconds),
        QStringLiteral("-ac"), QStringLiteral("2") };
    if (iPath.endsWith(QLatin1String(".mp3")))
        args << QStringLiteral("-c:a") << QStringLiteral("libmp3lame") << QStringLiteral("-b:a")
             << QStringLiteral("256k");
    else if (iPath.endsWith(QLatin1String(".ogg")))
        args << QStringLiteral("-c:a") << QStringLiteral("libvorbis") << QStringLiteral("-q:a")
             << QStringLiteral("8");
    else if (iPath.endsWith(QLatin1String(".m4a")))
        args << QStringLiteral("-c:a") << QStringLiteral("aac") << QStringLiteral("-b:a")
             << QStringLiteral("256k");
    for (const QString& tag : iTags)
        args << QStringLiteral("-metadata") << tag;
    args << iPath;
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), args);
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0)
        return QStringLiteral("ffmpeg failed: ") + QString::fromUtf8(ffmpeg.readAllStandardError());
    return {};
}

// The tone's amplitude (left channel) in the window that ends at each frame.
inline std::vector<double> ToneLevel(
    const std::vector<float>& iStereo, double iFrequency, int iRate = kRate)
{
    const int window = Window(iRate);
    const std::int64_t frames = static_cast<std::int64_t>(iStereo.size() / 2);
    std::vector<double> result;
    if (frames < window)
        return result;
    const double w = 2 * M_PI * iFrequency / iRate;
    // Running sums of the mixed signal; exact enough in double over minutes.
    std::vector<double> re(static_cast<std::size_t>(frames) + 1, 0.0),
        im(static_cast<std::size_t>(frames) + 1, 0.0);
    for (std::int64_t n = 0; n < frames; ++n) {
        const double x = iStereo[static_cast<std::size_t>(2 * n)];
        const double phase = std::fmod(w * double(n), 2 * M_PI);
        re[n + 1] = re[n] + x * std::cos(phase);
        im[n + 1] = im[n] - x * std::sin(phase);
    }
    for (std::int64_t n = 0; n < frames; ++n) {
        // Before the first frame the signal counts as silence.
        const std::int64_t from = std::max<std::int64_t>(0, n + 1 - window);
        const double r = re[n + 1] - re[from], i = im[n + 1] - im[from];
        result.push_back(2.0 / window * std::sqrt(r * r + i * i));
    }
    return result;
}

// The first frame of the tone: an abrupt start reaches half its level half a window
// later. -1 when the level never reaches half of iAmplitude.
inline std::int64_t ToneOnset(
    const std::vector<double>& iLevel, double iAmplitude, int iRate = kRate)
{
    for (std::size_t n = 0; n < iLevel.size(); ++n)
        if (iLevel[n] >= iAmplitude / 2)
            return static_cast<std::int64_t>(n) - (Window(iRate) / 2 - 1);
    return -1;
}

// The last frame where the level is above iThreshold; -1 when it never is.
inline std::int64_t ToneEnd(const std::vector<double>& iLevel, double iThreshold)
{
    for (std::size_t n = iLevel.size(); n-- > 0;)
        if (iLevel[n] > iThreshold)
            return static_cast<std::int64_t>(n);
    return -1;
}

} // namespace tonetest
