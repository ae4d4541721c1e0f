// The item dictionary and item lists on each engine: the dictionary of all 100,000 items
// of a library, and item lists of 5,000 and of 50,000 of them with their per-station
// members (the goals: the 5,000 under 100 ms on SQLite and PostgreSQL on loopback, and
// every size faster than the engine's own client running the same statements). Each item
// has an album attribute and two cue markers. PostgreSQL and MariaDB are those of
// tests/fixtures (see BenchSQLEngines.h): without them their runs are skipped. Every run is
// labelled with the machine's load average.
//
// The list runs in turns with the client (sqlite3 -csv, psql; none for MariaDB, whose
// dictionary brings attributes and markers along in its main select), the client first:
// "ours_ms" and "ref_ms" are the medians, "ratio" the client's time over ours. The client
// is timed from its start to its exit and writes its rows to /dev/null; "ref_start_ms" is
// the part of it that its start and sign-in take (the client run without statements).
// "ours_cpu_ms" is the median of our thread's processor time.

#include "BenchLibraryRows.h"
#include "BenchPairs.h"
#include "BenchSQLClient.h"
#include "BenchSQLEngines.h"

#include "core/InstanceDataIntf.h"
#include "db/DBTestInstance.h"

#include "app/Factory.h"
#include "app/FactoryCreators.h"
#include "core/PersistentStorageIntf.h"
#include "db/ItemDict.h"
#include "db/ItemRow.h"
#include "db/SchemaSetup.h"
#include "playlist/PlaylistCreators.h"
#include "platform/sql/SQLValues.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>

#include <unistd.h>

namespace {

constexpr int kItems = 100000;
constexpr int kListPairs = 5;

// The table of a list of iSize items, spread over the library.
QString ListTable(int iSize)
{
    return QStringLiteral("bench_list%1").arg(iSize);
}

QString LoadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("load ?");
    return QStringLiteral("load ")
        + QString::fromLatin1(file.readAll()).section(QLatin1Char(' '), 0, 2);
}

double ThreadCPUSeconds()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// A library database on one engine, made once per run and dropped at its end.
class TLibrary {
public:
    explicit TLibrary(int iEngine)
    {
        const TBenchSQLEngine e
            = BenchSQLEngine(iEngine, fFolder.filePath(QStringLiteral("bench.qvdb")));
        Skip = e.Skip;
        if (!Skip.isEmpty())
            return;
        ServerType = iEngine == 0 ? stSQLite : iEngine == 1 ? stPG : stMySQL;
        fEngine = iEngine;
        QString cs = e.ConnectionString;
        if (iEngine != 0) {
            fName = QStringLiteral("quorvane_test_bench_items_%1").arg(getpid());
            fAdmin = CreateSQLConnection(cs);
            BenchExec(fAdmin, QStringLiteral("DROP DATABASE IF EXISTS %1").arg(fName));
            BenchExec(fAdmin, QStringLiteral("CREATE DATABASE %1").arg(fName));
            cs.replace(QRegularExpression(QStringLiteral("Database=\"[^\"]*\"")),
                QStringLiteral("Database=\"%1\"").arg(fName));
        }
        Connection = CreateSQLConnection(cs);
        SetupDatabase(Connection, ServerType);
        BenchExec(Connection, QStringLiteral("INSERT INTO storages (name) VALUES ('Music')"));
        Connection->BeginTransaction();
        BenchInsertLibraryItems(Connection, kItems);
        BenchExec(Connection, QStringLiteral("CREATE TABLE bench_all (idx INT)"));
        BenchExec(Connection, QStringLiteral("INSERT INTO bench_all (idx) SELECT idx FROM items"));
        // Every 20th item, and every second one.
        for (const int size : { 5000, 50000 }) {
            BenchExec(Connection, QStringLiteral("CREATE TABLE %1 (idx INT)").arg(ListTable(size)));
            BenchExec(Connection,
                QStringLiteral("INSERT INTO %1 (idx) SELECT idx FROM items WHERE idx % %2 = 0")
                    .arg(ListTable(size))
                    .arg(kItems / size));
        }
        Connection->CommitTransaction();
        // A library in use has its statistics (the server's autovacuum takes them); the
        // planner of a fresh one would guess the sizes of its tables.
        if (ServerType == stPG)
            BenchExec(Connection, QStringLiteral("ANALYZE"));
        fFactory = std::make_unique<TFactory>(Instance(), PlaylistFactoryCreators());
        fInstance->UseFactory(fFactory.get());
        RegisterPlaylistItemClasses(Ref<IFactory>(fFactory.get()));
    }
    ~TLibrary()
    {
        if (fFactory)
            fFactory->ReleaseInstance();
        Connection.reset();
        if (fAdmin)
            BenchExec(fAdmin, QStringLiteral("DROP DATABASE %1").arg(fName));
    }
    const Ref<IInstanceData>& Instance() { return fInstance->Instance(); }

