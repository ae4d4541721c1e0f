// REST plugins served through the server: curl's requests reach the endpoint table of a
// plugin (first whole match of the method wins), the next plugin when one declines, XML
// replies, and WebSocket events with the connection's details.

#include "NetServerTestSupport.h"

#include "net/BaseRESTPlugin.h"
#include "net/RESTPluginHost.h"

#include "core/PersistentStorageIntf.h"
#include "core/SimpleXMLIntf.h"
#include "core/StringsIntf.h"

#include "support/InstanceStub.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <mutex>

using namespace nettest;

namespace {

// Drives two plugins behind one server and compares what curl and a raw WebSocket client get back.
// Requests enter through fServer, pass to fHost and from there to the plugins in list order;
// TPlaylistPlugin answers from its endpoint table or its raw handler, and TSecondPlugin gets what
// the first declines. WebSocket events are recorded under a lock by the plugin while the test
// thread polls for them. The fixture builds plugins and host before it activates the server, and
// deactivates the server before either is destroyed.
Ref<IPersistentStorage> Text(const QString& iText)
{
    return CreatePersistentString(iText);
}

class TPlaylistPlugin : public TBaseRESTPlugin {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo
            = TClassInfo::Of<TPlaylistPlugin, TBaseRESTPlugin>("TPlaylistPlugin");
        return sInfo;
    }

    explicit TPlaylistPlugin(const Ref<IInstanceData>& iInstance)
        : TBaseRESTPlugin(iInstance)
    {
        // The pattern has to match the whole path: "/log/start/more" yields 404. The query is no
        // part of the match; "?id=7" arrives in Parameters.
        AddEndpoint("POST", "/log/start", "report a start",
            [](const TRESTRequest& iRequest, const Ref<IStrings>&) {
                return Text(QStringLiteral("started ") + iRequest.Parameters->GetValue("id"));
            });
        // Must stay ahead of the wider pattern below, which matches "/playlist/12/item/3" too.
        // Group 0 is the whole match, so that path gives three strings: the path, "12" and "3".
        AddEndpoint("GET", R"(/playlist/(\d+)/item/(\d+))", "an item",
            [](const TRESTRequest&, const Ref<IStrings>& iGroups) {
                Ref<IPersistentArray> groups = CreatePersistentArray();
                for (int i = 0; i < iGroups->GetCount(); ++i)
                    groups->AddString(iGroups->GetItem(i));
                return Ref<IPersistentStorage>(groups);
            });
        AddEndpoint("GET", R"(/playlist/\d+/item/.*)", "any other item text",
            [](const TRESTRequest&, const Ref<IStrings>&) {
                return Text(QStringLiteral("other"));
            });
    }

    // For other paths oResponse stays untouched, which leaves the request to the endpoint table
    // and then to the next plugin.
    void HandleRequestRaw(const TRawRESTRequest& iRequest, TRawRESTResponse& oResponse) override
    {
        if (iRequest.Document == "/playlist/1/content.xml") {
            Ref<ISXMLDocument> document
                = CreateXMLDocFromXML(QStringLiteral("<Playlist><Item/></Playlist>"));
            // No status is set here; the XML test expects 200 all the same.
            SetXMLResponse(oResponse, document);
        } else if (iRequest.Document == "/events") {
            // Without this flag the handshake is not accepted; with it the client gets 101 and the
            // WS events below follow.
            oResponse.Upgrade = true;
        }
    }

    void WSNewConnection(const TRESTWSNewConnectionEvent& iEvent) override
    {
        std::lock_guard<std::mutex> lock(fLock);
        Events.append(
            QStringLiteral("open %1 %2 %3")
                .arg(iEvent.Document, iEvent.ConnectionInfo.IP, iEvent.ConnectionInfo.UserName));
        // IDs grows in step with Events, so IDs[i] belongs to Events[i].
        IDs.append(iEvent.ConnectionInfo.ID);
    }
    void WSTextData(const TRESTWSTextDataEvent& iEvent) override
    {
        std::lock_guard<std::mutex> lock(fLock);
        Events.append(QStringLiteral("text %1").arg(iEvent.Data));
        IDs.append(iEvent.ConnectionInfo.ID);
    }
    void WSConnectionClosed(const TRESTWSConnectionClosedEvent& iEvent) override
    {
        std::lock_guard<std::mutex> lock(fLock);
        Events.append(QStringLiteral("closed %1").arg(iEvent.Document));
        IDs.append(iEvent.ConnectionInfo.ID);
    }
    // Returns a copy and clears nothing, so the sizes waited for are cumulative: 2 after open and
    // text, 3 after the close.
    QStringList TakeEvents()
    {
        std::lock_guard<std::mutex> lock(fLock);
        return Events;
    }

    std::mutex fLock;
    QStringList Events;
    QList<std::uint32_t> IDs;
};

