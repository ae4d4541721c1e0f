#pragma once

// The sample format of recorded and virtual audio data: 32-bit IEEE float or 16-bit
// signed integers, interleaved.

#include <cstdint>

enum class TSampleFormat : std::uint8_t { sfFloat, sf16bit };
