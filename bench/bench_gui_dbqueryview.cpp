// The database program's query view over a library of 100,000 items (a ".qvdb" made for
// the run): one GET of "/items" through the signed-in access, every row listed and sorted
// by its title, beside sqlite3 -csv of the items' SELECT on the same file in the same run
// (ratio: sqlite3's time over ours; the goal is within 2x of it, ratio 0.5) and under 1 s
// (budget_ratio: 1 s over our median). BM_QueryViewReload100k is a reload that keeps a
// selection of 100 rows, the focus and the top row: it may cost no more than the first
// fill (its reload_over_fill at most 1). BM_ItemsRequest100k is the request alone, without
// the view, which tells the view's own share of the fill.

#include "BenchLibraryAccess.h"
#include "BenchLoad.h"
#include "BenchPairs.h"

#include "gui/database/common/DBQueryTreeView.h"

#include "db/intf/DBAccessIntf.h"

#include "core/PersistentStorageIntf.h"

#include <QElapsedTimer>
#include <QItemSelectionModel>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kItems = kBenchLibraryItems;
constexpr double kBudgetSeconds = 1.0;
std::unique_ptr<TDBQueryTreeView> NewView(TBenchLibrary& iSetup)
{
    auto view = std::make_unique<TDBQueryTreeView>(
        nullptr, QStringLiteral("1"), iSetup.Access, iSetup.Instance->Instance());
    view->SetIDField(QStringLiteral("DatabaseID"));
    view->AddColumn(QStringLiteral("ID"), QStringLiteral("DatabaseID"));
    view->AddColumn(QStringLiteral("Title"), QStringLiteral("Title"));
    view->AddColumn(QStringLiteral("Artist"), QStringLiteral("Artist"));
    view->AddColumn(QStringLiteral("Duration"), QStringLiteral("Duration"));
    view->HeaderClicked(1);
    view->resize(800, 600);
    view->show();
    return view;
}

void BM_QueryViewFill100k(benchmark::State& state)
{
    TBenchLibrary& setup = BenchLibrary();
    const auto view = NewView(setup);
    const auto ours = [&] {
        QElapsedTimer timer;
        timer.start();
        view->SetURL(QStringLiteral("/items"));
        const double seconds = BenchSeconds(timer);
        return view->RowCount() == kItems ? seconds : -1;
    };
    ours();
    TBenchPairs pairs;
    for (auto _ : state) {
        if (!pairs.Run(
                kBenchPairs, [&] { return BenchRunSQLiteItems(setup.Library->Database); }, ours)) {
            state.SkipWithError("sqlite3 failed, or not every item listed");
            return;
        }
        state.SetIterationTime(pairs.OursMedian());
    }
    pairs.Report(state, "sqlite3", true);
    state.counters["budget_ratio"] = kBudgetSeconds / pairs.OursMedian();
    state.SetLabel(LoadAverageLabel());
}
BENCHMARK(BM_QueryViewFill100k)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_QueryViewReload100k(benchmark::State& state)
{
    TBenchLibrary& setup = BenchLibrary();
    const auto view = NewView(setup);
    view->SetURL(QStringLiteral("/items"));
    std::vector<double> fills;
    std::vector<double> reloads;
    for (auto _ : state) {
        for (int i = 0; i < kBenchPairs; ++i) {
            QElapsedTimer timer;
            timer.start();
            view->SetURL(QStringLiteral("/items"));
            fills.push_back(BenchSeconds(timer));
            view->SelectNodes(5000, 5099, false);
            view->selectionModel()->setCurrentIndex(
                view->model()->index(5050, 0), QItemSelectionModel::NoUpdate);
            view->scrollTo(view->model()->index(5000, 0), QAbstractItemView::PositionAtTop);
            timer.restart();
            view->Reload();
            reloads.push_back(BenchSeconds(timer));
            if (view->SelectedRows().size() != 100)
                state.SkipWithError("the reload lost the selection");
        }
        state.SetIterationTime(BenchMedian(reloads));
    }
    state.counters["fill_ms"] = BenchMedian(fills) * 1e3;
    state.counters["reload_ms"] = BenchMedian(reloads) * 1e3;
    state.counters["reload_over_fill"] = BenchMedian(reloads) / BenchMedian(fills);
    state.SetLabel(LoadAverageLabel());
}
BENCHMARK(BM_QueryViewReload100k)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ItemsRequest100k(benchmark::State& state)
{
    TBenchLibrary& setup = BenchLibrary();
    std::vector<double> times;
    for (auto _ : state) {
        for (int i = 0; i < kBenchPairs; ++i) {
            QElapsedTimer timer;
            timer.start();
            const Ref<IPersistentStorage> reply
                = setup.Access->ProcessRequestForStation(QStringLiteral("GET"),
                    QStringLiteral("/items"), QStringLiteral("1"), {}, {}, nullptr);
            times.push_back(BenchSeconds(timer));
            if (!reply || reply->AsArray()->GetCount() != kItems)
                state.SkipWithError("not every item answered");
        }
        state.SetIterationTime(BenchMedian(times));
    }
    state.counters["request_ms"] = BenchMedian(times) * 1e3;
    state.SetLabel(LoadAverageLabel());
}
BENCHMARK(BM_ItemsRequest100k)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
