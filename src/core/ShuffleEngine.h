#pragma once

// Random draws for shuffling lists. Each thread has an engine of its own, seeded once from
// the system's entropy, so shuffles never reseed anything and never share state with
// another thread or with the generator of object IDs.

#include <cstdint>
#include <utility>

class TShuffleEngine {
public:
    // A uniform integer in 0 .. iMax (iMax >= 0). Any thread.
    static std::int32_t Draw(std::int32_t iMax);

    // Fisher-Yates over [iFirst, iLast) of a random-access range, using Draw.
    template <class It> static void Shuffle(It iFirst, It iLast)
    {
        auto n = static_cast<std::int32_t>(iLast - iFirst);
        for (std::int32_t i = n - 1; i > 0; --i)
            std::swap(iFirst[i], iFirst[Draw(i)]);
    }
};
