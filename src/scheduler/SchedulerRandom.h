#pragma once

// TSchedulerRandom: the uniform random source of one scheduling run. Made with a seed it
// gives the same draws on every run (and a clock reseed does nothing), so that one seed
// gives one playlist; made without, it is seeded from the clock and reseeded at the start
// of every hour.

#include <cstdint>
#include <optional>
#include <random>

class TSchedulerRandom {
public:
    explicit TSchedulerRandom(std::optional<std::uint64_t> iSeed = std::nullopt);

    // A uniform integer in 0 .. iRange - 1; 0 when iRange is below 1.
    int Next(int iRange);
    // Seeds anew from the clock, unless the source was made with a seed.
    void ReseedFromClock();

private:
    bool fFixed;
    std::mt19937_64 fEngine;
};
