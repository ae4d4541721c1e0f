/*
 * Runs the HTTP client against a local test server that can be told through the path how to
 * answer: with or without a length, cut short, redirected or late. Requests start from a common
 * helper, go through Perform, and are judged by the body, the response info or the ENetError that
 * comes back. What the client really sent is read from the server's own record of requests, so
 * that order matters there: the last entry belongs to the latest transfer. The last test starts a
 * TLS server of its own with a certificate made on the spot.
 */
#include "platform/net/HTTPClient.h"
#include "platform/net/NetError.h"

#include "NetTestSupport.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QUrl>

using nettest::Pattern;

namespace {

class HTTPClientTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_GT(fServer.Port(), 0) << fServer.ErrorOutput().toStdString(); }
    // Every request gets a read time-out of five seconds, so a server that hangs fails the test
    // instead of blocking it; tests about time change the value.
    THTTPClientRequest Get(const QString& iPath)
    {
        THTTPClientRequest request;
        request.URL = fServer.URL(iPath);
        request.ReadTimeoutMs = 5000;
        return request;
    }
    nettest::THTTPTestServer fServer;
    THTTPClient fClient;
};

TEST_F(HTTPClientTest, BodiesWithLengthChunkedWithoutLengthAndEmptyArriveWhole)
{
    // Length is what the client should report as the announced size: -1 where the response gives
    // none, as with a chunked body or one that ends when the connection closes.
    struct TCase {
        const char* Path;
        qsizetype Size;
        std::int64_t Length;
        bool Chunked;
    } cases[] = {
        { "/body?size=70000", 70000, 70000, false },
        { "/chunked?size=70000", 70000, -1, true },
        { "/nolength?size=5000", 5000, -1, false },
        { "/empty", 0, 0, false },
    };
    for (const TCase& c : cases) {
        THTTPResponseInfo seen;
        int blocks = 0;
        QByteArray body;
        const THTTPResponseInfo info = fClient.Perform(Get(QString::fromUtf8(c.Path)),
            [&](const char* iData, std::int64_t iCount, const THTTPResponseInfo& iInfo) {
                // Blocks can come in any number and size, so they are joined before comparing;
                // iData is not zero-terminated, hence the count.
                body.append(iData, qsizetype(iCount));
                seen = iInfo;
                ++blocks;
            });
        EXPECT_EQ(body, Pattern(c.Size)) << c.Path;
        EXPECT_EQ(info.StatusCode, 200) << c.Path;
        EXPECT_EQ(info.ContentLength, c.Length) << c.Path;
        EXPECT_EQ(info.Chunked, c.Chunked) << c.Path;
        if (c.Size > 0) {
            // The sink sees the final response's headers with its first block.
            EXPECT_EQ(seen.ContentLength, c.Length) << c.Path;
            EXPECT_EQ(seen.Chunked, c.Chunked) << c.Path;
        } else {
            // An empty body must not reach the sink at all, not even as a block of zero bytes.
            EXPECT_EQ(blocks, 0);
        }
    }
}

TEST_F(HTTPClientTest, CutShortOrRefusedBodiesAreFailures)
{
    // A null message means that any ENetError will do. The first case announces 10000 bytes and
    // sends 4000, which must not pass for a complete body.
    const std::pair<const char*, const char*> cases[] = {
        { "/short?size=10000&send=4000", "The connection closed before the whole body arrived." },
        { "/brokenchunk?size=3000", nullptr },
        { "/status?code=500", "HTTP/1.1 500 Internal Server Error" },
        { "/status?code=404", "HTTP/1.1 404 Not Found" },
    };
    for (const auto& [path, message] : cases) {
        QByteArray body;
        try {
            fClient.Perform(Get(QString::fromUtf8(path)),
                [&](const char* iData, std::int64_t iCount, const THTTPResponseInfo&) {
                    body.append(iData, qsizetype(iCount));
                });
            ADD_FAILURE() << path << " succeeded";
        } catch (const ENetError& e) {
            if (message) {
                EXPECT_EQ(e.Message(), QString::fromUtf8(message)) << path;
            }
            // The last three characters of the path are the status, so "/status?code=404" expects
            // 404. The body is checked for these cases alone, since a transfer that breaks midway
            // may already have delivered some blocks.
            if (QByteArray(path).startsWith("/status")) {
                EXPECT_EQ(e.StatusCode(), QByteArray(path).right(3).toInt());
                EXPECT_TRUE(body.isEmpty()) << "the error page reached the sink";
            }
        }
    }
}

