#pragma once

// TDynamicAmpFX: the automatic gain control (fx::DynamicAmp, TDynamicAmpFXParams).
// The gain drops at once to Target / peak on a frame that would come out above the
// target; every 10 ms window whose peak was above Quiet, once Delay seconds have passed
// since the last drop, moves the gain Rate of the way towards Target / window peak.

#include "platform/audiolib/AudioLib.h"
#include "platform/audiolib/FXUnit.h"
#include "platform/audiolib/internal/FXChannels.h"
#include "platform/audiolib/internal/FXParameters.h"

namespace audiolib {

class TDynamicAmpFX : public TFXUnit {
public:
    TDynamicAmpFX(std::uint32_t iRate, std::uint32_t iChannels);

    bool SetParameters(const void* iParams) override;
    bool GetParameters(void* oParams) const override;
    void Process(float* ioBuffer, int iFrames, int iChannels) override;
    bool HandsOverParameters() const override { return true; }

private:
    void EndWindow();

    std::uint32_t fRate;
    std::uint32_t fChannels;
    TFXParameters<TDynamicAmpFXParams> fParameters;
    // The audio thread's.
    TDynamicAmpFXParams fCurrent;
    fxchannels::TSelection fSelection;
    float fGain = 1.0f;
    std::int64_t fHold = 0; // frames until the gain may rise again
    int fWindow; // frames per window
    int fInWindow = 0;
    float fWindowPeak = 0;
};

} // namespace audiolib
