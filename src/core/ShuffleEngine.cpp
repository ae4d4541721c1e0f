/*
 * Draws from a generator that each thread creates and seeds at its first draw; a bound of zero or
 * less gives 0 without touching it.
 */
#include "core/ShuffleEngine.h"

#include <random>

namespace {

std::mt19937& Engine()
{
    thread_local std::mt19937 sEngine = [] {
        std::random_device device;
        std::seed_seq seed { device(), device(), device(), device() };
        return std::mt19937(seed);
    }();
    return sEngine;
}

} // namespace

std::int32_t TShuffleEngine::Draw(std::int32_t iMax)
{
    if (iMax <= 0)
        return 0;
    std::uniform_int_distribution<std::int32_t> dist(0, iMax);
    return dist(Engine());
}
