// The routes of the SQL backend on each engine, whole requests through the backend, in a
// library of 100,000 items: a text search (goal: under 50 ms) and the listing of a folder
// of 10,000 items (under 100 ms); a day of 24 hour playlists of 15 items read hour by hour
// (under 50 ms); a week of play log, 2,000 plays of a start and a stop request each (under
// 200 ms: 2,000 start records in one request, their stop records in another; the same one
// record a request is timed too). The goals are for SQLite and PostgreSQL on loopback; MariaDB runs
// too. PostgreSQL and MariaDB are those of tests/fixtures (see BenchSQLEngines.h); without them
// their runs are skipped.
//
// Beside ours stands the engine's own time, in turns with ours, the engine first. For the
// search and the folder it is the time of the statement that collects the items:
// PostgreSQL's EXPLAIN ANALYZE "Execution Time", MariaDB's ANALYZE FORMAT=JSON
// "r_total_time_ms", and for SQLite the sqlite3 client's ".timer" (it has no EXPLAIN
// ANALYZE), with "uses_index" telling whether the engine's plan reads an index and the
// label its first line. On SQLite "engine_reads_ms" is the engine's own time of all the
// statements of our request, run again in turns with ours on a bare connection, every row
// stepped and every cell read, with none of our work (see BenchSQLiteReads.h); "statements"
// their number. For the day and the week it is the engine's own client (sqlite3,
// psql, mariadb) running the same statements, from its start to its exit. "ours_ms" and
// "engine_ms" or "client_ms" are the medians, "ratio" the engine's time over ours,
// "budget_ratio" the goal over ours; for the search and the folder "ours_cpu_ms" is the
// median of our own thread's processor time and, on PostgreSQL, "server_cpu_ms" that of the
// server processes serving our connection, a second session of it included (read from
// /proc: the server runs on this machine).
// Every run is labelled with the machine's load
// average. With QUORVANE_BENCH_SQLITE_ANALYZE set, the SQLite library gets its statistics
// (ANALYZE) as well, which changes the plans of its item loads.

#include "BenchLibraryRows.h"
#include "BenchPairs.h"
#include "BenchSQLClient.h"
#include "BenchSQLEngines.h"
#include "BenchSQLiteReads.h"

#include "core/InstanceDataIntf.h"
#include "db/DBTestInstance.h"

#include "app/Factory.h"
#include "app/FactoryCreators.h"
#include "core/PersistentStorageIntf.h"
#include "core/StringsIntf.h"
#include "core/DateTimeRoutines.h"
#include "core/FactoryIntf.h"
#include "playlist/intf/PlaylistListIntf.h"
#include "platform/sql/SQLValues.h"
#include "db/SQLDBBackend.h"
#include "db/SchemaSetup.h"
#include "playlist/PlaylistCreators.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <time.h>
#include <unistd.h>

