// The Icecast source connection against a real Icecast server on loopback (a server of
// the test's own, tests/fixtures/server-icecast.sh): the mount receives MP3 from the
// encoder program (and Ogg Vorbis), which ffprobe decodes from what a curl listener downloaded; the
// stream title shows in status-json.xsl (read with curl and jq); a Shoutcast version 1
// source reaches the server's Shoutcast-compatible port; the listener count
// follows the curl listener; a killed server puts the connection back to connecting and
// it reconnects once the server is back, also twenty times in a row beside a second
// connection that keeps its source; a deactivation during a connect attempt leaves no
// encoder process behind, nor does a disconnect.

#include "EncoderTestSupport.h"
#include "HostileServer.h"

#include "audio/IcecastTestServer.h"

#include "encoder/Icecast2LogInterface.h"
#include "encoder/IcecastEncoderConnection.h"
#include "encoder/ShoutcastEncoderConnection.h"

#include "audio/BassMixerIntf.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <atomic>
#include <future>
#include <thread>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using namespace encodertest;
using icecasttest::TIcecastServer;

// The processes whose parent is this test program.
QList<int> ChildProcesses()
{
    QList<int> children;
    const QString self = QString::number(::getpid());
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool numeric = false;
        entry.toInt(&numeric);
        if (!numeric)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (comm) state ppid ...": the fields after the closing parenthesis.
        const QString text = QString::fromLatin1(stat.readAll());
        const QStringList fields = text.mid(text.lastIndexOf(u')') + 2).split(u' ');
        if (fields.size() > 1 && fields[1] == self)
            children << entry.toInt();
    }
    return children;
}

class IcecastConnectionITest : public EncoderTest {
protected:
    void SetUp() override
    {
        fServer.SourcePasswordToUse = QStringLiteral("src-") + QString::number(::getpid());
        if (!fServer.Start())
            GTEST_SKIP() << "no Icecast server: " << fServer.Error.toStdString();
    }
    Ref<TIcecastEncoderConnection> Add(const QString& iHost, int iPort)
    {
        NewEncoder();
        Ref<TIcecastEncoderConnection> connection(NewObject<TIcecastEncoderConnection>(Instance()));
        connection->SetHostname(iHost);
        connection->SetPort(iPort);
        connection->SetMount(QStringLiteral("quorvane.mp3"));
        connection->SetPassword(fServer.SourcePasswordToUse);
        connection->SetTitle(QStringLiteral("Quorvane test"));
        AddSource(*connection);
        return connection;
    }
    // The title of our mount in the server's status, with curl and jq.
    QString StatusTitle(const QString& iMount = QStringLiteral("/quorvane.mp3"))
    {
        QProcess curl;
        QProcess jq;
        curl.setStandardOutputProcess(&jq);
        curl.start(QStringLiteral("curl"),
            { QStringLiteral("-s"),
                QStringLiteral("http://127.0.0.1:%1/status-json.xsl").arg(fServer.Port) });
        jq.start(QStringLiteral("jq"),
            { QStringLiteral("-r"),
                QStringLiteral("[.icestats.source] | flatten | .[] | select(.listenurl | "
                               "endswith(\"%1\")) | .title // \"\"")
                    .arg(iMount) });
        curl.waitForFinished(20000);
        jq.waitForFinished(20000);
        return QString::fromUtf8(jq.readAllStandardOutput().trimmed());
    }

