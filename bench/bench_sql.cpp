// The SQL layer against each engine's own bulk client: 100,000 item rows inserted in one
// transaction through one prepared statement (a row or 250 rows at a time), and read back
// in one query, beside the same rows loaded by sqlite3 ".import", psql "\copy" and
// mariadb "LOAD DATA LOCAL INFILE"; the batched insert also in turns with the client (the
// goal on PostgreSQL: at most three times the client's time); and a prepared single-row
// lookup on SQLite. PostgreSQL and MariaDB are those of tests/fixtures
// (scripts/test-servers.sh start ENVFILE, then load ENVFILE): without them their runs are
// skipped.

#include "BenchPairs.h"
#include "BenchSQLClient.h"
#include "BenchSQLEngines.h"

#include "platform/sql/SQLIntf.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kRows = 100000;

using TEngine = TBenchSQLEngine;

QTemporaryDir& Folder()
{
    static QTemporaryDir sFolder;
    return sFolder;
}

QString SQLiteFile()
{
    return Folder().filePath(QStringLiteral("bench.qvdb"));
}

TEngine Engine(int iIndex)
{
    return BenchSQLEngine(iIndex, SQLiteFile());
}

void Exec(const SQLConnectionPtr& iConnection, const QString& iSQL)
{
    iConnection->PrepareStatement(iSQL)->ExecuteUpdatePrepared();
}

void RecreateTable(const SQLConnectionPtr& iConnection)
{
    Exec(iConnection, QStringLiteral("DROP TABLE IF EXISTS bench_items"));
    Exec(iConnection,
        QStringLiteral("CREATE TABLE bench_items (idx INTEGER PRIMARY KEY, artist VARCHAR(100), "
                       "title VARCHAR(100), duration FLOAT)"));
}

QString Title(int i)
{
    return QStringLiteral("Title %1").arg(i);
}

// The rows as tab-separated text for the bulk clients, made once.
QString RowFile()
{
    static const QString path = [] {
        const QString p = Folder().filePath(QStringLiteral("rows.tsv"));
        QFile f(p);
        (void)f.open(QIODevice::WriteOnly);
        QByteArray all;
        for (int i = 1; i <= kRows; ++i)
            all += QStringLiteral("%1\tArtist %2\t%3\t%4\n")
                       .arg(i)
                       .arg(i % 977)
                       .arg(Title(i))
                       .arg(180.5)
                       .toUtf8();
        f.write(all);
        return p;
    }();
    return path;
}

// The engine's connection, or none when its server was not started (the run skipped).
SQLConnectionPtr OpenOrSkip(benchmark::State& state, int iEngine)
{
    const TEngine e = Engine(iEngine);
    if (!e.Skip.isEmpty()) {
        state.SkipWithError(e.Skip.toUtf8().constData());
        return nullptr;
    }
    return CreateSQLConnection(e.ConnectionString);
}

