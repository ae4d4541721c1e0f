#pragma once

#include <cstdint>

// A colour word: red in the lowest byte, then green, then blue.
using TColor = std::uint32_t;

constexpr TColor RGBColor(std::uint8_t iRed, std::uint8_t iGreen, std::uint8_t iBlue)
{
    return TColor(iRed) | (TColor(iGreen) << 8) | (TColor(iBlue) << 16);
}
