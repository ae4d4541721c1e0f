#pragma once

// Float samples to 16-bit PCM, as the encoder programs and WAV files take them: each sample
// clamped to ±1 and rounded to the nearest 16-bit step (ties to even), little endian; a
// vector at a time. Allocates nothing and never blocks, so the mixing thread may call it.

#include <cstddef>
#include <cstdint>

void FloatsToPCM16(const float* iSamples, std::int16_t* oOut, std::size_t iCount) noexcept;
