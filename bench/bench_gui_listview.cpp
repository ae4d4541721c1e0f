// Synchronising a list view of 5,000 rows with its list after 500 changes.
//
// The list alternates between two versions: B is A with 500 changes (places replaced by
// new items, dropped, or new items inserted), so each iteration brings the view's 5,000
// nodes in line with a list that differs in about 250 deletions and 250 insertions each
// way, through the list diff of the core. The view is shown (offscreen), with 100 rows
// selected and one focused. BM_SyncListView times the synchronisation alone;
// BM_SyncListViewAndRepaint adds the event processing that lays the view out and paints it
// afterwards (and serves the view's queue, whose change messages then find nothing to do).
// The goal: under 20 ms per synchronisation.

#include "ListSyncSetup.h"
#include "gui/GuiFixture.h"

#include "gui/framework/BaseListTreeView.h"
#include "gui/framework/CoreGUIModule.h"
#include "gui/framework/ListTreeSync.h"

#include "app/ModuleList.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// A view that shows a text per row, as views of real lists do.
class TBenchView : public TBaseListTreeView {
public:
    using TBaseListTreeView::TBaseListTreeView;

protected:
    QString NodeText(TListTreeNode* iNode, int) override
    {
        return QString::number(reinterpret_cast<quintptr>(iNode->Item.get()), 16);
    }
};

constexpr int kItems = 5000;
constexpr int kChanges = 500;

struct TSetup {
    TGuiInstance fInstance;
    Ref<ICoreGUIModule> fModule;
    Ref<TModuleList> fModuleList;
    TListVersions fLists;
    std::unique_ptr<TBenchView> fView;

    TSetup()
        : fLists(fInstance.Self(), kItems, kChanges)
    {
        EnsureWidgetApplication();
        fModule = Ref<ICoreGUIModule>(NewObject<TCoreGUIModule>(fInstance.Self()));
        fModuleList = Ref<TModuleList>(new TModuleList);
        fModuleList->Add(Ref<IModule>(fModule.get()));
        fInstance.SetModules(Ref<IModuleList>(fModuleList.get()));
        fModule->Initialize();

        fView = std::make_unique<TBenchView>(nullptr, fInstance.Self());
        fView->resize(400, 600);
        fView->show();
        fView->SetList(Ref<IBaseList>(fLists.fList.get()));
        for (int row = 0; row < kItems; row += kItems / 100)
            fView->selectionModel()->select(fView->Model()->index(row, 0),
                QItemSelectionModel::Select | QItemSelectionModel::Rows);
        fView->selectionModel()->setCurrentIndex(
            fView->Model()->index(kItems / 2, 0), QItemSelectionModel::NoUpdate);
        QApplication::processEvents();
    }
    ~TSetup()
    {
        fView.reset();
        fModule->Finalize();
        fInstance.SetModules({});
    }
};

void Run(benchmark::State& ioState, bool iRepaint)
{
    TSetup setup;
    bool toB = true;
    for (auto _ : ioState) {
        ioState.PauseTiming();
        setup.fLists.fList->Sync(toB ? setup.fLists.fB : setup.fLists.fA, false);
        toB = !toB;
        ioState.ResumeTiming();
        SyncTreeNodesWithList(setup.fView.get(), setup.fView->Model()->Root(),
            Ref<IBaseList>(setup.fLists.fList.get()));
        if (iRepaint)
            QApplication::processEvents();
    }
    if (setup.fView->Model()->rowCount() != setup.fLists.fList->GetCount())
        ioState.SkipWithError("the view does not show the list");
    ioState.counters["rows"] = setup.fView->Model()->rowCount();
}

void BM_SyncListView(benchmark::State& ioState)
{
    Run(ioState, false);
}
BENCHMARK(BM_SyncListView)->Unit(benchmark::kMillisecond);

void BM_SyncListViewAndRepaint(benchmark::State& ioState)
{
    Run(ioState, true);
}
BENCHMARK(BM_SyncListViewAndRepaint)->Unit(benchmark::kMillisecond);

} // namespace