TEST_F(HTTPClientTest, BearerBasicAgentAndHeadersAreSent)
{
    THTTPClientRequest request = Get(QStringLiteral("/echo"));
    request.UserAgent = QStringLiteral("Mozilla/5.0 (compatible; Test/1.2.3.4)");
    request.UserName = QStringLiteral("jürgen");
    request.Password = QStringLiteral("pässwörd");
    request.Headers = { { "Accept", "text/plain" }, { "X-Extra", "1" } };
    fClient.Perform(request);
    // Name and password are joined by a colon and encoded as UTF-8 before Base64; the umlauts
    // would give other bytes in Latin-1.
    EXPECT_EQ(fServer.LastHeader("Authorization"),
        "Basic " + QString::fromLatin1(QStringLiteral("jürgen:pässwörd").toUtf8().toBase64()));
    const QList<QJsonObject> requests = fServer.Requests();
    ASSERT_FALSE(requests.isEmpty());
    const QJsonObject headers = requests.last()["headers"].toObject();
    EXPECT_EQ(headers["User-Agent"].toString(), request.UserAgent);
    EXPECT_EQ(headers["Accept"].toString(), QStringLiteral("text/plain"));
    EXPECT_EQ(headers["X-Extra"].toString(), QStringLiteral("1"));

    // User name and password are still set from above, so this also shows that a bearer token
    // takes precedence over them.
    request.BearerToken = "the-token";
    fClient.Perform(request);
    EXPECT_EQ(fServer.LastHeader("Authorization"), QStringLiteral("Bearer the-token"));
}

TEST_F(HTTPClientTest, PostAndPutSendTheirBodies)
{
    for (const char* method : { "POST", "PUT" }) {
        THTTPClientRequest request = Get(QStringLiteral("/echo"));
        request.Method = method;
        request.HasBody = true;
        // Already percent-encoded: the echo must show the same characters, neither decoded nor
        // encoded a second time.
        request.Body = "a=1&b=%C3%A4";
        request.ContentType = "application/x-www-form-urlencoded";
        // The server answers with a JSON description of the request it received, so the checks
        // below see the far end and not the client's own settings.
        const QJsonObject echo = QJsonDocument::fromJson(fClient.Perform(request)).object();
        EXPECT_EQ(echo["method"].toString(), QString::fromLatin1(method));
        EXPECT_EQ(echo["body"].toString(), QStringLiteral("a=1&b=%C3%A4"));
        EXPECT_EQ(echo["headers"].toObject()["Content-Type"].toString(),
            QStringLiteral("application/x-www-form-urlencoded"));
    }
}

TEST_F(HTTPClientTest, RedirectsAreFollowedButCredentialsStayWithTheirHost)
{
    // Same host: followed, credentials kept.
    THTTPClientRequest request = Get(QStringLiteral("/redirect?to=/echo"));
    request.UserName = QStringLiteral("user");
    request.Password = QStringLiteral("secret");
    THTTPResponseInfo info;
    fClient.Perform(request, &info);
    // The info describes the end of the chain, so the address is that of the target and not the
    // one asked for.
    EXPECT_EQ(info.EffectiveURL, fServer.URL(QStringLiteral("/echo")));
    EXPECT_TRUE(fServer.LastHeader("Authorization").startsWith("Basic "));

    // Another host name: followed, no credentials of either kind.
    const QString elsewhere = fServer.URL(QStringLiteral("/echo"), QStringLiteral("localhost"));
    for (bool bearer : { false, true }) {
        // Built afresh on each pass. The target is percent-encoded because it is itself an address
        // inside a query value.
        request = Get(QStringLiteral("/redirect?to=")
            + QString::fromLatin1(QUrl::toPercentEncoding(elsewhere)));
        request.UserName = QStringLiteral("user");
        request.Password = QStringLiteral("secret");
        if (bearer)
            request.BearerToken = "token";
        fClient.Perform(request, &info);
        EXPECT_EQ(info.EffectiveURL, elsewhere);
        const QList<QJsonObject> requests = fServer.Requests();
        // Guards the index below: a followed redirect leaves two records, the redirect itself and
        // then its target.
        ASSERT_GE(requests.size(), 2);
        // The first host must still get the credentials; otherwise a client that never sends any
        // would pass the next check.
        EXPECT_TRUE(requests[requests.size() - 2]["headers"].toObject().contains("Authorization"));
        EXPECT_FALSE(requests.last()["headers"].toObject().contains("Authorization"))
            << (bearer ? "bearer" : "basic") << " credentials crossed to another host: "
            << QJsonDocument(requests.last()).toJson().toStdString();
    }

    // A chain of two: the encoded ?to= belongs to the second redirect, which leads to /echo. With
    // one redirect allowed, the second must throw and not return the redirect's own response.
    request = Get(QStringLiteral("/redirect?to=/redirect%3Fto%3D/echo"));
    request.MaxRedirects = 1;
    EXPECT_THROW(fClient.Perform(request), ENetError);
}

