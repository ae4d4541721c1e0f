// The playlist view on a real playback control of 5,000 items, one of them playing in the
// first player and one in PFL in the second, shown offscreen at 900 x 700 pixels (about
// fourteen rows of the built-in skin).
//
// BM_PaintVisiblePage paints the visible rows as a paint event does, with the rows' caches
// filled (the steady state of the 50 ms repaints); BM_PaintVisiblePageColdCaches does the
// same after every row was re-initialised (skin, layout and texts worked out again while
// painting). BM_SyncAfterOneChange times the synchronisation of the rows after one item
// was inserted into (or removed from) the playlist, the underrun rows included. BM_Tick
// runs the 50 ms tick and the repaint it asks for; the counter "rows" is how many rows
// that repaint painted. Goals: a page under 4 ms, a synchronisation under 10 ms, the tick
// repainting the playing and the PFL rows only.

#include "BenchLoad.h"
#include "core/InstanceDataIntf.h"
#include "gui/GuiFixture.h"
#include "playout/PlaybackControlTestSupport.h"
#include "playout/ToneAnalysis.h"

#include "gui/playout/playlistview/PlaybackTreeView.h"

#include "gui/framework/CoreGUIModule.h"

#include "playout/PlaybackControl.h"

#include "audio/ItemAudioServices.h"

#include "core/UpdateScope.h"
#include "core/FactoryIntf.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QThread>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kItems = 5000;
constexpr int kPlaying = 10;
constexpr int kPFL = 12;

class TBenchInstance : public playbacktest::TPlaybackTestInstance {
public:
    QString GetRootFolder() override { return fDir.Path() + QLatin1Char('/'); }
};

struct TSetup {
    TBenchInstance fInstance;
    Ref<playertest::TManualFileDevice> fDevice;
    Ref<TCoreGUIModule> fModule;
    Ref<TPlaybackControl> fControl;
    std::unique_ptr<TPlaybackTreeView> fView;

    TSetup()
    {
        EnsureWidgetApplication();
        InstallItemAudioCreators();
        fInstance.CreateServices();
        Ref<IInstanceData> instance(&fInstance);
        fDevice = playbacktest::AddManualOutput(fInstance);
        fModule = Ref<TCoreGUIModule>(NewObject<TCoreGUIModule>(instance));
        fInstance.fModules->Add(Ref<IModule>(fModule.get()));
        fModule->Initialize();

        const QString tone = fInstance.fDir.File(QStringLiteral("tone.wav"));
        tonetest::MakeToneFile(tone, 440, 30, playertest::kRate);
        fControl = Ref<TPlaybackControl>(NewObject<TPlaybackControl>(instance, 0));
        {
            TUpdateScope update(fControl.get());
            for (int i = 0; i < kItems; ++i) {
                Ref<IPlaylistItem> item;
                if (i == kPlaying || i == kPFL) {
                    Ref<TFilePlaylistItem> file(NewObject<TFilePlaylistItem>(instance));
                    file->SetFilename(tone);
                    file->SetDuration(30);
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
        }
        fView = std::make_unique<TPlaybackTreeView>(
            nullptr, Ref<IPlaybackControl>(fControl.get()), instance);
        fView->resize(900, 700);
        fView->show();
        fControl->GetPlayer(0)->OpenSync(
            fControl->GetItem(kPlaying), fControl->GetMetadata(kPlaying), {});
        fControl->GetPlayer(0)->Start();
        fControl->GetPlayer(1)->OpenSync(fControl->GetItem(kPFL), fControl->GetMetadata(kPFL), {});
        fControl->GetPlayer(1)->SetPFL(true);
        fDevice->PlaySeconds(5);
        Settle();
        fView->ScrollIntoView(fView->NodeOfItem(fControl->GetItem(kPlaying)), false);
        Settle();
    }
    ~TSetup()
    {
        fView.reset();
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

void Paint(benchmark::State& ioState, bool iColdCaches)
{
    TSetup& setup = Setup();
    QImage image(setup.fView->viewport()->size(), QImage::Format_RGB32);
    const std::int64_t before = setup.fView->PaintedRowCount();
    for (auto _ : ioState) {
        if (iColdCaches) {
            ioState.PauseTiming();
            setup.fView->RefreshNodes();
            ioState.ResumeTiming();
        }
        QPainter painter(&image);
        setup.fView->PaintRows(painter, image.rect());
    }
    ioState.counters["rows"]
        = benchmark::Counter(static_cast<double>(setup.fView->PaintedRowCount() - before)
            / static_cast<double>(ioState.iterations()));
    ioState.SetLabel(LoadAverageLabel());
}

void BM_PaintVisiblePage(benchmark::State& ioState)
{
    Paint(ioState, false);
}
BENCHMARK(BM_PaintVisiblePage)->Unit(benchmark::kMillisecond);

void BM_PaintVisiblePageColdCaches(benchmark::State& ioState)
{
    Paint(ioState, true);
}
BENCHMARK(BM_PaintVisiblePageColdCaches)->Unit(benchmark::kMillisecond);

void BM_SyncAfterOneChange(benchmark::State& ioState)
{
    TSetup& setup = Setup();
    bool insert = true;
    Ref<IPlaylistItem> extra = setup.fInstance.GetFactory()->CreateDummyPlaylistItem();
    extra->SetTitle(QStringLiteral("Inserted"));
    for (auto _ : ioState) {
        ioState.PauseTiming();
        if (insert)
            setup.fControl->Insert(kItems / 2, Ref<IInterface>(extra.get()));
        else
            setup.fControl->Delete(kItems / 2);
        insert = !insert;
        ioState.ResumeTiming();
        setup.fView->ForceUpdate();
    }
    if (!insert)
        setup.fControl->Delete(kItems / 2);
    setup.fView->ForceUpdate();
    if (setup.fView->RowCount() != setup.fControl->GetCount())
        ioState.SkipWithError("the rows do not show the playlist");
    ioState.counters["rows"] = setup.fView->RowCount();
    ioState.SetLabel(LoadAverageLabel());
}
BENCHMARK(BM_SyncAfterOneChange)->Unit(benchmark::kMillisecond);

void BM_Tick(benchmark::State& ioState)
{
    TSetup& setup = Setup();
    double painted = 0;
    for (auto _ : ioState) {
        setup.fView->TimerTick();
        QApplication::processEvents();
        painted += static_cast<double>(setup.fView->LastPaintedNodes().size());
    }
    ioState.counters["rows"] = painted / static_cast<double>(ioState.iterations());
    ioState.SetLabel(LoadAverageLabel());
}
BENCHMARK(BM_Tick)->Unit(benchmark::kMillisecond);

} // namespace
