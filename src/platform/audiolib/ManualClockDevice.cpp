/*
 * Renders from its source only inside Advance, on the caller's thread and while running, in pieces
 * of at most one period.
 */
#include "platform/audiolib/ManualClockDevice.h"

#include <algorithm>

namespace audiolib {

TManualClockDevice::TManualClockDevice(const TDeviceSettings& iSettings)
    : TOutputDevice(iSettings)
    , fScratch(
          static_cast<std::size_t>(std::max(1u, iSettings.PeriodFrames())) * iSettings.Channels)
{
}

bool TManualClockDevice::Start()
{
    SetState(TDeviceState::Running);
    return true;
}

void TManualClockDevice::Stop()
{
    SetState(TDeviceState::Stopped);
}

std::uint64_t TManualClockDevice::Advance(std::uint64_t iFrames, float* oSamples)
{
    if (State() != TDeviceState::Running)
        return 0;
    // At least 1, or the loop would never progress. With a period of 441, Advance(1000) renders
    // 441, 441 and 118 frames.
    const std::uint64_t period = std::max(1u, fSettings.PeriodFrames());
    std::uint64_t done = 0;
    while (done < iFrames) {
        const std::uint64_t n = std::min(period, iFrames - done);
        float* to = oSamples ? oSamples + done * fSettings.Channels : fScratch.data();
        Render(to, static_cast<int>(n));
        done += n;
    }
    return done;
}

} // namespace audiolib
