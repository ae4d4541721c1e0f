/*
 * Composes a plain text mail and hands it to a mail server through a blocking libcurl transfer.
 * Send checks the settings and addresses before it creates a handle, composes the message in
 * memory, and lets OnRead feed it to libcurl in pieces. OnDebug watches the outgoing commands and
 * notes in the shared upload record whether a login was made; OnRead relies on that note before it
 * releases the first byte. The header helpers work on text reduced to one line, so a line break in
 * a name or subject cannot begin another header.
 */
#include "platform/net/SMTPClient.h"

#include "platform/net/NetError.h"
#include "platform/net/NetRoutines.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QUrl>

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// What the callbacks of one send share.
struct TUpload {
    QByteArray Data;
    // Bytes of Data already handed to libcurl; never more than its size.
    qsizetype Sent = 0;
    bool WantsAuth = false;
    bool AuthSent = false;
    // Tells Send that OnRead itself stopped the transfer, which the libcurl code alone does not
    // show.
    bool RefusedWithoutAuth = false;
};

size_t OnRead(char* oBuffer, size_t iSize, size_t iCount, void* iUpload)
{
    auto* upload = static_cast<TUpload*>(iUpload);
    // The message is asked for only after the server took DATA: a login that was asked
    // for and not made ends the send here, before any of the message is transferred.
    if (upload->WantsAuth && !upload->AuthSent) {
        upload->RefusedWithoutAuth = true;
        return CURL_READFUNC_ABORT;
    }
    // The smaller of the buffer's room and what is left. After the last piece this is 0, which
    // libcurl takes as the end of the upload.
    const qsizetype count
        = std::min<qsizetype>(qsizetype(iSize * iCount), upload->Data.size() - upload->Sent);
    std::memcpy(oBuffer, upload->Data.constData() + upload->Sent, size_t(count));
    upload->Sent += count;
    return size_t(count);
}

int OnDebug(CURL*, curl_infotype iType, char* iData, size_t iSize, void* iUpload)
{
    // Only the commands the client sends are looked at, and only for their verb.
    if (iType == CURLINFO_HEADER_OUT && iSize >= 5 && std::strncmp(iData, "AUTH ", 5) == 0)
        static_cast<TUpload*>(iUpload)->AuthSent = true;
    // libcurl requires 0 from this callback.
    return 0;
}

// CR and LF runs become one blank.
QString OneLine(const QString& iText)
{
    QString result;
    result.reserve(iText.size());
    // True while inside a run of breaks, so that "a\r\n\r\nb" gives "a b" with a single blank.
    bool inBreak = false;
    for (const QChar c : iText) {
        if (c == u'\r' || c == u'\n') {
            if (!inBreak)
                result += u' ';
            inBreak = true;
        } else {
            result += c;
            inBreak = false;
        }
    }
    return result;
}

bool IsPlainHeaderText(const QString& iText)
{
    // A mail reader could take "=?" for the start of an encoded word, so text containing it is
    // encoded even when it is all ASCII.
    if (iText.contains(QLatin1String("=?")))
        return false;
    // Printable ASCII only: a tab or another control character makes the text count as not plain.
    // Empty text is plain.
    return std::all_of(iText.begin(), iText.end(),
        [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; });
}

// The list split at the commas that stand outside quotes and angle brackets.
QStringList SplitAddressList(const QString& iList)
{
    QStringList entries;
    QString entry;
    // Each quotation mark flips this state, so the comma in "Doe, Jo" does not split the name; the
    // marks themselves stay in the entry.
    bool quoted = false;
    bool angled = false;
    for (const QChar c : OneLine(iList)) {
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && c == u'<')
            angled = true;
        else if (!quoted && c == u'>')
            angled = false;
        if (c == u',' && !quoted && !angled) {
            entries += entry.trimmed();
            entry.clear();
        } else {
            entry += c;
        }
    }
    // The last entry has no comma after it and is added here. Empty entries, as from "a,,b" or an
    // empty list, are then removed.
    entries += entry.trimmed();
    entries.removeAll(QString());
    return entries;
}

QString AddressOf(const QString& iEntry)
{
    // The last pair of angle brackets holds the address, so a bracket inside the display name does
    // no harm; without a proper pair the whole entry is the address.
    const qsizetype open = iEntry.lastIndexOf(u'<');
    const qsizetype close = iEntry.lastIndexOf(u'>');
    if (open >= 0 && close > open)
        return iEntry.mid(open + 1, close - open - 1).trimmed();
    return iEntry.trimmed();
}

