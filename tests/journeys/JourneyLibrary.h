#pragma once

// The station's one database connection, "Library", to a SQLite library the journey made,
// with the administrator's login stored so that the program signs in without asking.

#include "db/AuthTestSupport.h"
#include "db/SQLMusicDatabases.h"
#include "journeys/JourneyStation.h"

#include "core/ConfigStringList.h"

inline void WriteJourneyLibraryConnection(
    const TJourneyStation& iStation, const TSQLMusicDatabase& iLibrary)
{
    iStation.WriteIni(QStringLiteral("database"),
        { QStringLiteral("[Database0]"), QStringLiteral("Type=DBLocalSQL"),
            QStringLiteral("CustomCaption=Library"),
            QStringLiteral("Filename=") + iLibrary.Database,
            QStringLiteral("DatabaseID=") + iLibrary.DatabaseID(), QStringLiteral("AuthUser=admin"),
            QStringLiteral("AuthPassword=") + TConfigStringList::PasswordToText(kAdminPassword),
            QStringLiteral("PlaylistCacheHours=0") });
}
