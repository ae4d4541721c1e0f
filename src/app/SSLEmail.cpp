#include "app/SSLEmail.h"

#include "app/MailSenderIntf.h"

#include "platform/net/NetError.h"
#include "platform/net/SMTPClient.h"

#include <QUuid>

template <> const TEnumTypeInfo& EnumTypeInfo<TSMTPEncryption>()
{
    static const TEnumTypeInfo kInfo {
        "TSMTPEncryption",
        "enc",
        { "encNone", "encSTARTTLS", "encSSL" },
        { "none", "STARTTLS", "SSL" },
        {},
    };
    return kInfo;
}

TSSLEmail::TSSLEmail(const QString& iSMTPServer, std::int32_t iSMTPPort, const QString& iUserName,
    const QString& iPassword)
    : edSMTPServer(iSMTPServer)
    , edSMTPPort(iSMTPPort)
    , edUserName(iUserName)
    , edPassword(iPassword)
{
}

QString TSSLEmail::NewMessageID(const QString& iSenderEmail)
{
    const QStringList parts = iSenderEmail.split(u'@');
    const QString domain = parts.size() > 1 ? parts[1] : QStringLiteral("UNKNOWN");
    return u'<' + QUuid::createUuid().toString(QUuid::WithoutBraces).toLower() + u'@' + domain
        + u'>';
}

void TSSLEmail::SendEmail()
{
    TSMTPServer server;
    server.Host = edSMTPServer;
    server.Port = edSMTPPort;
    server.Security = !edSSLConnection ? TSMTPSecurity::None
        : edRequireTLS                 ? TSMTPSecurity::StartTLS
                                       : TSMTPSecurity::ImplicitTLS;
    server.UserName = edUserName;
    server.Password = edPassword;
    server.AllowAuthWithoutTLS = edAllowLoginWithoutTLS;
    server.CAFile = edCAFile;
    server.ConnectTimeoutMs = 30000;

    TMailMessage message;
    message.SenderAddress = edSenderEmail;
    message.SenderName = edSenderName;
    message.To = edToEmail;
    message.CC = edCCEmail;
    message.BCC = edBCCEmail;
    message.Subject = edSubject;
    message.BodyLines = edBody;
    message.Priority = TMailPriority(int(edPriority) + 1);
    message.MessageID = NewMessageID(edSenderEmail);
    try {
        TSMTPClient().Send(server, message);
    } catch (const ENetError& e) {
        throw EMailError(e.Message());
    }
}