    // Downloads 64 KiB of the mount with curl, running the graph meanwhile, and answers
    // ffprobe's "codec,channels" of it. iWhileListening must hold while curl listens.
    QByteArray ListenAndProbe(
        const QString& iMount, const std::function<bool()>& iWhileListening, int iPort = 0)
    {
        // Named as the mount is: a listener joins a stream where the server's queue
        // stands, not on a frame of its own, and ffprobe then takes a ".bin" download
        // for a text picture.
        const QString file = fDir.File(QFileInfo(iMount).fileName());
        QFile::remove(file);
        QProcess listener;
        listener.start(QStringLiteral("curl"),
            { QStringLiteral("-s"), QStringLiteral("-o"), file,
                QStringLiteral("http://127.0.0.1:%1%2")
                    .arg(iPort ? iPort : fServer.Port)
                    .arg(iMount) });
        EXPECT_TRUE(listener.waitForStarted());
        EXPECT_TRUE(RunUntil(iWhileListening));
        EXPECT_TRUE(RunUntil([&] { return QFileInfo(file).size() > 64 * 1024; }))
            << QFileInfo(file).size() << " bytes downloaded";
        listener.kill();
        listener.waitForFinished();
        QProcess probe;
        probe.start(QStringLiteral("ffprobe"),
            { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                QStringLiteral("stream=codec_name,channels"), QStringLiteral("-of"),
                QStringLiteral("csv=p=0"), file });
        const bool probed = probe.waitForFinished(60000);
        const QByteArray answer = probe.readAllStandardOutput().trimmed();
        // What the download was, for a failure's message.
        EXPECT_FALSE(answer.isEmpty())
            << "ffprobe " << (probed ? "ended" : "did not end") << " with status "
            << probe.exitCode() << ": " << probe.readAllStandardError().toStdString() << "; "
            << QFileInfo(file).size() << " bytes downloaded, beginning "
            << testsupport::ReadFileBytes(file).left(32).toHex(' ').toStdString();
        return answer;
    }
    // The system log, one entry a line.
    QString LogText()
    {
        QStringList lines;
        for (const auto& entry : fInstance.fLog.Entries())
            lines << entry.Message;
        return lines.join(u'\n');
    }

    TIcecastServer fServer;
    testsupport::TempDir fDir;
};

TEST_F(IcecastConnectionITest, StreamsMP3WithItsTitleAndCountsTheListener)
{
    Ref<TIcecastEncoderConnection> connection = Add(QStringLiteral("127.0.0.1"), fServer.Port);
    fEncoder->Connect(false);
    ASSERT_TRUE(RunUntil([&] { return connection->GetState() == ecsConnected; }))
        << "state " << int(connection->GetState());
    const std::int64_t encoder = connection->GetEncoderProcessId();
    EXPECT_GT(encoder, 0);

    // Sent as UTF-8 (C3 A9, C3 9F), percent-encoded; the server's JSON shows it as text.
    const QString title = QString::fromUtf8("Caf\xC3\xA9 & Stra\xC3\x9F"
                                            "e");
    connection->SetCharset(eccsUTF8);
    connection->SetStreamTitle(title, true);
    EXPECT_TRUE(RunUntil([&] { return StatusTitle() == title; }))
        << StatusTitle().toStdString() << " / " << LogText().toStdString();

    EXPECT_EQ(ListenAndProbe(
                  QStringLiteral("/quorvane.mp3"), [&] { return connection->GetListeners() == 1; }),
        QByteArray("mp3,2"));

    fEncoder->Disconnect();
    EXPECT_EQ(connection->GetState(), ecsDisconnected);
    EXPECT_EQ(connection->GetEncoderProcessId(), -1);
    EXPECT_FALSE(ChildProcesses().contains(static_cast<int>(encoder)));
    EXPECT_TRUE(RunUntil([&] { return StatusTitle().isEmpty(); })) << "the mount went away";
}

TEST_F(IcecastConnectionITest, TheIcecast2LogOutputSetsTheMountsTitle)
{
    Ref<TIcecastEncoderConnection> connection = Add(QStringLiteral("127.0.0.1"), fServer.Port);
    fEncoder->Connect(false);
    ASSERT_TRUE(RunUntil([&] { return connection->GetState() == ecsConnected; }))
        << "state " << int(connection->GetState());

    // Through the server's administration interface, as the server's status shows it.
    Ref<ILogInterface> output(NewObject<TIcecast2LogInterface>(Instance()));
    Ref<IConfigValues> config(CreateConfigValues());
    for (const QString& line : { QStringLiteral("URL=http://127.0.0.1:%1").arg(fServer.Port),
             QStringLiteral("User=admin"), QStringLiteral("Password=") + fServer.AdminPassword(),
             QStringLiteral("Mount=quorvane.mp3"), QStringLiteral("LogFormat=%a - %b") })
        config->Add(line);
    output->SetConfig(config);
    output->SetActive(true);
    Ref<IPlaylistItem> item = fInstance.fFactory.CreateDummyPlaylistItem();
    item->SetArtist(QStringLiteral("Motörhead"));
    item->SetTitle(QStringLiteral("Rock & Roll"));
    item->SetItemType(pitMusic);
    TLoggingEvent event;
    event.Item = item;
    event.OnAir = true;
    event.Timestamp = Now();
    output->Log(event);
    const QString expected = QStringLiteral("Motörhead - Rock & Roll");
    EXPECT_TRUE(RunUntil([&] { return StatusTitle() == expected; }))
        << StatusTitle().toStdString() << " / " << LogText().toStdString();
    fEncoder->Disconnect();
}

