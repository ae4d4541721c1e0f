// A year's on-air log of 500,000 plays on PostgreSQL saved as the reports page saves it
// (goal: within 1.5 times psql's own): the log read from the SQL backend row by row into
// the CSV file of the log's columns, through the one function the page's CSV export calls.
// Beside it, in turns and first, psql's "\copy (SELECT ...) TO file CSV" of the same rows,
// from the client's start to its exit. "ours_s" and "psql_s" are the medians, "ratio"
// psql's time over ours (the goal: at least 1/1.5; "goal_ratio" is ratio over the goal, at
// least 1 meets it), "cpu_s" the median CPU time this process spent on ours (the server's
// own work not counted), "rows" the lines written; "write_rss_mb" is how far the process's
// resident memory rose above what it held before (no row is kept: the file adds no more
// than its buffer and the parts of rows in flight). The PostgreSQL server is the one of
// tests/fixtures (see BenchSQLEngines.h); without it the benchmark is skipped.

#include "BenchCpu.h"
#include "BenchLibraryRows.h"
#include "BenchPairs.h"
#include "BenchSQLClient.h"
#include "BenchSQLEngines.h"

#include "db/reports/ReportCSVWriter.h"
#include "db/reports/ReportCells.h"
#include "db/reports/ReportRequest.h"

#include "db/DBTestInstance.h"
#include "db/intf/PlayLogReportStreamIntf.h"
#include "db/SQLDBBackend.h"
#include "db/SchemaSetup.h"

#include "app/Factory.h"
#include "app/FactoryCreators.h"
#include "playlist/PlaylistCreators.h"

#include "core/DateTimeRoutines.h"
#include "core/PersistentStorageIntf.h"
#include "core/StringsIntf.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr int kPlays = 500000;
constexpr int kItems = 2000;
constexpr double kGoalRatio = 1 / 1.5;

// "VmRSS" or "VmHWM" of the process in MiB.
double StatusMiB(const char* iKey)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(iKey))
            return line.mid(int(qstrlen(iKey)) + 1).trimmed().split(' ').front().toDouble() / 1024;
    return -1;
}

class TReportBench {
public:
    TReportBench()
    {
        const TBenchSQLEngine e = BenchSQLEngine(1, QString());
        Skip = e.Skip.toStdString();
        if (!Skip.empty())
            return;
        fName = QStringLiteral("quorvane_test_bench_reports_%1").arg(getpid());
        fAdmin = CreateSQLConnection(e.ConnectionString);
        BenchExec(fAdmin, QStringLiteral("DROP DATABASE IF EXISTS %1").arg(fName));
        BenchExec(fAdmin, QStringLiteral("CREATE DATABASE %1").arg(fName));
        QString cs = e.ConnectionString;
        cs.replace(QRegularExpression(QStringLiteral("Database=\"[^\"]*\"")),
            QStringLiteral("Database=\"%1\"").arg(fName));
        fConnection = CreateSQLConnection(cs);
        SetupDatabase(fConnection, stPG, {}, kAdminPassword);
        BenchExec(fConnection, QStringLiteral("INSERT INTO storages (name) VALUES ('Music')"));
        fConnection->BeginTransaction();
        BenchInsertLibraryItems(fConnection, kItems);
        // A play every 63 seconds of 2026, in three studios.
        BenchExec(fConnection,
            QStringLiteral("INSERT INTO playlistlog (starttime, station, studio, item, uniqueid, "
                           "duration, listeners_start, listeners_stop) SELECT TIMESTAMP "
                           "'2026-01-01' + g * INTERVAL '63 seconds', 1, 'Studio ' || (g %% 3), "
                           "1 + g %% %1, 'p' || g, 120.25 + g %% 180, 100 + g %% 50, 90 + g %% 60 "
                           "FROM generate_series(0, %2) g")
                .arg(kItems)
                .arg(kPlays - 1)
                .replace(QStringLiteral("%%"), QStringLiteral("%")));
        fConnection->CommitTransaction();
        BenchExec(fConnection, QStringLiteral("VACUUM ANALYZE"));
        fFactory = std::make_unique<TFactory>(fInstance->Instance(), PlaylistFactoryCreators());
        fInstance->UseFactory(fFactory.get());
        RegisterPlaylistItemClasses(Ref<IFactory>(fFactory.get()));
        fBackend = Ref<IDBBackend>(NewObject<TSQLDBBackend>(fInstance->Instance(), stPG,
            fConnection, TDBAuthData::NewCredentials(QStringLiteral("admin"), kAdminPassword), 25));
    }
    ~TReportBench()
    {
        fBackend = nullptr;
        if (fFactory)
            fFactory->ReleaseInstance();
        fConnection.reset();
        if (fAdmin)
            BenchExec(fAdmin, QStringLiteral("DROP DATABASE IF EXISTS %1").arg(fName));
    }

