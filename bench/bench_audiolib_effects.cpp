// The effect chain of a station's output on an hour of audio: compressor, automatic gain
// control and echo on a stereo 44.1 kHz source of 60 minutes, pulled offline in blocks
// of 1024 frames on one thread, once as it is and once through a tempo stream at +10 %.
// "x_realtime_per_core" is seconds of source audio per second of the process's CPU time;
// "load_avg" is the machine's one-minute load average when the run ended (other work on
// the machine slows a run down).

#include "platform/audiolib/AudioLib.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <random>
#include <vector>

using namespace audiolib;

namespace {

constexpr std::uint32_t kRate = 44100;
constexpr std::int64_t kFrames = std::int64_t(kRate) * 3600;

// An hour of programme-like material: a loud and a quiet passage of tone and noise in
// turn, looped from ten seconds in memory.
struct THour {
    std::vector<float> Samples;
    std::int64_t Left = kFrames;
    std::size_t At = 0;

    THour()
    {
        std::mt19937 random(7);
        std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
        Samples.resize(kRate * 10 * 2);
        for (std::size_t i = 0; i < Samples.size() / 2; ++i) {
            const float level = (i / kRate) % 2 ? 0.05f : 0.7f;
            const float tone = std::sin(2.0f * 3.14159265f * 440.0f * float(i) / kRate);
            Samples[2 * i] = level * (0.7f * tone + 0.3f * noise(random));
            Samples[2 * i + 1] = level * (0.6f * tone + 0.4f * noise(random));
        }
    }

    static std::uint32_t Proc(THandle, void* oBuffer, std::uint32_t iLength, void* iUser)
    {
        auto* self = static_cast<THour*>(iUser);
        auto* out = static_cast<float*>(oBuffer);
        std::int64_t frames = std::min<std::int64_t>(iLength / 8, self->Left);
        const std::uint32_t bytes = static_cast<std::uint32_t>(frames * 8);
        while (frames > 0) {
            const std::int64_t n
                = std::min<std::int64_t>(frames, std::int64_t(self->Samples.size() - self->At) / 2);
            std::copy_n(self->Samples.data() + self->At, n * 2, out);
            out += n * 2;
            frames -= n;
            self->Left -= n;
            self->At = (self->At + std::size_t(n) * 2) % self->Samples.size();
        }
        return self->Left == 0 ? bytes | StreamEnd : bytes;
    }
};

double CpuSeconds()
{
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void Chain(benchmark::State& state)
{
    const bool tempo = state.range(0) != 0;
    double audio = 0;
    double cpu = 0;
    for (auto _ : state) {
        THour hour;
        THandle h = CreateProcStream(
            kRate, 2, flags::SampleFloat | flags::StreamDecode, &THour::Proc, &hour);
        if (tempo) {
            h = CreateTempoStream(h, flags::SampleFloat | flags::StreamDecode);
            SetAttribute(h, TAttribute::Tempo, 10);
        }
        TCompressor2FXParams compressor;
        compressor.Threshold = -12;
        compressor.Ratio = 4;
        compressor.Gain = 3;
        TDynamicAmpFXParams agc;
        TEcho4FXParams echo;
        echo.DryMix = 1;
        echo.WetMix = 0.2f;
        echo.Feedback = 0.3f;
        echo.Delay = 0.12f;
        echo.Stereo = 1;
        SetFXParameters(AddFX(h, fx::Compressor2, 0), &compressor);
        SetFXParameters(AddFX(h, fx::DynamicAmp, -3), &agc);
        SetFXParameters(AddFX(h, fx::Echo4, -6), &echo);
        std::vector<float> block(1024 * 2);
        const double start = CpuSeconds();
        for (;;) {
            const std::int32_t got = ReadData(h, block.data(), 1024 * 8);
            if (got <= 0)
                break;
            benchmark::DoNotOptimize(block.data());
        }
        cpu += CpuSeconds() - start;
        audio += double(kFrames) / kRate;
        FreeChannel(h);
    }
    double load[1] = { 0 };
    getloadavg(load, 1);
    state.counters["x_realtime_per_core"] = audio / cpu;
    state.counters["load_avg"] = load[0];
}

} // namespace

BENCHMARK(Chain)->ArgName("tempo")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);