namespace {

constexpr int kItems = 100000;
constexpr int kFolderItems = 10000;
constexpr int kPairs = 7;

QString Label(int iEngine)
{
    return QStringLiteral("%1, load %2").arg(BenchSQLEngineName(iEngine)).arg(BenchLoadAverage());
}

// A library database on one engine with a backend signed in, made once per run.
class TRouteLibrary {
public:
    explicit TRouteLibrary(int iEngine)
    {
        const TBenchSQLEngine e = BenchSQLEngine(iEngine, File());
        Skip = e.Skip;
        if (!Skip.isEmpty())
            return;
        ServerType = iEngine == 0 ? stSQLite : iEngine == 1 ? stPG : stMySQL;
        QString cs = e.ConnectionString;
        if (iEngine != 0) {
            fName = QStringLiteral("quorvane_test_bench_routes_%1").arg(getpid());
            fAdmin = CreateSQLConnection(cs);
            BenchExec(fAdmin, QStringLiteral("DROP DATABASE IF EXISTS %1").arg(fName));
            BenchExec(fAdmin, QStringLiteral("CREATE DATABASE %1").arg(fName));
            cs.replace(QRegularExpression(QStringLiteral("Database=\"[^\"]*\"")),
                QStringLiteral("Database=\"%1\"").arg(fName));
        }
        Connection = CreateSQLConnection(cs);
        SetupDatabase(Connection, ServerType, {}, kAdminPassword);
        BenchExec(Connection, QStringLiteral("INSERT INTO storages (name) VALUES ('Music')"));
        Connection->BeginTransaction();
        BenchInsertLibraryItems(Connection, kItems);
        // Every item in one of ten folders, the listed one (1) every tenth item spread over
        // the library, and every fiftieth in an eleventh folder too, whose name comes first.
        BenchExec(Connection,
            QStringLiteral("INSERT INTO folders (name) VALUES ('Rock'), ('Pop'), ('Jazz'), "
                           "('Soul'), ('Folk'), ('Blues'), ('Metal'), ('Punk'), ('Funk'), "
                           "('Disco'), ('Best of')"));
        BenchExec(Connection,
            QStringLiteral("INSERT INTO item_folders (item, folder) SELECT idx, 1 + idx % 10 "
                           "FROM items"));
        BenchExec(Connection,
            QStringLiteral("INSERT INTO item_folders (item, folder) SELECT idx, 11 FROM items "
                           "WHERE idx % 50 = 0"));
        Connection->CommitTransaction();
        // A PostgreSQL library in use has its statistics and its map of the pages all
        // transactions see (autovacuum takes both); the program never takes statistics on
        // SQLite, so its libraries have none unless QUORVANE_BENCH_SQLITE_ANALYZE asks for
        // them here.
        if (ServerType == stPG)
            BenchExec(Connection, QStringLiteral("VACUUM ANALYZE"));
        else if (qEnvironmentVariableIsSet("QUORVANE_BENCH_SQLITE_ANALYZE"))
            BenchExec(Connection, QStringLiteral("ANALYZE"));
        fFactory = std::make_unique<TFactory>(fInstance->Instance(), PlaylistFactoryCreators());
        if (ServerType == stPG) {
            SQLResultSetPtr r
                = Connection->PrepareStatement(QStringLiteral("SELECT pg_backend_pid()"))
                      ->ExecuteQueryPrepared();
            if (r->First())
                fServerProcess = r->GetInt(1);
        }
        fInstance->UseFactory(fFactory.get());
        RegisterPlaylistItemClasses(Ref<IFactory>(fFactory.get()));
        Backend = Ref<IDBBackend>(NewObject<TSQLDBBackend>(fInstance->Instance(), ServerType,
            Connection, TDBAuthData::NewCredentials(QStringLiteral("admin"), kAdminPassword), 25));
    }
    ~TRouteLibrary()
    {
        Backend = nullptr;
        if (fFactory)
            fFactory->ReleaseInstance();
        Connection.reset();
        if (fAdmin)
            BenchExec(fAdmin, QStringLiteral("DROP DATABASE %1").arg(fName));
    }

