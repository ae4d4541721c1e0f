#include "scheduler/SchedulerRandom.h"

#include <chrono>

namespace {

std::uint64_t ClockSeed()
{
    return static_cast<std::uint64_t>(
               std::chrono::high_resolution_clock::now().time_since_epoch().count())
        ^ std::random_device {}();
}

} // namespace

TSchedulerRandom::TSchedulerRandom(std::optional<std::uint64_t> iSeed)
    : fFixed(iSeed.has_value())
    , fEngine(iSeed ? *iSeed : ClockSeed())
{
}

int TSchedulerRandom::Next(int iRange)
{
    if (iRange < 1)
        return 0;
    // Not std::uniform_int_distribution: its draws differ between standard libraries,
    // and a seed must give the same playlist everywhere.
    const std::uint64_t range = static_cast<std::uint64_t>(iRange);
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % range;
    std::uint64_t value;
    do
        value = fEngine();
    while (value >= limit);
    return static_cast<int>(value % range);
}

void TSchedulerRandom::ReseedFromClock()
{
    if (!fFixed)
        fEngine.seed(ClockSeed());
}