// An address as a header writes it: "Name <addr>" with the name encoded where it needs
// it, or the bare address.
QByteArray HeaderAddress(const QString& iName, const QString& iAddress)
{
    const QByteArray address = OneLine(iAddress).trimmed().toUtf8();
    const QString name = OneLine(iName).trimmed();
    if (name.isEmpty())
        return address;
    QByteArray shown;
    if (IsPlainHeaderText(name)) {
        QString escaped = name;
        // Backslashes are doubled first. In the other order, the backslash just put before a
        // quotation mark would be doubled as well.
        escaped.replace(u'\\', QLatin1String("\\\\")).replace(u'"', QLatin1String("\\\""));
        shown = '"' + escaped.toLatin1() + '"';
    } else {
        shown = EncodeMailHeaderText(name);
    }
    return shown + " <" + address + '>';
}

QByteArray HeaderAddressList(const QString& iList)
{
    QByteArray result;
    for (const QString& entry : SplitAddressList(iList)) {
        const qsizetype open = entry.lastIndexOf(u'<');
        // A bracket at position 0 means that no name precedes the address, and -1 that there are
        // no brackets; both leave the name empty.
        QString name = open > 0 ? entry.left(open).trimmed() : QString();
        // The outer quotation marks are taken off because HeaderAddress puts its own around a
        // plain name or encodes the bare text.
        if (name.size() >= 2 && name.startsWith(u'"') && name.endsWith(u'"'))
            name = name.mid(1, name.size() - 2);
        if (!result.isEmpty())
            result += ", ";
        result += HeaderAddress(name, AddressOf(entry));
    }
    return result;
}

// Breaks the encoding into lines of 76 characters: 100 bytes encode to 136 characters, giving
// lines of 76 and 60. Empty data gives no line at all.
QByteArray Base64Lines(const QByteArray& iData)
{
    const QByteArray encoded = iData.toBase64();
    QByteArray result;
    for (qsizetype at = 0; at < encoded.size(); at += 76)
        result += encoded.mid(at, 76) + "\r\n";
    return result;
}

// Puts brackets around an IPv6 address, so that its colons are not mistaken for the one before the
// port: "::1" becomes "[::1]".
QString Host(const TSMTPServer& iServer)
{
    return iServer.Host.contains(u':') && !iServer.Host.startsWith(u'[')
        ? u'[' + iServer.Host + u']'
        : iServer.Host;
}

[[noreturn]] void RaiseFailure(CURLcode iCode, const char* iError, const TSMTPServer& iServer)
{
    const QString server = QStringLiteral("%1:%2").arg(iServer.Host).arg(iServer.Port);
    // The text in the error buffer is specific to this transfer; the general text for the code
    // serves when the buffer is empty.
    const QString detail = QString::fromUtf8(iError[0] ? iError : curl_easy_strerror(iCode));
    switch (iCode) {
    case CURLE_PEER_FAILED_VERIFICATION:
        throw ENetError(QStringLiteral("The certificate of the mail server %1 could not be "
                                       "verified: %2")
                            .arg(server, detail));
    case CURLE_SSL_CONNECT_ERROR:
        throw ENetError(QStringLiteral("The TLS handshake with the mail server %1 failed: %2")
                            .arg(server, detail));
    // Arises from CURLUSESSL_ALL in Send, which demands the upgrade to TLS.
    case CURLE_USE_SSL_FAILED:
        throw ENetError(
            QStringLiteral("The mail server %1 does not offer STARTTLS, which is required.")
                .arg(server));
    case CURLE_LOGIN_DENIED:
        throw ENetError(
            QStringLiteral("The mail server %1 refused the login: %2").arg(server, detail));
    case CURLE_OPERATION_TIMEDOUT:
        throw ENetError(
            QStringLiteral("The mail server %1 did not answer in time: %2").arg(server, detail));
    default:
        throw ENetError(QStringLiteral("Sending mail through %1 failed: %2").arg(server, detail));
    }
}

} // namespace

QStringList MailAddresses(const QString& iList)
{
    // Yields bare addresses for the envelope. Entries whose brackets are empty are skipped, and
    // duplicates are kept in order.
    QStringList addresses;
    for (const QString& entry : SplitAddressList(iList))
        if (const QString address = AddressOf(entry); !address.isEmpty())
            addresses += address;
    return addresses;
}

