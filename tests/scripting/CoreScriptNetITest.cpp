// The HTTP and FTP functions of scripts against the tests' own loopback servers: what
// each call sends, what it hands back, what the background calls log when they fail
// (never a password or a token), and FTP with and without TLS offered by the server.

#include "ScriptTestFixture.h"

#include "platform/net/NetTestSupport.h"
#include "support/MemorySystemLog.h"
#include "support/SMTPTestServer.h"

#include "core/AsyncThread.h"

#include <QDir>

namespace scripttest {
namespace {

    // Gives each test its own HTTP server and a log in memory. Scripts reach the server through
    // "$U", and the tests then ask the server what arrived and the log what was written.
    class CoreScriptNet : public ScriptFixture {
    protected:
        void SetUp() override
        {
            ScriptFixture::SetUp();
            // A failed ASSERT in SetUp keeps the test body from running, so a server that did not
            // start shows its own error output instead of a row of failed requests.
            ASSERT_GT(fServer.Port(), 0) << fServer.ErrorOutput().toStdString();
            fInstance.UseSystemLog(&fLog);
        }
        void TearDown() override
        {
            // The background calls log into this fixture's log.
            EXPECT_TRUE(TAsyncThread::WaitForAll(std::chrono::seconds(20)));
            ScriptFixture::TearDown();
        }
        // "$U" stands for the server's address, "$D" for the test's folder.
        QString Expand(QString iText)
        {
            // The address for an empty path serves as prefix, so "$U/echo" becomes the server's
            // address followed by /echo.
            return iText.replace(QStringLiteral("$U"), fServer.URL(QString()))
                .replace(QStringLiteral("$D"), fFolder.path());
        }
        QStringList RunScript(const QString& iText) { return Run(Expand(iText)); }
        // Gives an empty object when nothing has arrived, so a comparison on it fails instead of
        // reading past an empty list. It is meant for blocking calls, whose request is complete
        // once the script has ended.
        QJsonObject LastRequest()
        {
            const QList<QJsonObject> requests = fServer.Requests();
            return requests.isEmpty() ? QJsonObject() : requests.last();
        }

        nettest::THTTPTestServer fServer;
        TMemorySystemLog fLog;
    };

    TEST_F(CoreScriptNet, BlockingCallsSendTheirRequestAndGiveTheAnswer)
    {
        // The server answers this path with the same text for code 200 as well, so "failure body"
        // is the proper result of a successful call here.
        EXPECT_EQ(RunScript("begin Report(HTTPGet('$U/status?code=200')); end."),
            QStringList { "failure body" });
        EXPECT_EQ(LastRequest()["method"].toString(), QStringLiteral("GET"));
        EXPECT_TRUE(fServer.LastHeader(QStringLiteral("User-Agent")).contains("compatible"));

        // preg_match hands the script a new string list to fill.
        EXPECT_EQ(RunScript("var m: IStrings;\nbegin\npreg_match('.', 'x', m); m.Clear; "
                            "m.Add('X-Station=Quorvane');\nReport(HTTPGetEx('$U/empty', m) + "
                            "'done');\nend."),
            QStringList { "done" });
        // The report was just "done", so the empty answer came back as an empty string; the header
        // shows that the script's list was sent along.
        EXPECT_EQ(fServer.LastHeader(QStringLiteral("X-Station")), QStringLiteral("Quorvane"));

        // The server generates the body from size and seed, and the test builds the same 5000
        // bytes for comparison, so a changed or lost byte would show.
        RunScript("begin HTTPGetFile('$U/body?size=5000&seed=3', '$D/got.bin'); end.");
        EXPECT_EQ(
            testsupport::ReadFileBytes(fFolder.path() + "/got.bin"), nettest::Pattern(5000, 3));

        // Each line of the text is one form field. The space becomes a plus sign, the & inside the
        // value becomes %26, and the & in the result stands for the line break.
        RunScript("begin HTTPPost('$U/echo', 'title=A b' + #13#10 + 'artist=C&D'); end.");
        EXPECT_EQ(LastRequest()["method"].toString(), QStringLiteral("POST"));
        EXPECT_EQ(LastRequest()["body"].toString(), QStringLiteral("title=A+b&artist=C%26D"));
        EXPECT_TRUE(fServer.LastHeader(QStringLiteral("Content-Type"))
                        .startsWith(QStringLiteral("application/x-www-form-urlencoded")));

        RunScript("begin HTTPPostRaw('$U/echo', 'text/plain', 'raw' + #1 + 'bytes'); end.");
        // The literal is split because a hexadecimal escape takes in all hex digits that follow,
        // and the b of "bytes" is one. The control character must arrive unchanged, as this call
        // encodes nothing.
        EXPECT_EQ(LastRequest()["body"].toString(),
            QStringLiteral("raw\x01"
                           "bytes"));
        EXPECT_EQ(fServer.LastHeader(QStringLiteral("Content-Type")), QStringLiteral("text/plain"));

        EXPECT_EQ(RunScript("var m: IStrings;\nbegin\npreg_match('.', 'x', m); m.Clear; "
                            "m.Add('X-Key=7');\nReport(HTTPPutRaw('$U/status?code=200', "
                            "'application/json', '{}', m));\nend."),
            QStringList { "failure body" });
        EXPECT_EQ(LastRequest()["method"].toString(), QStringLiteral("PUT"));
        EXPECT_EQ(LastRequest()["body"].toString(), QStringLiteral("{}"));
        EXPECT_EQ(fServer.LastHeader(QStringLiteral("X-Key")), QStringLiteral("7"));
    }

