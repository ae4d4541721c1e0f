/*
 * Sends mails to a local SMTP test server and checks what arrives there, along with the message of
 * a send that is refused. The first tests fill in a TSSLEmail by hand; the fixture tests go
 * through SendEmail, which takes server, login and encryption from the instance's configuration.
 * SendFailure turns the outcome of either way into a text that the tests compare. The server
 * records mails and logins as events, so a test can also show that no login was sent.
 */
#include "app/IniFileConfiguration.h"
#include "app/MailRoutine.h"
#include "app/SMTPMailSender.h"
#include "app/SSLEmail.h"

#include "core/SystemRoutines.h"

#include "support/InstanceStub.h"
#include "support/SMTPTestServer.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using testsupport::TSMTPTestServer;
using testsupport::TTestCA;

namespace {

// An empty result means that the mail was sent. Only EMailError becomes a text; any other
// exception passes through and fails the test.
QString SendFailure(const std::function<void()>& iSend)
{
    try {
        iSend();
    } catch (const EMailError& e) {
        return e.Message();
    }
    return {};
}

TEST(SSLEmailTest, StartTLSWithLoginDeliversOneMailWithItsOwnMessageID)
{
    TTestCA ca;
    ASSERT_TRUE(ca.Ready()) << ca.Errors().toStdString();
    TSMTPTestServer smtp(QStringList { QStringLiteral("--starttls") } + ca.Server()
        + QStringList { "--auth", "user:s3cret" });
    // Without a port there is no server to talk to, so the test ends here and shows the server's
    // own error output.
    ASSERT_GT(smtp.Port(), 0) << smtp.ErrorOutput().toStdString();

    TSSLEmail mail(
        QStringLiteral("localhost"), smtp.Port(), QStringLiteral("user"), QStringLiteral("s3cret"));
    mail.edRequireTLS = true;
    // The certificate comes from an authority made for this test, which the system does not know,
    // so its file has to be named.
    mail.edCAFile = ca.CAFile();
    mail.edSenderEmail = QStringLiteral("playout@station.example");
    mail.edToEmail = QStringLiteral("a@example.org");
    mail.edSubject = QStringLiteral("Test");
    mail.edBody = { QStringLiteral("Hello") };
    ASSERT_EQ(SendFailure([&] { mail.SendEmail(); }), QString());
    // The same object is sent a second time on purpose: the message ID must be made for each
    // sending, not once for the object.
    ASSERT_EQ(SendFailure([&] { mail.SendEmail(); }), QString());

    const QList<QJsonObject> mails = smtp.Events(QStringLiteral("message"));
    ASSERT_EQ(mails.size(), 2);
    const QString first
        = testsupport::ReadMail(mails[0]["data"].toString())["message_id"].toString();
    const QString second
        = testsupport::ReadMail(mails[1]["data"].toString())["message_id"].toString();
    // A lower-case GUID without braces, followed by the domain of the sender's address.
    static const QRegularExpression form(QStringLiteral(
        "^<[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}@station\\.example>$"));
    EXPECT_TRUE(form.match(first).hasMatch()) << first.toStdString();
    EXPECT_TRUE(form.match(second).hasMatch()) << second.toStdString();
    EXPECT_NE(first, second);
}

TEST(SSLEmailTest, MessageIDsTakeTheDomainBetweenTheFirstTwoAtSigns)
{
    EXPECT_TRUE(
        TSSLEmail::NewMessageID(QStringLiteral("a@b.org@c")).endsWith(QLatin1String("@b.org>")));
    EXPECT_TRUE(
        TSSLEmail::NewMessageID(QStringLiteral("nobody")).endsWith(QLatin1String("@UNKNOWN>")));
}

// The instance's mail routine with the SMTP settings of its configuration.
class MailRoutineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
        // without a server.
        ASSERT_GT(fServer.Port(), 0) << fServer.ErrorOutput().toStdString();
        fConfig = Ref<IConfiguration>(TIniFileConfiguration::Create(fDir.Path()));
        fInstance.UseConfig(fConfig.get());
        Write(QStringLiteral("Host"), QStringLiteral("127.0.0.1"));
        Write(QStringLiteral("Port"), QString::number(fServer.Port()));
        Write(QStringLiteral("DefaultRecipient"), QStringLiteral("desk@example.org"));
    }
    void Write(const QString& iKey, const QString& iValue)
    {
        fConfig->WriteString(QStringLiteral("Quorvane"), QStringLiteral("SMTP"), iKey, iValue);
    }
    // Subject and body contain line breaks on purpose. A header has to stay on one line, so the
    // subject must arrive as "Level Error", while the body keeps its lines.
    QString Send(const QString& iRecipient)
    {
        return SendFailure([&] {
            SendEmail(&fInstance, iRecipient, QStringLiteral("Level\r\nError"),
                QStringLiteral("one\r\ntwo"));
        });
    }

    // Members are destroyed in reverse order: the instance goes before the configuration it uses,
    // and the folder with the configuration's file goes last.
    testsupport::TempDir fDir;
    TSMTPTestServer fServer { QStringList { "--auth", "user:s3cret" } };
    Ref<IConfiguration> fConfig;
    TInstanceStub<> fInstance;
};

