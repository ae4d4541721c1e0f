// The playlist window of a real playback control of 5,000 items with the panels of its two
// players, the first playing, the second holding the next item, shown offscreen at
// 1100 x 820 pixels with the edit bar open.
//
// BM_WindowTick is the GUI thread's share of one 50 ms step of playback: the playlist
// view's 50 ms tick, the window's and both panels' timer ticks, and the repaints they ask
// for, with the manual clock moved on by 50 ms between the steps (outside the timing).
// Goal: under 2 ms (budget_ratio: 2 ms over ours, at least 1).

#include "BenchLoad.h"
#include "core/InstanceDataIntf.h"
#include "gui/GuiFixture.h"
#include "playout/PlaybackControlTestSupport.h"
#include "playout/ToneAnalysis.h"

#include "gui/playout/OrdinaryPlayerForm.h"
#include "gui/playout/PlaybackForm.h"
#include "gui/playout/PlaybackFormPresenter.h"
#include "gui/playout/playlistview/PlaybackTreeView.h"

#include "gui/framework/CoreGUIModule.h"

#include "playout/PlaybackControl.h"

#include "audio/ItemAudioServices.h"

#include "core/UpdateScope.h"
#include "core/FactoryIntf.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QThread>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

// Counts the paint events of the widgets it watches.
class TPaintCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* iEvent) override
    {
        if (iEvent->type() == QEvent::Paint)
            ++fPaints;
        return false;
    }
    std::int64_t fPaints = 0;
};

constexpr int kItems = 5000;
constexpr int kPlaying = 10;
constexpr double kToneSeconds = 60;

class TBenchInstance : public playbacktest::TPlaybackTestInstance {
public:
    QString GetRootFolder() override { return fDir.Path() + QLatin1Char('/'); }
};

struct TSetup {
    TBenchInstance fInstance;
    Ref<playertest::TManualFileDevice> fDevice;
    Ref<TCoreGUIModule> fModule;
    Ref<TPlaybackControl> fControl;
    std::unique_ptr<QWidget> fWindow;
    TPlaybackForm* fForm = nullptr;
    TOrdinaryPlayerForm* fPanels[2] {};

    TSetup()
    {
        EnsureWidgetApplication();
        InstallItemAudioCreators();
        fInstance.CreateServices();
        Ref<IInstanceData> instance(&fInstance);
        fDevice = playbacktest::AddManualOutput(fInstance);
        for (const char* section : { "Player0_0", "Player0_1" })
            fInstance.fConfig->WriteOnOff(QStringLiteral("gui"), QString::fromLatin1(section),
                QStringLiteral("ProgressBarEnabled"), true);
        fModule = Ref<TCoreGUIModule>(NewObject<TCoreGUIModule>(instance));
        fInstance.fModules->Add(Ref<IModule>(fModule.get()));
        fModule->Initialize();

        const QString tone = fInstance.fDir.File(QStringLiteral("tone.wav"));
        tonetest::MakeToneFile(tone, 440, kToneSeconds, playertest::kRate);
        fControl = Ref<TPlaybackControl>(NewObject<TPlaybackControl>(instance, 0));
        {
            TUpdateScope update(fControl.get());
            for (int i = 0; i < kItems; ++i) {
                Ref<IPlaylistItem> item;
                if (i == kPlaying || i == kPlaying + 1) {
                    Ref<TFilePlaylistItem> file(NewObject<TFilePlaylistItem>(instance));
                    file->SetFilename(tone);
                    file->SetDuration(kToneSeconds);
                    item = Ref<IPlaylistItem>(static_cast<IPlaylistItem*>(file.get()));
                } else {
                    item = fInstance.GetFactory()->CreateDummyPlaylistItem();
                    item->SetDuration(180 + i % 60);
                }
                item->SetTitle(QStringLiteral("Title %1").arg(i));
                item->SetArtist(QStringLiteral("Artist %1").arg(i % 97));
                item->SetItemType(static_cast<TPlaylistItemType>(1 + i % 10));
                fControl->Add(Ref<IInterface>(item.get()));
            }
            update.End();
        }
        fWindow = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(fWindow.get());
        auto* players = new QHBoxLayout;
        for (int p = 0; p < 2; ++p) {
            fPanels[p] = new TOrdinaryPlayerForm(fWindow.get(), instance, fControl->GetPlayer(p),
                Ref<IPlaybackControl>(fControl.get()));
            players->addWidget(fPanels[p]);
        }
        fForm = new TPlaybackForm(fWindow.get(), instance, Ref<IPlaybackControl>(fControl.get()));
        layout->addLayout(players);
        layout->addWidget(fForm, 1);
        fWindow->resize(1100, 820);
        fWindow->show();
        fControl->GetPlayer(0)->OpenSync(
            fControl->GetItem(kPlaying), fControl->GetMetadata(kPlaying), {});
        fControl->GetPlayer(0)->Start();
        fControl->GetPlayer(1)->OpenSync(
            fControl->GetItem(kPlaying + 1), fControl->GetMetadata(kPlaying + 1), {});
        fForm->Presenter().Click(cbbEditBar, false);
        fForm->TreeView()->SetFocusedNode(
            fForm->TreeView()->NodeOfItem(fControl->GetItem(kPlaying + 1)), true);
        fDevice->PlaySeconds(2);
        Settle();
    }
    ~TSetup()
    {
        fWindow.reset();
        fControl = nullptr;
        fModule->Finalize();
        fInstance.fModules->Clear();
        fInstance.ReleaseServices();
        ItemAudioCreators() = TItemAudioCreators();
    }
    static void Settle()
    {
        for (int i = 0; i < 50; ++i) {
            QApplication::processEvents();
            QThread::msleep(2);
        }
    }
};

TSetup& Setup()
{
    static TSetup* sSetup = new TSetup; // freed at exit with the process
    return *sSetup;
}

void BM_WindowTick(benchmark::State& ioState)
{
    TSetup& setup = Setup();
    TPaintCounter counter;
    for (QWidget* widget : { static_cast<QWidget*>(setup.fPanels[0]),
             static_cast<QWidget*>(setup.fPanels[1]), setup.fForm->TreeView()->viewport() })
        widget->installEventFilter(&counter);
    int step = 0;
    double ms = 0;
    for (auto _ : ioState) {
        ioState.PauseTiming();
        setup.fDevice->PlaySeconds(0.05);
        ioState.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        setup.fForm->TreeView()->TimerTick();
        // The 100 ms timers run every other step.
        if (step++ % 2 == 0) {
            setup.fForm->TimerTick();
            for (TOrdinaryPlayerForm* panel : setup.fPanels)
                panel->TimerTick();
        }
        QApplication::processEvents();
        ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                  .count();
    }
    if (setup.fControl->GetPlayer(0)->GetState() != psPlaying)
        ioState.SkipWithError("the first player stopped playing");
    ms /= static_cast<double>(ioState.iterations());
    ioState.counters["ours_ms"] = ms;
    // Paint events of the panels and the rows per step: the progress bars and the playing row
    // are repainted on every step.
    ioState.counters["paints"]
        = static_cast<double>(counter.fPaints) / static_cast<double>(ioState.iterations());
    ioState.counters["budget_ratio"] = ms > 0 ? 2.0 / ms : 0;
    ioState.SetLabel(LoadAverageLabel());
}
// 400 steps of 50 ms: 20 s of the minute-long tone.
BENCHMARK(BM_WindowTick)->Unit(benchmark::kMillisecond)->Iterations(400);

} // namespace
