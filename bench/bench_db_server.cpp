// The database server slot on loopback. Item requests: GET /api/v1/items/<id> of random
// items of a 100,000-item PostgreSQL library (tests/fixtures; skipped without it) from 64
// clients at once over keep-alive connections with a bearer token, each request signed in
// anew on a new access object as the server does (on the SQL connections it keeps): the
// median and 99th percentile latency of the requests after each client's first (which
// opens the server's SQL connection for it), sent once every client's first is answered;
// the same for lists of 1,000 random items (GET /api/v1/items?ids=...) from 64 and from 16
// clients. The server runs in this process beside its clients' threads: "server_cpu_ms" is
// this process's CPU time a request less what the client threads took ("client_cpu_ms"),
// "pg_cpu_ms" that of the PostgreSQL server's processes where they run on this machine
// (those that ended during the run included), "request_cpu_ms" the two together,
// "server_over_pg" ours over PostgreSQL's, and "per_core_second" the requests a second of
// one core's CPU (ours and PostgreSQL's together).
// Pinning, each a CPU list such as "2-5" (the label prints the sets in force):
//   QUORVANE_BENCH_SERVER_CPUS: this process, set before the server starts (its worker
//     pool is sized from it); otherwise the CPU set the benchmark was started on;
//   QUORVANE_BENCH_CLIENT_CPUS: the client threads; otherwise the process's set;
//   QUORVANE_BENCH_PG_CPUS: the PostgreSQL server and every process of it; otherwise
//     where its fixture was started.
// Downloads: one 256 MiB storage file fetched with curl to /dev/null from our server and
// from nginx (Debian's, started here, one worker) serving the same file, in turns (nginx
// first), the medians of three pairs in MB/s; the ratio is nginx's time over ours (below 1:
// ours is slower). Both carry the machine's load average.

#include "BenchCpu.h"
#include "BenchLibraryRows.h"
#include "BenchLoad.h"
#include "BenchLoopback.h"
#include "BenchPairs.h"

#include "db/AuthTestSupport.h"
#include "db/SQLMusicDatabases.h"

#include "db/server/DBServerSlot.h"

#include "app/PasswordHash.h"
#include "core/ProcessorCount.h"
#include "core/PersistentStorageIntf.h"
#include "db/DBSimpleAuthManager.h"
#include "net/SimpleRESTServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <dirent.h>
#include <functional>
#include <latch>
#include <mutex>
#include <optional>
#include <sched.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <thread>
#include <time.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

constexpr int kItems = 100000;
constexpr int kMaxClients = 64;
constexpr int kRequestsPerClient = 40;
constexpr qint64 kFileBytes = qint64(256) << 20;

int Connect(std::uint16_t iPort)
{
    return benchsupport::ConnectLoopback(iPort);
}

// "2-5,8" as a CPU set; false for an empty or malformed list.
bool ParseCpuList(const QString& iText, cpu_set_t& oSet)
{
    CPU_ZERO(&oSet);
    for (const QString& part : iText.split(u',', Qt::SkipEmptyParts)) {
        const QStringList range = part.trimmed().split(u'-');
        bool ok1 = false;
        bool ok2 = true;
        const int first = range.value(0).toInt(&ok1);
        const int last = range.size() > 1 ? range.value(1).toInt(&ok2) : first;
        if (!ok1 || !ok2 || range.size() > 2 || first < 0 || last < first || last >= CPU_SETSIZE)
            return false;
        for (int c = first; c <= last; ++c)
            CPU_SET(c, &oSet);
    }
    return CPU_COUNT(&oSet) > 0;
}

QString CpuListOf(const cpu_set_t& iSet)
{
    QStringList parts;
    for (int c = 0; c < CPU_SETSIZE; ++c) {
        if (!CPU_ISSET(c, &iSet))
            continue;
        int last = c;
        while (last + 1 < CPU_SETSIZE && CPU_ISSET(last + 1, &iSet))
            ++last;
        parts << (last == c ? QString::number(c) : QStringLiteral("%1-%2").arg(c).arg(last));
        c = last;
    }
    return parts.join(u',');
}