TEST_F(MailRoutineTest, SettingsGiveServerRecipientAndAValidDefaultSender)
{
    // An empty recipient stands for the DefaultRecipient setting; a given one takes its place.
    ASSERT_EQ(Send(QString()), QString());
    ASSERT_EQ(Send(QStringLiteral("other@example.org")), QString());
    const QList<QJsonObject> mails = fServer.Events(QStringLiteral("message"));
    ASSERT_EQ(mails.size(), 2);
    EXPECT_EQ(mails[0]["to"].toArray().toVariantList(), QVariantList({ "desk@example.org" }));
    EXPECT_EQ(mails[1]["to"].toArray().toVariantList(), QVariantList({ "other@example.org" }));
    // No sender is configured. The default has a dot where a blank would be invalid, and the
    // computer's name as its domain.
    EXPECT_EQ(mails[0]["from"].toString(), QStringLiteral("K&V.STROVEL@") + GetComputerNameStr());
    const QJsonObject mail = testsupport::ReadMail(mails[0]["data"].toString());
    EXPECT_EQ(mail["subject"].toString(), QStringLiteral("Level Error"));
    EXPECT_EQ(mail["body"].toString(), QStringLiteral("one\r\ntwo\r\n"));
    // The server would accept a login, but without a User setting none may be tried.
    EXPECT_TRUE(fServer.Events(QStringLiteral("auth")).isEmpty());
}

// A login goes over plain text only with the setting that allows it; with STARTTLS the
// server's certificate must be one the system trusts (the test's authority is not).
TEST_F(MailRoutineTest, LoginsNeedEncryptionOrTheSettingAndCertificatesTheSystemsTrust)
{
    Write(QStringLiteral("User"), QStringLiteral("user"));
    fConfig->WritePassword(QStringLiteral("Quorvane"), QStringLiteral("SMTP"),
        QStringLiteral("Password"), QStringLiteral("s3cret"));
    EXPECT_TRUE(Send(QString()).contains(QLatin1String("unencrypted")));
    fConfig->WriteOnOff(QStringLiteral("Quorvane"), QStringLiteral("SMTP"),
        QStringLiteral("AllowLoginWithoutTLS"), true);
    ASSERT_EQ(Send(QString()), QString());
    // Exactly one: the refused attempt before must not have sent its login.
    EXPECT_EQ(fServer.Events(QStringLiteral("auth")).size(), 1);

    TTestCA ca;
    ASSERT_TRUE(ca.Ready()) << ca.Errors().toStdString();
    TSMTPTestServer secure(QStringList { QStringLiteral("--starttls") } + ca.Server()
        + QStringList { "--auth", "user:s3cret" });
    ASSERT_GT(secure.Port(), 0) << secure.ErrorOutput().toStdString();
    // The same configuration now points to the second server. Plain-text logins are still allowed,
    // but that setting must not excuse a certificate that is not trusted.
    Write(QStringLiteral("Port"), QString::number(secure.Port()));
    Write(QStringLiteral("Encryption"), QStringLiteral("STARTTLS"));
    EXPECT_TRUE(Send(QString()).contains(QLatin1String("certificate")));
    // The certificate is checked before the login, so user and password never reached this server.
    EXPECT_TRUE(secure.Events(QStringLiteral("auth")).isEmpty());
}

TEST(SMTPMailSenderTest, LocalPartsAreMadeValid)
{
    // Runs of blanks or dots become one dot, and none remains at either end. When no valid
    // character is left, as with "ä(ö)", the result is "mail".
    const std::pair<const char*, const char*> cases[] = {
        { "K&V STROVEL", "K&V.STROVEL" },
        { "  a  b ", "a.b" },
        { "x..y", "x.y" },
        { "ä(ö)", "mail" },
        { "o'neil+news", "o'neil+news" },
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(TSMTPMailSender::ValidMailLocalPart(QString::fromUtf8(text)),
            QString::fromUtf8(expected))
            << text;
}

} // namespace
