// The mini scheduler's week: the hours of seven days for two stations (336 hours of an
// hour template of 15 random positions from four folders) generated from the stations'
// weekly assignments and stored in one batch save, on a library of 100,000 items on
// SQLite and on the PostgreSQL server of tests/fixtures. Each iteration schedules a week
// of its own, so every hour is a new one. The goals: under 10 s on SQLite and under 20 s
// on PostgreSQL (budget_ratio: the goal over the time; generate_s the generation's
// seconds of a week, the rest is the save). Every run is labelled with the
// machine's load average.

#include "BenchKept.h"
#include "BenchLibraryRows.h"
#include "BenchLoad.h"

#include "db/SQLMusicDatabases.h"

#include "db/BaseSQLDBConnection.h"
#include "db/intf/DBAccessIntf.h"
#include "db/intf/DBSlotPlaylists.h"
#include "scheduler/DBMiniScheduler.h"
#include "scheduler/model/DBTemplate.h"
#include "scheduler/model/TemplateItemClasses.h"

#include "core/DateTimeRoutines.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/PersistentStorageIntf.h"
#include "support/HourTemplates.h"
#include "support/TestSupport.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <memory>

namespace {

constexpr int kWeekItems = 100000;
constexpr int kWeekFolders = 4;
constexpr int kWeekPositions = 15;
constexpr int kWeekDays = 7;

class TSchedulerWeekBench {
public:
    // iEngine: 0 SQLite, 1 PostgreSQL.
    explicit TSchedulerWeekBench(int iEngine)
    {
        Database = std::make_unique<TSQLMusicDatabase>(
            QLatin1String(iEngine == 0 ? "SQLite" : "PG"), fFolder.Path());
        if (!Database->SkipReason.isEmpty()) {
            Skip = Database->SkipReason;
            return;
        }
        const QString password = QStringLiteral("bench-Admin-1");
        Database->Setup(password);
        {
            const SQLConnectionPtr c = Database->Connect();
            BenchExec(c, QStringLiteral("BEGIN"));
            BenchInsertLibraryItems(c, kWeekItems);
            for (int f = 1; f <= kWeekFolders; ++f)
                BenchExec(c,
                    QStringLiteral("INSERT INTO folders (idx, name) VALUES (%1, 'Folder %1')")
                        .arg(f));
            BenchInsertRows(
                c, QStringLiteral("INSERT INTO item_folders (item, folder) VALUES "),
                [](int i) {
                    return QStringLiteral("(%1, %2)").arg(i + 1).arg(i % kWeekFolders + 1);
                },
                kWeekItems);
            BenchExec(c, QStringLiteral("COMMIT"));
        }
        RegisterTemplateItemClasses(Ref<IFactory>(&fInstance->Factory()));
        fConnection = Database->Configured(fInstance->Instance(), password);
        Access
            = fConnection->CreateAccessWithAuthentication(fConnection->GetDefaultAuthData(), true);
        const QString second
            = Access
                  ->ProcessRequest(QStringLiteral("POST"), QStringLiteral("/stations"), nullptr,
                      JSONToPersistentStorage(QStringLiteral("{\"Name\":\"Second\"}")), nullptr)
                  ->AsObject()
                  ->FindString(QStringLiteral("ID"), QString());
        Access
            = fConnection->CreateAccessWithAuthentication(fConnection->GetDefaultAuthData(), true);
        Stations = { QStringLiteral("1"), second };

        Ref<IDBTemplate> hour(
            static_cast<IDBTemplate*>(NewObject<TDBTemplate>(fInstance->Instance())));
        hour->SetName(QStringLiteral("Bench"));
        for (int i = 0; i < kWeekPositions; ++i)
            for (const Ref<IFactoryClass>& k :
                fInstance->Factory().GetClasses(IDBTemplateItem::IID))
                if (k->SupportsClassID(QStringLiteral("Random"))) {
                    Ref<IRandomDBTemplateItem> r
                        = Supports<IRandomDBTemplateItem>(k->CreateInstance(fInstance->Instance()));
                    r->SetFolder(QString::number(i % kWeekFolders + 1));
                    hour->Add(r);
                }
        const QString id = testsupport::PostHourTemplate(Access, hour);
        for (const QString& station : Stations)
            testsupport::PutHourAssignment(Access, id, testsupport::AllHours(), station);
    }
    ~TSchedulerWeekBench()
    {
        Access = nullptr;
        fConnection = nullptr;
        if (fInstance)
            fInstance->Release();
    }

    // Generates and stores the week from iFirstDay on; the hours stored. ioGenerate gets
    // the nanoseconds of the generation.
    int Week(const QDate& iFirstDay, qint64& ioGenerate)
    {
        QElapsedTimer timer;
        timer.start();
        TDBSchedulerParameters p;
        p.FirstDay = iFirstDay;
        p.LastDay = iFirstDay.addDays(kWeekDays - 1);
        for (int h = 0; h < 24; ++h)
            p.Hours.insert(h);
        TDBMiniScheduler scheduler(fInstance->Instance(), Access, 0, p);
        scheduler.SetSeed(5);
        TDBSlotPlaylists list;
        scheduler.Generate(Stations, nullptr, list);
        ioGenerate += timer.nsecsElapsed();
        return SaveSlotPlaylists(fInstance->Instance(), Access, 0, list, true, nullptr, nullptr)
            .Stored;
    }

    QString Skip;
    std::unique_ptr<TSQLMusicDatabase> Database;
    Ref<IDBAccess> Access;
    QStringList Stations;

private:
    testsupport::TempDir fFolder;
    Ref<TSQLMusicInstance> fInstance = TSQLMusicInstance::New(fFolder.Path() + u'/');
    Ref<TBaseSQLDBConnection> fConnection;
};

void BM_MiniSchedulerWeek(benchmark::State& ioState)
{
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "bench_scheduler_week";
        static char* argv[] = { name, nullptr };
        new QCoreApplication(argc, argv);
    }
    const int engine = static_cast<int>(ioState.range(0));
    TSchedulerWeekBench& bench = KeptBenchFixture<TSchedulerWeekBench>(engine);
    if (!bench.Skip.isEmpty()) {
        ioState.SkipWithError(bench.Skip.toStdString().c_str());
        return;
    }
    static int sWeek = 0;
    int stored = 0;
    qint64 elapsed = 0;
    qint64 generate = 0;
    for (auto _ : ioState) {
        QElapsedTimer timer;
        timer.start();
        stored = bench.Week(QDate(2026, 3, 2).addDays(7 * sWeek++), generate);
        elapsed += timer.nsecsElapsed();
    }
    if (stored != 2 * kWeekDays * 24)
        ioState.SkipWithError("the week is not complete");
    const double goal = engine == 0 ? 10e9 : 20e9;
    ioState.counters["hours"] = stored;
    // The generation's share; the rest is the batch save.
    ioState.counters["generate_s"]
        = static_cast<double>(generate) / 1e9 / static_cast<double>(ioState.iterations());
    ioState.counters["budget_ratio"]
        = goal * static_cast<double>(ioState.iterations()) / static_cast<double>(elapsed);
    ioState.SetLabel(LoadAverageLabel());
}

BENCHMARK(BM_MiniSchedulerWeek)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);

} // namespace
