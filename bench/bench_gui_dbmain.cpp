// The database program's start from the sign-in to its main window shown, on a library of
// 100,000 items (a ".qvdb" made for the run) beside the same start on an empty library in
// the same run (ratio: the empty library's time over ours): the access signed in as the
// administrator, TDBMainForm made with its four pages and shown, and the events of its
// first show handled.
// - BM_DBMainStart100k: start_ms (goal 1.5 s on a warm cache, budget_ratio 1.5 s over
//   ours), empty_ms the empty library's.

#include "BenchLibraryAccess.h"
#include "BenchLoad.h"
#include "BenchPairs.h"

#include "gui/GuiApplication.h"

#include "gui/database/DBMainForm.h"

#include "app/ModuleList.h"
#include "db/reports/DBReportsModule.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct TEmptyBenchLibrary {
    testsupport::TempDir Folder;
    Ref<TSQLMusicInstance> Instance = TSQLMusicInstance::New(Folder.Path() + u'/');
    std::unique_ptr<TSQLMusicDatabase> Library;
    Ref<TBaseSQLDBConnection> Connection;

    TEmptyBenchLibrary()
    {
        const QString password = QStringLiteral("bench-Admin-1");
        Library = std::make_unique<TSQLMusicDatabase>(QStringLiteral("SQLite"), Folder.Path());
        Library->Setup(password);
        Connection = Library->Configured(Instance->Instance(), password);
    }
};

// The window's instance: the core GUI module and the reports module, as the run mode has
// them.
class TMainBenchInstance : public TGuiModuleInstance {
public:
    TMainBenchInstance()
    {
        Ref<TModuleList> modules(new TModuleList);
        modules->Add(Ref<IModule>(fModule));
        modules->Add(Ref<IModule>(NewObject<TDBReportsModule>(Self())));
        SetModules(Ref<IModuleList>(modules.get()));
    }
};

// Sign-in to the window shown; the window is closed and freed after the clock stopped.
double StartMainWindow(TBaseSQLDBConnection& iConnection, TMainBenchInstance& iInstance)
{
    QElapsedTimer timer;
    timer.start();
    const Ref<IDBAccess> access
        = iConnection.CreateAccessWithAuthentication(iConnection.GetDefaultAuthData(), true);
    auto form = std::make_unique<TDBMainForm>(nullptr, access, iInstance.Self());
    form->show();
    QCoreApplication::processEvents();
    const double seconds = BenchSeconds(timer);
    const bool shown = form->isVisible();
    form.reset();
    QCoreApplication::processEvents();
    return shown ? seconds : -1;
}

void BM_DBMainStart100k(benchmark::State& state)
{
    TBenchLibrary& full = BenchLibrary();
    static TEmptyBenchLibrary* empty = new TEmptyBenchLibrary;
    static TMainBenchInstance* instance = new TMainBenchInstance;
    // Warm: the files and the first show's one-time work.
    StartMainWindow(*full.Connection, *instance);
    StartMainWindow(*empty->Connection, *instance);
    TBenchPairs pairs;
    for (auto _ : state) {
        if (!pairs.Run(
                kBenchPairs, [&] { return StartMainWindow(*empty->Connection, *instance); },
                [&] { return StartMainWindow(*full.Connection, *instance); })) {
            state.SkipWithError("the main window was not shown");
            return;
        }
        state.SetIterationTime(pairs.OursMedian());
    }
    pairs.Report(state, "empty", true);
    state.counters["start_ms"] = pairs.OursMedian() * 1e3;
    state.counters["budget_ratio"] = 1.5 / pairs.OursMedian();
    state.SetLabel(LoadAverageLabel());
}
BENCHMARK(BM_DBMainStart100k)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
