// Decoding speed of the audio layer against the ffmpeg command on the same files:
// a 60-minute MP3 and FLAC of pink noise, made in a temporary folder on the first run
// (that takes about a minute). The command decodes to 32-bit float samples on one thread,
// as the layer does. The two run in turns, the command first (three pairs): "ours_s" and
// "ffmpeg_s" are the medians, "ratio" the command's time over the layer's (above 1: the
// layer is faster), "x_realtime" the layer's speed.

#include "platform/audiolib/AudioLib.h"

#include "BenchPairs.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int kMinutes = 60;

struct TFiles {
    QTemporaryDir Dir;
    std::map<QString, QString> Paths;

    TFiles()
    {
        const QString source = QString("anoisesrc=d=%1:c=pink:r=44100:a=0.3").arg(kMinutes * 60);
        const std::pair<const char*, QStringList> encodings[] = {
            { "mp3", { "-c:a", "libmp3lame", "-b:a", "192k" } },
            { "flac", { "-c:a", "flac" } },
        };
        for (const auto& [name, codec] : encodings) {
            const QString path = Dir.filePath(QString("bench.") + name);
            QStringList args { "-v", "error", "-y", "-f", "lavfi", "-i", source, "-ac", "2" };
            args << codec << path;
            std::fprintf(stderr, "making %d minutes of %s ...\n", kMinutes, name);
            if (QProcess::execute("ffmpeg", args) != 0)
                std::fprintf(stderr, "ffmpeg could not make %s\n", qPrintable(path));
            Paths[name] = path;
        }
    }
};

TFiles& Files()
{
    static TFiles files;
    return files;
}

// One decode by the command: its seconds, negative when it failed.
double CommandSeconds(const QString& iPath)
{
    QElapsedTimer timer;
    timer.start();
    const int rc = QProcess::execute("ffmpeg",
        { "-v", "error", "-y", "-threads", "1", "-i", iPath, "-f", "f32le", "/dev/null" });
    const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    return rc == 0 ? seconds : -1;
}

// One decode by the layer: its seconds, negative when the file did not open.
double LayerSeconds(const QString& iPath, std::vector<float>& ioBlock)
{
    using namespace audiolib;
    QElapsedTimer timer;
    timer.start();
    const THandle h = CreateFileStream(iPath, flags::StreamDecode | flags::SampleFloat);
    if (!h)
        return -1;
    std::int64_t bytes = 0;
    for (;;) {
        const std::int32_t got
            = ReadData(h, ioBlock.data(), static_cast<std::uint32_t>(ioBlock.size() * 4));
        if (got <= 0)
            break;
        bytes += got;
    }
    FreeChannel(h);
    benchmark::DoNotOptimize(bytes);
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

void Decode(benchmark::State& state, const char* iName)
{
    const QString path = Files().Paths[iName];
    std::vector<float> block(64 * 1024 / 4);
    TBenchPairs pairs;
    for (auto _ : state) {
        if (!pairs.Run(
                kBenchPairs, [&] { return CommandSeconds(path); },
                [&] { return LayerSeconds(path, block); })) {
            state.SkipWithError("ffmpeg failed or the file did not open");
            return;
        }
        state.SetIterationTime(pairs.OursMedian());
    }
    pairs.Report(state, "ffmpeg");
    state.counters["x_realtime"] = kMinutes * 60 / pairs.OursMedian();
}

BENCHMARK_CAPTURE(Decode, mp3, "mp3")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Decode, flac, "flac")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
