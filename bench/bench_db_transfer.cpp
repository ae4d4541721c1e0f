// The library's CSV export and import on a SQLite library of 100,000 items (goal: the export
// within 2 times sqlite3 -csv of the same columns; the import of that file under 10 s). Ours
// fetches every item's data as the database program's "Export Entire Library..." does and
// writes the file through the CSV exporter made by its class ID; the reference, in turns and
// first, is sqlite3 -csv of the items' columns with their album and cue markers, written to a
// file, from the client's start to its exit. "ours_s" and "sqlite3_s" are the medians,
// "ratio" sqlite3's time over ours (goal: at least 0.5), "fetch_s" and "write_s" the medians
// of ours' two parts; "import_s" is the import of the exported file back into the library
// (what the import preview would then show: "modified" and "new", both 0).

#include "BenchLibraryRows.h"
#include "BenchPairs.h"

#include "db/transfer/DBLibraryExporterIntf.h"
#include "db/transfer/DBLibraryImporterIntf.h"
#include "db/transfer/DBLibraryTransferClasses.h"

#include "db/BaseSQLDBConnection.h"
#include "db/intf/DBAccessIntf.h"
#include "db/DBTestInstance.h"
#include "db/SQLMusicDatabases.h"

#include "playlist/intf/PlaylistIntf.h"

#include "core/FactoryIntf.h"
#include "core/PersistentStorageIntf.h"
#include "core/StringsIntf.h"

#include "support/TestSupport.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QProcess>

#include <memory>

namespace {

constexpr int kTransferItems = 100000;

double TransferSeconds(const QElapsedTimer& iTimer)
{
    return static_cast<double>(iTimer.nsecsElapsed()) / 1e9;
}

struct TTransferBench {
    testsupport::TempDir Folder;
    Ref<TSQLMusicInstance> Instance = TSQLMusicInstance::New(Folder.Path() + u'/');
    std::unique_ptr<TSQLMusicDatabase> Library;
    Ref<TBaseSQLDBConnection> Connection;
    Ref<IDBAccess> Access;
    std::vector<double> Fetch;
    std::vector<double> Write;

    TTransferBench()
    {
        const QString password = QStringLiteral("bench-Admin-1");
        Library = std::make_unique<TSQLMusicDatabase>(QStringLiteral("SQLite"), Folder.Path());
        Library->Setup(password);
        const SQLConnectionPtr c = Library->Connect();
        BenchExec(c, QStringLiteral("BEGIN"));
        BenchInsertLibraryItems(c, kTransferItems);
        BenchExec(c, QStringLiteral("COMMIT"));
        Connection = Library->Configured(Instance->Instance(), password);
        Access = Connection->CreateAccessWithAuthentication(Connection->GetDefaultAuthData(), true);
        RegisterDBLibraryTransferClasses(Instance->Factory());
    }
    QString File() const { return Folder.File(QStringLiteral("library.csv")); }

    double Reference()
    {
        QProcess p;
        p.setStandardOutputFile(Folder.File(QStringLiteral("sqlite3.csv")));
        QElapsedTimer timer;
        timer.start();
        p.start(QStringLiteral("sqlite3"),
            { QStringLiteral("-csv"), QStringLiteral("-header"), Library->Database,
                QStringLiteral(
                    "SELECT i.idx, i.externalid, i.filename, i.title, i.artist, i.comment, "
                    "i.endtype, i.duration, i.totalduration, "
                    "(SELECT value FROM item_cuemarkers WHERE item=i.idx AND type='CueIn'), "
                    "(SELECT value FROM item_cuemarkers WHERE item=i.idx AND type='Outro'), "
                    "(SELECT value FROM item_attributes WHERE item=i.idx AND name='Album') "
                    "FROM items i ORDER BY i.idx") });
        p.waitForFinished(-1);
        return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 ? TransferSeconds(timer)
                                                                           : -1;
    }
    double Ours()
    {
        QElapsedTimer timer;
        timer.start();
        const Ref<IPersistentArray> items = Access->GetPlaylistItemDataAll(false, nullptr);
        const double fetched = TransferSeconds(timer);
        const Ref<IDBLibraryExporter> exporter
            = Supports<IDBLibraryExporter>(Instance->Factory().CreateObjectByClassID(
                IDBLibraryExporter::IID, QStringLiteral("CSV")));
        const Ref<IStrings> settings = CreateStrings();
        settings->SetValue(QStringLiteral("Filename"), File());
        exporter->ExportItems(Access, items, settings, {});
        const double all = TransferSeconds(timer);
        if (items->GetCount() != kTransferItems)
            return -1;
        Fetch.push_back(fetched);
        Write.push_back(all - fetched);
        return all;
    }
};

TTransferBench& TransferBench()
{
    static TTransferBench* bench = new TTransferBench;
    return *bench;
}

void BM_CSVExport100kVsSQLite(benchmark::State& state)
{
    TTransferBench& bench = TransferBench();
    TBenchPairs pairs;
    for (auto _ : state)
        if (!pairs.Run(
                kBenchPairs, [&] { return bench.Reference(); }, [&] { return bench.Ours(); })) {
            state.SkipWithError("an export failed");
            return;
        }
    pairs.Report(state, "sqlite3");
    state.counters["fetch_s"] = BenchMedian(bench.Fetch);
    state.counters["write_s"] = BenchMedian(bench.Write);
    state.counters["goal_ratio"] = pairs.Ratio() / 0.5;

    // The file back in: nothing changed, nothing new.
    const Ref<IDBLibraryImporter> importer
        = Supports<IDBLibraryImporter>(bench.Instance->Factory().CreateObjectByClassID(
            IDBLibraryImporter::IID, QStringLiteral("CSV")));
    const Ref<IPlaylist> modified = bench.Instance->Factory().CreatePlaylist();
    const Ref<IPlaylist> created = bench.Instance->Factory().CreatePlaylist();
    QElapsedTimer timer;
    timer.start();
    importer->ImportFile(bench.Access, bench.File(), modified, created, {});
    state.counters["import_s"] = TransferSeconds(timer);
    state.counters["modified"] = modified->GetCount();
    state.counters["new"] = created->GetCount();
}

} // namespace

BENCHMARK(BM_CSVExport100kVsSQLite)->Unit(benchmark::kSecond)->Iterations(1);
