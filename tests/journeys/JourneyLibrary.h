#pragma once

// The station's one database connection, "Library", to a SQLite library the journey made,
// with the administrator's login stored so that the program signs in without asking.

#include "db/AuthTestSupport.h"
#include "db/SQLMusicDatabases.h"
#include "journeys/JourneyScreen.h"
#include "journeys/JourneyStation.h"

#include "core/ConfigStringList.h"

#include <gtest/gtest.h>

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

// Starts the database program on the station and waits for its window on the library
// "Library", which is given the keyboard; the window's ID, empty (with the failure
// recorded) when it did not come.
inline QString StartJourneyDatabaseProgram(TJourneyStation& iStation)
{
    iStation.Start({ QStringLiteral("-mode"), QStringLiteral("db") });
    if (::testing::Test::HasFatalFailure())
        return {};
    const QString window = TJourneyScreen::WaitForWindow(
        QStringLiteral("^QuorvaneDB - Library$"), TJourneyStation::kStartSeconds);
    EXPECT_FALSE(window.isEmpty()) << iStation.Printed().toStdString();
    if (!window.isEmpty())
        TJourneyScreen::Activate(window);
    return window;
}
