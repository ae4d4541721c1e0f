#pragma once

// TInternalStreamServer: serves an encoded stream to listeners itself, over HTTP on a TCP
// port of this computer, without a streaming server in between.
//
// The encoder program (started from its argument vector, never through a shell) reads raw
// stereo 16-bit samples on its standard input; what it writes goes to every listener. A
// listener sends any GET request and gets "200 OK" with the stream's content type, the
// last BurstBytes of the stream at once and the rest as it comes. A listener that takes
// the stream slower than it comes (more than BufferBytes wait for it) is dropped, so one
// slow listener never holds up the others or the encoder. Only the address given is
// listened on; an empty address is this computer only (loopback).
//
// At most MaxListeners connections are held at once (0: no limit); one more is answered
// "503 Service Unavailable" and closed. When the process has no file descriptor left for
// a new connection, the server stops accepting for kAcceptBackoffMs instead of trying
// again at once, says so once through the warning callback, and once more when it
// accepts again.
//
// The mixing thread pushes samples into a ring (never blocks); one thread of the server's
// own feeds the encoder, accepts listeners and sends. The destructor stops it and ends the
// encoder.

#include "encoder/EncoderSampleRing.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

class TChildProcess;

class TInternalStreamServer {
public:
    struct TRequest {
        QString Address; // empty: loopback
        std::uint16_t Port = 8000;
        QStringList Encoder; // program first
        QByteArray ContentType;
        std::uint32_t Rate = 44100; // of the stereo samples pushed
        std::size_t BufferBytes = 40000;
        std::size_t BurstBytes = 4000;
        int MaxListeners = 100;
        // A condition worth a warning in the log; on the server's thread.
        std::function<void(const QString& iText)> Warning;
    };
    // The encoder ended or failed; called once, on the server's thread.
    using TFailedCallback = std::function<void(const QString& iReason)>;

    // How long accepting pauses when the process is out of file descriptors.
    static constexpr int kAcceptBackoffMs = 500;

    // Listens and starts the encoder; raises Exception "BASS_Encode_ServerInit: <reason>"
    // when the address cannot be listened on, and "Error starting encoding process ..."
    // when the encoder cannot start. Nothing is left running then.
    TInternalStreamServer(const TRequest& iRequest, TFailedCallback iFailed);
    ~TInternalStreamServer();
    TInternalStreamServer(const TInternalStreamServer&) = delete;
    TInternalStreamServer& operator=(const TInternalStreamServer&) = delete;

    // Mixing thread: iCount interleaved stereo samples.
    void PushSamples(const float* iSamples, std::uint32_t iCount) noexcept;

    // The listeners being served now. // any thread
    int ClientCount() const { return fClientCount.load(std::memory_order_relaxed); }
    std::uint16_t Port() const { return fPort; }
    // Connections that could not be taken for want of a file descriptor. // any thread
    int DescriptorFailures() const { return fDescriptorFailures.load(std::memory_order_relaxed); }

private:
    struct TClient;
    void Listen(const TRequest& iRequest);
    void Run();
    // Feeds what waits in the ring to the encoder; false when the encoder is gone.
    bool FeedEncoder();
    void Distribute(const QByteArray& iData);
    void ServeClients(int iWaitMs);
    // Takes the connections waiting at the listening socket.
    void AcceptClients();
    void Fail(const QString& iReason);

    TRequest fRequest;
    TFailedCallback fFailed;
    TEncoderSampleRing fRing;
    std::unique_ptr<TChildProcess> fProcess;
    int fListen = -1;
    std::uint16_t fPort = 0;
    std::vector<std::unique_ptr<TClient>> fClients;
    QByteArray fBurst;
    std::atomic<int> fClientCount { 0 };
    std::atomic<int> fDescriptorFailures { 0 };
    // Until then nothing is accepted (out of file descriptors).
    std::chrono::steady_clock::time_point fAcceptPausedUntil {};
    bool fOutOfDescriptors = false;
    std::atomic<bool> fStop { false };
    std::thread fThread;
};
