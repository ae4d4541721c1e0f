/*
 * Answers the opening handshake and then runs the connection on the caller's thread. The
 * connection is a local object of Upgrade, and its address stays in fConnections while other
 * threads may use it. The sending and closing operations reach connections only through that set,
 * under fLock.
 */
#include "net/SimpleWSServer.h"

#include "net/BufferedReader.h"
#include "net/HTTPRequest.h"
#include "net/HTTPResponse.h"
#include "net/SimpleWSConnection.h"

#include <QCryptographicHash>

TSimpleWSServer::~TSimpleWSServer()
{
    DisconnectAll();
}

// Hashes the key as received, without decoding it, followed by the fixed GUID of the WebSocket
// protocol; the 20 raw SHA-1 bytes become 28 Base64 characters.
QByteArray TSimpleWSServer::AcceptValue(const QByteArray& iKey)
{
    return QCryptographicHash::hash(
        iKey + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11", QCryptographicHash::Sha1)
        .toBase64();
}

bool TSimpleWSServer::Upgrade(
    TBufferedReader& iReader, const THTTPRequest& iRequest, THTTPResponse& oResponse, void* iData)
{
    if (iRequest.Header("Sec-WebSocket-Version") != "13") {
        oResponse.Status = 426;
        oResponse.Reason = QStringLiteral("Upgrade Required");
        oResponse.SetHeader("Sec-WebSocket-Version", "13");
        return false;
    }
    const QByteArray key = iRequest.Header("Sec-WebSocket-Key");
    if (key.isEmpty()) {
        oResponse.Status = 400;
        oResponse.ContentType = "text/plain";
        oResponse.CharSet = "UTF-8";
        oResponse.Body = "Sec-WebSocket-Key header missing";
        return false;
    }
    // The reply is written directly below; the status set here tells the caller what was sent.
    oResponse.Status = 101;
    oResponse.Reason = QStringLiteral("Switching Protocols");
    iReader.Socket().Write("HTTP/1.1 101 Switching Protocols\r\nConnection: Upgrade\r\n"
                           "Upgrade: websocket\r\nSec-WebSocket-Accept: "
        + AcceptValue(key) + "\r\n\r\n");

    TSimpleWSConnection connection(iReader, false, iData);
    connection.OnPacketReceived = [this](TSimpleWSConnection& c, const TSimpleWSPacket& p) {
        if (OnPacketReceived)
            OnPacketReceived(*this, c, p);
    };
    connection.OnTextDataReceived = [this](TSimpleWSConnection& c, const QString& t) {
        if (OnTextReceived)
            OnTextReceived(*this, c, t);
    };
    connection.OnBinaryDataReceived = [this](TSimpleWSConnection& c, const QByteArray& d) {
        if (OnBinaryDataReceived)
            OnBinaryDataReceived(*this, c, d);
    };
    {
        // Registered before OnNewConnection, so its handler can already send; such packets wait in
        // the queue until Execute starts the writer.
        std::lock_guard<std::mutex> lock(fLock);
        fConnections.insert(&connection);
    }
    // Declared after the connection and so destroyed before it: the event still gets a live
    // object, and the address leaves the set before the object dies, also when an exception ends
    // Upgrade.
    struct TClosing {
        TSimpleWSServer& fServer;
        TSimpleWSConnection& fConnection;
        ~TClosing()
        {
            if (fServer.OnConnectionClosed) {
                // An exception leaving a destructor would end the process, so the handler's are
                // dropped here.
                try {
                    fServer.OnConnectionClosed(fServer, fConnection);
                } catch (...) {
                }
            }
            std::lock_guard<std::mutex> lock(fServer.fLock);
            fServer.fConnections.erase(&fConnection);
        }
    } closing { *this, connection };
    if (OnNewConnection)
        OnNewConnection(*this, connection);
    connection.Execute();
    return true;
}

// Only shuts the sockets down, without waiting; each entry leaves the set when its own Upgrade
// call ends.
void TSimpleWSServer::DisconnectAll()
{
    std::lock_guard<std::mutex> lock(fLock);
    for (TSimpleWSConnection* connection : fConnections)
        connection->Disconnect();
}

void TSimpleWSServer::SendTo(TSimpleWSConnection* iConnection, const TSimpleWSPacket& iPacket)
{
    // Held over both the lookup and the use, so the connection cannot be removed and destroyed in
    // between. A pointer not in the set is never dereferenced.
    std::lock_guard<std::mutex> lock(fLock);
    if (fConnections.count(iConnection))
        iConnection->SendPacket(iPacket);
}

void TSimpleWSServer::Broadcast(const TSimpleWSPacket& iPacket, TSimpleWSConnection* iExceptTo)
{
    std::lock_guard<std::mutex> lock(fLock);
    for (TSimpleWSConnection* connection : fConnections)
        if (connection != iExceptTo)
            connection->SendPacket(iPacket);
}

void TSimpleWSServer::Disconnect(TSimpleWSConnection* iConnection)
{
    std::lock_guard<std::mutex> lock(fLock);
    if (fConnections.count(iConnection))
        iConnection->Disconnect();
}

int TSimpleWSServer::ConnectionCount()
{
    std::lock_guard<std::mutex> lock(fLock);
    return static_cast<int>(fConnections.size());
}
