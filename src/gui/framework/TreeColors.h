#pragma once

// The colours of a tree view that a skin may set, each under the key of its own name
// ("BorderColor", "DropMarkColor", "GridLineColor" ...). A view starts from its own
// defaults; LoadTreeColors replaces each colour whose key the skin values give.
// Plain data; any thread.

#include "core/ConfigIntf.h"
#include "core/Interface.h"

class ISkinManager;

struct TTreeColors {
    TColor BorderColor = 0xF0F0F0;
    TColor DisabledColor = 0x808080;
    TColor DropMarkColor = 0xD77800;
    TColor DropTargetBorderColor = 0xD77800;
    TColor DropTargetColor = 0xD77800;
    TColor FocusedSelectionBorderColor = 0xD77800;
    TColor FocusedSelectionColor = 0xD77800;
    TColor GridLineColor = 0xF0F0F0;
    TColor HeaderHotColor = 0x808080;
    TColor HotColor = 0x000000;
    TColor SelectionRectangleBlendColor = 0xD77800;
    TColor SelectionRectangleBorderColor = 0xD77800;
    TColor TreeLineColor = 0x808080;
    TColor UnfocusedSelectionBorderColor = 0xF0F0F0;
    TColor UnfocusedSelectionColor = 0xF0F0F0;

    friend bool operator==(const TTreeColors&, const TTreeColors&) = default;
};

// Each colour from its key in iValues, the current colour where the key is missing or
// empty. With a skin manager a colour text is resolved for the current mode (system
// colour names take the mode's value).
void LoadTreeColors(
    const Ref<IConfigValues>& iValues, TTreeColors& ioColors, ISkinManager* iSkinManager = nullptr);
