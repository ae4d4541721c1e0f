#pragma once

// The columns and options of the text playlist views, and the marker values that stand in
// a row's time value for what is no time of day.

#include "core/EnumSet.h"

#include <cstdint>

// The column index in the header equals the ordinal.
enum TTextPlaylistTreeViewColumn : std::uint8_t {
    colNumber,
    colTime,
    colID,
    colExternalID,
    colTitle,
    colArtist,
    colDuration,
    colFilename,
};
using TTextPlaylistTreeViewColumns = TSet<TTextPlaylistTreeViewColumn>;
inline constexpr int kTextPlaylistColumnCount = 8;

enum TTextPlaylistTreeViewOption : std::uint8_t {
    poDragSource,
    poDragDestination,
    poSorting,
    poEditItem,
    poEditItemOnDblClick,
    poUnderruns,
    poExpandContainers,
};
using TTextPlaylistTreeViewOptions = TSet<TTextPlaylistTreeViewOption>;

// Time values are date-time numbers; these negative ones are markers.
inline constexpr double kTimeUnknown = -1;
inline constexpr double kTimeOverflow = -2;
inline constexpr double kTimePadded = -3;
inline constexpr double kTimeExcluded = -4;

// The kinds of the nodes of a text playlist view (kind 1 is an item row).
inline constexpr int kUnderrunNode = 2;
inline constexpr int kRegionNode = 3;
