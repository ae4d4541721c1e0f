#pragma once

// The question of a batch save when an hour already holds a stored playlist: "Overwrite",
// "Skip" or "Cancel", with "Remember decision" to answer every later conflict of the run
// the same way. The mini scheduler and the batch import of playlists ask it alike.
// Made on the main thread; asked from any thread while the main thread serves events.

#include "db/intf/DBSlotPlaylists.h"

class QWidget;

// The question as SaveSlotPlaylists asks it; closing the box cancels.
TSlotOverwriteQuestion SlotOverwritePrompt(QWidget* iParent);

class IInstanceData;

// SaveSlotPlaylists under a progress window "Saving playlists..." above iParent, asking
// the question above for each stored hour unless iOverwriteAll. A request error is shown
// and ends the save. False when the user cancelled (in the window or the question) or
// the save failed; the entries stored before stay stored.
bool SaveSlotPlaylistsAsking(QWidget* iParent, const Ref<IInstanceData>& iInstance,
    const Ref<IDBAccess>& iAccess, int iSubPlaylist, const TDBSlotPlaylists& iList,
    bool iOverwriteAll);
