#pragma once

// TSimpleWSServer: the WebSocket side of one document of the REST server. Upgrade()
// performs the opening handshake on a request and serves the upgraded connection until it
// closes; the server keeps the set of its open connections and forwards their events with
// the connection. Destruction disconnects whatever is still open.
//
// Threads: Upgrade and the events on the connection's thread, several connections at
// once; the sending operations from any thread. The set has a lock of its own, never held
// while an event runs.

#include "net/SimpleWSPacket.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <mutex>
#include <set>

class TBufferedReader;
class THTTPRequest;
class THTTPResponse;
class TSimpleWSConnection;

class TSimpleWSServer {
public:
    using TServerConnectionEvent = std::function<void(TSimpleWSServer&, TSimpleWSConnection&)>;
    using TServerPacketReceivedEvent
        = std::function<void(TSimpleWSServer&, TSimpleWSConnection&, const TSimpleWSPacket&)>;
    using TServerTextDataReceivedEvent
        = std::function<void(TSimpleWSServer&, TSimpleWSConnection&, const QString&)>;
    using TServerBinaryDataReceivedEvent
        = std::function<void(TSimpleWSServer&, TSimpleWSConnection&, const QByteArray&)>;

    TSimpleWSServer() = default;
    ~TSimpleWSServer();
    TSimpleWSServer(const TSimpleWSServer&) = delete;
    TSimpleWSServer& operator=(const TSimpleWSServer&) = delete;

    // The handshake of iRequest: 426 (with "Sec-WebSocket-Version: 13") for another version
    // and 400 without a key are left in oResponse for the caller to send, and false comes
    // back. Otherwise the 101 reply is written at once, the connection is served to its end
    // and true comes back; a protocol violation passes on after the closing events.
    bool Upgrade(TBufferedReader& iReader, const THTTPRequest& iRequest, THTTPResponse& oResponse,
        void* iData);

    // Closes the TCP connection of every open connection.
    void DisconnectAll();
    // Queue a packet for one connection (when it is still open), for all but iExceptTo
    // (null for all), or close one.
    void SendTo(TSimpleWSConnection* iConnection, const TSimpleWSPacket& iPacket);
    void Broadcast(const TSimpleWSPacket& iPacket, TSimpleWSConnection* iExceptTo);
    void Disconnect(TSimpleWSConnection* iConnection);
    int ConnectionCount();

    TServerConnectionEvent OnNewConnection;
    TServerConnectionEvent OnConnectionClosed;
    TServerPacketReceivedEvent OnPacketReceived;
    TServerTextDataReceivedEvent OnTextReceived;
    TServerBinaryDataReceivedEvent OnBinaryDataReceived;

    // The Sec-WebSocket-Accept value of a key.
    static QByteArray AcceptValue(const QByteArray& iKey);

private:
    std::mutex fLock;
    std::set<TSimpleWSConnection*> fConnections;
};
