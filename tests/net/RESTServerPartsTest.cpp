// The pieces of the REST server that need no socket: parameter decoding, the credentials
// of the Authorization header, the access-log line, the login throttle and the endpoint
// table of the plugins.

#include "net/AccessLogLine.h"
#include "net/BaseRESTPlugin.h"
#include "net/HTTPAuthorization.h"
#include "net/LoginThrottle.h"
#include "net/RequestParameters.h"
#include "net/SimpleRESTServer.h"

#include "core/PersistentStorageIntf.h"
#include "core/StringsIntf.h"

#include "support/InstanceStub.h"

#include <gtest/gtest.h>

namespace {

TEST(RequestParametersTest, DecodesPiecesAsTheyAreSent)
{
    struct TCase {
        QByteArray Text;
        QByteArray CharSet;
        QStringList Expected;
    };
    // An empty CharSet still has to turn the two bytes C3 A9 into one character, so UTF-8 is what
    // the decoder falls back to. With ISO-8859-1 named, the single byte E9 gives the same
    // character. A plus sign becomes a space, while %2B becomes a real plus, so the plus signs
    // must be replaced before the escapes are decoded, or in the same pass. Broken escapes such as
    // %zz and a cut-off %4 stay as text.
    const TCase cases[] = {
        { "a=1&&b=2", {}, { "a=1", "", "b=2" } },
        { "x=a+b", {}, { "x=a b" } },
        { "x=%2B", {}, { "x=+" } },
        { "x=%C3%A9", {}, { QStringLiteral("x=\u00E9") } },
        { "x=%E9", "ISO-8859-1", { QStringLiteral("x=\u00E9") } },
        // Decoded once only: an escaped percent stays an escape.
        { "x=%2541", {}, { "x=%41" } },
        { "x=%zz&y=%4", {}, { "x=%zz", "y=%4" } },
        { "", {}, {} },
    };
    // EXPECT rather than ASSERT: one failing row does not hide the rows after it, and the streamed
    // text tells which row it was.
    for (const TCase& c : cases)
        EXPECT_EQ(DecodeRequestParameters(c.Text, c.CharSet), c.Expected) << c.Text.constData();
}

TEST(HTTPAuthorizationTest, ReadsBearerAndBasicOnly)
{
    const THTTPCredentials bearer = ParseAuthorization("Bearer abc.def");
    EXPECT_TRUE(bearer.Present);
    EXPECT_FALSE(bearer.Basic);
    // A bearer token has no user, so UserName holds a fixed marker and the token itself travels in
    // Password.
    EXPECT_EQ(bearer.UserName, "$$$BEARER$$$");
    EXPECT_EQ(bearer.Password, "abc.def");

    // The decoded text is UTF-8 and is split at its first colon: what follows, "p:w", keeps its
    // own colon as part of the password.
    const THTTPCredentials basic
        = ParseAuthorization("Basic " + QByteArray("j\xC3\xB6rg:p:w").toBase64());
    EXPECT_TRUE(basic.Basic);
    EXPECT_EQ(basic.UserName, QStringLiteral("j\u00F6rg"));
    EXPECT_EQ(basic.Password, "p:w");

    // Each header misses in its own way: the scheme in lower case, another scheme, text that is
    // not Base64, Base64 without a colon, a scheme with nothing after it, and no header. The
    // result is the same for all, not Present.
    for (const QByteArray& header :
        { QByteArray("bearer abc"), QByteArray("Digest x=1"), QByteArray("Basic !!notbase64"),
            QByteArray("Basic ") + QByteArray("nocolon").toBase64(), QByteArray("Bearer"),
            QByteArray() })
        EXPECT_FALSE(ParseAuthorization(header).Present) << header.constData();
}

TEST(HTTPAuthorizationTest, BasicOnlyOverTLSOrFromThisMachine)
{
    // Either condition is enough on its own; only a plain connection from another machine is
    // refused.
    EXPECT_TRUE(TSimpleRESTServer::BasicLoginAllowed(true, false));
    EXPECT_TRUE(TSimpleRESTServer::BasicLoginAllowed(false, true));
    EXPECT_FALSE(TSimpleRESTServer::BasicLoginAllowed(false, false));
}

TEST(AccessLogLineTest, FormatsTheCommonLogLineWithTheZoneOffset)
{
    const QDateTime time(QDate(2026, 3, 7), QTime(9, 5, 4), Qt::UTC);
    // The offset is in seconds: -(3 * 3600 + 1800) is -12600, written as -0330. It is only
    // printed, not applied, so the time stays 09:05:04 as passed in.
    EXPECT_EQ(FormatAccessLogLine(
                  "10.0.0.2", time, -(3 * 3600 + 1800), "GET /ping HTTP/1.1", 404, "curl/7.88.1"),
        R"(10.0.0.2 - "-" [07/Mar/2026:09:05:04 -0330] "GET /ping HTTP/1.1" 404 - "-" "curl/7.88.1")");
    // 19800 seconds give +0530, and an offset of zero takes the plus sign.
    EXPECT_TRUE(FormatAccessLogLine("::1", time, 5 * 3600 + 1800, "", 200, "").contains("+0530]"));
    EXPECT_TRUE(FormatAccessLogLine("::1", time, 0, "", 200, "").contains("+0000]"));
}

TEST(LoginThrottleTest, RefusesTheEleventhTryOfAUserAtAnAddressWithinAMinute)
{
    auto now = std::chrono::steady_clock::time_point();
    // The throttle reads its clock through this lambda, which captures now by reference, so the
    // test moves time by assigning to now and never sleeps.
    TLoginThrottle throttle([&] { return now; });
    for (int i = 0; i < TLoginThrottle::kMaxFailures; ++i) {
        ASSERT_TRUE(throttle.IsAllowed("10.0.0.1", "editor")) << i;
        // The two spellings alternate but must count as one user. Counted apart, each would have
        // only half of the failures and the refusal below would not come.
        throttle.RecordFailure("10.0.0.1", i % 2 ? "editor" : "Editor");
        now += std::chrono::seconds(1);
    }
    EXPECT_FALSE(throttle.IsAllowed("10.0.0.1", "EDITOR"));
    EXPECT_TRUE(throttle.IsAllowed("10.0.0.2", "editor")) << "other addresses are not affected";
    EXPECT_TRUE(throttle.IsAllowed("10.0.0.1", "dj")) << "other users are not affected";
    // The first failure leaves the window 60 s after it was made: one more try is allowed.
    now = std::chrono::steady_clock::time_point() + std::chrono::seconds(59);
    EXPECT_FALSE(throttle.IsAllowed("10.0.0.1", "editor"));
    // The failure made at second 0 is exactly 60 s old here and no longer counts, while the one
    // made at second 1 still does.
    now = std::chrono::steady_clock::time_point() + std::chrono::seconds(60);
    EXPECT_TRUE(throttle.IsAllowed("10.0.0.1", "editor"));
}

// Each handler notes its call in Calls, because the response alone cannot tell a handler that
// answered null from a request that no endpoint took.
class TTestPlugin : public TBaseRESTPlugin {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo = TClassInfo::Of<TTestPlugin, TBaseRESTPlugin>("TTestPlugin");
        return sInfo;
    }

