// The playout main window's start: from making the engine and the main form in the
// automatic layout to the window shown with its default playlist loaded into the view, for
// an empty default playlist and one of 5,000 items (one playlist, two player panels,
// offscreen at 1126 x 681). Each run has an instance of its own, made outside the timing;
// the first run warms the caches and is not counted.
//
// BM_MainFormStart/5000: goal under 1.5 s (budget_ratio: 1.5 s over ours, at least 1); the
// empty start is printed beside it, with the ratio of the two, and "first_s" is the first
// (warming) run, which the goal holds for too.
//
// BM_MainFormKeyToRepaint: in that window with its 5,000 items, a Down key sent to the
// focused playlist view until the view's next paint has run: the median and the slowest of
// 200 presses (goal: under 10 ms). The list is not playing here.

#include "gui/GuiFixture.h"
#include "gui/MainFormSupport.h"

#include "gui/playout/PlaybackForm.h"
#include "gui/playout/mainform/AutoMainForm.h"
#include "gui/playout/playlistview/PlaybackTreeView.h"

#include <QApplication>
#include <QKeyEvent>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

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
    const double first = StartOnce(items); // warm
    ioState.counters["first_s"] = first;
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

// Counts the paints of the widget it watches.
class TPaintCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* iEvent) override
    {
        if (iEvent->type() == QEvent::Paint)
            ++Paints;
        return false;
    }
    int Paints = 0;
};

void BM_MainFormKeyToRepaint(benchmark::State& ioState)
{
    EnsureWidgetApplication();
    constexpr int kItems = 5000;
    mainformtest::TMainFormInstance instance;
    instance.WriteDefaultPlaylist(0, kItems, 180);
    auto form = std::make_unique<TAutoMainForm>(
        instance.Self(), instance.MakeEngine(), DefaultMainFormPanels());
    form->resize(1126, 681);
    form->show();
    auto* window = dynamic_cast<TPlaybackForm*>(form->PlaylistWindow(0));
    if (!ServeEventsUntil(
            [&] { return form->isVisible() && window->TreeView()->RowCount() == kItems; },
            std::chrono::seconds(60))) {
        ioState.SkipWithError("the window did not show its playlist");
        return;
    }
    QWidget* view = window->TreeView();
    QWidget* viewport = view->findChild<QWidget*>(QStringLiteral("qt_scrollarea_viewport"));
    if (!viewport)
        viewport = view;
    view->setFocus();
    TPaintCounter counter;
    viewport->installEventFilter(&counter);
    std::vector<double> times;
    for (auto _ : ioState) {
        for (int i = 0; i < 200; ++i) {
            const int before = counter.Paints;
            const auto start = std::chrono::steady_clock::now();
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
            QApplication::sendEvent(view, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
            QApplication::sendEvent(view, &release);
            if (!ServeEventsUntil(
                    [&] { return counter.Paints > before; }, std::chrono::seconds(10))) {
                ioState.SkipWithError("the view did not repaint");
                return;
            }
            times.push_back(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
    }
    viewport->removeEventFilter(&counter);
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    ioState.counters["median_ms"] = median * 1000;
    ioState.counters["max_ms"] = times.back() * 1000;
    ioState.counters["budget_ratio"] = median > 0 ? 0.010 / median : 0;
}
BENCHMARK(BM_MainFormKeyToRepaint)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
