// Requests per second and the 99th percentile of latency of the REST server over
// keep-alive connections, at 1 and at 64 clients, for GET /ping and for a JSON reply of
// 100 items, beside nginx (Debian's, started here on loopback) serving static files of
// the same sizes, in the same run and in turns (nginx first in each pair). Every request
// to ours passes the whole pipeline with a bearer-token login; no access log on either
// side. The ratio is ours over nginx's rate (above 1: ours serves more); nginx runs one
// worker, as the benchmarks share one core.

#include "BenchLoopback.h"
#include "BenchPairs.h"

#include "net/SimpleRESTServer.h"

#include "core/PersistentStorageIntf.h"
#include "net/HTTPAuthorization.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Drives the REST server in this process and an nginx child with the same client code, and reports
// medians over paired runs as benchmark counters. Both benchmarks share one setup, which starts
// the two servers on first use and keeps an error text if nginx cannot be made ready. In a run,
// each client thread sends a request, waits for the whole reply and only then sends the next, so
// every connection has at most one request under way. A failed request turns the run's result into
// -1, which Compare hands on as a negative time.
constexpr int kTotalRequests = 20000;
// Shared by the request text and the server's login check, so the two must agree. nginx gets the
// same header, which keeps the request bytes equal on both sides.
const QByteArray kToken = "bench-token";

int Connect(std::uint16_t iPort)
{
    return benchsupport::ConnectLoopback(iPort);
}

// Reads one reply with a Content-Length body; false on failure or a status other than 200.
bool ReadReply(int iSocket, QByteArray& ioBuffer)
{
    // Parses before it receives, so bytes left in the buffer by an earlier call are used first.
    // The caller must therefore keep one buffer for each connection.
    for (;;) {
        const qsizetype end = ioBuffer.indexOf("\r\n\r\n");
        if (end >= 0) {
            // The match is case-sensitive, and a hit beyond the blank line belongs to the body, so
            // it counts as a missing header.
            const qsizetype at = ioBuffer.indexOf("Content-Length: ");
            if (at < 0 || at > end || !ioBuffer.startsWith("HTTP/1.1 200"))
                return false;
            // 16 is the length of "Content-Length: ". For "Content-Length: 4" the digits up to the
            // carriage return give 4, and the reply is complete at end + 4 + 4 bytes, the first 4
            // being the blank line's "\r\n\r\n".
            const qsizetype length
                = ioBuffer.mid(at + 16, ioBuffer.indexOf('\r', at) - at - 16).toLongLong();
            if (ioBuffer.size() >= end + 4 + length) {
                ioBuffer.remove(0, end + 4 + length);
                return true;
            }
        }
        char part[65536];
        const ssize_t count = recv(iSocket, part, sizeof part, 0);
        // 0 means the peer closed the connection before the reply was whole, a negative count is a
        // socket error.
        if (count <= 0)
            return false;
        ioBuffer.append(part, count);
    }
}

// Both fields stay at -1 when a run fails, so callers test for a rate above 0.
struct TLoadResult {
    double RequestsPerSecond = -1;
    double P99Milliseconds = -1;
};

