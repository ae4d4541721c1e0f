// The database program's library search over 100,000 items (a ".qvdb" made for the run):
// the search box's Enter in search mode, as the user gives it, until the item list shows
// the hits, beside sqlite3 -csv of the items' SELECT on the same file in the same run
// (ratio: sqlite3's time over ours).
// - BM_LibrarySearch100k/0: the default fields (all of them, attributes and full text
//   included); /1: artist and title only. first_hits_ms is the median time from Enter
//   until the first hits show (goal 50 ms, budget_ratio 0.05 s over it), all_hits_ms
//   until every hit is listed; hits how many rows it found.

#include "BenchLibraryAccess.h"
#include "BenchLoad.h"
#include "BenchPairs.h"

#include "gui/database/common/DBBrowserTreeView.h"
#include "gui/database/common/DBItemTreeView.h"
#include "gui/database/library/DBLibrarySearchBar.h"
#include "gui/database/library/DBLibrarySearchPresenter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

void BM_LibrarySearch100k(benchmark::State& state)
{
    TBenchLibrary& setup = BenchLibrary();
    const Ref<IInstanceData> instance = setup.Instance->Instance();
    TDBItemTreeView list(nullptr, QStringLiteral("1"), setup.Access, instance);
    list.resize(1000, 700);
    list.show();
    TDBBrowserTreeView browser(nullptr, &list, QStringLiteral("1"), setup.Access, instance);
    TDBLibrarySearchBar bar(nullptr, instance, &list, &browser, QString());
    if (state.range(0) == 1)
        bar.Presenter().SetFields({ dbsfArtist, dbsfTitle });
    bar.edSearch->setText(QStringLiteral("Artist 12"));
    QElapsedTimer timer;
    double firstHits = 0;
    std::vector<double> firsts;
    QObject::connect(list.model(), &QAbstractItemModel::modelReset, [&] {
        if (firstHits == 0 && list.model()->rowCount() > 0)
            firstHits = BenchSeconds(timer);
    });
    const auto ours = [&] {
        firstHits = 0;
        timer.start();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(bar.edSearch, &enter);
        const double seconds = BenchSeconds(timer);
        firsts.push_back(firstHits);
        return list.RowCount() > 0 ? seconds : -1;
    };
    TBenchPairs pairs;
    for (auto _ : state) {
        if (!pairs.Run(
                kBenchPairs, [&] { return BenchRunSQLiteItems(setup.Library->Database); }, ours)) {
            state.SkipWithError("sqlite3 failed, or the search found nothing");
            return;
        }
        state.SetIterationTime(pairs.OursMedian());
    }
    pairs.Report(state, "sqlite3", true);
    const double first = BenchMedian(firsts);
    state.counters["first_hits_ms"] = first * 1e3;
    state.counters["all_hits_ms"] = pairs.OursMedian() * 1e3;
    state.counters["budget_ratio"] = 0.05 / first;
    state.counters["hits"] = list.RowCount();
    state.SetLabel(LoadAverageLabel());
}
BENCHMARK(BM_LibrarySearch100k)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
