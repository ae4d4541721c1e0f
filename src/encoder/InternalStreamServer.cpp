/*
 * Pipes samples through an external encoder process and serves the output to HTTP listeners, all
 * from one thread. The constructor opens the port, starts the encoder and then the thread; each
 * round of Run feeds the encoder from the ring, distributes its output and serves the sockets.
 * PushSamples is called from outside that thread and touches only the ring. fClients and fBurst
 * have no lock: they belong to the thread until the destructor has joined it. When the encoder
 * fails, the loop reports it and ends.
 */
#include "encoder/InternalStreamServer.h"

#include "core/ThreadBody.h"
#include "encoder/PosixRoutines.h"

#include "audio/PCM16.h"

#include "core/Exception.h"
#include "core/ThreadNameRegistry.h"
#include "core/Translate.h"

#include "platform/process/ChildProcess.h"

#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Seconds of samples the ring holds for the encoder.
constexpr std::uint32_t kRingSeconds = 10;
// Samples handed to the encoder at a time.
constexpr std::size_t kFeedSamples = 8192;
// How long the encoder may refuse its input before it counts as hung.
constexpr int kEncoderTimeoutMs = 10000;
// A request head longer than this, or slower than the time below, is refused.
constexpr qsizetype kMaxRequestBytes = 8192;
constexpr auto kRequestTimeout = std::chrono::seconds(10);
// The kernel's send buffer per listener: small, so a slow listener shows in our own
// buffer soon and is dropped there.
constexpr int kSocketSendBuffer = 16384;
// The longest wait in poll while the ring is empty. New samples and a stop request do not wake
// poll, so this bounds how late they are noticed there.
constexpr int kWaitMs = 10;

} // namespace

// One connection, in one of three states: reading the request head (both flags false), streaming,
// or sending a final answer before closing. It owns its socket, so erasing it from fClients also
// closes the connection.
struct TInternalStreamServer::TClient {
    int Fd = -1;
    bool Streaming = false;
    QByteArray Request;
    QByteArray Pending;
    qsizetype Sent = 0; // of Pending
    bool CloseAfterSend = false;
    // Applies only until the request head is complete.
    std::chrono::steady_clock::time_point Deadline;
    ~TClient() { CloseFd(Fd); }
    qsizetype Waiting() const { return Pending.size() - Sent; }
};

// The ring is sized for two channels: a rate of 44100 gives 10 * 44100 * 2 = 882000 samples. A
// rate of 0 counts as 1, so the ring is not empty.
TInternalStreamServer::TInternalStreamServer(const TRequest& iRequest, TFailedCallback iFailed)
    : fRequest(iRequest)
    , fFailed(std::move(iFailed))
    , fRing(std::size_t(kRingSeconds) * std::max<std::uint32_t>(iRequest.Rate, 1) * 2)
    , fProcess(std::make_unique<TChildProcess>())
{
    // Done before the encoder starts, so that a port already taken throws without a process having
    // been launched.
    Listen(iRequest);
    // The destructor does not run when a constructor throws, so the error paths here close the
    // listening socket themselves.
    if (iRequest.Encoder.isEmpty() || iRequest.Encoder.first().isEmpty()) {
        CloseFd(fListen);
        throw Exception(_("No encoder command"));
    }
    // The result is 0 or an errno value; ENOENT is worded as a missing program.
    const int error = fProcess->Start(
        iRequest.Encoder, TChildProcess::TStream::Pipe, TChildProcess::TStream::Discard);
    if (error != 0) {
        CloseFd(fListen);
        throw Exception(_("Error starting encoding process \"%1\": %2")
                            .arg(iRequest.Encoder.join(u' '),
                                error == ENOENT ? _("%1 missing?").arg(iRequest.Encoder.first())
                                                : ErrnoText(error)));
    }
    // Started last, because Run uses the socket and the process at once.
    fThread = StartThread(QStringLiteral("Stream Server"), [this] { Run(); });
}