// iUsed is the number of columns already taken on the first line, which shortens the first encoded
// word. Plain text over 900 characters is encoded too, because that allows it to be folded over
// several lines.
QByteArray EncodeMailHeaderText(const QString& iText, int iUsed)
{
    const QString text = OneLine(iText);
    // A plain text stays within the line length a header may have.
    if (IsPlainHeaderText(text) && text.size() <= 900)
        return text.toLatin1();
    // Encoded words of at most 75 characters: "=?UTF-8?B?" + Base64 + "?=" leaves 63
    // characters of Base64, 45 bytes of UTF-8, cut between whole characters.
    QByteArray result;
    QByteArray word;
    int used = iUsed;
    auto flush = [&]() {
        if (word.isEmpty())
            return;
        const QByteArray encoded = "=?UTF-8?B?" + word.toBase64() + "?=";
        if (!result.isEmpty()) {
            // A line break followed by a blank continues the header; readers drop this gap between
            // neighbouring encoded words, so the text joins up again.
            result += "\r\n ";
            used = 1;
        }
        result += encoded;
        used += int(encoded.size());
        word.clear();
    };
    // For a subject, iUsed is 9: (75 - 9 - 12) / 4 * 3 is 39 bytes, or 52 characters of Base64,
    // and the line ends at 9 + 12 + 52 = 73. The lower bound of 12 always leaves room for a whole
    // character, however much is used.
    const int firstLimit = std::max(12, std::min(45, (75 - used - 12) / 4 * 3));
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is taken as one character; encoding its halves separately would destroy
        // it.
        qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QByteArray bytes = text.mid(i, length).toUtf8();
        // An empty result means that the first word, which shares its line with the header name,
        // is still being filled.
        const int limit = result.isEmpty() ? firstLimit : 45;
        if (word.size() + bytes.size() > limit)
            flush();
        word += bytes;
        i += length - 1;
    }
    // Writes the last word, which the loop leaves pending.
    flush();
    return result;
}

TSMTPClient::TSMTPClient()
{
    InitializeCurl();
}

// Builds the header and the Base64 body as one block. BCC recipients are not written here; Send
// names them to the server only.
QByteArray TSMTPClient::ComposeMessage(const TMailMessage& iMessage)
{
    QByteArray header;
    auto add = [&header](const char* iName, const QByteArray& iValue) {
        header += iName;
        header += ": ";
        header += iValue;
        header += "\r\n";
    };
    const QByteArray sender = OneLine(iMessage.SenderAddress).trimmed().toUtf8();
    add("Date", QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1());
    add("From", HeaderAddress(iMessage.SenderName, iMessage.SenderAddress));
    add("Sender", sender);
    add("Reply-To", sender);
    if (const QByteArray to = HeaderAddressList(iMessage.To); !to.isEmpty())
        add("To", to);
    if (const QByteArray cc = HeaderAddressList(iMessage.CC); !cc.isEmpty())
        add("Cc", cc);
    // 9 is the length of "Subject: ", which stands before the text on the same line.
    add("Subject", EncodeMailHeaderText(iMessage.Subject, 9));
    if (!iMessage.MessageID.isEmpty())
        add("Message-ID", OneLine(iMessage.MessageID).trimmed().toUtf8());
    if (iMessage.Priority != TMailPriority::Normal)
        add("X-Priority", QByteArray::number(int(iMessage.Priority)));
    add("MIME-Version", "1.0");
    add("Content-Type", "text/plain; charset=UTF-8");
    add("Content-Transfer-Encoding", "base64");
    // Each body line ends with CR LF, the last one included: "a" and "b" give 6 bytes before the
    // encoding. Without lines the body is empty.
    QString body = iMessage.BodyLines.join(QLatin1String("\r\n"));
    if (!iMessage.BodyLines.isEmpty())
        body += QLatin1String("\r\n");
    // The empty line separates the header from the body. Base64 keeps the lines short and in
    // ASCII, whatever the text contains.
    return header + "\r\n" + Base64Lines(body.toUtf8());
}

