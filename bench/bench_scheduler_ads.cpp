// The advertising scheduler over a week: BM_AdvertisingWeek/N builds the ad block of every
// hour of a week (168 blocks, split into two regions) from N campaigns on SQLite, each
// booked into three hours of every day (one in each eight-hour part), a fifth of them for
// one region only and a tenth with a reminder; the time includes reading the campaigns and
// their spots (goal: under 200 ms at 200 campaigns, growing linearly with the campaigns).
// "budget_ratio" is the 200 ms over the time; every run is labelled with the machine's
// load average.

#include "BenchLibraryRows.h"
#include "BenchKept.h"
#include "BenchLoad.h"

#include "db/DBTestInstance.h"

#include "app/Factory.h"
#include "app/FactoryCreators.h"
#include "core/DateTimeRoutines.h"
#include "core/FactoryIntf.h"
#include "core/PersistentStorageIntf.h"
#include "core/StringsIntf.h"
#include "db/intf/DBAccessIntf.h"
#include "db/SQLDBAccess.h"
#include "db/SchemaSetup.h"
#include "playlist/PlaylistCreators.h"
#include "playlist/intf/ContainerItemIntf.h"
#include "scheduler/DBAdvertisingScheduler.h"

#include <benchmark/benchmark.h>

#include <QStringList>
#include <QTemporaryDir>

#include <cstdlib>
#include <map>
#include <memory>

namespace {

// Fills a temporary SQLite database with campaigns, then times how long a scheduler takes to build
// a week of ad blocks from it. The fixture's constructor writes the library items, the block's
// settings and the campaigns, in that order. The benchmark gets the fixture before its timed loop,
// so the setup stays out of the figure, and each pass calls Week() once. The spot count it returns
// shows that blocks were really filled.
constexpr int kHoursOfWeek = 7 * 24;

TDateTime Monday()
{
    return EncodeDateTime(2026, 3, 2, 0);
}

class TAdvertisingBench {
public:
    explicit TAdvertisingBench(int iCampaigns)
    {
        fInstance = Ref<TDBTestInstance>(new TDBTestInstance);
        fFactory = std::make_unique<TFactory>(Instance(), PlaylistFactoryCreators());
        fInstance->UseFactory(fFactory.get());
        RegisterPlaylistItemClasses(Ref<IFactory>(fFactory.get()));
        const SQLConnectionPtr c = CreateSQLConnection(
            QStringLiteral("DriverID=SQLite;Database=\"%1\";Synchronous=NORMAL;OpenMode=CreateUTF8;"
                           "JournalMode=WAL;StringFormat=Unicode;DateTimeFormat=String;")
                .arg(fFolder.filePath(QStringLiteral("bench.qvdb"))));
        SetupDatabase(c, stSQLite, {}, QStringLiteral("bench-Admin1"));
        c->BeginTransaction();
        BenchExec(c, QStringLiteral("INSERT INTO storages (idx, name) VALUES (1, 'Music')"));
        // The spots, their reminders and the block's opener and closer.
        BenchInsertLibraryItems(c, 2 * iCampaigns + 2);
        c->CommitTransaction();
        TDBAccessConfig config;
        config.DefaultStation = QStringLiteral("1");
        config.OverrideLocations = CreateStrings();
        config.BackupLocations = CreateStrings();
        config.CacheLocations = CreateStrings();
        fAccess = Ref<IDBAccess>(NewObject<TSQLDBAccess>(Instance(), config, true, stSQLite, c,
            TDBAuthData::NewCredentials(QStringLiteral("admin"), QStringLiteral("bench-Admin1")),
            25));
        // Item numbers run in three groups: 1 to N are the spots, N + 1 to 2N the reminders, and
        // the last two the opener and the closer. With 200 campaigns these are 401 and 402. The
        // count given to BenchInsertLibraryItems has to cover all of them.
        const int opener = 2 * iCampaigns + 1;
        fAccess->SetStationConfigValue(QStringLiteral("1"), QStringLiteral("AdvertisingConfig"),
            QStringLiteral("{\"Blocks\":[{\"RegionCount\":2,\"Opener\":\"%1\",\"Closer\":\"%2\"}]}")
                .arg(opener)
                .arg(opener + 1));
        for (int n = 0; n < iCampaigns; ++n) {
            // Steps of eight hours modulo 24 give three different hours for every n: campaign 20
            // gets 20, 4 and 12. An hour is booked by the campaigns that leave the same remainder
            // by 8, which is 25 of them at 200 campaigns, so the blocks are equally full.
            QStringList entries;
            for (int d = 1; d <= 7; ++d)
                for (int h = 0; h < 3; ++h)
                    entries << QStringLiteral("{\"Weekday\":%1,\"Hour\":%2,\"Block\":1}")
                                   .arg(d)
                                   .arg((n + h * 8) % 24);
            // The two optional fields bring their own leading comma, so an empty string leaves the
            // JSON valid. At 200 campaigns, n = 10 gets reminder 211.
            const QString reminder = n % 10 == 0
                ? QStringLiteral(",\"Reminder\":\"%1\"").arg(iCampaigns + n + 1)
                : QString();
            const QString regions = n % 5 == 0 ? QStringLiteral(",\"Regions\":[1]") : QString();
            fAccess->ProcessRequest(QStringLiteral("PUT"),
                QStringLiteral("/items/%1/campaigns").arg(n + 1), nullptr,
                JSONToPersistentStorage(
                    QStringLiteral("[{\"Priority\":%1,\"Position\":\"%2\",\"Enabled\":true,"
                                   "\"Stations\":[\"1\"],\"Entries\":[%3]%4%5}]")
                        .arg(n % 7)
                        .arg(n % 3 == 0 ? QStringLiteral("Beginning") : QStringLiteral("Anywhere"))
                        .arg(entries.join(u','))
                        .arg(reminder, regions)),
                nullptr);
        }
    }
    ~TAdvertisingBench()
    {
        // The access is let go while the factory and the instance it was created with still exist.
        fAccess = nullptr;
        fFactory->ReleaseInstance();
    }