    Ref<IPersistentStorage> Request(const QString& iMethod, const QString& iPath,
        const QStringList& iParameters = {}, const Ref<IPersistentStorage>& iUpload = {})
    {
        TDBRequest r;
        r.Method = iMethod;
        r.Document = iPath;
        r.Station = QStringLiteral("1");
        r.Parameters = CreateStrings();
        r.Parameters->AddStringArray(iParameters);
        r.UploadDocument = iUpload;
        return Backend->ProcessRequest(r, nullptr);
    }
    // GET /items with the parameters: its time in seconds and the number of items. The
    // processor time of this thread goes to ItemsCPU.
    double Items(const QStringList& iParameters, int& oCount)
    {
        const double cpu = ThreadCPUSeconds();
        // Our connection's server process and any other of the library's database (a
        // second session of the connection's); one that comes during the request has
        // worked for it alone.
        std::vector<pid_t> processes = ServerProcesses();
        std::vector<double> before;
        for (const pid_t process : processes)
            before.push_back(ServerCPUSeconds(process));
        QElapsedTimer timer;
        timer.start();
        Ref<IPersistentStorage> answer
            = Request(QStringLiteral("GET"), QStringLiteral("/items"), iParameters);
        oCount = answer->AsArray()->GetCount();
        answer = nullptr;
        const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        ItemsCPU.push_back(ThreadCPUSeconds() - cpu);
        if (fServerProcess > 0) {
            for (const pid_t process : ServerProcesses())
                if (std::find(processes.begin(), processes.end(), process) == processes.end()) {
                    processes.push_back(process);
                    before.push_back(0);
                }
            double server = 0;
            for (std::size_t i = 0; i < processes.size(); ++i)
                server += ServerCPUSeconds(processes[i]) - before[i];
            ServerCPU.push_back(server);
        }
        return seconds;
    }
    // The server processes of the library's database: ours and the sessions beside it.
    std::vector<pid_t> ServerProcesses() const
    {
        std::vector<pid_t> processes;
        if (fServerProcess <= 0)
            return processes;
        processes.push_back(fServerProcess);
        SQLResultSetPtr r
            = fAdmin
                  ->PrepareStatement(QStringLiteral("SELECT pid FROM pg_stat_activity "
                                                    "WHERE datname = '%1'")
                                         .arg(fName))
                  ->ExecuteQueryPrepared();
        for (bool more = r->First(); more; more = r->Next())
            if (r->GetInt(1) != fServerProcess)
                processes.push_back(r->GetInt(1));
        return processes;
    }
    // The processor time of the server process so far (0 where it cannot be read): the
    // first field of its scheduler statistics, in ns.
    static double ServerCPUSeconds(pid_t iProcess)
    {
        QFile file(QStringLiteral("/proc/%1/schedstat").arg(iProcess));
        if (!file.open(QIODevice::ReadOnly))
            return 0;
        return file.readAll().split(' ').value(0).toDouble() / 1e9;
    }
    static double ThreadCPUSeconds()
    {
        timespec t {};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
    }
    // What Items took of this thread's processor time, run by run: on a loaded machine it
    // varies less than the time on the clock (on the servers their own work is not in it).
    std::vector<double> ItemsCPU;
    // The same of the server process, where it is read.
    std::vector<double> ServerCPU;
    // The engine's own client runs the script: its time from start to exit in seconds,
    // negative when it failed.
    double RunClient(const QString& iScript) const
    {
        return BenchRunSQLClient(ServerType == stSQLite ? 0
                : ServerType == stPG                    ? 1
                                                        : 2,
            File(), fName, iScript);
    }
    const Ref<IInstanceData>& Instance() { return fInstance->Instance(); }
    QString File() const { return fFolder.filePath(QStringLiteral("bench.qvdb")); }

    // The engine's own time of the statement in seconds (negative when it cannot tell), and
    // whether its plan reads an index.
    double EngineTime(const QString& iSQL, bool& oIndex)
    {
        QStringList& plan = Plan;
        plan.clear();
        double ms = -1;
        if (ServerType == stPG) {
            SQLResultSetPtr r
                = Connection->PrepareStatement(QStringLiteral("EXPLAIN ANALYZE ") + iSQL)
                      ->ExecuteQueryPrepared();
            for (bool more = r->First(); more; more = r->Next())
                plan << r->GetString(1);
            static const QRegularExpression sTime(QStringLiteral(R"(Execution Time: ([\d.]+) ms)"));
            const QRegularExpressionMatch m = sTime.match(plan.join(u'\n'));
            if (m.hasMatch())
                ms = m.captured(1).toDouble();
            oIndex = plan.join(u'\n').contains(QLatin1String("Index"));
            // The indices the plan reads, for the label.
            static const QRegularExpression sIndex(
                QStringLiteral(R"(Index(?: Only)? Scan on (\w+))"));
            QStringList indices;
            for (const QString& line : plan) {
                const QRegularExpressionMatch scan = sIndex.match(line);
                if (scan.hasMatch() && !indices.contains(scan.captured(1)))
                    indices << scan.captured(1);
            }
            PlanIndices = indices.join(QStringLiteral(" "));
        } else if (ServerType == stMySQL) {
            // The driver cannot fetch what ANALYZE answers: the server's own client can.
            const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            QProcessEnvironment penv = env;
            penv.insert(
                QStringLiteral("MYSQL_PWD"), env.value(QStringLiteral("QUORVANE_MYSQL_PASSWORD")));
            QProcess p;
            p.setProcessEnvironment(penv);
            p.start(QStringLiteral("mariadb"),
                { QStringLiteral("-N"), QStringLiteral("-B"), QStringLiteral("-r"),
                    QStringLiteral("-h"), env.value(QStringLiteral("QUORVANE_MYSQL_HOST")),
                    QStringLiteral("-P"), env.value(QStringLiteral("QUORVANE_MYSQL_PORT")),
                    QStringLiteral("-u"), env.value(QStringLiteral("QUORVANE_MYSQL_USER")), fName,
                    QStringLiteral("-e"), QStringLiteral("ANALYZE FORMAT=JSON ") + iSQL });
            p.waitForFinished(-1);
            const QString json = QString::fromUtf8(p.readAllStandardOutput());
            static const QRegularExpression sTime(
                QStringLiteral(R"("r_total_time_ms":\s*([\d.]+))"));
            const QRegularExpressionMatch m = sTime.match(json);
            if (m.hasMatch())
                ms = m.captured(1).toDouble();
            oIndex = json.contains(QLatin1String("\"key\""));
        } else {
            SQLResultSetPtr r
                = Connection->PrepareStatement(QStringLiteral("EXPLAIN QUERY PLAN ") + iSQL)
                      ->ExecuteQueryPrepared();
            for (bool more = r->First(); more; more = r->Next())
                plan << r->GetString(4);
            oIndex = plan.join(u'\n').contains(QLatin1String("INDEX"));
            QProcess p;
            p.start(QStringLiteral("sqlite3"), { QStringLiteral("-batch"), File() });
            p.write(
                (QStringLiteral(".output /dev/null\n.timer on\n") + iSQL + QStringLiteral(";\n"))
                    .toUtf8());
            p.closeWriteChannel();
            p.waitForFinished(-1);
            static const QRegularExpression sTime(QStringLiteral(R"(Run Time: real ([\d.]+))"));
            const QRegularExpressionMatch m = sTime.match(
                QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()));
            if (m.hasMatch())
                ms = m.captured(1).toDouble() * 1e3;
        }
        return ms < 0 ? -1 : ms / 1e3;
    }

