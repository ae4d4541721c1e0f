// The built-in streaming server on a real encoder and lame: ffmpeg and ffprobe play the
// stream on loopback while a listener that reads nothing is dropped at the buffer limit,
// a second server on a taken port ends in the error state, and only the address asked for
// is listened on.

#include "EncoderTestSupport.h"
#include "HostileServer.h"

#include "encoder/InternalServerEncoderConnection.h"
#include "encoder/InternalStreamServer.h"

#include <QDir>
#include <QProcess>

#include <algorithm>
#include <chrono>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using namespace encodertest;

// A port that was free a moment ago.
std::uint16_t FreePort()
{
    std::uint16_t port = 0;
    ::close(hostiletest::ListenOnLoopback(port));
    return port;
}

// A connected socket to iHost:iPort with a small receive buffer, or -1.
int Connect(const char* iHost, std::uint16_t iPort)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    const int size = 4096;
    ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &size, sizeof(size));
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(iPort);
    ::inet_pton(AF_INET, iHost, &address.sin_addr);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Whether the tool ended; the process is looked at here, there is no event loop.
bool Finished(QProcess& ioProcess)
{
    return ioProcess.state() == QProcess::NotRunning || ioProcess.waitForFinished(10);
}

class InternalServerConnectionTest : public EncoderTest {
protected:
    ~InternalServerConnectionTest() override
    {
        if (fEncoder)
            fEncoder->Disconnect();
    }
    Ref<TInternalServerEncoderConnection> AddServer(
        std::uint16_t iPort, const QString& iAddress = {})
    {
        Ref<TInternalServerEncoderConnection> connection(
            NewObject<TInternalServerEncoderConnection>(Instance()));
        connection->SetPort(iPort);
        connection->SetHostname(iAddress);
        fEncoder->GetConnections()->Add(
            Ref<IInterface>(static_cast<IEncoderConnection*>(connection.get())));
        return connection;
    }
    QString LogText()
    {
        QStringList lines;
        for (const auto& entry : fInstance.fLog.Entries())
            lines << entry.Message;
        return lines.join(u'\n');
    }
};

TEST_F(InternalServerConnectionTest, ServesTwoListenersAndDropsTheOneThatDoesNotRead)
{
    NewEncoder();
    const std::uint16_t port = FreePort();
    Ref<TInternalServerEncoderConnection> server = AddServer(port);
    fEncoder->Connect(false);
    ASSERT_EQ(server->GetState(), ecsConnected) << LogText().toStdString();
    EXPECT_EQ(server->GetObjectClassDescription(), QStringLiteral("Integrated Streaming Server"));

    // Both listeners are in before any audio flows, so neither can fall behind yet.
    const QString url = QStringLiteral("http://127.0.0.1:%1/").arg(port);
    QProcess player;
    player.start(QStringLiteral("ffmpeg"),
        { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-nostdin"),
            QStringLiteral("-i"), url, QStringLiteral("-t"), QStringLiteral("8"),
            QStringLiteral("-f"), QStringLiteral("null"), QStringLiteral("-") });
    ASSERT_TRUE(player.waitForStarted());
    ASSERT_TRUE(WaitFor([&] { return server->GetClientCount() == 1; }, std::chrono::seconds(60)));
    const int slow = Connect("127.0.0.1", port);
    ASSERT_GE(slow, 0);
    const char request[] = "GET / HTTP/1.0\r\n\r\n";
    ASSERT_EQ(::send(slow, request, sizeof(request) - 1, 0), ssize_t(sizeof(request) - 1));
    ASSERT_TRUE(WaitFor([&] { return server->GetClientCount() == 2; }, std::chrono::seconds(60)));
    ASSERT_TRUE(RunUntil([&] { return Finished(player); }, 120));
    EXPECT_EQ(player.exitCode(), 0) << player.readAllStandardError().constData();
    EXPECT_TRUE(RunUntil([&] { return server->GetClientCount() == 0; }))
        << "the player is gone, the slow one dropped long ago";

    // The slow listener gets what the server had sent, then the end of the stream.
    char buffer[65536];
    ssize_t got = 0;
    qint64 total = 0;
    while ((got = ::recv(slow, buffer, sizeof(buffer), 0)) > 0)
        total += got;
    ::close(slow);
    EXPECT_EQ(got, 0) << "closed by the server";
    EXPECT_GT(total, 4000);
    EXPECT_LT(total, 8 * 16000) << "dropped well before the player's eight seconds";

    QProcess probe;
    probe.start(QStringLiteral("ffprobe"),
        { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
            QStringLiteral("stream=codec_name"), QStringLiteral("-of"),
            QStringLiteral("default=nw=1:nk=1"), url });
    ASSERT_TRUE(RunUntil([&] { return Finished(probe); }, 120));
    EXPECT_EQ(probe.readAllStandardOutput().trimmed(), QByteArray("mp3"));
}

TEST_F(InternalServerConnectionTest, ATakenPortGivesTheErrorState)
{
    NewEncoder();
    const std::uint16_t port = FreePort();
    Ref<TInternalServerEncoderConnection> first = AddServer(port);
    Ref<TInternalServerEncoderConnection> second = AddServer(port);
    fEncoder->Connect(false);
    EXPECT_EQ(first->GetState(), ecsConnected);
    EXPECT_EQ(second->GetState(), ecsError);
    EXPECT_TRUE(
        LogText().contains(QStringLiteral("BASS_Encode_ServerInit: Address already in use")))
        << LogText().toStdString();
}

