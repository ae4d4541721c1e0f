#include "platform/audiolib/SilentDevice.h"

#include "platform/thread/GuardedThread.h"

#include <pthread.h>

#include <algorithm>

namespace audiolib {

TSilentDevice::TSilentDevice(const TDeviceSettings& iSettings, std::shared_ptr<TClock> iClock)
    : TOutputDevice(iSettings)
    , fClock(std::move(iClock))
    , fScratch(
          static_cast<std::size_t>(std::max(1u, iSettings.PeriodFrames())) * iSettings.Channels)
{
}

TSilentDevice::~TSilentDevice()
{
    Stop();
}

TDeviceInfo TSilentDevice::Info()
{
    TDeviceInfo info;
    info.Name = QStringLiteral("No sound");
    info.Driver = QStringLiteral("Silent");
    info.Id = QStringLiteral("silent");
    info.Channels = 8;
    info.Flags = devflag::Enabled;
    return info;
}

bool TSilentDevice::Start()
{
    if (fThread.joinable())
        return true;
    fStop.store(false);
    SetState(TDeviceState::Running);
    const std::int64_t start = fClock->Now();
    fThread = platformthread::StartGuardedThread("silent device", [this, start] { Run(start); });
    return true;
}

void TSilentDevice::Stop()
{
    if (!fThread.joinable())
        return;
    fStop.store(true);
    fClock->Interrupt();
    fThread.join();
    SetState(TDeviceState::Stopped);
}

void TSilentDevice::Run(std::int64_t iStart) noexcept
{
    pthread_setname_np(pthread_self(), "SilentDevice");
    RaiseAudioThreadPriority();
    const std::int64_t rate = fSettings.Rate;
    const std::int64_t period = std::max(1u, fSettings.PeriodFrames());
    const std::int64_t buffer = std::max<std::int64_t>(period, fSettings.BufferFrames());
    const std::int64_t start = iStart;
    std::int64_t played = 0;
    while (!fStop.load()) {
        const std::int64_t due = (fClock->Now() - start) * rate / 1000000000;
        std::int64_t todo = std::min(due - played, buffer);
        while (todo >= period) {
            Render(fScratch.data(), static_cast<int>(period));
            played += period;
            todo -= period;
        }
        fClock->WaitUntil(start + (played + period) * 1000000000 / rate);
    }
}

} // namespace audiolib
