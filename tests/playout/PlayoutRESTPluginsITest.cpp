// The playout program's REST routes through the real server with curl, on a playback
// control of the real engine whose players play tone files: the playlist in JSON and in
// XML with the live fields of a playing, a loaded, a played, a skipped and an excluded
// entry; item reports to the real item logger and their refusals; logins.

#include "PlaybackControlTestSupport.h"

#include "../net/NetServerTestSupport.h"

#include "playout/ItemLoggerRESTPlugin.h"
#include "playout/PlaybackControl.h"
#include "playout/PlayoutEngine.h"
#include "playout/PlaylistReadRESTPlugin.h"

#include "app/Logger.h"
#include "app/ModuleList.h"
#include "net/RESTPluginHost.h"
#include "support/PlayoutModuleStandIn.h"

#include "core/LoggerIntf.h"
#include "core/PersistentStorageIntf.h"
#include "core/SimpleXMLIntf.h"

#include <memory>

namespace {

using namespace nettest;
using namespace playbacktest;

// The logger is kept in a member that the fixture fills and empties itself, so that it can be
// created after the services and released before them.
class TRESTInstance : public TPlaybackTestInstance {
public:
    // Returns the member as it stands, which is null until Start assigns it and again once the
    // fixture's destructor has reset it.
    Ref<ILogger> GetLogger() override { return fLogger; }

    Ref<ILogger> fLogger;
};

// The constructor prepares the services, two output devices and the tone file; the server answers
// only after Start, which each test calls first because it chooses there whether an engine exists.
// FillAndPlay needs the control that Start makes, so it must not follow Start(false).
class PlayoutRESTPluginsTest : public ::testing::Test {
protected:
    PlayoutRESTPluginsTest()
    {
        fInstance.CreateServices();
        fDevice = AddManualOutput(fInstance);
        fDevice2 = Ref<playertest::TManualFileDevice>(
            new playertest::TManualFileDevice(Instance(), "TEST:2"));
        fInstance.fPlaybackDevices->Add(Ref<IAudioDevice>(fDevice2.get()));
        // Written before Start constructs the control, so the value is in place whenever the
        // control reads it.
        fInstance.fConfig->WriteInteger(QStringLiteral("Quorvane"), QStringLiteral("Playlist0"),
            QStringLiteral("PrebufferCount"), 0);
        fTone = fDir.File(QStringLiteral("tone.wav"));
        // The length of 30 seconds is what the tests later expect as "30.000" in PlaybackEnd and
        // DisplayEnd. A failure is only recorded here, since a constructor cannot use the ASSERT
        // macros, which return.
        const QString error = MakeLevelFile(fTone, 0.3f, 30);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    }
    // Takes things down from the outside in: first the server, so that no request arrives while
    // the plugins go, then the playlist, the modules and the engine, and the services last,
    // because the objects before them were created on this instance.
    ~PlayoutRESTPluginsTest() override
    {
        fServer.SetActive(false);
        fHost.reset();
        // The control is null after Start(false) and when a test never called Start.
        if (fControl)
            fControl->Clear();
        // The module in this list was given the engine, so the list is emptied before the fixture
        // drops its own references.
        fInstance.fModules->Clear();
        fEngine = nullptr;
        fControl = nullptr;
        fInstance.fLogger = nullptr;
        fInstance.ReleaseServices();
    }
    const Ref<IInstanceData>& Instance() { return fInstance.Instance(); }

