#pragma once

// The folder routes of the SQL backend: the folder tree (list, create, rename, move,
// delete), the settings of a folder per station, and the items in a folder.
//
// A folder is never moved below itself or one of its own subfolders, so the folder rows
// never form a cycle; deleting a tree still remembers the folders it visited, so rows
// written by other programs cannot make it recurse without end.

#include "db/SQLRoute.h"

class TFolderRoutes {
public:
    // Appends the routes in the order they are tried.
    static void AddTo(TSQLRouteTable& ioTable);
};
