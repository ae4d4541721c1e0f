#pragma once

// The mix editor's toolbar as a row of skinned buttons: images "mixeditor/<key>", 22
// pixels, 50 pixels wide unless a button says otherwise, no captions; the time displays
// without images, zoom, undo and redo narrow and right-aligned with OK and Cancel.

#include "gui/editors/MixEditorTypes.h"

#include "gui/widgets/ALButtonToolbarItems.h"

template <> const QList<TToolbarItem>& ToolbarItems<TMixEditorToolbarButton>();
