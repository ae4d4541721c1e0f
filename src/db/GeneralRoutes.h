#pragma once

// The general routes of the SQL backend: the ping, the database's and each station's
// configuration values, the stations, the storages and the sub-playlists.
//
// The config row "adminpassword" belongs to the administrator account: these routes
// neither list, read nor write it, whatever the letter case or the blanks around the name
// asked for, nor under any name the database matches to that row (some engines compare
// names without regard to case, accents or width).

#include "db/SQLRoute.h"

class TGeneralRoutes {
public:
    // Appends the routes in the order they are tried.
    static void AddTo(TSQLRouteTable& ioTable);
};
