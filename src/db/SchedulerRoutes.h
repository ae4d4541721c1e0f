#pragma once

// The routes of the SQL backend that the music scheduler reads the library through:
// GET "/items" with "folder" (the folder's items, with "recursive" those of its
// subfolders too), "artists" or "titles" (each distinct name with its last use), every
// form for the request's station and the reference time "time"; and the hour, music and
// transition templates by number (GET) and as new records (POST).
//
// "Last use" is the latest slot before "time" at which an item stands in one of the
// station's playlists; it is left out (artists and titles: empty) when there is none.

#include "db/SQLRoute.h"

class TSchedulerRoutes {
public:
    // Appends the routes in the order they are tried.
    static void AddTo(TSQLRouteTable& ioTable);
};
