// The schema upgrade of a 100,000-item library from the oldest version it upgrades from
// (16) to the current one, on SQLite and on PostgreSQL (goal: under 30 s, within 1.5 times
// of the reference), beside a plain run of the same upgrade scripts by the engine's own
// client in the same run: "sqlite3" reading them from a file, "psql -f". The reference
// runs each version's script in a transaction with its version row, then the index
// scripts once; ours is the program's upgrade as the connection dialog runs it (on SQLite
// without the foreign keys' checks), with its progress told after each version (the plain
// indices after each version; the text search's and the covering ones, the sequences and
// the times put right at the end). Each item has a file name, a folder, an album attribute and
// two cue markers, in the tables of version 16. Without the PostgreSQL server of
// tests/fixtures (see BenchSQLEngines.h) its benchmark is skipped.
//
// The two run in turns, the reference first, each on a fresh copy of the version-16
// library (a file copy, or a database made from the library as its template): "ours_s" and
// "client_s" are the medians, "ratio" the reference's time over ours, "budget_ratio" the
// goal's 30 s over ours (at least 1 meets it), "steps" the progress lines ours told.

#include "BenchLibraryRows.h"
#include "BenchLoad.h"
#include "BenchPGServer.h"
#include "BenchPairs.h"
#include "BenchSQLEngines.h"

#include "db/LocalSQLDBConnection.h"
#include "db/SQLScripts.h"
#include "db/SchemaSetup.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

constexpr int kItems = 100000;
constexpr int kOldestVersion = 16;
constexpr double kGoalSeconds = 30;

QString ReadUpgradeBenchFile(const QString& iPath)
{
    QFile f(iPath);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// The library at version 16: the tables of that version and its rows.
void FillVersion16Library(const SQLConnectionPtr& iConnection, TDBSQLServerType iServerType)
{
    const QString schema
        = ReadUpgradeBenchFile(QStringLiteral(QUORVANE_DB_TEST_DATA_DIR "/schema_16_%1.sql")
                                   .arg(SQLDialectName(iServerType)));
    if (schema.isEmpty())
        throw std::runtime_error("the version-16 schema of tests/db/data was not found");
    for (const TSQLScriptStatement& s : SplitSQLScript(schema))
        BenchExec(iConnection, s.SQL);
    iConnection->BeginTransaction();
    for (const char* row : { "INSERT INTO config VALUES ('schemaversion', '16')",
             "INSERT INTO config VALUES ('dbid', '{5E1A8B52-3C0D-4B7E-9F61-2D8A4C3B1E07}')",
             "INSERT INTO stations (idx, name) VALUES (1, 'Main')",
             "INSERT INTO folders (idx, station, name) VALUES (1, 1, 'Music')",
             "INSERT INTO storages (idx, name) VALUES (1, 'Music')" })
        BenchExec(iConnection, QString::fromLatin1(row));
    BenchInsertRows(
        iConnection,
        QStringLiteral("INSERT INTO items (idx, title, artists, type, duration, totalduration, "
                       "comment, endtype, xmltype, created) VALUES "),
        [](int i) {
            return QStringLiteral("(%1, 'Title %1', 'Artist %2', 'Music', 200.5, 210.25, '', '', "
                                  "'File', '2026-01-01 00:00:00')")
                .arg(i + 1)
                .arg(i % 997);
        },
        kItems);
    BenchInsertRows(
        iConnection, QStringLiteral("INSERT INTO item_filenames (item, storage, filename) VALUES "),
        [](int i) { return QStringLiteral("(%1, 1, 'music/%1.mp3')").arg(i + 1); }, kItems);
    BenchInsertRows(
        iConnection, QStringLiteral("INSERT INTO item_folders (item, folder, station) VALUES "),
        [](int i) { return QStringLiteral("(%1, 1, 1)").arg(i + 1); }, kItems);
    BenchInsertRows(
        iConnection,
        QStringLiteral("INSERT INTO item_attributes (item, station, name, value) VALUES "),
        [](int i) {
            return QStringLiteral("(%1, 1, 'Album', 'Album %2')").arg(i + 1).arg(i % 113);
        },
        kItems);
    BenchInsertCueMarkers(iConnection, kItems);
    iConnection->CommitTransaction();
}

// The reference's script: each version's upgrade script and its version row in a
// transaction, stopping at the first error, then the index scripts with errors skipped.
QString ClientUpgradeScript(TDBSQLServerType iServerType)
{
    const bool pg = iServerType == stPG;
    QString text = pg ? QStringLiteral("\\set ON_ERROR_STOP on\n") : QStringLiteral(".bail on\n");
    for (int v = kOldestVersion + 1; v <= cDBSchemaVersion; ++v) {
        text += QStringLiteral("BEGIN;\n");
        for (const TSQLScriptStatement& s :
            SplitSQLScript(LoadSQLResourceScript(UpgradeScriptName(v, iServerType))))
            text += s.FailSafe && !pg ? QStringLiteral(".bail off\n%1;\n.bail on\n").arg(s.SQL)
                                      : s.SQL + QStringLiteral(";\n");
        text
            += QStringLiteral("UPDATE config SET value='%1' WHERE name='schemaversion';\nCOMMIT;\n")
                   .arg(v);
    }
    text += pg ? QStringLiteral("\\set ON_ERROR_STOP off\n") : QStringLiteral(".bail off\n");
    QStringList indices { QStringLiteral("sql_indices") };
    indices << (pg ? QStringLiteral("sql_indices_trgm_pg") : QString())
            << (pg ? QStringLiteral("sql_indices_covering_pg")
                   : QStringLiteral("sql_indices_covering_sqlite"));
    for (const QString& script : indices)
        if (!script.isEmpty())
            for (const TSQLScriptStatement& s : SplitSQLScript(LoadSQLResourceScript(script)))
                text += s.SQL + QStringLiteral(";\n");
    return text;
}

// Runs the client on the script file; seconds, negative on failure.
double RunClient(const QString& iProgram, const QStringList& iArguments, const QString& iScript,
    const QProcessEnvironment& iEnvironment, bool iExitCodeCounts)
{
    QProcess client;
    client.setProcessEnvironment(iEnvironment);
    client.setStandardInputFile(iScript);
    client.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    client.start(iProgram, iArguments);
    client.waitForFinished(-1);
    const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    const QByteArray errors = client.readAllStandardError();
    // sqlite3 ends with 1 after the index statements it skipped; whether the upgrade went
    // through is told by the version the database holds after it.
    if (client.exitStatus() != QProcess::NormalExit
        || (iExitCodeCounts && client.exitCode() != 0)) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(iProgram), errors.constData());
        return -1;
    }
    return seconds;
}

