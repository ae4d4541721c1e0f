// The music scheduler on a library of 10,000 and of 100,000 items (SQLite, in four folders
// of a quarter each, a day of stored playlists before the run): "Day" generates 24 hours
// of an hour template of 15 random positions, once the library is loaded (the goal: under
// 1 s a day at 100,000 items), with the time per pick; "Load" is the run's start and the
// first load of the four folders, which the day leaves out. Every run is labelled with
// the machine's load average.

#include "BenchLibraryRows.h"
#include "BenchKept.h"
#include "BenchLoad.h"

#include "db/DBTestInstance.h"

#include "app/Factory.h"
#include "app/FactoryCreators.h"
#include "core/DateTimeRoutines.h"
#include "core/FactoryIntf.h"
#include "core/InstanceObject.h"
#include "core/PersistentStorageIntf.h"
#include "core/StringsIntf.h"
#include "db/intf/DBAccessIntf.h"
#include "db/SQLDBAccess.h"
#include "db/SchemaSetup.h"
#include "playlist/PlaylistCreators.h"
#include "playlist/intf/PlaylistItemIntf.h"
#include "playlist/TrackCueDataItem.h"
#include "scheduler/DBPlaylistGenerator.h"
#include "scheduler/model/DBTemplate.h"
#include "scheduler/model/TemplateItemClasses.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdlib>
#include <map>
#include <memory>

namespace {

// Builds a music library in a temporary SQLite database and times a playlist generator on it in
// two parts. The constructor writes items, folders and the previous day's playlists straight into
// the tables, then stores an hour template through the access and keeps its ID. Start() makes a
// generator and has it pick once from every folder; Day() takes that generator through the 24
// hours. BM_SchedulerDay keeps Start() out of the measured time, while BM_SchedulerLoad measures
// nothing else.
constexpr int kFolders = 4;
constexpr int kPositions = 15;
constexpr int kHours = 24;

TDateTime FirstSlot()
{
    return EncodeDateTime(2026, 3, 2, 0);
}

class TSchedulerLibraryBench {
public:
    explicit TSchedulerLibraryBench(int iItems)
    {
        fInstance = Ref<TDBTestInstance>(new TDBTestInstance);
        fFactory = std::make_unique<TFactory>(Instance(), PlaylistFactoryCreators());
        fInstance->UseFactory(fFactory.get());
        Ref<IFactory> factory(fFactory.get());
        RegisterPlaylistItemClasses(factory);
        RegisterTemplateItemClasses(factory);
        factory->RegisterClass(
            ICueDataItem::IID, TInstanceObject::CreateAdapter(TTrackCueDataItem::ClassInfo()), 0);
        const SQLConnectionPtr c = CreateSQLConnection(
            QStringLiteral("DriverID=SQLite;Database=\"%1\";Synchronous=NORMAL;OpenMode=CreateUTF8;"
                           "JournalMode=WAL;StringFormat=Unicode;DateTimeFormat=String;")
                .arg(fFolder.filePath(QStringLiteral("bench.qvdb"))));
        SetupDatabase(c, stSQLite, {}, QStringLiteral("bench-Admin1"));
        // One transaction around all inserts spares SQLite a commit per statement, which matters
        // at 100,000 items.
        c->BeginTransaction();
        BenchExec(c, QStringLiteral("INSERT INTO storages (idx, name) VALUES (1, 'Music')"));
        BenchInsertLibraryItems(c, iItems);
        for (int f = 1; f <= kFolders; ++f)
            BenchExec(c,
                QStringLiteral("INSERT INTO folders (idx, name) VALUES (%1, 'Folder %1')").arg(f));
        // Item i + 1 goes to folder i % 4 + 1, so items 1, 5 and 9 share folder 1 and no item is
        // in two folders.
        BenchInsertRows(
            c, QStringLiteral("INSERT INTO item_folders (item, folder) VALUES "),
            [](int i) { return QStringLiteral("(%1, %2)").arg(i + 1).arg(i % kFolders + 1); },
            iItems);
        // The day before: 15 songs an hour.
        BenchInsertRows(
            c,
            QStringLiteral("INSERT INTO playlist (station, subplaylist, slot, pos, item) VALUES "),
            [&](int i) {
                // The integer division gives the hour and the remainder the position: row 37 is
                // hour 2, position 7. 7919 has no factor in common with 10,000 or 100,000, so the
                // 360 rows name 360 different items; row 37 gets item 3004 in the smaller library.
                return QStringLiteral("(1, 0, '%1', %2, %3)")
                    .arg(FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss"),
                        FirstSlot() - 1 + (i / kPositions) / 24.0))
                    .arg(i % kPositions)
                    .arg((i * 7919) % iItems + 1);
            },
            kHours * kPositions);
        c->CommitTransaction();
        TDBAccessConfig config;
        config.DefaultStation = QStringLiteral("1");
        config.OverrideLocations = CreateStrings();
        config.BackupLocations = CreateStrings();
        config.CacheLocations = CreateStrings();
        fAccess = Ref<IDBAccess>(NewObject<TSQLDBAccess>(Instance(), config, true, stSQLite, c,
            TDBAuthData::NewCredentials(QStringLiteral("admin"), QStringLiteral("bench-Admin1")),
            25));
        Ref<IDBTemplate> hour(static_cast<IDBTemplate*>(NewObject<TDBTemplate>(Instance())));
        hour->SetName(QStringLiteral("Bench"));
        // Each position gets an item instance of its own, and the folders take turns: folders 1 to
        // 3 are asked four times an hour, folder 4 three times. If no registered class answers to
        // "Random", the template stays empty.
        for (int i = 0; i < kPositions; ++i)
            for (const Ref<IFactoryClass>& k : fFactory->GetClasses(IDBTemplateItem::IID))
                if (k->SupportsClassID(QStringLiteral("Random"))) {
                    Ref<IRandomDBTemplateItem> r
                        = Supports<IRandomDBTemplateItem>(k->CreateInstance(Instance()));
                    r->SetFolder(QString::number(i % kFolders + 1));
                    hour->Add(r);
                }
        // GenerateSinglePlaylist is given the template by its ID, so the template has to be stored
        // first and the ID read from the answer.
        fTemplate = fAccess
                        ->ProcessRequest(QStringLiteral("POST"),
                            QStringLiteral("/templates/hour/items"), {}, hour->Save(0), nullptr)
                        ->AsObject()
                        ->FindString(QStringLiteral("ID"), QString());
    }
    ~TSchedulerLibraryBench()
    {
        // The access is let go before the factory releases the instance, on which both were
        // created.
        fAccess = nullptr;
        fFactory->ReleaseInstance();
    }