// Throws ENetError on every failure it detects; all checks of the arguments come before the handle
// is created, so a bad setting or address opens no connection.
void TSMTPClient::Send(const TSMTPServer& iServer, const TMailMessage& iMessage)
{
    // 0 is allowed and selects the default port further down.
    if (iServer.Port < 0 || iServer.Port > 65535)
        throw ENetError(
            QStringLiteral("The mail server port %1 is out of range.").arg(iServer.Port));
    if (iServer.Host.trimmed().isEmpty())
        throw ENetError(QStringLiteral("No mail server is set."));
    const QStringList recipients
        = MailAddresses(iMessage.To) + MailAddresses(iMessage.CC) + MailAddresses(iMessage.BCC);
    if (recipients.isEmpty())
        throw ENetError(QStringLiteral("The mail has no recipient."));
    // An address goes into a command of its own: nothing in it may end it or add to it.
    static const QRegularExpression kNotInAddress(QStringLiteral("[\\s<>]"));
    for (const QString& address : recipients + QStringList { iMessage.SenderAddress.trimmed() })
        if (address.isEmpty() || address.contains(kNotInAddress))
            throw ENetError(QStringLiteral("The mail address \"%1\" is not valid.").arg(address));
    // A user name or a password alone is enough to demand a login.
    const bool wantsAuth = !iServer.UserName.isEmpty() || !iServer.Password.isEmpty();
    if (wantsAuth && iServer.Security == TSMTPSecurity::None && !iServer.AllowAuthWithoutTLS)
        throw ENetError(QStringLiteral("The login to the mail server %1 is not sent over an "
                                       "unencrypted connection; choose STARTTLS or SSL.")
                            .arg(iServer.Host));

    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl)
        throw ENetError(QStringLiteral("The mail client could not be created."));
    CURL* c = curl.get();
    const bool implicitTLS = iServer.Security == TSMTPSecurity::ImplicitTLS;
    // An unset port becomes 465 for implicit TLS and 25 otherwise, STARTTLS included.
    const int port = iServer.Port > 0 ? iServer.Port : implicitTLS ? 465 : 25;
    // The brackets and colons of an IPv6 address are exempt from the percent-encoding; other
    // reserved characters in the host are escaped.
    const QByteArray url = QByteArray(implicitTLS ? "smtps://" : "smtp://")
        + QUrl::toPercentEncoding(Host(iServer), "[]:") + ':' + QByteArray::number(port);
    const QByteArray user = iServer.UserName.toUtf8();
    const QByteArray password = iServer.Password.toUtf8();
    const QByteArray caFile = iServer.CAFile.toLocal8Bit();
    const QByteArray from = '<' + OneLine(iMessage.SenderAddress).trimmed().toUtf8() + '>';
    char error[CURL_ERROR_SIZE] = {};
    // The callbacks keep a pointer to this record, so it has to exist until curl_easy_perform
    // returns.
    TUpload upload;
    upload.Data = ComposeMessage(iMessage);
    upload.WantsAuth = wantsAuth;

    std::unique_ptr<curl_slist, TCurlSlistFree> rcpt;
    for (const QString& recipient : recipients) {
        const QByteArray line = '<' + recipient.toUtf8() + '>';
        // The append leaves the old list intact when it fails, so rcpt still frees it; after
        // success the ownership moves to the returned head. libcurl does not copy the list, which
        // must last through the transfer.
        curl_slist* list = curl_slist_append(rcpt.get(), line.constData());
        if (!list)
            throw ENetError(QStringLiteral("Out of memory."));
        (void)rcpt.release();
        rcpt.reset(list);
    }

    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    if (!caFile.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, caFile.constData());
    // CURLUSESSL_ALL fails the transfer when the upgrade is not possible, instead of going on
    // unencrypted. Implicit TLS needs no upgrade, since the smtps scheme encrypts from the start.
    curl_easy_setopt(c, CURLOPT_USE_SSL,
        long(iServer.Security == TSMTPSecurity::StartTLS ? CURLUSESSL_ALL : CURLUSESSL_NONE));
    if (iServer.ConnectTimeoutMs > 0)
        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(iServer.ConnectTimeoutMs));
    // The option takes whole seconds, so the value is rounded up: 30500 ms becomes 31, and 400 ms
    // becomes 1 instead of 0.
    if (iServer.ResponseTimeoutMs > 0)
        curl_easy_setopt(
            c, CURLOPT_SERVER_RESPONSE_TIMEOUT, long((iServer.ResponseTimeoutMs + 999) / 1000));
    if (wantsAuth) {
        curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
        // Restricts libcurl to these three login methods; it chooses among those the server
        // offers.
        curl_easy_setopt(c, CURLOPT_LOGIN_OPTIONS, "AUTH=PLAIN;AUTH=LOGIN;AUTH=CRAM-MD5");
    }
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt.get());
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    // Must equal the number of bytes OnRead delivers, so the message is composed completely before
    // this point.
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(upload.Data.size()));
    curl_easy_setopt(c, CURLOPT_READFUNCTION, OnRead);
    curl_easy_setopt(c, CURLOPT_READDATA, &upload);
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, OnDebug);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, &upload);
    // libcurl calls OnDebug only in verbose mode. Without it AuthSent would stay false, and OnRead
    // would stop every send that has a login.
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);

    const CURLcode rc = curl_easy_perform(c);
    // Tested before the code, which would otherwise report the stop made by OnRead as a general
    // failure.
    if (upload.RefusedWithoutAuth)
        throw ENetError(QStringLiteral("The mail server %1 offers no login, but a user name "
                                       "or password is set; the mail was not sent.")
                            .arg(iServer.Host));
    if (rc != CURLE_OK)
        RaiseFailure(rc, error, iServer);
}