// The version stored in the database after a run, which must be the current one.
bool ReachedCurrentVersion(const SQLConnectionPtr& iConnection)
{
    SQLResultSetPtr r = iConnection
                            ->PrepareStatement(QStringLiteral(
                                "SELECT value FROM config WHERE name='schemaversion'"))
                            ->ExecuteQueryPrepared();
    const bool reached = r->First() && r->GetString(1) == QString::number(cDBSchemaVersion);
    if (!reached)
        std::fprintf(stderr, "the upgrade stopped before version %d\n", cDBSchemaVersion);
    return reached;
}

// The library at version 16 on one engine, the fresh copies each turn upgrades, and both
// sides' runs.
class TUpgradeBench {
public:
    explicit TUpgradeBench(bool iPG)
        : fPG(iPG)
    {
        try {
            if (fPG) {
                if (BenchSQLEngine(1, QString()).Skip.size()) {
                    Skip = BenchSQLEngine(1, QString()).Skip.toStdString();
                    return;
                }
                fServer = std::make_unique<TBenchPGServer>("quorvane_test_bench_upgrade_");
                FillVersion16Library(Connect(fServer->NewDatabase(QStringLiteral("v16"))), stPG);
            } else {
                fSourceFile = fFolder.filePath(QStringLiteral("v16.qvdb"));
                FillVersion16Library(Connect(fSourceFile), stSQLite);
            }
        } catch (const std::exception& e) {
            Skip = std::string("the version-16 library could not be made: ") + e.what();
            return;
        }
        fScript = fFolder.filePath(QStringLiteral("upgrade.sql"));
        QFile script(fScript);
        if (!script.open(QIODevice::WriteOnly))
            Skip = "the client's script could not be written";
        else
            script.write(ClientUpgradeScript(fPG ? stPG : stSQLite).toUtf8());
    }

