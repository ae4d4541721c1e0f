/*
 * Runs the two directions of an upgraded WebSocket connection on two threads. Execute starts the
 * writer, then parses frames on its own thread until a close frame, the end of the stream or an
 * error. Both sides share the write queue, a single pending pong and the signal flags under
 * fQueueLock; a ping seen by ReadLoop becomes a pong that WriteLoop sends. WriteLoop and the final
 * close frame both go through WriteFrame, which encodes one frame and writes it under fWriteLock.
 */
#include "net/SimpleWSConnection.h"

#include "core/ThreadBody.h"
#include "net/BufferedReader.h"
#include "net/NetError.h"
#include "net/NetSocket.h"

#include "core/ThreadNameRegistry.h"

#include <openssl/rand.h>

#include <chrono>

namespace {

// A graceful end of the connection by the peer, which ends the reader quietly.
class EWSPeerClosed { };

// Passes a limit of a year, so a silent peer is in effect waited for until data, an error or a
// shutdown ends the read.
void ReadBytes(TBufferedReader& iReader, char* oData, std::int64_t iSize)
{
    try {
        iReader.ReadExact(oData, iSize, std::chrono::hours(24 * 365));
    } catch (const ENetServerError&) {
        // On a socket already shut down the failed read is the expected result of Disconnect and
        // ends the reader quietly; otherwise the error passes on.
        if (iReader.Socket().IsShutdown())
            throw EWSPeerClosed();
        throw;
    }
}

// Reads and unmasks payload bytes; iOffset counts from the frame's first payload byte.
void ReadPayload(TBufferedReader& iReader, char* oData, std::int64_t iSize, bool iMasked,
    const unsigned char* iKey, std::int64_t iOffset)
{
    // iOffset keeps the place in the four-byte key when a frame is read in parts: byte 1 of the
    // part starting at 8192 uses iKey[8193 % 4], that is iKey[1].
    ReadBytes(iReader, oData, iSize);
    if (iMasked)
        for (std::int64_t i = 0; i < iSize; ++i)
            oData[i] = static_cast<char>(oData[i] ^ iKey[(iOffset + i) % 4]);
}

} // namespace

// Holds references to the reader and its socket, so both must outlive this object. No thread
// starts before Execute.
TSimpleWSConnection::TSimpleWSConnection(TBufferedReader& iReader, bool iMasking, void* iData)
    : fReader(iReader)
    , fSocket(iReader.Socket())
    , fMasking(iMasking)
    , fData(iData)
    , fIP(fSocket.PeerIP())
    , fPort(fSocket.PeerPort())
{
}

TSimpleWSConnection::~TSimpleWSConnection()
{
    StopWriteThread();
}

void TSimpleWSConnection::SendPacket(const TSimpleWSPacket& iPacket)
{
    std::lock_guard<std::mutex> lock(fQueueLock);
    fWriteQueue.push_back(iPacket);
    // Set under the lock together with the queue, so a notification sent while the writer is busy
    // is not lost: the flag outlasts it.
    fWriteSignalled = true;
    fWriteEvent.notify_one();
}

void TSimpleWSConnection::Disconnect()
{
    fSocket.Shutdown();
}

// Can run twice, from Execute and from the destructor; the second call finds no joinable thread.
void TSimpleWSConnection::StopWriteThread()
{
    {
        std::lock_guard<std::mutex> lock(fQueueLock);
        fStopWriting = true;
        fWriteSignalled = true;
        fWriteEvent.notify_one();
    }
    // Joined after the lock is released, because the writer needs that lock to see fStopWriting.
    if (fWriteThread.joinable())
        fWriteThread.join();
}

void TSimpleWSConnection::Execute()
{
    fWriteThread = StartThread(QStringLiteral("WebSocket Writer"), [this] { WriteLoop(); });
    std::exception_ptr failure;
    try {
        ReadLoop();
    } catch (const EWSPeerClosed&) {
    } catch (...) {
        // Kept rather than thrown at once, so that the writer is stopped and the close frame tried
        // before the caller sees the failure.
        failure = std::current_exception();
    }
    StopWriteThread();
    try {
        if (!fSocket.IsShutdown())
            WriteFrame({ WSOpcode::Close, {} });
    } catch (const Exception&) {
    }
    if (failure)
        std::rethrow_exception(failure);
}

