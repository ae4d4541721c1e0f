#pragma once

#include <cstdint>

// A colour word: red in the lowest byte, then green, then blue.
using TColor = std::int32_t;
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor RGBColor(int iRed, int iGreen, int iBlue)
{
    return static_cast<TColor>((iRed & 0xFF) | ((iGreen & 0xFF) << 8) | ((iBlue & 0xFF) << 16));
}
