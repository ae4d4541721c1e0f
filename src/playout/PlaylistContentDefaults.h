#pragma once

// Loading every playlist's default content when playout starts and saving it when playout
// ends. Each control's default file is "default%d.qvp" in the configuration folder; a save
// writes a temporary file beside it that replaces the old one only once it is complete, and
// a load reads the file into a playlist of its own before the control takes it, so a file
// that cannot be read changes nothing. A control whose file fails leaves its content as it
// was (empty at start), the failure goes to the system log in category lcError, and the
// other controls go on.
//
// Threads: any; each control is changed under its own lock.

#include "core/Interface.h"

#include <vector>

class IInstanceData;
class IPlaybackControl;

// "Error loading default playlist %d: %s" (the index counted from 1) for each failure.
void LoadDefaultPlaylistContents(
    const Ref<IInstanceData>& iInstance, const std::vector<Ref<IPlaybackControl>>& iControls);
// "Error saving default playlist %d: %s" for each failure.
void SaveDefaultPlaylistContents(
    const Ref<IInstanceData>& iInstance, const std::vector<Ref<IPlaybackControl>>& iControls);