    QString Skip;
    TDBSQLServerType ServerType = stSQLite;
    SQLConnectionPtr Connection;
    Ref<IDBBackend> Backend;
    // The engine's plan of the last statement timed, where it tells one (not MariaDB), and
    // on PostgreSQL the indices it reads.
    QStringList Plan;
    QString PlanIndices;

private:
    QTemporaryDir fFolder;
    QString fName;
    SQLConnectionPtr fAdmin;
    Ref<TDBTestInstance> fInstance { new TDBTestInstance };
    pid_t fServerProcess = 0;
    std::unique_ptr<TFactory> fFactory;
};

std::unique_ptr<TRouteLibrary> sLibraries[3];

TRouteLibrary& Library(int iEngine)
{
    if (!sLibraries[iEngine])
        sLibraries[iEngine] = std::make_unique<TRouteLibrary>(iEngine);
    return *sLibraries[iEngine];
}

// The library of the run's engine, or none when its engine is skipped (the run is then
// marked so).
TRouteLibrary* LibraryOf(benchmark::State& state)
{
    TRouteLibrary& library = Library(int(state.range(0)));
    if (library.Skip.isEmpty())
        return &library;
    state.SkipWithError(library.Skip.toUtf8().constData());
    return nullptr;
}

// Ours and the engine's time of the statement in turns; iCount the items ours must list.
void RunPairs(benchmark::State& state, const QStringList& iParameters, const QString& iSQL,
    int iCount, double iBudgetMs)
{
    const int engine = int(state.range(0));
    TRouteLibrary* found = LibraryOf(state);
    if (!found)
        return;
    TRouteLibrary& library = *found;
    bool index = false;
    const auto ours = [&]() -> double {
        int count = 0;
        const double seconds = library.Items(iParameters, count);
        return count == iCount ? seconds : -1;
    };
    // The first runs meet cold caches of the server and of the item classes.
    ours();
    library.EngineTime(iSQL, index);
    // On SQLite the statements of a request as it runs warm, for the engine's own time of
    // all of them.
    std::vector<std::string> statements;
    std::unique_ptr<TBenchSQLiteReads> reads;
    std::vector<double> readTimes;
    if (library.ServerType == stSQLite) {
        TBenchSQLiteReads::Start();
        ours();
        statements = TBenchSQLiteReads::Stop();
        // None recorded (the driver's engine is not the one hooked): no such figure.
        if (!statements.empty()) {
            reads = std::make_unique<TBenchSQLiteReads>(library.File());
            reads->Replay(statements);
        }
    }
    library.ItemsCPU.clear();
    library.ServerCPU.clear();
    TBenchPairs pairs;
    const auto engineTimes = [&]() -> double {
        if (reads) {
            const double seconds = reads->Replay(statements);
            if (seconds < 0)
                return -1;
            readTimes.push_back(seconds);
        }
        return library.EngineTime(iSQL, index);
    };
    for (auto _ : state) {
        if (!pairs.Run(kPairs, engineTimes, ours)) {
            state.SkipWithError("a run failed or listed other items");
            return;
        }
        state.SetIterationTime(pairs.OursMedian());
    }
    pairs.Report(state, "engine", true);
    if (!readTimes.empty()) {
        state.counters["engine_reads_ms"] = BenchMedian(readTimes) * 1e3;
        state.counters["statements"] = double(statements.size());
    }
    state.counters["ours_cpu_ms"] = BenchMedian(library.ItemsCPU) * 1e3;
    if (!library.ServerCPU.empty())
        state.counters["server_cpu_ms"] = BenchMedian(library.ServerCPU) * 1e3;
    state.counters["budget_ratio"] = iBudgetMs / (pairs.OursMedian() * 1e3);
    state.counters["uses_index"] = index ? 1 : 0;
    state.SetLabel((Label(engine) + QStringLiteral(", plan: ")
        + (library.Plan.isEmpty() ? QStringLiteral("-") : library.Plan.first().trimmed())
        + (library.PlanIndices.isEmpty() ? QString()
                                         : QStringLiteral(", indices: ") + library.PlanIndices))
                       .toStdString());
}