    // The engine with one playback control, the logger, and the server with both plugins.
    void Start(bool iWithEngine = true)
    {
        fInstance.fLogger = Ref<ILogger>(NewObject<TLogger>(Instance()));
        if (iWithEngine) {
            fControl = Ref<TPlaybackControl>(NewObject<TPlaybackControl>(Instance(), 0));
            // With no item types left to load automatically, the players hold just what
            // FillAndPlay opens in them, and the expected player numbers stay fixed.
            for (std::int32_t n = 0; n < fControl->GetPlayerCount(); ++n)
                fControl->GetPlayer(n)->SetAutoLoadItemTypes({});
            fControl->SetOptions(
                TPlaybackControlOptions(DefaultPlaybackControlOptions).Exclude(plcoUseRecycleBin));
            // The factory ignores its arguments and hands out the control made above, so the
            // playlist a test fills through fControl is the one the engine offers. It captures the
            // fixture, which therefore has to outlive the engine.
            fEngine = Ref<TPlayoutEngine>(NewObject<TPlayoutEngine>(
                Instance(), [this](const Ref<IInstanceData>&, std::int32_t) {
                    return Ref<IPlaybackControl>(fControl.get());
                }));
            fInstance.fModules->Add(Ref<IModule>(
                NewObject<TPlayoutModuleStandIn>(Instance(), Ref<IPlayoutEngine>(fEngine.get()))));
        }
        // The plugins are handed over before the server becomes active, so the first request
        // already finds their routes.
        fHost = std::make_unique<TRESTPluginHost>(fServer,
            std::vector<Ref<IRESTPlugin>> {
                Ref<IRESTPlugin>(NewObject<TPlaylistReadRESTPlugin>(Instance())),
                Ref<IRESTPlugin>(NewObject<TItemLoggerRESTPlugin>(Instance())) });
        fServer.SetActive(true);
    }
    // Each call makes a new item on the same tone file; the title is what tells the entries apart.
    Ref<IPlaylistItem> NewTone(const QString& iTitle)
    {
        Ref<TFilePlaylistItem> file(NewObject<TFilePlaylistItem>(Instance()));
        file->SetFilename(fTone);
        file->SetTitle(iTitle);
        return Ref<IPlaylistItem>(static_cast<IPlaylistItem*>(file.get()));
    }
    // The reply's body and its status.
    std::pair<QByteArray, QString> Call(
        const QString& iPath, QStringList iMore = {}, bool iLogin = true)
    {
        // Makes curl print a line break and the status after the body. A body of "a\nb" with
        // status 200 arrives as "a\nb\n200"; cutting at the last line break, position 3, gives
        // back "a\nb" and "200", so line breaks inside the body do no harm.
        iMore << "-w"
              << "\n%{http_code}";
        if (iLogin)
            iMore << "-H" << QStringLiteral("Authorization: Bearer %1").arg(kToken);
        iMore << fServer.Url(iPath);
        const QByteArray output = Curl(iMore).Output;
        const qsizetype cut = output.lastIndexOf('\n');
        return { output.left(cut), QString::fromLatin1(output.mid(cut + 1)) };
    }
    std::pair<QByteArray, QString> Post(
        const QString& iPath, const QByteArray& iJSON, bool iLogin = true)
    {
        // The body passes through a QString, so it must be valid UTF-8, and it must not begin with
        // "@", which curl would take as the name of a file to send.
        return Call(iPath,
            { "-X", "POST", "-H", "Content-Type: application/json", "--data-binary",
                QString::fromUtf8(iJSON) },
            iLogin);
    }
    // A playlist of five tones: A played, B skipped, C playing in player 1 (the second),
    // D loaded in player 0, E excluded from timing.
    void FillAndPlay()
    {
        for (const char* title : { "A", "B", "C", "D", "E" })
            fControl->Add(NewTone(QString::fromLatin1(title)));
        fControl->GetItem(4)->SetTiming(timExcluded);
        fControl->GetMetadata(0)->SetState(pisPlayed);
        // A fixed start time lets the JSON test work out the expected Time text by itself.
        fControl->GetMetadata(0)->SetStartTime(sttReal, EncodeDateTime(2026, 5, 4, 13, 14, 15));
        fControl->GetMetadata(1)->SetState(pisSkipped);
        // The players are used in the opposite order to the items: item 2 goes to player 1 and
        // item 3 to player 0. A reply that numbered players by playlist order would fail the
        // tests.
        const Ref<IPlaylistPlayerControl> second = fControl->GetPlayer(1);
        const Ref<IPlaylistPlayerControl> first = fControl->GetPlayer(0);
        second->OpenSync(fControl->GetItem(2), fControl->GetMetadata(2), {});
        first->OpenSync(fControl->GetItem(3), fControl->GetMetadata(3), {});
        // A failed ASSERT leaves this helper only; the calling test carries on and reports its own
        // failures as well.
        ASSERT_EQ(second->GetState(), psLoaded) << second->GetErrorMessage().toStdString();
        second->Start();
        ASSERT_EQ(second->GetState(), psPlaying);
        // Comes after the states, the exclusion and the start, so that the times are worked out
        // from the final situation.
        fControl->UpdateBacktiming();
    }

