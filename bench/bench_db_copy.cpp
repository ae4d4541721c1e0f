// The copy of a 100,000-item library from SQLite to PostgreSQL (goal: under 20 s), beside
// "pg_dump | psql" of the same data, PostgreSQL to PostgreSQL, in the same run. Then the
// administrator's clone of a library of 100,000 items and 1,000,000 play-log rows: SQLite
// to a new SQLite file beside "sqlite3 .backup" (goal: within 3 times), and PostgreSQL to
// a new PostgreSQL database beside "pg_dump | psql" (goal: within 1.5 times). Each item has
// an album attribute, two cue markers and a folder. The PostgreSQL server is the one of
// tests/fixtures (see BenchSQLEngines.h); without it the benchmark is skipped.
//
// The two run in turns, the reference first, each into a new, empty database: "ours_s" and
// "pg_dump_s" are the medians, "ratio" the reference's time over ours, "budget_ratio" the
// goal's 20 s over ours (at least 1 meets it), "rows" the rows copied.

#include "BenchLibraryRows.h"
#include "BenchLoad.h"
#include "BenchPairs.h"
#include "BenchSQLEngines.h"

#include "db/DatabaseCopy.h"
#include "db/NetworkSQLDBConnection.h"
#include "db/SchemaSetup.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

constexpr int kItems = 100000;
constexpr double kGoalSeconds = 20;

// "pg_dump iSource | psql iTarget" on the server of iServer; seconds, negative on failure.
double DumpAndRestore(
    const TDatabaseCopyTarget& iServer, const QString& iSource, const QString& iTarget)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PGPASSWORD"), iServer.Password);
    const QStringList server = { QStringLiteral("-h"), iServer.Host, QStringLiteral("-p"),
        iServer.Port, QStringLiteral("-U"), iServer.User };
    QProcess dump;
    QProcess restore;
    dump.setProcessEnvironment(env);
    restore.setProcessEnvironment(env);
    dump.setStandardOutputProcess(&restore);
    restore.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    restore.start(QStringLiteral("psql"),
        server
            + QStringList { QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"),
                QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-d"), iTarget });
    dump.start(QStringLiteral("pg_dump"), server + QStringList { iSource });
    dump.waitForFinished(-1);
    restore.waitForFinished(-1);
    const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    if (dump.exitCode() != 0 || restore.exitCode() != 0) {
        std::fprintf(stderr, "pg_dump | psql failed: %s %s\n",
            dump.readAllStandardError().constData(), restore.readAllStandardError().constData());
        return -1;
    }
    return seconds;
}

// The PostgreSQL server of the fixtures for a benchmark: its address as a copy target, and
// the databases made on it under a prefix of the process's own, dropped at the end.
class TBenchPGServer {
public:
    explicit TBenchPGServer(const char* iPrefix)
    {
        const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        Target.ServerType = stPG;
        Target.Host = env.value(QStringLiteral("QUORVANE_PG_HOST"));
        Target.Port = env.value(QStringLiteral("QUORVANE_PG_PORT"));
        Target.User = env.value(QStringLiteral("QUORVANE_PG_USER"));
        Target.Password = env.value(QStringLiteral("QUORVANE_PG_PASSWORD"));
        fAdmin = TNetworkSQLDBConnection::CreateConnection(stPG, Target.Host, Target.Port,
            env.value(QStringLiteral("QUORVANE_PG_DATABASE")), Target.User, Target.Password,
            QString());
        fPrefix = QStringLiteral("%1%2_").arg(QLatin1String(iPrefix)).arg(getpid());
    }
    ~TBenchPGServer()
    {
        for (const QString& name : fMade)
            BenchExec(fAdmin, QStringLiteral("DROP DATABASE IF EXISTS %1").arg(name));
    }
    TBenchPGServer(const TBenchPGServer&) = delete;
    TBenchPGServer& operator=(const TBenchPGServer&) = delete;

    // A new, empty database named by the prefix and iSuffix (an earlier one of the name
    // dropped first).
    QString NewDatabase(const QString& iSuffix)
    {
        const QString name = Name(iSuffix);
        BenchExec(fAdmin, QStringLiteral("DROP DATABASE IF EXISTS %1").arg(name));
        BenchExec(fAdmin, QStringLiteral("CREATE DATABASE %1").arg(name));
        if (!fMade.contains(name))
            fMade.append(name);
        return name;
    }
    QString Name(const QString& iSuffix) const { return fPrefix + iSuffix; }
    // The reference of both benchmarks: pg_dump of the database iSource into a new one.
    double DumpAndRestoreFrom(const QString& iSource)
    {
        return DumpAndRestore(Target, Name(iSource), NewDatabase(QStringLiteral("ref")));
    }

    TDatabaseCopyTarget Target;

private:
    SQLConnectionPtr fAdmin;
    QString fPrefix;
    QStringList fMade;
};

// The library on SQLite, the same data in a PostgreSQL database for the reference, and
// the databases each turn copies into.
class TCopyBench {
public:
    TCopyBench()
    {
        if (BenchSQLEngine(1, QString()).Skip.size()) {
            Skip = BenchSQLEngine(1, QString()).Skip.toStdString();
            return;
        }
        fServer = std::make_unique<TBenchPGServer>("quorvane_test_bench_copy_");

        fSource = CreateSQLConnection(
            QStringLiteral("DriverID=SQLite;Database=\"%1\";Synchronous=OFF;JournalMode=WAL;")
                .arg(fFolder.filePath(QStringLiteral("library.qvdb"))));
        SetupDatabase(fSource, stSQLite, {}, QStringLiteral("bench-Admin-1"));
        BenchExec(fSource, QStringLiteral("INSERT INTO storages (name) VALUES ('Music')"));
        BenchExec(fSource, QStringLiteral("INSERT INTO folders (idx, name) VALUES (1, 'Music')"));
        fSource->BeginTransaction();
        BenchInsertLibraryItems(fSource, kItems);
        BenchInsertRows(
            fSource, QStringLiteral("INSERT INTO item_folders (item, folder) VALUES "),
            [](int i) { return QStringLiteral("(%1, 1)").arg(i + 1); }, kItems);
        fSource->CommitTransaction();
        // The reference copies the same data from PostgreSQL.
        Rows = Copy(QStringLiteral("source"));
    }
    // Ours: the library into a new database; seconds, negative on failure.
    double Ours()
    {
        const QString name = fServer->NewDatabase(QStringLiteral("ours"));
        QElapsedTimer timer;
        timer.start();
        try {
            Copy(name, false);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "copy failed: %s\n", e.what());
            return -1;
        }
        return static_cast<double>(timer.nsecsElapsed()) / 1e9;
    }
    // The reference: pg_dump of the PostgreSQL copy piped into psql on a new database.
    double Reference()
    {
        return fServer->DumpAndRestoreFrom(QStringLiteral("source"));
    }

    std::string Skip;
    std::int64_t Rows = 0;

private:
    std::int64_t Copy(const QString& iName, bool iMake = true)
    {
        TDatabaseCopyTarget target = fServer->Target;
        target.Database = iMake ? fServer->NewDatabase(iName) : iName;
        return CloneSQLDatabase(fSource, target, {}, {});
    }

    QTemporaryDir fFolder;
    std::unique_ptr<TBenchPGServer> fServer;
    SQLConnectionPtr fSource;
};

