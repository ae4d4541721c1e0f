/*
 * Builds the status line and headers of a reply in one buffer and sends them with the body over a
 * TNetSocket. WriteHTTPResponse settles the body length first, from memory or from the opened
 * file, because Content-Length goes out ahead of the body. A small body is joined to the head, a
 * larger one is sent beside it, and a file follows in parts. Failing to open or read the file
 * raises ENetServerError.
 */
#include "net/HTTPResponse.h"

#include "net/NetError.h"
#include "net/NetSocket.h"

#include <QFile>
#include <QMimeDatabase>

namespace {

// Over TLS, where every write is a record of its own, a body up to this size is copied
// behind the head and both go out in one write.
constexpr qsizetype kJoinedBodyLimit = 16384;
// On a plain connection a body goes out beside its head in one gather write from this
// size, rather than copied (and a buffer of the whole reply allocated for it).
constexpr qsizetype kGatheredBodyFrom = 512;

} // namespace

void THTTPResponse::SetHeader(const QByteArray& iName, const QByteArray& iValue)
{
    // The first header whose name matches in any letter case gets the new value but keeps its
    // spelling and place: setting "etag" over "ETag" still sends "ETag".
    for (THTTPHeader& header : Headers) {
        if (header.Name.compare(iName, Qt::CaseInsensitive) == 0) {
            header.Value = iValue;
            return;
        }
    }
    Headers.append({ iName, iValue });
}

QByteArray MIMETypeOfFile(const QString& iFileName)
{
    // Goes by the name alone, so the file is not opened and need not exist.
    return QMimeDatabase()
        .mimeTypeForFile(iFileName, QMimeDatabase::MatchExtension)
        .name()
        .toUtf8();
}

QByteArray HTTPReasonText(int iStatus)
{
    switch (iStatus) {
    case 100:
        return "Continue";
    case 101:
        return "Switching Protocols";
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 304:
        return "Not Modified";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 408:
        return "Request Timeout";
    case 409:
        return "Conflict";
    case 413:
        return "Request Entity Too Large";
    case 426:
        return "Upgrade Required";
    case 429:
        return "Too Many Requests";
    case 500:
        return "Internal Server Error";
    case 501:
        return "Not Implemented";
    case 503:
        return "Service Unavailable";
    default:
        return "Unknown";
    }
}

namespace {

// A reason text on one line, as the status line needs it.
QByteArray StatusLineText(const QString& iReason)
{
    QByteArray text = iReason.toUtf8();
    // A line break here would end the status line early and turn the rest of the reason into a
    // header line.
    for (char& c : text)
        if (c == '\r' || c == '\n')
            c = ' ';
    return text;
}

} // namespace

void WriteHTTPResponse(
    TNetSocket& iSocket, const THTTPResponse& iResponse, bool iHeadRequest, bool iKeepAlive)
{
    QFile file;
    std::int64_t length = iResponse.Body.size();
    if (!iResponse.FileName.isEmpty()) {
        file.setFileName(iResponse.FileName);
        if (!file.open(QIODevice::ReadOnly))
            throw ENetServerError(
                QStringLiteral("Cannot open file \"%1\"").arg(iResponse.FileName));
        // Fixed here for both Content-Length and the copy loop: bytes appended to the file later
        // are not sent.
        length = file.size();
    }
    QByteArray head;
    head.reserve(256);
    head += "HTTP/1.1 ";
    head += QByteArray::number(iResponse.Status);
    head += ' ';
    head += iResponse.Reason.isEmpty() ? HTTPReasonText(iResponse.Status)
                                       : StatusLineText(iResponse.Reason);
    head += "\r\n";
    if (!iResponse.ContentType.isEmpty()) {
        head += "Content-Type: ";
        head += iResponse.ContentType;
        if (!iResponse.CharSet.isEmpty()) {
            head += "; charset=";
            head += iResponse.CharSet;
        }
        head += "\r\n";
    }
    head += "Content-Length: ";
    head += QByteArray::number(length);
    head += "\r\nConnection: ";
    head += iKeepAlive ? "keep-alive" : "close";
    head += "\r\n";
    for (const THTTPHeader& header : iResponse.Headers) {
        head += header.Name;
        head += ": ";
        head += header.Value;
        head += "\r\n";
    }
    head += "\r\n";
    // HEAD still gets the Content-Length that the body would have; only the body is left out.
    if (iHeadRequest) {
        iSocket.Write(head);
        return;
    }
    if (!file.isOpen()) {
        // A body of 600 bytes is over 512, so a plain socket sends it beside the head, while TLS
        // copies it behind the head because it is within 16384.
        if (iResponse.Body.size() > (iSocket.IsTLS() ? kJoinedBodyLimit : kGatheredBodyFrom)) {
            iSocket.Write(head, iResponse.Body);
            return;
        }
        head += iResponse.Body;
        iSocket.Write(head);
        return;
    }
    iSocket.Write(head);
    QByteArray part(65536, Qt::Uninitialized);
    std::int64_t left = length;
    while (left > 0) {
        // A file of 100000 bytes goes out as 65536 and then 34464 when the reads come back full.
        const qint64 count = file.read(part.data(), std::min<std::int64_t>(left, part.size()));
        // A count of 0 means the file became shorter than the length already announced, so the
        // reply cannot be completed.
        if (count <= 0)
            throw ENetServerError(
                QStringLiteral("Cannot read file \"%1\"").arg(iResponse.FileName));
        iSocket.Write(part.constData(), count);
        left -= count;
    }
}
