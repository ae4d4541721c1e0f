// The outputs that set a streaming server's title, against a capture server of the
// test's own on loopback: the exact request of Shoutcast (ANSI bytes) and Icecast 2
// (UTF-8, mount point, credentials), the paths a trailing slash gives, an address
// without a scheme or host, and a failure logged without the password.

#include "CaptureServer.h"
#include "LogOutputTestSupport.h"

#include "encoder/Icecast2LogInterface.h"
#include "encoder/ShoutcastLogInterface.h"

#include "core/Exception.h"

namespace {

using namespace logtest;
using capturetest::TCaptureServer;

// Each test has its own log instance and its own capture server, so requests and log entries never
// carry over from one test to another.
class StreamingLogInterfaceTest : public ::testing::Test {
protected:
    // Builds the whole settings line, not just the address: the first four characters are "URL=",
    // which the caption check cuts off again with mid(4).
    QString Url(const char* iSuffix = "") const
    {
        return QStringLiteral("URL=http://127.0.0.1:%1%2")
            .arg(fServer.Port)
            .arg(QString::fromLatin1(iSuffix));
    }
    // The target of the request the output sends for a title.
    template <class T> QByteArray TargetFor(const QStringList& iSettings, const QString& iTitle)
    {
        // Requests pile up over the calls within a test, so the count from before is what tells
        // the new request from an older one.
        const std::size_t before = fServer.Requests().size();
        const Ref<ILogInterface> output = MakeOutput<T>(&fInstance, iSettings);
        output->Log(MakeEvent(MakeItem(&fInstance, QStringLiteral("A"), iTitle), fInstance.fNow));
        // Log does not wait for the request to arrive, so the test does. EXPECT is used because
        // ASSERT cannot leave a function that returns a value.
        EXPECT_TRUE(fServer.WaitFor([&] { return fServer.Requests().size() > before; }, 30));
        // One copy serves both the size check and back(), so a request arriving in between cannot
        // make them disagree. After a timeout the result is empty and the caller's comparison
        // fails.
        const auto requests = fServer.Requests();
        return requests.size() > before ? requests.back().Target : QByteArray();
    }

