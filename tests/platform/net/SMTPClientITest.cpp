#include "platform/net/NetError.h"
#include "platform/net/SMTPClient.h"

#include "support/SMTPTestServer.h"

#include <gtest/gtest.h>

using testsupport::TSMTPTestServer;
using testsupport::TTestCA;

namespace {

class SMTPClientTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { sCA = new TTestCA; }
    static void TearDownTestSuite()
    {
        delete sCA;
        sCA = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(sCA->Ready()) << sCA->Errors().toStdString(); }

    static TSMTPServer Server(const TSMTPTestServer& iServer, TSMTPSecurity iSecurity)
    {
        TSMTPServer server;
        server.Host = QStringLiteral("127.0.0.1");
        server.Port = iServer.Port();
        server.Security = iSecurity;
        server.CAFile = sCA->CAFile();
        server.ConnectTimeoutMs = 10000;
        server.ResponseTimeoutMs = 10000;
        return server;
    }
    static TMailMessage Message()
    {
        TMailMessage message;
        message.SenderAddress = QStringLiteral("playout@station.example");
        message.SenderName = QStringLiteral("Studio Zwei");
        message.To = QStringLiteral("\"Doe, Jane\" <jane@example.org>, joe@example.org");
        message.CC = QStringLiteral("cc@example.org");
        message.BCC = QStringLiteral("hidden@example.org");
        message.Subject = QStringLiteral("Störung\r\nBcc: injected@example.org");
        message.BodyLines = { QStringLiteral("Line one"), QStringLiteral(".a dot line"),
            QStringLiteral("Grüße") };
        message.MessageID = QStringLiteral("<1234@station.example>");
        message.Priority = TMailPriority::High;
        return message;
    }
    // The failure's message; empty when the send succeeded.
    static QString SendFailure(const TSMTPServer& iServer, const TMailMessage& iMessage)
    {
        try {
            TSMTPClient().Send(iServer, iMessage);
        } catch (const ENetError& e) {
            return e.Message();
        }
        return {};
    }

    static TTestCA* sCA;
};

TTestCA* SMTPClientTest::sCA = nullptr;

TEST_F(SMTPClientTest, StartTLSWithLoginDeliversTheMailAsWritten)
{
    TSMTPTestServer smtp(QStringList { QStringLiteral("--starttls") } + sCA->Server()
        + QStringList { "--auth", "user:s3cret" });
    ASSERT_GT(smtp.Port(), 0) << smtp.ErrorOutput().toStdString();
    TSMTPServer server = Server(smtp, TSMTPSecurity::StartTLS);
    server.UserName = QStringLiteral("user");
    server.Password = QStringLiteral("s3cret");
    ASSERT_EQ(SendFailure(server, Message()), QString());

    const QList<QJsonObject> logins = smtp.Events(QStringLiteral("auth"));
    ASSERT_EQ(logins.size(), 1);
    EXPECT_TRUE(logins[0]["ok"].toBool());
    EXPECT_EQ(logins[0]["user"].toString(), QStringLiteral("user"));
    const QList<QJsonObject> mails = smtp.Events(QStringLiteral("message"));
    ASSERT_EQ(mails.size(), 1);
    EXPECT_EQ(mails[0]["from"].toString(), QStringLiteral("playout@station.example"));
    EXPECT_EQ(mails[0]["to"].toArray().toVariantList(),
        QVariantList(
            { "jane@example.org", "joe@example.org", "cc@example.org", "hidden@example.org" }));

    const QJsonObject mail = testsupport::ReadMail(mails[0]["data"].toString());
    // The line breaks of the subject became a blank: no header was added through it.
    EXPECT_EQ(mail["subject"].toString(), QStringLiteral("Störung Bcc: injected@example.org"));
    EXPECT_TRUE(mail["bcc"].isNull());
    EXPECT_EQ(mail["from"].toString(), QStringLiteral("Studio Zwei <playout@station.example>"));
    EXPECT_EQ(mail["sender"].toString(), QStringLiteral("playout@station.example"));
    EXPECT_EQ(mail["reply_to"].toString(), QStringLiteral("playout@station.example"));
    EXPECT_EQ(
        mail["to"].toString(), QStringLiteral("\"Doe, Jane\" <jane@example.org>, joe@example.org"));
    EXPECT_EQ(mail["cc"].toString(), QStringLiteral("cc@example.org"));
    EXPECT_EQ(mail["message_id"].toString(), QStringLiteral("<1234@station.example>"));
    EXPECT_EQ(mail["priority"].toString(), QStringLiteral("2"));
    EXPECT_EQ(mail["content_type"].toString(), QStringLiteral("text/plain"));
    EXPECT_EQ(mail["charset"].toString(), QStringLiteral("utf-8"));
    EXPECT_EQ(mail["body"].toString(), QStringLiteral("Line one\r\n.a dot line\r\nGrüße\r\n"));
    EXPECT_LE(mail["lines"].toInt(), 78);
}

