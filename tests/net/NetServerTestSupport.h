#pragma once

// Helpers of the server's tests: a server on a free loopback port with a token and a
// login it accepts and the lines it logged, outside programs run with a bound, and a raw
// TCP client for what curl would never send.

#include "support/ToolRunner.h"

#include "net/BaseRESTContext.h"
#include "net/SimpleRESTServer.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <arpa/inet.h>
#include <chrono>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace nettest {

constexpr const char* kToken = "tok-123";
constexpr const char* kUser = "anna";
constexpr const char* kPassword = "s3cret";

// Accepts the bearer token kToken and the login kUser / kPassword; collects the log.
class TTestServer : public TSimpleRESTServer {
public:
    TTestServer()
    {
        OnAuthenticate = [](TSimpleRESTServer&, TBaseRESTContext& ioContext,
                             const THTTPCredentials& iCredentials) {
            if (iCredentials.UserName == kBearerUserName && iCredentials.Password == kToken) {
                ioContext.UserName = QStringLiteral("token");
                return true;
            }
            return iCredentials.UserName == kUser && iCredentials.Password == kPassword;
        };
        OnLogRequest = [this](TSimpleRESTServer&, const QString& iLine) {
            std::lock_guard<std::mutex> lock(fLock);
            fLines.append(iLine);
        };
        OnLogError = [this](TSimpleRESTServer&, const QString& iLine) {
            std::lock_guard<std::mutex> lock(fLock);
            fErrors.append(iLine);
        };
    }
    ~TTestServer() override { SetActive(false); }

    QStringList Lines()
    {
        std::lock_guard<std::mutex> lock(fLock);
        return fLines;
    }
    QStringList Errors()
    {
        std::lock_guard<std::mutex> lock(fLock);
        return fErrors;
    }
    QString Url(const QString& iPath) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(BoundPort()).arg(iPath);
    }

private:
    std::mutex fLock;
    QStringList fLines;
    QStringList fErrors;
};

// What a tool said (the tests' one runner of outside tools).
using TRun = TToolResult;

inline TRun RunProgram(const QString& iProgram, const QStringList& iArguments)
{
    return RunTool(iProgram, iArguments);
}

// curl with the given arguments; -s and a bound of its own always.
inline TRun Curl(QStringList iArguments)
{
    iArguments.prepend(QStringLiteral("20"));
    iArguments.prepend(QStringLiteral("--max-time"));
    iArguments.prepend(QStringLiteral("-sS"));
    return RunProgram(QStringLiteral("curl"), iArguments);
}

// The server's reply to a request of iPath as "<body> <status>", white space simplified;
// with iLogin it carries the token the server accepts.
inline QString CurlReply(
    const TTestServer& iServer, const QString& iPath, QStringList iMore = {}, bool iLogin = true)
{
    iMore << QStringLiteral("-w") << QStringLiteral(" %{http_code}");
    if (iLogin)
        iMore << QStringLiteral("-H") << QStringLiteral("Authorization: Bearer %1").arg(kToken);
    iMore << iServer.Url(iPath);
    return QString::fromUtf8(Curl(iMore).Output).simplified();
}

// A plain TCP client of a loopback port.
class TRawClient {
public:
    // iFrom: the local address to connect from (another loopback address stands for
    // another client); the system's choice when null.
    explicit TRawClient(std::uint16_t iPort, const char* iFrom = nullptr)
    {
        fSocket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (iFrom) {
            sockaddr_in local {};
            local.sin_family = AF_INET;
            inet_pton(AF_INET, iFrom, &local.sin_addr);
            ::bind(fSocket, reinterpret_cast<sockaddr*>(&local), sizeof local);
        }
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_port = htons(iPort);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        fConnected = ::connect(fSocket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~TRawClient() { close(fSocket); }
    TRawClient(const TRawClient&) = delete;
    TRawClient& operator=(const TRawClient&) = delete;

    bool Connected() const { return fConnected; }
    bool Send(const QByteArray& iData)
    {
        qsizetype done = 0;
        while (done < iData.size()) {
            const ssize_t count
                = send(fSocket, iData.constData() + done, iData.size() - done, MSG_NOSIGNAL);
            if (count <= 0)
                return false;
            done += count;
        }
        return true;
    }
    // What arrives until iDone holds for it, the peer closes or iTimeout passes.
    QByteArray Receive(const std::function<bool(const QByteArray&)>& iDone,
        std::chrono::milliseconds iTimeout = std::chrono::seconds(20))
    {
        const auto deadline = std::chrono::steady_clock::now() + iTimeout;
        while (!iDone(fReceived)) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                break;
            pollfd entry { fSocket, POLLIN, 0 };
            if (poll(&entry, 1, static_cast<int>(left.count())) <= 0)
                break;
            char buffer[65536];
            const ssize_t count = recv(fSocket, buffer, sizeof buffer, 0);
            if (count <= 0) {
                fClosed = true;
                break;
            }
            fReceived.append(buffer, count);
        }
        return fReceived;
    }
    // Everything until the peer closes the connection.
    QByteArray ReceiveAll(std::chrono::milliseconds iTimeout = std::chrono::seconds(20))
    {
        return Receive([](const QByteArray&) { return false; }, iTimeout);
    }
    // Takes iCount bytes off the front of what was received.
    QByteArray Take(qsizetype iCount)
    {
        const QByteArray part = fReceived.left(iCount);
        fReceived.remove(0, iCount);
        return part;
    }
    bool Closed() const { return fClosed; }
    int Descriptor() const { return fSocket; }

private:
    int fSocket = -1;
    bool fConnected = false;
    bool fClosed = false;
    QByteArray fReceived;
};

// The end of one reply's header block has arrived.
inline bool HasHeaderEnd(const QByteArray& iData)
{
    return iData.contains("\r\n\r\n");
}

} // namespace nettest
