// The main thread's event-loop latency while a 5,000-entry M3U playlist is imported under
// the progress window (the import runs on a worker thread). A 2 ms timer on the main
// thread records the longest gap between its ticks: max_gap_ms over the runs after the
// first (meant to stay well under 50 ms), first_gap_ms for the first run, which also sets
// up the first window. One iteration is one import.

#include "core/InstanceDataIntf.h"
#include "support/InstanceStub.h"
#include "support/PlaylistStorageFactory.h"

#include "gui/framework/CoreGUIModule.h"
#include "gui/framework/PlaylistFileDialogs.h"

#include "app/IniFileConfiguration.h"
#include "app/ModuleList.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

// An instance with the playlist storages, a configuration store in a temporary folder and
// the core GUI module on its module list, as the progress window (a base form) takes its
// skin from it.
class TBenchInstance : public TInstanceStub<> {
public:
    TBenchInstance()
        : fFactory(Instance())
    {
        UseFactory(&fFactory);
        fConfig = TIniFileConfiguration::Create(fDir.path());
        UseConfig(fConfig.get());
        fGUIModule = Ref<ICoreGUIModule>(NewObject<TCoreGUIModule>(Instance()));
        fModules->Add(Ref<IModule>(fGUIModule.get()));
        fGUIModule->Initialize();
    }
    ~TBenchInstance()
    {
        fGUIModule->Finalize();
        fModules->Clear();
    }
    Ref<IModuleList> GetModules() override { return Ref<IModuleList>(fModules.get()); }

    TStorageFactory fFactory;
    QTemporaryDir fDir;
    Ref<TIniFileConfiguration> fConfig;
    Ref<TModuleList> fModules { new TModuleList };
    Ref<ICoreGUIModule> fGUIModule;
};

void BM_EventLoopLatencyDuringImport(benchmark::State& state)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "bench_gui_progress";
    static char* argv[] = { name, nullptr };
    static QApplication* app = new QApplication(argc, argv);
    (void)app;

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.m3u"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    for (int i = 0; i < 5000; ++i)
        file.write(QStringLiteral("/music/track%1.mp3\r\n").arg(i).toUtf8());
    file.close();

    TBenchInstance instance;
    SetFileDialogRunner([&](const TFileDialogRequest&) {
        TFileDialogResult result;
        result.Accepted = true;
        result.Files = { path };
        return result;
    });
    qint64 worst = 0;
    qint64 first = -1;
    for (auto _ : state) {
        QElapsedTimer clock;
        qint64 last = 0;
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            const qint64 now = clock.elapsed();
            worst = std::max(worst, now - last);
            last = now;
        });
        clock.start();
        ticker.start(2);
        QList<TImportedPlaylistInfo> infos;
        ImportPlaylistFilesDialog(&instance, QStringLiteral("Open"), false, {}, {}, infos);
        ticker.stop();
        // The first run also pays for the first window's set-up (fonts, style).
        if (first < 0) {
            first = worst;
            worst = 0;
        }
        if (infos.size() != 1 || infos[0].Playlist->GetCount() != 5000)
            state.SkipWithError("import incomplete");
    }
    SetFileDialogRunner({});
    state.counters["first_gap_ms"] = static_cast<double>(first);
    state.counters["max_gap_ms"] = static_cast<double>(worst);
}
BENCHMARK(BM_EventLoopLatencyDuringImport)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
