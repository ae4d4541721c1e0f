#pragma once

// The enumerations of the player panels: the panel's display options (category "gui", one
// on/off key per option key in the panel's section, also switched by the GUIOPTION
// command), its transport buttons, the font categories of its texts and the modes of its
// time display. Keys are the value names less their prefix.

#include "gui/widgets/PanelOptionTypes.h"

#include "core/EnumRoutines.h"
#include "core/EnumSet.h"

#include <cstdint>

enum TPlayerFontCategory : std::uint8_t { pfcName, pfcTime, pfcTitle, pfcArtist, pfcState };
template <> const TEnumTypeInfo& EnumTypeInfo<TPlayerFontCategory>();
inline constexpr int kPlayerFontCategoryCount = 5;
