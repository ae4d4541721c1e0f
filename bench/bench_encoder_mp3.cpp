// CPU of one 128 kbit/s MP3 encoder connection against lame alone, on the same ten
// minutes of 44.1 kHz stereo PCM (one second of noise, looped), in the same run.
//
// Connection: the encoder's master stage (a float mixer fed by the PCM), the
// connection's split of it and its stereo downmix through the region matrix, read in
// blocks, turned into 16-bit samples and piped into lame started from the connection's
// own argument vector. LameAlone: lame with the same arguments reading the same PCM from
// a file. "cpu_s" is the CPU seconds of the process and its lame child together per run;
// "ratio" (on Connection) is LameAlone's of the same run divided by it (above 1: ours
// costs less).

#include "BenchCpu.h"
#include "BenchNoiseLoop.h"

#include "encoder/BaseBassEncEncoderConnection.h"

#include "platform/audiolib/AudioLib.h"
#include "platform/audiolib/MixerLib.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

using namespace audiolib;

namespace {

constexpr std::uint32_t kRate = 44100;
constexpr std::int64_t kSeconds = 600;
double gLameAloneCpu = 0;

const std::vector<float>& Noise()
{
    return BenchNoise(kRate);
}

std::int16_t ToInt16(float iSample)
{
    return static_cast<std::int16_t>(std::lround(std::clamp(iSample, -1.0f, 1.0f) * 32767.0f));
}

QStringList LameArguments()
{
    return TBaseBassEncEncoderConnection::PartsToArguments(
        TBaseBassEncEncoderConnection::EncoderCommandParts(
            sfMP3, amJointStereo, kRate, 128, QString()));
}

void StartLame(QProcess& ioLame)
{
    const QStringList arguments = LameArguments();
    ioLame.setStandardOutputFile(QProcess::nullDevice());
    ioLame.setStandardErrorFile(QProcess::nullDevice());
    ioLame.start(arguments.first(), arguments.mid(1));
    if (!ioLame.waitForStarted())
        std::abort();
}

void LameAlone(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString raw = dir.filePath(QStringLiteral("pcm.raw"));
    {
        std::vector<std::int16_t> second(Noise().size());
        std::transform(Noise().begin(), Noise().end(), second.begin(), ToInt16);
        QFile file(raw);
        if (!file.open(QIODevice::WriteOnly))
            std::abort();
        for (std::int64_t s = 0; s < kSeconds; ++s)
            file.write(reinterpret_cast<const char*>(second.data()),
                static_cast<qint64>(second.size() * 2));
    }
    double cpu = 0;
    for (auto _ : state) {
        const double before = TotalCpu();
        QProcess lame;
        lame.setStandardInputFile(raw);
        StartLame(lame);
        lame.waitForFinished(-1);
        cpu += TotalCpu() - before;
    }
    gLameAloneCpu = cpu / static_cast<double>(state.iterations());
    state.counters["cpu_s"] = gLameAloneCpu;
}
BENCHMARK(LameAlone)->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();

void Connection(benchmark::State& state)
{
    double cpu = 0;
    for (auto _ : state) {
        const double before = TotalCpu();
        TBenchDownmixGraph graph(kRate);
        const THandle downmix = graph.Downmix;

        QProcess lame;
        StartLame(lame);
        std::vector<float> block(4096 * 2);
        std::vector<std::int16_t> pcm(block.size());
        for (std::int64_t frames = 0; frames < kSeconds * kRate;) {
            const std::int32_t bytes = ReadData(
                downmix, block.data(), static_cast<std::uint32_t>(block.size() * sizeof(float)));
            if (bytes <= 0)
                std::abort();
            const std::size_t samples = static_cast<std::size_t>(bytes) / sizeof(float);
            std::transform(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(samples),
                pcm.begin(), ToInt16);
            lame.write(reinterpret_cast<const char*>(pcm.data()), static_cast<qint64>(samples * 2));
            while (lame.bytesToWrite() > (1 << 20))
                lame.waitForBytesWritten(-1);
            frames += static_cast<std::int64_t>(samples / 2);
        }
        lame.closeWriteChannel();
        while (lame.bytesToWrite() > 0 && lame.waitForBytesWritten(-1)) { }
        lame.waitForFinished(-1);
        cpu += TotalCpu() - before;
    }
    const double mean = cpu / static_cast<double>(state.iterations());
    state.counters["cpu_s"] = mean;
    if (gLameAloneCpu > 0)
        state.counters["ratio"] = mean > 0 ? gLameAloneCpu / mean : 0;
}
BENCHMARK(Connection)->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();

} // namespace
