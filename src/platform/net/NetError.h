#pragma once

// The failure of a transfer: a connection, TLS, time-out, protocol or HTTP status error,
// or a body cut short. The layer knows no project code, so it has a failure of its own;
// Message() is English and never holds the credentials of an address.

#include <QByteArray>
#include <QString>

#include <stdexcept>

class ENetError : public std::runtime_error {
public:
    explicit ENetError(const QString& iMessage, int iStatusCode = 0, QByteArray iBody = {})
        : std::runtime_error(iMessage.toStdString())
        , fMessage(iMessage)
        , fStatusCode(iStatusCode)
        , fBody(std::move(iBody))
    {
    }
    const QString& Message() const noexcept { return fMessage; }
    // The HTTP status of a refused request; 0 for every other failure.
    int StatusCode() const noexcept { return fStatusCode; }
    // The body of a refused request (its first 64 KiB), which servers fill with the reason.
    const QByteArray& Body() const noexcept { return fBody; }

private:
    QString fMessage;
    int fStatusCode;
    QByteArray fBody;
};
