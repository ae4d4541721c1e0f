/*
 * Answers questions about a parsed request by scanning its header list anew on each call.
 * MediaType, CharSet and KeepAlive build on Header, so they see the first header of a name and
 * treat a missing one as empty.
 */
#include "net/HTTPRequest.h"

QByteArray THTTPRequest::Header(const QByteArray& iName) const
{
    for (const THTTPHeader& header : Headers)
        if (header.Name.compare(iName, Qt::CaseInsensitive) == 0)
            return header.Value;
    return {};
}

bool THTTPRequest::HasHeader(const QByteArray& iName) const
{
    for (const THTTPHeader& header : Headers)
        if (header.Name.compare(iName, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QByteArray THTTPRequest::MediaType() const
{
    const QByteArray type = Header("Content-Type");
    const qsizetype semicolon = type.indexOf(';');
    return (semicolon < 0 ? type : type.left(semicolon)).trimmed();
}

QByteArray THTTPRequest::CharSet() const
{
    const QList<QByteArray> parts = Header("Content-Type").split(';');
    // Part 0 is the media type itself, so parameters start at 1.
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray part = parts[i].trimmed();
        if (part.toLower().startsWith("charset=")) {
            QByteArray value = part.mid(8).trimmed();
            // The size test keeps a lone quote from counting as both the opening and the closing
            // one.
            if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
                value = value.mid(1, value.size() - 2);
            return value;
        }
    }
    return {};
}

bool THTTPRequest::KeepAlive() const
{
    // HTTP/1.0 closes unless asked to stay open, whereas HTTP/1.1 stays open unless told to close.
    const QByteArray connection = Header("Connection").toLower();
    if (Version == "HTTP/1.0")
        return connection.contains("keep-alive");
    return !connection.contains("close");
}