    explicit TTestPlugin(const Ref<IInstanceData>& iInstance)
        : TBaseRESTPlugin(iInstance)
    {
        // The order of these calls is part of the test: where two patterns match the same path,
        // the one added first wins.
        AddEndpoint(
            "POST", "/log/start", "first", [this](const TRESTRequest&, const Ref<IStrings>&) {
                Calls.append("start");
                return Ref<IPersistentStorage>(CreatePersistentString("started"));
            });
        AddEndpoint("GET", R"(/playlist/(\d+)/item/(\d+))", "item",
            [this](const TRESTRequest&, const Ref<IStrings>& iGroups) {
                QStringList groups;
                // Item 0 is the whole match and the captures follow, so /playlist/12/item/3 is
                // noted as "/playlist/12/item/3,12,3".
                for (int i = 0; i < iGroups->GetCount(); ++i)
                    groups.append(iGroups->GetItem(i));
                Calls.append(groups.join(','));
                return Ref<IPersistentStorage>();
            });
        // Overlaps the one above: never reached for the same method.
        AddEndpoint("GET", R"(/playlist/.*)", "shadowed",
            [this](const TRESTRequest&, const Ref<IStrings>&) {
                Calls.append("shadowed");
                return Ref<IPersistentStorage>(CreatePersistentNull());
            });
        // Anchoring this pattern without a group around it would give ^/a|/b$, which accepts /a/b
        // because it starts with /a.
        AddEndpoint(
            "GET", "/a|/b", "alternatives", [this](const TRESTRequest&, const Ref<IStrings>&) {
                Calls.append("alternatives");
                // A persistent null is an object, so this counts as an answer, unlike the empty
                // reference that the item endpoint returns.
                return Ref<IPersistentStorage>(CreatePersistentNull());
            });
    }
    QStringList Calls;
};

TEST(BaseRESTPluginTest, DispatchesToTheFirstWholeMatchOfTheMethod)
{
    TInstanceStub<> stub;
    Ref<TTestPlugin> plugin(NewObject<TTestPlugin>(stub.Instance()));
    auto request = [&](const QString& iMethod, const QString& iDocument) {
        // Starts empty for each request, so a true result means that a handler filled it in.
        Ref<IPersistentStorage> response;
        plugin->HandleRequest({ iMethod, iDocument, CreateStrings(), {} }, response);
        return response;
    };
    EXPECT_TRUE(request("POST", "/log/start"));
    EXPECT_FALSE(request("POST", "/log/start/more")) << "anchored at the end";
    EXPECT_FALSE(request("POST", "/x/log/start")) << "anchored at the start";
    EXPECT_FALSE(request("post", "/log/start")) << "the method's case matters";
    // The first match answers null and the overlapping later endpoint is not tried.
    EXPECT_FALSE(request("GET", "/playlist/12/item/3"));
    EXPECT_FALSE(request("GET", "/a/b")) << "alternatives are anchored as a whole";
    EXPECT_TRUE(request("GET", "/b"));
    // Three entries for the three requests that matched: the refused ones ran no handler, and
    // "shadowed" is absent although its pattern fits the playlist path too.
    EXPECT_EQ(plugin->Calls, QStringList({ "start", "/playlist/12/item/3,12,3", "alternatives" }));
}

} // namespace
