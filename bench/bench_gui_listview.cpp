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

#include "support/InstanceStub.h"
#include "support/MemorySystemLog.h"

#include "gui/BaseListTreeView.h"
#include "gui/CoreGUIModule.h"
#include "gui/ListTreeSync.h"

#include "app/IniFileConfiguration.h"
#include "app/ModuleList.h"

#include "core/ObservableList.h"
#include "core/UpdateObject.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

class TBenchInstance : public TInstanceStub<> {
public:
    TBenchInstance()
    {
        QDir(fDir.path()).mkpath(QStringLiteral("config"));
        fConfig = TIniFileConfiguration::Create(GetConfigFolder());
        UseConfig(fConfig.get());
        UseSystemLog(&fLog);
    }
    QString GetRootFolder() override { return fDir.path() + QLatin1Char('/'); }
    QString GetConfigFolder() override { return fDir.path() + QStringLiteral("/config"); }
    Ref<IModuleList> GetModules() override { return fModules; }

    QTemporaryDir fDir;
    TMemorySystemLog fLog;
    Ref<TIniFileConfiguration> fConfig;
    Ref<IModuleList> fModules;
};

class TBenchItem : public TUpdateObject {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo = TClassInfo::Of<TBenchItem, TUpdateObject>("TBenchItem");
        return sInfo;
    }
    using TUpdateObject::TUpdateObject;
};

class TBenchList : public TObservableList {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo = TClassInfo::Of<TBenchList, TObservableList>("TBenchList");
        return sInfo;
    }
    using TObservableList::TObservableList;
};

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

// Made once and never freed: freed among the static objects at exit, it would run the
// clean-up routines of Qt's SQL module (which the core GUI module's caches use) after that
// module's own statics are gone.
QApplication& App()
{
    static int argc = 1;
    static char name[] = "bench_gui_listview";
    static char* argv[] = { name, nullptr };
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

struct TSetup {
    TBenchInstance fInstance;
    Ref<IInstanceData> fInstanceRef { &fInstance };
    Ref<ICoreGUIModule> fModule;
    Ref<TModuleList> fModuleList;
    Ref<IObservableList> fA;
    Ref<IObservableList> fB;
    Ref<IObservableList> fList;
    std::unique_ptr<TBenchView> fView;

    TSetup()
    {
        App();
        fModule = Ref<ICoreGUIModule>(NewObject<TCoreGUIModule>(fInstanceRef));
        fModuleList = Ref<TModuleList>(new TModuleList);
        fModuleList->Add(Ref<IModule>(fModule.get()));
        fInstance.fModules = Ref<IModuleList>(fModuleList.get());
        fModule->Initialize();

        std::mt19937 random(42);
        std::vector<Ref<IUpdateObject>> a;
        for (int i = 0; i < kItems; ++i)
            a.emplace_back(NewObject<TBenchItem>(fInstanceRef));
        std::vector<Ref<IUpdateObject>> b = a;
        for (int c = 0; c < kChanges; ++c) {
            std::uniform_int_distribution<int> place(0, static_cast<int>(b.size()) - 1);
            switch (c % 4) {
            case 0:
            case 1:
                b[static_cast<std::size_t>(place(random))] = NewObject<TBenchItem>(fInstanceRef);
                break;
            case 2:
                b.erase(b.begin() + place(random));
                break;
            default:
                b.insert(b.begin() + place(random), NewObject<TBenchItem>(fInstanceRef));
            }
        }
        fA = NewObject<TBenchList>(fInstanceRef);
        fB = NewObject<TBenchList>(fInstanceRef);
        fList = NewObject<TBenchList>(fInstanceRef);
        for (auto& item : a) {
            fA->Add(item);
            fList->Add(item);
        }
        for (auto& item : b)
            fB->Add(item);

        fView = std::make_unique<TBenchView>(nullptr, fInstanceRef);
        fView->resize(400, 600);
        fView->show();
        fView->SetList(Ref<IBaseList>(fList.get()));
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
        fInstance.fModules = nullptr;
    }
};

void Run(benchmark::State& ioState, bool iRepaint)
{
    TSetup setup;
    bool toB = true;
    for (auto _ : ioState) {
        ioState.PauseTiming();
        setup.fList->Sync(toB ? setup.fB : setup.fA, false);
        toB = !toB;
        ioState.ResumeTiming();
        SyncTreeNodesWithList(
            setup.fView.get(), setup.fView->Model()->Root(), Ref<IBaseList>(setup.fList.get()));
        if (iRepaint)
            QApplication::processEvents();
    }
    if (setup.fView->Model()->rowCount() != setup.fList->GetCount())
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