// The message state lives across frames: fragments add to one message until a frame with the final
// bit, and control frames in between leave it alone.
void TSimpleWSConnection::ReadLoop()
{
    bool messageOpen = false;
    bool overflowed = false;
    TSimpleWSPacket message;
    QByteArray chunk(kRXBufferSize, Qt::Uninitialized);
    for (;;) {
        unsigned char head[2];
        try {
            ReadBytes(fReader, reinterpret_cast<char*>(head), 2);
        } catch (const ENetServerError&) {
            // The peer went between frames: a graceful end.
            throw EWSPeerClosed();
        }
        const bool fin = head[0] & 0x80;
        const std::uint8_t opcode = head[0] & 0x0F;
        const bool masked = head[1] & 0x80;
        std::uint64_t length = head[1] & 0x7F;
        // Up to 125 the seven bits are the length; 126 announces two more bytes and 127 eight,
        // high byte first. Extended bytes 0x01 0x2C give 300.
        if (length == 126) {
            unsigned char extended[2];
            ReadBytes(fReader, reinterpret_cast<char*>(extended), 2);
            length = (std::uint64_t(extended[0]) << 8) | extended[1];
        } else if (length == 127) {
            unsigned char extended[8];
            ReadBytes(fReader, reinterpret_cast<char*>(extended), 8);
            length = 0;
            for (unsigned char byte : extended)
                length = (length << 8) | byte;
            // With the top bit refused, the length fits a signed 64-bit value.
            if (length >> 63)
                throw EWSProtocolError(QStringLiteral("Invalid WebSocket frame length"));
        }
        unsigned char key[4] = {};
        if (masked)
            ReadBytes(fReader, reinterpret_cast<char*>(key), 4);

        // Bit 3 marks the control opcodes, 8 to 15. The size is checked before the payload is
        // allocated.
        if (opcode & 0x08) {
            if (!fin)
                throw EWSProtocolError(QStringLiteral("Fragmented WebSocket control frame"));
            if (length > static_cast<std::uint64_t>(kRXBufferSize))
                throw EWSProtocolError(QStringLiteral("WebSocket control frame too large"));
            QByteArray payload(static_cast<qsizetype>(length), Qt::Uninitialized);
            ReadPayload(fReader, payload.data(), payload.size(), masked, key, 0);
            // There is one pong slot: a ping arriving before the last pong was taken replaces its
            // payload, so only the newest is answered. Control frames other than ping and close
            // are read and dropped.
            if (opcode == WSOpcode::Ping) {
                std::lock_guard<std::mutex> lock(fQueueLock);
                fPendingPong = true;
                fPendingPongPayload = payload;
                fWriteSignalled = true;
                fWriteEvent.notify_one();
            } else if (opcode == WSOpcode::Close) {
                return;
            }
            continue;
        }

        // The first frame sets the opcode of the whole message; later fragments must be
        // continuations.
        if (!messageOpen) {
            messageOpen = true;
            overflowed = false;
            message.Opcode = opcode;
            message.Payload.clear();
        } else if (opcode != WSOpcode::Continuation) {
            throw EWSProtocolError(
                QStringLiteral("WebSocket data frame inside a fragmented message"));
        }
        std::uint64_t left = length;
        std::int64_t offset = 0;
        while (left > 0) {
            const std::int64_t part = static_cast<std::int64_t>(
                std::min<std::uint64_t>(left, static_cast<std::uint64_t>(kRXBufferSize)));
            ReadPayload(fReader, chunk.data(), part, masked, key, offset);
            offset += part;
            left -= static_cast<std::uint64_t>(part);
            // The rest of a dropped message is still read, since the next frame header is found
            // only behind its payload.
            if (overflowed)
                continue;
            // Counts over all fragments of the message: 128 parts of 8192 bytes reach 1048576
            // exactly and are kept, one byte more drops the message.
            if (message.Payload.size() + part > kMaxPayloadSize) {
                message.Payload = QByteArray();
                overflowed = true;
                continue;
            }
            message.Payload.append(chunk.constData(), part);
        }
        if (!fin)
            continue;
        messageOpen = false;
        if (overflowed)
            continue;
        // Sees every complete data message, before the text or binary event for the same one.
        if (OnPacketReceived)
            OnPacketReceived(*this, message);
        if (message.Opcode == WSOpcode::Text && OnTextDataReceived)
            OnTextDataReceived(*this, QString::fromUtf8(message.Payload));
        else if (message.Opcode == WSOpcode::Binary && OnBinaryDataReceived)
            OnBinaryDataReceived(*this, message.Payload);
        message.Payload = QByteArray();
    }
}

