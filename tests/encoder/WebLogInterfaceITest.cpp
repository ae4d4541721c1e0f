// The outputs that report played items to web services, against a capture server of the
// test's own on loopback: the exact query and form encodings of the HTTP GET and POST
// outputs, the multipart form with the album art a real file holds (read back with
// Python's email package), TuneIn's query and commercial flag, both Radioplayer versions
// with UTC times under another zone and the delay in its own unit, a service that hangs
// holding up none of the outputs, and failures logged once per outage without secrets.

#include "CaptureServer.h"
#include "LogOutputTestSupport.h"

#include "audio/MetadataTestSupport.h"

#include "encoder/HTTPGetLogInterface.h"
#include "encoder/HTTPPostLogInterface.h"
#include "encoder/HTTPPostMultipartLogInterface.h"
#include "encoder/Radioplayer2LogInterface.h"
#include "encoder/RadioplayerLogInterface.h"
#include "encoder/TuneInLogInterface.h"

#include "core/AsyncThread.h"
#include "core/InstanceDataIntf.h"
#include "core/Exception.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace logtest;
using capturetest::TCaptureServer;

// The real metadata handler for every item, so that outputs read the files' pictures.
class TArtFactory : public TFactoryStub {
public:
    // The instance outlives the factory's use; it is not held.
    explicit TArtFactory(const Ref<IInstanceData>& iInstance)
        : fInstance(&iInstance)
    {
    }
    Ref<IMetadataHandler> CreateMetadataHandler(const Ref<IPlaylistItem>& iItem) override
    {
        Ref<IMetadataHandler> handler(NewObject<TBassMetadataHandler>(*fInstance));
        handler->SetItem(iItem);
        return handler;
    }

private:
    // Points at the caller's Ref itself instead of counting a reference, so that Ref has to stay
    // where it is for as long as handlers are made; a temporary passed to the constructor would
    // leave this dangling.
    const Ref<IInstanceData>* fInstance;
};

// The local zone for one test.
class TZoneScope {
public:
    // Both members are read before the body changes the variable. The second is needed because
    // qgetenv returns an empty array for an unset TZ as well as for an empty one.
    explicit TZoneScope(const char* iZone)
        : fOld(qgetenv("TZ"))
        , fHadOld(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", iZone);
        // The C library keeps the zone it last read; without this call local time conversions
        // could go on using the old one.
        tzset();
    }
    ~TZoneScope()
    {
        // An unset TZ means the system's zone and an empty one means UTC, so an unset variable
        // must be removed again, not set to the empty old value.
        if (fHadOld)
            qputenv("TZ", fOld);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray fOld;
    bool fHadOld;
};

// Each test gets its own instance, factory, capture server and folder. An output made by
// MakeOutput logs one event, and its request is then looked up in the server's list by the number
// of requests seen before it.
class WebLogInterfaceTest : public ::testing::Test {
protected:
    WebLogInterfaceTest() { fInstance.UseFactory(&fFactory); }
    // Runs before the members are destroyed, so calls still under way get up to 30 seconds to end
    // while the server, the factory and the instance exist.
    ~WebLogInterfaceTest() override { TAsyncThread::WaitForAll(std::chrono::seconds(30)); }

