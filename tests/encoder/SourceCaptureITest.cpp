// The Shoutcast source connection against a capture server of the test's own
// (CaptureServer.h), with the real encoder program: the version 1 login with its header
// lines, the listener poll's address and the parser of its answer, the title updates in
// each character set with every byte above 0x7E percent-encoded, the version 2 login
// (Ultravox: enciphered credentials, set-up messages, data messages, titles inside the
// stream), and stream titles held back by TitleUpdateDelay on the test's own clock.

#include "CaptureServer.h"
#include "EncoderTestSupport.h"

#include "encoder/ShoutcastEncoderConnection.h"

#include "audio/BassMixerIntf.h"

#include "playlist/intf/PlaylistItemIntf.h"

namespace {

using namespace encodertest;
using capturetest::TCaptureServer;

class ShoutcastCaptureITest : public EncoderTest {
protected:
    Ref<TShoutcastEncoderConnection> Add(
        const QString& iHostname = QStringLiteral("127.0.0.1"), int iPort = 0)
    {
        if (!fEncoder)
            NewEncoder();
        Ref<TShoutcastEncoderConnection> connection(
            NewObject<TShoutcastEncoderConnection>(Instance()));
        connection->SetHostname(iHostname);
        connection->SetPort(iPort ? iPort : fServer.Port);
        connection->SetPassword(QString::fromLatin1(fServer.Password));
        connection->SetTitle(QString::fromUtf8("Caf\xC3\xA9 FM"));
        connection->SetGenre(QStringLiteral("Jazz"));
        AddSource(*connection);
        return connection;
    }
    bool Connect(const Ref<TShoutcastEncoderConnection>& iConnection)
    {
        fEncoder->Connect(false);
        return RunUntil([&] { return iConnection->GetState() == ecsConnected; });
    }
    QString LogText()
    {
        QStringList lines;
        for (const auto& entry : fInstance.fLog.Entries())
            lines << entry.Message;
        return lines.join(u'\n');
    }
    Ref<IPlaylistItem> Item(const QString& iTitle)
    {
        Ref<IPlaylistItem> item = fInstance.fFactory.CreateDummyPlaylistItem();
        item->SetArtist(QStringLiteral("Artist"));
        item->SetTitle(iTitle);
        item->SetItemType(pitMusic);
        return item;
    }

    TCaptureServer fServer;
};

TEST_F(ShoutcastCaptureITest, Version1LoginPollAndTitlesInEachCharset)
{
    struct TCase {
        QString Hostname;
        TEncoderConnectionCharset Charset;
        QByteArray Name, Song; // as the server receives them
    };
    // "Café" in the stream name; "À & B/ü" as the title.
    const TCase cases[] = {
        // Auto is Latin-1 for a version 1 server; a capital http prefix is dropped.
        { "HTTP://127.0.0.1", eccsAuto, "Caf\xE9 FM", "\xC0 & B/\xFC" },
        { "127.0.0.1", eccsUTF8, "Caf\xC3\xA9 FM", "\xC3\x80 & B/\xC3\xBC" },
        { "127.0.0.1", eccsLatin1, "Caf\xE9 FM", "\xC0 & B/\xFC" },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Hostname.toStdString() + " " + std::to_string(c.Charset));
        TCaptureServer server; // this case's own
        Ref<TShoutcastEncoderConnection> connection = Add(c.Hostname, server.Port);
        connection->SetCharset(c.Charset);
        ASSERT_TRUE(Connect(connection)) << LogText().toStdString();
        // The server takes the header lines after the source counts as connected.
        ASSERT_TRUE(server.WaitFor([&] { return server.Sources().size() == 1; }));
        const TCaptureServer::TSource source = server.Sources().front();
        EXPECT_EQ(source.Login, server.Password);
        EXPECT_TRUE(source.Head.contains("icy-name:" + c.Name))
            << source.Head.join('|').toStdString();
        EXPECT_TRUE(source.Head.contains("content-type:audio/mpeg"));
        EXPECT_TRUE(source.Head.contains("icy-pub:1"));
        EXPECT_TRUE(source.Head.contains("icy-aim:")) << "sent also when empty";
        EXPECT_TRUE(RunUntil([&] { return server.Sources().front().AudioBytes > 4096; }));

        // The poll: plain admin.cgi with the password, read as 7 listeners.
        EXPECT_TRUE(RunUntil([&] { return connection->GetListeners() == 7; }));
        EXPECT_EQ(server.Requests().front().Target,
            QByteArray("/admin.cgi?pass=") + server.Password + "&mode=viewxml");

        connection->SetStreamTitle(QString::fromUtf8("\xC3\x80 & B/\xC3\xBC"), true);
        EXPECT_TRUE(RunUntil([&] { return server.SongBytes().contains(c.Song); }))
            << LogText().toStdString();
        for (const TCaptureServer::TRequest& request : server.Requests())
            for (char byte : request.Target)
                EXPECT_LT(static_cast<unsigned char>(byte), 0x7F) << request.Target.toStdString();
        fEncoder->Disconnect();
        EXPECT_TRUE(server.WaitFor([&] { return !server.Sources().front().Open; }));
        fEncoder = nullptr;
    }
}

