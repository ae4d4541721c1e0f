// The encoder's REST routes through the real server with curl, on the encoder module's
// encoder in the audio graph: the summary with a connected and a disabled connection,
// the silence in whole seconds, the title for every connection, a position outside the
// list, an instance without an encoder, and a caller without a login.

#include "EncoderTestSupport.h"

#include "../net/NetServerTestSupport.h"

#include "encoder/EncoderModule.h"
#include "encoder/EncoderRESTPlugin.h"

#include "net/RESTPluginHost.h"

#include "core/PersistentStorageIntf.h"

#include <memory>

namespace {

using namespace encodertest;
using namespace nettest;

// Puts the encoder's REST plugin behind a running test server and checks the replies curl receives
// against the state of the encoder and its connections. Start builds the chain from the bottom up:
// module, encoder, plugin host, server. The tests then change connections directly through the
// encoder and read the result over HTTP. The base fixture's encoder pointer is set to the module's
// encoder, so the inherited helpers act on the same object as the routes. Teardown takes the chain
// apart in the opposite order.
class EncoderRESTPluginTest : public EncoderTest {
protected:
    ~EncoderRESTPluginTest() override
    {
        // The server stops first so that no request can reach the host or the encoder while they
        // are being released. The fixture's reference to the encoder goes before Finalize, and the
        // base destructor stops the audio module last.
        fServer.SetActive(false);
        fHost.reset();
        fEncoder = nullptr;
        if (fEncoderModule)
            fEncoderModule->Finalize();
    }
    // With false, the server and the plugin run on an instance that has no encoder module.
    // fEncoder then stays null, so AddTitleConnection must not be used.
    void Start(bool iWithModule = true)
    {
        if (iWithModule) {
            fEncoderModule = Ref<TEncoderModule>(NewObject<TEncoderModule>(Instance()));
            fInstance.fModules->Add(Ref<IModule>(fEncoderModule.get()));
            fEncoderModule->InitializeClasses();
            fEncoderModule->Initialize();
            fEncoder = Ref<TBassStreamingEncoder>(
                dynamic_cast<TBassStreamingEncoder*>(fEncoderModule->GetEncoder().get()));
        }
        fHost = std::make_unique<TRESTPluginHost>(fServer,
            std::vector<Ref<IRESTPlugin>> {
                Ref<IRESTPlugin>(NewObject<TEncoderRESTPlugin>(Instance())) });
        // Goes active only after the host has been built on the server with its plugin, so the
        // first request already finds the routes.
        fServer.SetActive(true);
    }
    Ref<TTitleConnection> AddTitleConnection(const QString& iCaption)
    {
        Ref<TTitleConnection> connection(NewObject<TTitleConnection>(Instance()));
        connection->SetCustomCaption(iCaption);
        fEncoder->GetConnections()->Add(
            Ref<IInterface>(static_cast<IEncoderConnection*>(connection.get())));
        return connection;
    }
    // The reply's body and status, as "<body> <status>".
    QString Call(const QString& iPath, QStringList iMore = {}, bool iLogin = true)
    {
        return CurlReply(fServer, iPath, std::move(iMore), iLogin);
    }

