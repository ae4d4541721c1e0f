/*
 * Derives all time from one count of played frames. Advance raises the count and moves the audio
 * layer's clock by the matching nanoseconds, while the engine's time is computed from the count on
 * demand. Construction installs both clocks for the whole process, so only one such object should
 * exist at a time.
 */
#include "audio/ManualEngineClock.h"

#include "platform/audiolib/Clock.h"

#include <cmath>

// A rate of 0 becomes 1, as every conversion divides by it.
TManualEngineClock::TManualEngineClock(std::uint32_t iRate, TDateTime iOrigin)
    : fRate(iRate == 0 ? 1 : iRate)
    , fOrigin(iOrigin)
    , fLayerClock(std::make_shared<audiolib::TManualClock>())
{
    audiolib::SetClock(fLayerClock);
    TEngineClock::Set(this);
}

TManualEngineClock::~TManualEngineClock()
{
    TEngineClock::Set(nullptr);
    audiolib::SetClock(std::make_shared<audiolib::TRealClock>());
}

TDateTime TManualEngineClock::Now()
{
    return TimeOfFrame(static_cast<std::int64_t>(Frames()));
}

double TManualEngineClock::SecondsUntil(TDateTime iTime)
{
    return (iTime - fOrigin) * kSecondsPerDay - double(Frames()) / fRate;
}

TDateTime TManualEngineClock::TimeOfFrame(std::int64_t iFrame) const
{
    return fOrigin + double(iFrame) / fRate / kSecondsPerDay;
}

std::int64_t TManualEngineClock::FrameAt(TDateTime iTime) const
{
    return std::llround((iTime - fOrigin) * kSecondsPerDay * fRate);
}

void TManualEngineClock::Advance(std::uint64_t iFrames)
{
    const std::uint64_t before = fFrames.load(std::memory_order_relaxed);
    const std::uint64_t after = before + iFrames;
    // Whole nanoseconds from the origin, so that no rounding adds up over the hours.
    const auto ns = [this](std::uint64_t iAt) {
        // Seconds and remainder are converted apart because iAt times a billion would overflow 64
        // bits after about 106 hours at 48000 Hz.
        return static_cast<std::int64_t>(
            iAt / fRate * 1'000'000'000ULL + iAt % fRate * 1'000'000'000ULL / fRate);
    };
    fFrames.store(after, std::memory_order_release);
    // Each step is a difference of two totals. At 44100 Hz the first three single frames add
    // 22675, 22676 and 22676 ns, exactly the 68027 of the third total.
    fLayerClock->Advance(ns(after) - ns(before));
}

std::uint64_t TManualEngineClock::Frames() const
{
    return fFrames.load(std::memory_order_acquire);
}