// One word, a prefix of the titles of 11 items ("Title 4242", "Title 42420" ...).
void BM_TextSearch100k(benchmark::State& state)
{
    const bool pg = int(state.range(0)) == 1;
    const QString like = pg ? QStringLiteral("ILIKE") : QStringLiteral("LIKE");
    RunPairs(state, { QStringLiteral("search=Title 4242"), QStringLiteral("fields=Artist,Title") },
        QStringLiteral("SELECT idx FROM items WHERE artist %1 'Title 4242%' ESCAPE '!' OR title "
                       "%1 'Title 4242%' ESCAPE '!'")
            .arg(like),
        11, 50);
}

// The search browser's request: every field (a word anywhere, each word of the text, in
// the items and their attributes), the first 100 hits with their icons. "Title 3" is in
// every item's title and "3" in a third of them.
void BM_BrowserSearch100k(benchmark::State& state)
{
    const bool pg = int(state.range(0)) == 1;
    const QString like = pg ? QStringLiteral("ILIKE") : QStringLiteral("LIKE");
    // As the route asks: PostgreSQL the matching attributes once, the others each item's.
    const QString attributes = pg
        ? QStringLiteral("i.idx IN (SELECT a.item FROM item_attributes a WHERE a.value %1 "
                         "'%%2%' ESCAPE '!')")
        : QStringLiteral("EXISTS (SELECT 1 FROM item_attributes a WHERE a.item=i.idx AND "
                         "a.value %1 '%%2%' ESCAPE '!')");
    const QString word
        = QStringLiteral(
              "(i.artist %1 '%%2%' ESCAPE '!' OR i.title %1 '%%2%' ESCAPE '!' OR i.comment %1 "
              "'%%2%' ESCAPE '!' OR i.externalid %1 '%%2%' ESCAPE '!' OR ")
        + attributes + u')';
    RunPairs(state,
        { QStringLiteral("search=Title 3"),
            QStringLiteral("fields=Artist,Title,Comment,Duration,ID,ExternalID,"
                           "StandardAttributes,AllAttributes,FullText,Advanced"),
            QStringLiteral("icons=true"), QStringLiteral("limit=100") },
        QStringLiteral("SELECT i.idx FROM items i WHERE %1 AND (i.idx=3 OR %2) LIMIT 100")
            .arg(word.arg(like, QStringLiteral("Title")), word.arg(like, QStringLiteral("3"))),
        100, 200);
}

void BM_FolderList10000(benchmark::State& state)
{
    RunPairs(state, { QStringLiteral("folder=1") },
        QStringLiteral("SELECT item FROM item_folders WHERE folder=1"), kFolderItems, 100);
}

constexpr int kHours = 24;
constexpr int kHourItems = 15;
constexpr int kWeekPlays = 2000;

QString HourPath(int iHour)
{
    return QStringLiteral("/playlists/2026/03/02/%1").arg(iHour);
}

