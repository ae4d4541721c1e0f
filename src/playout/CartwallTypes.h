#pragma once

// The cartwall's vocabulary: trigger conditions and actions, cart options, the cartwall's
// own options, numbering and on-air modes, and the change flags of carts. Page files and
// the configuration store the keys (the names less the prefix); editors show the captions.

#include "core/EnumRoutines.h"
#include "core/EnumSet.h"

#include <cstdint>

enum TCartwallTriggerCondition : std::uint8_t {
    tcOnStart, // the cart player starts the cart
    tcOnStop, // the cart player pauses or stops the cart (also at the end of the file)
    tcOnStartNext, // the playing or fading cart passes its START NEXT marker
};

enum TCartwallTriggerAction : std::uint8_t {
    taStartItem,
    taStopItem,
    taFadeOutItem,
    taStopAllOnThisPage,
    taFadeOutAllOnThisPage,
    taNothing, // only the additional actions run
};

enum TCartwallItemOption : std::uint8_t {
    cioLoop, // the cart starts with its source control looping
    cioExitLoop, // a click on a looping cart only ends the loop
    cioFadeOnStopCommand, // StopOrFadeOut fades out
    cioNoIcon, // read by the cartwall window
};
using TCartwallItemOptions = TSet<TCartwallItemOption>;

enum TCartwallOption : std::uint8_t {
    coLogging,
    coAlwaysShowGrid,
    coAlwaysShowGridNumbers,
    coOnAirButton,
    coPFLButton,
    coShowArtist,
    coShowRamp,
    coShowRampWhenIdle,
    coNearestRamp,
    coShowIcons,
    coVolumeSlider,
    coFlashEOFWarning,
    coSaveConfirmation,
    coPageCloseConfirmation,
    coLockOnAir,
    coLockPFL,
    coAutoOnAir,
    coIgnoreMouseClicks,
    coDragItems,
    coSelectionInterlockColumn,
    coSelectionInterlockColumnPlaying,
    coAutoReloadFavorites,
};
using TCartwallOptions = TSet<TCartwallOption>;
inline constexpr std::uint32_t DefaultCartwallOptionBits = 0x1A1F;

enum TCartwallNumbering : std::uint8_t {
    cnNone,
    cnLeftToRight,
    cnLeftToRightOccupied,
    cnTopToBottom,
    cnTopToBottomOccupied,
};

enum TCartwallOnAirMode : std::uint8_t { oamOnAir, oamOffAir, oamPFL, oamVT };

// Change flags of a cart ("CARTWALLITEM_CHANGE").
inline constexpr std::uint32_t cdLCIState = 1; // not set by the cart itself
inline constexpr std::uint32_t cdLCIItem = 2;
inline constexpr std::uint32_t cdLCIRect = 4;
inline constexpr std::uint32_t cdLCIIndex = 8;
inline constexpr std::uint32_t cdLCIOptions = 16;

// Change flags of a cart player ("CARTPLAYERCONTROL_CHANGE").
inline constexpr std::uint32_t cdCPVolume = 1;
inline constexpr std::uint32_t cdCPState = 1;
inline constexpr std::uint32_t cdCPItem = 2;

// Change flags of a page ("CARTWALLPAGE_CHANGE").
inline constexpr std::uint32_t cdLCPItems = 1;
inline constexpr std::uint32_t cdLCPItemsItem = 2;
inline constexpr std::uint32_t cdLCPPlayer = 4;

// Change flags of the cartwall control ("CARTWALLCONTROL_CHANGE").
inline constexpr std::uint32_t cdCOnAirMode = 1;
inline constexpr std::uint32_t cdCNumbering = 2;
inline constexpr std::uint32_t cdCOptions = 4;
inline constexpr std::uint32_t cdCActivePage = 8;
inline constexpr std::uint32_t cdCOther = 16;

template <> const TEnumTypeInfo& EnumTypeInfo<TCartwallTriggerCondition>();
template <> const TEnumTypeInfo& EnumTypeInfo<TCartwallTriggerAction>();
template <> const TEnumTypeInfo& EnumTypeInfo<TCartwallItemOption>();
template <> const TEnumTypeInfo& EnumTypeInfo<TCartwallOption>();
template <> const TEnumTypeInfo& EnumTypeInfo<TCartwallNumbering>();
template <> const TEnumTypeInfo& EnumTypeInfo<TCartwallOnAirMode>();

// A rectangle of grid cells, half-open: Right and Bottom are the first column and row
// past the rectangle.
struct TCellRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
    friend bool operator==(const TCellRect&, const TCellRect&) = default;
};

// One grid cell: column X, row Y, counted from 0.
struct TCellPoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    friend bool operator==(const TCellPoint&, const TCellPoint&) = default;
};
