#pragma once

// A benchmark's music library of 100,000 items (a ".qvdb" made for the run, rows as
// BenchLibraryRows.h writes them), signed in as its administrator, made once a program;
// and sqlite3 -csv of the items' SELECT on its file, the reference the GUI benchmarks of
// the database program are measured beside.

#include "BenchLibraryRows.h"

#include "gui/GuiFixture.h"

#include "db/BaseSQLDBConnection.h"
#include "db/intf/DBAccessIntf.h"
#include "db/DBTestInstance.h"
#include "db/SQLMusicDatabases.h"

#include "support/TestSupport.h"

#include <QElapsedTimer>
#include <QProcess>

#include <memory>

inline constexpr int kBenchLibraryItems = 100000;

struct TBenchLibrary {
    testsupport::TempDir Folder;
    Ref<TSQLMusicInstance> Instance = TSQLMusicInstance::New(Folder.Path() + u'/');
    std::unique_ptr<TSQLMusicDatabase> Library;
    Ref<TBaseSQLDBConnection> Connection;
    Ref<IDBAccess> Access;

    TBenchLibrary()
    {
        const QString password = QStringLiteral("bench-Admin-1");
        Library = std::make_unique<TSQLMusicDatabase>(QStringLiteral("SQLite"), Folder.Path());
        Library->Setup(password);
        const SQLConnectionPtr c = Library->Connect();
        BenchExec(c, QStringLiteral("BEGIN"));
        BenchInsertLibraryItems(c, kBenchLibraryItems);
        BenchExec(c, QStringLiteral("COMMIT"));
        Connection = Library->Configured(Instance->Instance(), password);
        Access = Connection->CreateAccessWithAuthentication(Connection->GetDefaultAuthData(), true);
    }
};

// The one library of the program, with the widget application it is shown in.
inline TBenchLibrary& BenchLibrary()
{
    EnsureWidgetApplication();
    static TBenchLibrary* library = new TBenchLibrary;
    return *library;
}

inline double BenchSeconds(const QElapsedTimer& iTimer)
{
    return static_cast<double>(iTimer.nsecsElapsed()) / 1e9;
}

// sqlite3 -csv of the items' columns, its output to /dev/null; -1 when it failed.
inline double BenchRunSQLiteItems(const QString& iFile)
{
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    p.start(QStringLiteral("sqlite3"),
        { QStringLiteral("-csv"), iFile, QStringLiteral("SELECT * FROM items ORDER BY title") });
    p.waitForFinished(-1);
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 ? BenchSeconds(timer) : -1;
}
