/*
 * Gives a non-blocking descriptor blocking-style reads and writes, with or without OpenSSL. Each
 * operation tries the system or TLS call first and, when that cannot proceed, goes to Wait, which
 * polls until the descriptor is ready, the deadline passes or the socket is shut down; then the
 * call is tried again. The atomic fShutdown is checked in these loops, so another thread can end
 * them. Calls on fSSL take fSSLLock, which is released before waiting so that a waiting reader
 * does not hold up a writer.
 */
#include "net/NetSocket.h"

#include "net/NetError.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

// Takes the earliest queued error of this thread and clears the others, since SSL_get_error also
// looks at the queue and leftovers would distort the next result.
QString OpenSSLErrorText()
{
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0)
        return QStringLiteral("connection failed");
    char text[256];
    ERR_error_string_n(code, text, sizeof text);
    return QString::fromLatin1(text);
}

int PollTimeout(TNetDeadline iDeadline)
{
    if (iDeadline == NetNoDeadline())
        return 1000; // woken by Shutdown() anyway; the loop looks again
    // Rounds down to whole milliseconds and caps at one second: 2500 ms left gives 1000, and 0.4
    // ms left gives 0, so Wait polls again without pause until the deadline has really passed.
    const auto left
        = std::chrono::duration_cast<std::chrono::milliseconds>(iDeadline - TNetClock::now());
    return left.count() <= 0 ? 0 : static_cast<int>(std::min<long long>(left.count(), 1000));
}

} // namespace