    // Declared first and so destroyed last, after the members that may still use the tone file.
    testsupport::TempDir fDir;
    TRESTInstance fInstance;
    Ref<playertest::TManualFileDevice> fDevice;
    Ref<playertest::TManualFileDevice> fDevice2;
    QString fTone;
    Ref<TPlaybackControl> fControl;
    Ref<TPlayoutEngine> fEngine;
    TTestServer fServer;
    // A pointer, because the host is built in Start and has to go before the server it refers to.
    std::unique_ptr<TRESTPluginHost> fHost;
};

TEST_F(PlayoutRESTPluginsTest, JSONContentCarriesTheLiveFields)
{
    Start();
    FillAndPlay();
    const auto [body, status] = Call("/playlist/0/content");
    ASSERT_EQ(status, "200") << body.constData();
    // A missing "Items" gives an empty array, so the count check below fails cleanly, and entry()
    // is used only once five items are certain.
    const Ref<IPersistentArray> items
        = JSONUtf8ToPersistentStorage(body)->AsObject()->FindArrayOrEmpty("Items");
    ASSERT_EQ(items->GetCount(), 5) << body.constData();
    auto entry = [&](int i) { return items->GetItem(i)->AsObject(); };

    // The fallback "?" is never an expected value, so a missing name fails too. Where Time is
    // compared with "", the name must be present and its text empty.
    EXPECT_EQ(entry(0)->FindString("State", "?"), "played");
    // Formatted with the same function and pattern as the expectation needs, so the test does not
    // depend on the machine's time format.
    EXPECT_EQ(entry(0)->FindString("Time", "?"),
        FormatDateTime(QStringLiteral("tt"), EncodeDateTime(2026, 5, 4, 13, 14, 15)));
    EXPECT_EQ(entry(1)->FindString("State", "?"), "skipped");
    EXPECT_EQ(entry(1)->FindString("Time", "?"), "");

    EXPECT_EQ(entry(2)->FindString("State", "?"), "playing");
    EXPECT_EQ(entry(2)->FindNumber("Player", -1), 1);
    // The position of a playing item is not pinned to a number, just to having a decimal point.
    EXPECT_TRUE(entry(2)->FindString("PlaybackPosition", "").contains('.'));
    EXPECT_EQ(entry(2)->FindString("PlaybackEnd", ""), "30.000");
    EXPECT_EQ(entry(2)->FindString("DisplayEnd", ""), "30.000");
    EXPECT_FALSE(entry(2)->FindString("Time", "").isEmpty());

    EXPECT_EQ(entry(3)->FindString("State", "?"), "buffered");
    EXPECT_EQ(entry(3)->FindNumber("Player", -1), 0);
    EXPECT_EQ(entry(3)->FindString("PlaybackPosition", ""), "0.000") << "loaded at its start";

    EXPECT_EQ(entry(4)->FindString("State", "?"), "none");
    // An entry that is in no player leaves these names out altogether, while its Time stays
    // present but empty.
    EXPECT_FALSE(entry(4)->HasName("Player"));
    EXPECT_FALSE(entry(4)->HasName("PlaybackPosition"));
    EXPECT_EQ(entry(4)->FindString("Time", "?"), "") << "excluded from timing";
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(entry(i)->HasName("Version")) << i;
}

TEST_F(PlayoutRESTPluginsTest, XMLContentCarriesTheSameFieldsAsAttributes)
{
    Start();
    FillAndPlay();
    const auto [body, status] = Call("/playlist/0/content.xml");
    ASSERT_EQ(status, "200") << body.constData();
    const Ref<ISXMLDocument> document = CreateXMLDocFromXML(QString::fromUtf8(body));
    const Ref<ISXMLNode> root = document->GetDocumentElement();
    ASSERT_EQ(root->GetNodeName(), "Playlist");
    const Ref<ISXMLNodeList> nodes = root->GetChildNodes();
    ASSERT_EQ(nodes->GetCount(), 5);
    EXPECT_EQ(nodes->GetItem(0)->GetAttribute("State"), "played");
    EXPECT_EQ(nodes->GetItem(2)->GetAttribute("State"), "playing");
    // Attributes are text, so the player that JSON gives as the number 1 is compared as "1" here.
    EXPECT_EQ(nodes->GetItem(2)->GetAttribute("Player"), "1");
    EXPECT_EQ(nodes->GetItem(2)->GetAttribute("PlaybackEnd"), "30.000");
    EXPECT_EQ(nodes->GetItem(3)->GetAttribute("Player"), "0");
    EXPECT_FALSE(nodes->GetItem(4)->HasAttribute("PlaybackPosition"));
    EXPECT_FALSE(nodes->GetItem(4)->HasAttribute("Player"));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(nodes->GetItem(i)->GetAttribute("Version"), root->GetAttribute("Version"));

    // The point before "xml" stands for any character; other methods are not answered.
    EXPECT_EQ(Call("/playlist/0/content_xml").second, "200");
    EXPECT_EQ(Call("/playlist/0/content.xml", { "-X", "DELETE" }).second, "404");
}

TEST_F(PlayoutRESTPluginsTest, BadPlaylistRequestsFail)
{
    Start();
    struct TCase {
        const char* Path;
        const char* Status;
    };
    // Both 7 and 99999999999, which is beyond the 32-bit maximum of 2147483647, reach a route and
    // fail there with 500. The "x" fits no route, hence 404.
    for (const TCase& c : std::initializer_list<TCase> {
             { "/playlist/7/content", "500" },
             { "/playlist/0/content?filter=-1", "500" },
             { "/playlist/7/content.xml", "500" },
             { "/playlist/99999999999/content.xml", "500" },
             { "/playlist/x/content", "404" },
         })
        EXPECT_EQ(Call(QString::fromLatin1(c.Path)).second, c.Status) << c.Path;
    EXPECT_EQ(Call("/playlist/0/content", {}, false).second, "401");
}

TEST_F(PlayoutRESTPluginsTest, WithoutAnEngineTheRequestSaysSo)
{
    // The plugins are registered even without an engine, so the path is still matched and the
    // failure comes from handling it: 500, not 404.
    Start(false);
    const auto [body, status] = Call("/playlist/0/content");
    EXPECT_EQ(status, "500");
    EXPECT_EQ(body, "Engine not found");
}

TEST_F(PlayoutRESTPluginsTest, ItemReportsReachTheItemLogger)
{
    Start();
    // This item is never added to the playlist; the report carries the whole saved item instead of
    // pointing to an entry.
    const QByteArray item = NewTone(QStringLiteral("Outside"))->Save()->AsJSon().toUtf8();
    // The reply is a JSON string, so its quotation marks belong to the expected body.
    EXPECT_EQ(Post("/log/start", "{\"item\": " + item + ", \"region\": 2, \"id\": \"x1\"}"),
        std::make_pair(QByteArray("\"OK\""), QString("200")));
    EXPECT_EQ(Post("/log/stop", "{\"item\": " + item + ", \"id\": \"x1\", \"duration\": 12.5}"),
        std::make_pair(QByteArray("\"OK\""), QString("200")));
    EXPECT_EQ(fInstance.fLog.Count(lcPlaylist, "Start: "), 1)
        << fInstance.fLog.Lines().join('\n').toStdString();
    EXPECT_EQ(fInstance.fLog.Count(lcPlaylist, "Stop: "), 1);
    // The reported 12.5 seconds appear in the log as whole seconds, without the fraction.
    EXPECT_EQ(fInstance.fLog.Count(lcPlaylist, "(12 seconds)"), 1);

    struct TCase {
        QByteArray Upload;
        // Null means that the wording is not fixed and the reply merely has to say something.
        const char* Body;
    };
    // An empty id is refused like an absent one, and "[1]", valid JSON but no object, like an
    // object without an item.
    for (const TCase& c : std::initializer_list<TCase> {
             { "{\"item\": " + item + ", \"region\": 300, \"id\": \"x\"}", "Range check error" },
             { "{\"item\": " + item + ", \"region\": -1, \"id\": \"x\"}", "Range check error" },
             { "{\"item\": " + item + ", \"id\": \"\"}", "Missing ID" },
             { "{\"item\": " + item + "}", "Missing ID" },
             { "{\"region\": 1, \"id\": \"x\"}", "Missing item" },
             { "[1]", "Missing item" },
             { "{\"item\": {\"Class\": \"NoSuchClass\"}, \"id\": \"x\"}", nullptr },
         }) {
        const auto [body, status] = Post("/log/start", c.Upload);
        EXPECT_EQ(status, "400") << c.Upload.constData();
        if (c.Body)
            EXPECT_EQ(body, c.Body) << c.Upload.constData();
        else
            EXPECT_FALSE(body.isEmpty());
    }
    EXPECT_EQ(Post("/log/stop", "{\"item\": " + item + ", \"id\": \"x\", \"duration\": -3}").first,
        "Range check error");

    // Neither route takes a caller without a login.
    EXPECT_EQ(Post("/log/start", "{\"item\": " + item + ", \"id\": \"x2\"}", false).second, "401");
    EXPECT_EQ(Post("/log/stop", "{\"item\": " + item + ", \"id\": \"x2\"}", false).second, "401");
    // Still the one line from the accepted report: neither the refused uploads nor the call
    // without a login logged a start.
    EXPECT_EQ(fInstance.fLog.Count(lcPlaylist, "Start: "), 1);
}

} // namespace