TEST_F(HTTPClientTest, SilentServerRunsIntoTheReadTimeOut)
{
    THTTPClientRequest request = Get(QStringLiteral("/stall?ms=4000"));
    // Well below the server's silence of 4000 ms, so the client gives up long before an answer
    // could come.
    request.ReadTimeoutMs = 500;
    try {
        fClient.Perform(request);
        ADD_FAILURE() << "no time-out";
    } catch (const ENetError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Read timed out."));
    }
    // The same client is used again after the time-out, and a late answer within the limit (100 ms
    // against 10000 ms) is waited for.
    request.ReadTimeoutMs = 10000;
    request.URL = fServer.URL(QStringLiteral("/stall?ms=100"));
    EXPECT_EQ(fClient.Perform(request), QByteArray("late"));
}

TEST_F(HTTPClientTest, AbortEndsTheTransferAndErrorsOfTheSinkReachTheCaller)
{
    // The exception has to come out with its own type, not wrapped in an ENetError, so callers can
    // tell their own failure from one of the network.
    EXPECT_THROW(fClient.Perform(Get(QStringLiteral("/body?size=100000")),
                     [](const char*, std::int64_t, const THTTPResponseInfo&) {
                         throw std::runtime_error("sink failed");
                     }),
        std::runtime_error);
    // No transfer is running here, so the abort is remembered: later transfers fail until
    // ClearAbort is called.
    fClient.Abort();
    EXPECT_THROW(fClient.Perform(Get(QStringLiteral("/body?size=10"))), ENetError);
    fClient.ClearAbort();
    EXPECT_EQ(fClient.Perform(Get(QStringLiteral("/body?size=10"))), Pattern(10));
}

TEST_F(HTTPClientTest, PlainFTPOrFileAddressesAreRefused)
{
    // The helper only supplies the usual settings; the address is replaced on each pass.
    THTTPClientRequest request = Get(QString());
    // Schemes the underlying transfer library might handle by itself, such as reading a local
    // file, must be refused by the client.
    for (const char* url : { "file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://x/" }) {
        request.URL = QString::fromLatin1(url);
        EXPECT_THROW(fClient.Perform(request), ENetError) << url;
    }
}

} // namespace

namespace {

// A server whose certificate no authority signed: refused, whatever it serves.
TEST(HTTPSClientTest, UntrustedCertificateIsRefused)
{
    testsupport::TempDir dir;
    const QString cert = dir.File(QStringLiteral("cert.pem"));
    const QString key = dir.File(QStringLiteral("key.pem"));
    QProcess openssl;
    // Makes a self-signed certificate whose subjectAltName matches the address used below, so the
    // refusal comes from the missing trust and not from a wrong host name.
    openssl.start(QStringLiteral("openssl"),
        { "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj", "/CN=127.0.0.1",
            "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out", cert });
    ASSERT_TRUE(openssl.waitForFinished(60000) && openssl.exitCode() == 0)
        << openssl.readAllStandardError().toStdString();
    // This server gets the certificate and key as arguments and is addressed with https.
    testsupport::TLoopbackServer server(QStringLiteral("http-test-server.py"), { cert, key });
    ASSERT_GT(server.Port(), 0) << server.ErrorOutput().toStdString();
    THTTPClientRequest request;
    request.URL = QStringLiteral("https://127.0.0.1:%1/body?size=10").arg(server.Port());
    // Credentials are set so that the request has something to lose if the certificate were
    // checked too late.
    request.UserName = QStringLiteral("user");
    request.Password = QStringLiteral("secret");
    try {
        THTTPClient().Perform(request);
        ADD_FAILURE() << "a self-signed certificate was accepted";
    } catch (const ENetError& e) {
        // The exact wording is left open; the message only has to name the certificate, which
        // rules out a plain connection failure.
        EXPECT_TRUE(e.Message().contains(QLatin1String("certificate"), Qt::CaseInsensitive))
            << e.Message().toStdString();
    }
    // Nothing reached the server's handler: no request, so no credentials, was sent.
    EXPECT_TRUE(server.Lines().isEmpty());
}

} // namespace