// The CPU list of the environment variable; false when it is not set.
bool CpuSetOfEnvironment(const char* iName, cpu_set_t& oSet)
{
    const char* text = std::getenv(iName);
    if (!text || !*text)
        return false;
    if (!ParseCpuList(QString::fromLatin1(text), oSet)) {
        std::fprintf(stderr, "%s: not a CPU list: %s\n", iName, text);
        std::exit(2);
    }
    return true;
}

QString AffinityOf(pid_t iTask)
{
    cpu_set_t set;
    return sched_getaffinity(iTask, sizeof set, &set) == 0 ? CpuListOf(set) : QStringLiteral("?");
}

// The tasks (threads) of a process.
std::vector<pid_t> TasksOf(pid_t iProcess)
{
    std::vector<pid_t> tasks;
    if (DIR* dir = opendir(QStringLiteral("/proc/%1/task").arg(iProcess).toLatin1().constData())) {
        while (dirent* entry = readdir(dir))
            if (const int id = std::atoi(entry->d_name); id > 0)
                tasks.push_back(id);
        closedir(dir);
    }
    return tasks;
}

// The processes whose parent is iParent.
std::vector<pid_t> ChildrenOf(pid_t iParent)
{
    std::vector<pid_t> children;
    if (DIR* dir = opendir("/proc")) {
        while (dirent* entry = readdir(dir)) {
            const int id = std::atoi(entry->d_name);
            if (id <= 0)
                continue;
            QFile stat(QStringLiteral("/proc/%1/stat").arg(id));
            if (!stat.open(QIODevice::ReadOnly))
                continue;
            const QByteArray line = stat.readAll();
            const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
            if (fields.size() > 1 && fields[1].toInt() == iParent)
                children.push_back(id);
        }
        closedir(dir);
    }
    return children;
}

// CPU seconds (user and system) of a process and its threads, with those of its children
// that ended and it waited for; none when it cannot be read.
std::optional<double> ProcessCpuSeconds(pid_t iProcess)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(iProcess));
    if (!stat.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 15)
        return std::nullopt;
    return double(fields[11].toLongLong() + fields[12].toLongLong() + fields[13].toLongLong()
               + fields[14].toLongLong())
        / double(sysconf(_SC_CLK_TCK));
}

// The PostgreSQL server behind a connection, when it runs on this machine: its postmaster.
pid_t PostmasterOf(const SQLConnectionPtr& iConnection)
{
    const SQLResultSetPtr r
        = iConnection->PrepareStatement(QStringLiteral("SELECT pg_backend_pid()"))
              ->ExecuteQueryPrepared();
    if (!r->First())
        return 0;
    const pid_t backend = r->GetInt(1);
    QFile stat(QStringLiteral("/proc/%1/stat").arg(backend));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 1 ? fields[1].toInt() : 0;
}

// Pins every task of the process and of its children; new children inherit it.
void PinProcessTree(pid_t iProcess, const cpu_set_t& iSet)
{
    std::vector<pid_t> processes = ChildrenOf(iProcess);
    processes.push_back(iProcess);
    for (pid_t process : processes)
        for (pid_t task : TasksOf(process))
            sched_setaffinity(task, sizeof iSet, &iSet);
}

// The CPU of a server and its worker processes so far: those running and, through the
// server's count of the children it waited for, those that ended (so the difference of two
// readings never loses a worker that ended between them). The children are read before the
// server: one that ends in between is then in the server's count. None when the server
// itself cannot be read (a child that ended as it was listed counts nothing of its own).
std::optional<double> ProcessTreeCpuSeconds(pid_t iProcess)
{
    double seconds = 0;
    for (pid_t child : ChildrenOf(iProcess))
        seconds += ProcessCpuSeconds(child).value_or(0);
    const std::optional<double> own = ProcessCpuSeconds(iProcess);
    if (!own)
        return std::nullopt;
    return seconds + *own;
}

