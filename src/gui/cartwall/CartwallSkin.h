#pragma once

// TCartwallSkin: the look of the cartwall: the cart colours by on-air mode and display
// category, the text colours on light and dark carts, the colours of the design-mode
// handles, the fonts of the number, title and time texts, the icon margin, the brightness
// below which a cart counts as dark, and the progress-bar colours. The cartwall window owns
// one, reloads it (LoadDefaults, then LoadSkin of the skin section "Cartwall") on every
// skin change, and its page and every cart panel read the same object at paint time.
// Colours are colour settings that the skin manager resolves for the current mode, so a
// switch between light and dark needs no reload. A plain value type; main thread.

#include "gui/framework/ColorConfig.h"
#include "gui/framework/FontConfig.h"
#include "gui/widgets/ProgressBar.h"

#include "playout/CartwallTypes.h"

#include "core/EnumRoutines.h"
#include "core/Interface.h"

#include <array>

class IConfigValues;

enum TCartwallColor : std::uint8_t {
    ccNormalFont,
    ccInverseFont,
    ccResizeNodeActive,
    ccResizeNodeInactive,
};

enum TCartwallPlayerStateCategory : std::uint8_t {
    cpscActivePlayer,
    cpscInactivePlayer,
    cpscSelectedPlayer,
    cpscDisabledPlayer,
    cpscFlashEOF,
    cpscBackground,
    cpscGrid,
};

enum TCartwallFont : std::uint8_t { cfIndex, cfTitle, cfTime };

enum TCartwallDimension : std::uint8_t { cdIconMargin, cdInverseFontColorThreshold };

template <> const TEnumTypeInfo& EnumTypeInfo<TCartwallColor>();
template <> const TEnumTypeInfo& EnumTypeInfo<TCartwallPlayerStateCategory>();
template <> const TEnumTypeInfo& EnumTypeInfo<TCartwallFont>();
template <> const TEnumTypeInfo& EnumTypeInfo<TCartwallDimension>();

inline constexpr int kCartwallColorCount = 4;
inline constexpr int kCartwallCategoryCount = 7;
inline constexpr int kCartwallFontCount = 3;
inline constexpr int kCartwallDimensionCount = 2;
inline constexpr int kCartwallOnAirModeCount = 4;

class TCartwallSkin {
public:
    TCartwallSkin();

    // Every field to its built-in default.
    void LoadDefaults();
    // The values of one skin section over the current fields (not reset first): a colour
    // key with an empty or missing value keeps its colour; a mode-less category key sets
    // every mode, a mode key ("PFLActivePlayerColor") then wins for its mode.
    void LoadSkin(const Ref<IConfigValues>& iValues);

    const TColorConfig& PlayerColor(
        TCartwallOnAirMode iMode, TCartwallPlayerStateCategory iCategory) const
    {
        return PlayerColors[iMode][iCategory];
    }

    std::array<TColorConfig, kCartwallColorCount> Colors;
    std::array<std::array<TColorConfig, kCartwallCategoryCount>, kCartwallOnAirModeCount>
        PlayerColors;
    std::array<int, kCartwallDimensionCount> Dimensions {};
    std::array<TFontConfig, kCartwallFontCount> Fonts;
    TProgressBarSkin ProgressBarSkin;
};