// A day of hour playlists of library items, saved once per library.
void SaveDay(TRouteLibrary& ioLibrary)
{
    static bool sSaved[3] = {};
    bool& saved = sSaved[ioLibrary.ServerType == stSQLite ? 0
            : ioLibrary.ServerType == stPG                ? 1
                                                          : 2];
    if (saved)
        return;
    saved = true;
    const Ref<IFactory> factory = ioLibrary.Instance()->GetFactory();
    for (int h = 0; h < kHours; ++h) {
        Ref<IPlaylist> playlist = factory->CreatePlaylist();
        for (int k = 0; k < kHourItems; ++k)
            playlist->Add(factory->CreatePlaylistItemFromPersistentObject(
                ioLibrary
                    .Request(QStringLiteral("GET"),
                        QStringLiteral("/items/%1").arg(h * kHourItems + k + 1))
                    ->AsObject()));
        Ref<IPersistentObject> body = playlist->Save(0)->AsObject();
        body->SetValue(QStringLiteral("VersionInfo"), CreatePersistentObject());
        ioLibrary.Request(QStringLiteral("PUT"), HourPath(h), {}, body);
    }
}

// The statements of loading the day as the client is given them: per hour the IDs into a
// table, the look for container content, the items' rows, attributes, cue markers, icons,
// cue data and content, the entries and the version record.
QString ClientDayScript(TDBSQLServerType iServerType)
{
    QStringList s;
    for (int h = 0; h < kHours; ++h) {
        const QString where = QStringLiteral("station=1 AND slot='%1' AND subplaylist=0")
                                  .arg(SQLDateTimeText(EncodeDateTime(2026, 3, 2, h)));
        const QString in = QStringLiteral(" WHERE item IN (SELECT idx FROM w)");
        s << QStringLiteral("BEGIN")
          << QStringLiteral("CREATE TEMPORARY TABLE w (idx INT%1, requested INT)")
                 .arg(iServerType == stPG ? QString() : QStringLiteral(" PRIMARY KEY"))
          << QStringLiteral("INSERT INTO w (idx, requested) SELECT DISTINCT idx, 1 FROM (SELECT "
                            "item AS idx FROM playlist WHERE %1) s WHERE idx IS NOT NULL")
                 .arg(where)
          << QStringLiteral("SELECT DISTINCT subitem FROM item_containercontent") + in
          << QStringLiteral("SELECT t.idx, t.requested, i.* FROM w t JOIN items i ON i.idx=t.idx")
          << QStringLiteral("SELECT item, name, value FROM item_attributes") + in
          << QStringLiteral("SELECT item, type, value FROM item_cuemarkers") + in
          << QStringLiteral("SELECT item, filename, data FROM item_icons") + in
          << QStringLiteral("SELECT item, class, xmldata FROM item_cuedata") + in
          << QStringLiteral("SELECT item, pos, subitem, xmldata FROM item_containercontent") + in
                + QStringLiteral(" ORDER BY item, pos")
          << QStringLiteral("DROP TABLE w")
          << QStringLiteral("SELECT item, xmldata, timing, fixtime, state, uniqueid FROM playlist "
                            "WHERE %1 ORDER BY pos")
                 .arg(where)
          << QStringLiteral("SELECT version, edit_user, edit_computer, edit_time FROM "
                            "playlist_info WHERE %1")
                 .arg(where)
          << QStringLiteral("COMMIT");
    }
    return s.join(QStringLiteral(";\n")) + QStringLiteral(";\n");
}

// A day of 24 hour playlists of 15 items each, read hour by hour through the backend.
void BM_PlaylistDay(benchmark::State& state)
{
    const int engine = int(state.range(0));
    TRouteLibrary* found = LibraryOf(state);
    if (!found)
        return;
    TRouteLibrary& library = *found;
    SaveDay(library);
    const auto ours = [&]() -> double {
        QElapsedTimer timer;
        timer.start();
        int items = 0;
        for (int h = 0; h < kHours; ++h)
            items += library.Request(QStringLiteral("GET"), HourPath(h))
                         ->AsObject()
                         ->FindArrayOrEmpty(QStringLiteral("Items"))
                         ->GetCount();
        const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        return items == kHours * kHourItems ? seconds : -1;
    };
    const QString script = ClientDayScript(library.ServerType);
    ours();
    library.RunClient(script);
    TBenchPairs pairs;
    for (auto _ : state) {
        if (!pairs.Run(
                kPairs, [&] { return library.RunClient(script); }, ours)) {
            state.SkipWithError("a run failed or loaded other items");
            return;
        }
        state.SetIterationTime(pairs.OursMedian());
    }
    pairs.Report(state, "client", true);
    state.counters["budget_ratio"] = 50 / (pairs.OursMedian() * 1e3);
    state.SetLabel(Label(engine).toStdString());
}

