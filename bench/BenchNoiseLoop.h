/*
 * Audio is pulled from the far end: a reader decodes Downmix, which draws on Split, Master and
 * Source in turn, and Source asks the proc for samples. The proc copies them from one buffer that
 * every loop in the program shares, while each loop keeps its own position in it. The graph owns
 * both the loop and the four channels, so it has to outlive any reading.
 */
#pragma once

// One second of stereo noise at 0.3 of full scale (the same for every run), a user stream
// proc that plays it in a loop, and the graph a connection reads it through (the master
// stage, its split and the stereo downmix through the region matrix): the encoder
// benchmarks' input.

#include "platform/audiolib/AudioLib.h"
#include "platform/audiolib/MixerLib.h"

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

inline const std::vector<float>& BenchNoise(std::uint32_t iRate)
{
    // Filled by the first call only; its iRate sets the length, so 48000 gives 96000 interleaved
    // floats.
    static const std::vector<float> sNoise = [iRate] {
        std::mt19937 random(7);
        std::uniform_real_distribution<float> noise(-0.3f, 0.3f);
        std::vector<float> samples(std::size_t(iRate) * 2);
        for (float& s : samples)
            s = noise(random);
        return samples;
    }();
    return sNoise;
}

struct TBenchNoiseLoop {
    explicit TBenchNoiseLoop(std::uint32_t iRate)
        : Samples(&BenchNoise(iRate))
    {
    }
    const std::vector<float>* Samples;
    std::size_t At = 0;
    static std::uint32_t Proc(audiolib::THandle, void* oBuffer, std::uint32_t iLength, void* iUser)
    {
        auto* self = static_cast<TBenchNoiseLoop*>(iUser);
        const std::vector<float>& samples = *self->Samples;
        auto* out = static_cast<float*>(oBuffer);
        // iLength counts bytes, left counts floats.
        std::size_t left = iLength / 4;
        while (left > 0) {
            // Copies at most up to the buffer's end, then wraps. With 88200 samples, At 88000 and
            // 1000 wanted, it copies 200, then 800 from the start, leaving At at 800.
            const std::size_t n = std::min(left, samples.size() - self->At);
            std::memcpy(out, samples.data() + self->At, n * 4);
            out += n;
            left -= n;
            self->At = (self->At + n) % samples.size();
        }
        return iLength;
    }
};

struct TBenchDownmixGraph {
    explicit TBenchDownmixGraph(std::uint32_t iRate)
        : Loop(iRate)
    {
        using namespace audiolib;
        constexpr std::uint32_t decode = flags::SampleFloat | flags::StreamDecode;
        Source = CreateProcStream(iRate, 2, decode, &TBenchNoiseLoop::Proc, &Loop);
        Master = CreateMixerStream(iRate, 2, decode | mixer::NonStop);
        MixerAddChannel(Master, Source, 0);
        Split = SplitStreamCreate(Master, flags::StreamDecode, nullptr);
        Downmix = CreateMixerStream(iRate, 2, decode);
        MixerAddChannel(Downmix, Split, mixer::ChanMatrix);
        const float matrix[] = { 1, 0, 0, 1 };
        MixerChannelSetMatrix(Split, matrix);
    }
    ~TBenchDownmixGraph()
    {
        // Readers go before what they read; Loop, a member, is destroyed only after this body.
        for (audiolib::THandle channel : { Downmix, Split, Master, Source })
            audiolib::FreeChannel(channel);
    }
    // Source holds the address of Loop, so the graph must not be copied or moved.
    TBenchDownmixGraph(const TBenchDownmixGraph&) = delete;
    TBenchDownmixGraph& operator=(const TBenchDownmixGraph&) = delete;

    TBenchNoiseLoop Loop;
    audiolib::THandle Source = 0;
    audiolib::THandle Master = 0;
    audiolib::THandle Split = 0;
    audiolib::THandle Downmix = 0;
};
