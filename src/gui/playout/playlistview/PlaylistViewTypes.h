#pragma once

// The options of the playlist view (set by the configuration, the view's menu and the
// GUIOPTION command) and the content commands a view asks its host to run. Keys are the
// value names less their prefix.

#include "core/EnumRoutines.h"
#include "core/EnumSet.h"

#include <cstdint>

enum TPlaylistGUIOption : std::uint8_t {
    plgoSaveConfirmation,
    plgoRampOverlay,
    plgoNearestRamp,
    plgoEOFWarningOverlay,
    plgoExpandNewItems,
    plgoIconClickPFL,
    plgoAlwaysShowDuration,
    plgoAlwaysShowRamp,
    plgoTruncateTime,
    plgoScrollIntoView,
    plgoSpacebarAutomationNext,
    plgoEscapeAutomationBreak,
    plgoEscapeAutomationStop,
    plgoColorRibbon,
    plgoItemColorsRibbon,
    plgoItemColorsRow,
    plgoFixedItemColors,
    plgoBreakDuration,
    plgoAlbumArt,
    plgoPlayerState,
    plgoPlayerProgress,
    plgoAutoRecycle,
};
template <> const TEnumTypeInfo& EnumTypeInfo<TPlaylistGUIOption>();
using TPlaylistGUIOptions = TSet<TPlaylistGUIOption>;
// Save confirmation, ramp overlay, truncate time, scroll into view, colour ribbon, item
// colours for the ribbon, break duration and auto recycle.
inline constexpr TPlaylistGUIOptions DefaultPlaylistGUIOptions
    = TPlaylistGUIOptions::FromBits((1u << plgoSaveConfirmation) | (1u << plgoRampOverlay)
        | (1u << plgoTruncateTime) | (1u << plgoScrollIntoView) | (1u << plgoColorRibbon)
        | (1u << plgoItemColorsRibbon) | (1u << plgoBreakDuration) | (1u << plgoAutoRecycle));

// What the host of a playlist view does with the playlist's content.
enum TPlaylistContentCommand : std::uint8_t {
    pccNew,
    pccOpen,
    pccOpenDefault,
    pccSave,
    pccSaveAs,
    pccSaveDefault,
    pccInsert,
    pccAppend,
};
template <> const TEnumTypeInfo& EnumTypeInfo<TPlaylistContentCommand>();
