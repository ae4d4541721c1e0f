#pragma once

// GET "/items", the one route through which the library is listed and searched. Its
// parameters pick one way of collecting item IDs into a temporary table (tried in this
// order): "folder" ("unsorted", or a folder's ID, with "recursive=true" its subfolders
// too), "artist", "attribute" with "value" or "prefix", "storage", "externalid", "type",
// "class", "withcampaign" ("all" or "current"), "ids" (a comma list), "search" with
// "fields", else every item; the item list of those IDs is the answer. Instead,
// "filename" answers the one item of a storage file (or null), and the flags "artists",
// "titles", "attributes" and "attributevalues" answer lookup lists.
//
// Search text, names and values reach the database only as bound parameters, and a
// LIKE pattern takes them literally: "%", "_" and the escape character are escaped, so a
// search finds the same items on every engine.

#include "db/SQLRoute.h"

#include <QStringList>

#include <optional>
#include <vector>

class TItemListRoutes {
public:
    // Appends the routes in the order they are tried.
    static void AddTo(TSQLRouteTable& ioTable);
    // For each storage file "/storages/<n>/files/<path>" the ID of its item as "filename"
    // finds it, either separator and case as the engine compares them: 0 when there is
    // none, no value for a name of another form.
    static std::vector<std::optional<int>> ItemIDsOfFilenames(
        const TSQLRouteContext& iContext, const QStringList& iFilenames);
};
