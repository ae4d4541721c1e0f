/*
 * Measures elapsed milliseconds from two start marks, one on the tick clock and one on the
 * engine's clock, and reports the smaller when both can be used.
 */
#include "core/EngineStopwatch.h"

#include "core/EngineClock.h"
#include "core/TickClock.h"

#include <algorithm>
#include <cmath>

void TEngineStopwatch::Start()
{
    Start(TickCount64());
}

void TEngineStopwatch::Start(std::int64_t iSteadyMs)
{
    fSteadyStart = iSteadyMs;
    fEngineStart = TEngineClock::IsSet() ? TEngineClock::Current() : -1;
}

std::int64_t TEngineStopwatch::ElapsedMs() const
{
    return ElapsedMs(TickCount64());
}

std::int64_t TEngineStopwatch::ElapsedMs(std::int64_t iSteadyMs) const
{
    std::int64_t elapsed = std::max<std::int64_t>(0, iSteadyMs - fSteadyStart);
    // A clock put in place or taken away since the start leaves the steady count alone.
    if (fEngineStart >= 0 && TEngineClock::IsSet()) {
        const double engineMs = (TEngineClock::Current() - fEngineStart) * kSecondsPerDay * 1000;
        // With 5000 ms on the tick clock and 1200 ms on the engine's, the result is 1200; an
        // engine clock that went back gives 0.
        elapsed = std::min(elapsed, std::max<std::int64_t>(0, std::llround(engineMs)));
    }
    return elapsed;
}
