#pragma once

// The advertising tools that work on playlists that exist already:
//
// UpdatePlaylistAdvertising builds every advertising container of a playlist anew from the
// current campaigns of the database and station it was built from, so that bookings
// changed since the playlist was made reach it. Only the containers' contents change; no
// item of the playlist is added, removed or moved. One scheduler (one reading of the
// campaigns) serves every container of the same database and station.
//
// InsertAdvertising puts the container of every ad block of the station into the playlist
// of one hour, each at the block's projected time; blocks whose container is there already
// are left alone, so a second run inserts nothing.
//
// Threads: the caller's; the playlist's read lock is held only while the containers are
// collected, and an insertion is one update of the playlist.

#include "core/DateTimeRoutines.h"
#include "core/Interface.h"

#include <QString>
#include <QStringList>

#include <cstdint>

class IDBAccess;
class IInstanceData;
class IPlaylist;
class IProgressIndicator;

// oInspected counts the containers scheduled again, oChanged those whose content was
// replaced; oErrors gets the lines of blocks refused for their errors. A container without
// a database, or of a database the instance does not know, raises ("Database information
// missing", "Unknown database: %s", "Invalid database type"); the counters then hold what
// was done. iProgress may be null.
void UpdatePlaylistAdvertising(const Ref<IInstanceData>& iInstance, const Ref<IPlaylist>& iItems,
    std::int32_t& oInspected, std::int32_t& oChanged, QStringList& oErrors,
    const Ref<IProgressIndicator>& iProgress);

// iSlot is the start of the playlist's hour. Every block must be packed into a container;
// otherwise it raises before the playlist is touched.
void InsertAdvertising(const Ref<IInstanceData>& iInstance, const Ref<IPlaylist>& iPlaylist,
    const Ref<IDBAccess>& iDatabase, const QString& iStation, TDateTime iSlot);
