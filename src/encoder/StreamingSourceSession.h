#pragma once

// TStreamingSourceSession: one source connection to a streaming server. It opens the TCP
// connection, sends the source login (an HTTP PUT with Basic credentials, the Shoutcast
// v1 password line followed by the stream headers, or the Ultravox 2.1 handshake of a
// Shoutcast v2 server, encoder/UltravoxMessage.h), waits for the server's consent, then starts the
// encoder program from its argument vector (never through a shell) and pumps: raw stereo 16-bit
// samples from the audio ring to the encoder's standard input, the encoder's standard output to the
// server (in Ultravox data messages for a v2 server, with the stream titles between them).
//
// The audio side: PushSamples is called on the audio library's mixing thread; it only
// converts into a ring allocated up front and never blocks (a full ring drops the
// newest samples). Everything else runs on the session's pump thread.
//
// The destructor stops the pump, ends the encoder (end of input, then SIGTERM, then
// SIGKILL) and reaps it, so no encoder process outlives its session. No wait on the
// server outlasts a stop: every wait on the socket looks at the stop (and the login at the
// request's cancel flag) in short steps, and the login as a whole has a time limit.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include <sys/types.h>

class TStreamingSourceSession {
public:
    enum TLogin : std::uint8_t { slHTTP, slShoutcastV1, slShoutcastV2 };

    struct TRequest {
        QString Host;
        std::uint16_t Port = 0;
        TLogin Login = slHTTP;
        // slHTTP: the whole request head ending in an empty line. slShoutcastV1: the
        // password line, then the header lines sent after the server's "OK2".
        QByteArray Head;
        QByteArray ShoutcastHeaders;
        // slShoutcastV2: the stream ID and credentials of the login, the set-up messages
        // (type and payload) sent after it, and the type of the data messages.
        QByteArray StreamID;
        QByteArray User;
        QByteArray Password;
        std::vector<std::pair<std::uint16_t, QByteArray>> Setup;
        std::uint16_t DataType = 0;
        QStringList Encoder; // program first
        // Shown in messages instead of the head (which carries the password).
        QString ServerText;
        // The whole connect and login, whatever the server sends meanwhile.
        int LoginTimeoutMs = 10000;
        // When set, the connect and login give up as soon as it turns true (the owner is
        // going away); it must outlive the constructor.
        const std::atomic<bool>* Cancel = nullptr;
    };

    // Connects, logs in and starts the encoder; raises Exception with the reason when one
    // of them fails, leaving nothing running. A server's answer in the reason is cut and
    // its control characters escaped.
    explicit TStreamingSourceSession(const TRequest& iRequest);
    ~TStreamingSourceSession();
    TStreamingSourceSession(const TStreamingSourceSession&) = delete;
    TStreamingSourceSession& operator=(const TStreamingSourceSession&) = delete;

    // False once the encoder ended or the server dropped the connection.
    bool IsActive() const { return fActive.load(std::memory_order_acquire); }
    // Why the session is no longer active.
    QString FailureText() const;
    pid_t ProcessId() const { return fPid; }

    // Sends a stream title inside the stream, where the login carries titles there (a
    // v2 server); ignored otherwise. Any thread.
    void SendTitle(const QByteArray& iTitle);

    // Mixing thread: iSampleCount interleaved stereo float samples.
    void PushSamples(const float* iSamples, std::uint32_t iSampleCount) noexcept;
    // The samples pushed that the encoder has not taken yet. Any thread.
    std::size_t QueuedSamples() const noexcept
    {
        const std::size_t size = fRing.size();
        return (fWritePos.load(std::memory_order_acquire) + size
                   - fReadPos.load(std::memory_order_acquire))
            % size;
    }

private:
    using TDeadline = std::chrono::steady_clock::time_point;
    // Whether the session or its login is to end.
    bool Stopping() const;
    // Until the file is ready, the deadline passed or Stopping.
    bool WaitFd(int iFd, short iEvents, TDeadline iDeadline) const;
    bool WaitSocket(short iEvents, TDeadline iDeadline) const;
    // Waits for the socket as WaitSocket; raises Exception when it is not ready.
    void AwaitSocket(short iEvents);
    bool SendAll(const char* iData, std::size_t iLength, TDeadline iDeadline);
    void Connect(const TRequest& iRequest);
    void Login(const TRequest& iRequest);
    void LoginUltravox(const TRequest& iRequest);
    // Sends one Ultravox message and answers the payload of the server's reply to it,
    // raising when the server refuses.
    QByteArray Exchange(std::uint16_t iType, const QByteArray& iPayload);
    // Sends encoder output: as it stands, or in Ultravox data messages.
    bool SendStream(const char* iData, std::size_t iLength);
    void StartEncoder(const QStringList& iArguments);
    void Pump();
    void Fail(const QString& iReason);
    void StopEncoder();
    QByteArray ReadLine();

    QString fServerText;
    const std::atomic<bool>* fCancel = nullptr;
    TDeadline fLoginDeadline;
    TLogin fLogin = slHTTP;
    std::uint16_t fDataType = 0;
    int fMaxPayload = 0;
    std::uint16_t fTitleID = 0;
    QByteArray fReceived;
    std::mutex fTitleLock;
    std::vector<QByteArray> fTitles;
    int fSocket = -1;
    int fEncoderIn = -1;
    int fEncoderOut = -1;
    pid_t fPid = -1;
    std::vector<std::int16_t> fRing;
    std::atomic<std::size_t> fWritePos { 0 };
    std::atomic<std::size_t> fReadPos { 0 };
    std::atomic<bool> fActive { false };
    std::atomic<bool> fStop { false };
    mutable std::mutex fFailureLock;
    QString fFailure;
    std::thread fPump;
};
