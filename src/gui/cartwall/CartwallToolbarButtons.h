#pragma once

// The buttons of the cartwall window's toolbar, in the order they are built: the menu,
// favourites, the page buttons, design mode and the cart colour on the left, the
// waveform panel filling the middle, ON, PFL and NEXT on the right. Images are named by
// the lower-case keys in the category "cartwall".

#include "gui/widgets/ALButtonToolbarItems.h"

#include "core/EnumRoutines.h"

enum TCartwallToolbarButton : std::uint8_t {
    ctbMenu,
    ctbFavorites,
    ctbNewPage,
    ctbOpenPage,
    ctbSavePage,
    ctbClosePage,
    ctbDesignMode,
    ctbColor,
    ctbWaveform,
    ctbOnAir,
    ctbPFL,
    ctbNext,
};

template <> const TEnumTypeInfo& EnumTypeInfo<TCartwallToolbarButton>();
template <> const QList<TToolbarItem>& ToolbarItems<TCartwallToolbarButton>();