    QString Base(const char* iPath = "", const TCaptureServer* iServer = nullptr) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2")
            .arg((iServer ? iServer : &fServer)->Port)
            .arg(QString::fromLatin1(iPath));
    }
    // The artist is fixed to "A", which is why the expected queries and forms below contain
    // "artist=A"; a test that needs another artist calls MakeItem itself.
    Ref<IPlaylistItem> Item(const char* iTitle, TPlaylistItemType iType = pitMusic)
    {
        return MakeItem(&fInstance, QStringLiteral("A"), QString::fromUtf8(iTitle), iType);
    }
    // The request that the output sends for the item (a start event, on air, region 0).
    template <class T>
    TCaptureServer::TRequest RequestFor(
        const QStringList& iSettings, const Ref<IPlaylistItem>& iItem)
    {
        // Taken before the output logs: the count of earlier requests is also the index the new
        // one will have. This holds as long as no earlier call is still on its way to the same
        // server.
        const std::size_t before = fServer.Requests().size();
        // The test's reference to the output goes at the end of this statement, before the request
        // is awaited, so the sending may not depend on the caller keeping the output.
        MakeOutput<T>(&fInstance, iSettings)->Log(MakeEvent(iItem, fInstance.fNow));
        return NextRequest(before);
    }
    // Waits up to 30 seconds for the request at index iBefore. On a timeout the failure is
    // recorded and an empty request returned, so the caller's comparisons fail instead of reading
    // past the list. The fatal ASSERT macros cannot be used in a function that returns a value.
    TCaptureServer::TRequest NextRequest(std::size_t iBefore)
    {
        EXPECT_TRUE(fServer.WaitFor([&] { return fServer.Requests().size() > iBefore; }, 30));
        // One copy of the list serves both the size check and the access, as the server may add
        // requests meanwhile.
        const auto requests = fServer.Requests();
        return requests.size() > iBefore ? requests[iBefore] : TCaptureServer::TRequest();
    }
    // Settings for two parameters in numbered name and value pairs: "song" takes the title through
    // %b and "artist" the artist through %a. The requests are expected to keep this order.
    static QStringList SongAndArtist(bool iUTF8)
    {
        return { "Param0=song", "Value0=%b", "Param1=artist", "Value1=%a",
            iUTF8 ? "UTF8Encoding=on" : "UTF8Encoding=off" };
    }

    // Declared before the factory, whose initializer asks it for the instance; members are built
    // in the order of declaration and destroyed in reverse.
    TLogTestInstance fInstance;
    TArtFactory fFactory { fInstance.Instance() };
    TCaptureServer fServer;
    testsupport::TempDir fDir;
};

TEST_F(WebLogInterfaceTest, GetEncodesTheValuesAsTheSettingSays)
{
    struct TCase {
        bool UTF8;
        // UTF-8 text, which Item decodes as such. A hex escape runs on over every hex digit after
        // it, so "\x7F" may be followed by the euro sign but not directly by a letter from A to F.
        const char* Title;
        const char* Song;
    };
    // The setting changes two things: with UTF-8 a space becomes "+" and é its two bytes C3 A9;
    // without it a space becomes "%20" and é the single byte E9. The ampersand must be escaped in
    // both, or it would split the value into two parameters.
    for (const TCase& c : std::initializer_list<TCase> {
             { true, "Rock & Roll", "Rock+%26+Roll" },
             { false, "Rock & Roll", "Rock%20%26%20Roll" },
             { true, "Café", "Caf%C3%A9" },
             { false, "Café", "Caf%E9" },
             // DEL and the euro sign (0x80 in the ANSI code page) never travel raw.
             { true, "\x7F€", "%7F%E2%82%AC" },
             { false, "\x7F€", "%7F%80" },
         }) {
        QStringList settings = SongAndArtist(c.UTF8);
        // The query written in the base URL gives way to the parameters.
        settings << "BaseURL=" + Base("/np?drop=me") << "User=u"
                 << "Password=p:w";
        const TCaptureServer::TRequest r
            = RequestFor<THTTPGetLogInterface>(settings, Item(c.Title));
        EXPECT_EQ(r.Method, "GET");
        EXPECT_EQ(r.Target, QByteArray("/np?song=") + c.Song + "&artist=A") << c.Title;
        // Basic credentials are divided at the first colon, so a password with a colon of its own,
        // here "p:w", has to arrive unchanged.
        EXPECT_EQ(r.Authorization, "Basic " + QByteArray("u:p:w").toBase64());
    }
    // Without parameters the base URL's query is dropped all the same, and no lone question mark
    // stays behind.
    EXPECT_EQ(
        RequestFor<THTTPGetLogInterface>({ "BaseURL=" + Base("/np?drop=me") }, Item("x")).Target,
        "/np");
}

