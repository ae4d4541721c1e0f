#pragma once

// TBufferedReader: reads a socket through a buffer, so that the bytes that arrive beyond one
// request (the next request of a keep-alive connection, the first WebSocket frames after an
// upgrade) stay for the next reader.

#include "net/NetSocket.h"

#include <QByteArray>

#include <cstdint>

class TBufferedReader {
public:
    explicit TBufferedReader(TNetSocket& iSocket)
        : fSocket(iSocket)
    {
    }

    TNetSocket& Socket() { return fSocket; }

    // Fills the buffer with what arrives next; false when the peer closed its side.
    bool Fill(TNetDeadline iDeadline);
    // The buffered bytes not taken yet.
    const char* Data() const { return fBuffer.constData() + fStart; }
    std::int64_t Available() const { return fBuffer.size() - fStart; }
    void Consume(std::int64_t iCount);

    // Exactly iSize bytes, waiting at most iIdle for each next part; ENetServerError when
    // the peer closes first, ENetTimeout when it stalls.
    void ReadExact(char* oData, std::int64_t iSize, std::chrono::milliseconds iIdle);

    // From now on no wait lasts beyond iGrace after now plus the time iMinBytesPerSecond
    // allows for the bytes received since: a peer that sends slower than that times out
    // whatever the single waits allow. ClearPace ends it.
    void SetPace(std::chrono::milliseconds iGrace, std::int64_t iMinBytesPerSecond);
    void ClearPace();

private:
    TNetDeadline Paced(TNetDeadline iDeadline) const;

    TNetSocket& fSocket;
    QByteArray fBuffer;
    std::int64_t fStart = 0;
    bool fPaced = false;
    TNetDeadline fPaceEnd {};
    std::int64_t fPaceRate = 0;
    std::int64_t fPaceReceived = 0;
};
