#pragma once

// TFXUnit: one effect in a channel's DSP chain (an effect slot), and the registry of
// effect types that AddFX creates from. The layer registers its own effects (volume,
// echo, both compressors, dynamic amplification, channel mix); later layers register
// theirs (the volume envelope) here.

#include <cstdint>
#include <functional>
#include <memory>

namespace audiolib {

class TFXUnit {
public:
    virtual ~TFXUnit() = default;
    // Parameter records are the type's own. Called under the channel's lock.
    virtual bool SetParameters(const void* iParams) = 0;
    virtual bool GetParameters(void* oParams) const = 0;
    // Changes iFrames interleaved frames in place. // audio thread: no allocation
    virtual void Process(float* ioBuffer, int iFrames, int iChannels) = 0;
    // Whether the effect hands its parameters to the audio thread itself (atomics or a
    // bounded queue), so that SetParameters and GetParameters may run beside Process:
    // the layer then calls them without the channel's lock, and a change never holds
    // the pull up.
    virtual bool HandsOverParameters() const { return false; }
};

// Makes an effect for a channel of that rate and channel count.
using TFXFactory
    = std::function<std::unique_ptr<TFXUnit>(std::uint32_t iRate, std::uint32_t iChannels)>;

// Registers (or replaces) the factory of an effect type; returns the factory it
// replaced (empty for a new type), so that a wrapper can hand on to it. // any thread
TFXFactory RegisterFXType(std::uint32_t iType, TFXFactory iFactory);
// A new effect of the type; nullptr for an unknown type. // any thread
std::unique_ptr<TFXUnit> CreateFX(
    std::uint32_t iType, std::uint32_t iRate, std::uint32_t iChannels);

} // namespace audiolib
