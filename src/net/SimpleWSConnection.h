#pragma once

// TSimpleWSConnection: one upgraded WebSocket connection. Execute() reads and reassembles
// frames on the calling (connection) thread, answers pings and hands whole messages to the
// events; a write thread of the connection's own sends queued packets and pongs, one whole
// frame at a time. A message over the payload limit is dropped whole and the connection
// stays open; a fragmented or oversized control frame, or a new data frame while a
// fragmented message is open, aborts the connection (EWSProtocolError). When the reader
// ends, the write thread is stopped first and a close frame is the last frame sent.
//
// Threads: Execute and the events on the connection thread; SendPacket and Disconnect from
// any thread.

#include "net/SimpleWSPacket.h"

#include "core/Exception.h"

#include <QString>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class TBufferedReader;
class TNetSocket;

class EWSProtocolError : public Exception {
public:
    using Exception::Exception;
};

class TSimpleWSConnection {
public:
    using TPacketReceivedEvent = std::function<void(TSimpleWSConnection&, const TSimpleWSPacket&)>;
    using TTextDataReceivedEvent = std::function<void(TSimpleWSConnection&, const QString&)>;
    using TBinaryDataReceivedEvent = std::function<void(TSimpleWSConnection&, const QByteArray&)>;

    static constexpr std::int64_t kRXBufferSize = 8192;
    static constexpr std::int64_t kMaxPayloadSize = 1048576;

    // iReader reads the upgraded connection (with what it already buffered); iData is the
    // caller's (the REST server passes the connection context).
    TSimpleWSConnection(TBufferedReader& iReader, bool iMasking, void* iData);
    ~TSimpleWSConnection();
    TSimpleWSConnection(const TSimpleWSConnection&) = delete;
    TSimpleWSConnection& operator=(const TSimpleWSConnection&) = delete;

    // The reader loop, to the close frame or the end of the connection; a graceful close by
    // the peer ends it quietly, other failures pass on after the close frame was tried.
    void Execute();
    // Queues one packet for the write thread.
    void SendPacket(const TSimpleWSPacket& iPacket);
    // Closes the TCP connection, which ends Execute().
    void Disconnect();

    const QString& IP() const { return fIP; }
    std::uint16_t Port() const { return fPort; }
    void* Data() const { return fData; }

    TPacketReceivedEvent OnPacketReceived;
    TTextDataReceivedEvent OnTextDataReceived;
    TBinaryDataReceivedEvent OnBinaryDataReceived;

private:
    void ReadLoop();
    void WriteLoop();
    void WriteFrame(const TSimpleWSPacket& iPacket);
    void StopWriteThread();

    TBufferedReader& fReader;
    TNetSocket& fSocket;
    bool fMasking;
    void* fData;
    QString fIP;
    std::uint16_t fPort;
    std::thread fWriteThread;
    // The write event and the queue with the pending pong, under one lock.
    std::mutex fQueueLock;
    std::condition_variable fWriteEvent;
    bool fWriteSignalled = false;
    bool fStopWriting = false;
    std::deque<TSimpleWSPacket> fWriteQueue;
    bool fPendingPong = false;
    QByteArray fPendingPongPayload;
    // Serialises whole frames on the socket.
    std::mutex fWriteLock;
};