TEST_F(WebLogInterfaceTest, PostSendsAFormAndKeepsTheQuery)
{
    struct TCase {
        QStringList Settings;
        const char* Title;
        const char* Body;
    };
    // Unlike the GET output, this one leaves the query of the base URL alone and puts the
    // parameters in the body. The last case has none: the body is empty, yet the form content type
    // is still expected.
    for (const TCase& c : std::initializer_list<TCase> {
             { SongAndArtist(true), "Rock & Roll", "song=Rock+%26+Roll&artist=A" },
             { SongAndArtist(false), "Café", "song=Caf%E9&artist=A" },
             { SongAndArtist(true), "Café", "song=Caf%C3%A9&artist=A" },
             { {}, "x", "" },
         }) {
        const TCaptureServer::TRequest r = RequestFor<THTTPPostLogInterface>(
            c.Settings + QStringList { "BaseURL=" + Base("/np?keep=1") }, Item(c.Title));
        EXPECT_EQ(r.Method, "POST");
        EXPECT_EQ(r.Target, "/np?keep=1");
        EXPECT_EQ(r.ContentType, "application/x-www-form-urlencoded");
        EXPECT_EQ(r.Body, QByteArray(c.Body)) << c.Title;
    }
}

TEST_F(WebLogInterfaceTest, MultipartCarriesTheAlbumArtTheFileHolds)
{
    // A tone with a PNG cover, and one without a picture.
    const QString cover = fDir.File("cover.png");
    ASSERT_EQ(RunTool("ffmpeg",
                  { "-v", "error", "-y", "-f", "lavfi", "-i", "color=red:s=16x8", "-frames:v", "1",
                      cover })
                  .ExitCode,
        0);
    const QByteArray png = testsupport::ReadFileBytes(cover);
    const QString withArt = fDir.File("with-art.mp3");
    // Copying the video stream stores the PNG's bytes in the tag without encoding them again,
    // which is what lets the size and hash of the sent part be compared with the cover file below.
    ASSERT_TRUE(MakeToneFile(withArt, 1, { "-c:a", "libmp3lame", "-c:v", "copy" },
        { "-i", cover, "-map", "0:a", "-map", "1:v", "-id3v2_version", "3", "-metadata:s:v",
            "comment=Cover (front)" }));
    const QString plain = fDir.File("plain.mp3");
    ASSERT_TRUE(MakeToneFile(plain, 1, { "-c:a", "libmp3lame" }));

    // Makes items with a file name, which those of Item lack. The file need not exist; a missing
    // one is used below.
    auto fileItem = [&](const QString& iFile) {
        Ref<IFilePlaylistItem> item(
            static_cast<IFilePlaylistItem*>(NewObject<TTestFileItem>(&fInstance)));
        item->SetFilename(iFile);
        item->SetArtist(QStringLiteral("A"));
        item->SetTitle(QStringLiteral("Café"));
        item->SetItemType(pitMusic);
        return Ref<IPlaylistItem>(item);
    };
    // Value2 starts with a space and Value3 is in lower case: two near misses of the word that
    // stands for the picture.
    const QStringList settings { "BaseURL=" + Base("/art"), "Param0=title", "Value0=%b",
        "Param1=cover", "Value1=%ALBUMART", "Param2=other", "Value2= %ALBUMART", "Param3=pic",
        "Value3=%albumart" };
    // The parts as Python's email package reads them: name, file name, type, charset and
    // the payload (as text for text parts, as its size and bytes' hash for files).
    auto parts = [&](const TCaptureServer::TRequest& iRequest) {
        // The body goes through a file because it holds binary data. The content type is passed
        // separately and put in front by the script, since it carries the boundary without which
        // the parts cannot be told apart.
        const QString body = fDir.File("body.bin");
        testsupport::WriteFileBytes(body, iRequest.Body);
        const TToolResult result = RunPython(QStringLiteral(R"(
import email, email.policy, hashlib, json, sys
data = open(sys.argv[1], 'rb').read()
msg = email.message_from_bytes(b'Content-Type: ' + sys.argv[2].encode() + b'\r\n\r\n' + data,
                               policy=email.policy.HTTP)
out = []
for p in msg.iter_parts():
    payload = p.get_payload(decode=True)
    out.append({'name': p.get_param('name', header='content-disposition'),
                'file': p.get_filename() or '', 'type': p.get_content_type(),
                'charset': p.get_content_charset() or '',
                'text': payload.decode('utf-8') if p.get_filename() is None else '',
                'size': len(payload), 'sha1': hashlib.sha1(payload).hexdigest()})
print(json.dumps(out))
)"),
            { body, QString::fromLatin1(iRequest.ContentType) });
        EXPECT_EQ(result.ExitCode, 0) << result.Errors.toStdString();
        // If the script failed, its output is no valid JSON and the array comes out empty, so the
        // callers' size checks stop the test.
        return QJsonDocument::fromJson(result.Output).array();
    };

    const TCaptureServer::TRequest r
        = RequestFor<THTTPPostMultipartLogInterface>(settings, fileItem(withArt));
    EXPECT_EQ(r.Method, "POST");
    EXPECT_TRUE(r.ContentType.startsWith("multipart/form-data; boundary=")) << r.ContentType.data();
    const QJsonArray got = parts(r);
    ASSERT_EQ(got.size(), 4) << r.Body.left(400).toStdString();
    EXPECT_EQ(got[0]["name"].toString(), "title");
    EXPECT_EQ(got[0]["text"].toString(), QStringLiteral("Café"));
    EXPECT_EQ(got[0]["charset"].toString(), "utf-8");
    EXPECT_EQ(got[1]["name"].toString(), "cover");
    EXPECT_EQ(got[1]["file"].toString(), "albumart.png");
    EXPECT_EQ(got[1]["type"].toString(), "image/png");
    EXPECT_EQ(got[1]["size"].toInt(), png.size());
    EXPECT_EQ(got[1]["sha1"].toString(),
        QString::fromLatin1(QCryptographicHash::hash(png, QCryptographicHash::Sha1).toHex()));
    // Only the exact word asks for the picture; the others are ordinary templates.
    EXPECT_EQ(got[2]["name"].toString(), "other");
    EXPECT_EQ(got[2]["file"].toString(), "");
    EXPECT_EQ(got[3]["name"].toString(), "pic");
    EXPECT_EQ(got[3]["file"].toString(), "");

    // No picture, or no file item: no part for it, the rest is sent.
    for (const Ref<IPlaylistItem>& item :
        { fileItem(plain), fileItem(fDir.File("missing.mp3")), Item("Café", pitJingle) }) {
        const QJsonArray without
            = parts(RequestFor<THTTPPostMultipartLogInterface>(settings, item));
        // With the cover left out the parts are title, other and pic, so "other" moves from index
        // 2 to index 1.
        ASSERT_EQ(without.size(), 3);
        EXPECT_EQ(without[1]["name"].toString(), "other");
    }
}

