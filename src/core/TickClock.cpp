#include "core/TickClock.h"

#include <time.h>

std::int64_t TickCount64()
{
    // CLOCK_MONOTONIC counts from boot on Linux and is not changed by setting the clock.
    timespec ts {};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}