void InsertThroughLayer(benchmark::State& state, int iEngine)
{
    SQLConnectionPtr c = OpenOrSkip(state, iEngine);
    if (!c)
        return;
    for (auto _ : state) {
        state.PauseTiming();
        RecreateTable(c);
        state.ResumeTiming();
        ExecuteInTransaction(c, [&] {
            auto s = c->PrepareStatement(QStringLiteral(
                "INSERT INTO bench_items (idx, artist, title, duration) VALUES (:idx, :artist, "
                ":title, :duration)"));
            for (int i = 1; i <= kRows; ++i) {
                s->SetInt(1, i);
                s->SetString(2, QStringLiteral("Artist %1").arg(i % 977));
                s->SetString(3, Title(i));
                s->SetFloat(4, 180.5);
                s->ExecuteUpdatePrepared();
            }
        });
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

// One bulk load of the rows by the engine's client into the table made afresh: the
// client's own run, from its start to its exit (the table and the connection opened after
// it are not timed), negative when it failed. SQLite's client takes the file alone, so the
// connection is closed for it and opened again after.
double ClientLoadSeconds(int iEngine, SQLConnectionPtr& ioConnection)
{
    const TEngine e = Engine(iEngine);
    const QString rows = RowFile();
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    RecreateTable(ioConnection);
    QProcess p;
    QProcessEnvironment penv = env;
    QString program;
    QStringList args;
    QByteArray input;
    if (iEngine == 0) {
        ioConnection.reset();
        program = QStringLiteral("sqlite3");
        args = { SQLiteFile() };
        input = QStringLiteral(".mode tabs\n.import %1 bench_items\n").arg(rows).toUtf8();
    } else if (iEngine == 1) {
        program = BenchPsqlProgram();
        penv.insert(QStringLiteral("PGPASSWORD"), env.value("QUORVANE_PG_PASSWORD"));
        args = { "-h", env.value("QUORVANE_PG_HOST"), "-p", env.value("QUORVANE_PG_PORT"), "-U",
            env.value("QUORVANE_PG_USER"), "-d", env.value("QUORVANE_PG_DATABASE"), "-qc",
            QStringLiteral("\\copy bench_items FROM '%1'").arg(rows) };
    } else {
        program = QStringLiteral("mariadb");
        args = { "--local-infile=1", "-h", env.value("QUORVANE_MYSQL_HOST"), "-P",
            env.value("QUORVANE_MYSQL_PORT"), "-u", env.value("QUORVANE_MYSQL_USER"),
            "-p" + env.value("QUORVANE_MYSQL_PASSWORD"), env.value("QUORVANE_MYSQL_DATABASE"), "-e",
            QStringLiteral("LOAD DATA LOCAL INFILE '%1' INTO TABLE bench_items").arg(rows) };
    }
    p.setProcessEnvironment(penv);
    QElapsedTimer timer;
    timer.start();
    p.start(program, args);
    p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(-1);
    const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    if (!ioConnection)
        ioConnection = CreateSQLConnection(e.ConnectionString);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(
            stderr, "%s failed: %s\n", qPrintable(program), p.readAllStandardError().constData());
        return -1;
    }
    return seconds;
}

void InsertThroughClient(benchmark::State& state, int iEngine)
{
    SQLConnectionPtr c = OpenOrSkip(state, iEngine);
    if (!c)
        return;
    for (auto _ : state) {
        const double seconds = ClientLoadSeconds(iEngine, c);
        if (seconds < 0) {
            state.SkipWithError("the client failed");
            return;
        }
        state.SetIterationTime(seconds);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

// The rows, kBatch to a statement: the layer's insert of rows (the one a library copy
// uses) prepared once and reused, in one transaction; the seconds it took, the table made
// afresh before it not counted.
double BatchedInsertSeconds(const SQLConnectionPtr& iConnection)
{
    constexpr int kBatch = 250;
    RecreateTable(iConnection);
    QElapsedTimer timer;
    timer.start();
    ExecuteInTransaction(iConnection, [&] {
        auto s = iConnection->PrepareRowsInsert(QStringLiteral("bench_items"),
            { QStringLiteral("idx"), QStringLiteral("artist"), QStringLiteral("title"),
                QStringLiteral("duration") },
            kBatch);
        for (int i = 1; i <= kRows; i += kBatch) {
            for (int j = 0; j < kBatch; ++j) {
                s->SetInt(4 * j + 1, i + j);
                s->SetString(4 * j + 2, QStringLiteral("Artist %1").arg((i + j) % 977));
                s->SetString(4 * j + 3, Title(i + j));
                s->SetFloat(4 * j + 4, 180.5);
            }
            s->ExecuteUpdatePrepared();
        }
    });
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

void InsertBatchedThroughLayer(benchmark::State& state, int iEngine)
{
    SQLConnectionPtr c = OpenOrSkip(state, iEngine);
    if (!c)
        return;
    for (auto _ : state)
        state.SetIterationTime(BatchedInsertSeconds(c));
    state.SetItemsProcessed(state.iterations() * kRows);
}

// The batched insert in turns with the client's bulk load, the client first (three
// pairs): "ours_ms" and "ref_ms" the medians, "ratio" the client's time over ours.
void BatchedInsertVsClient(benchmark::State& state, int iEngine)
{
    SQLConnectionPtr c = OpenOrSkip(state, iEngine);
    if (!c)
        return;
    TBenchPairs pairs;
    for (auto _ : state) {
        if (!pairs.Run(
                kBenchPairs, [&] { return ClientLoadSeconds(iEngine, c); },
                [&] { return BatchedInsertSeconds(c); })) {
            state.SkipWithError("the client failed");
            return;
        }
        state.SetIterationTime(pairs.OursMedian());
    }
    pairs.Report(state, "ref", true);
}

void ReadThroughLayer(benchmark::State& state, int iEngine)
{
    SQLConnectionPtr c = OpenOrSkip(state, iEngine);
    if (!c)
        return;
    auto s = c->PrepareStatement(
        QStringLiteral("SELECT idx, artist, title, duration FROM bench_items ORDER BY idx"));
    for (auto _ : state) {
        SQLResultSetPtr r = s->ExecuteQueryPrepared();
        double sum = 0;
        while (r->Next())
            sum += r->GetFloat(4) + r->GetString(3).size();
        benchmark::DoNotOptimize(sum);
        if (r->GetCount() != kRows)
            state.SkipWithError("the insert benchmark did not leave its rows");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void LookupOneRowSQLite(benchmark::State& state)
{
    SQLConnectionPtr c = CreateSQLConnection(Engine(0).ConnectionString);
    auto s = c->PrepareStatement(QStringLiteral("SELECT title FROM bench_items WHERE idx = :idx"));
    int i = 0;
    for (auto _ : state) {
        s->SetIntByName(QStringLiteral("idx"), 1 + (i++ * 7919) % kRows);
        SQLResultSetPtr r = s->ExecuteQueryPrepared();
        if (!r->First()) {
            state.SkipWithError("no row");
            break;
        }
        benchmark::DoNotOptimize(r->GetString(1));
    }
}

} // namespace

#define QUORVANE_SQL_BENCH(fn)                                                                     \
    BENCHMARK_CAPTURE(fn, SQLite, 0)->Unit(benchmark::kMillisecond)->Iterations(3);                \
    BENCHMARK_CAPTURE(fn, PG, 1)->Unit(benchmark::kMillisecond)->Iterations(3);                    \
    BENCHMARK_CAPTURE(fn, MySQL, 2)->Unit(benchmark::kMillisecond)->Iterations(3)

BENCHMARK_CAPTURE(InsertThroughClient, SQLite, 0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(InsertThroughClient, PG, 1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(InsertThroughClient, MySQL, 2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
QUORVANE_SQL_BENCH(InsertThroughLayer);
BENCHMARK_CAPTURE(InsertBatchedThroughLayer, SQLite, 0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(InsertBatchedThroughLayer, PG, 1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(InsertBatchedThroughLayer, MySQL, 2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BatchedInsertVsClient, SQLite, 0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BatchedInsertVsClient, PG, 1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BatchedInsertVsClient, MySQL, 2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
QUORVANE_SQL_BENCH(ReadThroughLayer);
BENCHMARK(LookupOneRowSQLite)->Unit(benchmark::kMicrosecond);
