#include "gui/config/SMTPConfigPresenter.h"

#include "app/MailRoutine.h"
#include "app/SMTPMailSender.h"

#include "core/ConfigIntf.h"
#include "core/ConfigurationIntf.h"

namespace {

const QString kSection = QStringLiteral("SMTP");

} // namespace

std::int32_t TSMTPConfigPresenter::PortOf(const QString& iText)
{
    bool ok = false;
    const std::int32_t port = iText.trimmed().toInt(&ok);
    return ok ? port : 25;
}

TSMTPSettings TSMTPConfigPresenter::Load(const Ref<IConfiguration>& iConfig)
{
    TSMTPSettings s;
    s.SenderAddress = TSMTPMailSender::DefaultSenderAddress();
    if (!iConfig)
        return s;
    const QString& c = kQuorvaneCategory;
    s.Host = iConfig->ReadString(c, kSection, QStringLiteral("Host"), QString());
    s.Port = QString::number(iConfig->ReadInteger(c, kSection, QStringLiteral("Port"), 25));
    s.Encryption = TEnum<TSMTPEncryption>::FromKey(
        iConfig->ReadString(c, kSection, QStringLiteral("Encryption"), QString()), encNone);
    s.User = iConfig->ReadString(c, kSection, QStringLiteral("User"), QString());
    s.Password = iConfig->ReadPassword(c, kSection, QStringLiteral("Password"), QString());
    s.SenderAddress
        = iConfig->ReadString(c, kSection, QStringLiteral("SenderAddress"), s.SenderAddress);
    s.DefaultRecipient
        = iConfig->ReadString(c, kSection, QStringLiteral("DefaultRecipient"), QString());
    return s;
}

void TSMTPConfigPresenter::Save(const Ref<IConfiguration>& iConfig, const TSMTPSettings& iSettings)
{
    if (!iConfig)
        return;
    const QString& c = kQuorvaneCategory;
    iConfig->WriteString(c, kSection, QStringLiteral("Host"), iSettings.Host);
    iConfig->WriteInteger(c, kSection, QStringLiteral("Port"), PortOf(iSettings.Port));
    iConfig->WriteString(c, kSection, QStringLiteral("Encryption"),
        TEnum<TSMTPEncryption>::ToKey(iSettings.Encryption));
    iConfig->WriteString(c, kSection, QStringLiteral("User"), iSettings.User);
    iConfig->WritePassword(c, kSection, QStringLiteral("Password"), iSettings.Password);
    iConfig->WriteString(c, kSection, QStringLiteral("SenderAddress"), iSettings.SenderAddress);
    iConfig->WriteString(
        c, kSection, QStringLiteral("DefaultRecipient"), iSettings.DefaultRecipient);
}

QString TSMTPConfigPresenter::TestRecipient(const QString& iDefaultRecipient) const
{
    return fRecipient.isEmpty() ? iDefaultRecipient : fRecipient;
}

void TSMTPConfigPresenter::SendTestMail(
    const Ref<IInstanceData>& iInstance, const QString& iRecipient)
{
    SendEmail(
        iInstance, iRecipient, QStringLiteral("Test from K&V STROVEL"), QStringLiteral("Test"));
}
