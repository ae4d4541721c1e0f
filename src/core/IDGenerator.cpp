#include "core/IDGenerator.h"

#include <limits>
#include <mutex>
#include <random>

namespace {

struct TGenerator {
    std::mutex fLock;
    std::mt19937_64 fEngine;

    TGenerator()
    {
        std::random_device device;
        std::seed_seq seed { device(), device(), device(), device(), device(), device(), device(),
            device() };
        fEngine.seed(seed);
    }

    template <class T> T Draw(T iLow, T iHigh)
    {
        std::uniform_int_distribution<T> dist(iLow, iHigh);
        std::lock_guard guard(fLock);
        return dist(fEngine);
    }
};

TGenerator& Generator()
{
    static TGenerator sGenerator;
    return sGenerator;
}

} // namespace

TObjectID TIDGenerator::NewObjectID()
{
    return Generator().Draw<TObjectID>(1, std::numeric_limits<TObjectID>::max());
}

TMessageHandle TIDGenerator::NewMessageHandle()
{
    return Generator().Draw<TMessageHandle>(0, 2147483646u);
}