TEST_F(ShoutcastCaptureITest, PollAnswersAndTheirErrors)
{
    struct TCase {
        QByteArray Body;
        std::int32_t Listeners;
    };
    const TCase cases[] = {
        { "<SHOUTCASTSERVER><CURRENTLISTENERS>12</CURRENTLISTENERS></SHOUTCASTSERVER>", 12 },
        { "<shoutcastserver><currentlisteners>3</currentlisteners></shoutcastserver>", 3 },
        // A wrong admin password: the server answers without the tag.
        { "<html>Invalid password</html>", 0 },
    };
    Ref<TShoutcastEncoderConnection> connection = Add();
    connection->SetPassword(QStringLiteral("hack me&"));
    fServer.Password = "hack me&";
    ASSERT_TRUE(Connect(connection)) << LogText().toStdString();
    for (const TCase& c : cases) {
        fServer.SetBody(c.Body);
        const std::size_t polls = fServer.Requests().size();
        // Two more polls: the second one surely read this body.
        EXPECT_TRUE(RunUntil([&] { return fServer.Requests().size() >= polls + 2; }));
        EXPECT_EQ(connection->GetListeners(), c.Listeners) << c.Body.toStdString();
    }
    EXPECT_EQ(fServer.Requests().back().Target, "/admin.cgi?pass=hack%20me%26&mode=viewxml");
    EXPECT_TRUE(LogText().contains(
        QStringLiteral("Cannot find CURRENTLISTENERS node in XML: <html>Invalid password</html>")));
    EXPECT_FALSE(LogText().contains(QStringLiteral("hack me&")));
    EXPECT_FALSE(LogText().contains(QStringLiteral("hack%20me")));
    fEncoder->Disconnect();
}

TEST_F(ShoutcastCaptureITest, Version2LoginStreamsWithTitlesInsideTheStream)
{
    fServer.User = "dj";
    fServer.Password = "p a&ss:9";
    Ref<TShoutcastEncoderConnection> connection = Add();
    connection->SetStreamID(QStringLiteral("2"));
    connection->SetUser(QStringLiteral("dj"));
    connection->SetPassword(QString::fromLatin1(fServer.Password));
    ASSERT_TRUE(Connect(connection)) << LogText().toStdString();
    ASSERT_EQ(fServer.Sources().size(), 1u);
    TCaptureServer::TSource source = fServer.Sources().front();
    EXPECT_TRUE(source.Login.startsWith("2.1:2:")) << source.Login.toStdString();
    EXPECT_FALSE(source.Login.contains(fServer.Password)) << "the password goes enciphered";
    EXPECT_EQ(source.User, "dj");
    EXPECT_EQ(source.Password, fServer.Password);
    // The set-up messages by type, in order; texts in UTF-8 for a version 2 server.
    EXPECT_EQ(source.Head,
        (QList<QByteArray> { "1040=audio/mpeg", "1002=128000:128000", "1100=Caf\xC3\xA9 FM",
            "1101=Jazz", "1102=", "1103=1" }));
    EXPECT_TRUE(RunUntil([&] { return fServer.Sources().front().AudioBytes > 8192; }));
    EXPECT_EQ(fServer.Sources().front().DataType, 0x7000);

    connection->SetStreamTitle(QString::fromUtf8("Caf\xC3\xA9 <Live> & more"), true);
    EXPECT_TRUE(RunUntil([&] { return !fServer.Sources().front().Titles.isEmpty(); }));
    EXPECT_EQ(fServer.Sources().front().Titles,
        (QList<QByteArray> { "Caf\xC3\xA9 &lt;Live&gt; &amp; more" }));
    // The poll names the stream; no title goes through admin.cgi.
    EXPECT_TRUE(RunUntil([&] { return !fServer.Requests().empty(); }));
    for (const TCaptureServer::TRequest& request : fServer.Requests()) {
        EXPECT_TRUE(request.Target.endsWith("&mode=viewxml&sid=2")) << request.Target.toStdString();
        EXPECT_FALSE(request.Target.contains("updinfo"));
    }
    fEncoder->Disconnect();
    EXPECT_TRUE(fServer.WaitFor([&] { return !fServer.Sources().front().Open; }));
}