double ThreadCpuSeconds()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// One keep-alive request and its whole reply; its status, -1 on failure. oBody: the body.
int Exchange(int iSocket, const QByteArray& iRequest, QByteArray& ioBuffer, QByteArray& oBody)
{
    if (send(iSocket, iRequest.constData(), iRequest.size(), MSG_NOSIGNAL) != iRequest.size())
        return -1;
    for (;;) {
        const qsizetype end = ioBuffer.indexOf("\r\n\r\n");
        if (end >= 0) {
            const qsizetype at = ioBuffer.indexOf("Content-Length: ");
            const qsizetype length = at >= 0 && at < end
                ? ioBuffer.mid(at + 16, ioBuffer.indexOf('\r', at) - at - 16).toLongLong()
                : 0;
            if (ioBuffer.size() >= end + 4 + length) {
                const int status = ioBuffer.mid(9, 3).toInt();
                oBody = ioBuffer.mid(end + 4, length);
                ioBuffer.remove(0, end + 4 + length);
                return status;
            }
        }
        char part[65536];
        const ssize_t count = recv(iSocket, part, sizeof part, 0);
        if (count <= 0)
            return -1;
        ioBuffer.append(part, count);
    }
}

double Percentile(std::vector<double> iValues, double iShare)
{
    if (iValues.empty())
        return 0;
    std::sort(iValues.begin(), iValues.end());
    return iValues[std::min(iValues.size() - 1, std::size_t(iShare * iValues.size()))];
}

// A slot on a music database of the engine with a token of a manager.
struct TServer {
    explicit TServer(const QString& iEngine, bool iLibrary)
        : Instance(TSQLMusicInstance::New(Dir.path() + u'/'))
        , Database(iEngine, Dir.path())
    {
        if (!Database.SkipReason.isEmpty())
            return;
        cpu_set_t set;
        // The worker pool is sized from the process's set as the server starts.
        if (CpuSetOfEnvironment("QUORVANE_BENCH_SERVER_CPUS", set))
            for (pid_t task : TasksOf(getpid()))
                sched_setaffinity(task, sizeof set, &set);
        Music = Dir.filePath(QStringLiteral("music"));
        QDir().mkpath(Music);
        Database.Setup(kAdminPassword, Music);
        const SQLConnectionPtr c = Database.Connect();
        if (Database.ServerType == stPG) {
            Postmaster = PostmasterOf(c);
            if (Postmaster && CpuSetOfEnvironment("QUORVANE_BENCH_PG_CPUS", set))
                PinProcessTree(Postmaster, set);
        }
        TDBSimpleAuthManager auth(Instance->Instance(), c);
        AddUser(c, ScopeID(c, QStringLiteral("")), QStringLiteral("bench"), QStringLiteral("-"),
            TPasswordHash::Hash(QStringLiteral("Secret"), 1000),
            LevelText(Instance->Instance(), ulManager));
        QString refresh;
        auth.RequestToken(QStringLiteral("bench"), QStringLiteral("Secret"), Token, refresh);
        if (iLibrary) {
            c->BeginTransaction();
            BenchInsertLibraryItems(c, kItems);
            c->CommitTransaction();
            if (Database.ServerType == stPG) {
                BenchExec(c, QStringLiteral("SELECT setval('items_idx_seq', %1)").arg(kItems));
                // A library as a station has it: vacuumed and with its statistics, so that
                // the autovacuum does not run through the first minute of the requests.
                BenchExec(c, QStringLiteral("VACUUM ANALYZE"));
            }
        }
        Connection = Database.Configured(Instance->Instance(), kAdminPassword);
        Slot = Ref<TDBServerSlot>(NewObject<TDBServerSlot>(Instance->Instance(), Connection));
        Slot->SetPort(0);
        // A connection kept for every client.
        Slot->SetMaxCachedConnections(kMaxClients);
        Slot->SetEnabled(true);
        Slot->SetActive(true);
        Port = Slot->BoundPort();
    }
    ~TServer()
    {
        if (Slot)
            Slot->SetActive(false);
        Slot = nullptr;
        Connection = nullptr;
        Instance->Release();
    }

