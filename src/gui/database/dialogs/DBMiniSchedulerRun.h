#pragma once

// The two ways the playlist page fills many hour playlists at once. The mini scheduler as
// the playlist page runs it ("Mini Scheduler", and "Generate"): the
// parameters dialog for the shown sub-playlist and station, the hours generated from the
// stations' weekly template assignments under a progress window "Generating
// playlists...", optionally adjusted per station before and previewed after, then stored
// in one batch that asks before it replaces a stored hour (unless the run's options say
// otherwise). Nothing is stored before the batch save, so every cancel or error before it
// leaves the database as it was. Main thread.

#include "core/Interface.h"

#include <QString>

class IDBAccess;
class IInstanceData;
class QWidget;

// Asking to save the open playlist first is the caller's. True when the run went past the
// parameters dialog (stored, cancelled or failed): the caller then reloads the hour it
// shows, as the batch may have replaced it.
bool RunDBMiniScheduler(QWidget* iOwner, const Ref<IDBAccess>& iAccess,
    const Ref<IInstanceData>& iInstance, int iSubPlaylist, const QString& iCurrentStation);

// The import of playlist contents ("Playlist Contents..."): the files chosen in "Import
// Playlist Contents" read into hour playlists of the current station under a progress
// window "Import Playlists", shown in the preview, and on Save stored in one batch that
// asks before it replaces a stored hour. A refused or failed import is shown and stores
// nothing. True when the run went past the file selection (the caller reloads its hour).
bool ImportDBPlaylistContents(QWidget* iOwner, const Ref<IDBAccess>& iAccess,
    const Ref<IInstanceData>& iInstance, int iSubPlaylist, const QString& iCurrentStation);