TEST_F(WebLogInterfaceTest, TuneInSendsTheItemAndFlagsWhatIsNotMusic)
{
    // The key holds a plus and a slash on purpose: they must arrive as %2B and %2F, as a bare plus
    // in a query is commonly read as a space.
    const QStringList settings { "URL=" + Base(), "PartnerID=P1", "PartnerKey=K+1/2",
        "StationID=s123" };
    Ref<IPlaylistItem> song
        = MakeItem(&fInstance, QString::fromUtf8("Motörhead"), QStringLiteral("Rock & Roll"));
    song->GetAttributes()->SetValue(QStringLiteral("Album"), QStringLiteral("Ace"));
    const QByteArray head = "/Playing.ashx?partnerId=P1&partnerKey=K%2B1%2F2&id=s123";
    EXPECT_EQ(RequestFor<TTuneInLogInterface>(settings, song).Target,
        head + "&title=Rock%20%26%20Roll&artist=Mot%C3%B6rhead&album=Ace");
    // An item without an album still sends the field, empty. The commercial flag appears for the
    // jingle, while the music item above has no such field at all.
    EXPECT_EQ(RequestFor<TTuneInLogInterface>(settings, Item("ID", pitJingle)).Target,
        head + "&title=ID&artist=A&album=&commercial=true");

    // The service's own address is reached over https unless the station says otherwise.
    const Ref<TTuneInLogInterface> byDefault(NewObject<TTuneInLogInterface>(&fInstance));
    // The URL is built but not requested, so the default address is checked without a call to the
    // real service.
    TInternalLoggingEvent event;
    event.Event = MakeEvent(song, fInstance.fNow);
    EXPECT_TRUE(byDefault->BuildURL(event).startsWith("https://air.radiotime.com/Playing.ashx?"));
}

