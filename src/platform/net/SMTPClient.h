#pragma once

// Sends one plain-text mail over SMTP on libcurl, in the clear, upgraded by STARTTLS or
// over TLS from the first byte.
//
// TLS is 1.2 or later, and the server's certificate and host name are verified against
// the system's CA store (or the authorities of CAFile instead). With STARTTLS the upgrade
// is required: a server that does not offer it fails the send before anything else is
// said. A user name or password is given to the server (AUTH PLAIN, LOGIN or CRAM-MD5,
// as it offers them) only over an encrypted connection unless AllowAuthWithoutTLS is set;
// without either no AUTH is sent. Every header value is kept to one line (CR and LF
// become blanks), the subject and display names are RFC 2047 encoded where they need it,
// and the body is UTF-8 in Base64.
//
// Threads: a client serves one thread at a time; each Send makes a new connection.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

enum class TSMTPSecurity : std::uint8_t {
    None, // plain text
    StartTLS, // plain text upgraded by STARTTLS, which the server must offer
    ImplicitTLS, // TLS from the first byte ("smtps")
};

struct TSMTPServer {
    QString Host;
    int Port = 25; // 0: the default port of the security (25, or 465 for implicit TLS)
    TSMTPSecurity Security = TSMTPSecurity::None;
    QString UserName; // no AUTH when both are empty
    QString Password;
    bool AllowAuthWithoutTLS = false;
    QString CAFile; // trusted authorities in PEM; empty: the system's store
    std::int32_t ConnectTimeoutMs = 30000;
    std::int32_t ResponseTimeoutMs = 60000; // the longest wait for one answer of the server
};

// The priority header: 1 highest to 5 lowest; normal writes none.
enum class TMailPriority : std::uint8_t { Highest = 1, High, Normal, Low, Lowest };

struct TMailMessage {
    QString SenderAddress; // the envelope sender and the From, Sender and Reply-To address
    QString SenderName; // the display name of From; none when empty
    QString To; // address lists: comma-separated, each "addr" or "Name <addr>"
    QString CC;
    QString BCC; // recipients only: no header shows them
    QString Subject;
    QStringList BodyLines;
    TMailPriority Priority = TMailPriority::Normal;
    QString MessageID; // with its angle brackets; none when empty
};

// The addresses of an address list, without display names and angle brackets; empty
// entries are skipped.
QStringList MailAddresses(const QString& iList);

// The text as the value of an unstructured header: CR and LF runs become one blank; a
// text of printable ASCII stays as it is, any other becomes RFC 2047 encoded words (UTF-8,
// Base64), folded so that no line is longer than 76 characters. iUsed is how much of the
// first line the header name takes.
QByteArray EncodeMailHeaderText(const QString& iText, int iUsed = 0);

class TSMTPClient {
public:
    TSMTPClient();

    // The message as it goes to the server, lines ending in CR LF.
    static QByteArray ComposeMessage(const TMailMessage& iMessage);

    // Connects, sends the message to every recipient of To, CC and BCC, and disconnects.
    // Raises ENetError for every failure: port out of range, no recipient, an address with
    // blanks, line breaks or angle brackets, AUTH refused without encryption, connection,
    // TLS handshake or certificate, STARTTLS missing, authentication, sender or recipient
    // refused, or a dropped connection.
    void Send(const TSMTPServer& iServer, const TMailMessage& iMessage);
};