    TEST_F(CoreScriptNet, AFailedBlockingCallIsARuntimeErrorTheScriptMayCatch)
    {
        // The 2 is the script line with the HTTPGet call, so the error carries the position of the
        // failed call.
        EXPECT_TRUE(Failure(Expand("begin\nHTTPGet('$U/status?code=404');\nend."))
                        .startsWith(QStringLiteral("Runtime error: (2,")));
        // Once caught, the error is gone: the script runs to its end and the report is its only
        // trace.
        EXPECT_EQ(RunScript("begin\ntry HTTPGet('$U/status?code=500'); except Report('caught'); "
                            "end;\nend."),
            QStringList { "caught" });
    }

    TEST_F(CoreScriptNet, BackgroundCallsReturnAtOnceAndLogFailuresWithoutSecrets)
    {
        // The query number tells the three requests apart in the server's list.
        RunScript("begin\nHTTPGetAsync('$U/echo?n=1');\nHTTPPostAsync('$U/echo?n=2', 'a=1');\n"
                  "HTTPPostRawAsync('$U/echo?n=3', 'text/plain', 'x');\nend.");
        // The three arrive in any order, each from a thread of its own.
        auto paths = [&] {
            QStringList seen;
            for (const QJsonObject& request : fServer.Requests())
                if (!request["path"].toString().isEmpty())
                    seen.append(request["method"].toString() + ' ' + request["path"].toString());
            // Sorting makes the comparison independent of arrival order; the expected list is
            // already in sorted order.
            seen.sort();
            return seen;
        };
        const QStringList expected { "GET /echo?n=1", "POST /echo?n=2", "POST /echo?n=3" };
        EXPECT_TRUE(
            testsupport::WaitFor([&] { return paths() == expected; }, std::chrono::seconds(30)))
            << paths().join('|').toStdString() << '\n'
            << fLog.Lines().join('\n').toStdString();

        // Puts a user name and a password into the address, besides the token in the query, so
        // that both places where a secret can stand are tested.
        const QString url
            = fServer.URL(QStringLiteral("/status?code=500&token=t0ps3cret&x=1"))
                  .replace(QStringLiteral("http://"), QStringLiteral("http://editor:pa55word@"));
        Run("begin HTTPGetAsync('" + url + "'); end.");
        // Waits for exactly one such error. The three successful calls above must therefore have
        // logged none.
        EXPECT_TRUE(testsupport::WaitFor(
            [&] { return fLog.Count(lcError, "HTTP call to") == 1; }, std::chrono::seconds(30)))
            << fLog.Lines().join('\n').toStdString();
        const QString lines = fLog.Lines().join('\n');
        // Shows that the address was logged with its ordinary parameter. Otherwise the checks
        // below would also pass on a message that left the address out.
        EXPECT_TRUE(lines.contains(QStringLiteral("x=1"))) << lines.toStdString();
        for (const char* secret : { "t0ps3cret", "pa55word", "editor" })
            EXPECT_FALSE(lines.contains(QString::fromLatin1(secret))) << lines.toStdString();
    }