    // Runs the script in the engine's own client, its output to /dev/null: the seconds from
    // its start to its exit, negative when it failed or the engine has no client here.
    double RunClient(const QString& iScript) const
    {
        if (fEngine == 2)
            return -1;
        return BenchRunSQLClient(
            fEngine, fFolder.filePath(QStringLiteral("bench.qvdb")), fName, iScript);
    }

    QString Skip;
    TDBSQLServerType ServerType = stSQLite;
    SQLConnectionPtr Connection;

private:
    QTemporaryDir fFolder;
    int fEngine = 0;
    QString fName;
    SQLConnectionPtr fAdmin;
    Ref<TDBTestInstance> fInstance { new TDBTestInstance };
    std::unique_ptr<TFactory> fFactory;
};

// Made on first use, freed by main before the program's statics go.
std::unique_ptr<TLibrary> sLibraries[3];

TLibrary& Library(int iEngine)
{
    if (!sLibraries[iEngine])
        sLibraries[iEngine] = std::make_unique<TLibrary>(iEngine);
    return *sLibraries[iEngine];
}

void BM_ItemDictionary100k(benchmark::State& state)
{
    TLibrary& library = Library(int(state.range(0)));
    if (!library.Skip.isEmpty()) {
        state.SkipWithError(library.Skip.toUtf8().constData());
        return;
    }
    TItemDict dict(library.Instance(), library.ServerType, library.Connection);
    // The first load meets cold caches of the server and of the item classes.
    dict.LoadItemDict(ListTable(5000), false);
    for (auto _ : state) {
        const TPlaylistItemDict items = dict.LoadItemDict(QStringLiteral("bench_all"), false);
        if (int(items.size()) != kItems)
            state.SkipWithError("not every item loaded");
    }
    state.SetLabel(
        (QStringLiteral("%1, ").arg(BenchSQLEngineName(int(state.range(0)))) + LoadAverage())
            .toStdString());
    state.SetItemsProcessed(state.iterations() * kItems);
}

// The statements the dictionary runs for the list, as the client is given them: the table
// of the requested IDs, the one container expansion (none in this library), the selects
// of the rows, their attributes, cue markers, cue data and container content (on SQLite
// all but the rows before them), and those of the list members, with the station and the
// time written in.
QString ClientListScript(
    TDBSQLServerType iServerType, const QString& iList, const TItemListOptions& iOptions)
{
    const bool pg = iServerType == stPG;
    const QString in = QStringLiteral(" WHERE item IN (SELECT idx FROM w)");
    const QString station = QString::number(iOptions.Station);
    const QString slot = QStringLiteral("'%1'").arg(SQLDateTimeText(iOptions.Slot));
    QStringList s;
    s << QStringLiteral("BEGIN")
      << (pg ? QStringLiteral("CREATE TEMPORARY TABLE w (idx INT, requested INT)")
             : QStringLiteral("CREATE TEMPORARY TABLE w (idx INT PRIMARY KEY, requested INT)"))
      << QStringLiteral("INSERT INTO w (idx, requested) SELECT DISTINCT idx, 1 FROM %1").arg(iList);
    if (pg)
        s << QStringLiteral("CREATE UNIQUE INDEX w_idx ON w (idx)");
    s << QStringLiteral("INSERT INTO w (idx, requested) SELECT DISTINCT subitem, 0 FROM "
                        "item_containercontent WHERE subitem IS NOT NULL AND item IN (SELECT idx "
                        "FROM w) AND subitem NOT IN (SELECT idx FROM w)");
    const QString rows = QStringLiteral("SELECT t.idx, t.requested, i.xmltype, i.xmldata, ")
        + TItemRow::ReadColumns(QStringLiteral("i"), iServerType)
        + QStringLiteral(" FROM w t JOIN items i ON i.idx=t.idx");
    const QString attributes = QStringLiteral("SELECT item, name, value FROM item_attributes") + in;
    const QString markers = QStringLiteral("SELECT item, type, value FROM item_cuemarkers") + in;
    const QString rest = QStringLiteral("SELECT item, class, xmldata FROM item_cuedata") + in
        + QStringLiteral(";\nSELECT item, pos, subitem, xmldata FROM item_containercontent") + in
        + QStringLiteral(" ORDER BY item, pos");
    if (pg)
        s << rows << attributes << markers << rest;
    else
        s << attributes << markers << rest << rows;
    // The items with uses: on PostgreSQL found in each table at once, as the dictionary
    // finds them there, elsewhere tested one by one.
    const QString used = pg
        ? QStringLiteral("(SELECT item AS idx FROM playlist WHERE station=%1 AND item IN (SELECT "
                         "idx FROM w WHERE requested=1) UNION SELECT item FROM playlistlog "
                         "WHERE station=%1 AND starttime<=%2 AND item IN (SELECT idx FROM w "
                         "WHERE requested=1)) s")
        : QStringLiteral("w s WHERE s.requested=1 AND (EXISTS (SELECT 1 FROM playlist WHERE "
                         "station=%1 AND item=s.idx) OR EXISTS (SELECT 1 FROM playlistlog "
                         "WHERE station=%1 AND item=s.idx AND starttime<=%2))");
    s << QStringLiteral(
             "SELECT s.idx, (SELECT MAX(slot) FROM playlist WHERE station=%1 AND item=s.idx AND "
             "slot<%2), (SELECT MIN(slot) FROM playlist WHERE station=%1 AND item=s.idx AND "
             "slot>=%2), (SELECT MAX(starttime) FROM playlistlog WHERE station=%1 AND "
             "item=s.idx AND starttime<=%2) FROM ")
                .arg(station, slot)
            + used.arg(station, slot)
      << QStringLiteral("SELECT f.item, fo.idx, fo.name FROM item_folders f JOIN folders fo ON "
                        "fo.idx=f.folder WHERE f.item IN (SELECT idx FROM w WHERE requested=1) "
                        "ORDER BY f.item, fo.name")
      << QStringLiteral("SELECT item, not_before, not_after, hours FROM item_restrictions WHERE "
                        "station=%1 AND item IN (SELECT idx FROM w WHERE requested=1)")
             .arg(station)
      << QStringLiteral("DROP TABLE w") << QStringLiteral("COMMIT");
    return s.join(QStringLiteral(";\n")) + QStringLiteral(";\n");
}