    // The spots of the week.
    int Week()
    {
        // A scheduler per call keeps the reading of the campaigns inside every measured week.
        TDBAdvertisingScheduler scheduler(Instance(), fAccess, QStringLiteral("1"));
        int spots = 0;
        for (int h = 0; h < kHoursOfWeek; ++h) {
            // A TDateTime counts days, so h = 25 is Tuesday at 01:00.
            const Ref<IPlaylist> block = scheduler.GetAdBlock(Monday() + h / 24.0, 1);
            const Ref<IRegionContainerPlaylistItem> regions
                = Supports<IRegionContainerPlaylistItem>(block->GetItem(0));
            // A block whose first item is no region container adds nothing. An item in both
            // regions counts twice.
            if (regions)
                spots += regions->GetContent(1)->GetCount() + regions->GetContent(2)->GetCount();
        }
        return spots;
    }

private:
    const Ref<IInstanceData>& Instance() { return fInstance->Instance(); }

    // Declared first and so destroyed last, after the members that use the database file in it.
    QTemporaryDir fFolder;
    Ref<TDBTestInstance> fInstance;
    std::unique_ptr<TFactory> fFactory;
    Ref<IDBAccess> fAccess;
};

void BM_AdvertisingWeek(benchmark::State& ioState)
{
    const int campaigns = static_cast<int>(ioState.range(0));
    TAdvertisingBench& bench = KeptBenchFixture<TAdvertisingBench>(campaigns);
    int spots = 0;
    for (auto _ : ioState)
        spots = bench.Week();
    if (spots == 0)
        ioState.SkipWithError("no spots were scheduled");
    ioState.counters["spots"] = spots;
    // kIsRate divides by the measured time: five weeks in 0.5 s give 1.0 / 0.5 = 2, twice as fast
    // as the goal.
    ioState.counters["budget_ratio"] = benchmark::Counter(
        0.2 * static_cast<double>(ioState.iterations()), benchmark::Counter::kIsRate);
    // The linear fit requested by Complexity(oN) takes its N from here.
    ioState.SetComplexityN(campaigns);
    ioState.SetLabel(LoadAverageLabel());
}

BENCHMARK(BM_AdvertisingWeek)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5)
    ->Complexity(benchmark::oN);

} // namespace
