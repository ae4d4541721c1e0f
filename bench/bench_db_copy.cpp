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
#include "BenchPGServer.h"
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
