#pragma once

// The question of a batch save when an hour already holds a stored playlist: "Overwrite",
// "Skip" or "Cancel", with "Remember decision" to answer every later conflict of the run
// the same way. The mini scheduler and the batch import of playlists ask it alike.
// Made on the main thread; asked from any thread while the main thread serves events.

#include "db/DBSlotPlaylists.h"

class QWidget;

// The question as SaveSlotPlaylists asks it; closing the box cancels.
TSlotOverwriteQuestion SlotOverwritePrompt(QWidget* iParent);
