#include "core/IDGenerator.h"

#include <limits>
#include <random>

namespace {

// One engine per thread, each seeded once from the system's entropy: a draw takes no
// lock, and the streams of two threads are as unrelated as two seeds from the device.
struct TIDGeneratorEngine {
    std::mt19937_64 fEngine;

    TIDGeneratorEngine()
    {
        std::random_device device;
        std::seed_seq seed { device(), device(), device(), device(), device(), device(), device(),
            device() };
        fEngine.seed(seed);
    }

    template <class T> T Draw(T iLow, T iHigh)
    {
        std::uniform_int_distribution<T> dist(iLow, iHigh);
        return dist(fEngine);
    }
};

TIDGeneratorEngine& ThreadEngine()
{
    thread_local TIDGeneratorEngine sEngine;
    return sEngine;
}

} // namespace

TObjectID TIDGenerator::NewObjectID()
{
    return ThreadEngine().Draw<TObjectID>(1, std::numeric_limits<TObjectID>::max());
}

TMessageHandle TIDGenerator::NewMessageHandle()
{
    return ThreadEngine().Draw<TMessageHandle>(0, 2147483646u);
}
