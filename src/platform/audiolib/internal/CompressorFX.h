#pragma once

// TCompressorFX: the peak compressor of infinite ratio (fx::Compressor,
// TCompressorFXParams): while the followed peak of the selected channels is above the
// threshold, the gain is threshold / peak.

#include "platform/audiolib/AudioLib.h"
#include "platform/audiolib/FXUnit.h"
#include "platform/audiolib/internal/FXChannels.h"
#include "platform/audiolib/internal/FXParameters.h"

namespace audiolib {

class TCompressorFX : public TFXUnit {
public:
    TCompressorFX(std::uint32_t iRate, std::uint32_t iChannels);

    bool SetParameters(const void* iParams) override;
    bool GetParameters(void* oParams) const override;
    void Process(float* ioBuffer, int iFrames, int iChannels) override;
    bool HandsOverParameters() const override { return true; }

private:
    std::uint32_t fRate;
    std::uint32_t fChannels;
    TFXParameters<TCompressorFXParams> fParameters;
    // The audio thread's.
    TCompressorFXParams fCurrent;
    fxchannels::TSelection fSelection;
    fxchannels::TPeakFollower fFollower;
};

} // namespace audiolib
