#pragma once

// TBassEchoFX: the echo effect of the audio engine, registered with the audio library
// layer as an effect type (AddFX with kEchoFX). Every channel runs through a delay line:
// out = Dry × in + Wet × delayed, and the line takes in + Feedback × delayed. With dry 0,
// wet 1 and feedback 0 it is a pure delay: the live sources play that late.
//
// Threads: the layer calls SetParameters under the channel's lock (it allocates the line
// there) and Process inside the pull, under the same lock; Process does not allocate.

#include "platform/audiolib/FXUnit.h"

#include <cstdint>
#include <vector>

// The effect type; registered by RegisterEchoFX.
inline constexpr std::uint32_t kEchoFX = 0x10014;

struct TEchoFXParams {
    float DryMix = 0;
    float WetMix = 1.0f;
    float Feedback = 0;
    float Delay = 0; // seconds, up to 60
    bool Stereo = false; // the left and right lines swap their delayed samples
    std::int32_t Channel = -1; // -1 or 0: every channel; else a channel bit set
};

class TBassEchoFX : public audiolib::TFXUnit {
public:
    TBassEchoFX(std::uint32_t iRate, std::uint32_t iChannels);

    bool SetParameters(const void* iParams) override;
    bool GetParameters(void* oParams) const override;
    void Process(float* ioBuffer, int iFrames, int iChannels) override;

private:
    std::uint32_t fRate;
    std::uint32_t fChannels;
    TEchoFXParams fParams;
    std::vector<float> fLine; // frames × channels, a ring
    std::size_t fLineFrames = 0;
    std::size_t fPosition = 0;
};

// Registers kEchoFX with the layer once. // any thread
void RegisterEchoFX();
