#pragma once

// The clock a screen object reads: the instance's time of day with its correction
// (FakeNow) and a monotonic millisecond count that does not wrap. Tests and benchmarks
// hand a window a clock of their own; a window without one reads the instance's.

#include "core/DateTimeRoutines.h"
#include "core/Interface.h"

#include <cstdint>
#include <functional>

class IInstanceData;

struct TScreenClock {
    std::function<TDateTime()> Now;
    std::function<std::int64_t()> Ticks;
};

// FakeNow of the instance and the process's monotonic clock.
TScreenClock InstanceScreenClock(const Ref<IInstanceData>& iInstance);