TInternalStreamServer::~TInternalStreamServer()
{
    // The join must come before the rest, since the thread uses the clients, the socket and the
    // process without a lock. It waits for the round in progress.
    fStop.store(true, std::memory_order_release);
    if (fThread.joinable())
        fThread.join();
    fClients.clear();
    CloseFd(fListen);
    fProcess->Kill();
}

void TInternalStreamServer::Listen(const TRequest& iRequest)
{
    const QByteArray host = iRequest.Address.trimmed().isEmpty()
        ? QByteArray("127.0.0.1")
        : iRequest.Address.trimmed().toUtf8();
    const QByteArray port = QByteArray::number(iRequest.Port);
    addrinfo hints {};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const int lookup = ::getaddrinfo(host.constData(), port.constData(), &hints, &found);
    if (lookup != 0)
        throw Exception(QStringLiteral("%1: %2").arg(QStringLiteral("BASS_Encode_ServerInit"),
            QString::fromLocal8Bit(gai_strerror(lookup))));
    int error = 0;
    // The first address that binds and listens is used and the rest are ignored, so a name with
    // both an IPv6 and an IPv4 address is served on one of them. The last error is kept for the
    // message when none works.
    for (addrinfo* a = found; a && fListen < 0; a = a->ai_next) {
        // Non-blocking, because AcceptClients calls accept until it fails; close-on-exec, so that
        // the encoder process does not inherit the port.
        int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0) {
            error = errno;
            continue;
        }
        // Lets a reconnect bind the port again while old connections are still in TIME_WAIT.
        const int on = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
        if (::bind(fd, a->ai_addr, a->ai_addrlen) != 0 || ::listen(fd, 16) != 0) {
            // Saved before CloseFd, which may change errno.
            error = errno;
            CloseFd(fd);
            continue;
        }
        fListen = fd;
    }
    ::freeaddrinfo(found);
    if (fListen < 0)
        throw Exception(QStringLiteral("%1: %2").arg(
            QStringLiteral("BASS_Encode_ServerInit"), ErrnoText(error)));
    // Reads back the bound port: for port 0 the system picks one, and fPort must hold that.
    sockaddr_storage bound {};
    socklen_t length = sizeof(bound);
    if (::getsockname(fListen, reinterpret_cast<sockaddr*>(&bound), &length) == 0)
        fPort
            = ntohs(bound.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port
                                                : reinterpret_cast<sockaddr_in*>(&bound)->sin_port);
}

void TInternalStreamServer::PushSamples(const float* iSamples, std::uint32_t iCount) noexcept
{
    // Called from the connection's DSP callback, so it must not wait for the encoder or a
    // listener.
    fRing.Push(iSamples, iCount, 2);
}

void TInternalStreamServer::Fail(const QString& iReason)
{
    // Set before the callback, so that the loop is already bound to end when the receiver reacts
    // by destroying the server.
    fStop.store(true, std::memory_order_release);
    if (fFailed)
        fFailed(iReason);
}

// Moves everything in the ring to the encoder in blocks. True means that less than one stereo pair
// is left; false means that a write failed, which Run treats as the end of the encoder.
bool TInternalStreamServer::FeedEncoder()
{
    std::vector<std::int16_t> pcm(kFeedSamples);
    for (;;) {
        const float* samples = nullptr;
        std::size_t count = std::min(fRing.Peek(samples), kFeedSamples);
        // Keeps left and right samples paired: 4097 become 4096, and a single sample becomes 0 and
        // waits for its partner.
        count -= count % 2;
        if (count == 0)
            return true;
        FloatsToPCM16(samples, pcm.data(), count);
        // A sample is two bytes, hence count * 2. The callback takes the encoder's output during
        // the write; with that pipe full, the encoder could stop reading its input and both sides
        // would wait.
        if (!fProcess->Write(reinterpret_cast<const char*>(pcm.data()), count * 2,
                kEncoderTimeoutMs, [this] { Distribute(fProcess->ReadOutput()); }))
            return false;
        fRing.Consume(count);
    }
}

