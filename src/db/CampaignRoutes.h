#pragma once

// The campaign routes of the SQL backend: the campaigns of one item, read and replaced as
// a list whose positions number them from 1 ("/items/S/campaigns"), and the campaigns of
// every item ("/campaigns"), or with "date" those current for the request's station at
// the start of that day (from "NotBefore" on, before "NotAfter"), each with its stations,
// regions and weekly booking entries.

#include "db/SQLRoute.h"

class TCampaignRoutes {
public:
    // Appends the routes in the order they are tried.
    static void AddTo(TSQLRouteTable& ioTable);
};