void TSimpleWSConnection::WriteLoop()
{
    TThreadNameRegistry::NameCurrentThread(
        QStringLiteral("WebSocket Write %1:%2").arg(fIP).arg(fPort));
    // Clears the registered thread name on every way out of the loop.
    struct TForget {
        ~TForget() { TThreadNameRegistry::NameCurrentThread({}); }
    } forget;
    try {
        for (;;) {
            TSimpleWSPacket packet;
            bool have = false;
            {
                std::unique_lock<std::mutex> lock(fQueueLock);
                // Tested before the pong and the queue, so packets still queued at the stop are
                // not sent.
                if (fStopWriting)
                    return;
                // A pong goes ahead of queued packets, so a long queue does not delay it.
                if (fPendingPong) {
                    packet = { WSOpcode::Pong, fPendingPongPayload };
                    fPendingPong = false;
                    fPendingPongPayload.clear();
                    have = true;
                } else if (!fWriteQueue.empty()) {
                    packet = std::move(fWriteQueue.front());
                    fWriteQueue.pop_front();
                    have = true;
                } else {
                    // Clearing the flag loses nothing, as the stop flag, pong and queue were just
                    // found empty under the same lock. The wait ends after a second at the latest
                    // and the loop looks again.
                    fWriteSignalled = false;
                    fWriteEvent.wait_for(
                        lock, std::chrono::milliseconds(1000), [this] { return fWriteSignalled; });
                    fWriteSignalled = false;
                }
            }
            // Written with fQueueLock released, so a slow peer holds up neither SendPacket nor the
            // reader's ping handling.
            if (have)
                WriteFrame(packet);
        }
    } catch (...) {
        // A failed write ends the thread; the reader notices when its own reads fail.
    }
}

void TSimpleWSConnection::WriteFrame(const TSimpleWSPacket& iPacket)
{
    const std::uint64_t length = static_cast<std::uint64_t>(iPacket.Payload.size());
    QByteArray frame;
    // 14 is the largest header: 2 bytes, 8 of extended length and 4 of mask key.
    frame.reserve(static_cast<qsizetype>(length) + 14);
    // 0x80 is the final bit: each packet goes out as one unfragmented frame, a text one starting
    // with 0x81.
    frame.append(static_cast<char>(0x80 | (iPacket.Opcode & 0x0F)));
    const char maskBit = fMasking ? char(0x80) : char(0);
    if (length <= 125) {
        frame.append(static_cast<char>(maskBit | static_cast<char>(length)));
    } else if (length <= 65535) {
        frame.append(static_cast<char>(maskBit | 126));
        frame.append(static_cast<char>(length >> 8));
        frame.append(static_cast<char>(length & 0xFF));
    } else {
        frame.append(static_cast<char>(maskBit | 127));
        for (int shift = 56; shift >= 0; shift -= 8)
            frame.append(static_cast<char>((length >> shift) & 0xFF));
    }
    if (fMasking) {
        unsigned char key[4];
        RAND_bytes(key, 4);
        frame.append(reinterpret_cast<const char*>(key), 4);
        const qsizetype start = frame.size();
        frame.append(iPacket.Payload);
        // Masks the copy inside the frame, leaving the caller's payload as it was.
        for (qsizetype i = 0; i < iPacket.Payload.size(); ++i)
            frame[start + i] = static_cast<char>(frame[start + i] ^ key[i % 4]);
    } else {
        frame.append(iPacket.Payload);
    }
    std::lock_guard<std::mutex> lock(fWriteLock);
    fSocket.Write(frame);
}