void TInternalStreamServer::Distribute(const QByteArray& iData)
{
    if (iData.isEmpty())
        return;
    // Holds the latest output as the start for new listeners. With a limit of 4000, 3900 bytes
    // held and 300 added, the oldest 200 are removed.
    fBurst.append(iData);
    if (fBurst.size() > qsizetype(fRequest.BurstBytes))
        fBurst.remove(0, fBurst.size() - qsizetype(fRequest.BurstBytes));
    // Clients whose request is still incomplete get nothing here; they start from fBurst, which
    // includes this data.
    for (auto& client : fClients)
        if (client->Streaming)
            client->Pending.append(iData);
}

void TInternalStreamServer::AcceptClients()
{
    // Takes the whole queue; accept fails with EAGAIN once it is empty, which ends the loop
    // without a warning.
    for (;;) {
        int fd = ::accept4(fListen, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            const int error = errno;
            if (error == EMFILE || error == ENFILE || error == ENOBUFS || error == ENOMEM) {
                // The connection stays queued; trying again at once would only spin.
                fDescriptorFailures.fetch_add(1, std::memory_order_relaxed);
                // Until this time ServeClients neither polls the listening socket nor calls this
                // method.
                fAcceptPausedUntil = std::chrono::steady_clock::now()
                    + std::chrono::milliseconds(kAcceptBackoffMs);
                // Only the first failure of a shortage is reported; the flag stays set until an
                // accept succeeds.
                if (!fOutOfDescriptors && fRequest.Warning)
                    fRequest.Warning(_("Streaming server on port %1: no file descriptor left for a "
                                       "listener (%2); accepting paused")
                                         .arg(fPort)
                                         .arg(ErrnoText(error)));
                fOutOfDescriptors = true;
            }
            return;
        }
        if (fOutOfDescriptors) {
            fOutOfDescriptors = false;
            if (fRequest.Warning)
                fRequest.Warning(
                    _("Streaming server on port %1: accepting listeners again").arg(fPort));
        }
        // Connections that are still sending their request count as well. With a limit of 100, the
        // next one gets the 503 answer while 100 are held.
        if (fRequest.MaxListeners > 0 && fClients.size() >= std::size_t(fRequest.MaxListeners)) {
            static const char kFull[] = "HTTP/1.0 503 Service Unavailable\r\nConnection: "
                                        "close\r\nContent-Length: 0\r\n\r\n";
            ::send(fd, kFull, sizeof(kFull) - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
            CloseFd(fd);
            continue;
        }
        const int size = kSocketSendBuffer;
        ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &size, sizeof(size));
        auto client = std::make_unique<TClient>();
        // From here on the client closes the descriptor.
        client->Fd = fd;
        client->Deadline = std::chrono::steady_clock::now() + kRequestTimeout;
        fClients.push_back(std::move(client));
    }
}

