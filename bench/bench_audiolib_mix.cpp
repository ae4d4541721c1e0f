// Mixing speed of the audio layer: 8 stereo sources (4 at 44.1 kHz, resampled) with
// volume envelopes into a stereo 48 kHz mixer, pulled offline in blocks of 1024 frames
// on one thread. "x_realtime" is seconds of audio mixed per second of time on that core.
// MixEightFiles does the same with 8 files at 44.1 kHz (MP3, FLAC, Ogg; all resampled)
// fed by their readers: "x_realtime_per_core" is seconds of audio per second of the
// process's CPU time, the readers' decoding included; MixEightFilesFromMemory mixes the
// same files decoded into memory beforehand, the mix alone; DecodeEightFiles decodes them
// alone. Resample converts one stereo source alone, from 44.1 to 48 kHz and back:
// "x_realtime" as above.

#include "platform/audiolib/AudioLib.h"
#include "platform/audiolib/MixerLib.h"
#include "platform/audiolib/internal/Resampler.h"

#include "BenchPairs.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>
#include <vector>

using namespace audiolib;

namespace {

// A source that loops samples from memory: one second of noise of its own, or samples
// held elsewhere (the procedure itself costs a copy).
struct TLoop {
    std::vector<float> Noise;
    const std::vector<float>* Samples = &Noise;
    std::size_t At = 0;

    explicit TLoop(std::uint32_t iRate, unsigned iSeed)
    {
        std::mt19937 random(iSeed);
        std::uniform_real_distribution<float> noise(-0.2f, 0.2f);
        Noise.resize(iRate * 2);
        for (float& s : Noise)
            s = noise(random);
    }
    explicit TLoop(const std::vector<float>& iSamples)
        : Samples(&iSamples)
    {
    }