Ref<IPersistentObject> StartRecord(const QString& iID, int iPlay, TDateTime iMonday)
{
    Ref<IPersistentObject> start = CreatePersistentObject();
    start->SetString(
        QStringLiteral("Time"), DateTimeToISO8601(iMonday + iPlay * (7.0 / kWeekPlays)));
    start->SetString(QStringLiteral("Station"), QStringLiteral("1"));
    start->SetString(QStringLiteral("Item"), QString::number(iPlay % 5000 + 1));
    start->SetString(QStringLiteral("PlaybackID"), iID);
    return start;
}

Ref<IPersistentObject> StopRecord(const QString& iID, int iPlay)
{
    Ref<IPersistentObject> stop = CreatePersistentObject();
    stop->SetString(QStringLiteral("Item"), QString::number(iPlay % 5000 + 1));
    stop->SetString(QStringLiteral("PlaybackID"), iID);
    stop->SetNumber(QStringLiteral("Duration"), 180);
    return stop;
}

// The SQL text of a play's start values and of its stop values, for the client.
QString StartValues(int iPlay, const QString& iID, TDateTime iMonday)
{
    return QStringLiteral("('%1', 1, '', %2, %3, 0)")
        .arg(SQLDateTimeText(iMonday + iPlay * (7.0 / kWeekPlays)))
        .arg(iPlay % 5000 + 1)
        .arg(iID);
}

void RunPlayLogPairs(benchmark::State& state, const std::function<double()>& iClient,
    const std::function<double()>& iOurs, int iPairs)
{
    TBenchPairs pairs;
    for (auto _ : state) {
        if (!pairs.Run(iPairs, iClient, iOurs)) {
            state.SkipWithError("a run failed");
            return;
        }
        state.SetIterationTime(pairs.OursMedian());
    }
    pairs.Report(state, "client", true);
    state.counters["budget_ratio"] = 200 / (pairs.OursMedian() * 1e3);
    state.SetLabel(Label(int(state.range(0))).toStdString());
}

// A week of play log, 2,000 plays, as the routes take many records at once: one request
// with the 2,000 start records, one with their stop records. Beside it the client runs
// the statements the routes run: the look-up of the logged playback IDs and the multi-row
// inserts in one transaction, the stops into a temporary table and one update joined to
// it in another.
void BM_PlayLogWeek(benchmark::State& state)
{
    TRouteLibrary* found = LibraryOf(state);
    if (!found)
        return;
    TRouteLibrary& library = *found;
    int run = 0;
    const TDateTime monday = EncodeDateTime(2026, 3, 2);
    const auto ours = [&]() -> double {
        ++run;
        Ref<IPersistentArray> starts = CreatePersistentArray();
        Ref<IPersistentArray> stops = CreatePersistentArray();
        for (int i = 0; i < kWeekPlays; ++i) {
            const QString id = QStringLiteral("r%1-%2").arg(run).arg(i);
            starts->Add(StartRecord(id, i, monday));
            stops->Add(StopRecord(id, i));
        }
        QElapsedTimer timer;
        timer.start();
        library.Request(QStringLiteral("POST"), QStringLiteral("/playlistlog/start"), {}, starts);
        library.Request(QStringLiteral("POST"), QStringLiteral("/playlistlog/stop"), {}, stops);
        return static_cast<double>(timer.nsecsElapsed()) / 1e9;
    };
    const bool mysql = library.ServerType == stMySQL;
    const auto client = [&]() -> double {
        ++run;
        QStringList s;
        s << QStringLiteral("BEGIN");
        constexpr int kRun = 100;
        for (int first = 0; first < kWeekPlays; first += kRun) {
            QStringList ids;
            QStringList rows;
            for (int i = first; i < first + kRun; ++i) {
                const QString id = QStringLiteral("'c%1-%2'").arg(run).arg(i);
                ids << id;
                rows << StartValues(i, id, monday);
            }
            s << QStringLiteral("SELECT item, uniqueid FROM playlistlog WHERE uniqueid IN (%1)")
                     .arg(ids.join(QStringLiteral(", ")))
              << QStringLiteral("INSERT INTO playlistlog (starttime, station, studio, item, "
                                "uniqueid, listeners_start) VALUES ")
                    + rows.join(QStringLiteral(", "));
        }
        s << QStringLiteral("COMMIT") << QStringLiteral("BEGIN")
          << QStringLiteral("CREATE TEMPORARY TABLE w (idx INT, uniqueid %1, duration FLOAT, "
                            "listeners INT)")
                 .arg(mysql ? QStringLiteral("VARCHAR(2048)") : QStringLiteral("VARCHAR"));
        for (int first = 0; first < kWeekPlays; first += kRun) {
            QStringList rows;
            for (int i = first; i < first + kRun; ++i)
                rows << QStringLiteral("(%1, 'c%2-%3', 180, 0)").arg(i % 5000 + 1).arg(run).arg(i);
            s << QStringLiteral("INSERT INTO w (idx, uniqueid, duration, listeners) VALUES ")
                    + rows.join(QStringLiteral(", "));
        }
        s << (mysql ? QStringLiteral("UPDATE playlistlog l JOIN w t ON l.item=t.idx AND "
                                     "l.uniqueid=t.uniqueid SET l.duration=t.duration, "
                                     "l.listeners_stop=t.listeners")
                    : QStringLiteral("UPDATE playlistlog SET duration=t.duration, "
                                     "listeners_stop=t.listeners FROM w t WHERE "
                                     "playlistlog.item=t.idx AND playlistlog.uniqueid=t.uniqueid"))
          << QStringLiteral("DROP TABLE w") << QStringLiteral("COMMIT");
        return library.RunClient(s.join(QStringLiteral(";\n")) + QStringLiteral(";\n"));
    };
    RunPlayLogPairs(state, client, ours, kPairs);
}

