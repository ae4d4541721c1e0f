#pragma once

// TSilentDevice: an output that nobody hears, driven by a clock (the layer's clock
// unless given one). Its thread computes every deadline from the frames played,
// start + frames / rate, so it never drifts: at each wake it pulls what the clock says
// is due, in pieces of one update period, at most one buffer length per pass (a stall
// is caught up pass by pass), then sleeps until the next period is due.
// It is the "no sound" device 0 of the device list and what the no-audio output plays on.

#include "platform/audiolib/Clock.h"
#include "platform/audiolib/Device.h"

#include <atomic>
#include <thread>

namespace audiolib {

class TSilentDevice : public TOutputDevice {
public:
    explicit TSilentDevice(
        const TDeviceSettings& iSettings, std::shared_ptr<TClock> iClock = GetClock());
    ~TSilentDevice() override;

    // // any thread but the device's own
    bool Start() override;
    void Stop() override;

    static TDeviceInfo Info();

private:
    void Run(std::int64_t iStart) noexcept;

    std::shared_ptr<TClock> fClock;
    std::vector<float> fScratch;
    std::atomic<bool> fStop { false };
    std::thread fThread;
};

} // namespace audiolib
