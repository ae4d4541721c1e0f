#pragma once

// TEngineClock: the time the engine reads as now, before the instance's correction
// (FakeNow adds that). It is the wall clock, unless a run on an output that keeps its own
// time (a manual-clock output that a test or a benchmark advances) puts that output's
// clock in place: then fixed times, start times and the item log follow the frames the
// output has played, and one playlist plays the same way, to the sample, in every run.

#include "core/DateTimeRoutines.h"

#include <atomic>

class TEngineClock {
public:
    virtual ~TEngineClock() = default;
    // The time now. // any thread
    virtual TDateTime Now() = 0;
    // Seconds from now until iTime: a clock that counts frames reckons from its own count,
    // so that a time asked for at any moment falls on the same frame. // any thread
    virtual double SecondsUntil(TDateTime iTime) { return (iTime - Now()) * kSecondsPerDay; }

    // The clock in force: the one set, else the wall clock. // any thread
    static TDateTime Current();
    // Whether a clock of the engine's own is in place (not the wall clock). // any thread
    static bool IsSet();
    // SecondsUntil of the clock in force. // any thread
    static double CurrentSecondsUntil(TDateTime iTime);
    // Puts iClock in place (nullptr: the wall clock again); the caller keeps it alive
    // until it has put another one in place. // any thread
    static void Set(TEngineClock* iClock);

private:
    static std::atomic<TEngineClock*> sClock;
};
