#pragma once

// The play-log routes of the SQL backend: the start of a played item and, joined by its
// playback ID, its stop, which the playout side writes; and the reports over a station's
// plays ("type" Log, ItemStats, ArtistStats or ItemTypeStats, from "firstday" to
// "lastday" inclusive, by "item", "artist" or "itemtype").
//
// The studio level is checked for the request's station and for the station a record
// names: a start for that of its upload, a stop for those of the records it completes.
//
// A start is stored once per item and playback ID: a start sent again (the playout side
// resends what it is not sure reached the database, say after the server went away
// between storing the row and answering) finds its row and stores nothing, so the log
// never counts one play twice. A stop sets the same values again and is harmless to
// repeat.

#include "db/intf/PlayLogReportRow.h"
#include "db/SQLRoute.h"

class TPlaylistLogRoutes {
public:
    // Appends the routes in the order they are tried.
    static void AddTo(TSQLRouteTable& ioTable);
    // The rows the log report of GET "/playlistlog" answers (whatever the "type"), each
    // given to iRow as it is read instead of made into an object.
    static void StreamLog(TSQLRouteContext& iContext, const TPlayLogRowSink& iRow);
};
