#pragma once

// TBaseRESTContext: one client connection of the REST server as its handlers see it: the
// socket's peer and the credentials of the request being served, and, once the server's
// authentication step accepted them, who the caller is.

#include "net/HTTPAuthorization.h"

#include <QString>

#include <cstdint>

class TBufferedReader;
class TNetSocket;

class TBaseRESTContext {
public:
    TBaseRESTContext(std::uint32_t iID, TNetSocket& iSocket, TBufferedReader& iReader)
        : fID(iID)
        , fSocket(iSocket)
        , fReader(iReader)
    {
    }

    std::uint32_t ID() const { return fID; }
    TNetSocket& Socket() { return fSocket; }
    TBufferedReader& Reader() { return fReader; }

    // The Authorization header's credentials of the current request.
    THTTPCredentials Credentials;
    // Set by the authentication step for the authenticated phases.
    bool Authenticated = false;
    QString UserName;
    int UserID = 0;

private:
    std::uint32_t fID;
    TNetSocket& fSocket;
    TBufferedReader& fReader;
};
