#pragma once

// TMixFX: the channel mix (fx::Mix, TMixFXParams): output channel k is the sum of the
// input channels in its mask. The masks reach the audio thread through a triple buffer.

#include "platform/audiolib/AudioLib.h"
#include "platform/audiolib/FXUnit.h"
#include "platform/audiolib/internal/FXParameters.h"

#include <array>

namespace audiolib {

class TMixFX : public TFXUnit {
public:
    static constexpr int kMaxChannels = 30;

    explicit TMixFX(std::uint32_t iChannels);

    bool SetParameters(const void* iParams) override;
    // Refused: the record carries no room for the masks.
    bool GetParameters(void* oParams) const override;
    void Process(float* ioBuffer, int iFrames, int iChannels) override;
    bool HandsOverParameters() const override { return true; }

private:
    using TMasks = std::array<std::uint32_t, kMaxChannels>;
    std::uint32_t fChannels;
    TFXParameters<TMasks> fParameters;
    // The audio thread's.
    TMasks fMasks {};
    bool fIdentity = true;
};

} // namespace audiolib
