#pragma once

// TEngineStopwatch: how long something has been going on (an open, a build), in
// milliseconds, for a bound the engine holds it to. It counts on the steady tick clock;
// while a clock of the engine's own is in place (TEngineClock::Set: a manual-clock run,
// where the engine's time is the frames an output has played), it is the shorter of that
// and the time on the engine's clock. A bound then runs out only once it has run out both
// for the machine and for what was played: a loaded machine cannot run it out while the
// output stands still, nor an output played far ahead in a moment. With the wall clock in
// force the two are the same time, and the steady count alone is read.
//
// Threads: none of its own; the owner guards it as it guards what it times.

#include <cstdint>

class TEngineStopwatch {
public:
    // Starts the count now; iSteadyMs is the tick clock's now (TickCount64).
    void Start();
    void Start(std::int64_t iSteadyMs);
    // The milliseconds since Start, never below 0.
    std::int64_t ElapsedMs() const;
    std::int64_t ElapsedMs(std::int64_t iSteadyMs) const;

private:
    std::int64_t fSteadyStart = 0;
    // The engine's time at the start (a TDateTime); below 0 when no clock of its own was
    // in place.
    double fEngineStart = -1;
};