TEST_F(SMTPClientTest, ImplicitTLSThroughATunnelDeliversTheMail)
{
    TSMTPTestServer smtp(QStringList { QStringLiteral("--implicit") } + sCA->Server()
        + QStringList { "--auth", "user:s3cret" });
    ASSERT_GT(smtp.Port(), 0) << smtp.ErrorOutput().toStdString();
    TSMTPServer server = Server(smtp, TSMTPSecurity::ImplicitTLS);
    server.UserName = QStringLiteral("user");
    server.Password = QStringLiteral("s3cret");
    ASSERT_EQ(SendFailure(server, Message()), QString());
    EXPECT_EQ(smtp.Events(QStringLiteral("auth")).size(), 1);
    EXPECT_EQ(smtp.Events(QStringLiteral("message")).size(), 1);
}

// A certificate for another host, one no authority signed, a plain-text port spoken to
// in TLS, and a server without STARTTLS when it is required: each fails with its own
// message, and nothing (no login, no mail) reaches the server.
TEST_F(SMTPClientTest, TLSFailuresStopTheSendWithAClearMessage)
{
    struct TCase {
        const char* Name;
        QStringList Arguments;
        TSMTPSecurity Security;
        const char* Message;
    } cases[] = {
        { "wrong host", QStringList { "--starttls" } + sCA->Elsewhere(), TSMTPSecurity::StartTLS,
            "certificate" },
        { "self-signed", QStringList { "--implicit" } + sCA->SelfSigned(),
            TSMTPSecurity::ImplicitTLS, "certificate" },
        { "plain port", {}, TSMTPSecurity::ImplicitTLS, "TLS handshake" },
        { "no STARTTLS",
            QStringList { "--starttls" } + sCA->Server() + QStringList { "--no-starttls" },
            TSMTPSecurity::StartTLS, "does not offer STARTTLS" },
    };
    for (const TCase& c : cases) {
        TSMTPTestServer smtp(c.Arguments + QStringList { "--auth", "user:s3cret" });
        ASSERT_GT(smtp.Port(), 0) << c.Name << smtp.ErrorOutput().toStdString();
        TSMTPServer server = Server(smtp, c.Security);
        server.UserName = QStringLiteral("user");
        server.Password = QStringLiteral("s3cret");
        const QString failure = SendFailure(server, Message());
        EXPECT_TRUE(failure.contains(QLatin1String(c.Message)))
            << c.Name << ": " << failure.toStdString();
        EXPECT_TRUE(smtp.Events(QStringLiteral("auth")).isEmpty()) << c.Name;
        EXPECT_TRUE(smtp.Events(QStringLiteral("message")).isEmpty()) << c.Name;
    }
}

// No login is sent without credentials, even where the server offers it; credentials go
// over plain text only where that is allowed; a wrong password is refused.
TEST_F(SMTPClientTest, LoginOnlyWithCredentialsAndOverPlainTextOnlyWhenAllowed)
{
    TSMTPTestServer smtp({ "--auth", "user:s3cret" });
    ASSERT_GT(smtp.Port(), 0) << smtp.ErrorOutput().toStdString();
    TSMTPServer server = Server(smtp, TSMTPSecurity::None);
    ASSERT_EQ(SendFailure(server, Message()), QString());
    EXPECT_TRUE(smtp.Events(QStringLiteral("auth")).isEmpty());
    EXPECT_EQ(smtp.Events(QStringLiteral("message")).size(), 1);

    server.UserName = QStringLiteral("user");
    server.Password = QStringLiteral("s3cret");
    EXPECT_TRUE(SendFailure(server, Message()).contains(QLatin1String("unencrypted")));
    EXPECT_TRUE(smtp.Events(QStringLiteral("auth")).isEmpty());

    server.AllowAuthWithoutTLS = true;
    ASSERT_EQ(SendFailure(server, Message()), QString());
    EXPECT_EQ(smtp.Events(QStringLiteral("auth")).size(), 1);
    EXPECT_EQ(smtp.Events(QStringLiteral("message")).size(), 2);

    server.Password = QStringLiteral("wrong");
    const QString refused = SendFailure(server, Message());
    EXPECT_TRUE(refused.contains(QLatin1String("refused the login"))) << refused.toStdString();
    EXPECT_EQ(smtp.Events(QStringLiteral("message")).size(), 2);
}

TEST_F(SMTPClientTest, BadPortsAndMissingRecipientsFailBeforeAnyConnection)
{
    TSMTPServer server;
    server.Host = QStringLiteral("127.0.0.1");
    TMailMessage message = Message();
    for (const int port : { -1, 65536 }) {
        server.Port = port;
        EXPECT_TRUE(SendFailure(server, message).contains(QLatin1String("out of range"))) << port;
    }
    server.Port = 1;
    message.To = message.CC = message.BCC = QStringLiteral(" , ");
    EXPECT_TRUE(SendFailure(server, message).contains(QLatin1String("no recipient")));
    // Addresses that would end the command or add parameters to it.
    for (const char* to : { "a@b.org> NOTIFY=NEVER", "x <a b@c.org>", "a@b.org\r\nRSET" }) {
        message.To = QString::fromLatin1(to);
        EXPECT_TRUE(SendFailure(server, message).contains(QLatin1String("is not valid"))) << to;
    }
    message.To = QStringLiteral("a@b.org");
    message.SenderAddress = QString();
    EXPECT_TRUE(SendFailure(server, message).contains(QLatin1String("is not valid")));
}

} // namespace
