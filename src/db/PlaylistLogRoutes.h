#pragma once

// The play-log routes of the SQL backend that the playout side writes: the start of a
// played item and, joined by its playback ID, its stop.
//
// A start is stored once per item and playback ID: a start sent again (the playout side
// resends what it is not sure reached the database, say after the server went away
// between storing the row and answering) finds its row and stores nothing, so the log
// never counts one play twice. A stop sets the same values again and is harmless to
// repeat.

#include "db/SQLRoute.h"

class TPlaylistLogRoutes {
public:
    // Appends the routes in the order they are tried.
    static void AddTo(TSQLRouteTable& ioTable);
};
