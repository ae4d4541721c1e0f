#pragma once

// TNetSocket: one accepted TCP connection of the server, plain or with TLS, read and
// written in blocking style with deadlines. The descriptor is non-blocking underneath, so
// that a read waits in poll() and Shutdown() from another thread wakes it at once.
//
// Threads: one reader and one writer may use the socket at the same time (the WebSocket
// write thread writes while the connection thread reads); TLS calls are serialised by a
// lock of the socket's own, held only while OpenSSL runs, never while waiting.

#include <QByteArray>
#include <QString>

#include <chrono>
#include <cstdint>
#include <atomic>
#include <mutex>

typedef struct ssl_st SSL;
typedef struct ssl_ctx_st SSL_CTX;

using TNetClock = std::chrono::steady_clock;
using TNetDeadline = TNetClock::time_point;

// The deadline that never comes.
inline TNetDeadline NetNoDeadline()
{
    return TNetDeadline::max();
}
inline TNetDeadline NetDeadlineIn(std::chrono::milliseconds iTime)
{
    return TNetClock::now() + iTime;
}

class TNetSocket {
public:
    // Takes the descriptor; with iTLS, Handshake() must run before any read or write.
    TNetSocket(int iDescriptor, SSL_CTX* iTLS);
    ~TNetSocket();
    TNetSocket(const TNetSocket&) = delete;
    TNetSocket& operator=(const TNetSocket&) = delete;

    // The TLS handshake of a TLS socket; nothing for a plain one. ENetServerError or
    // ENetTimeout when it fails.
    void Handshake(TNetDeadline iDeadline);

    // Up to iMax bytes, waiting until some arrive: the count, 0 when the peer closed its
    // side. ENetTimeout at the deadline, ENetServerError on failure or after Shutdown().
    std::int64_t Read(char* oData, std::int64_t iMax, TNetDeadline iDeadline);
    // Every byte, waiting while the peer does not take them (at most iTimeout without
    // progress); ENetServerError when the connection fails.
    void Write(const char* iData, std::int64_t iSize,
        std::chrono::milliseconds iTimeout = std::chrono::seconds(30));
    void Write(const QByteArray& iData) { Write(iData.constData(), iData.size()); }
    // The two texts one after the other, without joining them first: on a plain socket in
    // one system call as far as the peer takes them.
    void Write(const QByteArray& iFirst, const QByteArray& iSecond,
        std::chrono::milliseconds iTimeout = std::chrono::seconds(30));

    // Ends both directions: a blocked Read() or Write() returns; safe from any thread.
    void Shutdown();
    bool IsShutdown() const;

    bool IsTLS() const { return fSSL != nullptr; }
    int Descriptor() const { return fDescriptor; }
    // Data that TLS read from the socket and has not handed out yet.
    bool HasPendingData();
    const QString& PeerIP() const { return fPeerIP; }
    std::uint16_t PeerPort() const { return fPeerPort; }
    std::uint16_t LocalPort() const { return fLocalPort; }
    // The peer is this machine (127.0.0.0/8 or ::1).
    bool IsLoopbackPeer() const { return fLoopbackPeer; }

private:
    // Waits for the descriptor to be readable (iWrite false) or writable.
    void Wait(bool iWrite, TNetDeadline iDeadline);
    // After a send on a plain socket: counts what went out into ioDone, or waits for room
    // (at most iTimeout); ENetServerError when the send failed otherwise.
    void AfterSend(std::int64_t iSent, std::int64_t& ioDone, std::chrono::milliseconds iTimeout);

    int fDescriptor;
    SSL* fSSL = nullptr;
    std::mutex fSSLLock;
    QString fPeerIP;
    std::uint16_t fPeerPort = 0;
    std::uint16_t fLocalPort = 0;
    bool fLoopbackPeer = false;
    std::atomic<bool> fShutdown { false };
};
