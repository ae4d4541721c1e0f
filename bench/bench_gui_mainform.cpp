// The playout main window's start: from making the engine and the main form in the
// automatic layout to the window shown with its default playlist loaded into the view, for
// an empty default playlist and one of 5,000 items (one playlist, two player panels,
// offscreen at 1126 x 681). Each run has an instance of its own, made outside the timing;
// the first run warms the caches and is not counted.
//
// BM_MainFormStart/5000: goal under 1.5 s (budget_ratio: 1.5 s over ours, at least 1); the
// empty start is printed beside it, with the ratio of the two.

#include "gui/GuiFixture.h"
#include "gui/MainFormSupport.h"

#include "gui/playout/PlaybackForm.h"
#include "gui/playout/mainform/AutoMainForm.h"
#include "gui/playout/playlistview/PlaybackTreeView.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>

namespace {

std::map<int, double> gSeconds;

double StartOnce(int iItems)
{
    mainformtest::TMainFormInstance instance;
    if (iItems > 0)
        instance.WriteDefaultPlaylist(0, iItems, 180);
    const auto start = std::chrono::steady_clock::now();
    auto form = std::make_unique<TAutoMainForm>(
        instance.Self(), instance.MakeEngine(), DefaultMainFormPanels());
    form->resize(1126, 681);
    form->show();
    auto* window = dynamic_cast<TPlaybackForm*>(form->PlaylistWindow(0));
    const bool done = ServeEventsUntil(
        [&] { return form->isVisible() && window->TreeView()->RowCount() == iItems; },
        std::chrono::seconds(60));
    const double seconds
        = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    form.reset();
    return done ? seconds : -1;
}

void BM_MainFormStart(benchmark::State& ioState)
{
    EnsureWidgetApplication();
    const int items = static_cast<int>(ioState.range(0));
    StartOnce(items); // warm
    double total = 0;
    int runs = 0;
    for (auto _ : ioState) {
        const double seconds = StartOnce(items);
        if (seconds < 0) {
            ioState.SkipWithError("the window did not show its playlist");
            return;
        }
        ioState.SetIterationTime(seconds);
        total += seconds;
        ++runs;
    }
    const double mean = runs ? total / runs : 0;
    gSeconds[items] = mean;
    ioState.counters["seconds"] = mean;
    if (items > 0) {
        ioState.counters["budget_ratio"] = mean > 0 ? 1.5 / mean : 0;
        if (gSeconds.count(0) && gSeconds[0] > 0)
            std::printf("start with %d items: %.3f s; empty: %.3f s; ratio %.2f\n", items, mean,
                gSeconds[0], mean / gSeconds[0]);
    }
}
BENCHMARK(BM_MainFormStart)
    ->Arg(0)
    ->Arg(5000)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
