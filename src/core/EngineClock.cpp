/*
 * Tells the time through one program-wide pointer to a replacement clock, and falls back to the
 * wall clock while that pointer is null.
 */
#include "core/EngineClock.h"

std::atomic<TEngineClock*> TEngineClock::sClock { nullptr };

TDateTime TEngineClock::Current()
{
    // Loaded once: a second load after the test could find null.
    TEngineClock* clock = sClock.load(std::memory_order_acquire);
    return clock ? clock->Now() : ::Now();
}

bool TEngineClock::IsSet()
{
    return sClock.load(std::memory_order_acquire) != nullptr;
}

double TEngineClock::CurrentSecondsUntil(TDateTime iTime)
{
    TEngineClock* clock = sClock.load(std::memory_order_acquire);
    return clock ? clock->SecondsUntil(iTime) : (iTime - ::Now()) * kSecondsPerDay;
}

void TEngineClock::Set(TEngineClock* iClock)
{
    sClock.store(iClock, std::memory_order_release);
}