// A list of state.range(1) items.
void BM_ItemList(benchmark::State& state)
{
    const int engine = int(state.range(0));
    const int size = int(state.range(1));
    const QString table = ListTable(size);
    TLibrary& library = Library(engine);
    if (!library.Skip.isEmpty()) {
        state.SkipWithError(library.Skip.toUtf8().constData());
        return;
    }
    TItemDict dict(library.Instance(), library.ServerType, library.Connection);
    TItemListOptions options;
    options.Sorted = true;
    options.Station = 1;
    options.Slot = EncodeDateTime(2026, 3, 1, 10);
    const QString script = ClientListScript(library.ServerType, table, options);
    // The processor time of our runs as well: on a shared core it tells a change of ours
    // from a change of the load.
    std::vector<double> cpu;
    const auto ours = [&]() -> double {
        const double cpuStart = ThreadCPUSeconds();
        QElapsedTimer timer;
        timer.start();
        library.Connection->BeginTransaction();
        Ref<IPersistentArray> list = dict.ServeItemList(table, options);
        library.Connection->CommitTransaction();
        const bool complete = list->GetCount() == size;
        list = nullptr;
        const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        cpu.push_back(ThreadCPUSeconds() - cpuStart);
        if (!complete)
            state.SkipWithError("not every item listed");
        return complete ? seconds : -1;
    };
    // The first run meets cold caches of the server and of the item classes.
    ours();
    ours();
    const bool withClient = library.ServerType != stMySQL;
    if (withClient)
        library.RunClient(script);
    TBenchPairs pairs;
    for (auto _ : state) {
        if (withClient ? !pairs.Run(
                kListPairs, [&] { return library.RunClient(script); }, ours)
                       : !pairs.Run(
                           kListPairs, [] { return 0.0; }, ours)) {
            if (!state.error_occurred())
                state.SkipWithError("the client failed");
            return;
        }
        state.SetIterationTime(pairs.OursMedian());
    }
    if (withClient) {
        pairs.Report(state, "ref", true);
        // What of the client's time is its start and sign-in alone, which ours has behind
        // it: the same client with nothing to run.
        std::vector<double> start;
        for (int i = 0; i < 3; ++i)
            start.push_back(library.RunClient(QString()));
        state.counters["ref_start_ms"] = BenchMedian(start) * 1e3;
    } else
        state.counters["ours_ms"] = pairs.OursMedian() * 1e3;
    state.counters["ours_cpu_ms"] = BenchMedian(cpu) * 1e3;
    state.SetLabel(
        (QStringLiteral("%1, ").arg(BenchSQLEngineName(engine)) + LoadAverage()).toStdString());
    state.SetItemsProcessed(std::int64_t(pairs.Ours.size()) * size);
}

} // namespace

BENCHMARK(BM_ItemDictionary100k)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ItemList)
    ->ArgsProduct({ { 0, 1, 2 }, { 5000, 50000 } })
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