TEST_F(WebLogInterfaceTest, RadioplayerSendsUTCTimesAndTheStationOfItsVersion)
{
    // In this POSIX notation the sign is reversed: "-1" puts local time one hour ahead of UTC,
    // with no summer time. The object needs a name, as an unnamed one would restore the old zone
    // at the end of this statement.
    const TZoneScope zone("<+01>-1");
    fInstance.fNow = EncodeDateTime(2023, 7, 1, 14, 0, 5);
    const Ref<IPlaylistItem> song = Item("Rock & Roll");
    const QString login = "Basic " + QStringLiteral("rp:s3cret").toLatin1().toBase64();

    // Version 1: a form of exactly five fields; "Delay" 10 seconds, or 10,000 ms with
    // "DelayMilliseconds", both send the start ten seconds on.
    for (const QStringList& delay :
        { QStringList { "Delay=10" }, QStringList { "Delay=10000", "DelayMilliseconds=on" } }) {
        const std::size_t before = fServer.Requests().size();
        // Held in a variable, unlike the temporary in RequestFor, so the output is still there
        // when the dispatcher is released after Log.
        const Ref<ILogInterface> output = MakeOutput<TRadioplayerLogInterface>(&fInstance,
            delay + QStringList { "Host=" + Base(), "User=rp", "Password=s3cret", "StationID=S1" });
        output->Log(MakeEvent(song, fInstance.fNow));
        fInstance.fDispatcher.Release();
        const TCaptureServer::TRequest r = NextRequest(before);
        EXPECT_EQ(r.Target, "/ingestor/metadata/v1/np/");
        // 14:00:05 local time is 13:00:05 UTC, and ten seconds of delay make 13:00:15. A start
        // event has no playing time yet, hence the duration of 0.
        EXPECT_EQ(r.Body.toStdString(),
            "rpId=S1&startTime=2023-07-01T13%3A00%3A15&duration=0&title=Rock+%26+Roll&artist=A");
        EXPECT_EQ(r.Authorization, login.toLatin1());
    }

    // Version 2: rpuid when there is a station UID, rpid otherwise; the optional fields;
    // a stop event's whole seconds.
    struct TCase {
        QStringList Settings;
        // Also picks the event: above zero the item is logged as stopped after that many seconds,
        // at zero as started. 183.7 is sent as 183, cut off and not rounded.
        double Duration;
        const char* Target;
    };
    for (const TCase& c : std::initializer_list<TCase> {
             { { "StationUID=U1" }, 0,
                 "/np?rpuid=U1&startTime=2023-07-01T13%3A00%3A05&duration=0&title=Rock+%26+Roll"
                 "&artist=A" },
             { { "DescriptionFormat=%a: %b", "ImageURLFormat=http://img/%a.jpg" }, 183.7,
                 "/np?rpid=S1&startTime=2023-07-01T13%3A00%3A05&duration=183&title=Rock+%26+Roll"
                 "&artist=A&description=A%3A+Rock+%26+Roll&imageUrl=http%3A%2F%2Fimg%2FA.jpg" },
         }) {
        const std::size_t before = fServer.Requests().size();
        // StationID is set in both cases, so the first one shows that the UID takes precedence
        // over it. The query "old=1" in the URL must give way to the fields, and without a delay
        // the time stays at 13:00:05.
        MakeOutput<TRadioplayer2LogInterface>(&fInstance,
            c.Settings
                + QStringList { "URL=" + Base("/np?old=1"), "User=rp", "Password=s3cret",
                    "StationID=S1", "Scope=All" })
            ->Log(MakeEvent(
                song, fInstance.fNow, c.Duration > 0 ? lsoOnStop : lsoOnStart, c.Duration));
        const TCaptureServer::TRequest r = NextRequest(before);
        EXPECT_EQ(r.Method, "POST");
        EXPECT_EQ(r.Target.toStdString(), c.Target);
        EXPECT_TRUE(r.Body.isEmpty());
        // An empty body, so no form content type.
        EXPECT_TRUE(r.ContentType.isEmpty()) << r.ContentType.data();
        EXPECT_EQ(r.Authorization, login.toLatin1());
    }
}

