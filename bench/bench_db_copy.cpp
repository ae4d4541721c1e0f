// The copy of a 100,000-item library from SQLite to PostgreSQL (goal: under 20 s), beside
// "pg_dump | psql" of the same data, PostgreSQL to PostgreSQL, in the same run. Each item has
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
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <cstdio>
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
        const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (BenchSQLEngine(1, QString()).Skip.size()) {
            Skip = BenchSQLEngine(1, QString()).Skip.toStdString();
            return;
        }
        fTarget.ServerType = stPG;
        fTarget.Host = env.value(QStringLiteral("QUORVANE_PG_HOST"));
        fTarget.Port = env.value(QStringLiteral("QUORVANE_PG_PORT"));
        fTarget.User = env.value(QStringLiteral("QUORVANE_PG_USER"));
        fTarget.Password = env.value(QStringLiteral("QUORVANE_PG_PASSWORD"));
        fAdmin = TNetworkSQLDBConnection::CreateConnection(stPG, fTarget.Host, fTarget.Port,
            env.value(QStringLiteral("QUORVANE_PG_DATABASE")), fTarget.User, fTarget.Password,
            QString());
        fPrefix = QStringLiteral("quorvane_test_bench_copy_%1_").arg(getpid());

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
    ~TCopyBench()
    {
        for (const QString& name : fMade)
            BenchExec(fAdmin, QStringLiteral("DROP DATABASE IF EXISTS %1").arg(name));
    }

    // Ours: the library into a new database; seconds, negative on failure.
    double Ours()
    {
        const QString name = NewDatabase(QStringLiteral("ours"));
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
        const QString name = NewDatabase(QStringLiteral("ref"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PGPASSWORD"), fTarget.Password);
        const QStringList server = { QStringLiteral("-h"), fTarget.Host, QStringLiteral("-p"),
            fTarget.Port, QStringLiteral("-U"), fTarget.User };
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
                    QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-d"), name });
        dump.start(QStringLiteral("pg_dump"), server + QStringList { fPrefix + "source" });
        dump.waitForFinished(-1);
        restore.waitForFinished(-1);
        const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        if (dump.exitCode() != 0 || restore.exitCode() != 0) {
            std::fprintf(stderr, "pg_dump | psql failed: %s %s\n",
                dump.readAllStandardError().constData(),
                restore.readAllStandardError().constData());
            return -1;
        }
        return seconds;
    }

    std::string Skip;
    std::int64_t Rows = 0;

private:
    QString NewDatabase(const QString& iSuffix)
    {
        const QString name = fPrefix + iSuffix;
        BenchExec(fAdmin, QStringLiteral("DROP DATABASE IF EXISTS %1").arg(name));
        BenchExec(fAdmin, QStringLiteral("CREATE DATABASE %1").arg(name));
        if (!fMade.contains(name))
            fMade.append(name);
        return name;
    }
    std::int64_t Copy(const QString& iName, bool iMake = true)
    {
        TDatabaseCopyTarget target = fTarget;
        target.Database = iMake ? NewDatabase(iName) : iName;
        return CloneSQLDatabase(fSource, target, {}, {});
    }

    QTemporaryDir fFolder;
    TDatabaseCopyTarget fTarget;
    SQLConnectionPtr fAdmin;
    SQLConnectionPtr fSource;
    QString fPrefix;
    QStringList fMade;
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

} // namespace