    const Ref<IInstanceData>& Instance() { return fInstance->Instance(); }

    // A run with its folders loaded.
    std::unique_ptr<TDBPlaylistGenerator> Start()
    {
        auto generator = std::make_unique<TDBPlaylistGenerator>(
            Instance(), fAccess, QStringLiteral("1"), FirstSlot(), QString(), 5);
        // What is picked is dropped on return; the calls are made for the loading they cause, one
        // for each folder the template uses.
        Ref<IPlaylistItem> item, opener, closer;
        for (int f = 1; f <= kFolders; ++f)
            generator->PickFromFolder(QString::number(f), false, pitUnknown, {}, {}, QString(),
                false, FirstSlot(), item, opener, closer, nullptr);
        return generator;
    }
    int Day(TDBPlaylistGenerator& ioGenerator)
    {
        // All 24 hours run on the one generator, so the folders loaded by Start() serve the whole
        // day.
        int count = 0;
        for (int h = 0; h < kHours; ++h)
            count += ioGenerator
                         .GenerateSinglePlaylist(
                             fTemplate, {}, {}, FirstSlot() + h / 24.0, 3600, nullptr)
                         ->GetCount();
        return count;
    }

private:
    // Destroyed last because it is declared first, so the database file outlives the members that
    // work on it.
    QTemporaryDir fFolder;
    Ref<TDBTestInstance> fInstance;
    std::unique_ptr<TFactory> fFactory;
    Ref<IDBAccess> fAccess;
    QString fTemplate;
};

void BM_SchedulerDay(benchmark::State& ioState)
{
    TSchedulerLibraryBench& library
        = KeptBenchFixture<TSchedulerLibraryBench>(static_cast<int>(ioState.range(0)));
    int placed = 0;
    qint64 elapsed = 0;
    for (auto _ : ioState) {
        ioState.PauseTiming();
        auto generator = library.Start();
        // The counters below need the elapsed time as a number, so a second clock runs beside the
        // benchmark's own. It starts after Start() has returned and therefore leaves the loading
        // out as well.
        QElapsedTimer timer;
        timer.start();
        ioState.ResumeTiming();
        placed = library.Day(*generator);
        ioState.PauseTiming();
        elapsed += timer.nsecsElapsed();
        // Destroyed here, while the timing is paused; left to the end of the loop body, the
        // generator's teardown would count towards the day.
        generator.reset();
        ioState.ResumeTiming();
    }
    // 24 hours of 15 positions make 360 items. A shorter day would look faster than it is, so it
    // is reported as an error. Only the last iteration's count is looked at.
    if (placed != kHours * kPositions)
        ioState.SkipWithError("the day is not complete");
    // Nanoseconds to microseconds, then divided by all picks of all iterations: three days in 1.08
    // s are 1,080,000 us over 1,080 picks, or 1,000 us a pick.
    ioState.counters["pick_us"] = static_cast<double>(elapsed) / 1000.0
        / (static_cast<double>(ioState.iterations()) * kHours * kPositions);
    // The budget of a day (1 s) over its time.
    ioState.counters["budget_ratio"]
        = 1e9 * static_cast<double>(ioState.iterations()) / static_cast<double>(elapsed);
    ioState.SetLabel(LoadAverageLabel());
}

void BM_SchedulerLoad(benchmark::State& ioState)
{
    TSchedulerLibraryBench& library
        = KeptBenchFixture<TSchedulerLibraryBench>(static_cast<int>(ioState.range(0)));
    // The temporary generator dies at the end of the statement, so unlike in BM_SchedulerDay its
    // teardown is part of the time.
    for (auto _ : ioState)
        benchmark::DoNotOptimize(library.Start());
    ioState.SetLabel(LoadAverageLabel());
}

// Every iteration also loads the folders untimed, so the fixed count keeps the whole run short.
BENCHMARK(BM_SchedulerDay)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK(BM_SchedulerLoad)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);

} // namespace