TEST_F(WebLogInterfaceTest, BadAddressesRaiseBeforeAnythingIsSent)
{
    const Ref<IPlaylistItem> item = Item("x");
    // Addresses without a protocol, without a host or missing altogether. The outputs are made
    // outside the try block, so a bad address has to be accepted as a setting and raise only when
    // an event is logged.
    const std::vector<Ref<ILogInterface>> outputs {
        MakeOutput<THTTPGetLogInterface>(&fInstance, { "BaseURL=127.0.0.1:8000/np" }),
        MakeOutput<THTTPPostLogInterface>(&fInstance, { "BaseURL=http://" }),
        MakeOutput<THTTPPostMultipartLogInterface>(&fInstance, {}),
        MakeOutput<TRadioplayerLogInterface>(&fInstance, {}),
        MakeOutput<TRadioplayer2LogInterface>(&fInstance, { "URL=ingest.example" }),
    };
    for (const Ref<ILogInterface>& output : outputs) {
        try {
            // The exception must come out of Log on the calling thread; one raised in a background
            // call would not reach this handler.
            output->Log(MakeEvent(item, fInstance.fNow));
            // Records the failure without leaving the loop, so the remaining outputs are still
            // checked.
            ADD_FAILURE() << output->GetCaption().toStdString();
        } catch (const Exception& e) {
            EXPECT_TRUE(
                e.Message() == "Protocol field is empty" || e.Message() == "Host field is empty")
                << e.Message().toStdString();
        }
    }
}

TEST_F(WebLogInterfaceTest, AHangingServiceHoldsUpNoOutput)
{
    // Answers normally while the fixture's server hangs. The last output in the list sends to it,
    // so its request shows that the five calls before it do not block a later one.
    TCaptureServer other;
    fServer.Hold = true;
    const Ref<IPlaylistItem> item = Item("x");
    for (const Ref<ILogInterface>& output :
        { MakeOutput<THTTPGetLogInterface>(&fInstance, { "BaseURL=" + Base("/get") }),
            MakeOutput<THTTPPostLogInterface>(&fInstance, { "BaseURL=" + Base("/post") }),
            MakeOutput<THTTPPostMultipartLogInterface>(&fInstance, { "BaseURL=" + Base("/mp") }),
            MakeOutput<TTuneInLogInterface>(&fInstance, { "URL=" + Base() }),
            MakeOutput<TRadioplayer2LogInterface>(&fInstance, { "URL=" + Base("/rp") }),
            MakeOutput<THTTPGetLogInterface>(&fInstance, { "BaseURL=" + Base("/next", &other) }) })
        output->Log(MakeEvent(item, fInstance.fNow));
    // Every call returned while the service still holds all five requests unanswered.
    EXPECT_TRUE(other.WaitFor([&] { return other.Requests().size() == 1; }, 30));
    EXPECT_TRUE(fServer.WaitFor([&] { return fServer.Held() == 5; }, 30));
    // Lets the held calls be answered, so that the wait in the fixture's destructor does not have
    // to run to its limit.
    fServer.Hold = false;
}

