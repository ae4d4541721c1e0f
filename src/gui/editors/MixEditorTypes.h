#pragma once

// The buttons of the mix editor's toolbar, in their order. Plain types; any thread.

#include "core/EnumRoutines.h"

#include <cstdint>

enum TMixEditorToolbarButton : std::uint8_t {
    tbPause,
    tbPlay,
    tbElapsed,
    tbTotal,
    tbJumpPrevious,
    tbJumpNext,
    tbZoomIn,
    tbZoomOut,
    tbZoomOutFull,
    tbUndo,
    tbRedo,
    tbOK,
    tbCancel,
};
inline constexpr int kMixEditorToolbarButtonCount = 13;
template <> const TEnumTypeInfo& EnumTypeInfo<TMixEditorToolbarButton>();