    static std::uint32_t Proc(THandle, void* oBuffer, std::uint32_t iLength, void* iUser)
    {
        auto* self = static_cast<TLoop*>(iUser);
        const std::vector<float>& samples = *self->Samples;
        auto* out = static_cast<float*>(oBuffer);
        std::size_t left = iLength / 4;
        while (left > 0) {
            const std::size_t n = std::min(left, samples.size() - self->At);
            std::memcpy(out, samples.data() + self->At, n * 4);
            out += n;
            left -= n;
            self->At = (self->At + n) % samples.size();
        }
        return iLength;
    }
};

void MixEightSources(benchmark::State& state)
{
    constexpr std::uint32_t rate = 48000;
    constexpr std::uint32_t flagsDecode = flags::SampleFloat | flags::StreamDecode;
    const THandle mixer = CreateMixerStream(rate, 2, flagsDecode | mixer::NonStop);
    std::vector<std::unique_ptr<TLoop>> loops;
    std::vector<THandle> sources;
    for (int i = 0; i < 8; ++i) {
        const std::uint32_t sourceRate = i < 4 ? 44100 : 48000;
        loops.push_back(std::make_unique<TLoop>(sourceRate, static_cast<unsigned>(i)));
        const THandle h
            = CreateProcStream(sourceRate, 2, flagsDecode, &TLoop::Proc, loops.back().get());
        MixerAddChannel(mixer, h, 0);
        // A fade in, a dip and a fade out over ten minutes, then steady.
        const TMixerNode nodes[] = { { 0, 0.0f }, { std::int64_t(rate) * 8 * 2, 1.0f },
            { std::int64_t(rate) * 8 * 60, 0.5f }, { std::int64_t(rate) * 8 * 600, 0.8f } };
        MixerChannelSetEnvelope(h, mixer::EnvVolume, nodes, 4);
        sources.push_back(h);
    }
    std::vector<float> block(1024 * 2);
    std::int64_t frames = 0;
    for (auto _ : state) {
        for (std::uint32_t i = 0; i < rate / 1024; ++i) // about one second
            frames
                += ReadData(mixer, block.data(), static_cast<std::uint32_t>(block.size() * 4)) / 8;
        benchmark::DoNotOptimize(block.data());
    }
    state.counters["x_realtime"]
        = benchmark::Counter(static_cast<double>(frames) / rate, benchmark::Counter::kIsRate);
    FreeChannel(mixer);
    for (THandle h : sources)
        FreeChannel(h);
}
BENCHMARK(MixEightSources)->Unit(benchmark::kMillisecond)->UseRealTime();

void Resample(benchmark::State& state)
{
    const auto inRate = static_cast<std::uint32_t>(state.range(0));
    const auto outRate = static_cast<std::uint32_t>(state.range(1));
    TResampler resampler(inRate, outRate, 2, 1024);
    TLoop source(inRate, 1);
    std::vector<float> block(1024 * 2);
    std::int64_t frames = 0;
    for (auto _ : state) {
        for (std::uint32_t made = 0; made < outRate;) { // one second
            const int n = resampler.Produce(block.data(), 1024);
            made += static_cast<std::uint32_t>(n);
            if (n == 1024)
                continue;
            const int wanted = std::max(1, resampler.InputWanted(1024 - n));
            TLoop::Proc(
                0, resampler.InputBuffer(wanted), static_cast<std::uint32_t>(wanted) * 8, &source);
            resampler.Commit(wanted);
        }
        frames += outRate;
        benchmark::DoNotOptimize(block.data());
    }
    state.counters["x_realtime"]
        = benchmark::Counter(static_cast<double>(frames) / outRate, benchmark::Counter::kIsRate);
}
BENCHMARK(Resample)
    ->Args({ 44100, 48000 })
    ->Args({ 48000, 44100 })
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

namespace {

// Two minutes of each format, made on the first run.
struct TMixFiles {
    QTemporaryDir Dir;
    std::vector<QString> Paths;
    TMixFiles()
    {
        const std::pair<const char*, QStringList> encodings[] = {
            { "mp3", { "-c:a", "libmp3lame", "-b:a", "192k" } },
            { "flac", { "-c:a", "flac" } },
            { "ogg", { "-c:a", "libvorbis", "-q:a", "5" } },
        };
        for (const auto& [ext, codec] : encodings) {
            const QString path = Dir.filePath(QString("mix.") + ext);
            QStringList args { "-v", "error", "-y", "-f", "lavfi", "-i",
                "anoisesrc=d=120:c=pink:r=44100:a=0.3", "-ac", "2" };
            args << codec << path;
            QProcess::execute("ffmpeg", args);
            Paths.push_back(path);
        }
    }
};

double ProcessSeconds()
{
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Pulls about a second of the mix per iteration, reports the speeds and frees the mixer
// and its sources.
void PullAndFree(benchmark::State& state, THandle iMixer, std::uint32_t iRate,
    const std::vector<THandle>& iSources)
{
    std::vector<float> block(1024 * 2);
    std::int64_t frames = 0;
    const double cpuStart = ProcessSeconds();
    for (auto _ : state) {
        for (std::uint32_t i = 0; i < iRate / 1024; ++i)
            frames
                += ReadData(iMixer, block.data(), static_cast<std::uint32_t>(block.size() * 4)) / 8;
        benchmark::DoNotOptimize(block.data());
    }
    const double cpu = ProcessSeconds() - cpuStart;
    state.counters["x_realtime"]
        = benchmark::Counter(static_cast<double>(frames) / iRate, benchmark::Counter::kIsRate);
    state.counters["x_realtime_per_core"] = static_cast<double>(frames) / iRate / cpu;
    FreeChannel(iMixer);
    for (THandle h : iSources)
        FreeChannel(h);
}

} // namespace

void MixEightFiles(benchmark::State& state)
{
    static TMixFiles files;
    constexpr std::uint32_t rate = 48000;
    constexpr std::uint32_t flagsDecode = flags::SampleFloat | flags::StreamDecode;
    const THandle mixer = CreateMixerStream(rate, 2, flagsDecode | mixer::NonStop);
    std::vector<THandle> sources;
    for (int i = 0; i < 8; ++i) {
        const THandle h
            = CreateFileStream(files.Paths[static_cast<std::size_t>(i) % 3], flagsDecode);
        MixerAddChannel(mixer, h, 0);
        sources.push_back(h);
    }
    PullAndFree(state, mixer, rate, sources);
}
// Within the files' two minutes.
BENCHMARK(MixEightFiles)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(100);

// The decoding alone of MixEightFiles: the same 8 files read on this thread, a second of
// each per iteration, neither resampled nor mixed. "x_realtime_per_core" as above: the
// most that MixEightFiles could reach with a resampler and mixer that cost nothing.
void DecodeEightFiles(benchmark::State& state)
{
    static TMixFiles files;
    constexpr std::uint32_t flagsDecode = flags::SampleFloat | flags::StreamDecode;
    std::vector<THandle> sources;
    for (int i = 0; i < 8; ++i)
        sources.push_back(
            CreateFileStream(files.Paths[static_cast<std::size_t>(i) % 3], flagsDecode));
    std::vector<float> block(4410 * 2);
    std::int64_t frames = 0;
    const double cpuStart = ProcessSeconds();
    for (auto _ : state) {
        for (int k = 0; k < 10; ++k) // a second at 44.1 kHz
            for (const THandle h : sources)
                frames
                    += ReadData(h, block.data(), static_cast<std::uint32_t>(block.size() * 4)) / 8;
        benchmark::DoNotOptimize(block.data());
    }
    const double cpu = ProcessSeconds() - cpuStart;
    // Seconds of the 8-source mix: each second has 8 sources' worth of frames.
    state.counters["x_realtime_per_core"] = static_cast<double>(frames) / 8 / 44100 / cpu;
    for (const THandle h : sources)
        FreeChannel(h);
}
BENCHMARK(DecodeEightFiles)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(100);

namespace {

// The three files decoded into memory once: the mix without the decoding.
struct TDecodedFiles {
    std::vector<std::vector<float>> Samples;
    explicit TDecodedFiles(const TMixFiles& iFiles)
    {
        constexpr std::uint32_t flagsDecode = flags::SampleFloat | flags::StreamDecode;
        for (const QString& path : iFiles.Paths) {
            const THandle h = CreateFileStream(path, flagsDecode);
            std::vector<float> samples;
            std::vector<float> block(4096 * 2);
            for (;;) {
                const std::int32_t n
                    = ReadData(h, block.data(), static_cast<std::uint32_t>(block.size() * 4));
                if (n <= 0)
                    break;
                samples.insert(samples.end(), block.begin(), block.begin() + n / 4);
            }
            FreeChannel(h);
            Samples.push_back(std::move(samples));
        }
    }
};

} // namespace

// MixEightFiles without the decoding: the same files, decoded into memory beforehand,
// played by procedure streams at 44.1 kHz (all resampled) through the same mixer.
void MixEightFilesFromMemory(benchmark::State& state)
{
    static TMixFiles files;
    static TDecodedFiles decoded(files);
    constexpr std::uint32_t rate = 48000;
    constexpr std::uint32_t flagsDecode = flags::SampleFloat | flags::StreamDecode;
    const THandle mixer = CreateMixerStream(rate, 2, flagsDecode | mixer::NonStop);
    std::vector<std::unique_ptr<TLoop>> memory;
    std::vector<THandle> sources;
    for (int i = 0; i < 8; ++i) {
        memory.push_back(std::make_unique<TLoop>(
            decoded.Samples[static_cast<std::size_t>(i) % decoded.Samples.size()]));
        const THandle h
            = CreateProcStream(44100, 2, flagsDecode, &TLoop::Proc, memory.back().get());
        MixerAddChannel(mixer, h, 0);
        sources.push_back(h);
    }
    PullAndFree(state, mixer, rate, sources);
}
BENCHMARK(MixEightFilesFromMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(100);

// Ours against ffmpeg on the same work, in pairs (ours, then ffmpeg, three times), each
// side's median: "ratio" is ffmpeg's time divided by ours (above 1: ours is faster).
// ResampleVsFFmpeg converts a minute of stereo noise from 48 to 44.1 kHz, against
// `ffmpeg -threads 1 … -af aresample=44100:resampler=soxr`; MixVsFFmpeg mixes a minute of
// 8 stereo sources (4 at 44.1 kHz, 4 at 48 kHz resampled) into a 44.1 kHz mixer, against
// ffmpeg's aresample (soxr) and amix chain on one thread. Both read the same samples: ours
// from memory, ffmpeg from raw files in the temporary folder (in the page cache).
namespace {

constexpr int kRefSeconds = 60;
constexpr int kRefPairs = 3;

struct TRawNoise {
    QTemporaryDir Dir;
    std::vector<std::vector<float>> Samples; // 0-3 at 44.1 kHz, 4-7 at 48 kHz
    std::vector<QString> Paths;
    TRawNoise()
    {
        for (int i = 0; i < 8; ++i) {
            const std::uint32_t rate = i < 4 ? 44100 : 48000;
            std::mt19937 random(static_cast<unsigned>(i) + 11);
            std::uniform_real_distribution<float> noise(-0.2f, 0.2f);
            std::vector<float> samples(static_cast<std::size_t>(rate) * kRefSeconds * 2);
            for (float& s : samples)
                s = noise(random);
            const QString path = Dir.filePath(QStringLiteral("noise%1.f32").arg(i));
            QFile file(path);
            if (file.open(QIODevice::WriteOnly))
                file.write(reinterpret_cast<const char*>(samples.data()),
                    static_cast<qint64>(samples.size() * sizeof(float)));
            Samples.push_back(std::move(samples));
            Paths.push_back(path);
        }
    }
    static TRawNoise& Get()
    {
        static TRawNoise noise;
        return noise;
    }
};

double WallSeconds()
{
    timespec t {};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Seconds of one ffmpeg run with iArguments after its common ones; negative on failure.
double FFmpegRun(const QStringList& iArguments)
{
    const double start = WallSeconds();
    QProcess process;
    process.start(QStringLiteral("ffmpeg"),
        QStringList { "-v", "error", "-nostdin", "-threads", "1", "-filter_threads", "1" }
            + iArguments + QStringList { "-f", "null", "-" });
    if (!process.waitForFinished(600000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return -1;
    return WallSeconds() - start;
}

QStringList RawInput(const QString& iPath, std::uint32_t iRate)
{
    return { "-f", "f32le", "-ar", QString::number(iRate), "-ac", "2", "-i", iPath };
}

// Runs ours and the reference in pairs and reports both medians and the ratio.
template <class TOurs>
void Pairs(benchmark::State& state, TOurs&& iOurs, const QStringList& iReference)
{
    std::vector<double> ours;
    std::vector<double> reference;
    for (auto _ : state) {
        for (int i = 0; i < kRefPairs; ++i) {
            const double start = WallSeconds();
            iOurs();
            ours.push_back(WallSeconds() - start);
            const double seconds = FFmpegRun(iReference);
            if (seconds < 0) {
                state.SkipWithError("ffmpeg failed");
                return;
            }
            reference.push_back(seconds);
        }
    }
    const double mine = BenchMedian(ours);
    const double theirs = BenchMedian(reference);
    state.counters["ours_s"] = mine;
    state.counters["ffmpeg_s"] = theirs;
    state.counters["ratio"] = theirs / mine;
    state.counters["x_realtime"] = kRefSeconds / mine;
    state.counters["load"] = BenchLoadAverage();
}

void ResampleVsFFmpeg(benchmark::State& state)
{
    TRawNoise& noise = TRawNoise::Get();
    const std::vector<float>& input = noise.Samples[4];
    std::vector<float> block(1024 * 2);
    auto ours = [&] {
        TResampler resampler(48000, 44100, 2, 1024);
        std::size_t fed = 0;
        const std::size_t frames = input.size() / 2;
        while (!resampler.Drained()) {
            const int n = resampler.Produce(block.data(), 1024);
            benchmark::DoNotOptimize(block.data());
            if (n == 1024)
                continue;
            if (fed >= frames) {
                resampler.EndInput();
                continue;
            }
            const int wanted = static_cast<int>(
                std::min<std::size_t>(std::max(1, resampler.InputWanted(1024 - n)), frames - fed));
            std::memcpy(resampler.InputBuffer(wanted), input.data() + fed * 2,
                static_cast<std::size_t>(wanted) * 8);
            resampler.Commit(wanted);
            fed += static_cast<std::size_t>(wanted);
        }
    };
    Pairs(state, ours,
        RawInput(noise.Paths[4], 48000) + QStringList { "-af", "aresample=44100:resampler=soxr" });
}
BENCHMARK(ResampleVsFFmpeg)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void MixVsFFmpeg(benchmark::State& state)
{
    TRawNoise& noise = TRawNoise::Get();
    auto ours = [&] {
        constexpr std::uint32_t rate = 44100;
        constexpr std::uint32_t flagsDecode = flags::SampleFloat | flags::StreamDecode;
        const THandle mixer = CreateMixerStream(rate, 2, flagsDecode);
        std::vector<std::unique_ptr<TLoop>> loops;
        std::vector<THandle> sources;
        for (int i = 0; i < 8; ++i) {
            loops.push_back(std::make_unique<TLoop>(noise.Samples[static_cast<std::size_t>(i)]));
            const THandle h = CreateProcStream(
                i < 4 ? 44100 : 48000, 2, flagsDecode, &TLoop::Proc, loops.back().get());
            MixerAddChannel(mixer, h, 0);
            sources.push_back(h);
        }
        std::vector<float> block(1024 * 2);
        for (std::int64_t left = std::int64_t(rate) * kRefSeconds; left > 0;) {
            const std::int32_t n
                = ReadData(mixer, block.data(), static_cast<std::uint32_t>(block.size() * 4));
            if (n <= 0)
                break;
            left -= n / 8;
            benchmark::DoNotOptimize(block.data());
        }
        FreeChannel(mixer);
        for (THandle h : sources)
            FreeChannel(h);
    };
    QStringList reference;
    QString graph;
    for (int i = 0; i < 8; ++i) {
        reference += RawInput(noise.Paths[static_cast<std::size_t>(i)], i < 4 ? 44100 : 48000);
        graph += i < 4 ? QStringLiteral("[%1:a]anull[a%1];").arg(i)
                       : QStringLiteral("[%1:a]aresample=44100:resampler=soxr[a%1];").arg(i);
    }
    for (int i = 0; i < 8; ++i)
        graph += QStringLiteral("[a%1]").arg(i);
    graph += QStringLiteral("amix=inputs=8");
    reference += QStringList { "-filter_complex", graph };
    Pairs(state, ours, reference);
}
BENCHMARK(MixVsFFmpeg)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
