// The database search browser over a library of 100,000 items: from Go until the list
// shows the first 100 hits (gui / DatabaseSearch / Limit 100), meant to stay under 200 ms.
// BM_SearchSQLite searches a real ".qvdb" library made for the run through its configured
// connection in every field (as the browser starts), BM_SearchSQLiteArtistTitle in the
// artist and title alone; BM_SearchBrowserPath searches a database that scans the same 100,000
// items in memory, which leaves what the browser itself costs (the hop to the connector, the copies
// of the hits, the list). max_gap_ms is the longest the GUI thread went without serving its
// event loop during the searches; budget_ratio the 200 ms over the median. Every run is
// labelled with the machine's load average.

#include "BenchLibraryRows.h"
#include "BenchLoad.h"

#include "gui/browsers/DatabaseBrowsersFixture.h"

#include "db/SQLMusicDatabases.h"

#include "gui/browsers/DatabaseSearchBrowserForm.h"
#include "gui/browsers/DatabaseSearchPresenter.h"
#include "gui/browsers/PlaylistItemsModel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using namespace dbbrowsertest;

constexpr int kItems = 100000;
constexpr int kShown = 100;
// The goal: the first hits shown within this (budget_ratio: it over the median).
constexpr double kBudgetSeconds = 0.2;
const QString kPassword = QStringLiteral("bench-Admin-1");

struct TSetup {
    TDatabaseBrowserInstance fInstance;
    testsupport::TempDir fFolder;
    std::unique_ptr<TSQLMusicDatabase> fLibrary;
    Ref<TBaseSQLDBConnection> fConnection;
    Ref<TScriptedDatabase> fMemory;

    TSetup()
    {
        RegisterSQLDBConnectionClasses(fInstance.fFactory);
        fInstance.GetConfig()->WriteInteger(QStringLiteral("gui"), QStringLiteral("DatabaseSearch"),
            QStringLiteral("Limit"), kShown);
        fLibrary = std::make_unique<TSQLMusicDatabase>(QStringLiteral("SQLite"), fFolder.Path());
        fLibrary->Setup(kPassword);
        const SQLConnectionPtr c = fLibrary->Connect();
        BenchExec(c, QStringLiteral("BEGIN"));
        BenchInsertLibraryItems(c, kItems);
        BenchExec(c, QStringLiteral("COMMIT"));

        fMemory = fInstance.AddDatabase(QStringLiteral("Memory"));
        for (int i = 0; i < kItems; ++i)
            fMemory->Items.push_back(TScriptedDatabase::NewItem(
                fInstance.Self(), QStringLiteral("Title %1").arg(i + 1), QString::number(i + 1)));
        fMemory->SearchLimit = true;
    }
};

TSetup& Setup()
{
    EnsureWidgetApplication();
    static TSetup* setup = new TSetup;
    return *setup;
}

// Enables iDatabase alone among the list's databases and connects it.
void UseOnly(TSetup& ioSetup, IDatabase* iDatabase)
{
    Ref<IDatabaseList> list = ioSetup.fInstance.fDatabases;
    for (std::int32_t i = 0; i < list->GetCount(); ++i) {
        Ref<IDatabase> database = list->GetItem(i);
        database->SetActive(database.get() == iDatabase);
    }
    auto* base = dynamic_cast<TBaseDatabase*>(iDatabase);
    ServeEventsUntil([&] { return base->GetState() == dsConnected; }, std::chrono::seconds(60));
}

// iFields: the fields searched (all by default, as the browser starts).
void Search(benchmark::State& state, TSetup& ioSetup, TDatabaseSearchFields iFields = {})
{
    TDatabaseSearchBrowserForm form(nullptr, QString(), ioSetup.fInstance.Self());
    if (!iFields.IsEmpty())
        form.Presenter().SetFields(iFields);
    QString error;
    form.Presenter().OnMessage = [&](const QString& iText) { error = iText; };
    form.resize(320, 600);
    form.show();
    QApplication::processEvents();
    qint64 maxGap = 0;
    int round = 0;
    std::vector<double> seconds;
    QAbstractItemModel* rows = form.List()->model();
    for (auto _ : state) {
        // Each round starts from an empty list (a search that finds nothing, not timed)
        // and searches another term.
        state.PauseTiming();
        form.Presenter().StartSearch(QStringLiteral("no such title"), 0);
        ServeEventsUntil([&] {
            return !form.Presenter().IsActive() && form.Presenter().PendingQueries() == 0
                && rows->rowCount() == 0;
        });
        state.ResumeTiming();
        const QString term = QStringLiteral("Title %1").arg(++round % 9 + 1);
        const auto shown = [&] { return rows->rowCount() >= kShown; };
        QElapsedTimer timer;
        timer.start();
        form.Presenter().StartSearch(term, 0);
        QElapsedTimer sinceServed;
        sinceServed.start();
        const auto ended = [&] {
            return !form.Presenter().IsActive() && form.Presenter().PendingQueries() == 0;
        };
        while (!shown() && error.isEmpty() && !(ended() && rows->rowCount() > 0)
            && timer.elapsed() < 60000) {
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
            maxGap = std::max(maxGap, sinceServed.restart());
        }
        form.List()->viewport()->repaint();
        seconds.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e9);
        state.SetIterationTime(seconds.back());
        if (error.isEmpty() && !shown())
            error = QStringLiteral("the search showed %1 rows after %2 ms")
                        .arg(rows->rowCount())
                        .arg(timer.elapsed());
        if (!error.isEmpty()) {
            state.SkipWithError(error.toStdString().c_str());
            break;
        }
        ServeEventsUntil([&] { return form.Presenter().PendingQueries() == 0; });
    }
    if (!seconds.empty()) {
        std::sort(seconds.begin(), seconds.end());
        state.counters["budget_ratio"] = kBudgetSeconds / seconds[seconds.size() / 2];
    }
    state.counters["hits"] = form.List()->model()->rowCount();
    state.counters["max_gap_ms"] = static_cast<double>(maxGap);
    state.SetLabel(LoadAverageLabel());
}

void SearchLibrary(benchmark::State& state, TDatabaseSearchFields iFields)
{
    TSetup& s = Setup();
    if (!s.fConnection) {
        s.fConnection = s.fLibrary->Configured(s.fInstance.Self(), kPassword);
        s.fConnection->SetCustomCaption(QStringLiteral("Library"));
        s.fInstance.fDatabases->Add(Ref<IInterface>(static_cast<IDatabase*>(s.fConnection.get())));
    }
    UseOnly(s, s.fConnection.get());
    Search(state, s, iFields);
}

void BM_SearchSQLite(benchmark::State& state)
{
    SearchLibrary(state, {});
}
BENCHMARK(BM_SearchSQLite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The same with the artist and the title ticked alone.
void BM_SearchSQLiteArtistTitle(benchmark::State& state)
{
    SearchLibrary(state, { dbsfArtist, dbsfTitle });
}
BENCHMARK(BM_SearchSQLiteArtistTitle)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

void BM_SearchBrowserPath(benchmark::State& state)
{
    TSetup& s = Setup();
    UseOnly(s, s.fMemory.get());
    Search(state, s);
}
BENCHMARK(BM_SearchBrowserPath)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
