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
// BM_MainFormKeyToRepaint: in that window with its 5,000 items of 2 s, while the list plays
// in automation on the manual-clock output (a thread of its own steps the clock 10 ms at a
// time, ten times faster than real time, so that items start and end during the presses as
// on air), a Down key sent to the focused playlist view until the view's next paint has
// run, press after press until 400 were timed and 10 items went on air meanwhile: the
// median and the slowest press (goal: both under 10 ms; budget_ratio and max_budget_ratio
// are 10 ms over each). "items_started" counts the items that went on air.

#include "gui/GuiFixture.h"
#include "gui/MainFormSupport.h"

#include "gui/playout/PlaybackForm.h"
#include "gui/playout/mainform/AutoMainForm.h"
#include "gui/playout/playlistview/PlaybackTreeView.h"

#include "playout/PlayoutIntf.h"

#include "core/UpdateScope.h"

#include <QApplication>
#include <QKeyEvent>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <thread>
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

// Steps the manual-clock output on a thread of its own, 10 ms of sound at a time, iSpeed
// times faster than real time, until it goes.
class TRunningClock {
public:
    TRunningClock(basssourcetest::TManualOutput& iOutput, double iSpeed)
        : fThread([this, &iOutput, iSpeed] {
            constexpr std::uint64_t kBlock = playertest::kRate / 100;
            std::vector<float> block(kBlock * 2);
            const auto step = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double, std::milli>(10.0 / iSpeed));
            auto next = std::chrono::steady_clock::now();
            while (!fStop.load()) {
                iOutput.Advance(kBlock, block.data());
                next += step;
                std::this_thread::sleep_until(next);
            }
        })
    {
    }
    ~TRunningClock()
    {
        fStop.store(true);
        fThread.join();
    }
    TRunningClock(const TRunningClock&) = delete;
    TRunningClock& operator=(const TRunningClock&) = delete;

private:
    std::atomic<bool> fStop { false };
    std::thread fThread;
};

// The item of the list's first playing place, or none.
Ref<IPlaylistItem> PlayingItem(const Ref<IPlaybackControl>& iControl)
{
    const Ref<IPlaylist> list = Supports<IPlaylist>(iControl);
    TReadScope read(Supports<IUpdateObject>(iControl).get());
    for (std::int32_t i = 0; i < list->GetCount(); ++i)
        if (list->GetMetadata(i)->GetState() == pisPlaying)
            return list->GetItem(i);
    return {};
}

void BM_MainFormKeyToRepaint(benchmark::State& ioState)
{
    EnsureWidgetApplication();
    constexpr int kItems = 5000;
    constexpr int kPresses = 400;
    constexpr int kStarts = 10;
    constexpr int kMostPresses = 20000;
    mainformtest::TMainFormInstance instance;
    instance.WriteDefaultPlaylist(0, kItems, 2);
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
    const Ref<IPlaybackControl> control = instance.fEngine->GetPlaybackControl(0);
    control->SetAutomation(true);
    control->AutomationPlay();
    TRunningClock clock(instance.fDevice->fOutput, 10);
    if (!ServeEventsUntil([&] { return static_cast<bool>(PlayingItem(control)); })) {
        ioState.SkipWithError("the list did not start playing");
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
    int started = 0;
    Ref<IPlaylistItem> playing = PlayingItem(control);
    for (auto _ : ioState) {
        for (int i = 0; i < kMostPresses && (i < kPresses || started < kStarts); ++i) {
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
            const Ref<IPlaylistItem> now = PlayingItem(control);
            if (now && now != playing) {
                ++started;
                playing = now;
            }
        }
    }
    viewport->removeEventFilter(&counter);
    control->SetAutomation(false);
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    std::printf("key press to repaint while playing: median %.2f ms, max %.2f ms over %zu "
                "presses, %d items started meanwhile\n",
        median * 1000, times.back() * 1000, times.size(), started);
    ioState.counters["median_ms"] = median * 1000;
    ioState.counters["max_ms"] = times.back() * 1000;
    ioState.counters["items_started"] = started;
    ioState.counters["budget_ratio"] = median > 0 ? 0.010 / median : 0;
    ioState.counters["max_budget_ratio"] = times.back() > 0 ? 0.010 / times.back() : 0;
}
BENCHMARK(BM_MainFormKeyToRepaint)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