    QTemporaryDir Dir;
    Ref<TSQLMusicInstance> Instance;
    TSQLMusicDatabase Database;
    QString Music;
    QString Token;
    Ref<TBaseSQLDBConnection> Connection;
    Ref<TDBServerSlot> Slot;
    std::uint16_t Port = 0;
    pid_t Postmaster = 0;
};

// iClients clients, each sending kRequestsPerClient requests of iDocument over one
// connection.
void RunClients(benchmark::State& state, int iClients, const std::function<QByteArray()>& iDocument)
{
    TServer server(QStringLiteral("PG"), true);
    if (!server.Database.SkipReason.isEmpty()) {
        state.SkipWithError(server.Database.SkipReason.toStdString().c_str());
        return;
    }
    if (!server.Port) {
        state.SkipWithError(server.Slot->GetLog().join(u' ').toStdString().c_str());
        return;
    }
    std::vector<double> latencies;
    std::vector<double> firsts;
    std::atomic<int> failures { 0 };
    std::mutex failureLock;
    std::string failure;
    cpu_set_t clientSet;
    const bool pinClients = CpuSetOfEnvironment("QUORVANE_BENCH_CLIENT_CPUS", clientSet);
    double cpu = 0;
    double pgCpu = 0;
    // Whether PostgreSQL's CPU was read before and after every run.
    bool pgRead = server.Postmaster != 0;
    // The client threads' CPU, which the process's holds too.
    std::mutex clientCpuLock;
    double clientCpu = 0;
    for (auto _ : state) {
        std::vector<std::vector<double>> perClient(iClients);
        std::vector<std::thread> clients;
        const double cpuBefore = CpuSeconds(RUSAGE_SELF);
        const double pgBefore = pgRead ? ProcessTreeCpuSeconds(server.Postmaster).value_or(-1) : -1;
        // Every client's first request is answered before any sends its next: the
        // latencies are of 64 clients at once, not of the few that are through while the
        // others still wait for their SQL connection.
        std::latch opened(iClients);
        for (int c = 0; c < iClients; ++c)
            clients.emplace_back([&, c] {
                if (pinClients)
                    sched_setaffinity(0, sizeof clientSet, &clientSet);
                bool waiting = true;
                const auto arrive = [&] {
                    if (std::exchange(waiting, false))
                        opened.arrive_and_wait();
                };
                const int s = Connect(server.Port);
                if (s < 0) {
                    ++failures;
                    arrive();
                    return;
                }
                QByteArray buffer;
                // The first request of each client opens the server's SQL connection for
                // it; the others show the server as it runs.
                for (int i = 0; i <= kRequestsPerClient; ++i) {
                    if (i == 1)
                        arrive();
                    const QByteArray request = "GET /api/v1" + iDocument()
                        + " HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " + server.Token.toUtf8()
                        + "\r\n\r\n";
                    QElapsedTimer timer;
                    timer.start();
                    QByteArray body;
                    const int status = Exchange(s, request, buffer, body);
                    if (status != 200) {
                        std::lock_guard guard(failureLock);
                        if (!failures++)
                            failure = std::to_string(status) + " " + body.left(200).toStdString();
                        break;
                    }
                    perClient[c].push_back(timer.nsecsElapsed() / 1e6);
                }
                arrive();
                close(s);
                const double own = ThreadCpuSeconds();
                std::lock_guard guard(clientCpuLock);
                clientCpu += own;
            });
        for (std::thread& t : clients)
            t.join();
        cpu += CpuSeconds(RUSAGE_SELF) - cpuBefore;
        const double pgAfter = pgRead ? ProcessTreeCpuSeconds(server.Postmaster).value_or(-1) : -1;
        pgRead = pgBefore >= 0 && pgAfter >= pgBefore;
        if (pgRead)
            pgCpu += pgAfter - pgBefore;
        for (const auto& values : perClient) {
            if (values.empty())
                continue;
            firsts.push_back(values.front());
            latencies.insert(latencies.end(), values.begin() + 1, values.end());
        }
    }
    if (failures)
        state.SkipWithError(("requests failed: " + failure).c_str());
    state.counters["p50_ms"] = Percentile(latencies, 0.50);
    state.counters["p99_ms"] = Percentile(latencies, 0.99);
    state.counters["first_p99_ms"] = Percentile(firsts, 0.99);
    state.counters["requests"] = double(latencies.size());
    const double all = double(latencies.size() + firsts.size());
    // The server's alone: the process's less its client threads'.
    const double ours = std::max(0.0, cpu - clientCpu);
    state.counters["server_cpu_ms"] = all ? ours * 1000 / all : 0;
    state.counters["client_cpu_ms"] = all ? clientCpu * 1000 / all : 0;
    if (pgRead && all) {
        state.counters["pg_cpu_ms"] = pgCpu * 1000 / all;
        state.counters["request_cpu_ms"] = (ours + pgCpu) * 1000 / all;
        if (pgCpu > 0)
            state.counters["server_over_pg"] = ours / pgCpu;
    }
    // Requests a second of one core's CPU, ours and PostgreSQL's together (ours alone
    // where PostgreSQL's is not read).
    if (const double both = ours + (pgRead ? pgCpu : 0); both > 0)
        state.counters["per_core_second"] = all / both;
    // The processors the server may use: the benchmark's CPU set.
    state.counters["cpus"] = ProcessorCount();
    state.counters["load"] = BenchLoadAverage();
    const QString pinned
        = QStringLiteral("server cpus %1, clients %2, postgres %3; ")
              .arg(AffinityOf(0), pinClients ? CpuListOf(clientSet) : AffinityOf(0),
                  server.Postmaster ? AffinityOf(server.Postmaster) : QStringLiteral("elsewhere"))
        + (server.Postmaster && !pgRead ? QStringLiteral("(its CPU not read); ") : QString());
    state.SetLabel(pinned.toStdString() + LoadAverageLabel());
}