    // The report of 2026 as the page asks for it, read into its CSV file; seconds.
    double Ours()
    {
        const Ref<IPlayLogReportStream> stream = Supports<IPlayLogReportStream>(fBackend);
        if (!stream)
            return -1;
        // The file's own memory: the peak is counted again from here.
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (clear.open(QIODevice::WriteOnly))
            clear.write("5");
        clear.close();
        const double before = StatusMiB("VmRSS:");
        QElapsedTimer timer;
        timer.start();
        const double cpuStart = CpuSeconds(RUSAGE_SELF);
        TReportRequest request;
        request.HasFirstDay = request.HasLastDay = true;
        request.FirstDay = EncodeDateTime(2026, 1, 1);
        request.LastDay = EncodeDateTime(2026, 12, 31);
        TDBRequest r;
        r.Method = QStringLiteral("GET");
        r.Document = QStringLiteral("/playlistlog");
        r.Station = QStringLiteral("1");
        r.Parameters = request.Parameters();
        TReportCells cells;
        cells.SetPeriod(request.PeriodDays());
        Rows = TReportCSVWriter::SaveLog(fFolder.filePath(QStringLiteral("ours.csv")), cells,
            TReportCells::VisibleColumns(rtLog), *stream, r, false);
        const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        CpuSeconds_.push_back(CpuSeconds(RUSAGE_SELF) - cpuStart);
        WriteRSSMiB = std::max(WriteRSSMiB, StatusMiB("VmHWM:") - before);
        return seconds;
    }
    double Reference()
    {
        const QString file = fFolder.filePath(QStringLiteral("psql.csv"));
        const double seconds = BenchRunSQLClient(1, QString(), fName,
            QStringLiteral("\\copy (SELECT l.starttime, i.idx, i.title, i.artist, i.type, "
                           "l.duration, l.studio, l.listeners_start, l.listeners_stop FROM "
                           "playlistlog l LEFT JOIN items i ON i.idx=l.item WHERE l.station=1 "
                           "AND l.starttime>='2026-01-01' AND l.starttime<'2027-01-01' ORDER BY "
                           "l.starttime) TO '%1' CSV\n")
                .arg(file));
        return QFileInfo(file).size() > 0 ? seconds : -1;
    }

    std::string Skip;
    int Rows = 0;
    std::vector<double> CpuSeconds_;
    double WriteRSSMiB = 0;

private:
    QTemporaryDir fFolder;
    Ref<TDBTestInstance> fInstance { new TDBTestInstance };
    std::unique_ptr<TFactory> fFactory;
    SQLConnectionPtr fAdmin;
    SQLConnectionPtr fConnection;
    Ref<IDBBackend> fBackend;
    QString fName;
};

void BM_ReportYearToCSVVsPsql(benchmark::State& state)
{
    TReportBench bench;
    TBenchPairs pairs;
    if (!BenchRunPairsOf(state, bench, pairs, "a report failed"))
        return;
    pairs.Report(state, "psql");
    state.counters["goal_ratio"] = pairs.Ratio() / kGoalRatio;
    state.counters["rows"] = bench.Rows;
    state.counters["write_rss_mb"] = bench.WriteRSSMiB;
    state.counters["cpu_s"] = BenchMedian(bench.CpuSeconds_);
}
BENCHMARK(BM_ReportYearToCSVVsPsql)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
