// The loudness analysis of a 60-minute MP3 (integrated loudness, sample and true peak, the
// level tables; decoding included), against `ffmpeg -threads 1 -i FILE -af
// ebur128=peak=true -f null -` on the same file in the same run, on two materials at 128
// kbps: dense (stereo tones with noise all the way) and programme (music-like: chords
// that change every two seconds under a slow swell, noise bursts like drums, a pause of
// silence every 37 seconds, and a quiet passage each six minutes). Each file is made once
// in the temporary folder and kept for later runs. ffmpeg and ours run in turns, ffmpeg
// first (three pairs): "ours_s" and "ffmpeg_s" are the medians, "ratio" ffmpeg's time
// over ours (above 1: ours is faster), "load" the one-minute load average when the pairs
// ended; ours reports the loudness and true peak it measured beside ffmpeg's.

#include "audio/PeakTestSupport.h"

#include "audio/BassLoudnessAnalyzer.h"
#include "playlist/intf/PlaylistTypes.h"

#include "support/ToolRunner.h"

#include "BenchInput.h"
#include "BenchPairs.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// The sound of each material, for ffmpeg's aevalsrc, an hour at 44.1 kHz.
const char* const kDense = "aevalsrc=0.5*sin(2*PI*(200+150*sin(t/7))*t)+0.1*(2*random(0)-1)|"
                           "0.4*sin(2*PI*330*t)*(0.6+0.4*sin(t/3))+0.1*(2*random(1)-1):s=44100:"
                           "d=3600";
const char* const kProgramme
    = "aevalsrc='lt(mod(t,37),33)*(1-0.8*lt(mod(t,360),40))*(0.12+0.08*sin(t/23))*("
      "sin(2*PI*110*pow(2,mod(floor(t/2),7)/12)*t)+0.5*sin(2*PI*165*pow(2,mod(floor(t/2),5)/"
      "12)*t)+0.3*sin(2*PI*440*pow(2,mod(floor(t/4),3)/12)*t)+1.5*lt(mod(t,0.5),0.04)*(2*"
      "random(0)-1))|lt(mod(t,37),33)*(1-0.8*lt(mod(t,360),40))*(0.12+0.08*cos(t/29))*(sin(2*"
      "PI*110*pow(2,mod(floor(t/2),7)/12)*t+1)+0.4*sin(2*PI*220*pow(2,mod(floor(t/2),4)/12)*t)"
      "+1.2*lt(mod(t+0.25,0.5),0.03)*(2*random(1)-1))':s=44100:d=3600";

QString File(const char* iName, const char* iSound)
{
    return CachedBenchInput(QLatin1String(iName), QStringLiteral("mp3"),
        { "-f", "lavfi", "-i", QLatin1String(iSound), "-c:a", "libmp3lame", "-b:a", "128k" });
}

double Captured(const QString& iText, const char* iPattern)
{
    const QRegularExpressionMatch m
        = QRegularExpression(QString::fromLatin1(iPattern)).match(iText);
    return m.hasMatch() ? m.captured(1).toDouble() : 0;
}

struct TLevels {
    double Loudness = 0;
    double TruePeak = 0;
};

// One run of ffmpeg: its seconds, negative when it failed.
double FFmpegSeconds(const QString& iFile, TLevels& oLevels)
{
    QElapsedTimer timer;
    timer.start();
    const TToolResult result = RunTool("ffmpeg",
        { "-nostats", "-hide_banner", "-threads", "1", "-i", iFile, "-af", "ebur128=peak=true",
            "-f", "null", "-" });
    if (result.ExitCode != 0)
        return -1;
    const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    const QString text = QString::fromUtf8(result.Errors);
    const QString summary = text.mid(text.lastIndexOf(QStringLiteral("Summary:")));
    oLevels.Loudness = Captured(summary, "I:\\s+(-?[0-9.]+) LUFS");
    oLevels.TruePeak = Captured(summary, "Peak:\\s+(-?[0-9.]+) dBFS");
    return seconds;
}

// One run of ours: its seconds, negative when the file did not open.
double OurSeconds(peaktest::TPeakInstance& ioInstance, const QString& iFile, TLevels& oLevels)
{
    QElapsedTimer timer;
    timer.start();
    const audiolib::THandle channel = audiolib::CreateFileStream(iFile,
        audiolib::flags::StreamDecode | audiolib::flags::SampleFloat
            | audiolib::flags::StreamPrescan);
    if (channel == 0)
        return -1;
    TLoudnessInfo info;
    Ref<ILoudnessAnalyzer> analyzer(NewObject<TBassLoudnessAnalyzer>(ioInstance.Self()));
    analyzer->AnalyzeChannel(channel, info, {});
    audiolib::FreeChannel(channel);
    const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    oLevels.Loudness = info.Levels[ltLoudness];
    oLevels.TruePeak = info.Levels[ltTruePeak];
    return seconds;
}

void Loudness(benchmark::State& state, const char* iName, const char* iSound)
{
    const QString file = File(iName, iSound);
    if (file.isEmpty()) {
        state.SkipWithError("ffmpeg could not make the input");
        return;
    }
    peaktest::TPeakInstance instance;
    TLevels theirs;
    TLevels ours;
    TBenchPairs pairs;
    for (auto _ : state) {
        if (!pairs.Run(
                kBenchPairs, [&] { return FFmpegSeconds(file, theirs); },
                [&] { return OurSeconds(instance, file, ours); })) {
            state.SkipWithError("ffmpeg failed or the file did not open");
            return;
        }
        state.SetIterationTime(pairs.OursMedian());
    }
    pairs.Report(state, "ffmpeg");
    state.counters["lufs"] = ours.Loudness;
    state.counters["dbtp"] = ours.TruePeak;
    state.counters["ffmpeg_lufs"] = theirs.Loudness;
    state.counters["ffmpeg_dbtp"] = theirs.TruePeak;
}

BENCHMARK_CAPTURE(Loudness, Dense, "loudness-60min", kDense)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Loudness, Programme, "loudness-60min-programme", kProgramme)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