int RandomItem()
{
    return 1 + int(QRandomGenerator::global()->bounded(kItems));
}

void BM_ItemRequests64Clients(benchmark::State& state)
{
    RunClients(state, kMaxClients, [] { return "/items/" + QByteArray::number(RandomItem()); });
}
BENCHMARK(BM_ItemRequests64Clients)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// GET /items of 1,000 random items by their IDs.
QByteArray ListOfRandomItems()
{
    QByteArray ids;
    for (int i = 0; i < 1000; ++i)
        ids += (i ? "," : "") + QByteArray::number(RandomItem());
    return "/items?ids=" + ids;
}

void BM_ItemListRequests64Clients(benchmark::State& state)
{
    RunClients(state, kMaxClients, ListOfRandomItems);
}
BENCHMARK(BM_ItemListRequests64Clients)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_ItemListRequests16Clients(benchmark::State& state)
{
    RunClients(state, 16, ListOfRandomItems);
}
BENCHMARK(BM_ItemListRequests16Clients)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Seconds for curl to fetch the address to /dev/null; negative on failure.
double CurlSeconds(const QString& iUrl, const QStringList& iHeaders)
{
    QStringList arguments { QStringLiteral("-sS"), QStringLiteral("-o"),
        QStringLiteral("/dev/null"), QStringLiteral("-w"),
        QStringLiteral("%{http_code} %{size_download}") };
    for (const QString& h : iHeaders)
        arguments << QStringLiteral("-H") << h;
    arguments << iUrl;
    QProcess curl;
    QElapsedTimer timer;
    timer.start();
    curl.start(QStringLiteral("curl"), arguments);
    if (!curl.waitForFinished(300000))
        return -1;
    const double seconds = timer.nsecsElapsed() / 1e9;
    const QByteArray said = curl.readAllStandardOutput();
    return said == "200 " + QByteArray::number(kFileBytes) ? seconds : -1;
}

