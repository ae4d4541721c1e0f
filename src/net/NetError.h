#pragma once

// Failures of the server's sockets and of the requests read from them.

#include "core/Exception.h"

// A socket or TLS failure; the connection is dropped.
class ENetServerError : public Exception {
public:
    using Exception::Exception;
};

// A read that did not complete before its deadline.
class ENetTimeout : public ENetServerError {
public:
    using ENetServerError::ENetServerError;
};

// A request that cannot be served: the status and reason of the reply that closes the
// connection (400 malformed, 408 too slow, 413 too large, 501 unsupported).
class EHTTPRequestError : public Exception {
public:
    EHTTPRequestError(int iStatus, const QString& iReason)
        : Exception(iReason)
        , fStatus(iStatus)
    {
    }
    int Status() const { return fStatus; }

private:
    int fStatus;
};
