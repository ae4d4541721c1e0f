#pragma once

// The failure of a transfer: a connection, TLS, time-out, protocol or HTTP status error,
// or a body cut short. The layer knows no project code, so it has a failure of its own;
// Message() is English and never holds the credentials of an address.

#include <QString>

#include <stdexcept>

class ENetError : public std::runtime_error {
public:
    explicit ENetError(const QString& iMessage, int iStatusCode = 0)
        : std::runtime_error(iMessage.toStdString())
        , fMessage(iMessage)
        , fStatusCode(iStatusCode)
    {
    }
    const QString& Message() const noexcept { return fMessage; }
    // The HTTP status of a refused request; 0 for every other failure.
    int StatusCode() const noexcept { return fStatusCode; }

private:
    QString fMessage;
    int fStatusCode;
};