// iClients keep-alive connections, kTotalRequests requests in all.
TLoadResult RunLoad(std::uint16_t iPort, const QByteArray& iPath, int iClients)
{
    const QByteArray request = "GET " + iPath
        + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + kToken + "\r\n\r\n";
    // The division rounds down: 64 clients send 312 requests each, 19,968 in all, which is why the
    // rate is taken from the collected latencies and not from kTotalRequests.
    const int each = kTotalRequests / iClients;
    // Sized before the threads start and never resized after, so each thread can fill its own
    // inner vector without a lock.
    std::vector<std::vector<double>> latencies(iClients);
    std::atomic<bool> failed { false };
    std::vector<std::thread> threads;
    const auto start = std::chrono::steady_clock::now();
    for (int c = 0; c < iClients; ++c) {
        // c is captured by value because the loop goes on changing it while the threads run; the
        // rest is shared by reference and outlives them, as they are joined below.
        threads.emplace_back([&, c] {
            const int descriptor = Connect(iPort);
            if (descriptor < 0) {
                failed = true;
                return;
            }
            QByteArray buffer;
            latencies[c].reserve(each);
            for (int i = 0; i < each && !failed; ++i) {
                const auto sent = std::chrono::steady_clock::now();
                // MSG_NOSIGNAL makes a closed connection show up as a failed send; without it
                // SIGPIPE would end the whole benchmark process.
                if (send(descriptor, request.constData(), request.size(), MSG_NOSIGNAL)
                        != request.size()
                    || !ReadReply(descriptor, buffer)) {
                    // The other clients see the flag before their next request and stop too, so a
                    // broken run ends early.
                    failed = true;
                    break;
                }
                latencies[c].push_back(std::chrono::duration<double, std::milli>(
                    std::chrono::steady_clock::now() - sent)
                                           .count());
            }
            close(descriptor);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    const double seconds
        = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (failed)
        return {};
    std::vector<double> all;
    for (const auto& part : latencies)
        all.insert(all.end(), part.begin(), part.end());
    std::sort(all.begin(), all.end());
    // The percentile is taken over the requests of all clients together: 20,000 sorted latencies
    // give index 19,800. Connecting counts in the rate's time but not in any latency.
    return { static_cast<double>(all.size()) / seconds,
        all[static_cast<std::size_t>(all.size() * 0.99)] };
}

Ref<IPersistentStorage> HundredItems()
{
    Ref<IPersistentArray> items = CreatePersistentArray();
    for (int i = 0; i < 100; ++i) {
        Ref<IPersistentObject> item = items->AddObject();
        item->SetString("ID", QString::number(100000 + i));
        item->SetString("Artist", QStringLiteral("Artist %1").arg(i));
        item->SetString("Title", QStringLiteral("Title number %1").arg(i));
        item->SetNumber("Duration", 180.5 + i);
    }
    return items;
}

// Starts both servers in its constructor. An early return leaves Error set, and Compare then skips
// the benchmark; an empty Error means nginx accepted a connection.
struct TSetup {
    TSimpleRESTServer Ours;
    QTemporaryDir Dir;
    QProcess Nginx;
    std::uint16_t NginxPort = 0;
    QString Error;

    TSetup()
    {
        const Ref<IPersistentStorage> items = HundredItems();
        Ours.OnAuthenticate
            = [](TSimpleRESTServer&, TBaseRESTContext&, const THTTPCredentials& iCredentials) {
                  // The bearer token arrives as the password, under the fixed user name
                  // kBearerUserName.
                  return iCredentials.UserName == kBearerUserName
                      && iCredentials.Password == QLatin1String(kToken);
              };
        Ours.OnHandleRawRequestAuthenticated
            = [](TSimpleRESTServer&, const TSimpleRESTRawRequest& iRequest,
                  TSimpleRESTRawResponse& oResponse) {
                  // Other documents are left untouched here; /items is answered by the JSON
                  // handler below.
                  if (iRequest.Document == QLatin1String("/ping")) {
                      oResponse.Handled = true;
                      oResponse.ContentType = QStringLiteral("text/plain");
                      oResponse.Data = QStringLiteral("pong");
                  }
              };
        Ours.OnHandleJSONRequestAuthenticated
            = [items](TSimpleRESTServer&, const TSimpleRESTJSONRequest& iRequest,
                  Ref<IPersistentStorage>& oResponse) {
                  if (iRequest.Document == QLatin1String("/items"))
                      oResponse = items;
              };
        // Comes after the handlers are set, so no request can meet a server without them.
        Ours.SetActive(true);

        // nginx serves files of the same sizes as our replies.
        const QString root = Dir.filePath(QStringLiteral("root"));
        QDir().mkpath(root);
        QFile ping(root + QStringLiteral("/ping"));
        QFile json(root + QStringLiteral("/items"));
        if (!ping.open(QIODevice::WriteOnly) || !json.open(QIODevice::WriteOnly)) {
            Error = QStringLiteral("cannot write nginx's files");
            return;
        }
        ping.write("pong");
        json.write(PersistentStorageToJSONUtf8(items, true));
        ping.close();
        json.close();
        {
            // Borrows a free port number from a short-lived server. The inner block ends the probe
            // before nginx starts, since nginx has to listen on that same port.
            TSimpleRESTServer probe;
            probe.SetActive(true);
            NginxPort = probe.BoundPort();
        }
        const QString config = Dir.filePath(QStringLiteral("nginx.conf"));
        QFile file(config);
        file.open(QIODevice::WriteOnly);
        // Started as root, nginx would switch its worker to an unprivileged user, who cannot enter
        // the temporary directory, as only its owner may.
        const QString user = getuid() == 0 ? QStringLiteral("user root;\n") : QString();
        // "daemon off" keeps nginx the direct child that the destructor stops. The high
        // keepalive_requests matters because a single client sends 20,000 requests over one
        // connection, and a close in between would fail the run. The first arg call fills %1 and
        // %2 together, the later ones %3 and then %4.
        file.write(QStringLiteral("%1worker_processes 1;\ndaemon off;\npid %2/nginx.pid;\n"
                                  "error_log %2/error.log;\nevents { worker_connections 1024; }\n"
                                  "http {\n  access_log off;\n  keepalive_requests 1000000;\n"
                                  "  client_body_temp_path %2/body;\n  proxy_temp_path %2/proxy;\n"
                                  "  fastcgi_temp_path %2/fastcgi;\n  uwsgi_temp_path %2/uwsgi;\n"
                                  "  scgi_temp_path %2/scgi;\n  default_type application/json;\n"
                                  "  server { listen 127.0.0.1:%3; root %4; }\n}\n")
                       .arg(user, Dir.path())
                       .arg(NginxPort)
                       .arg(root)
                       .toUtf8());
        file.close();
        const QString program = QFile::exists(QStringLiteral("/usr/sbin/nginx"))
            ? QStringLiteral("/usr/sbin/nginx")
            : QStringLiteral("nginx");
        // Merged so that readAll below also brings what nginx wrote to its standard error.
        Nginx.setProcessChannelMode(QProcess::MergedChannels);
        Nginx.start(program, { QStringLiteral("-c"), config, QStringLiteral("-p"), Dir.path() });
        if (!Nginx.waitForStarted(10000)) {
            Error = QStringLiteral("nginx did not start");
            return;
        }
        // Ready when it answers.
        for (int i = 0; i < 200; ++i) {
            // Up to 200 tries with pauses of 50 ms, so nginx gets about 10 seconds to start
            // listening.
            const int descriptor = Connect(NginxPort);
            if (descriptor >= 0) {
                close(descriptor);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        Error = QStringLiteral("nginx does not answer: ") + QString::fromUtf8(Nginx.readAll());
    }

    // Asks nginx to stop, and kills it after 5 seconds. The last wait lets it end before the
    // members go; Dir is destroyed after Nginx, so the files outlive the process using them.
    ~TSetup()
    {
        Nginx.terminate();
        if (!Nginx.waitForFinished(5000))
            Nginx.kill();
        Nginx.waitForFinished(5000);
    }
};

TSetup& Setup()
{
    // Built on the first call and kept until the program exits, so all four benchmark runs use the
    // same two servers.
    static TSetup sSetup;
    return sSetup;
}

void Compare(benchmark::State& state, const QByteArray& iPath)
{
    TSetup& setup = Setup();
    if (!setup.Error.isEmpty()) {
        state.SkipWithError(setup.Error.toStdString().c_str());
        return;
    }
    const int clients = static_cast<int>(state.range(0));
    for (auto _ : state) {
        TBenchPairs pairs;
        std::vector<double> oursP99;
        std::vector<double> nginxP99;
        const bool ok = pairs.Run(
            kBenchPairs,
            [&] {
                const TLoadResult r = RunLoad(setup.NginxPort, iPath, clients);
                nginxP99.push_back(r.P99Milliseconds);
                // The pairs compare times, so a rate becomes seconds per request: 20,000 a second
                // gives 0.00005. The counters below invert the medians back into rates.
                return r.RequestsPerSecond > 0 ? 1 / r.RequestsPerSecond : -1;
            },
            [&] {
                const TLoadResult r = RunLoad(setup.Ours.BoundPort(), iPath, clients);
                oursP99.push_back(r.P99Milliseconds);
                return r.RequestsPerSecond > 0 ? 1 / r.RequestsPerSecond : -1;
            });
        if (!ok) {
            state.SkipWithError("a request failed");
            return;
        }
        state.counters["ours_rps"] = 1 / pairs.OursMedian();
        state.counters["nginx_rps"] = 1 / pairs.ReferenceMedian();
        state.counters["ratio"] = pairs.Ratio();
        state.counters["ours_p99_ms"] = BenchMedian(oursP99);
        state.counters["nginx_p99_ms"] = BenchMedian(nginxP99);
        // The latency goal, 5 ms at the 99th percentile, over ours (at least 1: met).
        state.counters["p99_budget_ratio"] = 5 / BenchMedian(oursP99);
        state.counters["pairs"] = static_cast<double>(pairs.Ours.size());
        state.counters["load"] = BenchLoadAverage();
    }
}

void RESTPing(benchmark::State& state)
{
    Compare(state, "/ping");
}
void RESTItems(benchmark::State& state)
{
    Compare(state, "/items");
}

} // namespace

// One iteration already holds all the pairs. Real time is used because the work happens in other
// threads and in nginx, not in the benchmark's own thread.
BENCHMARK(RESTPing)->Arg(1)->Arg(64)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK(RESTItems)->Arg(1)->Arg(64)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
