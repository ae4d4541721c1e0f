#pragma once

// The template routes of the SQL backend: the hour, music and transition templates
// (listed by name, created, read, rewritten and deleted with the assignments that name
// them) and their weekly assignments per station and sub-playlist (read, with a weekday or
// hour when asked, and replaced).

#include "db/SQLRoute.h"

class TTemplateRoutes {
public:
    // Appends the routes in the order they are tried.
    static void AddTo(TSQLRouteTable& ioTable);
};
