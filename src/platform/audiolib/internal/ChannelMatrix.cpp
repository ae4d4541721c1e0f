/*
 * Builds routing gains as flat tables that start at zero, so a pair no rule writes stays silent.
 * The downmix builder first passes the cases its coefficients do not cover to the default one,
 * then fills a mono row from a table or two stereo rows from a switch. Neither function keeps
 * state between calls.
 */
#include "platform/audiolib/internal/ChannelMatrix.h"

#include <algorithm>

namespace audiolib {

std::vector<float> DefaultChannelMatrix(int iInputs, int iOutputs)
{
    std::vector<float> m(static_cast<std::size_t>(iInputs * iOutputs), 0.0f);
    auto at = [&](int o, int i) -> float& { return m[static_cast<std::size_t>(o * iInputs + i)]; };
    if (iInputs == 1) {
        for (int o = 0; o < std::min(iOutputs, 2); ++o)
            at(o, 0) = 1.0f;
        return m;
    }
    // With six inputs and two outputs this copies channels 0 and 1 and drops the other four;
    // surplus outputs stay silent.
    for (int k = 0; k < std::min(iInputs, iOutputs); ++k)
        at(k, k) = 1.0f;
    return m;
}

std::vector<float> DownmixChannelMatrix(int iInputs, int iOutputs)
{
    if (iInputs <= iOutputs || iOutputs > 2 || iInputs > 8 || (iInputs == 2 && iOutputs == 2))
        return DefaultChannelMatrix(iInputs, iOutputs);
    constexpr float a = 0.41421357f; // sqrt(2) - 1
    constexpr float b = 0.58578646f; // 2 - sqrt(2)
    std::vector<float> m(static_cast<std::size_t>(iInputs * iOutputs), 0.0f);
    auto at = [&](int o, int i) -> float& { return m[static_cast<std::size_t>(o * iInputs + i)]; };
    if (iOutputs == 1) {
        // Each row is the mean of the two stereo rows below for the same input count, so change
        // both together. The early return leaves 2 to 8 inputs here, hence row index 0 to 6.
        static const float kMono[7][8] = {
            { 0.5f, 0.5f }, // 2
            { a, a, b }, // 3
            { a, a, b / 2, b / 2 }, // 4
            { b / 2, b / 2, a, a / 2, a / 2 }, // 5
            { b / 2, b / 2, a, b, a / 2, a / 2 }, // 6
            { b / 2, b / 2, a, b, a / 2, a / 2, 0, 0 }, // 7
            { b / 2, b / 2, a, b, a / 2, a / 2, 0, 0 }, // 8
        };
        for (int i = 0; i < iInputs; ++i)
            at(0, i) = kMono[iInputs - 2][i];
        return m;
    }
    switch (iInputs) {
    case 3:
        at(0, 0) = 2 * a;
        at(0, 2) = b;
        at(1, 1) = 2 * a;
        at(1, 2) = b;
        break;
    case 4:
        at(0, 0) = 2 * a;
        at(0, 2) = b;
        at(1, 1) = 2 * a;
        at(1, 3) = b;
        break;
    case 5:
        at(0, 0) = b;
        at(0, 2) = a;
        at(0, 3) = a;
        at(1, 1) = b;
        at(1, 2) = a;
        at(1, 4) = a;
        break;
    default: // 6 to 8
        // Inputs 6 and 7 get no entry and are dropped, as in the mono table.
        at(0, 0) = b;
        at(0, 2) = a;
        at(0, 3) = b;
        at(0, 4) = a;
        at(1, 1) = b;
        at(1, 2) = a;
        at(1, 3) = b;
        at(1, 5) = a;
        break;
    }
    return m;
}

} // namespace audiolib