void TInternalStreamServer::ServeClients(int iWaitMs)
{
    // Entry 0 is the listening socket; the clients follow in their present order.
    std::vector<pollfd> entries;
    const bool accepting = std::chrono::steady_clock::now() >= fAcceptPausedUntil;
    entries.push_back({ fListen, static_cast<short>(accepting ? POLLIN : 0), 0 });
    // A streaming client with nothing to send asks for no event, as a writable socket would end
    // every wait at once. POLLERR and POLLHUP are reported regardless.
    for (const auto& client : fClients)
        entries.push_back({ client->Fd,
            static_cast<short>(client->Streaming || client->CloseAfterSend
                    ? (client->Waiting() > 0 ? POLLOUT : 0)
                    : POLLIN),
            0 });
    ::poll(entries.data(), entries.size(), iWaitMs);

    if (accepting && (entries[0].revents & POLLIN))
        AcceptClients();
    const auto now = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < fClients.size(); ++i) {
        TClient& client = *fClients[i];
        // Clients that AcceptClients has just added were not polled and have no entry. Their
        // request is read all the same, because recv does not block.
        const short events = i + 1 < entries.size() ? entries[i + 1].revents : 0;
        bool drop = false;
        if (!client.Streaming && !client.CloseAfterSend) {
            char buffer[2048];
            for (;;) {
                const ssize_t got = ::recv(client.Fd, buffer, sizeof(buffer), 0);
                if (got > 0) {
                    client.Request.append(buffer, static_cast<qsizetype>(got));
                    continue;
                }
                if (got == 0 || (errno != EAGAIN && errno != EINTR))
                    drop = true;
                break;
            }
            // An empty line ends the head; bare line feeds are accepted too.
            if (client.Request.contains("\r\n\r\n") || client.Request.contains("\n\n")) {
                if (client.Request.startsWith("GET ")) {
                    client.Streaming = true;
                    // The burst goes out right behind the header, and Distribute appends later
                    // output to it.
                    client.Pending = "HTTP/1.0 200 OK\r\nContent-Type: " + fRequest.ContentType
                        + "\r\nCache-Control: no-cache\r\nConnection: close\r\n\r\n" + fBurst;
                } else {
                    client.CloseAfterSend = true;
                    client.Pending = "HTTP/1.0 405 Method Not Allowed\r\nConnection: close\r\n"
                                     "Content-Length: 0\r\n\r\n";
                }
                // A client may send its request and then close its sending side, which recv
                // reports as 0; it is still answered.
                drop = false;
            } else if (client.Request.size() > kMaxRequestBytes || now > client.Deadline) {
                drop = true;
            }
        } else if (events & (POLLERR | POLLHUP)) {
            // Nothing is read from the socket after the request, so a lost listener shows through
            // these flags, a failed send or a full buffer.
            drop = true;
        }
        if (!drop && client.Waiting() > 0) {
            // Without MSG_NOSIGNAL, sending to a closed connection would raise SIGPIPE, which by
            // default ends the whole program.
            const ssize_t sent = ::send(client.Fd, client.Pending.constData() + client.Sent,
                static_cast<std::size_t>(client.Waiting()), MSG_NOSIGNAL | MSG_DONTWAIT);
            if (sent > 0)
                client.Sent += sent;
            else if (sent < 0 && errno != EAGAIN && errno != EINTR)
                drop = true;
            if (client.Sent == client.Pending.size()) {
                client.Pending.clear();
                client.Sent = 0;
            } else if (client.Sent > 65536) {
                // Removing the sent part moves the rest of the buffer, so it is not done after
                // each partial send.
                client.Pending.remove(0, client.Sent);
                client.Sent = 0;
            }
        }
        if (client.CloseAfterSend && client.Waiting() == 0)
            drop = true;
        // Checked after the send, so only what the kernel did not take counts. Dropping the slow
        // listener bounds its memory and leaves the others undisturbed.
        if (client.Streaming && client.Waiting() > qsizetype(fRequest.BufferBytes))
            drop = true;
        if (drop) {
            fClients.erase(fClients.begin() + static_cast<std::ptrdiff_t>(i));
            // The next client has moved into this place. At index 0 the unsigned value wraps
            // around, and the loop's increment brings it back to 0.
            --i;
        }
    }
    // Clients that are not streaming yet, or are being refused, are left out.
    fClientCount.store(static_cast<int>(std::count_if(fClients.begin(), fClients.end(),
                           [](const auto& iClient) { return iClient->Streaming; })),
        std::memory_order_relaxed);
}

void TInternalStreamServer::Run()
{
    TThreadNameRegistry::NameCurrentThread(QStringLiteral("InternalStreamServer"));
    while (!fStop.load(std::memory_order_acquire)) {
        if (!FeedEncoder()) {
            Fail(_("Encoder process died"));
            break;
        }
        Distribute(fProcess->ReadOutput());
        if (!fProcess->IsRunning()) {
            Distribute(fProcess->ReadOutput());
            Fail(_("Encoder process died"));
            break;
        }
        // With a stereo pair waiting, poll returns at once so that the encoder is fed again
        // without delay; otherwise the wait keeps the loop from spinning.
        ServeClients(fRing.Available() >= 2 ? 0 : kWaitMs);
    }
    TThreadNameRegistry::NameCurrentThread({});
}