TEST_F(WebLogInterfaceTest, AnOutageIsLoggedOnceWithoutSecrets)
{
    fServer.Status = 503;
    const Ref<IPlaylistItem> item = Item("x");
    const Ref<ILogInterface> get = MakeOutput<THTTPGetLogInterface>(&fInstance,
        { "BaseURL=" + Base("/np"), "User=admin", "Password=s3cret-get", "Param0=key",
            "Value0=s3cret-key" });
    for (int i = 0; i < 3; ++i)
        get->Log(MakeEvent(item, fInstance.fNow));
    // The calls must have ended before anything is counted, and before the status changes below,
    // or a late one could still get the new answer.
    ASSERT_TRUE(TAsyncThread::WaitForAll(std::chrono::seconds(30)));
    // An outage silences the log but not the output: each of the three events is still sent, once.
    EXPECT_EQ(fServer.Requests().size(), 3u);
    EXPECT_EQ(fInstance.fLog.Count(lcError, "HTTP call to"), 1);
    fServer.Status = 200;
    get->Log(MakeEvent(item, fInstance.fNow));
    ASSERT_TRUE(TAsyncThread::WaitForAll(std::chrono::seconds(30)));
    // The number includes the first failure, the one that was logged.
    EXPECT_EQ(fInstance.fLog.Count(lcInfo, "work again; 3 failed"), 1);
    // The next outage is logged again.
    fServer.Status = 503;
    get->Log(MakeEvent(item, fInstance.fNow));
    ASSERT_TRUE(TAsyncThread::WaitForAll(std::chrono::seconds(30)));
    // The log is not emptied in between, so this is the first outage's line plus the second's.
    EXPECT_EQ(fInstance.fLog.Count(lcError, "HTTP call to"), 2);

    // A port nobody listens on: the keys and passwords of every output stay out of the log.
    int closed = 0;
    {
        // Takes a free port and gives it up at the end of the block, which leaves a number where
        // connections should be refused.
        TCaptureServer gone;
        closed = gone.Port;
    }
    const QString down = QStringLiteral("http://127.0.0.1:%1").arg(closed);
    for (const Ref<ILogInterface>& output :
        { MakeOutput<TTuneInLogInterface>(
              &fInstance, { "URL=" + down, "PartnerID=P1", "PartnerKey=s3cret-partner" }),
            MakeOutput<THTTPPostMultipartLogInterface>(
                &fInstance, { "BaseURL=" + down, "User=u", "Password=s3cret-mp" }),
            MakeOutput<TRadioplayerLogInterface>(
                &fInstance, { "Host=" + down, "User=u", "Password=s3cret-rp1" }),
            MakeOutput<TRadioplayer2LogInterface>(
                &fInstance, { "URL=" + down, "User=u", "Password=s3cret-rp2" }) })
        output->Log(MakeEvent(item, fInstance.fNow));
    ASSERT_TRUE(TAsyncThread::WaitForAll(std::chrono::seconds(30)));
    // The two lines from before plus one for each of the four outputs here: an outage is tracked
    // per output, so one output's failure does not hide another's.
    EXPECT_EQ(fInstance.fLog.Count(lcError, "HTTP call to"), 6);
    const QString lines = fInstance.fLog.Lines().join('\n');
    // Every password and key in this test starts with "s3cret", so this one search covers them
    // all, those of the GET output above included.
    EXPECT_FALSE(lines.contains("s3cret")) << lines.toStdString();
}

} // namespace
