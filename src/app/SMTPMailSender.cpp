#include "app/SMTPMailSender.h"

#include "app/SSLEmail.h"

#include "core/ConfigIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/SystemRoutines.h"

namespace {

const QString kSection = QStringLiteral("SMTP");

// The characters of an unquoted local part besides letters and digits (RFC 5322 atext).
bool IsAtomCharacter(QChar iChar)
{
    return (iChar.unicode() < 0x80 && iChar.isLetterOrNumber())
        || QStringView(u"!#$%&'*+-/=?^_`{|}~").contains(iChar);
}

} // namespace

TSMTPMailSender::TSMTPMailSender(const Ref<IInstanceData>& iInstance, const QString& iCAFile)
    : fInstance(iInstance)
    , fCAFile(iCAFile)
{
}

QString TSMTPMailSender::ValidMailLocalPart(const QString& iText)
{
    QString result;
    for (const QChar c : iText) {
        if (IsAtomCharacter(c))
            result += c;
        else if (!result.isEmpty() && !result.endsWith(u'.'))
            result += u'.';
    }
    while (result.endsWith(u'.'))
        result.chop(1);
    return result.isEmpty() ? QStringLiteral("mail") : result;
}

QString TSMTPMailSender::DefaultSenderAddress()
{
    return ValidMailLocalPart(QStringLiteral("K&V STROVEL")) + u'@' + GetComputerNameStr();
}

void TSMTPMailSender::SendEmail(
    const QString& iRecipient, const QString& iSubject, const QString& iBody)
{
    const Ref<IConfiguration> config = fInstance ? fInstance->GetConfig() : Ref<IConfiguration>();
    if (!config)
        throw EMailError(QStringLiteral("The mail settings cannot be read"));
    TSSLEmail mail(
        config->ReadString(kQuorvaneCategory, kSection, QStringLiteral("Host"), QString()),
        config->ReadInteger(kQuorvaneCategory, kSection, QStringLiteral("Port"), 25),
        config->ReadString(kQuorvaneCategory, kSection, QStringLiteral("User"), QString()),
        config->ReadPassword(kQuorvaneCategory, kSection, QStringLiteral("Password"), QString()));
    const TSMTPEncryption encryption = TEnum<TSMTPEncryption>::FromKey(
        config->ReadString(kQuorvaneCategory, kSection, QStringLiteral("Encryption"), QString()),
        encNone);
    mail.edSSLConnection = encryption == encSTARTTLS || encryption == encSSL;
    mail.edRequireTLS = encryption == encSTARTTLS;
    mail.edCAFile = fCAFile;
    mail.edAllowLoginWithoutTLS = config->ReadOnOff(
        kQuorvaneCategory, kSection, QStringLiteral("AllowLoginWithoutTLS"), false);
    mail.edSenderEmail = config->ReadString(
        kQuorvaneCategory, kSection, QStringLiteral("SenderAddress"), QString());
    if (mail.edSenderEmail.trimmed().isEmpty())
        mail.edSenderEmail = DefaultSenderAddress();
    mail.edToEmail = !iRecipient.isEmpty() ? iRecipient
                                           : config->ReadString(kQuorvaneCategory, kSection,
                                               QStringLiteral("DefaultRecipient"), QString());
    mail.edSubject = iSubject;
    mail.edBody = iBody.split(u'\n');
    for (QString& line : mail.edBody)
        if (line.endsWith(u'\r'))
            line.chop(1);
    mail.SendEmail();
}
