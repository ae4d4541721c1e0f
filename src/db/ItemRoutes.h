#pragma once

// The item routes of the SQL backend: creating, reading, rewriting and deleting library
// items, changing the type or the folders of many items at once, and an item's folders,
// per-station restrictions and per-station play history.

#include "db/SQLRoute.h"

class TItemRoutes {
public:
    // Appends the routes in the order they are tried.
    static void AddTo(TSQLRouteTable& ioTable);
};
