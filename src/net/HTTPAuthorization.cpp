/*
 * Splits an Authorization header into scheme and remainder and turns the two known schemes into a
 * user name and password. Present stays false on each path that yields no credentials, so callers
 * test it first.
 */
#include "net/HTTPAuthorization.h"

THTTPCredentials ParseAuthorization(const QByteArray& iHeader)
{
    THTTPCredentials result;
    const QByteArray header = iHeader.trimmed();
    const qsizetype space = header.indexOf(' ');
    if (space <= 0)
        return result;
    const QByteArray scheme = header.left(space);
    const QByteArray rest = header.mid(space + 1).trimmed();
    if (scheme == "Bearer") {
        result.Present = true;
        result.UserName = kBearerUserName;
        result.Password = QString::fromUtf8(rest);
        return result;
    }
    if (scheme.compare("Basic", Qt::CaseInsensitive) != 0)
        return result;
    const auto decoded
        = QByteArray::fromBase64Encoding(rest, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return result;
    const QByteArray pair = *decoded;
    // The first colon separates the two, so a password may contain more: "ann:x:y" gives user
    // "ann" and password "x:y".
    const qsizetype colon = pair.indexOf(':');
    if (colon < 0)
        return result;
    result.Present = true;
    result.Basic = true;
    result.UserName = QString::fromUtf8(pair.left(colon));
    result.Password = QString::fromUtf8(pair.mid(colon + 1));
    return result;
}
