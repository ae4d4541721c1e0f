#pragma once

// TVolumeFX: the volume effect (fx::Volume): an overall factor and one factor per
// channel, set with TVolumeFXParams. The factors reach the audio thread through a
// triple buffer (FXParameters.h); channels beyond the 32nd follow the overall volume.

#include "platform/audiolib/FXUnit.h"
#include "platform/audiolib/internal/FXParameters.h"

#include <array>

namespace audiolib {

class TVolumeFX : public TFXUnit {
public:
    explicit TVolumeFX(std::uint32_t iChannels);

    bool SetParameters(const void* iParams) override;
    bool GetParameters(void* oParams) const override;
    void Process(float* ioBuffer, int iFrames, int iChannels) override;
    bool HandsOverParameters() const override { return true; }

private:
    static constexpr int kMaxChannels = 32;
    struct TState {
        float Volume = 1.0f;
        std::array<float, kMaxChannels> Own {};
    };
    std::uint32_t fChannels;
    std::mutex fSetMutex; // SetParameters reads, changes and sets the state as one
    TFXParameters<TState> fParameters;
    // The audio thread's.
    std::array<float, kMaxChannels> fFactors {};
    float fOverall = 1.0f;
    bool fUnity = true;
};

} // namespace audiolib
