// The e-mail output against the loopback SMTP server of tests/fixtures; the mails are read
// back with Python's email package.

#include "LogOutputTestSupport.h"

#include "encoder/EmailLogInterface.h"

#include "app/IniFileConfiguration.h"

#include "support/SMTPTestServer.h"

#include <gtest/gtest.h>

#include <QJsonArray>

using namespace logtest;

namespace {

TEST(EmailLogInterfaceITest, EachPlayIsAUTF8MailToTheDefaultRecipientFromTheStation)
{
    testsupport::TSMTPTestServer server;
    ASSERT_GT(server.Port(), 0) << server.ErrorOutput().toStdString();
    testsupport::TempDir dir;
    const Ref<IConfiguration> config(TIniFileConfiguration::Create(dir.Path()));
    TLogTestInstance instance;
    instance.UseConfig(config.get());
    const Ref<IInstanceData>& instanceRef = &instance;
    const auto write = [&](const char* iKey, const QString& iValue) {
        config->WriteString(
            QStringLiteral("Quorvane"), QStringLiteral("SMTP"), QString::fromLatin1(iKey), iValue);
    };
    write("Host", QStringLiteral("127.0.0.1"));
    write("Port", QString::number(server.Port()));
    write("SenderAddress", QStringLiteral("playout@station.example"));
    write("DefaultRecipient", QStringLiteral("desk@station.example"));

    const Ref<ILogInterface> output = MakeOutput<TEmailLogInterface>(
        instanceRef, { "Scope=All", "Subject=On air: %a – %b", "Body=%b\r\nPlay %g" });
    const Ref<IPlaylistItem> item
        = MakeItem(instanceRef, QStringLiteral("Björk"), QStringLiteral("Jóga Ωμέγα"));
    output->Log(MakeEvent(item, instance.fNow, lsoOnStart, 0, 0, true, QStringLiteral("{ID-1}")));
    output->Log(MakeEvent(item, instance.fNow, lsoOnStop, 5, 0, true, QStringLiteral("{ID-1}")));

    const QList<QJsonObject> mails = server.Events(QStringLiteral("message"), 2000);
    ASSERT_EQ(mails.size(), 2);
    for (const QJsonObject& received : mails) {
        EXPECT_EQ(
            received["to"].toArray().toVariantList(), QVariantList({ "desk@station.example" }));
        EXPECT_EQ(received["from"].toString(), QStringLiteral("playout@station.example"));
        const QJsonObject mail = testsupport::ReadMail(received["data"].toString());
        EXPECT_EQ(mail["subject"].toString(), QStringLiteral("On air: Björk – Jóga Ωμέγα"));
        EXPECT_EQ(mail["charset"].toString(), QStringLiteral("utf-8"));
        EXPECT_EQ(mail["content_type"].toString(), QStringLiteral("text/plain"));
        EXPECT_EQ(mail["body"].toString(), QStringLiteral("Jóga Ωμέγα\r\nPlay {ID-1}\r\n"));
    }
}

} // namespace
