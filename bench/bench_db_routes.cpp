// The library routes of the SQL backend on each engine, whole requests through the
// backend: a text search in a library of 100,000 items (goal: under 50 ms) and the
// listing of a folder of 10,000 of them (goal: under 100 ms), on SQLite and PostgreSQL on
// loopback; MariaDB runs too. PostgreSQL and MariaDB are those of tests/fixtures (see
// BenchSQLEngines.h); without them their runs are skipped.
//
// Beside ours stands the engine's own time for the statement that collects the items:
// PostgreSQL's EXPLAIN ANALYZE "Execution Time", MariaDB's ANALYZE FORMAT=JSON
// "r_total_time_ms", and for SQLite the sqlite3 client's ".timer" (it has no EXPLAIN
// ANALYZE). They run in turns with ours, the engine first: "ours_ms" and "engine_ms" are
// the medians, "ratio" the engine's time over ours, "budget_ratio" the goal over ours and
// "uses_index" whether the engine's plan of that statement reads an index. Every run is
// labelled with the machine's load average.

#include "BenchLibraryRows.h"
#include "BenchPairs.h"
#include "BenchSQLEngines.h"

#include "core/InstanceDataIntf.h"
#include "db/DBTestInstance.h"

#include "app/Factory.h"
#include "app/FactoryCreators.h"
#include "core/PersistentStorageIntf.h"
#include "core/StringsIntf.h"
#include "db/SQLDBBackend.h"
#include "db/SchemaSetup.h"
#include "playlist/PlaylistCreators.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

constexpr int kItems = 100000;
constexpr int kFolderItems = 10000;
constexpr int kPairs = 7;

QString Label(int iEngine)
{
    return QStringLiteral("%1, load %2").arg(BenchSQLEngineName(iEngine)).arg(BenchLoadAverage());
}

// A library database on one engine with a backend signed in, made once per run.
class TRouteLibrary {
public:
    explicit TRouteLibrary(int iEngine)
    {
        const TBenchSQLEngine e = BenchSQLEngine(iEngine, File());
        Skip = e.Skip;
        if (!Skip.isEmpty())
            return;
        ServerType = iEngine == 0 ? stSQLite : iEngine == 1 ? stPG : stMySQL;
        QString cs = e.ConnectionString;
        if (iEngine != 0) {
            fName = QStringLiteral("quorvane_test_bench_routes_%1").arg(getpid());
            fAdmin = CreateSQLConnection(cs);
            BenchExec(fAdmin, QStringLiteral("DROP DATABASE IF EXISTS %1").arg(fName));
            BenchExec(fAdmin, QStringLiteral("CREATE DATABASE %1").arg(fName));
            cs.replace(QRegularExpression(QStringLiteral("Database=\"[^\"]*\"")),
                QStringLiteral("Database=\"%1\"").arg(fName));
        }
        Connection = CreateSQLConnection(cs);
        SetupDatabase(Connection, ServerType, {}, kAdminPassword);
        BenchExec(Connection, QStringLiteral("INSERT INTO storages (name) VALUES ('Music')"));
        Connection->BeginTransaction();
        BenchInsertLibraryItems(Connection, kItems);
        BenchExec(Connection, QStringLiteral("INSERT INTO folders (name) VALUES ('Rock')"));
        // Every tenth item, spread over the library.
        BenchExec(Connection,
            QStringLiteral("INSERT INTO item_folders (item, folder) SELECT idx, 1 FROM items "
                           "WHERE idx % 10 = 0"));
        Connection->CommitTransaction();
        // A library in use has its statistics; the planner of a fresh one would guess.
        if (ServerType != stMySQL)
            BenchExec(Connection, QStringLiteral("ANALYZE"));
        fFactory = std::make_unique<TFactory>(fInstance->Instance(), PlaylistFactoryCreators());
        fInstance->UseFactory(fFactory.get());
        RegisterPlaylistItemClasses(Ref<IFactory>(fFactory.get()));
        Backend = Ref<IDBBackend>(NewObject<TSQLDBBackend>(fInstance->Instance(), ServerType,
            Connection, TDBAuthData::NewCredentials(QStringLiteral("admin"), kAdminPassword), 25));
    }
    ~TRouteLibrary()
    {
        Backend = nullptr;
        if (fFactory)
            fFactory->ReleaseInstance();
        Connection.reset();
        if (fAdmin)
            BenchExec(fAdmin, QStringLiteral("DROP DATABASE %1").arg(fName));
    }