TEST_F(IcecastConnectionITest, StreamsOggVorbis)
{
    Ref<TIcecastEncoderConnection> connection = Add(QStringLiteral("127.0.0.1"), fServer.Port);
    connection->SetMount(QStringLiteral("/quorvane.ogg"));
    connection->SetAudioFormat(sfOggVorbis);
    fEncoder->Connect(false);
    ASSERT_TRUE(RunUntil([&] { return connection->GetState() == ecsConnected; }))
        << LogText().toStdString();
    EXPECT_EQ(ListenAndProbe(
                  QStringLiteral("/quorvane.ogg"), [&] { return connection->GetListeners() == 1; }),
        QByteArray("vorbis,2"));
    fEncoder->Disconnect();
}

TEST_F(IcecastConnectionITest, AKilledServerIsReconnectedOnceItIsBack)
{
    Ref<TIcecastEncoderConnection> connection = Add(QStringLiteral("127.0.0.1"), fServer.Port);
    fEncoder->Connect(false);
    ASSERT_TRUE(RunUntil([&] { return connection->GetState() == ecsConnected; }));
    const std::int64_t first = connection->GetEncoderProcessId();

    const int port = fServer.Port;
    fServer.Kill();
    EXPECT_TRUE(RunUntil([&] { return connection->GetState() == ecsConnecting; }));
    EXPECT_FALSE(ChildProcesses().contains(static_cast<int>(first))) << "the old encoder ended";
    // A few refused attempts while the server is away.
    RunUntil([] { return false; }, 3);
    EXPECT_EQ(connection->GetState(), ecsConnecting);

    ASSERT_TRUE(fServer.Start(port)) << fServer.Error.toStdString();
    EXPECT_TRUE(RunUntil([&] { return connection->GetState() == ecsConnected; }, 90));
    EXPECT_NE(connection->GetEncoderProcessId(), first);
    fEncoder->Disconnect();
}

