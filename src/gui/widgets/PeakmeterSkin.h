#pragma once

// The look of a level meter: its orientation, its seven colours and ten dimensions, and
// the options a hosting window keeps for it. A skin section gives each colour as prefix +
// full value name + "Color" ("PeakmeterpcActiveColor") and each dimension as prefix + full
// value name ("PeakmeterpdTotalWidth"). A plain value type; any thread.

#include "gui/framework/ColorConfig.h"

#include "core/EnumRoutines.h"

#include <array>
#include <cstdint>

class IConfigValues;

enum TPeakmeterOrientation : std::uint8_t { poHorizontal, poVertical };
template <> const TEnumTypeInfo& EnumTypeInfo<TPeakmeterOrientation>();

enum TPeakmeterColor : std::uint8_t {
    pcEmptyBackground,
    pcBackground,
    pcInactive,
    pcActive,
    pcHeadroom,
    pcOverload,
    pcClip,
};
template <> const TEnumTypeInfo& EnumTypeInfo<TPeakmeterColor>();
inline constexpr int kPeakmeterColorCount = 7;

enum TPeakmeterDimension : std::uint8_t {
    pdInactiveWidth,
    pdActiveWidth,
    pdHeadroomWidth,
    pdOverloadWidth,
    pdTotalWidth,
    pdHorizontalMargin,
    pdVerticalMargin,
    pdPadding,
    pdClipWidth,
    pdOverloadPadding,
};
template <> const TEnumTypeInfo& EnumTypeInfo<TPeakmeterDimension>();
inline constexpr int kPeakmeterDimensionCount = 10;

// pmoVisible is for the hosting window, which shows or hides the meter by it (the meter
// itself draws regardless); pmoOverloadIndicator draws the clipping box.
enum TPeakmeterOption : std::uint8_t { pmoVisible, pmoOverloadIndicator };
template <> const TEnumTypeInfo& EnumTypeInfo<TPeakmeterOption>();
using TPeakmeterOptions = TSet<TPeakmeterOption>;

struct TPeakmeterSkin {
    std::array<TColorConfig, kPeakmeterColorCount> Colors;
    // Pixels. TotalWidth is the pitch of the segments; the four segment widths are what
    // each segment paints of it.
    std::array<std::int32_t, kPeakmeterDimensionCount> Dimensions {};

    std::int32_t Dimension(TPeakmeterDimension iDimension) const { return Dimensions[iDimension]; }

    // The skin colours of the meter; one pixel painted of a pitch of two, margins and
    // padding 2, a clipping box 4 wide and 2 away from the scale.
    static TPeakmeterSkin CreateDefault();
    // The defaults, then every colour the section names and every dimension it holds.
    static TPeakmeterSkin LoadSkin(const Ref<IConfigValues>& iValues, const QString& iPrefix);
};