void BM_CopyLibrarySQLiteToPG(benchmark::State& state)
{
    TCopyBench bench;
    TBenchPairs pairs;
    if (!BenchRunPairsOf(state, bench, pairs, "a copy failed"))
        return;
    pairs.Report(state, "pg_dump");
    state.counters["budget_ratio"] = kGoalSeconds / pairs.OursMedian();
    state.counters["rows"] = static_cast<double>(bench.Rows);
    state.SetLabel(LoadAverageLabel());
}
BENCHMARK(BM_CopyLibrarySQLiteToPG)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

constexpr int kPlays = 1000000;

// The play log of a benchmark library: iPlays plays of its items, a minute apart.
void InsertPlays(const SQLConnectionPtr& iConnection, int iItems, int iPlays)
{
    BenchInsertRows(
        iConnection,
        QStringLiteral("INSERT INTO playlistlog (starttime, station, studio, item, uniqueid, "
                       "duration, listeners_start, listeners_stop) VALUES "),
        [iItems](int i) {
            const int minutes = i;
            return QStringLiteral("('%1-%2-%3 %4:%5:00', 1, 'Studio A', %6, 'p%7', 180.5, 10, 12)")
                .arg(2020 + minutes / (60 * 24 * 360))
                .arg(1 + minutes / (60 * 24 * 30) % 12, 2, 10, QLatin1Char('0'))
                .arg(1 + minutes / (60 * 24) % 28, 2, 10, QLatin1Char('0'))
                .arg(minutes / 60 % 24, 2, 10, QLatin1Char('0'))
                .arg(minutes % 60, 2, 10, QLatin1Char('0'))
                .arg(1 + i % iItems)
                .arg(i);
        },
        iPlays);
}

