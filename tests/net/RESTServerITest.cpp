// The REST server on loopback, talked to by curl (and by a raw client for what curl never
// sends): the pipeline, parameters, logins, HTTPS, the access log and malformed requests.

#include "NetServerTestSupport.h"

#include "net/HTTPResponse.h"
#include "net/NetSocket.h"
#include "net/RESTException.h"

#include "core/PersistentStorageIntf.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <sched.h>
#include <ifaddrs.h>
#include <ctime>
#include <thread>

using namespace nettest;

namespace {

// An IPv4 address of this machine other than loopback; empty when it has none.
QString OtherLocalAddress()
{
    // Stays null when the call fails, so the early return has nothing to free.
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return {};
    QString result;
    // Ends at the first address that fits, as result is then no longer empty.
    for (ifaddrs* entry = list; entry && result.isEmpty(); entry = entry->ifa_next) {
        // An interface without an address has a null ifa_addr, so that test has to come before the
        // family is read.
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET)
            continue;
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
        if ((ntohl(v4->sin_addr.s_addr) >> 24) == 127)
            continue;
        char text[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
        result = QString::fromLatin1(text);
    }
    // The list belongs to the caller of getifaddrs. The result holds its own copy of the text, so
    // it outlives the list.
    freeifaddrs(list);
    return result;
}

// Has no line end, so it fits curl's -H as it is; a raw request has to add "\r\n" itself.
QByteArray Bearer()
{
    return QByteArray("Authorization: Bearer ") + kToken;
}

// The JSON array of a request's parameters.
Ref<IPersistentStorage> ParametersOf(const TSimpleRESTJSONRequest& iRequest)
{
    // Keeps order, duplicates and empty entries, so a test can compare exactly what the server
    // decoded.
    Ref<IPersistentArray> result = CreatePersistentArray();
    for (const QString& parameter : iRequest.Parameters)
        result->AddString(parameter);
    return result;
}

// Holds a server that is still inactive, so that a test can set handlers, limits and addresses
// first and then call Start. The base class supplies the accepted logins and collects the log
// lines.
class RESTServerTest : public ::testing::Test {
protected:
    void Start()
    {
        fServer.SetActive(true);
        // Url builds on BoundPort, so a port of 0 would make the requests that follow meaningless.
        ASSERT_NE(fServer.BoundPort(), 0);
    }
    TTestServer fServer;
};

TEST_F(RESTServerTest, AnswersWhatNobodyHandlesWith404AndLogsIt)
{
    Start();
    // -i puts the status line and headers in front of the body, and -A sets the agent that the log
    // line has to repeat.
    const TRun run = Curl({ "-i", "-A", "probe/1", "-H", Bearer(), fServer.Url("/nothing?q=1") });
    // A 404 is no failure to curl, which exits with 0 as long as it got a reply.
    ASSERT_EQ(run.ExitCode, 0) << run.Errors.constData();
    EXPECT_TRUE(run.Output.startsWith("HTTP/1.1 404 Not found\r\n")) << run.Output.constData();
    EXPECT_TRUE(run.Output.endsWith("\r\n\r\nThe requested resource was not found"))
        << run.Output.constData();
    // The log line may be written after curl has its reply, hence the wait.
    ASSERT_TRUE(testsupport::WaitFor([&] { return !fServer.Lines().isEmpty(); }));
    const QString line = fServer.Lines().first();
    // The time between the brackets varies, so the line is checked from both ends around it.
    EXPECT_TRUE(line.startsWith(QStringLiteral("127.0.0.1 - \"-\" ["))) << line.toStdString();
    EXPECT_TRUE(
        line.endsWith(QStringLiteral("] \"GET /nothing?q=1 HTTP/1.1\" 404 - \"-\" \"probe/1\"")))
        << line.toStdString();
}

TEST_F(RESTServerTest, RunsThePhasesInOrderAroundTheLogin)
{
    QStringList phases;
    std::mutex lock;
    // The handlers run on the server's side while the test thread reads the list, so both go
    // through the lock.
    auto note = [&](const char* iName) {
        std::lock_guard<std::mutex> guard(lock);
        phases.append(QString::fromLatin1(iName));
    };
    fServer.OnHandleRequestUnauthenticated
        = [&](TSimpleRESTServer&, TBaseRESTContext&, const THTTPRequest&, THTTPResponse&, bool&) {
              note("request");
          };
    fServer.OnHandleJSONRequestUnauthenticated
        = [&](TSimpleRESTServer&, const TSimpleRESTJSONRequest&, Ref<IPersistentStorage>&) {
              note("json");
          };
    // Claims "/open" alone; other paths leave Handled false and go on to the login.
    fServer.OnHandleRawRequestUnauthenticated
        = [&](TSimpleRESTServer&, const TSimpleRESTRawRequest& iRequest,
              TSimpleRESTRawResponse& oResponse) {
              note("raw");
              if (iRequest.Document == "/open") {
                  oResponse.Handled = true;
                  oResponse.Data = QStringLiteral("open");
              }
          };
    // A copy of the handler set by TTestServer, captured by value. Calling fServer.OnAuthenticate
    // from inside its replacement would recurse without end.
    auto authenticate = fServer.OnAuthenticate;
    fServer.OnAuthenticate = [&, authenticate](TSimpleRESTServer& s, TBaseRESTContext& c,
                                 const THTTPCredentials& iCredentials) {
        note("login");
        return authenticate(s, c, iCredentials);
    };
    // Writes "request?" if the phase were ever reached before the context is marked as
    // authenticated, which would break the expected order below.
    fServer.OnHandleRequestAuthenticated
        = [&](TSimpleRESTServer&, TBaseRESTContext& iContext, const THTTPRequest&, THTTPResponse&,
              bool&) { note(iContext.Authenticated ? "request+" : "request?"); };
    // Setting oResponse is what ends the request here. For "/raw" it stays null, so the raw phase
    // still runs.
    fServer.OnHandleJSONRequestAuthenticated
        = [&](TSimpleRESTServer&, const TSimpleRESTJSONRequest& iRequest,
              Ref<IPersistentStorage>& oResponse) {
              note("json+");
              if (iRequest.Document == "/null")
                  oResponse = CreatePersistentNull();
          };
    fServer.OnHandleRawRequestAuthenticated
        = [&](TSimpleRESTServer&, const TSimpleRESTRawRequest&, TSimpleRESTRawResponse& oResponse) {
              note("raw+");
              oResponse.Handled = true;
              oResponse.ResponseNo = 202;
              oResponse.ContentType = QStringLiteral("text/plain");
              oResponse.Data = QStringLiteral("raw");
          };
    Start();
    // Empties the list as it reads it, so that the phases of one request are not mixed with those
    // of the next.
    auto take = [&] {
        std::lock_guard<std::mutex> guard(lock);
        const QString result = phases.join(' ');
        phases.clear();
        return result.toStdString();
    };

    TRun run = Curl({ "-w", " %{http_code}", "-H", Bearer(), fServer.Url("/raw") });
    EXPECT_EQ(run.Output, "raw 202");
    // "/raw" is claimed by the last handler, so this is the full order: three phases, the login,
    // then the same three again.
    EXPECT_EQ(take(), "request json raw login request+ json+ raw+");

    // A JSON handler that answers null still answers: 200 with the body "null".
    run = Curl({ "-w", " %{http_code} %{content_type}", "-H", Bearer(), fServer.Url("/null") });
    EXPECT_EQ(run.Output, "null 200 application/json; charset=UTF-8");
    EXPECT_EQ(take(), "request json raw login request+ json+");

    // Handled before the login: the authenticated phases never run, no login needed.
    run = Curl({ "-w", " %{http_code}", fServer.Url("/open") });
    EXPECT_EQ(run.Output, "open 200");
    EXPECT_EQ(take(), "request json raw");

    // Without credentials the login step refuses and nothing after it runs.
    run = Curl({ "-i", fServer.Url("/raw") });
    EXPECT_TRUE(run.Output.startsWith("HTTP/1.1 401 Unauthorized")) << run.Output.constData();
    EXPECT_TRUE(run.Output.contains("WWW-Authenticate: Basic realm=\"Quorvane\""));
    // "login" is absent: with no credentials sent, OnAuthenticate is not even called.
    EXPECT_EQ(take(), "request json raw");
}

TEST_F(RESTServerTest, ABrokenJSONBodyIsRefusedAtTheFirstJSONPhase)
{
    // No JSON handler at all: the body is parsed anyway, before the raw phase; what does
    // not parse is the client's error.
    bool rawCalled = false;
    // Would turn true if either broken body got past the JSON phase.
    fServer.OnHandleRawRequestUnauthenticated
        = [&](TSimpleRESTServer&, const TSimpleRESTRawRequest&, TSimpleRESTRawResponse&) {
              rawCalled = true;
          };
    Start();
    // One body is cut off in the middle of an object, the other is empty; under a JSON content
    // type neither is valid.
    for (const char* body : { "{\"a\":", "" }) {
        const TRun run = Curl({ "-w", " %{http_code}", "-X", "POST", "-H",
            "Content-Type: application/json", "--data-binary", body, fServer.Url("/x") });
        EXPECT_TRUE(run.Output.endsWith(" 400")) << body << ": " << run.Output.constData();
    }
    EXPECT_FALSE(rawCalled);
    // One access line is due for each of the two requests.
    ASSERT_TRUE(testsupport::WaitFor([&] { return fServer.Lines().size() == 2; }));
    EXPECT_TRUE(fServer.Lines().first().contains(QStringLiteral("\" 400 -")));
    // A 400 is recorded in the access log but is not reported as an error of the server.
    EXPECT_TRUE(fServer.Errors().isEmpty());
}

TEST_F(RESTServerTest, DecodesParametersFromTheQueryAndAForm)
{
    fServer.OnHandleJSONRequestAuthenticated
        = [](TSimpleRESTServer&, const TSimpleRESTJSONRequest& iRequest,
              Ref<IPersistentStorage>& oResponse) { oResponse = ParametersOf(iRequest); };
    Start();
    // Six parameters come out. The empty one stems from "&&", "a+b" turns into "a b", and "%2B"
    // remains a plus, which requires that plus signs become spaces before the percent codes are
    // decoded.
    TRun run = Curl({ "-H", Bearer(), fServer.Url("/p?a=1&&b=2&x=a+b&y=%2B&z=%C3%A9") });
    Ref<IPersistentStorage> value = JSONUtf8ToPersistentStorage(run.Output);
    EXPECT_EQ(
        value->AsJSon(), QStringLiteral("[\"a=1\",\"\",\"b=2\",\"x=a b\",\"y=+\",\"z=\u00E9\"]"));
    // --data makes this a POST with curl's default form type. The query's parameters come first,
    // then those of the body.
    run = Curl({ "-H", Bearer(), "--data", "x=a+b&n=%C3%A9", fServer.Url("/p?q=1") });
    value = JSONUtf8ToPersistentStorage(run.Output);
    EXPECT_EQ(value->AsJSon(), QStringLiteral("[\"q=1\",\"x=a b\",\"n=\u00E9\"]"));
    // A body of another type is not read as parameters.
    run = Curl(
        { "-H", Bearer(), "-H", "Content-Type: text/plain", "--data", "x=1", fServer.Url("/p") });
    EXPECT_EQ(JSONUtf8ToPersistentStorage(run.Output)->AsArray()->GetCount(), 0);
}

TEST_F(RESTServerTest, ReadsBearerTokensAndBasicLogins)
{
    // Sends back the credentials as the server read them, so the test sees the parsed form and not
    // just that the login passed.
    fServer.OnHandleJSONRequestAuthenticated
        = [](TSimpleRESTServer&, const TSimpleRESTJSONRequest& iRequest,
              Ref<IPersistentStorage>& oResponse) {
              Ref<IPersistentObject> result = CreatePersistentObject();
              result->SetString("user", iRequest.Context->Credentials.UserName);
              result->SetString("password", iRequest.Context->Credentials.Password);
              oResponse = result;
          };
    Start();
    TRun run = Curl({ "-H", Bearer(), fServer.Url("/who") });
    Ref<IPersistentObject> who = JSONUtf8ToPersistentStorage(run.Output)->AsObject();
    // A bearer login arrives under a fixed marker as its user name, with the token in the place of
    // the password.
    EXPECT_EQ(who->FindString("user", {}), "$$$BEARER$$$");
    EXPECT_EQ(who->FindString("password", {}), kToken);
    // The scheme in lower case is no bearer token: no credentials, so no login.
    run = Curl({ "-w", "%{http_code}", "-o", "/dev/null", "-H",
        QStringLiteral("Authorization: bearer %1").arg(kToken), fServer.Url("/who") });
    EXPECT_EQ(run.Output, "401");
    // Basic from this machine over plain HTTP is allowed.
    run = Curl({ "-u", QStringLiteral("%1:%2").arg(kUser, kPassword), fServer.Url("/who") });
    who = JSONUtf8ToPersistentStorage(run.Output)->AsObject();
    EXPECT_EQ(who->FindString("user", {}), kUser);
}

TEST_F(RESTServerTest, RefusesBasicOverPlainHTTPFromAnotherAddress)
{
    const QString address = OtherLocalAddress();
    // On a machine with loopback alone the refusal cannot be provoked, so the test is skipped and
    // does not fail.
    if (address.isEmpty())
        GTEST_SKIP() << "no address but loopback";
    // Has to be set before Start, which opens the listener.
    fServer.BindAddress = address;
    fServer.OnHandleJSONRequestAuthenticated
        = [](TSimpleRESTServer&, const TSimpleRESTJSONRequest&,
              Ref<IPersistentStorage>& oResponse) { oResponse = CreatePersistentBoolean(true); };
    Start();
    const QString url = QStringLiteral("http://%1:%2/x").arg(address).arg(fServer.BoundPort());
    TRun run
        = Curl({ "-w", " %{http_code}", "-u", QStringLiteral("%1:%2").arg(kUser, kPassword), url });
    // The login itself is right; what is refused is sending it unencrypted from an address that is
    // not loopback.
    EXPECT_EQ(run.Output, "Basic logins need HTTPS 403");
    // The same plain connection is good enough for a token.
    run = Curl({ "-w", " %{http_code}", "-H", Bearer(), url });
    EXPECT_EQ(run.Output, "true 200");
    // Bound to that address only: loopback is not served.
    EXPECT_NE(Curl({ "-H", Bearer(), fServer.Url("/x") }).ExitCode, 0);
}

TEST_F(RESTServerTest, AnIPv4ClientOfADualStackListenerIsSeenAsIPv4)
{
    fServer.BindAddress = QStringLiteral("::");
    fServer.OnHandleJSONRequestAuthenticated
        = [](TSimpleRESTServer&, const TSimpleRESTJSONRequest& iRequest,
              Ref<IPersistentStorage>& oResponse) {
              oResponse = CreatePersistentString(iRequest.Context->Socket().PeerIP());
          };
    Start();
    // A Basic login from 127.0.0.1 counts as one from this machine.
    const TRun run
        = Curl({ "-u", QStringLiteral("%1:%2").arg(kUser, kPassword), fServer.Url("/ip") });
    // Two things are shown at once: the address is reported without the mapped prefix, and the
    // Basic login was not refused as coming from elsewhere.
    EXPECT_EQ(run.Output, "\"127.0.0.1\"") << run.Errors.constData();
}

TEST_F(RESTServerTest, RefusesTheEleventhLoginOfAUserWithinAMinuteButNeverAToken)
{
    fServer.OnHandleJSONRequestAuthenticated
        = [](TSimpleRESTServer&, const TSimpleRESTJSONRequest&,
              Ref<IPersistentStorage>& oResponse) { oResponse = CreatePersistentBoolean(true); };
    Start();
    // Drops the body and returns the bare status, for instance "401".
    auto code = [&](QStringList iArguments) {
        return Curl(QStringList { "-w", "%{http_code}", "-o", "/dev/null" } + iArguments
            + QStringList { fServer.Url("/x") })
            .Output;
    };
    // Ten wrong passwords use up what one user name is allowed; up to there the answer is still
    // 401.
    QStringList codes;
    for (int i = 0; i < 10; ++i)
        codes.append(QString::fromLatin1(code({ "-u", QStringLiteral("%1:wrong").arg(kUser) })));
    EXPECT_EQ(codes, QStringList(10, QStringLiteral("401")));
    // The right password of that user no longer helps; other users and a token do.
    EXPECT_EQ(code({ "-u", QStringLiteral("%1:%2").arg(kUser, kPassword) }), "429");
    // The token comes from the same address as the failed logins, so the block applies to the user
    // name and not to the client.
    EXPECT_EQ(code({ "-H", Bearer() }), "200");
    EXPECT_EQ(code({ "-u", "bert:wrong" }), "401");
    // Stale tokens are no failed logins.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(code({ "-H", "Authorization: Bearer stale" }), "401");
    // Twelve stale tokens are more than the ten failures allowed, so this would be 429 if they
    // were counted.
    EXPECT_EQ(code({ "-H", Bearer() }), "200");
}

TEST_F(RESTServerTest, OneClientAddressCannotTakeEveryConnection)
{
    // Small enough for four sockets to use up the share of one address.
    fServer.MaxConnectionsPerAddress = 4;
    fServer.OnHandleRawRequestAuthenticated
        = [](TSimpleRESTServer&, const TSimpleRESTRawRequest&, TSimpleRESTRawResponse& oResponse) {
              oResponse.Handled = true;
              oResponse.Data = QStringLiteral("ok");
          };
    Start();
    // TRawClient cannot be copied or moved, so the vector holds pointers. The sockets stay open
    // until the vector goes.
    std::vector<std::unique_ptr<TRawClient>> idle;
    for (int i = 0; i < 4; ++i) {
        idle.push_back(std::make_unique<TRawClient>(fServer.BoundPort()));
        ASSERT_TRUE(idle.back()->Connected());
    }
    // A connect can succeed while the connection still waits in the kernel's queue. The fifth
    // client must not come before the server has counted four.
    ASSERT_TRUE(testsupport::WaitFor([&] { return fServer.ConnectionCount() == 4; }));
    TRawClient more(fServer.BoundPort());
    // Nothing was sent, so the refusal comes on connecting and not on a request.
    EXPECT_TRUE(more.ReceiveAll().startsWith("HTTP/1.1 503")) << "the fifth of one address";
    // Another client is served beside them.
    TRawClient other(fServer.BoundPort(), "127.0.0.2");
    // "Connection: close" lets ReceiveAll end when the server closes; on a connection kept open it
    // would wait for its time-out.
    ASSERT_TRUE(
        other.Send("GET /x HTTP/1.1\r\nHost: x\r\n" + Bearer() + "\r\nConnection: close\r\n\r\n"));
    const QByteArray reply = other.ReceiveAll();
    EXPECT_TRUE(reply.startsWith("HTTP/1.1 200")) << reply.toStdString();
    EXPECT_TRUE(reply.endsWith("\r\n\r\nok")) << reply.toStdString();
}

TEST_F(RESTServerTest, ARequestTrickledByteByByteTimesOutAsAWhole)
{
    // Each pause is far below the body's wait for its next bytes; the whole is not.
    fServer.Limits.RequestTimeout = std::chrono::milliseconds(1500);
    Start();
    TRawClient client(fServer.BoundPort());
    // Announces 1000 bytes, while the loop sends 150 at the most, so the body is never complete.
    ASSERT_TRUE(client.Send("POST /x HTTP/1.1\r\nHost: x\r\nContent-Length: 1000\r\n\r\n"));
    QByteArray reply;
    // A pass lasts up to 200 ms, so the limit of 1500 ms falls after about eight of them. The
    // bound of 150 passes, some 30 seconds, ends the test if no time-out comes.
    for (int i = 0; i < 150 && reply.isEmpty() && !client.Closed(); ++i) {
        client.Send("a");
        // Any reply at all ends the wait; otherwise the 200 ms are the pause between two bytes.
        reply = client.Receive([](const QByteArray& iData) { return !iData.isEmpty(); },
            std::chrono::milliseconds(200));
    }
    EXPECT_TRUE(reply.startsWith("HTTP/1.1 408")) << reply.toStdString();
}

TEST_F(RESTServerTest, ServesHTTPSWithACertificateMadeByTheTest)
{
    testsupport::TempDir dir;
    const QString certificate = dir.File("cert.pem");
    const QString key = dir.File("key.pem");
    const TRun made = RunProgram("openssl",
        { "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=localhost",
            "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out", certificate });
    ASSERT_EQ(made.ExitCode, 0) << made.Errors.constData();
    // Opens a plain and a TLS listener in one server, each on a port of its own.
    fServer.ServerMode = smBoth;
    fServer.SSLCertificateFile = certificate;
    fServer.SSLKeyFile = key;
    fServer.OnHandleJSONRequestAuthenticated
        = [](TSimpleRESTServer&, const TSimpleRESTJSONRequest& iRequest,
              Ref<IPersistentStorage>& oResponse) {
              // Reports how the request came in, so the same path answers "true" over TLS and
              // "false" over the plain port.
              oResponse = CreatePersistentBoolean(iRequest.Context->Socket().IsTLS());
          };
    Start();
    ASSERT_NE(fServer.BoundSSLPort(), 0);
    const QString secure = QStringLiteral("https://127.0.0.1:%1/tls").arg(fServer.BoundSSLPort());
    TRun run = Curl(
        { "--cacert", certificate, "-u", QStringLiteral("%1:%2").arg(kUser, kPassword), secure });
    EXPECT_EQ(run.Output, "true") << run.Errors.constData();
    run = Curl({ "-H", Bearer(), fServer.Url("/tls") });
    EXPECT_EQ(run.Output, "false");
    // TLS before 1.2 is refused.
    run = Curl(
        { "--cacert", certificate, "--tlsv1.1", "--tls-max", "1.1", "-H", Bearer(), secure });
    // The handshake fails, so curl has no HTTP status to report and the exit code is the sign.
    EXPECT_NE(run.ExitCode, 0);
    // TLS 1.2 with forward secrecy only.
    for (const auto& [cipher, accepted] : { std::pair { "AES128-GCM-SHA256", false },
             std::pair { "AES256-SHA256", false }, std::pair { "DHE-RSA-AES128-GCM-SHA256", false },
             std::pair { "ECDHE-RSA-AES128-GCM-SHA256", true },
             std::pair { "ECDHE-RSA-CHACHA20-POLY1305", true } }) {
        // --ciphers governs the suites up to TLS 1.2; without --tls-max the two sides could agree
        // on TLS 1.3 and bypass the choice.
        run = Curl({ "--cacert", certificate, "--tls-max", "1.2", "--ciphers", cipher, "-H",
            Bearer(), secure });
        // The two suites with plain RSA key exchange and the DHE one are refused; of these five
        // the two ECDHE suites pass.
        EXPECT_EQ(run.ExitCode == 0, accepted) << cipher << ": " << run.Errors.constData();
    }
    // A plain request to the TLS port gets nothing; the server goes on.
    TRawClient plain(fServer.BoundSSLPort());
    plain.Send("GET /tls HTTP/1.1\r\nHost: x\r\n\r\n");
    // The request is not TLS, so no valid reply may come back, whatever else the server does with
    // the connection.
    EXPECT_FALSE(plain.ReceiveAll().startsWith("HTTP/1.1 200"));
    // A failed handshake must not take the listener down with it.
    EXPECT_EQ(Curl({ "--cacert", certificate, "-H", Bearer(), secure }).Output, "true");
}

TEST_F(RESTServerTest, ActivationFailsForBothListenersOnOnePort)
{
    testsupport::TempDir dir;
    // Needs no subjectAltName, as no client connects over TLS in this test.
    const TRun made = RunProgram("openssl",
        { "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=localhost",
            "-keyout", dir.File("k.pem"), "-out", dir.File("c.pem") });
    ASSERT_EQ(made.ExitCode, 0);
    // A free port, found by binding one and letting it go.
    {
        // The probe's destructor deactivates it at the end of the block, which frees the port for
        // fServer.
        TTestServer probe;
        probe.SetActive(true);
        fServer.Port = fServer.SSLPort = probe.BoundPort();
    }
    fServer.ServerMode = smBoth;
    fServer.SSLCertificateFile = dir.File("c.pem");
    fServer.SSLKeyFile = dir.File("k.pem");
    // One of the two listeners gets the port and the other cannot, and that makes the whole
    // activation fail.
    EXPECT_THROW(fServer.SetActive(true), Exception);
    // No half-started state: one open listener does not count as active.
    EXPECT_FALSE(fServer.GetActive());
    // With the TLS listener on a port of the system's choice, Port is requested again. That works
    // only if the failed attempt closed what it had opened.
    fServer.SSLPort = 0;
    EXPECT_NO_THROW(fServer.SetActive(true)) << "the first listener was let go";
}

TEST_F(RESTServerTest, LogsTheZoneOffsetOfLocalTime)
{
    // Null when TZ is not set, which is different from set but empty; the end of the test relies
    // on that.
    const QByteArray old = qgetenv("TZ");
    Start();
    // In POSIX zone strings the sign counts west of Greenwich, the reverse of the log's: "XST3:30"
    // is 3:30 behind and gives -0330, "IST-5:30" is 5:30 ahead and gives +0530.
    for (const auto& [zone, offset] :
        { std::pair { "XST3:30", " -0330]" }, std::pair { "IST-5:30", " +0530]" } }) {
        qputenv("TZ", zone);
        // Makes the C library read TZ again; it may otherwise go on with the zone it already
        // knows.
        tzset();
        Curl({ "-o", "/dev/null", fServer.Url("/zone") });
        ASSERT_TRUE(testsupport::WaitFor([&] { return !fServer.Lines().isEmpty(); }));
        EXPECT_TRUE(fServer.Lines().last().contains(QLatin1String(offset)))
            << fServer.Lines().last().toStdString();
        fServer.SetActive(false);
        fServer.SetActive(true);
    }
    // The variable belongs to the whole process, so later tests would run in the last zone. It is
    // removed if it was unset before, since an empty TZ would mean UTC.
    if (old.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", old);
    tzset();
}

TEST_F(RESTServerTest, SendsFilesAndFailsForAMissingOne)
{
    testsupport::TempDir dir;
    testsupport::WriteFileBytes(dir.File("list.xml"), "<a/>");
    fServer.OnHandleRawRequestAuthenticated
        = [&](TSimpleRESTServer&, const TSimpleRESTRawRequest& iRequest,
              TSimpleRESTRawResponse& oResponse) {
              // SendFile is enough to claim the request; Handled, status and content type are left
              // alone.
              oResponse.SendFile = true;
              // Drops the leading slash: "/list.xml" becomes "list.xml" in the test's directory.
              oResponse.Filename = dir.File(iRequest.Document.mid(1));
          };
    Start();
    TRun run
        = Curl({ "-w", " %{http_code} %{content_type}", "-H", Bearer(), fServer.Url("/list.xml") });
    EXPECT_EQ(run.Output, "<a/> 200 application/xml; charset=UTF-8");
    run = Curl({ "-w", " %{http_code}", "-H", Bearer(), fServer.Url("/gone.xml") });
    // The file is missed after the handler has returned, and the reply is a 500 whose text names
    // it.
    EXPECT_TRUE(run.Output.endsWith(" 500")) << run.Output.constData();
    EXPECT_TRUE(run.Output.contains("gone.xml"));
}

// A large body goes out beside its head, a small one behind it: each arrives whole, one
// after the other on one connection, also at a client that reads slowly.
TEST_F(RESTServerTest, WritesLargeAndSmallBodiesWhole)
{
    // 8 MiB, filled completely by the loop below before anything reads it.
    QByteArray large(8 << 20, Qt::Uninitialized);
    for (qsizetype i = 0; i < large.size(); ++i)
        large[i] = char('a' + i * 7 % 26);
    // The lowest-level handler fills the reply itself and has to set oHandled, or the later phases
    // would run.
    fServer.OnHandleRequestAuthenticated
        = [&](TSimpleRESTServer&, TBaseRESTContext&, const THTTPRequest& iRequest,
              THTTPResponse& oResponse, bool& oHandled) {
              oResponse.Status = 200;
              oResponse.ContentType = "text/plain";
              oResponse.Body = iRequest.Document == "/large" ? large : QByteArray("small");
              oHandled = true;
          };
    Start();
    // Three URLs in one run let curl reuse the connection and write the bodies one after the
    // other. The rate limit makes it read slowly.
    const TRun run = Curl({ "--limit-rate", "50M", "-H", Bearer(), fServer.Url("/large"),
        fServer.Url("/small"), fServer.Url("/large") });
    ASSERT_EQ(run.ExitCode, 0) << run.Errors.constData();
    // Two bodies of 8388608 bytes and the five of "small": 16777221. A wrong size is reported by
    // number here.
    EXPECT_EQ(run.Output.size(), 2 * large.size() + 5);
    // Compared inside EXPECT_TRUE so that a mismatch does not print 16 MiB.
    EXPECT_TRUE(run.Output == large + "small" + large);
}

// Malformed and abusive requests get their refusal and a closed connection; the others
// are served meanwhile.
TEST_F(RESTServerTest, RefusesMalformedRequestsAndClosesTheirConnections)
{
    // The cases go just one over it: a Content-Length of 1001, and a chunk of size 3e9, which is
    // 1001 in hexadecimal.
    fServer.Limits.MaxBodyBytes = 1000;
    // Answers whatever reaches it, so a malformed request that slipped through would show up as a
    // 200.
    fServer.OnHandleRawRequestUnauthenticated
        = [](TSimpleRESTServer&, const TSimpleRESTRawRequest&, TSimpleRESTRawResponse& oResponse) {
              oResponse.Handled = true;
              oResponse.Data = QStringLiteral("pong");
          };
    Start();
    struct TCase {
        const char* Name;
        QByteArray Request;
        const char* StatusLine;
    };
    // Several cases announce a body and never send it: the refusal has to come from the head or
    // the chunk size alone.
    const TCase cases[] = {
        { "header over 64 KiB",
            "GET /ping HTTP/1.1\r\nX-Big: " + QByteArray(70000, 'a') + "\r\n\r\n",
            "HTTP/1.1 413 " },
        { "length not a number", "POST /ping HTTP/1.1\r\nContent-Length: 12abc\r\n\r\n",
            "HTTP/1.1 400 " },
        { "negative length", "POST /ping HTTP/1.1\r\nContent-Length: -1\r\n\r\n", "HTTP/1.1 400 " },
        { "two lengths", "POST /ping HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\nab",
            "HTTP/1.1 400 " },
        { "length and chunks",
            "POST /ping HTTP/1.1\r\nContent-Length: 1\r\nTransfer-Encoding: chunked\r\n\r\n",
            "HTTP/1.1 400 " },
        { "body over the limit", "POST /ping HTTP/1.1\r\nContent-Length: 1001\r\n\r\n",
            "HTTP/1.1 413 " },
        { "chunks over the limit",
            "POST /ping HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n3e9\r\n", "HTTP/1.1 413 " },
        { "bad request line", "GET /ping\r\n\r\n", "HTTP/1.1 400 " },
        { "header without colon", "GET /ping HTTP/1.1\r\nbroken\r\n\r\n", "HTTP/1.1 400 " },
        { "unknown coding", "POST /ping HTTP/1.1\r\nTransfer-Encoding: gzip\r\n\r\n",
            "HTTP/1.1 501 " },
    };
    for (const TCase& c : cases) {
        // A fresh connection per case, since the server closes the one it refused on.
        TRawClient client(fServer.BoundPort());
        ASSERT_TRUE(client.Connected());
        client.Send(c.Request);
        const QByteArray reply = client.ReceiveAll();
        EXPECT_TRUE(reply.startsWith(c.StatusLine)) << c.Name << ": " << reply.left(80).constData();
        // Tells a close by the server from a wait that merely ran out, which leaves Closed false.
        EXPECT_TRUE(client.Closed()) << c.Name;
    }
    // A chunked body within the limit is read whole.
    TRawClient chunked(fServer.BoundPort());
    // The size 3 with "abc" and then the zero chunk: the end of the body is found without a
    // Content-Length.
    chunked.Send("POST /ping HTTP/1.1\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n"
                 "3\r\nabc\r\n0\r\n\r\n");
    EXPECT_TRUE(chunked.ReceiveAll().startsWith("HTTP/1.1 200 OK"));
}

TEST_F(RESTServerTest, WritesLargeUploadsToATemporaryFileAndSmallBodiesToMemory)
{
    // Bodies of up to 10 bytes count as small here, so the cases can use 11 and 3.
    fServer.Limits.MemoryBodyBytes = 10;
    // Where each body went: "memory:" or "file:" and its bytes.
    fServer.OnHandleRequestUnauthenticated
        = [](TSimpleRESTServer&, TBaseRESTContext&, const THTTPRequest& iRequest,
              THTTPResponse& oResponse, bool& oHandled) {
              oHandled = true;
              oResponse.Status = 200;
              if (iRequest.BodyFile)
                  oResponse.Body = "file:" + iRequest.BodyFile->readAll();
              else
                  oResponse.Body = "memory:" + iRequest.Body;
              // Overrides the reply if the bytes were in both places, so a body is shown to be in
              // one of them alone.
              if (iRequest.BodyFile && !iRequest.Body.isEmpty())
                  oResponse.Body = "both";
          };
    Start();
    const QByteArray form = "Content-Type: multipart/form-data; boundary=b\r\n";
    struct TCase {
        const char* Name;
        QByteArray Request;
        QByteArray Reply;
    };
    // The length decides for a multipart body, 11 bytes to the file and 3 to memory. A chunked one
    // goes to the file even with 5 bytes, as its size is not known beforehand. The 11 bytes of
    // JSON stay in memory: size alone does not send a body to a file.
    const TCase cases[] = {
        { "large upload", "POST /u HTTP/1.1\r\n" + form + "Content-Length: 11\r\n\r\nhello world",
            "file:hello world" },
        { "chunked upload",
            "POST /u HTTP/1.1\r\n" + form
                + "Transfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n2\r\nde\r\n0\r\n\r\n",
            "file:abcde" },
        { "small upload", "POST /u HTTP/1.1\r\n" + form + "Content-Length: 3\r\n\r\nabc",
            "memory:abc" },
        { "large form of another type",
            "POST /u HTTP/1.1\r\nContent-Type: application/json\r\nContent-Length: 11\r\n\r\n"
            "[1,2,3,4,5]",
            "memory:[1,2,3,4,5]" },
    };
    for (const TCase& c : cases) {
        TRawClient client(fServer.BoundPort());
        ASSERT_TRUE(client.Connected());
        // Adds the header behind the request line, so that the server closes after the reply and
        // ReceiveAll can return.
        client.Send(
            QByteArray(c.Request).replace("HTTP/1.1\r\n", "HTTP/1.1\r\nConnection: close\r\n"));
        const QByteArray reply = client.ReceiveAll();
        // The blank line is part of the comparison, so nothing may stand in front of the expected
        // body.
        EXPECT_TRUE(reply.endsWith("\r\n\r\n" + c.Reply)) << c.Name << ": " << reply.constData();
    }
}

TEST_F(RESTServerTest, ASlowClientGets408WhileOthersAreServed)
{
    fServer.Limits.HeaderTimeout = std::chrono::milliseconds(1500);
    fServer.OnHandleRawRequestUnauthenticated
        = [](TSimpleRESTServer&, const TSimpleRESTRawRequest&, TSimpleRESTRawResponse& oResponse) {
              oResponse.Handled = true;
              oResponse.Data = QStringLiteral("pong");
          };
    Start();
    TRawClient slow(fServer.BoundPort());
    // Written by the test thread and read by the dripping one, hence atomic.
    std::atomic<bool> stop { false };
    // A byte every 100 ms: the headers would take far longer than the time-out.
    std::thread dripping([&] {
        // More than 200 bytes at up to 100 ms apiece take over 20 seconds, against a limit of 1.5.
        const QByteArray request
            = "GET /ping HTTP/1.1\r\nHost: x\r\nX-Padding: " + QByteArray(200, 'p') + "\r\n\r\n";
        for (char c : request) {
            if (stop || !slow.Send(QByteArray(1, c)))
                return;
            // The poll is both the pause between two bytes and the look-out for a reply. It reads
            // nothing, so the reply is left for ReceiveAll on the test thread.
            pollfd entry { slow.Descriptor(), POLLIN, 0 };
            if (poll(&entry, 1, 100) > 0)
                return; // the server answered
        }
    });
    // Runs while the slow client is still sending its headers.
    EXPECT_EQ(Curl({ fServer.Url("/ping") }).Output, "pong");
    const QByteArray reply = slow.ReceiveAll(std::chrono::seconds(30));
    // Stop first, then join: the thread uses slow and stop by reference and has to end before they
    // go, and a thread still joinable at its destruction ends the program.
    stop = true;
    dripping.join();
    EXPECT_TRUE(reply.startsWith("HTTP/1.1 408 ")) << reply.constData();
    EXPECT_TRUE(slow.Closed());
    EXPECT_EQ(Curl({ fServer.Url("/ping") }).Output, "pong");
}

TEST_F(RESTServerTest, HandlersThatBlockOnMoreConnectionsThanProcessorsDelayNoOtherClient)
{
    // More handlers blocked at once than the server lets workers take requests (a few per
    // processor): each gives its place up, so a request on another connection is still
    // answered, and so is the next request on a connection that was blocked.
    cpu_set_t set;
    CPU_ZERO(&set);
    // Counts the processors this process may run on, which can be fewer than the machine has.
    ASSERT_EQ(sched_getaffinity(0, sizeof set, &set), 0);
    // With 4 processors this makes 34 blocked handlers.
    const int blocked = 8 * CPU_COUNT(&set) + 2;
    std::mutex lock;
    std::condition_variable changed;
    int waiting = 0;
    bool release = false;
    fServer.OnHandleRawRequestUnauthenticated
        = [&](TSimpleRESTServer&, const TSimpleRESTRawRequest& iRequest,
              TSimpleRESTRawResponse& oResponse) {
              // Other paths pass straight through, so "/ping" and "/again" never wait.
              if (iRequest.Document == "/block") {
                  std::unique_lock<std::mutex> held(lock);
                  ++waiting;
                  changed.notify_all();
                  // The wait lets go of the lock, so the other handlers can enter and be counted.
                  // Its bound of 30 seconds lets the handlers end even if the test gives up before
                  // the release.
                  changed.wait_for(held, std::chrono::seconds(30), [&] { return release; });
              }
              oResponse.Handled = true;
              // The path without its slash is the body, so the replies to "/block", "/ping" and
              // "/again" can be told apart.
              oResponse.Data = iRequest.Document.mid(1);
          };
    Start();
    std::vector<std::unique_ptr<TRawClient>> clients;
    for (int i = 0; i < blocked; ++i) {
        clients.push_back(std::make_unique<TRawClient>(fServer.BoundPort()));
        // No "Connection: close" here: the same connection is used again after the release.
        ASSERT_TRUE(clients.back()->Send("GET /block HTTP/1.1\r\nHost: x\r\n\r\n"));
    }
    {
        std::unique_lock<std::mutex> held(lock);
        // Goes on once all handlers are blocked at the same time; a smaller number would not prove
        // that places are given up.
        ASSERT_TRUE(
            changed.wait_for(held, std::chrono::seconds(20), [&] { return waiting == blocked; }))
            << waiting << " of " << blocked << " handlers reached";
    }
    // Sent while release is still false, so the answer cannot come from a handler that has
    // finished.
    EXPECT_EQ(Curl({ "-m", "20", fServer.Url("/ping") }).Output, "ping");
    {
        std::lock_guard<std::mutex> held(lock);
        // Set under the lock, so that a handler between its check and its sleep cannot miss the
        // notification.
        release = true;
    }
    changed.notify_all();
    for (const auto& client : clients) {
        const QByteArray first
            = client->Receive([](const QByteArray& iData) { return iData.endsWith("block"); });
        ASSERT_TRUE(first.startsWith("HTTP/1.1 200 ")) << first.constData();
        // Takes the first reply out of the buffer. Otherwise the text received next would still
        // begin with the old status line, and the check on the second reply would test the first.
        client->Take(first.size());
        ASSERT_TRUE(client->Send("GET /again HTTP/1.1\r\nHost: x\r\n\r\n"));
        const QByteArray second
            = client->Receive([](const QByteArray& iData) { return iData.endsWith("again"); });
        EXPECT_TRUE(second.startsWith("HTTP/1.1 200 ")) << second.constData();
    }
}

TEST_F(RESTServerTest, RefusesConnectionsOverTheLimitAndClosesIdleOnes)
{
    fServer.MaxConnections = 2;
    // Short enough for the two silent connections to be closed within the test.
    fServer.Limits.IdleTimeout = std::chrono::milliseconds(500);
    Start();
    TRawClient first(fServer.BoundPort());
    TRawClient second(fServer.BoundPort());
    // Both places have to be taken before the third client connects, or it might be let in.
    ASSERT_TRUE(testsupport::WaitFor([&] { return fServer.ConnectionCount() == 2; }));
    TRawClient third(fServer.BoundPort());
    EXPECT_TRUE(third.ReceiveAll().startsWith("HTTP/1.1 503 ")) << "over the limit";
    // The idle ones are closed without a reply, and their places are free again.
    EXPECT_TRUE(first.ReceiveAll().isEmpty());
    // An empty result could also mean that the wait ran out; this shows that the server closed.
    EXPECT_TRUE(first.Closed());
    EXPECT_TRUE(second.ReceiveAll().isEmpty());
    ASSERT_TRUE(testsupport::WaitFor([&] { return fServer.ConnectionCount() == 0; }));
    // A 404 will do: the request was taken and answered, where a 503 would mean that no place was
    // free.
    EXPECT_EQ(
        Curl({ "-o", "/dev/null", "-w", "%{http_code}", "-H", Bearer(), fServer.Url("/x") }).Output,
        "404");
}

TEST_F(RESTServerTest, ERESTExceptionsAndOtherFailuresBecomeTheirReplies)
{
    // Throws on both paths: an ERESTException carries its own status, reason and body, any other
    // Exception just a message.
    fServer.OnHandleJSONRequestAuthenticated
        = [](TSimpleRESTServer&, const TSimpleRESTJSONRequest& iRequest, Ref<IPersistentStorage>&) {
              if (iRequest.Document == "/conflict")
                  throw ERESTException(
                      409, QStringLiteral("Already there"), QStringLiteral("The item exists"));
              throw Exception(QStringLiteral("List index out of bounds (7)"));
          };
    Start();
    TRun run = Curl({ "-i", "-H", Bearer(), fServer.Url("/conflict") });
    EXPECT_TRUE(run.Output.startsWith("HTTP/1.1 409 Already there\r\n")) << run.Output.constData();
    // The second argument of the exception became the reason in the status line, the third is the
    // body.
    EXPECT_TRUE(run.Output.endsWith("\r\n\r\nThe item exists"));
    run = Curl({ "-i", "-H", Bearer(), fServer.Url("/other") });
    EXPECT_TRUE(run.Output.startsWith("HTTP/1.1 500 Internal Server Error\r\n"))
        << run.Output.constData();
    // The message of an ordinary exception reaches the client unchanged, under a general 500.
    EXPECT_TRUE(run.Output.endsWith("\r\n\r\nList index out of bounds (7)"));
    // Two requests failed but one error is logged: the 409 is an intended reply, the 500 a failure
    // of the server.
    ASSERT_TRUE(testsupport::WaitFor([&] { return fServer.Errors().size() == 1; }));
    EXPECT_EQ(fServer.Errors().first(), "List index out of bounds (7)");
}

} // namespace
