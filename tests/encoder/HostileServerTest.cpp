// The source session against a streaming server of the test's own that misbehaves: it
// consents and then sends header lines without end (as fast as it can, or one now and
// then), or refuses with an answer of 8 KB full of control characters.

#include "encoder/StreamingSourceSession.h"

#include "core/Exception.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <thread>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

class THostileServer {
public:
    enum TKind { hkFlood, hkDrip, hkLongRefusal };

    explicit THostileServer(TKind iKind)
    {
        fListen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fListen, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        socklen_t length = sizeof(address);
        ::getsockname(fListen, reinterpret_cast<sockaddr*>(&address), &length);
        Port = ntohs(address.sin_port);
        ::listen(fListen, 4);
        fThread = std::thread([this, iKind] {
            const int client = ::accept(fListen, nullptr, nullptr);
            if (client < 0)
                return;
            fClient = client;
            if (iKind == hkLongRefusal) {
                QByteArray answer = "HTTP/1.0 403 ";
                for (int i = 0; answer.size() < 8190; ++i)
                    answer += i % 10 == 0 ? QByteArray("\x1b[31m\t\x07") : QByteArray("denied ");
                Send(answer + "\r\n");
            } else {
                Send("HTTP/1.0 200 OK\r\n");
                while (!fStop && Send("X-Filler: more and more\r\n")) {
                    ++Lines;
                    if (iKind == hkDrip)
                        std::this_thread::sleep_for(20ms);
                }
            }
            while (!fStop)
                std::this_thread::sleep_for(10ms);
        });
    }
    ~THostileServer()
    {
        Close();
        fThread.join();
        if (fClient >= 0)
            ::close(fClient);
        ::close(fListen);
    }
    THostileServer(const THostileServer&) = delete;
    THostileServer& operator=(const THostileServer&) = delete;

    // Ends the connection, which ends any wait of the client on it.
    void Close()
    {
        fStop = true;
        ::shutdown(fListen, SHUT_RDWR);
        if (fClient >= 0)
            ::shutdown(fClient, SHUT_RDWR);
    }

    std::uint16_t Port = 0;
    std::atomic<int> Lines { 0 };

private:
    bool Send(const QByteArray& iData)
    {
        return ::send(fClient, iData.constData(), std::size_t(iData.size()), MSG_NOSIGNAL)
            == iData.size();
    }
    int fListen = -1;
    std::atomic<int> fClient { -1 };
    std::atomic<bool> fStop { false };
    std::thread fThread;
};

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
