// Two hundred clients at once on loopback, each with a few keep-alive requests: every
// request answered, and after they go the server's connections, threads and memory are
// back where they were.

#include "NetServerTestSupport.h"

#include "support/TestSupport.h"

#include <QFile>

#include <malloc.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace nettest;

namespace {

constexpr int kClients = 200;
constexpr int kRequestsEach = 5;

// The heap in use, in bytes: what the process holds of the allocator, not what the
// allocator keeps for later (its per-thread arenas stay after their threads end).
std::size_t HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// A number field of /proc/self/status ("Threads").
long ProcessStatus(const char* iField)
{
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (line.startsWith(QByteArray(iField) + ':'))
            return line.mid(qstrlen(iField) + 1).trimmed().split(' ').first().toLong();
    return -1;
}

// Runs the clients at once; the answers that came back whole with status 200.
int RunClients(std::uint16_t iPort)
{
    std::atomic<int> answered { 0 };
    std::atomic<int> ready { 0 };
    std::vector<std::thread> clients;
    for (int i = 0; i < kClients; ++i) {
        clients.emplace_back([&, i] {
            TRawClient client(iPort);
            ++ready;
            // Every client connects before any sends, so that all are open at once.
            testsupport::WaitFor([&] { return ready == kClients; }, std::chrono::seconds(30));
            for (int r = 0; r < kRequestsEach; ++r) {
                const QByteArray body = QByteArray::number(i * 100 + r);
                if (!client.Send("GET /echo/" + body
                        + " HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " + kToken + "\r\n\r\n"))
                    return;
                const QByteArray expected = "Content-Length: " + QByteArray::number(body.size())
                    + "\r\nConnection: keep-alive\r\n\r\n" + body;
                const QByteArray reply = client.Receive(
                    [&](const QByteArray& iData) { return iData.endsWith(expected); },
                    std::chrono::seconds(60));
                if (!reply.startsWith("HTTP/1.1 200 OK") || !reply.endsWith(expected))
                    return;
                client.Take(reply.size());
                ++answered;
            }
        });
    }
    for (std::thread& client : clients)
        client.join();
    return answered;
}

TEST(RESTServerLoadTest, TwoHundredClientsAtOnceAreAllAnsweredAndLeaveNothingBehind)
{
    TTestServer server;
    server.OnHandleRawRequestAuthenticated
        = [](TSimpleRESTServer&, const TSimpleRESTRawRequest& iRequest,
              TSimpleRESTRawResponse& oResponse) {
              oResponse.Handled = true;
              oResponse.Data = iRequest.Document.mid(6);
          };
    server.SetActive(true);
    const long threadsBefore = ProcessStatus("Threads");

    const std::size_t heapBefore = HeapInUse();
    for (int round = 1; round <= 2; ++round) {
        ASSERT_EQ(RunClients(server.BoundPort()), kClients * kRequestsEach) << round;
        ASSERT_TRUE(testsupport::WaitFor(
            [&] { return server.ConnectionCount() == 0; }, std::chrono::seconds(30)));
        ASSERT_TRUE(testsupport::WaitFor(
            [&] { return ProcessStatus("Threads") == threadsBefore; }, std::chrono::seconds(30)))
            << ProcessStatus("Threads") << " threads, " << threadsBefore << " before";
        // The log lines the test keeps are the only memory that stays: well under 1 MiB.
        EXPECT_LT(HeapInUse(), heapBefore + (1 << 20))
            << "round " << round << ": " << HeapInUse() << " bytes in use, " << heapBefore
            << " before";
    }
    EXPECT_EQ(server.Lines().size(), 2 * kClients * kRequestsEach);
}

} // namespace
