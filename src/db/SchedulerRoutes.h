#pragma once

// The template routes of the SQL backend that the music scheduler reads: the hour, music
// and transition templates by number (GET) and as new records (POST).

#include "db/SQLRoute.h"

class TSchedulerRoutes {
public:
    // Appends the routes in the order they are tried.
    static void AddTo(TSQLRouteTable& ioTable);
};