    // Ours: the program's upgrade on a fresh copy; seconds, negative on failure.
    double Ours()
    {
        const QString target = FreshCopy(QStringLiteral("ours"));
        if (target.isEmpty())
            return -1;
        const SQLConnectionPtr c = Connect(target);
        // As the connection dialog opens a library file for its work: the scripts rebuild
        // tables that others refer to, which SQLite would check row by row.
        if (!fPG)
            BenchExec(c, QStringLiteral("PRAGMA foreign_keys=OFF"));
        Steps = 0;
        QElapsedTimer timer;
        timer.start();
        try {
            UpgradeDatabase(c, fPG ? stPG : stSQLite, {}, [this](const QString&) { ++Steps; });
        } catch (const std::exception& e) {
            std::fprintf(stderr, "upgrade failed: %s\n", e.what());
            return -1;
        }
        const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        return ReachedCurrentVersion(c) ? seconds : -1;
    }
    // The reference: the engine's client on the same scripts, on a fresh copy.
    double Reference()
    {
        const QString target = FreshCopy(QStringLiteral("client"));
        if (target.isEmpty())
            return -1;
        double seconds = -1;
        if (fPG) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("PGPASSWORD"), fServer->Target.Password);
            seconds = RunClient(QStringLiteral("psql"),
                { QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-h"),
                    fServer->Target.Host, QStringLiteral("-p"), fServer->Target.Port,
                    QStringLiteral("-U"), fServer->Target.User, QStringLiteral("-d"), target },
                fScript, env, true);
        } else {
            seconds = RunClient(QStringLiteral("sqlite3"), { target }, fScript,
                QProcessEnvironment::systemEnvironment(), false);
        }
        return seconds >= 0 && ReachedCurrentVersion(Connect(target)) ? seconds : -1;
    }

    std::string Skip;
    int Steps = 0;

private:
    SQLConnectionPtr Connect(const QString& iDatabase)
    {
        if (!fPG)
            return TLocalSQLDBConnection::CreateConnection(
                iDatabase, QStringLiteral("FULL"), QString());
        const TDatabaseCopyTarget& s = fServer->Target;
        return TNetworkSQLDBConnection::CreateConnection(
            stPG, s.Host, s.Port, iDatabase, s.User, s.Password, QString());
    }
    // A new database (a file, or the server's database name) holding the library at
    // version 16; empty on failure.
    QString FreshCopy(const QString& iName)
    {
        if (fPG) {
            const QString name = fServer->Name(iName);
            try {
                fServer->NewDatabaseFrom(iName, QStringLiteral("v16"));
            } catch (const std::exception& e) {
                std::fprintf(stderr, "copy of the library failed: %s\n", e.what());
                return {};
            }
            return name;
        }
        const QString file = fFolder.filePath(iName + QStringLiteral(".qvdb"));
        for (const QString& suffix : { QString(), QStringLiteral("-wal"), QStringLiteral("-shm") })
            QFile::remove(file + suffix);
        if (!QFile::copy(fSourceFile, file)) {
            std::fprintf(stderr, "copy of the library failed\n");
            return {};
        }
        return file;
    }

    bool fPG;
    QTemporaryDir fFolder;
    QString fSourceFile;
    QString fScript;
    std::unique_ptr<TBenchPGServer> fServer;
};

void RunUpgrade(benchmark::State& state, bool iPG)
{
    TUpgradeBench bench(iPG);
    TBenchPairs pairs;
    if (!BenchRunPairsOf(state, bench, pairs, "an upgrade failed"))
        return;
    pairs.Report(state, "client");
    state.counters["budget_ratio"] = kGoalSeconds / pairs.OursMedian();
    state.counters["steps"] = bench.Steps;
    state.SetLabel(LoadAverageLabel());
}

void BM_UpgradeLibrarySQLite(benchmark::State& state)
{
    RunUpgrade(state, false);
}
BENCHMARK(BM_UpgradeLibrarySQLite)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_UpgradeLibraryPG(benchmark::State& state)
{
    RunUpgrade(state, true);
}
BENCHMARK(BM_UpgradeLibraryPG)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