class TSecondPlugin : public TBaseRESTPlugin {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo
            = TClassInfo::Of<TSecondPlugin, TBaseRESTPlugin>("TSecondPlugin");
        return sInfo;
    }
    explicit TSecondPlugin(const Ref<IInstanceData>& iInstance)
        : TBaseRESTPlugin(iInstance)
    {
        AddEndpoint("GET", "/second", "", [](const TRESTRequest&, const Ref<IStrings>&) {
            return Text(QStringLiteral("second"));
        });
    }
};

class RESTPluginHostTest : public ::testing::Test {
protected:
    RESTPluginHostTest()
        : fPlugin(NewObject<TPlaylistPlugin>(fStub.Instance()))
        , fHost(fServer,
              { Ref<IRESTPlugin>(fPlugin.get()),
                  Ref<IRESTPlugin>(NewObject<TSecondPlugin>(fStub.Instance())) })
    {
        fServer.SetActive(true);
    }
    ~RESTPluginHostTest() override { fServer.SetActive(false); }

    // The status goes behind the body as a blank and three digits, as in "\"other\" 200". The
    // method is GET unless iMore overrides it with -X.
    TRun Get(const QString& iPath, QStringList iMore = {})
    {
        iMore << "-w"
              << " %{http_code}"
              << "-H" << QStringLiteral("Authorization: Bearer %1").arg(kToken)
              << fServer.Url(iPath);
        return Curl(iMore);
    }

    // Declaration order matters: fStub supplies the instance for the plugins, and fHost is built
    // on fServer and so has to be destroyed before it.
    TInstanceStub<> fStub;
    Ref<TPlaylistPlugin> fPlugin;
    TTestServer fServer;
    TRESTPluginHost fHost;
};

TEST_F(RESTPluginHostTest, CurlReachesTheFirstWholeMatchOfTheEndpointTable)
{
    EXPECT_EQ(Get("/log/start?id=7", { "-X", "POST" }).Output, "\"started 7\" 200");
    EXPECT_EQ(Get("/log/start/more", { "-X", "POST" }).Output,
        "The requested resource was not found 404");
    EXPECT_EQ(Get("/log/start").Output, "The requested resource was not found 404")
        << "GET is another method";
    // The item endpoint wins over the later, wider pattern; its groups come in order.
    const TRun item = Get("/playlist/12/item/3");
    EXPECT_TRUE(item.Output.endsWith(" 200"));
    // Cuts the four characters " 200" off, leaving the JSON array alone.
    const Ref<IPersistentArray> groups
        = JSONUtf8ToPersistentStorage(item.Output.chopped(4))->AsArray();
    QStringList texts;
    for (int i = 0; i < groups->GetCount(); ++i)
        texts.append(groups->GetItem(i)->AsString()->GetValue());
    EXPECT_EQ(texts, QStringList({ "/playlist/12/item/3", "12", "3" }));
    EXPECT_EQ(Get("/playlist/12/item/x").Output, "\"other\" 200");
    // A plugin that declines leaves the request to the next one.
    EXPECT_EQ(Get("/second").Output, "\"second\" 200");
}

TEST_F(RESTPluginHostTest, AnswersXMLWithTheStatusThePluginLeft)
{
    // "-D -" writes the reply's headers to standard output ahead of the body, so one string shows
    // both.
    const TRun run = Get("/playlist/1/content.xml", { "-D", "-" });
    EXPECT_TRUE(run.Output.startsWith("HTTP/1.1 200 OK\r\n")) << run.Output.constData();
    EXPECT_TRUE(run.Output.contains("Content-Type: application/xml; charset=UTF-8\r\n"));
    EXPECT_TRUE(run.Output.contains("<Playlist>")) << run.Output.constData();
}

TEST_F(RESTPluginHostTest, WebSocketEventsCarryTheConnectionsDetails)
{
    {
        TRawClient client(fServer.BoundPort());
        client.Send(
            QByteArray(
                "GET /events HTTP/1.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n")
            + "Authorization: Bearer " + kToken + "\r\n\r\n");
        // The frame may be sent once the 101 reply is complete.
        ASSERT_TRUE(client.Receive(HasHeaderEnd).startsWith("HTTP/1.1 101 "));
        // A masked text frame "hi".
        client.Send(QByteArray::fromHex("8182000000006869"));
        // Wait inside the block: its end destroys the client, and that disconnect produces the
        // third event.
        ASSERT_TRUE(testsupport::WaitFor([&] { return fPlugin->TakeEvents().size() == 2; }));
    }
    ASSERT_TRUE(testsupport::WaitFor([&] { return fPlugin->TakeEvents().size() == 3; }));
    EXPECT_EQ(fPlugin->TakeEvents(),
        QStringList({ "open /events 127.0.0.1 token", "text hi", "closed /events" }));
    EXPECT_NE(fPlugin->IDs[0], 0u);
    // The opening and the closing event must name the same connection.
    EXPECT_EQ(fPlugin->IDs[0], fPlugin->IDs[2]);
}

} // namespace
