#pragma once

// Generated sources for the mixer and splitter tests: procedure streams that deliver a
// known signal (a sine, a constant or a pattern of distinct non-zero values) for a set
// number of frames, and count what was read from them.

#include "platform/audiolib/AudioLib.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace audiolibtest {

// Frees the handles of a test when it ends.
struct THandles {
    std::vector<audiolib::THandle> List;
    audiolib::THandle operator()(audiolib::THandle iHandle)
    {
        EXPECT_NE(iHandle, 0u) << static_cast<int>(audiolib::LastError());
        List.push_back(iHandle);
        return iHandle;
    }
    ~THandles()
    {
        for (auto it = List.rbegin(); it != List.rend(); ++it)
            audiolib::FreeChannel(*it);
    }
};

struct TSignal {
    enum class TKind { Sine, Constant, Pattern };
    TKind Kind = TKind::Pattern;
    std::uint32_t Rate = 48000;
    std::uint32_t Channels = 1;
    double Frequency = 1000; // Sine
    float Level = 1.0f; // Sine amplitude, Constant value
    std::int64_t Frames = -1; // -1: endless
    std::int64_t Read = 0; // frames delivered so far

    static TSignal Constant(std::uint32_t iRate, float iLevel = 1.0f)
    {
        TSignal signal;
        signal.Kind = TKind::Constant;
        signal.Rate = iRate;
        signal.Level = iLevel;
        return signal;
    }

    float Value(std::int64_t iFrame, std::uint32_t iChannel) const
    {
        switch (Kind) {
        case TKind::Sine:
            return Level
                * static_cast<float>(std::sin(
                    2 * M_PI * Frequency * static_cast<double>(iFrame) / Rate + iChannel * 0.5));
        case TKind::Constant:
            return Level;
        case TKind::Pattern:
            break;
        }
        return static_cast<float>((iFrame * 7 + iChannel * 301) % 1000 + 1) / 1001.0f;
    }

    static std::uint32_t Proc(audiolib::THandle, void* oBuffer, std::uint32_t iLength, void* iUser)
    {
        auto* s = static_cast<TSignal*>(iUser);
        std::int64_t frames = iLength / (4 * s->Channels);
        if (s->Frames >= 0)
            frames = std::min(frames, s->Frames - s->Read);
        auto* out = static_cast<float*>(oBuffer);
        for (std::int64_t f = 0; f < frames; ++f)
            for (std::uint32_t c = 0; c < s->Channels; ++c)
                *out++ = s->Value(s->Read + f, c);
        s->Read += frames;
        std::uint32_t bytes = static_cast<std::uint32_t>(frames * 4 * s->Channels);
        if (s->Frames >= 0 && s->Read >= s->Frames)
            bytes |= audiolib::StreamEnd;
        return bytes;
    }

    // A procedure stream over this signal (the signal must outlive it).
    audiolib::THandle Create()
    {
        return audiolib::CreateProcStream(Rate, Channels,
            audiolib::flags::SampleFloat | audiolib::flags::StreamDecode, &TSignal::Proc, this);
    }
};

// Reads a channel in blocks of iBlock frames until iFrames frames or its end.
inline std::vector<float> ReadFrames(
    audiolib::THandle iChannel, std::uint32_t iChannels, std::int64_t iFrames, int iBlock)
{
    std::vector<float> out;
    std::vector<float> block(static_cast<std::size_t>(iBlock) * iChannels);
    std::int64_t left = iFrames;
    while (left > 0) {
        const int n = static_cast<int>(std::min<std::int64_t>(left, iBlock));
        const std::int32_t got = audiolib::ReadData(
            iChannel, block.data(), static_cast<std::uint32_t>(n * 4 * iChannels));
        if (got <= 0)
            break;
        out.insert(out.end(), block.begin(), block.begin() + got / 4);
        left -= got / (4 * iChannels);
    }
    return out;
}

} // namespace audiolibtest