    TLogTestInstance fInstance;
    TCaptureServer fServer;
};

TEST_F(StreamingLogInterfaceTest, ShoutcastSendsTheTitleInTheAnsiCodePage)
{
    // The slash at the end of the address is not doubled: the path is still /admin.cgi. The
    // password holds a space and an ampersand to show that it is escaped like the title.
    const QStringList settings { Url("/"), "Password=pa ss&1", "LogFormat=%b" };
    struct TCase {
        const char* Title;
        const char* Target;
    };
    // In the ANSI code page é is the single byte E9, where UTF-8 would send C3 A9. Of the reserved
    // characters, ? and = stay as they are while & and / are escaped.
    for (const TCase& c : std::initializer_list<TCase> {
             { "Café", "/admin.cgi?mode=updinfo&pass=pa%20ss%261&song=Caf%E9" },
             { "Rock & Roll", "/admin.cgi?mode=updinfo&pass=pa%20ss%261&song=Rock%20%26%20Roll" },
             { "\x7F", "/admin.cgi?mode=updinfo&pass=pa%20ss%261&song=%7F" },
             // The euro sign is byte 128 in the code page.
             { "5 €", "/admin.cgi?mode=updinfo&pass=pa%20ss%261&song=5%20%80" },
             { "Why? A=B/C", "/admin.cgi?mode=updinfo&pass=pa%20ss%261&song=Why?%20A=B%2FC" },
         })
        EXPECT_EQ(TargetFor<TShoutcastLogInterface>(settings, QString::fromUtf8(c.Title)),
            QByteArray(c.Target))
            << c.Title;
    EXPECT_EQ(MakeOutput<TShoutcastLogInterface>(&fInstance, { Url() })->GetCaption(),
        QStringLiteral("Shoutcast - ") + Url().mid(4));
}

TEST_F(StreamingLogInterfaceTest, Icecast2SendsUTF8WithTheMountAndTheLogin)
{
    struct TCase {
        const char* Suffix;
        const char* Mount;
        const char* Title;
        const char* Target;
    };
    // The mount gets a leading slash if it has none, so "live" and "/live" both give %2Flive, and
    // an empty mount gives %2F. Unlike with Shoutcast, a slash at the end of the address stays and
    // doubles the one before admin.
    for (const TCase& c :
        std::initializer_list<TCase> {
            { "", "live", "Café",
                "/admin/metadata?charset=UTF-8&mode=updinfo&mount=%2Flive&song=Caf%C3%A9" },
            { "", "/live", "Rock & Roll",
                "/admin/metadata?charset=UTF-8&mode=updinfo&mount=%2Flive&song=Rock%20%26%20Roll" },
            { "/", "", "x", "//admin/metadata?charset=UTF-8&mode=updinfo&mount=%2F&song=x" },
            // The second byte of "À" is 128.
            { "", "live", "À?",
                "/admin/metadata?charset=UTF-8&mode=updinfo&mount=%2Flive&song=%C3%80?" },
        }) {
        EXPECT_EQ(TargetFor<TIcecast2LogInterface>(
                      { Url(c.Suffix), "User=admin", "Password=hack:me",
                          QStringLiteral("Mount=") + c.Mount, "LogFormat=%b" },
                      QString::fromUtf8(c.Title)),
            QByteArray(c.Target))
            << c.Title;
        // TargetFor has waited for this request, so the last one in the list is the one just sent.
        // The colon inside the password goes in unescaped, since Basic authentication splits the
        // login at the first colon.
        EXPECT_EQ(fServer.Requests().back().Authorization,
            "Basic " + QByteArray("admin:hack:me").toBase64());
    }
}

TEST_F(StreamingLogInterfaceTest, BadAddressesFailAndFailuresKeepThePasswordOutOfTheLog)
{
    const Ref<IPlaylistItem> item = MakeItem(&fInstance, QStringLiteral("A"), QStringLiteral("B"));
    // The first address has no scheme, the second has a scheme but no host. Both are refused
    // within Log, which throws to its caller, while a failed connection further down is only
    // logged.
    for (const char* url : { "URL=127.0.0.1:8000", "URL=http://" }) {
        const Ref<ILogInterface> output = MakeOutput<TShoutcastLogInterface>(
            &fInstance, { QString::fromLatin1(url), "LogFormat=%b" });
        try {
            output->Log(MakeEvent(item, fInstance.fNow));
            ADD_FAILURE() << url;
        } catch (const Exception& e) {
            // Either message will do for either address; the test does not fix which field is
            // complained about.
            EXPECT_TRUE(
                e.Message() == "Protocol field is empty" || e.Message() == "Host field is empty")
                << e.Message().toStdString();
        }
    }
    // A port nobody listens on: the failure is logged once, without the secrets.
    int closed = 0;
    {
        // The server is made only to obtain a port that was free a moment ago; it gives the port
        // up at the end of the block.
        TCaptureServer gone;
        closed = gone.Port;
    }
    for (const Ref<ILogInterface>& output :
        { MakeOutput<TShoutcastLogInterface>(&fInstance,
              { QStringLiteral("URL=http://127.0.0.1:%1").arg(closed), "Password=s3cret-sc",
                  "LogFormat=%b" }),
            MakeOutput<TIcecast2LogInterface>(&fInstance,
                { QStringLiteral("URL=http://127.0.0.1:%1").arg(closed), "User=admin",
                    "Password=s3cret-ic", "LogFormat=%b" }) })
        output->Log(MakeEvent(item, fInstance.fNow));
    // One failure for each of the two outputs. The calls fail after Log has returned, so the
    // entries have to be waited for.
    ASSERT_TRUE(
        testsupport::WaitFor([&] { return fInstance.fLog.Count(lcError, "HTTP call to") >= 2; }));
    // Shoutcast carries the password in the request's query and Icecast in a header, so both ways
    // into the log are covered. Both passwords begin alike, so one search finds either.
    const QString lines = fInstance.fLog.Lines().join('\n');
    EXPECT_FALSE(lines.contains("s3cret")) << lines.toStdString();
}

} // namespace
