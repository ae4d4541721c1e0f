// The source session against a streaming server of the test's own that misbehaves
// (HostileServer.h).

#include "HostileServer.h"

#include "encoder/StreamingSourceSession.h"

#include "core/Exception.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <thread>

namespace {

using namespace std::chrono_literals;
using hostiletest::THostileServer;

TStreamingSourceSession::TRequest HostileRequest(std::uint16_t iPort)
{
    TStreamingSourceSession::TRequest r;
    r.Host = QStringLiteral("127.0.0.1");
    r.Port = iPort;
    r.Login = TStreamingSourceSession::slHTTP;
    r.Head = "PUT /live HTTP/1.0\r\n\r\n";
    r.Encoder = QStringList { QStringLiteral("cat") };
    r.ServerText = QStringLiteral("127.0.0.1");
    return r;
}

// The session's failure, made on a thread of its own; "hangs" when it takes longer than a
// minute (the server then closes, so that the thread ends).
QString HostileLoginFailure(THostileServer& iServer,
    const TStreamingSourceSession::TRequest& iRequest,
    const std::function<void()>& iWhileWaiting = {})
{
    std::future<QString> done = std::async(std::launch::async, [iRequest] {
        try {
            TStreamingSourceSession session(iRequest);
            return QStringLiteral("logged in");
        } catch (const Exception& e) {
            return e.Message();
        }
    });
    if (iWhileWaiting)
        iWhileWaiting();
    if (done.wait_for(60s) != std::future_status::ready) {
        iServer.Close();
        done.wait();
        return QStringLiteral("hangs");
    }
    return done.get();
}

TEST(HostileServerTest, HeaderLinesWithoutEndEndTheLogin)
{
    {
        THostileServer flood(THostileServer::hkFlood);
        EXPECT_EQ(HostileLoginFailure(flood, HostileRequest(flood.Port)),
            QStringLiteral("The server's answer to the login is too long"));
    }
    {
        // Each line in time, the login as a whole not.
        THostileServer drip(THostileServer::hkDrip);
        TStreamingSourceSession::TRequest request = HostileRequest(drip.Port);
        request.LoginTimeoutMs = 300;
        EXPECT_EQ(HostileLoginFailure(drip, request), QStringLiteral("The server did not answer"));
    }
}

TEST(HostileServerTest, TheCancelFlagEndsALoginTheServerHoldsUp)
{
    THostileServer drip(THostileServer::hkDrip);
    std::atomic<bool> cancel { false };
    TStreamingSourceSession::TRequest request = HostileRequest(drip.Port);
    request.LoginTimeoutMs = 3600 * 1000;
    request.Cancel = &cancel;
    const QString failure = HostileLoginFailure(drip, request, [&] {
        for (int i = 0; i < 6000 && drip.Lines < 3; ++i)
            std::this_thread::sleep_for(10ms);
        cancel = true;
    });
    EXPECT_GE(drip.Lines.load(), 3);
    EXPECT_EQ(failure, QStringLiteral("The connection attempt was cancelled"));
}

TEST(HostileServerTest, ARefusalShowsAShortEscapedPartOfTheAnswer)
{
    THostileServer refusal(THostileServer::hkLongRefusal);
    const QString failure = HostileLoginFailure(refusal, HostileRequest(refusal.Port));
    EXPECT_TRUE(failure.startsWith(
        QStringLiteral("The server refused the source: HTTP/1.0 403 \\x1B[31m\\t\\x07denied")))
        << failure.toStdString();
    EXPECT_LT(failure.size(), 300) << failure.toStdString();
    EXPECT_TRUE(std::none_of(failure.begin(), failure.end(), [](QChar c) {
        return c.category() == QChar::Other_Control;
    })) << failure.toStdString();
}

} // namespace
