#pragma once

// The options of the playlist view (set by the configuration, the view's menu and the
// GUIOPTION command) and the content commands a view asks its host to run. Keys are the
// value names less their prefix.

#include "gui/widgets/PanelOptionTypes.h"

#include "core/EnumRoutines.h"
#include "core/EnumSet.h"

#include <cstdint>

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