TNetSocket::TNetSocket(int iDescriptor, SSL_CTX* iTLS)
    : fDescriptor(iDescriptor)
{
    fcntl(fDescriptor, F_SETFL, fcntl(fDescriptor, F_GETFL) | O_NONBLOCK);
    const int one = 1;
    // Small writes go out at once instead of being held back until earlier data is acknowledged.
    setsockopt(fDescriptor, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    sockaddr_storage address {};
    socklen_t length = sizeof address;
    if (getpeername(fDescriptor, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        char text[INET6_ADDRSTRLEN] = {};
        if (address.ss_family == AF_INET) {
            const auto* v4 = reinterpret_cast<const sockaddr_in*>(&address);
            inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
            fPeerPort = ntohs(v4->sin_port);
            fLoopbackPeer = (ntohl(v4->sin_addr.s_addr) >> 24) == 127;
        } else if (address.ss_family == AF_INET6) {
            const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&address);
            fPeerPort = ntohs(v6->sin6_port);
            if (IN6_IS_ADDR_V4MAPPED(&v6->sin6_addr)) {
                // An IPv4 client of a listener on every address: shown and judged as IPv4.
                in_addr v4;
                // A mapped address carries the IPv4 address in the last 4 of its 16 bytes, already
                // in network order.
                std::memcpy(&v4, v6->sin6_addr.s6_addr + 12, sizeof v4);
                inet_ntop(AF_INET, &v4, text, sizeof text);
                fLoopbackPeer = (ntohl(v4.s_addr) >> 24) == 127;
            } else {
                inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
                fLoopbackPeer = IN6_IS_ADDR_LOOPBACK(&v6->sin6_addr);
            }
        }
        fPeerIP = QString::fromLatin1(text);
    }
    // getpeername overwrote the length with the size of the address it stored, so the full size is
    // set again.
    length = sizeof address;
    if (getsockname(fDescriptor, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        fLocalPort = address.ss_family == AF_INET
            ? ntohs(reinterpret_cast<const sockaddr_in*>(&address)->sin_port)
            : ntohs(reinterpret_cast<const sockaddr_in6*>(&address)->sin6_port);
    }
    if (iTLS) {
        fSSL = SSL_new(iTLS);
        if (!fSSL) {
            // The destructor does not run when a constructor throws, so the descriptor taken over
            // must be closed here.
            close(fDescriptor);
            throw ENetServerError(OpenSSLErrorText());
        }
        SSL_set_fd(fSSL, fDescriptor);
        // Lets a write that has to be repeated pass its data from a different address, provided
        // the content is the same.
        SSL_set_mode(fSSL, SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
        SSL_set_accept_state(fSSL);
    }
}

TNetSocket::~TNetSocket()
{
    // SSL_set_fd leaves the descriptor with the caller, so SSL_free does not close it and the
    // close below is needed in both cases.
    if (fSSL)
        SSL_free(fSSL);
    close(fDescriptor);
}

void TNetSocket::Wait(bool iWrite, TNetDeadline iDeadline)
{
    for (;;) {
        if (fShutdown)
            throw ENetServerError(QStringLiteral("connection closed"));
        pollfd entry { fDescriptor, static_cast<short>(iWrite ? POLLOUT : POLLIN), 0 };
        const int timeout = PollTimeout(iDeadline);
        const int result = poll(&entry, 1, timeout);
        // Errors and hang-ups count as ready too; the caller's next send, receive or TLS call then
        // reports them.
        if (result > 0)
            return;
        if (result < 0 && errno != EINTR)
            throw ENetServerError(QString::fromLocal8Bit(std::strerror(errno)));
        // A poll that ends with nothing ready may only have reached the one-second cap, so the
        // deadline itself decides.
        if (result == 0 && iDeadline != NetNoDeadline() && TNetClock::now() >= iDeadline)
            throw ENetTimeout(QStringLiteral("timed out"));
    }
}

void TNetSocket::Handshake(TNetDeadline iDeadline)
{
    if (!fSSL)
        return;
    for (;;) {
        int error;
        {
            // The lock covers the OpenSSL call and its SSL_get_error, which must follow directly
            // on the same thread, and ends before Wait.
            std::lock_guard<std::mutex> lock(fSSLLock);
            const int result = SSL_do_handshake(fSSL);
            if (result == 1)
                return;
            error = SSL_get_error(fSSL, result);
        }
        if (error == SSL_ERROR_WANT_READ)
            Wait(false, iDeadline);
        else if (error == SSL_ERROR_WANT_WRITE)
            Wait(true, iDeadline);
        else
            throw ENetServerError(QStringLiteral("TLS handshake failed: ") + OpenSSLErrorText());
    }
}

std::int64_t TNetSocket::Read(char* oData, std::int64_t iMax, TNetDeadline iDeadline)
{
    // OpenSSL takes an int length, so one call asks for at most 1 GiB; a caller may get less than
    // iMax anyway.
    const int chunk = static_cast<int>(std::min<std::int64_t>(iMax, 1 << 30));
    for (;;) {
        if (fShutdown)
            throw ENetServerError(QStringLiteral("connection closed"));
        if (!fSSL) {
            const ssize_t count = recv(fDescriptor, oData, chunk, 0);
            if (count >= 0)
                return count;
            if (errno == EINTR)
                continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                throw ENetServerError(QString::fromLocal8Bit(std::strerror(errno)));
            Wait(false, iDeadline);
            continue;
        }
        int error;
        {
            std::lock_guard<std::mutex> lock(fSSLLock);
            const int count = SSL_read(fSSL, oData, chunk);
            if (count > 0)
                return count;
            error = SSL_get_error(fSSL, count);
        }
        // The peer closed the TLS session in the regular way, reported like the end of a plain
        // connection.
        if (error == SSL_ERROR_ZERO_RETURN)
            return 0;
        // TLS may have to send protocol data before it can read on, so a read can also wait for
        // the socket to become writable.
        if (error == SSL_ERROR_WANT_READ)
            Wait(false, iDeadline);
        else if (error == SSL_ERROR_WANT_WRITE)
            Wait(true, iDeadline);
        else if (error == SSL_ERROR_SYSCALL && ERR_peek_error() == 0)
            return 0; // the peer went without a TLS close
        else
            throw ENetServerError(OpenSSLErrorText());
    }
}

void TNetSocket::Write(const char* iData, std::int64_t iSize, std::chrono::milliseconds iTimeout)
{
    std::int64_t done = 0;
    while (done < iSize) {
        if (fShutdown)
            throw ENetServerError(QStringLiteral("connection closed"));
        // At most 1 MiB per call, so a large TLS write releases the lock between chunks and a
        // reader can get in.
        const int chunk = static_cast<int>(std::min<std::int64_t>(iSize - done, 1 << 20));
        if (!fSSL) {
            // MSG_NOSIGNAL makes a connection closed by the peer an error from send instead of a
            // SIGPIPE that would end the process.
            AfterSend(send(fDescriptor, iData + done, chunk, MSG_NOSIGNAL), done, iTimeout);
            continue;
        }
        int error;
        {
            std::lock_guard<std::mutex> lock(fSSLLock);
            const int count = SSL_write(fSSL, iData + done, chunk);
            if (count > 0) {
                done += count;
                continue;
            }
            error = SSL_get_error(fSSL, count);
        }
        // OpenSSL wants an unfinished write repeated with the same data; done has not moved, so
        // the next round does that. Each wait gets a fresh deadline, so iTimeout limits one wait
        // and not the whole transfer.
        if (error == SSL_ERROR_WANT_WRITE)
            Wait(true, NetDeadlineIn(iTimeout));
        else if (error == SSL_ERROR_WANT_READ)
            Wait(false, NetDeadlineIn(iTimeout));
        else
            throw ENetServerError(OpenSSLErrorText());
    }
}

void TNetSocket::Write(
    const QByteArray& iFirst, const QByteArray& iSecond, std::chrono::milliseconds iTimeout)
{
    if (fSSL) {
        Write(iFirst.constData(), iFirst.size(), iTimeout);
        Write(iSecond.constData(), iSecond.size(), iTimeout);
        return;
    }
    std::int64_t done = 0;
    const std::int64_t first = iFirst.size();
    const std::int64_t total = first + iSecond.size();
    while (done < total) {
        if (fShutdown)
            throw ENetServerError(QStringLiteral("connection closed"));
        iovec parts[2];
        int count = 0;
        // Resumes wherever the last send stopped. With texts of 100 and 1000 bytes, done = 40
        // sends 60 and 1000, while done = 350 leaves one part, starting at 250 of the second and
        // 750 long.
        if (done < first)
            parts[count++] = { const_cast<char*>(iFirst.constData()) + done,
                static_cast<std::size_t>(first - done) };
        const std::int64_t inSecond = std::max<std::int64_t>(done - first, 0);
        if (inSecond < iSecond.size())
            parts[count++] = { const_cast<char*>(iSecond.constData()) + inSecond,
                static_cast<std::size_t>(iSecond.size() - inSecond) };
        msghdr message {};
        message.msg_iov = parts;
        message.msg_iovlen = static_cast<std::size_t>(count);
        AfterSend(sendmsg(fDescriptor, &message, MSG_NOSIGNAL), done, iTimeout);
    }
}

void TNetSocket::AfterSend(
    std::int64_t iSent, std::int64_t& ioDone, std::chrono::milliseconds iTimeout)
{
    if (iSent >= 0) {
        ioDone += iSent;
        return;
    }
    // With ioDone unchanged, the caller's loop sends the same bytes again.
    if (errno == EINTR)
        return;
    if (errno != EAGAIN && errno != EWOULDBLOCK)
        throw ENetServerError(QString::fromLocal8Bit(std::strerror(errno)));
    Wait(true, NetDeadlineIn(iTimeout));
}

bool TNetSocket::HasPendingData()
{
    if (!fSSL)
        return false;
    // Such data is already out of the kernel, so poll() on the descriptor would not announce it.
    std::lock_guard<std::mutex> lock(fSSLLock);
    return SSL_pending(fSSL) > 0;
}

void TNetSocket::Shutdown()
{
    // The flag is set before the descriptor is shut down, so a thread woken from poll() finds it
    // set; a second call does nothing.
    if (fShutdown.exchange(true))
        return;
    // Only the destructor closes the descriptor, so its number cannot be reused while another
    // thread is still polling it.
    shutdown(fDescriptor, SHUT_RDWR);
}

bool TNetSocket::IsShutdown() const
{
    return fShutdown;
}