// One of two connections loses its server (kill -9) twenty times: each time it goes back
// to connecting, waits out its back-off and reconnects once the server is back, while the
// other connection keeps its source and encoder throughout and the graph runs on.
// Labelled slow (tests/encoder/CMakeLists.txt).
TEST_F(IcecastConnectionITest, TwentyKillsOfOneServerLeaveTheOtherConnectionAlone)
{
    TIcecastServer other;
    other.SourcePasswordToUse = fServer.SourcePasswordToUse;
    ASSERT_TRUE(other.Start()) << other.Error.toStdString();
    Ref<TIcecastEncoderConnection> killed = Add(QStringLiteral("127.0.0.1"), fServer.Port);
    Ref<TIcecastEncoderConnection> steady(NewObject<TIcecastEncoderConnection>(Instance()));
    steady->SetHostname(QStringLiteral("127.0.0.1"));
    steady->SetPort(other.Port);
    steady->SetMount(QStringLiteral("steady.mp3"));
    steady->SetPassword(other.SourcePasswordToUse);
    steady->SetCountListeners(false);
    fEncoder->GetConnections()->Add(
        Ref<IInterface>(static_cast<IEncoderConnection*>(steady.get())));
    killed->SetCountListeners(false);

    fEncoder->Connect(false);
    ASSERT_TRUE(RunUntil(
        [&] { return killed->GetState() == ecsConnected && steady->GetState() == ecsConnected; },
        120))
        << LogText().toStdString();
    const std::int64_t steadyEncoder = steady->GetEncoderProcessId();
    const int port = fServer.Port;
    std::int64_t previous = killed->GetEncoderProcessId();
    // What the two connections are at, for a failure's message.
    const auto seen = [&] {
        return "killed: state " + std::to_string(int(killed->GetState())) + ", encoder "
            + std::to_string(killed->GetEncoderProcessId()) + "; steady: state "
            + std::to_string(int(steady->GetState())) + ", encoder "
            + std::to_string(steady->GetEncoderProcessId()) + " (first "
            + std::to_string(steadyEncoder) + ")\n" + LogText().toStdString();
    };
    for (int round = 1; round <= 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        fServer.Kill();
        // The graph keeps running while the lost connection notices (Run checks that the
        // no-audio mixer moves on with the clock).
        ASSERT_TRUE(RunUntil([&] { return killed->GetState() == ecsConnecting; }, 120)) << seen();
        // The server starts on a thread of its own while the graph runs on (a stalled
        // graph would starve the other source, which the other server then drops). Icecast
        // itself now and then crashes while it starts up: it gets three tries.
        std::future<bool> started = std::async(std::launch::async, [&] {
            for (int tries = 0; tries < 3; ++tries)
                if (fServer.Start(port))
                    return true;
            return false;
        });
        ASSERT_TRUE(RunUntil(
            [&] { return started.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
            300));
        ASSERT_TRUE(started.get()) << fServer.Error.toStdString();
        ASSERT_TRUE(RunUntil([&] { return killed->GetState() == ecsConnected; }, 180)) << seen();
        EXPECT_NE(killed->GetEncoderProcessId(), previous) << seen();
        previous = killed->GetEncoderProcessId();
        EXPECT_EQ(steady->GetState(), ecsConnected) << seen();
        EXPECT_EQ(steady->GetEncoderProcessId(), steadyEncoder) << seen();
    }
    EXPECT_GE(LogText().count(QStringLiteral("Lost encoder connection")), 20);
    EXPECT_TRUE(LogText().contains(QStringLiteral("Reconnect in 1 seconds")));
    EXPECT_EQ(ListenAndProbe(
                  QStringLiteral("/steady.mp3"), [] { return true; }, other.Port),
        QByteArray("mp3,2"))
        << "the other source streamed throughout";
    fEncoder->Disconnect();
    EXPECT_EQ(steady->GetEncoderProcessId(), -1);
    EXPECT_FALSE(ChildProcesses().contains(static_cast<int>(steadyEncoder)));
}

TEST_F(IcecastConnectionITest, ShoutcastVersion1SourceThroughTheCompatiblePort)
{
    NewEncoder();
    Ref<TShoutcastEncoderConnection> connection(NewObject<TShoutcastEncoderConnection>(Instance()));
    connection->SetHostname(QStringLiteral("127.0.0.1"));
    connection->SetPort(fServer.Port);
    connection->SetPassword(fServer.SourcePasswordToUse);
    connection->SetTitle(QStringLiteral("Quorvane v1"));
    connection->SetConnectDelay(1);
    connection->SetCountListeners(false);
    fEncoder->GetConnections()->Add(
        Ref<IInterface>(static_cast<IEncoderConnection*>(connection.get())));
    fEncoder->Connect(false);
    ASSERT_TRUE(RunUntil([&] { return connection->GetState() == ecsConnected; }))
        << LogText().toStdString();
    // Latin-1 under Auto for a version 1 server: E9 for the e with acute.
    const QString title = QString::fromUtf8("Caf\xC3\xA9 v1");
    connection->SetStreamTitle(title, true);
    EXPECT_TRUE(RunUntil([&] { return StatusTitle(QStringLiteral("/shoutcast.mp3")) == title; }))
        << StatusTitle(QStringLiteral("/shoutcast.mp3")).toStdString() << " / "
        << LogText().toStdString();
    EXPECT_EQ(
        ListenAndProbe(QStringLiteral("/shoutcast.mp3"), [] { return true; }), QByteArray("mp3,2"));
    fEncoder->Disconnect();
    EXPECT_EQ(connection->GetEncoderProcessId(), -1);
}

TEST_F(IcecastConnectionITest, AMissingEncoderIsReportedAndRetriedWithoutSecrets)
{
    Ref<TIcecastEncoderConnection> connection = Add(QStringLiteral("127.0.0.1"), fServer.Port);
    connection->SetAudioFormat(sfCustom);
    connection->SetMimeType(QStringLiteral("audio/mpeg"));
    connection->SetEncoderOptions(QStringLiteral("quorvane-no-such-encoder -"));
    fEncoder->Connect(false);
    EXPECT_TRUE(RunUntil([&] {
        return LogText().count(QStringLiteral("quorvane-no-such-encoder missing?")) >= 2;
    })) << LogText().toStdString();
    EXPECT_EQ(connection->GetState(), ecsConnecting);
    fEncoder->Disconnect();
    EXPECT_FALSE(LogText().contains(fServer.SourcePasswordToUse));
}

TEST_F(IcecastConnectionITest, NoStreamingCountsAsConnectedWithoutAnEncoder)
{
    Ref<TIcecastEncoderConnection> connection = Add(QStringLiteral("127.0.0.1"), fServer.Port);
    connection->SetNoStreaming(true);
    const QList<int> before = ChildProcesses();
    fEncoder->Connect(false);
    ASSERT_TRUE(RunUntil([&] { return connection->GetState() == ecsConnected; }));
    EXPECT_EQ(connection->GetEncoderProcessId(), -1);
    EXPECT_EQ(ChildProcesses(), before);
    fEncoder->Disconnect();
}

// A server that takes the login and answers only once the test lets it.
class THeldServer {
public:
    THeldServer()
    {
        std::uint16_t port = 0;
        fListen = hostiletest::ListenOnLoopback(port);
        Port = port;
        fThread = std::thread([this] {
            const int client = ::accept(fListen, nullptr, nullptr);
            Accepted = true;
            while (!Release)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            const char answer[] = "HTTP/1.0 200 OK\r\n\r\n";
            ::send(client, answer, sizeof(answer) - 1, MSG_NOSIGNAL);
            while (!Done)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            ::close(client);
        });
    }
    ~THeldServer()
    {
        Release = true;
        Done = true;
        ::shutdown(fListen, SHUT_RDWR);
        fThread.join();
        ::close(fListen);
    }

    int Port = 0;
    std::atomic<bool> Accepted { false };
    std::atomic<bool> Release { false };
    std::atomic<bool> Done { false };

private:
    int fListen = -1;
    std::thread fThread;
};

TEST_F(IcecastConnectionITest, ADeactivationDuringTheLoginLeavesNoEncoderBehind)
{
    THeldServer held;
    Ref<TIcecastEncoderConnection> connection = Add(QStringLiteral("127.0.0.1"), held.Port);
    const QList<int> before = ChildProcesses();
    fEncoder->Connect(false);
    ASSERT_TRUE(WaitFor([&] { return held.Accepted.load(); }, std::chrono::seconds(30)));
    fEncoder->Disconnect();
    EXPECT_EQ(connection->GetState(), ecsDisconnected);
    // The attempt goes on: the server consents and the encoder starts, for a connection
    // that no longer wants it.
    held.Release = true;
    RunUntil([] { return false; }, 3);
    EXPECT_EQ(connection->GetState(), ecsDisconnected);
    EXPECT_EQ(connection->GetEncoderProcessId(), -1);
    EXPECT_TRUE(WaitFor([&] { return ChildProcesses() == before; }, std::chrono::seconds(30)))
        << ChildProcesses().size() << " children, " << before.size() << " before";
}

// Freeing the encoder (as the end of the program does) waits for no server: the login
// ends at once, long before its own time limit.
TEST_F(IcecastConnectionITest, FreeingTheEncoderEndsALoginTheServerHoldsUp)
{
    hostiletest::THostileServer drip(hostiletest::THostileServer::hkDrip);
    Ref<TIcecastEncoderConnection> connection = Add(QStringLiteral("127.0.0.1"), drip.Port);
    fEncoder->Connect(false);
    ASSERT_TRUE(WaitFor([&] { return drip.Lines >= 3; }, std::chrono::seconds(30)));
    std::future<void> freed = std::async(std::launch::async, [&] {
        connection = nullptr;
        fEncoder = nullptr;
    });
    const bool inTime = freed.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    if (!inTime)
        drip.Close();
    freed.wait();
    EXPECT_TRUE(inTime) << drip.Lines << " header lines sent";
}

} // namespace