    // Each test starts its FTP server on the folder prepared here, with the options it needs. The
    // script downloads into the separate folder of the base fixture, so the source is never
    // mistaken for the result.
    class CoreScriptFTP : public ScriptFixture {
    protected:
        // Runs before the test body, so the file is in place when a server is started on fRoot.
        CoreScriptFTP()
        {
            QDir().mkpath(fRoot.File(QStringLiteral("news")));
            testsupport::WriteFileBytes(
                fRoot.File(QStringLiteral("news/top.mp3")), nettest::Pattern(40000, 1));
        }
        // Returns the text of the script's error, or "<no failure>" when the download worked. The
        // last three values are filled in by a single arg call, so a percent sign in one of them
        // is not taken for a placeholder.
        QString Get(
            testsupport::TLoopbackServer& iServer, const QString& iUser, const QString& iPassword)
        {
            return Failure(QStringLiteral("begin FTPGet('127.0.0.1', %1, '%2', '%3', "
                                          "'news/top.mp3', '%4'); end.")
                               .arg(iServer.Port())
                               .arg(iUser, iPassword, Local()));
        }
        QString Local() { return fFolder.path() + QStringLiteral("/top.mp3"); }

        testsupport::TempDir fRoot;
    };

    TEST_F(CoreScriptFTP, DownloadsAnonymouslyOrWithAUserAndNamesNoPassword)
    {
        testsupport::TLoopbackServer server(QStringLiteral("ftp-test-server.py"),
            { fRoot.Path(), QStringLiteral("editor"), QStringLiteral("s3cret") });
        ASSERT_GT(server.Port(), 0) << server.ErrorOutput().toStdString();
        // An empty user name and password stand for the anonymous login.
        EXPECT_EQ(Get(server, QString(), QString()), QStringLiteral("<no failure>"));
        EXPECT_EQ(testsupport::ReadFileBytes(Local()), nettest::Pattern(40000, 1));
        // Without this the next comparison could pass on the file left by the first download.
        QFile::remove(Local());
        EXPECT_EQ(Get(server, QStringLiteral("editor"), QStringLiteral("s3cret")),
            QStringLiteral("<no failure>"));
        EXPECT_EQ(testsupport::ReadFileBytes(Local()), nettest::Pattern(40000, 1));

        const QString refused = Get(server, QStringLiteral("editor"), QStringLiteral("wr0ng"));
        EXPECT_TRUE(refused.startsWith(QStringLiteral("Runtime error:"))) << refused.toStdString();
        // The refused password must not turn up in the message, which a script may show or log.
        EXPECT_FALSE(refused.contains(QStringLiteral("wr0ng"))) << refused.toStdString();
    }

    TEST_F(CoreScriptFTP, AServerThatOffersTLSGetsNoPasswordInTheClear)
    {
        testsupport::TTestCA ca;
        ASSERT_TRUE(ca.Ready()) << ca.Errors().toStdString();
        // Same folder and account as in the other FTP test, but with TLS offered and a self-signed
        // certificate.
        testsupport::TLoopbackServer server(QStringLiteral("ftp-test-server.py"),
            QStringList { fRoot.Path(), QStringLiteral("editor"), QStringLiteral("s3cret"),
                QStringLiteral("--tls") }
                + ca.SelfSigned());
        ASSERT_GT(server.Port(), 0) << server.ErrorOutput().toStdString();
        // The certificate is nobody's: the download stops after the handshake.
        const QString error = Get(server, QStringLiteral("editor"), QStringLiteral("s3cret"));
        EXPECT_TRUE(error.startsWith(QStringLiteral("Runtime error:"))) << error.toStdString();
        // The failed download must not leave even an empty local file behind.
        EXPECT_FALSE(QFileInfo::exists(Local()));
        QStringList commands;
        for (const QByteArray& line : server.Lines())
            commands.append(QString::fromUtf8(line));
        // AUTH proves that the client took up the offer of TLS. Without this check, a connection
        // that broke off earlier would also satisfy the next one.
        EXPECT_TRUE(commands.contains(QStringLiteral("command AUTH")))
            << commands.join(' ').toStdString();
        // The password command must be absent altogether: with the handshake failed, the client
        // may not carry on with the login unencrypted.
        EXPECT_FALSE(commands.contains(QStringLiteral("command PASS")))
            << commands.join(' ').toStdString();
    }

} // namespace
} // namespace scripttest
