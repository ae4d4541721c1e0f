// Mixing speed of the audio layer: 8 stereo sources (4 at 44.1 kHz, resampled) with
// volume envelopes into a stereo 48 kHz mixer, pulled offline in blocks of 1024 frames
// on one thread. "x_realtime" is seconds of audio mixed per second of time on that core.
// MixEightFiles does the same with 8 files at 44.1 kHz (MP3, FLAC, Ogg; all resampled)
// fed by their readers: "x_realtime_per_core" is seconds of audio per second of the
// process's CPU time, the readers' decoding included; MixEightFilesFromMemory mixes the
// same files decoded into memory beforehand, the mix alone; DecodeEightFiles decodes them
// alone. Resample converts one stereo source alone, from 44.1 to 48 kHz and back:
// "x_realtime" as above. ResampleVsFFmpeg and MixVsFFmpeg (at the end) hold an hour of
// the work against ffmpeg's, both decoding the same files.

#include "platform/audiolib/AudioLib.h"
#include "platform/audiolib/MixerLib.h"
#include "platform/audiolib/internal/Resampler.h"

#include "BenchCpu.h"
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

// Ours against ffmpeg on the same hour of work, both decoding the same files: in pairs
// (ffmpeg first in each), each side's median CPU time ("ours_s", "ffmpeg_s": ffmpeg's
// own, ours that of this process, its readers' threads included); "ratio" is ffmpeg's
// time divided by ours (above 1: ours is faster). CPU time rather than the wall clock,
// since on a shared machine the wall clock counts the other programs that ran on the core
// meanwhile; "wall_ratio" is the same ratio of the wall-clock times. The files are minutes of
// stereo noise as 32-bit float WAV (4 at 44.1 kHz, 4 at 48 kHz), each played 60 times over, one
// after another, for an hour: ours as a lane of 60 file streams in an offline mixer, each added
// with the start delay that puts it right after the one before (as a playlist plays them), ffmpeg
// with `-stream_loop 59`. ResampleVsFFmpeg: one 48 kHz lane into a 44.1 kHz mixer, against `ffmpeg
// -threads 1 … -af aresample=44100:resampler=soxr`. MixVsFFmpeg: 8 lanes (the 4 at 48 kHz
// resampled) into a 44.1 kHz mixer, against ffmpeg's default aresample and amix chain on one
// thread.
namespace {

constexpr int kFileSeconds = 60;
constexpr int kRepeats = 60; // an hour
constexpr std::uint32_t kHourRate = 44100;

struct TNoiseFiles {
    QTemporaryDir Dir;
    std::vector<QString> Paths; // 0-3 at 44.1 kHz, 4-7 at 48 kHz
    bool Ok = true;
    TNoiseFiles()
    {
        for (int i = 0; i < 8; ++i) {
            const std::uint32_t rate = i < 4 ? 44100 : 48000;
            std::mt19937 random(static_cast<unsigned>(i) + 11);
            std::uniform_real_distribution<float> noise(-0.2f, 0.2f);
            std::vector<float> samples(static_cast<std::size_t>(rate) * kFileSeconds * 2);
            for (float& s : samples)
                s = noise(random);
            const QString path = Dir.filePath(QStringLiteral("noise%1.wav").arg(i));
            QFile file(path);
            const auto data = static_cast<std::uint32_t>(samples.size() * sizeof(float));
            QByteArray header;
            auto put32 = [&header](std::uint32_t iValue) {
                header.append(reinterpret_cast<const char*>(&iValue), 4);
            };
            auto put16 = [&header](std::uint16_t iValue) {
                header.append(reinterpret_cast<const char*>(&iValue), 2);
            };
            header.append("RIFF");
            put32(36 + data);
            header.append("WAVEfmt ");
            put32(16);
            put16(3); // IEEE float
            put16(2);
            put32(rate);
            put32(rate * 8);
            put16(8);
            put16(32);
            header.append("data");
            put32(data);
            Ok = Ok && file.open(QIODevice::WriteOnly) && file.write(header) == header.size()
                && file.write(reinterpret_cast<const char*>(samples.data()), data) == data;
            Paths.push_back(path);
        }
    }
    static TNoiseFiles& Get()
    {
        static TNoiseFiles files;
        return files;
    }
};

double WallSeconds()
{
    timespec t {};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// One ffmpeg run with iArguments after its common ones.
TBenchRunTimes FFmpegRun(const QStringList& iArguments)
{
    const double start = WallSeconds();
    const double cpu = CpuSeconds(RUSAGE_CHILDREN);
    QProcess process;
    process.start(QStringLiteral("ffmpeg"),
        QStringList { "-v", "error", "-nostdin", "-threads", "1", "-filter_threads", "1" }
            + iArguments + QStringList { "-f", "null", "-" });
    if (!process.waitForFinished(1800000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return {};
    return { CpuSeconds(RUSAGE_CHILDREN) - cpu, WallSeconds() - start, 0 };
}

QStringList LoopedInput(const QString& iPath)
{
    return { "-stream_loop", QString::number(kRepeats - 1), "-i", iPath };
}

// Our hour: the files of iLanes played one after another in an offline mixer at
// kHourRate, pulled in blocks of 1024 frames to the hour's end.
TBenchRunTimes OurHour(const std::vector<QString>& iLanes)
{
    constexpr std::uint32_t flagsDecode = flags::SampleFloat | flags::StreamDecode;
    constexpr std::int64_t fileFrames = std::int64_t(kHourRate) * kFileSeconds;
    constexpr std::int64_t hourFrames = fileFrames * kRepeats;
    const double start = WallSeconds();
    const double cpu = CpuSeconds(RUSAGE_SELF);
    const THandle mixer = CreateMixerStream(kHourRate, 2, flagsDecode);
    std::vector<int> added(iLanes.size(), 0);
    std::vector<float> block(1024 * 2);
    bool ok = mixer != 0;
    for (std::int64_t at = 0; ok && at < hourFrames;) {
        // The next file of each lane once its start is within the next block.
        for (std::size_t lane = 0; lane < iLanes.size(); ++lane) {
            const std::int64_t due = std::int64_t(added[lane]) * fileFrames;
            if (added[lane] == kRepeats || due - at > 1024)
                continue;
            const THandle h = CreateFileStream(iLanes[lane], flagsDecode);
            ok = h != 0 && MixerAddChannelEx(mixer, h, mixer::ChanAutoFree, (due - at) * 8, 0);
            ++added[lane];
        }
        const auto want
            = static_cast<std::uint32_t>(std::min<std::int64_t>(1024, hourFrames - at) * 8);
        const std::int32_t n = ReadData(mixer, block.data(), want);
        benchmark::DoNotOptimize(block.data());
        ok = ok && n > 0;
        at += n / 8;
    }
    FreeChannel(mixer);
    if (!ok)
        return {};
    const double self = CpuSeconds(RUSAGE_SELF) - cpu;
    return { self, WallSeconds() - start, self };
}

// The pairs of ffmpeg with iReference and our hour of iLanes.
void HourPairs(
    benchmark::State& state, const std::vector<QString>& iLanes, const QStringList& iReference)
{
    if (!TNoiseFiles::Get().Ok) {
        state.SkipWithError("the noise files could not be written");
        return;
    }
    TBenchCpuPairs pairs;
    for (auto _ : state) {
        if (!pairs.Run(
                kBenchPairs, [&] { return FFmpegRun(iReference); },
                [&] { return OurHour(iLanes); })) {
            state.SkipWithError("ffmpeg or our mix failed");
            return;
        }
    }
    pairs.Report(state, "ffmpeg");
    state.counters["x_realtime_per_core"] = kFileSeconds * kRepeats / pairs.Cpu.OursMedian();
}

void ResampleVsFFmpeg(benchmark::State& state)
{
    const QString& path = TNoiseFiles::Get().Paths[4];
    HourPairs(state, { path },
        LoopedInput(path) + QStringList { "-af", "aresample=44100:resampler=soxr" });
}
BENCHMARK(ResampleVsFFmpeg)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void MixVsFFmpeg(benchmark::State& state)
{
    const std::vector<QString>& paths = TNoiseFiles::Get().Paths;
    QStringList reference;
    QString graph;
    for (int i = 0; i < 8; ++i) {
        reference += LoopedInput(paths[static_cast<std::size_t>(i)]);
        graph += i < 4 ? QStringLiteral("[%1:a]anull[a%1];").arg(i)
                       : QStringLiteral("[%1:a]aresample=44100[a%1];").arg(i);
    }
    for (int i = 0; i < 8; ++i)
        graph += QStringLiteral("[a%1]").arg(i);
    graph += QStringLiteral("amix=inputs=8");
    reference += QStringList { "-filter_complex", graph };
    HourPairs(state, paths, reference);
}
BENCHMARK(MixVsFFmpeg)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