// The same week one record a request, as a playout sends each play when it happens (a
// transaction each); beside it the client runs the same statements, each record in its
// own transaction.
void BM_PlayLogWeekOneByOne(benchmark::State& state)
{
    TRouteLibrary* found = LibraryOf(state);
    if (!found)
        return;
    TRouteLibrary& library = *found;
    int run = 0;
    const TDateTime monday = EncodeDateTime(2026, 3, 2);
    const auto ours = [&]() -> double {
        ++run;
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < kWeekPlays; ++i) {
            const QString id = QStringLiteral("o%1-%2").arg(run).arg(i);
            library.Request(QStringLiteral("POST"), QStringLiteral("/playlistlog/start"), {},
                StartRecord(id, i, monday));
            library.Request(
                QStringLiteral("POST"), QStringLiteral("/playlistlog/stop"), {}, StopRecord(id, i));
        }
        return static_cast<double>(timer.nsecsElapsed()) / 1e9;
    };
    const auto client = [&]() -> double {
        ++run;
        QStringList s;
        for (int i = 0; i < kWeekPlays; ++i) {
            const QString id = QStringLiteral("'d%1-%2'").arg(run).arg(i);
            const int item = i % 5000 + 1;
            s << QStringLiteral("BEGIN")
              << QStringLiteral("SELECT item, uniqueid FROM playlistlog WHERE uniqueid IN (%1)")
                     .arg(id)
              << QStringLiteral("INSERT INTO playlistlog (starttime, station, studio, item, "
                                "uniqueid, listeners_start) VALUES ")
                    + StartValues(i, id, monday)
              << QStringLiteral("COMMIT") << QStringLiteral("BEGIN")
              << QStringLiteral("UPDATE playlistlog SET duration=180, listeners_stop=0 WHERE "
                                "item=%1 AND uniqueid=%2")
                     .arg(item)
                     .arg(id)
              << QStringLiteral("COMMIT");
        }
        return library.RunClient(s.join(QStringLiteral(";\n")) + QStringLiteral(";\n"));
    };
    RunPlayLogPairs(state, client, ours, 3);
}

} // namespace

BENCHMARK(BM_TextSearch100k)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK(BM_BrowserSearch100k)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK(BM_FolderList10000)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

BENCHMARK(BM_PlaylistDay)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK(BM_PlayLogWeek)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK(BM_PlayLogWeekOneByOne)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Before the libraries' connections are opened.
    TBenchSQLiteReads::Install();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (auto& library : sLibraries)
        library.reset();
    return 0;
}
