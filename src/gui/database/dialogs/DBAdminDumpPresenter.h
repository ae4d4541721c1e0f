#pragma once

// TDBAdminDumpPresenter: what "Clone Database" collects and hands to the database copy
// (db/intf/DatabaseCopyIntf.h), without widgets: the target (a local ".qvdb" file, or an empty
// database on a server of a type), what is left out (playlists and play history, each
// wholly or before a day; icons) and the copy's database ID (a fresh one offered, used only
// when asked for). Only the administrator copies: Run refuses everyone else before anything
// is opened. Any thread for Run, one at a time.

#include "db/intf/SQLServerTypes.h"

#include "core/DateTimeRoutines.h"
#include "core/Interface.h"

#include <QString>

#include <cstdint>

class IDBAccess;
class IProgressIndicator;
struct TDatabaseCopyOptions;
struct TDatabaseCopyTarget;

class TDBAdminDumpPresenter {
public:
    // The limits start iToday minus 30 days.
    TDBAdminDumpPresenter(const Ref<IDBAccess>& iAccess, TDateTime iToday);
    ~TDBAdminDumpPresenter();
    TDBAdminDumpPresenter(const TDBAdminDumpPresenter&) = delete;
    TDBAdminDumpPresenter& operator=(const TDBAdminDumpPresenter&) = delete;

    static bool Permitted(const Ref<IDBAccess>& iAccess);

    // Target: a local file (Local), else a server.
    bool Local = true;
    QString FileName;
    // stPG to stOldMySQL.
    TDBSQLServerType ServerType = stPG;
    QString Host;
    QString Database;
    QString User;
    QString Password;
    QString ExtraOptions;

    bool IncludePlaylists = true;
    bool LimitPlaylists = false;
    TDateTime PlaylistsLimit = 0;
    bool IncludeHistory = true;
    bool LimitHistory = false;
    TDateTime HistoryLimit = 0;
    bool IncludeIcons = true;
    bool ChangeDatabaseID = false;
    QString DatabaseID;

    // Why the copy cannot start ("Please select an output file first."), else empty.
    QString Problem() const;
    TDatabaseCopyTarget Target() const;
    TDatabaseCopyOptions Options() const;
    // Copies; raises the copy's failure, or the refusal below the administrator's level.
    std::int64_t Run(const Ref<IProgressIndicator>& iProgress) const;

private:
    Ref<IDBAccess> fAccess;
};