void BM_StorageDownloadBesideNginx(benchmark::State& state)
{
    TServer server(QStringLiteral("SQLite"), false);
    if (!server.Port) {
        state.SkipWithError("the server did not start");
        return;
    }
    {
        QFile file(server.Music + QStringLiteral("/big.wav"));
        file.open(QIODevice::WriteOnly);
        QByteArray block(1 << 20, Qt::Uninitialized);
        for (int i = 0; i < block.size(); ++i)
            block[i] = char(i * 7);
        for (qint64 i = 0; i < kFileBytes / block.size(); ++i)
            file.write(block);
    }
    std::uint16_t nginxPort = 0;
    {
        TSimpleRESTServer probe;
        probe.SetActive(true);
        nginxPort = probe.BoundPort();
    }
    const QString config = server.Dir.filePath(QStringLiteral("nginx.conf"));
    {
        QFile file(config);
        file.open(QIODevice::WriteOnly);
        const QString user = getuid() == 0 ? QStringLiteral("user root;\n") : QString();
        file.write(QStringLiteral("%1worker_processes 1;\ndaemon off;\npid %2/nginx.pid;\n"
                                  "error_log %2/error.log;\nevents { worker_connections 64; }\n"
                                  "http {\n  access_log off;\n  sendfile on;\n"
                                  "  client_body_temp_path %2/body;\n  proxy_temp_path %2/proxy;\n"
                                  "  fastcgi_temp_path %2/fastcgi;\n  uwsgi_temp_path %2/uwsgi;\n"
                                  "  scgi_temp_path %2/scgi;\n"
                                  "  server { listen 127.0.0.1:%3; root %4; }\n}\n")
                       .arg(user, server.Dir.path())
                       .arg(nginxPort)
                       .arg(server.Music)
                       .toUtf8());
    }
    QProcess nginx;
    nginx.start(QFile::exists(QStringLiteral("/usr/sbin/nginx")) ? QStringLiteral("/usr/sbin/nginx")
                                                                 : QStringLiteral("nginx"),
        { QStringLiteral("-c"), config, QStringLiteral("-p"), server.Dir.path() });
    bool ready = nginx.waitForStarted(10000);
    for (int i = 0; ready && i < 200; ++i) {
        const int s = Connect(nginxPort);
        if (s >= 0) {
            close(s);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    TBenchPairs pairs;
    for (auto _ : state) {
        if (!ready
            || !pairs.Run(
                kBenchPairs,
                [&] {
                    return CurlSeconds(
                        QStringLiteral("http://127.0.0.1:%1/big.wav").arg(nginxPort), {});
                },
                [&] {
                    return CurlSeconds(
                        QStringLiteral("http://127.0.0.1:%1/api/v1/storages/1/files/big.wav")
                            .arg(server.Port),
                        { QStringLiteral("Authorization: Bearer ") + server.Token });
                }))
            state.SkipWithError("a download failed");
    }
    nginx.terminate();
    if (!nginx.waitForFinished(5000))
        nginx.kill();
    pairs.Report(state, "nginx");
    const double megabytes = kFileBytes / 1e6;
    state.counters["ours_MBps"] = megabytes / pairs.OursMedian();
    state.counters["nginx_MBps"] = megabytes / pairs.ReferenceMedian();
    state.SetLabel(LoadAverageLabel());
}
BENCHMARK(BM_StorageDownloadBesideNginx)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
