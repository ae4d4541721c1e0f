#pragma once

// The enumerations of the playlist window: the buttons of its control bar (a button row of
// TALButtonToolbarController), the control-bar options read per playlist from category
// "gui", section "ControlBar<n>", what the duration box shows, and the edit-bar buttons
// whose keys prefix their skin keys. Keys are the value names less their prefix.

#include "gui/widgets/ALButtonToolbarItems.h"
#include "gui/widgets/PanelOptionTypes.h"

#include "core/EnumRoutines.h"
#include "core/EnumSet.h"

#include <cstdint>

enum TControlBarButton2 : std::uint8_t {
    cbbAssistAuto,
    cbbAssist,
    cbbAuto,
    cbbStop,
    cbbPlay,
    cbbNext,
    cbbEvent,
    cbbEndTime,
    cbbAutoFloat,
    cbbEditBar,
    cbbMoveUp,
    cbbMoveDown,
};
template <> const TEnumTypeInfo& EnumTypeInfo<TControlBarButton2>();
template <> const QList<TToolbarItem>& ToolbarItems<TControlBarButton2>();
inline constexpr int kControlBarButtonCount = 12;

enum TDurationButtonType : std::uint8_t { dbtEndTime, dbtRemainingTime, dbtTotalTime };

enum TEditBarButton : std::uint8_t {
    ebbEditTiming,
    ebbEditHourlyFixTime,
    ebbEditMoveUp,
    ebbEditMoveDown,
};
template <> const TEnumTypeInfo& EnumTypeInfo<TEditBarButton>();
inline constexpr int kEditBarButtonCount = 4;
