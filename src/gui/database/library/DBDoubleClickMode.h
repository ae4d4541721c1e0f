#pragma once

// TDBDoubleClickMode: what a double-click on an item of the library does, as the four
// exclusive buttons of the pre-listen bar choose it: open its properties window
// (dcmEdit), pre-listen to it (dcmPFL), insert it into the edited playlist
// (dcmInsertPlaylist) or hand it to the playout program (dcmInsertPlayout, only inside
// that program). Stored by its key: "Edit", "PFL", "InsertPlaylist", "InsertPlayout".

#include "core/EnumRoutines.h"

enum TDBDoubleClickMode { dcmEdit, dcmPFL, dcmInsertPlaylist, dcmInsertPlayout };

template <> const TEnumTypeInfo& EnumTypeInfo<TDBDoubleClickMode>();

// The mode of a stored key: anything unknown or empty opens the properties; the playout
// mode only where its button shows (iInsertPlayout), else the properties too.
TDBDoubleClickMode DoubleClickModeFromKey(const QString& iKey, bool iInsertPlayout);
