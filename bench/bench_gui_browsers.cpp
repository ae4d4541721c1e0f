// The folder browser on a folder of 10,000 short wav files (copies of one tone file).
// BM_FirstPage: from making the browser until its list shows the first page (entries
// listed, the list painted), meant to stay under 200 ms. BM_DurationsFill: from making the
// browser until every duration is known, read on the listing's worker; max_gap_ms is the
// longest the GUI thread went without serving its event loop meanwhile (a file read on the
// GUI thread would show here as a gap).

#include "gui/browsers/BrowsersFixture.h"
#include "BenchLoad.h"

#include "gui/browsers/DirectoryBrowserForm.h"
#include "gui/browsers/DirectoryListing.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

constexpr int kFiles = 10000;

struct TSetup {
    TBrowserTestInstance fInstance;
    testsupport::TempDir fFolder;

    TSetup()
    {
        const QString first = fFolder.File(QStringLiteral("song00000.wav"));
        tonetest::MakeToneFile(first, 440, 0.2, 44100);
        for (int i = 1; i < kFiles; ++i)
            QFile::copy(
                first, fFolder.File(QStringLiteral("song%1.wav").arg(i, 5, 10, QLatin1Char('0'))));
    }
};

TSetup& Setup()
{
    EnsureWidgetApplication();
    static TSetup* setup = new TSetup;
    return *setup;
}

void BM_FirstPage(benchmark::State& state)
{
    TSetup& s = Setup();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        auto browser = std::make_unique<TDirectoryBrowserForm>(
            nullptr, s.fFolder.Path(), QString(), s.fInstance.Self());
        browser->resize(300, 500);
        browser->show();
        while (browser->Listing().Entries().size() < static_cast<std::size_t>(kFiles))
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        browser->List()->viewport()->repaint();
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
    }
    state.SetLabel(LoadAverageLabel());
}
BENCHMARK(BM_FirstPage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_DurationsFill(benchmark::State& state)
{
    TSetup& s = Setup();
    qint64 maxGap = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        auto browser = std::make_unique<TDirectoryBrowserForm>(
            nullptr, s.fFolder.Path(), QString(), s.fInstance.Self());
        browser->show();
        QElapsedTimer sinceServed;
        sinceServed.start();
        const auto done = [&] {
            const TDirectoryListing& l = browser->Listing();
            return l.Entries().size() == static_cast<std::size_t>(kFiles) && !l.Busy();
        };
        while (!done()) {
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
            maxGap = std::max(maxGap, sinceServed.restart());
        }
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
    }
    state.counters["max_gap_ms"] = static_cast<double>(maxGap);
    state.SetLabel(LoadAverageLabel());
}
BENCHMARK(BM_DurationsFill)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
