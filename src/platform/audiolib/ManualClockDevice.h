#pragma once

// TManualClockDevice: an output whose time moves only when told to. Advance(N) pulls
// exactly N frames from the source on the calling thread, which acts as the device's
// audio thread, so that tests run time-driven behaviour frame-exactly and faster than
// real time.

#include "platform/audiolib/Device.h"

namespace audiolib {

class TManualClockDevice : public TOutputDevice {
public:
    explicit TManualClockDevice(const TDeviceSettings& iSettings);

    bool Start() override;
    void Stop() override;

    // Plays exactly iFrames frames (nothing while stopped), in pieces of at most one
    // update period; oSamples, when given, receives them (iFrames × channels floats).
    // Returns the frames played. // the one thread that advances the device
    std::uint64_t Advance(std::uint64_t iFrames, float* oSamples = nullptr);

private:
    std::vector<float> fScratch;
};

} // namespace audiolib
