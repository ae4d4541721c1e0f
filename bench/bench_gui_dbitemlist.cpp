// The database program's item list over a library of 100,000 items (a ".qvdb" made for
// the run), as the browser fills it: "GET /items" with sorted=false through the signed-in
// access, every row listed and sorted by title, beside sqlite3 -csv of the items' SELECT
// on the same file in the same run (ratio: sqlite3's time over ours).
// - BM_ItemListFill100k: the fill; first_screen_ms is the time until the first rows show
//   (goal 300 ms), fill_ms until every row is there and sortable (goal 1.5 s, budget_ratio
//   1.5 s over ours), memory_mb what the listed rows add to the process (goal 200 MB).
// - BM_ItemListSort100k: a header click on each shown column; worst_sort_ms of them
//   (goal 200 ms, budget_ratio 0.2 s over the worst).
// - BM_ItemListFilter100k: the text filter typed a key at a time over artist and title, and
//   erased again; worst_key_ms of the keys (goal 50 ms, budget_ratio 0.05 s over the
//   worst). BM_ItemListFilterAllFields100k: the same over every field, as the library's
//   search box has it until the user unticks some.

#include "BenchLibraryAccess.h"
#include "BenchLoad.h"
#include "BenchPairs.h"

#include "gui/database/common/DBItemTreeView.h"

#include "db/intf/DBAccessIntf.h"

#include "core/EnumRoutines.h"
#include "core/PersistentStorageIntf.h"
#include "core/StringsIntf.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

constexpr int kItems = kBenchLibraryItems;
std::unique_ptr<TDBItemTreeView> NewView(TBenchLibrary& iSetup)
{
    auto view = std::make_unique<TDBItemTreeView>(
        nullptr, QStringLiteral("1"), iSetup.Access, iSetup.Instance->Instance());
    view->resize(1000, 700);
    view->show();
    return view;
}

// The process's resident memory in bytes.
double ResidentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * 4096 : 0;
}

void BM_ItemListFill100k(benchmark::State& state)
{
    TBenchLibrary& setup = BenchLibrary();
    double before = ResidentBytes();
    auto view = NewView(setup);
    double firstScreen = 0;
    QElapsedTimer timer;
    QObject::connect(view->model(), &QAbstractItemModel::modelReset, [&] {
        if (firstScreen == 0 && view->model()->rowCount() > 0)
            firstScreen = BenchSeconds(timer);
    });
    const auto ours = [&] {
        firstScreen = 0;
        timer.start();
        view->SetItemFilter({});
        QCoreApplication::processEvents();
        const double seconds = BenchSeconds(timer);
        return view->RowCount() == kItems ? seconds : -1;
    };
    ours();
    const double memory = ResidentBytes() - before;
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
    state.counters["fill_ms"] = pairs.OursMedian() * 1e3;
    state.counters["first_screen_ms"] = firstScreen * 1e3;
    state.counters["budget_ratio"] = 1.5 / pairs.OursMedian();
    state.counters["memory_mb"] = memory / 1e6;
    state.SetLabel(LoadAverageLabel());
}
BENCHMARK(BM_ItemListFill100k)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ItemListSort100k(benchmark::State& state)
{
    TBenchLibrary& setup = BenchLibrary();
    const auto view = NewView(setup);
    view->SetItemFilter({});
    std::vector<double> times;
    for (auto _ : state) {
        for (int column = 0; column < view->model()->columnCount(); ++column) {
            if (view->isColumnHidden(column))
                continue;
            QElapsedTimer timer;
            timer.start();
            view->HeaderClicked(column);
            times.push_back(BenchSeconds(timer));
            // One counter a column tells which costs most.
            state.counters[QStringLiteral("sort%1_ms").arg(column).toStdString()]
                = times.back() * 1e3;
        }
        state.SetIterationTime(BenchMedian(times));
    }
    const double worst = *std::max_element(times.begin(), times.end());
    state.counters["worst_sort_ms"] = worst * 1e3;
    state.counters["median_sort_ms"] = BenchMedian(times) * 1e3;
    state.counters["budget_ratio"] = 0.2 / worst;
    state.SetLabel(LoadAverageLabel());
}
BENCHMARK(BM_ItemListSort100k)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The keys of the text filter over iFields, typed and erased on a list just loaded.
void TypeTheItemListFilter(benchmark::State& state, TDatabaseSearchFields iFields)
{
    TBenchLibrary& setup = BenchLibrary();
    const auto view = NewView(setup);
    view->SetItemFilter({});
    const QString typed = QStringLiteral("title 99");
    std::vector<double> times;
    for (auto _ : state) {
        for (int i = 1; i <= typed.size(); ++i) {
            QElapsedTimer timer;
            timer.start();
            view->SetTextFilter(typed.left(i), iFields);
            times.push_back(BenchSeconds(timer));
        }
        for (int i = typed.size() - 1; i >= 0; --i) {
            QElapsedTimer timer;
            timer.start();
            view->SetTextFilter(typed.left(i), iFields);
            times.push_back(BenchSeconds(timer));
        }
        state.SetIterationTime(BenchMedian(times));
    }
    const double worst = *std::max_element(times.begin(), times.end());
    state.counters["worst_key_ms"] = worst * 1e3;
    state.counters["median_key_ms"] = BenchMedian(times) * 1e3;
    state.counters["budget_ratio"] = 0.05 / worst;
    state.SetLabel(LoadAverageLabel());
}

void BM_ItemListFilter100k(benchmark::State& state)
{
    TypeTheItemListFilter(state, { dbsfArtist, dbsfTitle });
}
BENCHMARK(BM_ItemListFilter100k)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ItemListFilterAllFields100k(benchmark::State& state)
{
    TypeTheItemListFilter(state, TEnumSet<TDatabaseSearchField>::AllValues());
}
BENCHMARK(BM_ItemListFilterAllFields100k)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
