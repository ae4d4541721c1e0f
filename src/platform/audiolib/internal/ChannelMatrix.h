#pragma once

// The channel matrices a mixer routes its sources with: one row per mixer channel, one
// column per source channel (entry o × inputs + i).

#include <cstdint>
#include <vector>

namespace audiolib {

// Without a matrix: equal counts one to one, a mono source on the first two mixer
// channels, otherwise channel k to channel k as far as both reach.
std::vector<float> DefaultChannelMatrix(int iInputs, int iOutputs);
// Mixing down iInputs (3 to 8, or 2 to mono) to a 1- or 2-channel mixer with the
// coefficients sqrt(2) - 1 and 2 - sqrt(2) (and their halves) that keep the sum of a
// full-scale surround signal in range; other cases as DefaultChannelMatrix.
std::vector<float> DownmixChannelMatrix(int iInputs, int iOutputs);

} // namespace audiolib
