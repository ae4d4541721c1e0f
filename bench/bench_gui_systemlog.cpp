// The live system log viewer over the real system log, which keeps 1,000,000 entries.
// BM_OpenLiveViewer times making and showing the viewer on all of them (goal: under 1 s).
// BM_FollowNewEntries logs 10,000 entries from a worker thread as fast as it can and times
// until the shown viewer has taken the last one; entries_per_s is what the main thread
// took (goal: at least 10,000 a second, i.e. the GUI thread does not fall behind).

#include "BenchLoad.h"
#include "gui/GuiFixture.h"

#include "gui/framework/CoreGUIModule.h"
#include "gui/framework/LiveSystemLogViewerForm.h"
#include "gui/framework/SystemLogViewerPresenter.h"

#include "app/ModuleList.h"
#include "app/SystemLog.h"

#include <QApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <memory>
#include <thread>

namespace {

// Both benchmarks share one lazily built setup: a GUI instance whose system log is a real one,
// filled up to its entry limit before any timing starts. One times the construction and first
// event pass of a viewer. The other lets a worker thread log while the main thread serves events
// until the viewer's last sequence number reaches a target computed beforehand.
constexpr int kKept = 1000000;
constexpr int kNew = 10000;

struct TSetup {
    TGuiInstance fInstance;
    Ref<ICoreGUIModule> fModule;
    Ref<TModuleList> fModuleList;
    Ref<ISystemLogService> fLog;

    TSetup()
    {
        EnsureWidgetApplication();
        fModule = Ref<ICoreGUIModule>(NewObject<TCoreGUIModule>(fInstance.Self()));
        fModuleList = Ref<TModuleList>(new TModuleList);
        fModuleList->Add(Ref<IModule>(fModule.get()));
        fInstance.SetModules(Ref<IModuleList>(fModuleList.get()));
        fModule->Initialize();
        fLog = Ref<ISystemLogService>(
            NewObject<TSystemLog>(fInstance.Self(), false, fInstance.fRoot.Path()));
        // The limit has to be in place before the fill below, which logs exactly that many
        // entries.
        TSystemLogSettings settings = fLog->GetSettings();
        settings.EntryLimit = kKept;
        fLog->SetSettings(settings);
        fInstance.UseSystemLog(fLog.get());
        // The categories rotate by index: entry 7 gets levels[2], lcPlaylist.
        const TLogCategory levels[] = { lcInfo, lcStatus, lcPlaylist, lcWarning, lcError };
        for (int i = 0; i < kKept; ++i)
            fLog->Log(
                levels[i % 5], QStringLiteral("Player 1-1 started item %1").arg(i), {}, false);
        // The condition is never true, so the zero timeout alone ends this call.
        ServeEventsUntil([] { return false; }, std::chrono::seconds(0));
    }
    ~TSetup()
    {
        // The instance was given a raw pointer to fLog, so it is pointed back at its own log
        // before the reference is dropped.
        fInstance.UseSystemLog(&fInstance.fLog);
        fLog = nullptr;
        fModule->Finalize();
        fInstance.SetModules({});
    }
};

TSetup& Setup()
{
    // Built on the first call and never deleted, so the costly fill happens once and ~TSetup does
    // not run at exit.
    static TSetup* sSetup = new TSetup;
    return *sSetup;
}

void BM_OpenLiveViewer(benchmark::State& ioState)
{
    TSetup& setup = Setup();
    qsizetype rows = 0;
    for (auto _ : ioState) {
        auto viewer = std::make_unique<TLiveSystemLogViewerForm>(setup.fInstance.Self());
        viewer->resize(900, 500);
        viewer->show();
        QApplication::processEvents();
        rows = viewer->Presenter().RowCount();
        // Destroying the viewer and serving the events that follow stay out of the measured time.
        ioState.PauseTiming();
        viewer.reset();
        QApplication::processEvents();
        ioState.ResumeTiming();
    }
    ioState.counters["rows"] = double(rows);
    ioState.SetLabel(LoadAverageLabel());
}
BENCHMARK(BM_OpenLiveViewer)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FollowNewEntries(benchmark::State& ioState)
{
    TSetup& setup = Setup();
    TLiveSystemLogViewerForm viewer(setup.fInstance.Self());
    viewer.resize(900, 500);
    viewer.show();
    QApplication::processEvents();
    double seconds = 0;
    for (auto _ : ioState) {
        // Read before the writer starts: with a last number of 1,000,000 the target is 1,010,000.
        const std::int64_t last = setup.fLog->GetLastSeqNo() + kNew;
        QElapsedTimer clock;
        clock.start();
        std::thread writer([&] {
            for (int i = 0; i < kNew; ++i)
                setup.fLog->Log(lcInfo, QStringLiteral("New entry %1").arg(i), {}, false);
        });
        // Events must be served here, on the viewer's thread, while the writer runs; false means
        // 60 seconds passed first.
        const bool taken = ServeEventsUntil(
            [&] { return viewer.Presenter().LastSeqNo() >= last; }, std::chrono::seconds(60));
        // Joined even after a timeout, since destroying a joinable std::thread terminates the
        // program.
        writer.join();
        seconds += clock.nsecsElapsed() / 1e9;
        if (!taken)
            ioState.SkipWithError("the viewer did not take every entry");
        viewer.DropForgottenEntries();
    }
    // The rate is already divided by the summed seconds, so the counter needs no rate flag: 5 runs
    // taking 2 s in total give 25,000. That sum leaves out DropForgottenEntries, which the
    // benchmark's own time column includes.
    ioState.counters["entries_per_s"]
        = benchmark::Counter(double(kNew) * double(ioState.iterations()) / seconds);
    ioState.SetLabel(LoadAverageLabel());
}
BENCHMARK(BM_FollowNewEntries)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
