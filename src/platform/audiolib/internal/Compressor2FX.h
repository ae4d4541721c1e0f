#pragma once

// TCompressor2FX: the peak compressor in decibels (fx::Compressor2,
// TCompressor2FXParams). The gain follows the followed peak of the selected channels:
// Gain + (Threshold - level) × (1 - 1 / Ratio) dB above the threshold, Gain below. The
// gain is worked out every 16 frames and moves linearly between.

#include "platform/audiolib/AudioLib.h"
#include "platform/audiolib/FXUnit.h"
#include "platform/audiolib/internal/FXChannels.h"
#include "platform/audiolib/internal/FXParameters.h"

namespace audiolib {

class TCompressor2FX : public TFXUnit {
public:
    TCompressor2FX(std::uint32_t iRate, std::uint32_t iChannels);

    bool SetParameters(const void* iParams) override;
    bool GetParameters(void* oParams) const override;
    void Process(float* ioBuffer, int iFrames, int iChannels) override;
    bool HandsOverParameters() const override { return true; }

    // The gain factor for a followed level (a factor). // any thread
    static float GainFor(const TCompressor2FXParams& iParams, float iLevel);

private:
    static constexpr int kStep = 16;
    std::uint32_t fRate;
    std::uint32_t fChannels;
    TFXParameters<TCompressor2FXParams> fParameters;
    // The audio thread's.
    TCompressor2FXParams fCurrent;
    fxchannels::TSelection fSelection;
    fxchannels::TPeakFollower fFollower;
    float fGain = 1.0f; // applied to the last frame
    float fTarget = 1.0f; // where it moves within the step
    float fIncrement = 0;
    int fLeft = 0; // frames left in the step
};

} // namespace audiolib
