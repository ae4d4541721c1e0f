#pragma once

// The credentials of a request's Authorization header. The scheme "Bearer" (spelled so)
// gives the marker user name and the token as password; "Basic" gives the decoded user name
// and password; any other scheme, or a header that does not decode, gives none.

#include <QByteArray>
#include <QString>

// The user name that stands for a bearer token.
inline const QString kBearerUserName = QStringLiteral("$$$BEARER$$$");

struct THTTPCredentials {
    bool Present = false;
    bool Basic = false;
    QString UserName;
    QString Password;
};

THTTPCredentials ParseAuthorization(const QByteArray& iHeader);