    // GET /items with the parameters: its time in seconds and the number of items.
    double Items(const QStringList& iParameters, int& oCount)
    {
        TDBRequest r;
        r.Method = QStringLiteral("GET");
        r.Document = QStringLiteral("/items");
        r.Station = QStringLiteral("1");
        r.Parameters = CreateStrings();
        r.Parameters->AddStringArray(iParameters);
        QElapsedTimer timer;
        timer.start();
        Ref<IPersistentStorage> answer = Backend->ProcessRequest(r, nullptr);
        oCount = answer->AsArray()->GetCount();
        answer = nullptr;
        return static_cast<double>(timer.nsecsElapsed()) / 1e9;
    }

    // The engine's own time of the statement in seconds (negative when it cannot tell), and
    // whether its plan reads an index.
    double EngineTime(const QString& iSQL, bool& oIndex)
    {
        QStringList& plan = Plan;
        plan.clear();
        double ms = -1;
        if (ServerType == stPG) {
            SQLResultSetPtr r
                = Connection->PrepareStatement(QStringLiteral("EXPLAIN ANALYZE ") + iSQL)
                      ->ExecuteQueryPrepared();
            for (bool more = r->First(); more; more = r->Next())
                plan << r->GetString(1);
            static const QRegularExpression sTime(QStringLiteral(R"(Execution Time: ([\d.]+) ms)"));
            const QRegularExpressionMatch m = sTime.match(plan.join(u'\n'));
            if (m.hasMatch())
                ms = m.captured(1).toDouble();
            oIndex = plan.join(u'\n').contains(QLatin1String("Index"));
        } else if (ServerType == stMySQL) {
            // The driver cannot fetch what ANALYZE answers: the server's own client can.
            const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            QProcessEnvironment penv = env;
            penv.insert(
                QStringLiteral("MYSQL_PWD"), env.value(QStringLiteral("QUORVANE_MYSQL_PASSWORD")));
            QProcess p;
            p.setProcessEnvironment(penv);
            p.start(QStringLiteral("mariadb"),
                { QStringLiteral("-N"), QStringLiteral("-B"), QStringLiteral("-r"),
                    QStringLiteral("-h"), env.value(QStringLiteral("QUORVANE_MYSQL_HOST")),
                    QStringLiteral("-P"), env.value(QStringLiteral("QUORVANE_MYSQL_PORT")),
                    QStringLiteral("-u"), env.value(QStringLiteral("QUORVANE_MYSQL_USER")), fName,
                    QStringLiteral("-e"), QStringLiteral("ANALYZE FORMAT=JSON ") + iSQL });
            p.waitForFinished(-1);
            const QString json = QString::fromUtf8(p.readAllStandardOutput());
            static const QRegularExpression sTime(
                QStringLiteral(R"("r_total_time_ms":\s*([\d.]+))"));
            const QRegularExpressionMatch m = sTime.match(json);
            if (m.hasMatch())
                ms = m.captured(1).toDouble();
            oIndex = json.contains(QLatin1String("\"key\""));
        } else {
            SQLResultSetPtr r
                = Connection->PrepareStatement(QStringLiteral("EXPLAIN QUERY PLAN ") + iSQL)
                      ->ExecuteQueryPrepared();
            for (bool more = r->First(); more; more = r->Next())
                plan << r->GetString(4);
            oIndex = plan.join(u'\n').contains(QLatin1String("INDEX"));
            QProcess p;
            p.start(QStringLiteral("sqlite3"), { QStringLiteral("-batch"), File() });
            p.write(
                (QStringLiteral(".output /dev/null\n.timer on\n") + iSQL + QStringLiteral(";\n"))
                    .toUtf8());
            p.closeWriteChannel();
            p.waitForFinished(-1);
            static const QRegularExpression sTime(QStringLiteral(R"(Run Time: real ([\d.]+))"));
            const QRegularExpressionMatch m = sTime.match(
                QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()));
            if (m.hasMatch())
                ms = m.captured(1).toDouble() * 1e3;
        }
        return ms < 0 ? -1 : ms / 1e3;
    }

    QString Skip;
    TDBSQLServerType ServerType = stSQLite;
    SQLConnectionPtr Connection;
    Ref<IDBBackend> Backend;
    // The engine's plan of the last statement timed, where it tells one (not MariaDB).
    QStringList Plan;