TEST_F(InternalServerConnectionTest, ListensOnlyOnTheAddressAskedFor)
{
    NewEncoder();
    struct TCase {
        const char* Address;
        const char* Served;
        const char* Refused;
    };
    for (const TCase& c : { TCase { "", "127.0.0.1", "127.0.0.2" },
             TCase { "127.0.0.2", "127.0.0.2", "127.0.0.1" } }) {
        SCOPED_TRACE(c.Address);
        const std::uint16_t port = FreePort();
        Ref<TInternalServerEncoderConnection> server
            = AddServer(port, QString::fromLatin1(c.Address));
        fEncoder->Connect(false);
        ASSERT_EQ(server->GetState(), ecsConnected) << LogText().toStdString();
        const int served = Connect(c.Served, port);
        EXPECT_GE(served, 0);
        if (served >= 0)
            ::close(served);
        EXPECT_LT(Connect(c.Refused, port), 0);
        fEncoder->Disconnect();
        fEncoder->GetConnections()->Clear();
    }
}

TEST_F(InternalServerConnectionTest, AMissingEncoderProgramGivesTheErrorState)
{
    NewEncoder();
    Ref<TInternalServerEncoderConnection> server = AddServer(FreePort());
    server->SetAudioFormat(sfCustom);
    server->SetEncoderOptions(QStringLiteral("no-such-encoder-program -"));
    fEncoder->Connect(false);
    EXPECT_EQ(server->GetState(), ecsError);
    EXPECT_TRUE(LogText().contains(QStringLiteral("no-such-encoder-program missing?")))
        << LogText().toStdString();
}

// A listener beyond "MaxListeners" is answered 503 and closed; the one served plays on.
TEST_F(InternalServerConnectionTest, AListenerBeyondTheCapIsRefused)
{
    NewEncoder();
    const std::uint16_t port = FreePort();
    Ref<TInternalServerEncoderConnection> server = AddServer(port);
    server->SetMaxListeners(1);
    fEncoder->Connect(false);
    ASSERT_EQ(server->GetState(), ecsConnected) << LogText().toStdString();
    const char request[] = "GET / HTTP/1.0\r\n\r\n";
    const int first = Connect("127.0.0.1", port);
    ASSERT_GE(first, 0);
    ASSERT_EQ(::send(first, request, sizeof(request) - 1, 0), ssize_t(sizeof(request) - 1));
    ASSERT_TRUE(WaitFor([&] { return server->GetClientCount() == 1; }, std::chrono::seconds(60)));
    const int second = Connect("127.0.0.1", port);
    ASSERT_GE(second, 0);
    QByteArray answer;
    char buffer[512];
    ssize_t got = 0;
    while ((got = ::recv(second, buffer, sizeof(buffer), 0)) > 0)
        answer.append(buffer, static_cast<qsizetype>(got));
    ::close(second);
    EXPECT_TRUE(answer.startsWith("HTTP/1.0 503 ")) << answer.constData();
    EXPECT_EQ(server->GetClientCount(), 1);
    ::close(first);
}

// With no file descriptor left, the server pauses accepting instead of spinning on the
// waiting connection: it tries once per pause, says so once, and serves the waiting
// listener once descriptors are free again.
TEST_F(InternalServerConnectionTest, OutOfFileDescriptorsPausesAcceptingAndRecovers)
{
    NewEncoder();
    const std::uint16_t port = FreePort();
    Ref<TInternalServerEncoderConnection> server = AddServer(port);
    server->SetMaxListeners(0);
    fEncoder->Connect(false);
    ASSERT_EQ(server->GetState(), ecsConnected) << LogText().toStdString();

    rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    // Every descriptor below a limit just above the ones open is taken, but the client's.
    int highest = 0;
    for (const QString& name : QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files))
        highest = std::max(highest, name.toInt());
    rlimit tight = saved;
    tight.rlim_cur = static_cast<rlim_t>(highest + 8);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
    std::vector<int> fillers;
    for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
        fillers.push_back(fd);
    ASSERT_FALSE(fillers.empty());
    ::close(fillers.back());
    fillers.pop_back();
    const auto refusedFrom = std::chrono::steady_clock::now();
    const int waiting = Connect("127.0.0.1", port);
    const bool twice
        = WaitFor([&] { return server->GetDescriptorFailures() >= 3; }, std::chrono::seconds(30));
    const auto refusedFor = std::chrono::steady_clock::now() - refusedFrom;
    for (const int fd : fillers)
        ::close(fd);
    ::setrlimit(RLIMIT_NOFILE, &saved);
    ASSERT_GE(waiting, 0);
    ASSERT_TRUE(twice);
    EXPECT_GE(refusedFor, std::chrono::milliseconds(2 * TInternalStreamServer::kAcceptBackoffMs))
        << "each try waits for the pause";

    const char request[] = "GET / HTTP/1.0\r\n\r\n";
    ASSERT_EQ(::send(waiting, request, sizeof(request) - 1, 0), ssize_t(sizeof(request) - 1));
    EXPECT_TRUE(WaitFor([&] { return server->GetClientCount() == 1; }, std::chrono::seconds(30)));
    ::close(waiting);
    EXPECT_EQ(fInstance.fLog.Count(lcWarning, QStringLiteral("no file descriptor left")), 1)
        << LogText().toStdString();
    EXPECT_EQ(fInstance.fLog.Count(lcWarning, QStringLiteral("accepting listeners again")), 1);
}

} // namespace
