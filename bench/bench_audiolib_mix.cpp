// Mixing speed of the audio layer: 8 stereo sources (4 at 44.1 kHz, resampled) with
// volume envelopes into a stereo 48 kHz mixer, pulled offline in blocks of 1024 frames
// on one thread. "x_realtime" is seconds of audio mixed per second of time on that core.

#include "platform/audiolib/AudioLib.h"
#include "platform/audiolib/MixerLib.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

using namespace audiolib;

namespace {

// A source that loops one second of noise (the procedure itself costs a copy).
struct TLoop {
    std::vector<float> Samples;
    std::size_t At = 0;

    explicit TLoop(std::uint32_t iRate, unsigned iSeed)
    {
        std::mt19937 random(iSeed);
        std::uniform_real_distribution<float> noise(-0.2f, 0.2f);
        Samples.resize(iRate * 2);
        for (float& s : Samples)
            s = noise(random);
    }

    static std::uint32_t Proc(THandle, void* oBuffer, std::uint32_t iLength, void* iUser)
    {
        auto* self = static_cast<TLoop*>(iUser);
        auto* out = static_cast<float*>(oBuffer);
        std::size_t left = iLength / 4;
        while (left > 0) {
            const std::size_t n = std::min(left, self->Samples.size() - self->At);
            std::memcpy(out, self->Samples.data() + self->At, n * 4);
            out += n;
            left -= n;
            self->At = (self->At + n) % self->Samples.size();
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

} // namespace