// The library with its play log on SQLite, and for the PostgreSQL turns the same data in a
// PostgreSQL database.
class TCloneBench {
public:
    explicit TCloneBench(bool iPG)
        : fPG(iPG)
    {
        if (fPG && BenchSQLEngine(1, QString()).Skip.size()) {
            Skip = BenchSQLEngine(1, QString()).Skip.toStdString();
            return;
        }
        fSourceFile = fFolder.filePath(QStringLiteral("library.qvdb"));
        fSource = CreateSQLConnection(
            QStringLiteral("DriverID=SQLite;Database=\"%1\";Synchronous=OFF;JournalMode=WAL;")
                .arg(fSourceFile));
        SetupDatabase(fSource, stSQLite, {}, QStringLiteral("bench-Admin-1"));
        BenchExec(fSource, QStringLiteral("INSERT INTO storages (name) VALUES ('Music')"));
        BenchExec(fSource, QStringLiteral("INSERT INTO folders (idx, name) VALUES (1, 'Music')"));
        fSource->BeginTransaction();
        BenchInsertLibraryItems(fSource, kItems);
        BenchInsertRows(
            fSource, QStringLiteral("INSERT INTO item_folders (item, folder) VALUES "),
            [](int i) { return QStringLiteral("(%1, 1)").arg(i + 1); }, kItems);
        InsertPlays(fSource, kItems, kPlays);
        fSource->CommitTransaction();
        // A backup reads a settled file, as a station's would be.
        BenchExec(fSource, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        if (!fPG)
            return;
        fServer = std::make_unique<TBenchPGServer>("quorvane_test_bench_clone_");
        const TDatabaseCopyTarget& server = fServer->Target;
        TDatabaseCopyTarget source = server;
        source.Database = fServer->NewDatabase(QStringLiteral("source"));
        Rows = CloneSQLDatabase(fSource, source, {}, {});
        fPGSource = TNetworkSQLDBConnection::CreateConnection(
            stPG, server.Host, server.Port, source.Database, server.User, server.Password, {});
    }
    ~TCloneBench() { fPGSource = nullptr; }

    double Ours()
    {
        TDatabaseCopyTarget target;
        if (fPG) {
            target = fServer->Target;
            target.Database = fServer->NewDatabase(QStringLiteral("ours"));
        } else {
            target.Database = fFolder.filePath(QStringLiteral("ours.qvdb"));
            QFile::remove(target.Database);
        }
        QElapsedTimer timer;
        timer.start();
        try {
            Rows = CloneSQLDatabase(fPG ? fPGSource : fSource, target, {}, {});
        } catch (const std::exception& e) {
            std::fprintf(stderr, "clone failed: %s\n", e.what());
            return -1;
        }
        return static_cast<double>(timer.nsecsElapsed()) / 1e9;
    }
    double Reference()
    {
        return fPG ? fServer->DumpAndRestoreFrom(QStringLiteral("source")) : Backup();
    }

    std::string Skip;
    std::int64_t Rows = 0;

private:
    double Backup()
    {
        const QString target = fFolder.filePath(QStringLiteral("backup.qvdb"));
        QFile::remove(target);
        QElapsedTimer timer;
        timer.start();
        QProcess sqlite;
        sqlite.start(
            QStringLiteral("sqlite3"), { fSourceFile, QStringLiteral(".backup '%1'").arg(target) });
        sqlite.waitForFinished(-1);
        const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        if (sqlite.exitCode() != 0) {
            std::fprintf(
                stderr, "sqlite3 .backup failed: %s\n", sqlite.readAllStandardError().constData());
            return -1;
        }
        return seconds;
    }

    bool fPG;
    QTemporaryDir fFolder;
    QString fSourceFile;
    std::unique_ptr<TBenchPGServer> fServer;
    SQLConnectionPtr fSource;
    SQLConnectionPtr fPGSource;
};

void RunClone(benchmark::State& state, bool iPG, const char* iReference)
{
    TCloneBench bench(iPG);
    TBenchPairs pairs;
    if (!BenchRunPairsOf(state, bench, pairs, "a clone failed"))
        return;
    pairs.Report(state, iReference);
    state.counters["rows"] = static_cast<double>(bench.Rows);
    state.SetLabel(LoadAverageLabel());
}

void BM_CloneSQLiteToSQLite(benchmark::State& state)
{
    RunClone(state, false, "sqlite3_backup");
}
BENCHMARK(BM_CloneSQLiteToSQLite)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_ClonePGToPG(benchmark::State& state)
{
    RunClone(state, true, "pg_dump");
}
BENCHMARK(BM_ClonePGToPG)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
