#pragma once

// TVolumeFX: the volume effect (fx::Volume): an overall factor and one factor per
// channel, set with TVolumeFXParams.

#include "platform/audiolib/FXUnit.h"

#include <vector>

namespace audiolib {

class TVolumeFX : public TFXUnit {
public:
    explicit TVolumeFX(std::uint32_t iChannels);

    bool SetParameters(const void* iParams) override;
    bool GetParameters(void* oParams) const override;
    void Process(float* ioBuffer, int iFrames, int iChannels) override;

private:
    float fVolume = 1.0f;
    std::vector<float> fChannelVolumes;
    std::vector<float> fFactors; // overall × own, per channel
    bool fUnity = true;
    std::int32_t fLastChannel = 0;

    void Update();
};

} // namespace audiolib
