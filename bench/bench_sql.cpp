// The SQL layer against each engine's own bulk client: 100,000 item rows inserted in one
// transaction through one prepared statement, and read back in one query, beside the
// same rows loaded by sqlite3 ".import", psql "\copy" and mariadb "LOAD DATA LOCAL
// INFILE"; and a prepared single-row lookup on SQLite. PostgreSQL and MariaDB are those of
// tests/fixtures (scripts/test-servers.sh start ENVFILE, then load ENVFILE): without them
// their runs are skipped.

#include "BenchSQLEngines.h"

#include "platform/sql/SQLIntf.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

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

void InsertThroughClient(benchmark::State& state, int iEngine)
{
    const int engine = iEngine;
    const TEngine e = Engine(engine);
    if (!e.Skip.isEmpty()) {
        state.SkipWithError(e.Skip.toUtf8().constData());
        return;
    }
    const QString rows = RowFile();
    SQLConnectionPtr c = CreateSQLConnection(e.ConnectionString);
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The client's own run is timed, from its start to its exit: the table made afresh
    // before it and the connection opened after it are not.
    for (auto _ : state) {
        RecreateTable(c);
        QProcess p;
        QProcessEnvironment penv = env;
        QString program;
        QStringList args;
        QByteArray input;
        if (engine == 0) {
            c.reset();
            program = QStringLiteral("sqlite3");
            args = { SQLiteFile() };
            input = QStringLiteral(".mode tabs\n.import %1 bench_items\n").arg(rows).toUtf8();
        } else if (engine == 1) {
            program = QStringLiteral("psql");
            penv.insert(QStringLiteral("PGPASSWORD"), env.value("QUORVANE_PG_PASSWORD"));
            args = { "-h", env.value("QUORVANE_PG_HOST"), "-p", env.value("QUORVANE_PG_PORT"), "-U",
                env.value("QUORVANE_PG_USER"), "-d", env.value("QUORVANE_PG_DATABASE"), "-qc",
                QStringLiteral("\\copy bench_items FROM '%1'").arg(rows) };
        } else {
            program = QStringLiteral("mariadb");
            args = { "--local-infile=1", "-h", env.value("QUORVANE_MYSQL_HOST"), "-P",
                env.value("QUORVANE_MYSQL_PORT"), "-u", env.value("QUORVANE_MYSQL_USER"),
                "-p" + env.value("QUORVANE_MYSQL_PASSWORD"), env.value("QUORVANE_MYSQL_DATABASE"),
                "-e",
                QStringLiteral("LOAD DATA LOCAL INFILE '%1' INTO TABLE bench_items").arg(rows) };
        }
        p.setProcessEnvironment(penv);
        QElapsedTimer timer;
        timer.start();
        p.start(program, args);
        p.write(input);
        p.closeWriteChannel();
        p.waitForFinished(-1);
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
        if (p.exitCode() != 0)
            state.SkipWithError(p.readAllStandardError().constData());
        if (!c)
            c = CreateSQLConnection(e.ConnectionString);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

// The same rows, kBatch to a statement: one prepared multi-row INSERT reused.
void InsertBatchedThroughLayer(benchmark::State& state, int iEngine)
{
    constexpr int kBatch = 250;
    SQLConnectionPtr c = OpenOrSkip(state, iEngine);
    if (!c)
        return;
    QString sql = QStringLiteral("INSERT INTO bench_items (idx, artist, title, duration) VALUES ");
    for (int j = 0; j < kBatch; ++j)
        sql += QStringLiteral("%1(:i%2, :a%2, :t%2, :d%2)").arg(j ? ", " : "").arg(j);
    for (auto _ : state) {
        state.PauseTiming();
        RecreateTable(c);
        state.ResumeTiming();
        ExecuteInTransaction(c, [&] {
            auto s = c->PrepareStatement(sql);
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
    }
    state.SetItemsProcessed(state.iterations() * kRows);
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
QUORVANE_SQL_BENCH(InsertBatchedThroughLayer);
QUORVANE_SQL_BENCH(ReadThroughLayer);
BENCHMARK(LookupOneRowSQLite)->Unit(benchmark::kMicrosecond);
