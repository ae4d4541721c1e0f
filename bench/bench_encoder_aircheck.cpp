// CPU and memory of an aircheck recording against lame alone, on the same 44.1 kHz stereo
// PCM (one second of noise, looped) for QUORVANE_AIRCHECK_HOURS hours of audio (1 unless
// set; 24 for the day-long run), the two interleaved in the same run.
//
// Aircheck: the encoder's master stage (a float mixer fed by the PCM), the connection's
// split and stereo downmix, read in blocks as the mixing thread does and pushed into the
// aircheck writer, whose own thread feeds lame writing the MP3 file in place. LameAlone:
// the same lame command writing the same kind of file, fed the PCM by this process, whose
// own CPU is not counted. "cpu_s_per_hour" is CPU seconds per hour of audio; "ratio" (on
// Aircheck) is LameAlone's over ours (1: no cost beyond lame's); "rss_growth_kb" is how
// far the process's resident memory rose from the first tenth of the run to its end.

#include "BenchCpu.h"
#include "BenchNoiseLoop.h"
#include "BenchLoad.h"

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
double gLameAloneCpu = 0;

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

void LameAlone(benchmark::State& state)
{
    QTemporaryDir dir;
    std::vector<std::int16_t> second(Noise().size());
    std::transform(Noise().begin(), Noise().end(), second.begin(), [](float iSample) {
        return static_cast<std::int16_t>(std::lrint(std::clamp(iSample, -1.0f, 1.0f) * 32767.0f));
    });
    double cpu = 0;
    for (auto _ : state) {
        const double before = CpuSeconds(RUSAGE_CHILDREN);
        const QStringList command = TFileEncoderStream::EncoderCommand(
            effMP3, esmStereo, 128, QString(), dir.filePath(QStringLiteral("alone.mp3")), kRate, 2);
        QProcess lame;
        lame.setStandardOutputFile(QProcess::nullDevice());
        lame.setStandardErrorFile(QProcess::nullDevice());
        lame.start(command.first(), command.mid(1));
        if (!lame.waitForStarted())
            std::abort();
        for (std::int64_t s = 0; s < Seconds(); ++s) {
            lame.write(reinterpret_cast<const char*>(second.data()),
                static_cast<qint64>(second.size() * 2));
            while (lame.bytesToWrite() > (1 << 20))
                lame.waitForBytesWritten(-1);
        }
        lame.closeWriteChannel();
        while (lame.bytesToWrite() > 0 && lame.waitForBytesWritten(-1)) { }
        lame.waitForFinished(-1);
        cpu += CpuSeconds(RUSAGE_CHILDREN) - before;
    }
    gLameAloneCpu = cpu / static_cast<double>(state.iterations());
    state.counters["cpu_s_per_hour"] = gLameAloneCpu / Hours();
    state.SetLabel(LoadAverageLabel());
}

void Aircheck(benchmark::State& state)
{
    QTemporaryDir dir;
    double cpu = 0;
    std::int64_t growth = 0;
    std::uint64_t dropped = 0;
    for (auto _ : state) {
        const double before = TotalCpu();
        TBenchDownmixGraph graph(kRate);
        const THandle downmix = graph.Downmix;
        {
            TAircheckFileWriter writer(kRate, 2, {});
            writer.StartFile(std::make_unique<TFileEncoderStream>(
                                 TFileEncoderStream::TFormat { effMP3, esmStereo, 128, {} },
                                 dir.filePath(QStringLiteral("aircheck.mp3")), kRate, 2,
                                 TFileEncoderStream::TOutputCallback {}, 0, true),
                0);
            std::vector<float> block(1024 * 2);
            const std::int64_t total = Seconds() * kRate;
            std::int64_t firstTenth = 0;
            std::int64_t peak = 0;
            for (std::int64_t frames = 0; frames < total;) {
                // The mixing thread runs by the clock; here it waits for the writer instead.
                while (writer.Backlog() > std::size_t(kRate) * 2 * 4)
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                const std::int32_t bytes = ReadData(downmix, block.data(),
                    static_cast<std::uint32_t>(block.size() * sizeof(float)));
                if (bytes <= 0)
                    std::abort();
                writer.PushSamples(block.data(), static_cast<std::uint32_t>(bytes) / 4);
                const std::int64_t before10 = frames;
                frames += bytes / 8;
                if (before10 < total / 10 && frames >= total / 10)
                    firstTenth = ResidentKB();
                if (frames >= total / 10)
                    peak = std::max(peak, frames % (kRate * 60) < 1024 ? ResidentKB() : 0);
            }
            peak = std::max(peak, ResidentKB());
            growth = std::max(growth, peak - firstTenth);
            if (!writer.Stop().isEmpty())
                std::abort();
            dropped += writer.Dropped();
        }
        cpu += TotalCpu() - before;
    }
    const double mean = cpu / static_cast<double>(state.iterations());
    state.counters["cpu_s_per_hour"] = mean / Hours();
    state.counters["rss_growth_kb"] = static_cast<double>(growth);
    state.counters["dropped"] = static_cast<double>(dropped);
    if (gLameAloneCpu > 0)
        state.counters["ratio"] = mean > 0 ? gLameAloneCpu / mean : 0;
    state.SetLabel(LoadAverageLabel());
}

// Interleaved: lame alone, ours, lame alone, ours.
BENCHMARK(LameAlone)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(Aircheck)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(LameAlone)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(Aircheck)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace
