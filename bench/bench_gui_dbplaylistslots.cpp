// The playlist page's slots on a library made for the run, on SQLite and on PostgreSQL of
// tests/fixtures. BM_LoadAndShowHour60: an hour of 60 entries loaded with its version record
// and attributes (LoadPlaylistSlot with force) until the text playlist view that shows the
// content has a row for each; the goal is under 50 ms (budget_ratio: 50 ms over our
// median). BM_Resolve409Merge60: what a refused save (409) costs the merger for 60 entries
// of which both users changed different ones (the three sides set, compared, the state
// conflicts settled and the merge built); the goal is under 5 ms.

#include "BenchLoad.h"
#include "BenchPairs.h"

#include "db/SQLMusicDatabases.h"
#include "gui/GuiApplication.h"

#include "gui/database/playlists/DBPlaylistSlotPrompts.h"
#include "gui/database/playlists/DBPlaylistSlots.h"

#include "gui/framework/TextPlaylistTreeView.h"

#include "db/BaseSQLDBConnection.h"
#include "db/intf/DBAccessIntf.h"
#include "playlist/DatabasePlaylist.h"
#include "playlist/merge/PlaylistMerger.h"

#include "core/PersistentStorageIntf.h"
#include "core/StringsIntf.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Each benchmark builds its own TSlotsBench, which creates a library, stores the hour through
// TDBPlaylistSlots and leaves a reason in Database.SkipReason if any of that fails. The benchmarks
// must read that reason before they touch Slots, because a skipped setup leaves it null. Each then
// times kRuns rounds by hand inside a single benchmark iteration, checks the result of every round
// off the clock, and reports the median as the iteration's time. A wrong result ends the benchmark
// with an error instead of a figure.
constexpr int kEntries = 60;
constexpr int kRuns = 21;
constexpr double kLoadBudgetSeconds = 0.050;
constexpr double kMergeBudgetSeconds = 0.005;
const QString kBenchAdminPassword = QStringLiteral("Bench-Admin-1");

// Answers each prompt at once with a refusal, so that no dialog can stop a run to wait for a user.
// SelectPlaylist leaves its two output arguments untouched.
class TSilentSlotPrompts : public IDBPlaylistSlotPrompts {
public:
    TDBSaveChangesAnswer AskSaveChanges(const QString&) override { return scaNo; }
    int AskConflict(const QString&, const QString&, const QStringList&) override { return -1; }
    bool ResolveManually(TPlaylistMerger&) override { return false; }
    bool SelectPlaylist(const QString&, TDateTime&, int&) override { return false; }
    void ShowMessage(const QString&) override { }
    void ShowError(const QString& iText) override { Errors << iText; }
    QStringList Errors;
};

double SecondsOf(const QElapsedTimer& iTimer)
{
    // Nanoseconds keep the fraction that whole milliseconds would lose against a 5 ms goal:
    // 4,200,000 ns gives 0.0042 s.
    return static_cast<double>(iTimer.nsecsElapsed()) / 1e9;
}

// A library on the engine with one stored hour of 60 entries and two attributes.
struct TSlotsBench {
    explicit TSlotsBench(const char* iEngine)
        : Instance(TSQLMusicInstance::New(Dir.Path() + u'/'))
        , Database(QString::fromLatin1(iEngine), Dir.Path())
    {
        // Connection, Access and Slots stay null from here on; the destructor copes with that.
        if (!Database.SkipReason.isEmpty())
            return;
        Database.Setup(kBenchAdminPassword, Dir.Path());
        Connection = Database.Configured(Instance->Instance(), kBenchAdminPassword);
        Access = Connection->CreateAccessWithAuthentication(Connection->GetDefaultAuthData(), true);
        // Gui now refers to a factory that Instance owns, so the destructor takes it back before
        // Instance is released.
        Gui.UseFactory(&Instance->Factory());
        Slots = std::make_unique<TDBPlaylistSlots>(Instance->Instance(), Access, Prompts);
        // The slot is loaded before it is filled, since a load replaces the content.
        Slots->LoadPlaylistSlot(0, true, Slot);
        for (int i = 0; i < kEntries; ++i)
            Slots->Content()->Add(Ref<IInterface>(Item(i).get()));
        Ref<IStrings> attributes = CreateStrings();
        attributes->Add(QStringLiteral("Show=Morning Drive"));
        attributes->Add(QStringLiteral("Host=Mara Quinn"));
        Slots->SetAttributes(attributes);
        // A failed save is reported through the same field as an unavailable engine, so one check
        // in the benchmarks covers both.
        if (!Slots->Save())
            Database.SkipReason = QStringLiteral("the hour could not be stored");
    }
    ~TSlotsBench()
    {
        // Users go before what they use: the slots before the access they were given, and the
        // access before the connection that created it.
        Slots.reset();
        Gui.UseFactory(nullptr);
        Access = nullptr;
        Connection = nullptr;
        Instance->Release();
    }
    // The values follow from the index alone, so each run stores the same hour. Index 20 gives
    // "Song 21", "Artist 3" and duration 170. The file name is only set; no file is created here.
    Ref<IPlaylistItem> Item(int iIndex)
    {
        Ref<IPersistentObject> record = CreatePersistentObject();
        record->SetString(QStringLiteral("Class"), QStringLiteral("File"));
        Ref<IPlaylistItem> item
            = Instance->Factory().CreatePlaylistItemFromPersistentObject(record);
        item->SetTitle(QStringLiteral("Song %1").arg(iIndex + 1));
        item->SetArtist(QStringLiteral("Artist %1").arg(iIndex % 17));
        item->SetDuration(150 + iIndex % 90);
        item->AsFile()->SetFilename(Dir.Path() + QStringLiteral("/song%1.mp3").arg(iIndex));
        return item;
    }

    // Declared first because Instance and Database take its path in the initializer list, and so
    // destroyed last, after everything that may still use the folder.
    testsupport::TempDir Dir;
    Ref<TSQLMusicInstance> Instance;
    TSQLMusicDatabase Database;
    Ref<TBaseSQLDBConnection> Connection;
    Ref<IDBAccess> Access;
    TGuiModuleInstance Gui;
    TSilentSlotPrompts Prompts;
    std::unique_ptr<TDBPlaylistSlots> Slots;
    // The default initializer runs before the constructor's body, which already loads this slot.
    const TDateTime Slot = EncodeDateTime(2027, 3, 2, 14);
};

void BM_LoadAndShowHour60(benchmark::State& state, const char* iEngine)
{
    // Qt needs the application object before the first widget is made.
    EnsureWidgetApplication();
    TSlotsBench bench(iEngine);
    if (!bench.Database.SkipReason.isEmpty()) {
        state.SkipWithError(bench.Database.SkipReason.toStdString().c_str());
        return;
    }
    // The view is tied to the content object taken here, so it follows later loads only as long as
    // they refill that same object. Declared after bench, it is destroyed before the slots.
    TTextPlaylistTreeView view(
        nullptr, Ref<IPlaylist>(bench.Slots->Content().get()), QString(), bench.Gui.Self());
    view.resize(900, 700);
    view.show();
    // Handles the first show before the clock starts, so its one-time work stays out of the times.
    QApplication::processEvents();
    std::vector<double> times;
    for (auto _ : state) {
        for (int i = 0; i < kRuns; ++i) {
            // Another hour first, so that each load replaces all 60 rows.
            bench.Slots->LoadPlaylistSlot(0, true, bench.Slot + 1.0 / 24.0);
            // Clears the events of the untimed load, which would otherwise be handled within the
            // timed one.
            QApplication::processEvents();
            QElapsedTimer timer;
            timer.start();
            bench.Slots->LoadPlaylistSlot(0, true, bench.Slot);
            QApplication::processEvents();
            // repaint() paints at once, where update() would only queue it, so drawing the rows
            // counts in the time.
            view.repaint();
            times.push_back(SecondsOf(timer));
            // Checked after the time is taken. The 2 is the number of attributes the constructor
            // stored.
            if (view.model()->rowCount() != kEntries
                || bench.Slots->Attributes()->GetCount() != 2) {
                state.SkipWithError("the hour was not shown whole");
                return;
            }
        }
        // The one iteration stands for a typical load, not for the sum of all 21, and leaves out
        // the loads of the other hour.
        state.SetIterationTime(BenchMedian(times));
    }
    state.counters["load_show_ms"] = BenchMedian(times) * 1e3;
    // Above 1 the goal is met: a median of 25 ms gives 0.050 / 0.025 = 2.
    state.counters["budget_ratio"] = kLoadBudgetSeconds / BenchMedian(times);
    state.SetLabel(LoadAverageLabel());
}
BENCHMARK_CAPTURE(BM_LoadAndShowHour60, SQLite, "SQLite")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadAndShowHour60, PG, "PG")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_Resolve409Merge60(benchmark::State& state)
{
    TSlotsBench bench("SQLite");
    // Must come before OrigContent() below, as Slots is null after a skipped setup.
    if (!bench.Database.SkipReason.isEmpty()) {
        state.SkipWithError(bench.Database.SkipReason.toStdString().c_str());
        return;
    }
    const Ref<IPlaylist> base(static_cast<IPlaylist*>(bench.Slots->OrigContent().get()));
    const Ref<IPlaylist> ours = Supports<IPlaylist>(base->Clone());
    const Ref<IPlaylist> theirs = Supports<IPlaylist>(base->Clone());
    // Different entries changed on each side: titles here, an entry dropped and one added
    // there.
    for (int i = 0; i < kEntries; i += 6)
        ours->GetItem(i)->SetTitle(QStringLiteral("Edited %1").arg(i));
    // The edits above hit entries 0, 6, up to 54, ten in all, so dropping entry 59 touches none of
    // them. The new entry goes in at 30, right before an edited one. The length stays 60 - 1 + 1 =
    // 60.
    theirs->Delete(kEntries - 1);
    theirs->Insert(kEntries / 2, Ref<IInterface>(bench.Item(1000).get()));
    std::vector<double> times;
    for (auto _ : state) {
        for (int i = 0; i < kRuns; ++i) {
            QElapsedTimer timer;
            timer.start();
            // A new merger for each round, so that no round starts from the differences or settled
            // conflicts of the one before. Its creation is part of the measured cost.
            Ref<TPlaylistMerger> merger(NewObject<TPlaylistMerger>(bench.Instance->Instance(), 3));
            merger->SetPlaylist(msBase, base);
            merger->SetPlaylist(msOurs, ours);
            merger->SetPlaylist(msTheirs, theirs);
            // The order matters: the comparison needs all three sides set, and the conflicts it
            // finds must be settled before the merge is tried.
            merger->Diff();
            merger->AutoResolve(icState, crTheirs);
            Ref<IPlaylist> merged;
            const bool ok = merger->TryMerge(merged);
            times.push_back(SecondsOf(timer));
            // merged is read only after TryMerge succeeded. The expected 60 holds because one
            // entry was dropped and one added.
            if (!ok || merged->GetCount() != kEntries) {
                state.SkipWithError("the merge did not succeed");
                return;
            }
        }
        state.SetIterationTime(BenchMedian(times));
    }
    state.counters["merge_ms"] = BenchMedian(times) * 1e3;
    // A median of 2 ms gives 0.005 / 0.002 = 2.5; below 1 the goal is missed.
    state.counters["budget_ratio"] = kMergeBudgetSeconds / BenchMedian(times);
    state.SetLabel(LoadAverageLabel());
}
BENCHMARK(BM_Resolve409Merge60)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