    Ref<TEncoderModule> fEncoderModule;
    TTestServer fServer;
    std::unique_ptr<TRESTPluginHost> fHost;
};

TEST_F(EncoderRESTPluginTest, SummaryOfAConnectedAndADisabledConnection)
{
    Start();
    Ref<TTitleConnection> first = AddTitleConnection(QStringLiteral("Main stream"));
    Ref<TTitleConnection> second = AddTitleConnection(QStringLiteral("Backup"));
    // Disabled before the encoder connects, so this connection is passed over and stays
    // disconnected while the first one comes up.
    second->SetEnabled(false);
    fEncoder->Connect(false);
    ASSERT_TRUE(WaitFor([&] { return first->GetState() == ecsConnected; }));
    first->Report(12);

    // One connected connection is enough for the overall "Connected" to be true, and the overall
    // listeners are the sum 12 + 0.
    EXPECT_EQ(Call("/encoder/summary"),
        "{ \"Connections\": [ { \"Name\": \"Main stream\", \"Enabled\": true, \"Connected\": "
        "true, \"Listeners\": 12 }, { \"Name\": \"Backup\", \"Enabled\": false, "
        "\"Connected\": false, \"Listeners\": 0 } ], \"Connected\": true, \"Listeners\": 12 } "
        "200");
    EXPECT_EQ(Call("/encoder/connected"), "true 200");
    EXPECT_EQ(Call("/encoder/listeners"), "12 200");

    struct TCase {
        const char* Path;
        const char* Reply;
    };
    for (const TCase& c : std::initializer_list<TCase> {
             { "/encoder/connection/0/name", "\"Main stream\" 200" },
             { "/encoder/connection/1/name", "\"Backup\" 200" },
             { "/encoder/connection/1/enabled", "false 200" },
             { "/encoder/connection/0/connected", "true 200" },
             { "/encoder/connection/0/listeners", "12 200" },
             { "/encoder/connection/1/summary",
                 "{ \"Name\": \"Backup\", \"Enabled\": false, \"Connected\": false, "
                 "\"Listeners\": 0 } 200" },
         })
        EXPECT_EQ(Call(QString::fromLatin1(c.Path)), QString::fromLatin1(c.Reply)) << c.Path;

    // A listener offset counts without any poll.
    second->SetListenersOffset(5);
    // The connection is disabled and has reported no listeners, so the reply is 0 + 5.
    EXPECT_EQ(Call("/encoder/connection/1/listeners"), "5 200");
}

TEST_F(EncoderRESTPluginTest, APositionOutsideTheListFailsClearly)
{
    Start();
    AddTitleConnection(QStringLiteral("A"));
    AddTitleConnection(QStringLiteral("B"));
    // With two connections the valid positions are 0 and 1, so 2 is the first one outside. The
    // long number does not fit into 32 bits and must end in the same index error, not in some
    // other position.
    for (const char* path :
        { "/encoder/connection/2/name", "/encoder/connection/99999999999/name" }) {
        const QString reply = Call(QString::fromLatin1(path));
        EXPECT_TRUE(reply.endsWith(" 500")) << reply.toStdString();
        EXPECT_TRUE(reply.contains("index", Qt::CaseInsensitive)) << reply.toStdString();
    }
    // A position that is not a number matches no route, which gives 404 and not the 500 of a
    // failed lookup.
    EXPECT_TRUE(Call("/encoder/connection/x/name").endsWith(" 404"));
}

TEST_F(EncoderRESTPluginTest, SilenceIsGivenInWholeSeconds)
{
    Start();
    // Nothing plays, so the silence lasts for the whole run of 79 steps of 100 ms. The 7.9 seconds
    // are cut to 7, not rounded to 8.
    Run(7900);
    EXPECT_EQ(Call("/encoder/silence"), "7 200");
}

TEST_F(EncoderRESTPluginTest, TheTitleReachesEveryConnectionOnlyWithALogin)
{
    Start();
    // Neither connection is ever connected in this test; the titles are handed to them all the
    // same.
    Ref<TTitleConnection> first = AddTitleConnection(QStringLiteral("A"));
    Ref<TTitleConnection> second = AddTitleConnection(QStringLiteral("B"));

    EXPECT_EQ(Call("/encoder/streamtitle", { "-d", "title=Rock & Roll" }, false).right(4), " 401");
    EXPECT_TRUE(first->Titles().isEmpty());

    // URL encoding keeps the ampersand inside the title. In the next call it is sent as it stands
    // and separates two fields, the title and the immediate flag.
    EXPECT_EQ(
        Call("/encoder/streamtitle", { "--data-urlencode", "title=Rock & Roll" }), "\"ok\" 200");
    EXPECT_EQ(Call("/encoder/streamtitle", { "-d", "title=Jazz&immediately=1" }), "\"ok\" 200");
    EXPECT_EQ(Call("/encoder/streamtitle", { "-d", "immediately=yes" }), "\"ok\" 200");
    // The refused call left no entry. In the third, the missing title arrives as an empty string
    // and "yes" does not count as true, hence the lone " 0".
    const QStringList expected { "Rock & Roll 0", "Jazz 1", " 0" };
    EXPECT_EQ(first->Titles(), expected);
    EXPECT_EQ(second->Titles(), expected);
}

TEST_F(EncoderRESTPluginTest, WithoutAnEncoderEveryRouteFails)
{
    Start(false);
    // The connection route fails with the same message, so the missing module is noticed before
    // the position is looked at.
    for (const char* path :
        { "/encoder/summary", "/encoder/silence", "/encoder/connection/0/name" }) {
        const QString reply = Call(QString::fromLatin1(path));
        EXPECT_TRUE(reply.startsWith("BassStreaming module not found.")) << reply.toStdString();
        EXPECT_TRUE(reply.endsWith(" 500")) << reply.toStdString();
    }
}

} // namespace