private:
    QString File() const { return fFolder.filePath(QStringLiteral("bench.qvdb")); }

    QTemporaryDir fFolder;
    QString fName;
    SQLConnectionPtr fAdmin;
    Ref<TDBTestInstance> fInstance { new TDBTestInstance };
    std::unique_ptr<TFactory> fFactory;
};

std::unique_ptr<TRouteLibrary> sLibraries[3];

TRouteLibrary& Library(int iEngine)
{
    if (!sLibraries[iEngine])
        sLibraries[iEngine] = std::make_unique<TRouteLibrary>(iEngine);
    return *sLibraries[iEngine];
}

// Ours and the engine's time of the statement in turns; iCount the items ours must list.
void RunPairs(benchmark::State& state, const QStringList& iParameters, const QString& iSQL,
    int iCount, double iBudgetMs)
{
    const int engine = int(state.range(0));
    TRouteLibrary& library = Library(engine);
    if (!library.Skip.isEmpty()) {
        state.SkipWithError(library.Skip.toUtf8().constData());
        return;
    }
    bool index = false;
    const auto ours = [&]() -> double {
        int count = 0;
        const double seconds = library.Items(iParameters, count);
        return count == iCount ? seconds : -1;
    };
    // The first runs meet cold caches of the server and of the item classes.
    ours();
    library.EngineTime(iSQL, index);
    TBenchPairs pairs;
    for (auto _ : state) {
        if (!pairs.Run(
                kPairs, [&] { return library.EngineTime(iSQL, index); }, ours)) {
            state.SkipWithError("a run failed or listed other items");
            return;
        }
        state.SetIterationTime(pairs.OursMedian());
    }
    pairs.Report(state, "engine", true);
    state.counters["budget_ratio"] = iBudgetMs / (pairs.OursMedian() * 1e3);
    state.counters["uses_index"] = index ? 1 : 0;
    state.SetLabel((Label(engine) + QStringLiteral(", plan: ")
        + (library.Plan.isEmpty() ? QStringLiteral("-") : library.Plan.first().trimmed()))
                       .toStdString());
}

// One word, a prefix of the titles of 11 items ("Title 4242", "Title 42420" ...).
void BM_TextSearch100k(benchmark::State& state)
{
    const bool pg = int(state.range(0)) == 1;
    const QString like = pg ? QStringLiteral("ILIKE") : QStringLiteral("LIKE");
    RunPairs(state, { QStringLiteral("search=Title 4242"), QStringLiteral("fields=Artist,Title") },
        QStringLiteral("SELECT idx FROM items WHERE artist %1 'Title 4242%' ESCAPE '!' OR title "
                       "%1 'Title 4242%' ESCAPE '!'")
            .arg(like),
        11, 50);
}

void BM_FolderList10000(benchmark::State& state)
{
    RunPairs(state, { QStringLiteral("folder=1") },
        QStringLiteral("SELECT DISTINCT item FROM item_folders WHERE folder=1"), kFolderItems, 100);
}

} // namespace

BENCHMARK(BM_TextSearch100k)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK(BM_FolderList10000)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (auto& library : sLibraries)
        library.reset();
    return 0;
}
