#pragma once

// The rows of the auto importer's status list, one per file the importer knows, in the
// order they were found: when it was found (the locale's short date and the time with
// seconds), its full path, and the state's caption, followed for a done file by ", ID: "
// and the item's ID, for a failed or skipped one by ": " and the message. Plain data for
// the window; any thread.

#include "db/intf/DBImporterSessionIntf.h"

#include <QString>

#include <vector>

struct TDBImporterStatusRow {
    QString Time;
    QString Filename;
    QString Status;

    bool operator==(const TDBImporterStatusRow&) const = default;
};

std::vector<TDBImporterStatusRow> DBImporterStatusRows(const std::vector<TImportInfo>& iEntries);
