#pragma once

// What the copy of a whole music database into a new one (db/DatabaseCopy.h) is told: the
// target and what to leave out; and the copy of an access's database as the database
// program's dialogs and the scripts start it, through the SQL access
// (db/intf/SQLDBAccessIntf.h).

#include "db/intf/SQLServerTypes.h"

#include "core/DateTimeRoutines.h"
#include "core/Interface.h"

#include <QString>

#include <cstdint>

class IDBAccess;
class IProgressIndicator;

struct TDatabaseCopyTarget {
    TDBSQLServerType ServerType = stSQLite;
    // The file name for stSQLite; then host, port, user and password are not used.
    QString Database;
    QString Host;
    QString Port;
    QString User;
    QString Password;
    // Further "Key=Value;" pairs for the target's connection string.
    QString ExtraOptions;
};

struct TDatabaseCopyOptions {
    bool IncludeIcons = true;
    // Playlists (with their info and attributes) of the hours from the limit's day on; a
    // limit of 0 copies all.
    bool IncludePlaylist = true;
    TDateTime PlaylistLimit = 0;
    // The play log from the limit's day on; a limit of 0 copies all.
    bool IncludeHistory = true;
    TDateTime HistoryLimit = 0;
    // The copy's database ID; empty keeps the source's.
    QString ChangeDatabaseID;
};

// Copies the database of the access, which must be an SQL access (else "Only a database
// opened over SQL can be copied.") of the administrator. Answers the number of rows written
// (DISTINCT drops identical rows of the tables that have keys) and reports it as the phase's
// result ("Dump successful, %d rows exported").
std::int64_t CloneDatabase(const Ref<IDBAccess>& iSource, const TDatabaseCopyTarget& iTarget,
    const TDatabaseCopyOptions& iOptions, const Ref<IProgressIndicator>& iProgress = {});
