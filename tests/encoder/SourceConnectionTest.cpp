// The Icecast and Shoutcast source connections without a server: the stored form, the
// server texts, the addresses of the listener poll and the title update (credentials,
// https, the percent-encoded title bytes), the parsers of the poll answers and the
// masking of credentials in log texts.

#include "EncoderTestSupport.h"

#include "encoder/IcecastEncoderConnection.h"
#include "encoder/ShoutcastEncoderConnection.h"

#include "audio/BassMixerIntf.h"

#include "core/ConfigIntf.h"

#include "playlist/intf/PlaylistItemIntf.h"

namespace {

using namespace encodertest;

class IcecastConnectionTest : public EncoderTest {
protected:
    Ref<TIcecastEncoderConnection> New()
    {
        return Ref<TIcecastEncoderConnection>(NewObject<TIcecastEncoderConnection>(Instance()));
    }
};

TEST_F(IcecastConnectionTest, DefaultsAndTheStoredForm)
{
    Ref<TIcecastEncoderConnection> connection = New();
    EXPECT_EQ(connection->GetAudioFormat(), sfMP3);
    EXPECT_EQ(connection->GetDefaultCharset(), eccsLatin1);
    connection->SetAudioFormat(sfOggVorbis);
    EXPECT_EQ(connection->GetDefaultCharset(), eccsUTF8);
    EXPECT_EQ(connection->GetContentType(), QStringLiteral("audio/ogg"));

    connection->SetMount(QStringLiteral("live"));
    connection->SetUser(QStringLiteral("dj"));
    connection->SetPassword(QStringLiteral("s3cret"));
    connection->SetCharset(eccsUTF8);
    Ref<IConfigValues> config = connection->GetConfig();
    EXPECT_EQ(config->ReadString(QStringLiteral("Mount"), {}), QStringLiteral("live"));
    EXPECT_EQ(config->ReadString(QStringLiteral("Charset"), {}), QStringLiteral("UTF8"));
    EXPECT_EQ(
        config->ReadString(QStringLiteral("FetchListenersInterval"), {}), QStringLiteral("30"));
    Ref<TIcecastEncoderConnection> loaded = New();
    loaded->SetConfig(config);
    EXPECT_EQ(loaded->GetMount(), QStringLiteral("live"));
    EXPECT_EQ(loaded->GetPassword(), QStringLiteral("s3cret"));
    EXPECT_EQ(loaded->PasswordText(), QStringLiteral("dj:s3cret"));
    loaded->SetUser({});
    EXPECT_EQ(loaded->PasswordText(), QStringLiteral("s3cret"));
}

TEST_F(IcecastConnectionTest, ServerTextAndAdminAddresses)
{
    struct TCase {
        QString Hostname, Mount, User;
        QString ServerText, Poll;
    };
    const TCase cases[] = {
        { "radio.example", "live.mp3", "", "radio.example:8000/live.mp3",
            "http://source:p%20w&d@radio.example:8000/admin/listclients?mount=%2Flive.mp3" },
        { "radio.example", "/live.mp3", "dj", "radio.example:8000/live.mp3",
            "http://dj:p%20w&d@radio.example:8000/admin/listclients?mount=%2Flive.mp3" },
        { "radio.example", "", "", "radio.example:8000/",
            "http://source:p%20w&d@radio.example:8000/admin/listclients?mount=%2F" },
        // The password never goes in the clear to an https server.
        { "HTTPS://radio.example", "live", "", "HTTPS://radio.example:8000/live",
            "https://source:p%20w&d@radio.example:8000/admin/listclients?mount=%2Flive" },
    };
    for (const TCase& c : cases) {
        Ref<TIcecastEncoderConnection> connection = New();
        connection->SetHostname(c.Hostname);
        connection->SetMount(c.Mount);
        connection->SetUser(c.User);
        connection->SetPassword(QStringLiteral("p w&d"));
        EXPECT_EQ(connection->GetServerAddress(), c.ServerText);
        EXPECT_EQ(connection->GetDescription(), QStringLiteral("Icecast - ") + c.ServerText);
        EXPECT_EQ(connection->GetListenersURL(), c.Poll);
    }
}

TEST_F(IcecastConnectionTest, TitleBytesArePercentEncodedInTheirCharset)
{
    Ref<TIcecastEncoderConnection> connection = New();
    connection->SetHostname(QStringLiteral("https://radio.example"));
    connection->SetMount(QStringLiteral("live"));
    connection->SetPassword(QStringLiteral("pw"));
    const QString title = QString::fromUtf8("\xC3\x80 & B\x7F");
    // MP3 under Auto: Latin-1.
    QString url = connection->GetTitleUpdateURL(connection->EncodeText(title));
    EXPECT_EQ(url,
        QStringLiteral("https://source:pw@radio.example:8000/admin/metadata?mount=%2Flive"
                       "&mode=updinfo&charset=ISO-8859-1&song=%C0%20%26%20B%7F"));
    connection->SetCharset(eccsUTF8);
    url = connection->GetTitleUpdateURL(connection->EncodeText(title));
    EXPECT_TRUE(url.endsWith(QStringLiteral("&charset=UTF-8&song=%C3%80%20%26%20B%7F")))
        << url.toStdString();
    for (QChar c : url)
        EXPECT_LT(c.unicode(), 0x7F);
}

TEST_F(IcecastConnectionTest, ListenerCountAndItsErrors)
{
    Ref<TIcecastEncoderConnection> connection = New();
    EXPECT_EQ(connection->ParseListeners(QStringLiteral(
                  "<icestats><source mount=\"/a\"><Listeners>3</Listeners></source></icestats>")),
        3);
    EXPECT_EQ(connection->ParseListeners(QStringLiteral("<listeners>12</listeners>")), 12);
    EXPECT_EQ(ErrorOf([&] { connection->ParseListeners(QStringLiteral("<html>denied</html>")); }),
        QStringLiteral("Cannot find Listeners node in XML: <html>denied</html>"));
}

TEST_F(IcecastConnectionTest, ItemStartsAndTitlesBecomeStreamTitles)
{
    Ref<TIcecastEncoderConnection> connection = New();
    auto item = [&](TPlaylistItemType iType, bool iNoLogging) {
        Ref<IPlaylistItem> result = fInstance.fFactory.CreateDummyPlaylistItem();
        result->SetArtist(QStringLiteral("Artist"));
        result->SetTitle(QStringLiteral("Song"));
        result->SetItemType(iType);
        if (iNoLogging)
            result->SetOptions(TPlaylistItemOptions { pioNoLogging });
        return result;
    };
    connection->SetIncludeItemTypes(TPlaylistItemTypes { pitMusic });
    connection->ItemStarted(item(pitMusic, false), 0);
    EXPECT_EQ(connection->GetMetadata(), QStringLiteral("Artist - Song"));
    connection->ItemCurrentTitle(item(pitMusic, false), QStringLiteral("Live title"), 0);
    EXPECT_EQ(connection->GetMetadata(), QStringLiteral("Live title"));
    // Not logged, of another type, or of another region: no title.
    connection->ItemStarted(item(pitMusic, true), 0);
    connection->ItemStarted(item(pitNews, false), 0);
    connection->ItemCurrentTitle(item(pitNews, false), QStringLiteral("News title"), 0);
    connection->ItemStarted(item(pitMusic, false), 1);
    EXPECT_EQ(connection->GetMetadata(), QStringLiteral("Live title"));

    // A stored connection without the key has no item-start titles.
    Ref<IConfigValues> config = connection->GetConfig();
    config->DeleteKey(QStringLiteral("LogFormat"));
    config->DeleteKey(QStringLiteral("FetchListenersInterval"));
    Ref<TIcecastEncoderConnection> loaded = New();
    loaded->SetConfig(config);
    EXPECT_EQ(loaded->GetConfig()->ReadString(QStringLiteral("FetchListenersInterval"), {}),
        QStringLiteral("5"));
    loaded->ItemStarted(item(pitMusic, false), 0);
    EXPECT_EQ(loaded->GetMetadata(), QString());
}

TEST_F(IcecastConnectionTest, CredentialsAreMaskedInLogTexts)
{
    struct TCase {
        QString Text, Masked;
    };
    const TCase cases[] = {
        { "Error fetching https://source:secret@h:8000/admin/listclients?mount=%2Fa: 401",
            "Error fetching https://***:***@h:8000/admin/listclients?mount=%2Fa: 401" },
        { "GET http://h:8000/admin.cgi?pass=secret&mode=viewxml failed",
            "GET http://h:8000/admin.cgi?pass=***&mode=viewxml failed" },
        { "Encoder connecting to h:8000/a", "Encoder connecting to h:8000/a" },
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TBaseShoutcastEncoderConnection::MaskCredentials(c.Text), c.Masked);
}

} // namespace

