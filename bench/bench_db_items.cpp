// The item dictionary and item lists on each engine: the dictionary of all 100,000 items
// of a library, and an item list of 5,000 of them with its per-station members (the goal:
// under 100 ms on SQLite and PostgreSQL on loopback). Each item has an album attribute and
// two cue markers. PostgreSQL and MariaDB are those of tests/fixtures (see
// BenchSQLEngines.h): without them their runs are skipped. Every run is labelled with the
// machine's load average.

#include "BenchSQLEngines.h"

#include "db/DBTestInstance.h"

#include "app/Factory.h"
#include "app/FactoryCreators.h"
#include "core/PersistentStorageIntf.h"
#include "db/ItemDict.h"
#include "db/SchemaSetup.h"
#include "playlist/PlaylistCreators.h"
#include "playlist/PlaylistIntf.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

constexpr int kItems = 100000;
constexpr int kListItems = 5000;
constexpr int kBatch = 500;

void Exec(const SQLConnectionPtr& iConnection, const QString& iSQL)
{
    iConnection->PrepareStatement(iSQL)->ExecuteUpdatePrepared();
}

QString LoadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("load ?");
    return QStringLiteral("load ")
        + QString::fromLatin1(file.readAll()).section(QLatin1Char(' '), 0, 2);
}

// Rows of a multi-row insert, iBatch at a time.
void InsertRows(const SQLConnectionPtr& iConnection, const QString& iHead,
    const std::function<QString(int)>& iRow, int iCount)
{
    QStringList rows;
    for (int i = 0; i < iCount; ++i) {
        rows << iRow(i);
        if (rows.size() == kBatch || i == iCount - 1) {
            Exec(iConnection, iHead + rows.join(QStringLiteral(", ")));
            rows.clear();
        }
    }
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
        QString cs = e.ConnectionString;
        if (iEngine != 0) {
            fName = QStringLiteral("quorvane_test_bench_items_%1").arg(getpid());
            fAdmin = CreateSQLConnection(cs);
            Exec(fAdmin, QStringLiteral("DROP DATABASE IF EXISTS %1").arg(fName));
            Exec(fAdmin, QStringLiteral("CREATE DATABASE %1").arg(fName));
            cs.replace(QRegularExpression(QStringLiteral("Database=\"[^\"]*\"")),
                QStringLiteral("Database=\"%1\"").arg(fName));
        }
        Connection = CreateSQLConnection(cs);
        SetupDatabase(Connection, ServerType);
        Exec(Connection, QStringLiteral("INSERT INTO storages (name) VALUES ('Music')"));
        Connection->BeginTransaction();
        InsertRows(
            Connection,
            QStringLiteral(
                "INSERT INTO items (idx, title, artist, type, duration, totalduration, "
                "comment, endtype, storage, filename, xmltype, created, updated) VALUES "),
            [](int i) {
                return QStringLiteral("(%1, 'Title %1', 'Artist %2', 'Music', 200.5, 210.25, '', "
                                      "'', 1, 'music/%1.mp3', 'File', '2026-01-01 00:00:00', "
                                      "'2026-01-02 00:00:00')")
                    .arg(i + 1)
                    .arg(i % 997);
            },
            kItems);
        InsertRows(
            Connection, QStringLiteral("INSERT INTO item_attributes (item, name, value) VALUES "),
            [](int i) {
                return QStringLiteral("(%1, 'Album', 'Album %2')").arg(i + 1).arg(i % 113);
            },
            kItems);
        InsertRows(
            Connection, QStringLiteral("INSERT INTO item_cuemarkers (item, type, value) VALUES "),
            [](int i) {
                return QStringLiteral("(%1, '%2', %3)")
                    .arg(i / 2 + 1)
                    .arg(i % 2 ? QStringLiteral("Outro") : QStringLiteral("CueIn"))
                    .arg(i % 2 ? 190.5 : 0.25);
            },
            2 * kItems);
        Exec(Connection, QStringLiteral("CREATE TABLE bench_all (idx INT)"));
        Exec(Connection, QStringLiteral("INSERT INTO bench_all (idx) SELECT idx FROM items"));
        Exec(Connection, QStringLiteral("CREATE TABLE bench_list (idx INT)"));
        // Every 20th item, spread over the library.
        Exec(Connection,
            QStringLiteral(
                "INSERT INTO bench_list (idx) SELECT idx FROM items WHERE idx % 20 = 0"));
        Connection->CommitTransaction();
        // A library in use has its statistics (the server's autovacuum takes them); the
        // planner of a fresh one would guess the sizes of its tables.
        if (ServerType == stPG)
            Exec(Connection, QStringLiteral("ANALYZE"));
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
            Exec(fAdmin, QStringLiteral("DROP DATABASE %1").arg(fName));
    }
    Ref<IInstanceData> Instance() { return Ref<IInstanceData>(fInstance.get()); }

    QString Skip;
    TDBSQLServerType ServerType = stSQLite;
    SQLConnectionPtr Connection;

private:
    QTemporaryDir fFolder;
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
    dict.LoadItemDict(QStringLiteral("bench_list"), false);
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

void BM_ItemList5000(benchmark::State& state)
{
    TLibrary& library = Library(int(state.range(0)));
    if (!library.Skip.isEmpty()) {
        state.SkipWithError(library.Skip.toUtf8().constData());
        return;
    }
    TItemDict dict(library.Instance(), library.ServerType, library.Connection);
    TItemListOptions options;
    options.Sorted = true;
    options.Station = 1;
    options.Slot = EncodeDateTime(2026, 3, 1, 10);
    dict.ServeItemList(QStringLiteral("bench_list"), options);
    for (auto _ : state) {
        library.Connection->BeginTransaction();
        const Ref<IPersistentArray> list
            = dict.ServeItemList(QStringLiteral("bench_list"), options);
        library.Connection->CommitTransaction();
        if (list->GetCount() != kListItems)
            state.SkipWithError("not every item listed");
    }
    state.SetLabel(
        (QStringLiteral("%1, ").arg(BenchSQLEngineName(int(state.range(0)))) + LoadAverage())
            .toStdString());
    state.SetItemsProcessed(state.iterations() * kListItems);
}

} // namespace

BENCHMARK(BM_ItemDictionary100k)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ItemList5000)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->MinTime(1.0);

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
