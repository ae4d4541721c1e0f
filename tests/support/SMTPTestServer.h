#pragma once

// The loopback SMTP server of tests/fixtures (aiosmtpd; implicit TLS through stunnel4),
// a test certificate authority with the server certificates it signs, and an independent
// reading of the mails the server received (Python's email package).

#include "support/LoopbackServer.h"
#include "support/TestSupport.h"
#include "support/ToolRunner.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace testsupport {

// A certificate authority made for the test, in its own folder: CAFile() is what a client
// trusts; ServerCert(name) a certificate and key it signed for 127.0.0.1 and localhost (or
// for the other host name given); SelfSigned() one that no authority signed.
class TTestCA {
public:
    TTestCA()
    {
        fReady = OpenSSL({ "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                     "/CN=Quorvane Test CA", "-keyout", File("ca.key"), "-out", CAFile() })
            && MakeServerCert(QStringLiteral("server"), QStringLiteral("localhost"))
            && MakeServerCert(QStringLiteral("elsewhere"), QStringLiteral("mail.example.org"))
            && OpenSSL({ "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                "/CN=localhost", "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost", "-keyout",
                File("self.key"), "-out", File("self.pem") });
    }
    bool Ready() const { return fReady; }
    const QString& Errors() const { return fErrors; }
    QString CAFile() const { return File("ca.pem"); }
    // Signed for 127.0.0.1 and localhost.
    QStringList Server() const { return { File("server.pem"), File("server.key") }; }
    // Signed by the authority, for another host.
    QStringList Elsewhere() const { return { File("elsewhere.pem"), File("elsewhere.key") }; }
    QStringList SelfSigned() const { return { File("self.pem"), File("self.key") }; }

private:
    QString File(const char* iName) const { return fDir.File(QString::fromLatin1(iName)); }
    QString File(const QString& iName) const { return fDir.File(iName); }
    bool OpenSSL(const QStringList& iArguments)
    {
        const TToolResult result = RunTool(QStringLiteral("openssl"), iArguments);
        if (result.ExitCode != 0)
            fErrors += QString::fromUtf8(result.Errors);
        return result.ExitCode == 0;
    }
    bool MakeServerCert(const QString& iName, const QString& iHost)
    {
        const QString san = iHost == QLatin1String("localhost")
            ? QStringLiteral("subjectAltName=IP:127.0.0.1,DNS:localhost")
            : QStringLiteral("subjectAltName=DNS:%1").arg(iHost);
        const QString ext = File(iName + QStringLiteral(".ext"));
        QFile extFile(ext);
        if (!extFile.open(QIODevice::WriteOnly))
            return false;
        extFile.write(san.toUtf8() + '\n');
        extFile.close();
        return OpenSSL({ "req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=" + iHost, "-keyout",
                   File(iName + ".key"), "-out", File(iName + ".csr") })
            && OpenSSL({ "x509", "-req", "-in", File(iName + ".csr"), "-CA", CAFile(), "-CAkey",
                File("ca.key"), "-CAcreateserial", "-days", "2", "-extfile", ext, "-out",
                File(iName + ".pem") });
    }

    TempDir fDir;
    QString fErrors;
    bool fReady = false;
};

class TSMTPTestServer : public TLoopbackServer {
public:
    explicit TSMTPTestServer(const QStringList& iArguments = {})
        : TLoopbackServer(QStringLiteral("smtp-test-server.py"), iArguments)
    {
    }
    // The events the server reported so far, oldest first; iWaitMs for more to come.
    QList<QJsonObject> Events(const QString& iKind, int iWaitMs = 200)
    {
        QList<QJsonObject> events;
        for (const QByteArray& line : Lines(iWaitMs))
            if (const QJsonObject event = QJsonDocument::fromJson(line).object();
                event["event"].toString() == iKind)
                events.append(event);
        return events;
    }
};

// A received mail as Python's email package reads it: "subject" (decoded), "from", "to",
// "cc", "bcc" (null without the header), "message_id", "sender", "reply_to", "priority",
// "content_type", "charset", "body" (decoded) and "lines" (the longest line's length).
inline QJsonObject ReadMail(const QString& iData)
{
    static const char* const kReader = R"(
import email, email.policy, json, sys
data = sys.stdin.buffer.read()
m = email.message_from_bytes(data, policy=email.policy.default)
h = lambda n: None if m[n] is None else str(m[n])
print(json.dumps({"subject": h("Subject"), "from": h("From"), "to": h("To"), "cc": h("Cc"),
    "bcc": h("Bcc"), "message_id": h("Message-ID"), "sender": h("Sender"),
    "reply_to": h("Reply-To"), "priority": h("X-Priority"),
    "content_type": m.get_content_type(), "charset": m.get_content_charset(),
    "body": m.get_content(), "lines": max(len(l) for l in data.split(b"\r\n"))}))
)";
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), { QStringLiteral("-c"), kReader });
    python.write(iData.toLatin1());
    python.closeWriteChannel();
    python.waitForFinished(60000);
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

} // namespace testsupport