namespace {

using namespace encodertest;

class ShoutcastConnectionTest : public EncoderTest { };

TEST_F(ShoutcastConnectionTest, ServerTextPollAndTitleAddresses)
{
    struct TCase {
        QString Hostname, StreamID;
        QString ServerText, Poll;
        TEncoderConnectionCharset Charset;
    };
    const TCase cases[] = {
        { "HTTP://radio.example", "", "HTTP://radio.example:8000",
            "http://radio.example:8000/admin.cgi?pass=p%20w%26d&mode=viewxml", eccsLatin1 },
        { "radio.example", "1", "radio.example:8000,1",
            "http://radio.example:8000/admin.cgi?pass=p%20w%26d&mode=viewxml&sid=1", eccsUTF8 },
        // The password in the query never goes in the clear to an https server.
        { "https://radio.example", "", "https://radio.example:8000",
            "https://radio.example:8000/admin.cgi?pass=p%20w%26d&mode=viewxml", eccsLatin1 },
    };
    for (const TCase& c : cases) {
        Ref<TShoutcastEncoderConnection> connection(
            NewObject<TShoutcastEncoderConnection>(Instance()));
        connection->SetHostname(c.Hostname);
        connection->SetStreamID(c.StreamID);
        connection->SetPassword(QStringLiteral("p w&d"));
        EXPECT_EQ(connection->GetServerAddress(), c.ServerText);
        EXPECT_EQ(connection->GetDescription(), QStringLiteral("Shoutcast - ") + c.ServerText);
        EXPECT_EQ(connection->GetListenersURL(), c.Poll);
        EXPECT_EQ(connection->GetDefaultCharset(), c.Charset);
        EXPECT_EQ(
            connection->GetAllowedAudioFormats(), (TBassStreamingFormats { sfMP3, sfCustom }));
    }
    Ref<TShoutcastEncoderConnection> connection(NewObject<TShoutcastEncoderConnection>(Instance()));
    connection->SetHostname(QStringLiteral("h"));
    connection->SetPassword(QStringLiteral("pw"));
    EXPECT_EQ(
        connection->GetTitleUpdateURL(connection->EncodeText(QString::fromUtf8("\xC3\x80/b"))),
        QStringLiteral("http://h:8000/admin.cgi?pass=pw&mode=updinfo&song=%C0%2Fb"));
    EXPECT_EQ(
        connection->ParseListeners(QStringLiteral("<currentlisteners>4</currentlisteners>")), 4);
    EXPECT_EQ(ErrorOf([&] { connection->ParseListeners(QStringLiteral("no")); }),
        QStringLiteral("Cannot find CURRENTLISTENERS node in XML: no"));
}

} // namespace
