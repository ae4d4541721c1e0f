#pragma once

// The server's end of a connection whose client sends the input, as the REST server hands
// it to its request reader and its WebSocket connections: the socket and the reader over
// it, with the client (a peer thread) on the other end of a socket pair.

#include "FuzzPeer.h"

#include "net/BufferedReader.h"
#include "net/NetSocket.h"

namespace fuzz {

class TFuzzServerConnection {
public:
    explicit TFuzzServerConnection(QByteArray iBytes)
        : fPair(std::move(iBytes))
        , fSocket(fPair.ProgramEnd(), nullptr)
        , fReader(fSocket)
    {
    }
    // False when no socket pair could be made.
    bool Open() const { return fPair.ProgramEnd() >= 0; }
    TNetSocket& Socket() { return fSocket; }
    TBufferedReader& Reader() { return fReader; }

private:
    TFuzzSocketPair fPair;
    TNetSocket fSocket;
    TBufferedReader fReader;
};

} // namespace fuzz
