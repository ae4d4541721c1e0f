// Scrolling a text playlist view of 50,000 rows by one page.
//
// The view shows a real playlist of 50,000 file items (title, artist, duration, a
// calculated start each) with the number, time, title, artist and duration columns, the
// underrun rows switched on and every tenth item coloured. Each iteration moves the
// view one page down (back to the top at the end) and paints it at once, so what is
// timed is the cells' texts and colours of one page and Qt's painting of them.
// The goal: under 4 ms per page (budget_ratio: 4 ms over the mean page, at least 1).

#include "gui/GuiFixture.h"

#include "gui/framework/TextPlaylistTreeView.h"

#include "gui/framework/CoreGUIModule.h"

#include "playlist/FilePlaylistItem.h"
#include "playlist/Playlist.h"

#include "app/ModuleList.h"

#include "core/UpdateScope.h"

#include <QApplication>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr int kItems = 50000;

struct TSetup {
    TGuiInstance fInstance;
    Ref<ICoreGUIModule> fModule;
    Ref<TModuleList> fModuleList;
    Ref<IPlaylist> fPlaylist;
    std::unique_ptr<TTextPlaylistTreeView> fView;

    TSetup()
    {
        EnsureWidgetApplication();
        fModule = Ref<ICoreGUIModule>(NewObject<TCoreGUIModule>(fInstance.Self()));
        fModuleList = Ref<TModuleList>(new TModuleList);
        fModuleList->Add(Ref<IModule>(fModule.get()));
        fInstance.SetModules(Ref<IModuleList>(fModuleList.get()));
        fModule->Initialize();

        fPlaylist = Ref<IPlaylist>(static_cast<IPlaylist*>(NewObject<TPlaylist>(fInstance.Self())));
        TUpdateScope update(fPlaylist.get());
        for (int i = 0; i < kItems; ++i) {
            Ref<IFilePlaylistItem> item(
                static_cast<IFilePlaylistItem*>(NewObject<TFilePlaylistItem>(fInstance.Self())));
            item->SetFilename(QStringLiteral("/music/%1.wav").arg(i));
            item->SetTitle(QStringLiteral("Song number %1").arg(i));
            item->SetArtist(QStringLiteral("Artist %1").arg(i % 97));
            item->SetDuration(150 + i % 120);
            if (i % 10 == 0)
                item->SetColor(0x80C0FF);
            fPlaylist->Add(Ref<IInterface>(item.get()));
        }
        update.End();
        for (int i = 0; i < kItems; ++i)
            fPlaylist->GetMetadata(i)->SetStartTime(sttCalculated, 0.25 + i * 200.0 / 86400.0);

        fView = std::make_unique<TTextPlaylistTreeView>(
            nullptr, fPlaylist, QString(), fInstance.Self());
        fView->SetPlaylistOptions(
            fView->PlaylistOptions() | TTextPlaylistTreeViewOptions { poUnderruns });
        fView->resize(900, 700);
        fView->show();
        QApplication::processEvents();
    }
    ~TSetup()
    {
        fView.reset();
        fPlaylist = nullptr;
        fModule->Finalize();
        fInstance.SetModules({});
    }
};

void BM_ScrollTextPlaylistPage(benchmark::State& ioState)
{
    TSetup setup;
    QScrollBar* bar = setup.fView->verticalScrollBar();
    std::chrono::steady_clock::duration spent {};
    std::int64_t pages = 0;
    for (auto _ : ioState) {
        const auto start = std::chrono::steady_clock::now();
        const int next = bar->value() + bar->pageStep();
        bar->setValue(next > bar->maximum() ? 0 : next);
        setup.fView->viewport()->repaint();
        spent += std::chrono::steady_clock::now() - start;
        ++pages;
    }
    const double ms = pages > 0
        ? std::chrono::duration<double, std::milli>(spent).count() / static_cast<double>(pages)
        : 0;
    ioState.counters["ours_ms"] = ms;
    ioState.counters["budget_ratio"] = ms > 0 ? 4.0 / ms : 0;
    if (setup.fView->Model()->rowCount() != kItems)
        ioState.SkipWithError("the view does not show the playlist");
    ioState.counters["rows"] = setup.fView->Model()->rowCount();
    ioState.counters["page"] = bar->pageStep();
}
BENCHMARK(BM_ScrollTextPlaylistPage)->Unit(benchmark::kMillisecond);

} // namespace
