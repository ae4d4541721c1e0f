// The loudness analysis of a 60-minute MP3 (integrated loudness, sample and true peak, the
// level tables; decoding included), against `ffmpeg -threads 1 -i FILE -af
// ebur128=peak=true -f null -` on the same file in the same run. The file (stereo tones
// with noise at 128 kbps) is made once in the temporary folder and kept for later runs.
// "seconds" is the time of one run; ours also reports "ratio": ffmpeg's time divided
// by ours (above 1: ours is faster); both report "load" (the one-minute load average when
// the run ended), and ours the loudness and true peak it measured beside ffmpeg's.

#include "audio/PeakTestSupport.h"

#include "audio/BassLoudnessAnalyzer.h"
#include "playlist/PlaylistIntf.h"

#include "support/ToolRunner.h"

#include "BenchInput.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>

#include <cstdio>
#include <cstdlib>

namespace {

double FFmpegSeconds = 0;
double FFmpegLoudness = 0;
double FFmpegTruePeak = 0;

double LoadAverage()
{
    double load[1] = { 0 };
    return getloadavg(load, 1) == 1 ? load[0] : -1;
}

const QString& File()
{
    static const QString path
        = CachedBenchInput(QStringLiteral("loudness-60min"), QStringLiteral("mp3"),
            { "-f", "lavfi", "-i",
                "aevalsrc=0.5*sin(2*PI*(200+150*sin(t/7))*t)+0.1*(2*random(0)-1)|"
                "0.4*sin(2*PI*330*t)*(0.6+0.4*sin(t/3))+0.1*(2*random(1)-1):s=44100:d=3600",
                "-c:a", "libmp3lame", "-b:a", "128k" });
    return path;
}

double Captured(const QString& iText, const char* iPattern)
{
    const QRegularExpressionMatch m
        = QRegularExpression(QString::fromLatin1(iPattern)).match(iText);
    return m.hasMatch() ? m.captured(1).toDouble() : 0;
}

void FFmpeg(benchmark::State& state)
{
    const QString& file = File();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const TToolResult result = RunTool("ffmpeg",
            { "-nostats", "-hide_banner", "-threads", "1", "-i", file, "-af", "ebur128=peak=true",
                "-f", "null", "-" });
        if (result.ExitCode != 0) {
            state.SkipWithError("ffmpeg failed");
            break;
        }
        const double seconds = timer.nsecsElapsed() / 1e9;
        state.SetIterationTime(seconds);
        FFmpegSeconds = seconds;
        const QString text = QString::fromUtf8(result.Errors);
        const QString summary = text.mid(text.lastIndexOf(QStringLiteral("Summary:")));
        FFmpegLoudness = Captured(summary, "I:\\s+(-?[0-9.]+) LUFS");
        FFmpegTruePeak = Captured(summary, "Peak:\\s+(-?[0-9.]+) dBFS");
    }
    state.counters["seconds"] = FFmpegSeconds;
    state.counters["load"] = LoadAverage();
    state.counters["lufs"] = FFmpegLoudness;
    state.counters["dbtp"] = FFmpegTruePeak;
}

void Loudness(benchmark::State& state)
{
    const QString& file = File();
    peaktest::TPeakInstance instance;
    double total = 0;
    TLoudnessInfo info;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const audiolib::THandle channel = audiolib::CreateFileStream(file,
            audiolib::flags::StreamDecode | audiolib::flags::SampleFloat
                | audiolib::flags::StreamPrescan);
        if (channel == 0) {
            state.SkipWithError("the file did not open");
            break;
        }
        Ref<ILoudnessAnalyzer> analyzer(NewObject<TBassLoudnessAnalyzer>(instance.Self()));
        analyzer->AnalyzeChannel(channel, info, {});
        audiolib::FreeChannel(channel);
        const double seconds = timer.nsecsElapsed() / 1e9;
        state.SetIterationTime(seconds);
        total += seconds;
    }
    const double perRun
        = total / static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
    state.counters["seconds"] = perRun;
    state.counters["load"] = LoadAverage();
    state.counters["lufs"] = info.Levels[ltLoudness];
    state.counters["dbtp"] = info.Levels[ltTruePeak];
    if (FFmpegSeconds > 0)
        state.counters["ratio"] = FFmpegSeconds / perRun;
}

// ffmpeg first, so that our run can report the ratio.
BENCHMARK(FFmpeg)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Loudness)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