TEST_F(ShoutcastCaptureITest, Version2WrongPasswordIsRefusedAndRetried)
{
    Ref<TShoutcastEncoderConnection> connection = Add();
    connection->SetStreamID(QStringLiteral("1"));
    connection->SetPassword(QStringLiteral("wrong"));
    fEncoder->Connect(false);
    EXPECT_TRUE(RunUntil([&] {
        return LogText().count(QStringLiteral("The server refused the source: NAK:Deny")) >= 2;
    })) << LogText().toStdString();
    EXPECT_EQ(connection->GetState(), ecsConnecting);
    EXPECT_TRUE(fServer.Sources().empty());
    EXPECT_FALSE(LogText().contains(QStringLiteral("wrong")));
    fEncoder->Disconnect();
}

TEST_F(ShoutcastCaptureITest, TitleUpdateDelayHoldsEachTitleBackInTurn)
{
    Ref<TShoutcastEncoderConnection> connection = Add();
    ASSERT_TRUE(Connect(connection)) << LogText().toStdString();
    auto songs = [&] {
        QStringList list;
        for (const QByteArray& song : fServer.SongBytes())
            list << QString::fromLatin1(song);
        return list;
    };
    TManualDelayDispatcher& clock = fInstance.fDelays;
    clock.Hold = true;

    // No delay, or a title set to go at once: out without a message on the clock.
    connection->ItemStarted(Item(QStringLiteral("Now")), 0);
    connection->SetTitleUpdateDelay(10);
    connection->SetStreamTitle(QStringLiteral("At once"), true);
    EXPECT_TRUE(RunUntil([&] { return songs().size() == 2; })) << songs().join(u'|').toStdString();
    EXPECT_EQ(songs(), (QStringList { "Artist - Now", "At once" }));
    EXPECT_EQ(clock.Waiting(), 0u);

    // Two starts 3 s apart under a delay of 10 s: each goes out 10 s after its start, in
    // order, with its own text; the connection knows the latest title at once.
    connection->ItemStarted(Item(QStringLiteral("First")), 0);
    clock.Advance(3000);
    connection->ItemStarted(Item(QStringLiteral("Second")), 0);
    EXPECT_EQ(connection->GetMetadata(), QStringLiteral("Artist - Second"));
    EXPECT_EQ(clock.Waiting(), 2u);
    clock.Advance(6999);
    EXPECT_EQ(clock.Waiting(), 2u);
    RunUntil([] { return false; }, 1);
    EXPECT_EQ(songs().size(), 2);
    clock.Advance(1);
    EXPECT_TRUE(RunUntil([&] { return songs().size() == 3; }));
    EXPECT_EQ(songs().last(), QStringLiteral("Artist - First"));
    EXPECT_EQ(clock.Waiting(), 1u);
    clock.Advance(3000);
    EXPECT_TRUE(RunUntil([&] { return songs().size() == 4; }));
    EXPECT_EQ(songs().last(), QStringLiteral("Artist - Second"));

    // A title set while no source stands goes out right after the next connect.
    fEncoder->Disconnect();
    connection->SetStreamTitle(QStringLiteral("Third"), true);
    fEncoder->Connect(false);
    EXPECT_TRUE(RunUntil([&] { return songs().size() == 5; }));
    EXPECT_EQ(songs().last(), QStringLiteral("Third"));
    fEncoder->Disconnect();
    clock.Hold = false;
}

} // namespace
