#pragma once

// One plain-text mail over SMTP, with or without TLS and with or without a login: the
// mail routine (app/SMTPMailSender.h) creates it with the server, port and credentials of
// the SMTP settings, fills sender, recipients, subject and body, calls SendEmail once and
// frees it. Each SendEmail makes a new message and a new connection; nothing is kept
// between sends.
//
// The two TLS flags give the three transports of the SMTP settings (TSMTPEncryption):
// none = edSSLConnection false; STARTTLS = edSSLConnection and edRequireTLS; SSL (TLS from
// the first byte) = edSSLConnection without edRequireTLS. The server's certificate is
// verified against the system's store of authorities (or edCAFile instead) and its host
// name, over TLS 1.2 or later. A login is never sent over an unencrypted connection
// unless edAllowLoginWithoutTLS is set.
//
// Threads: an object serves the thread that made it.

#include "core/EnumRoutines.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// The transport of the SMTP settings.
enum TSMTPEncryption : std::uint8_t { encNone, encSTARTTLS, encSSL };
template <> const TEnumTypeInfo& EnumTypeInfo<TSMTPEncryption>();

enum TMessagePriority : std::uint8_t { mpHighest, mpHigh, mpNormal, mpLow, mpLowest };

class TSSLEmail {
public:
    TSSLEmail() = default;
    TSSLEmail(const QString& iSMTPServer, std::int32_t iSMTPPort, const QString& iUserName,
        const QString& iPassword);

    // Sends the mail; raises EMailError for every failure (port out of range, name
    // resolution, connection, time-out, TLS handshake or certificate, STARTTLS missing,
    // login refused or not allowed, sender or recipient refused, dropped connection).
    void SendEmail();

    // The Message-ID of a mail from iSenderEmail: "<", a new random GUID in lower case
    // without braces, "@", the text between the first and the second "@" of the address
    // (or "UNKNOWN" without one), ">".
    static QString NewMessageID(const QString& iSenderEmail);

    QString edSMTPServer;
    std::int32_t edSMTPPort = 0;
    QString edUserName;
    QString edPassword;
    bool edSSLConnection = true;
    bool edRequireTLS = false;
    bool edAllowLoginWithoutTLS = false;
    QString edCAFile; // authorities in PEM trusted instead of the system's; empty: the system's
    QString edSenderEmail;
    QString edSenderName;
    QString edToEmail; // address lists, comma-separated
    QString edCCEmail;
    QString edBCCEmail;
    QString edSubject;
    QStringList edBody;
    TMessagePriority edPriority = mpNormal;
};
