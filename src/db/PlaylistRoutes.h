#pragma once

// The playlist routes of the SQL backend: one playlist per station, sub-playlist and hour
// ("/playlists/Y/M/D/H[/S]"), read with its version record, saved whole or in part, its
// hour's attributes and version record, the summaries and deletion of a range of hours
// ("/playlists"), and the save of several hours of a station in one transaction (PUT
// "/playlists").
//
// A save names the version it started from; against a newer stored version it is refused
// with status 409 and the stored record, unless "force" has a value. Every save raises the
// version by one.
//
// An entry that cannot be rebuilt (its XML unreadable, its library item gone) reads back
// as a dummy item titled with the reason, in its place; the rest of the playlist loads.

#include "db/SQLRoute.h"

class TPlaylistRoutes {
public:
    // Appends the routes in the order they are tried.
    static void AddTo(TSQLRouteTable& ioTable);
};
