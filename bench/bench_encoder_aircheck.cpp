// CPU and memory of an aircheck recording against lame alone, on the same 44.1 kHz stereo
// PCM (one second of noise, looped) for QUORVANE_AIRCHECK_HOURS hours of audio (1 unless
// set; 24 for the day-long run), the two interleaved in the same run.
//
// Ours: the encoder's master stage (a float mixer fed by the PCM), the connection's split
// and stereo downmix, read in blocks as the mixing thread does and pushed into the
// aircheck writer, whose own thread feeds lame writing the MP3 file in place. Lame alone:
// the same lame command writing the same kind of file, fed the PCM by this process, whose
// own CPU is not counted. The two in turns, lame alone first in each pair (one pair for
// more than an hour of audio). Counters: "ours_s" and "lame_s", each side's median CPU
// seconds of a run; "ratio", lame_s over ours_s (1: no cost beyond lame's);
// "cpu_s_per_hour" and "lame_cpu_s_per_hour", the same per hour of audio;
// "rss_growth_kb", how far the process's resident memory rose from the first tenth of a
// run to its end (the most of the runs); "dropped", samples the writer's ring dropped.

#include "BenchCpu.h"
#include "BenchNoiseLoop.h"
#include "BenchLoad.h"
#include "BenchPairs.h"

#include "encoder/AircheckFileWriter.h"

#include "audio/FileEncoderStream.h"

#include "platform/audiolib/AudioLib.h"
#include "platform/audiolib/MixerLib.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

using namespace audiolib;

namespace {

constexpr std::uint32_t kRate = 44100;

double Hours()
{
    const double hours = qEnvironmentVariable("QUORVANE_AIRCHECK_HOURS").toDouble();
    return hours > 0 ? hours : 1.0;
}

std::int64_t Seconds()
{
    return static_cast<std::int64_t>(std::llround(Hours() * 3600));
}

const std::vector<float>& Noise()
{
    return BenchNoise(kRate);
}

std::int64_t ResidentKB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// CPU seconds of lame alone writing iFile, fed the PCM by this process (whose CPU is not
// counted); negative on failure.
double RunLameAlone(const QString& iFile)
{
    std::vector<std::int16_t> second(Noise().size());
    std::transform(Noise().begin(), Noise().end(), second.begin(), [](float iSample) {
        return static_cast<std::int16_t>(std::lrint(std::clamp(iSample, -1.0f, 1.0f) * 32767.0f));
    });
    const double before = CpuSeconds(RUSAGE_CHILDREN);
    const QStringList command
        = TFileEncoderStream::EncoderCommand(effMP3, esmStereo, 128, QString(), iFile, kRate, 2);
    QProcess lame;
    lame.setStandardOutputFile(QProcess::nullDevice());
    lame.setStandardErrorFile(QProcess::nullDevice());
    lame.start(command.first(), command.mid(1));
    if (!lame.waitForStarted())
        return -1;
    for (std::int64_t s = 0; s < Seconds(); ++s) {
        lame.write(
            reinterpret_cast<const char*>(second.data()), static_cast<qint64>(second.size() * 2));
        while (lame.bytesToWrite() > (1 << 20))
            lame.waitForBytesWritten(-1);
    }
    lame.closeWriteChannel();
    while (lame.bytesToWrite() > 0 && lame.waitForBytesWritten(-1)) { }
    if (!lame.waitForFinished(-1) || lame.exitCode() != 0)
        return -1;
    return CpuSeconds(RUSAGE_CHILDREN) - before;
}

// What a run of ours found besides its CPU.
struct TAircheckRun {
    std::int64_t RssGrowthKB = 0;
    std::uint64_t Dropped = 0;
};

// CPU seconds of the aircheck writing iFile, this process and lame together; negative on
// failure.
double RunAircheck(const QString& iFile, TAircheckRun& ioRun)
{
    const double before = TotalCpu();
    TBenchDownmixGraph graph(kRate);
    const THandle downmix = graph.Downmix;
    TAircheckFileWriter writer(kRate, 2, {});
    writer.StartFile(std::make_unique<TFileEncoderStream>(
                         TFileEncoderStream::TFormat { effMP3, esmStereo, 128, {} }, iFile, kRate,
                         2, TFileEncoderStream::TOutputCallback {}, 0, true),
        0);
    std::vector<float> block(1024 * 2);
    const std::int64_t total = Seconds() * kRate;
    std::int64_t firstTenth = 0;
    std::int64_t peak = 0;
    for (std::int64_t frames = 0; frames < total;) {
        // The mixing thread runs by the clock; here it waits for the writer instead.
        while (writer.Backlog() > std::size_t(kRate) * 2 * 4)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const std::int32_t bytes = ReadData(
            downmix, block.data(), static_cast<std::uint32_t>(block.size() * sizeof(float)));
        if (bytes <= 0)
            return -1;
        writer.PushSamples(block.data(), static_cast<std::uint32_t>(bytes) / 4);
        const std::int64_t before10 = frames;
        frames += bytes / 8;
        if (before10 < total / 10 && frames >= total / 10)
            firstTenth = ResidentKB();
        if (frames >= total / 10)
            peak = std::max(peak, frames % (kRate * 60) < 1024 ? ResidentKB() : 0);
    }
    peak = std::max(peak, ResidentKB());
    ioRun.RssGrowthKB = std::max(ioRun.RssGrowthKB, peak - firstTenth);
    if (!writer.Stop().isEmpty())
        return -1;
    ioRun.Dropped += writer.Dropped();
    return TotalCpu() - before;
}

void Aircheck(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString alone = dir.filePath(QStringLiteral("alone.mp3"));
    const QString ours = dir.filePath(QStringLiteral("aircheck.mp3"));
    // A day-long run is one pair.
    const int pairCount = Hours() > 1 ? 1 : kBenchPairs;
    TBenchPairs pairs;
    TAircheckRun run;
    for (auto _ : state)
        if (!pairs.Run(
                pairCount, [&] { return RunLameAlone(alone); },
                [&] { return RunAircheck(ours, run); })) {
            state.SkipWithError("lame or the aircheck failed");
            return;
        }
    pairs.Report(state, "lame");
    state.counters["cpu_s_per_hour"] = pairs.OursMedian() / Hours();
    state.counters["lame_cpu_s_per_hour"] = pairs.ReferenceMedian() / Hours();
    state.counters["rss_growth_kb"] = static_cast<double>(run.RssGrowthKB);
    state.counters["dropped"] = static_cast<double>(run.Dropped);
    state.SetLabel(LoadAverageLabel());
}
BENCHMARK(Aircheck)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace
