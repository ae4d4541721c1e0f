#pragma once

// TEchoFX: the echo (fx::Echo4, TEcho4FXParams) on a delay line per channel. A longer
// delay needs a longer line: SetParameters makes it (off the audio thread) and hands it
// over with the parameters; a line the audio thread let go of is freed by a later
// SetParameters or the destructor, never in Process.

#include "platform/audiolib/AudioLib.h"
#include "platform/audiolib/FXUnit.h"
#include "platform/audiolib/internal/FXChannels.h"
#include "platform/audiolib/internal/FXParameters.h"

#include <atomic>
#include <memory>
#include <vector>

namespace audiolib {

class TEchoFX : public TFXUnit {
public:
    static constexpr double kMaxDelay = 60.0; // seconds

    TEchoFX(std::uint32_t iRate, std::uint32_t iChannels);

    bool SetParameters(const void* iParams) override;
    bool GetParameters(void* oParams) const override;
    void Process(float* ioBuffer, int iFrames, int iChannels) override;
    bool HandsOverParameters() const override { return true; }

private:
    struct TLine {
        std::uint64_t Generation = 0;
        std::unique_ptr<float[]> Samples;
        std::int64_t Frames = 0; // capacity
    };
    struct TState {
        TEcho4FXParams Params;
        std::int64_t DelayFrames = 0;
        float* Line = nullptr; // the line to use (Frames × channels samples, zeroed)
        std::int64_t LineFrames = 0;
        std::uint64_t Generation = 0;
    };

    std::uint32_t fRate;
    std::uint32_t fChannels;
    std::mutex fSetMutex; // the setters' lines
    std::vector<TLine> fLines; // under fSetMutex: the newest last
    std::uint64_t fNextGeneration = 1;
    std::atomic<std::uint64_t> fInUse { 0 }; // the generation the audio thread runs on
    TFXParameters<TState> fParameters;
    // The audio thread's.
    TState fCurrent;
    fxchannels::TSelection fSelection;
    std::int64_t fPos = 0;
};

} // namespace audiolib
