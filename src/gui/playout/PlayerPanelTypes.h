#pragma once

// The enumerations of the player panels: the panel's display options (category "gui", one
// on/off key per option key in the panel's section, also switched by the GUIOPTION
// command), its transport buttons, the font categories of its texts and the modes of its
// time display. Keys are the value names less their prefix.

#include "core/EnumRoutines.h"
#include "core/EnumSet.h"

#include <cstdint>

enum TPlayerOption : std::uint8_t {
    poTruncateTime,
    poCueEditor,
    poPFLSaveButtons,
    poFlashEOFWarning,
    poShowRamp,
    poShowRampWhenIdle,
    poNearestRamp,
    poSwapArtistTitle,
    poItemColor,
    poCueMode,
    poDragging,
    poVolumeSlider,
    poTransparentButtons,
};
template <> const TEnumTypeInfo& EnumTypeInfo<TPlayerOption>();
using TPlayerOptions = TSet<TPlayerOption>;

// Left group: PFL, Loop; right group: Close, Reset, Stop, FadeOut, Pause, Start.
enum TPlayerButton : std::uint8_t {
    btnStart,
    btnStop,
    btnPause,
    btnClose,
    btnPFL,
    btnLoop,
    btnFadeOut,
    btnReset,
};
template <> const TEnumTypeInfo& EnumTypeInfo<TPlayerButton>();
using TPlayerButtons = TSet<TPlayerButton>;
inline constexpr int kPlayerButtonCount = 8;

enum TPlayerFontCategory : std::uint8_t { pfcName, pfcTime, pfcTitle, pfcArtist, pfcState };
template <> const TEnumTypeInfo& EnumTypeInfo<TPlayerFontCategory>();
inline constexpr int kPlayerFontCategoryCount = 5;

enum TPlayerDisplayMode : std::uint8_t { dmElapsed, dmRemain, dmBoth, dmBacktime };
template <> const TEnumTypeInfo& EnumTypeInfo<TPlayerDisplayMode>();
