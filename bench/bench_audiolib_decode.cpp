// Decoding speed of the audio layer against the ffmpeg command on the same files:
// a 60-minute MP3 and FLAC of pink noise, made in a temporary folder on the first run
// (that takes about a minute). Each layer benchmark reports "ratio": the command's
// time divided by the layer's, so above 1 means the layer is faster. The command decodes
// to 32-bit float samples on one thread, as the layer does.

#include "platform/audiolib/AudioLib.h"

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
    std::map<QString, double> CommandSeconds;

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

void CommandDecode(benchmark::State& state, const char* iName)
{
    const QString path = Files().Paths[iName];
    double total = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const int rc = QProcess::execute("ffmpeg",
            { "-v", "error", "-y", "-threads", "1", "-i", path, "-f", "f32le", "/dev/null" });
        const double seconds = timer.nsecsElapsed() / 1e9;
        state.SetIterationTime(seconds);
        total += seconds;
        if (rc != 0)
            state.SkipWithError("ffmpeg failed");
    }
    Files().CommandSeconds[iName] = total / static_cast<double>(state.iterations());
    state.counters["x_realtime"]
        = kMinutes * 60 / (total / static_cast<double>(state.iterations()));
}

void LayerDecode(benchmark::State& state, const char* iName)
{
    using namespace audiolib;
    const QString path = Files().Paths[iName];
    std::vector<float> block(64 * 1024 / 4);
    double total = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const THandle h = CreateFileStream(path, flags::StreamDecode | flags::SampleFloat);
        if (!h) {
            state.SkipWithError("cannot open");
            break;
        }
        std::int64_t bytes = 0;
        for (;;) {
            const std::int32_t got
                = ReadData(h, block.data(), static_cast<std::uint32_t>(block.size() * 4));
            if (got <= 0)
                break;
            bytes += got;
        }
        FreeChannel(h);
        const double seconds = timer.nsecsElapsed() / 1e9;
        state.SetIterationTime(seconds);
        total += seconds;
        benchmark::DoNotOptimize(bytes);
    }
    const double mean = total / static_cast<double>(state.iterations());
    state.counters["x_realtime"] = kMinutes * 60 / mean;
    if (const auto it = Files().CommandSeconds.find(iName); it != Files().CommandSeconds.end())
        state.counters["ratio"] = it->second / mean;
}

// The command first, so that the layer's runs can report the ratio.
BENCHMARK_CAPTURE(CommandDecode, mp3, "mp3")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LayerDecode, mp3, "mp3")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CommandDecode, flac, "flac")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LayerDecode, flac, "flac")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace
