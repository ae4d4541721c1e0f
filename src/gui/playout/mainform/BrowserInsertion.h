#pragma once

// Where the items a browser or a database window hands the playout main window go: into
// the browser-target playlist, at the view's insertion point (the end without one), at
// the playlist's next index, at the top or appended. The automatic place is the top while
// Shift is held, the bottom while Ctrl is held, else the insertion point. Main thread.

#include "gui/framework/BrowserTypes.h"

#include "core/Interface.h"

#include <QtCore/qnamespace.h>

#include <cstdint>
#include <optional>

class IPlaylist;
class IPlayoutEngine;

// Inserts iItems into the engine's playlist iTarget; iInsertionPoint is that playlist's
// view's current insertion point. Returns the place of the first inserted item, or -1 when
// nothing was inserted (no such playlist, no items).
std::int32_t InsertFromBrowser(const Ref<IPlayoutEngine>& iEngine, int iTarget,
    const Ref<IPlaylist>& iItems, TInsertPosition iPosition, Qt::KeyboardModifiers iModifiers,
    std::optional<std::int32_t> iInsertionPoint);
