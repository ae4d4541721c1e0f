// The built-in streaming server on a real encoder and lame: ffmpeg and ffprobe play the
// stream on loopback while a listener that reads nothing is dropped at the buffer limit,
// a second server on a taken port ends in the error state, and only the address asked for
// is listened on.

#include "EncoderTestSupport.h"
#include "HostileServer.h"

#include "encoder/InternalServerEncoderConnection.h"

#include <QProcess>

#include <arpa/inet.h>
#include <netinet/in.h>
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

} // namespace
