// The clock screen objects' painting. BM_LEDClockPaint and BM_CountdownPaint: one paint of
// a shown 300 x 200 LED clock and of a countdown's face (forced with repaint), meant to
// stay under 1 ms. BM_PaintsPerSecond: a shown LED clock and hour countdown driven by
// their timers' ticks over ten seconds of a manual clock (50 and 100 ticks), with the
// event loop run after every tick; paints_per_second counts the paints per clock second
// of each (meant to be 1: a paint per visible change, not per tick).

#include "gui/GuiFixture.h"
#include "BenchLoad.h"

#include "gui/toolwindows/HourCountdownToolWindowForm.h"
#include "gui/widgets/LEDClock.h"
#include "gui/toolwindows/LEDClockToolWindowForm.h"
#include "gui/toolwindows/TextPanel.h"

#include "gui/framework/CoreGUIModule.h"

#include "app/ModuleList.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct TSetup {
    TGuiInstance fInstance;
    Ref<ICoreGUIModule> fModule;
    Ref<TModuleList> fModuleList;
    TDateTime fNow = EncodeDateTime(2026, 12, 19, 10, 47, 25);
    std::unique_ptr<TLEDClockToolWindowForm> fLED;
    std::unique_ptr<THourCountdownToolWindowForm> fCountdown;

    TSetup()
    {
        EnsureWidgetApplication();
        fModule = Ref<ICoreGUIModule>(NewObject<TCoreGUIModule>(fInstance.Self()));
        fModuleList = Ref<TModuleList>(new TModuleList);
        fModuleList->Add(Ref<IModule>(fModule.get()));
        fInstance.SetModules(Ref<IModuleList>(fModuleList.get()));
        fModule->Initialize();
        const TScreenClock clock { [this] { return fNow; }, [] { return std::int64_t(0); } };
        fLED = std::make_unique<TLEDClockToolWindowForm>(nullptr, fInstance.Self());
        fLED->resize(300, 200);
        fLED->LEDClock()->SetClock(clock);
        fCountdown = std::make_unique<THourCountdownToolWindowForm>(nullptr, fInstance.Self());
        fCountdown->SetClock(clock);
        fLED->show();
        fCountdown->show();
        Settle();
    }
    ~TSetup()
    {
        fLED.reset();
        fCountdown.reset();
        fModule->Finalize();
        fInstance.SetModules({});
    }
    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
};

TSetup& Setup()
{
    static TSetup* setup = new TSetup;
    return *setup;
}

void BM_LEDClockPaint(benchmark::State& state)
{
    TSetup& s = Setup();
    for (auto _ : state)
        s.fLED->LEDClock()->repaint();
    state.SetLabel(LoadAverageLabel());
}
BENCHMARK(BM_LEDClockPaint)->Unit(benchmark::kMicrosecond);

void BM_CountdownPaint(benchmark::State& state)
{
    TSetup& s = Setup();
    for (auto _ : state)
        s.fCountdown->TextPanel()->repaint();
    state.SetLabel(LoadAverageLabel());
}
BENCHMARK(BM_CountdownPaint)->Unit(benchmark::kMicrosecond);

void BM_PaintsPerSecond(benchmark::State& state)
{
    TSetup& s = Setup();
    constexpr int kSeconds = 10;
    std::int64_t ledPaints = 0;
    std::int64_t countdownPaints = 0;
    std::int64_t runs = 0;
    for (auto _ : state) {
        const std::int64_t led = s.fLED->LEDClock()->PaintCount();
        const std::int64_t countdown = s.fCountdown->TextPanel()->PaintCount();
        const TDateTime start = s.fNow;
        for (int tick = 1; tick <= kSeconds * 10; ++tick) {
            s.fNow = start + tick * 0.1 / kSecondsPerDay;
            if (tick % 2 == 0)
                s.fLED->LEDClock()->Timer();
            s.fCountdown->timUpdateTimer();
            TSetup::Settle();
        }
        ledPaints += s.fLED->LEDClock()->PaintCount() - led;
        countdownPaints += s.fCountdown->TextPanel()->PaintCount() - countdown;
        ++runs;
    }
    state.counters["led_paints_per_second"]
        = static_cast<double>(ledPaints) / static_cast<double>(runs * kSeconds);
    state.counters["countdown_paints_per_second"]
        = static_cast<double>(countdownPaints) / static_cast<double>(runs * kSeconds);
    state.SetLabel(LoadAverageLabel());
}
BENCHMARK(BM_PaintsPerSecond)->Unit(benchmark::kMillisecond);

} // namespace
