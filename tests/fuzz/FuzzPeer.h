#pragma once

// The far end of a connection for the targets whose parser reads a socket: a peer thread
// that sends the input while it drains whatever the program sends back (so that neither
// side ever blocks on a full buffer), then closes its sending side and drains on until the
// program closes too or the target ends the run. Inputs of any size pass this way.

#include <QByteArray>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <thread>
#include <utility>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace fuzz {

class TFuzzPeer {
public:
    // Takes iDescriptor (closed when the peer ends) and sends iBytes over it.
    TFuzzPeer(int iDescriptor, QByteArray iBytes)
        : fDescriptor(iDescriptor)
        , fBytes(std::move(iBytes))
        , fThread([this] { Run(); })
    {
    }
    ~TFuzzPeer()
    {
        fStop.store(true);
        if (fThread.joinable())
            fThread.join();
    }
    TFuzzPeer(const TFuzzPeer&) = delete;
    TFuzzPeer& operator=(const TFuzzPeer&) = delete;

    // Waits until the program closed its end.
    void AwaitClose() { fThread.join(); }

    // What the program sent, once the peer ended (after the destructor's join, or when the
    // program closed first).
    std::int64_t ReceivedBytes() const { return fReceived.load(); }

private:
    void Run()
    {
        qsizetype sent = 0;
        bool writing = true;
        char sink[16384];
        while (!fStop.load()) {
            if (writing && sent == fBytes.size()) {
                shutdown(fDescriptor, SHUT_WR);
                writing = false;
            }
            pollfd fd { fDescriptor, static_cast<short>(POLLIN | (writing ? POLLOUT : 0)), 0 };
            if (poll(&fd, 1, 10) < 0 && errno != EINTR)
                break;
            if (fd.revents & POLLIN) {
                const ssize_t count = recv(fDescriptor, sink, sizeof sink, MSG_DONTWAIT);
                if (count == 0 || (count < 0 && errno != EAGAIN && errno != EINTR))
                    break;
                if (count > 0)
                    fReceived.fetch_add(count);
            } else if (fd.revents & (POLLHUP | POLLERR)) {
                break;
            }
            if (writing && (fd.revents & POLLOUT)) {
                const ssize_t count = send(fDescriptor, fBytes.constData() + sent,
                    static_cast<std::size_t>(fBytes.size() - sent), MSG_DONTWAIT | MSG_NOSIGNAL);
                if (count > 0)
                    sent += count;
                else if (count < 0 && errno != EAGAIN && errno != EINTR)
                    writing = false; // the program went away: drain what is left
            }
        }
        close(fDescriptor);
    }

    int fDescriptor;
    QByteArray fBytes;
    std::atomic<bool> fStop { false };
    std::atomic<std::int64_t> fReceived { 0 };
    std::thread fThread;
};

// A connected socket pair with a peer playing iBytes on one end; the program reads the
// other, ProgramEnd (-1 when no pair could be made), and closes it.
class TFuzzSocketPair {
public:
    explicit TFuzzSocketPair(QByteArray iBytes)
    {
        int pair[2];
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0)
            return;
        fProgramEnd = pair[0];
        fPeer = std::make_unique<TFuzzPeer>(pair[1], std::move(iBytes));
    }
    int ProgramEnd() const { return fProgramEnd; }

private:
    int fProgramEnd = -1;
    std::unique_ptr<TFuzzPeer> fPeer;
};

// A listening TCP socket on a free port of the loopback address, for the targets whose
// program side connects.
class TFuzzListener {
public:
    TFuzzListener()
    {
        fDescriptor = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (bind(fDescriptor, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
            || listen(fDescriptor, 16) != 0
            || getsockname(fDescriptor, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            std::abort();
        fPort = ntohs(address.sin_port);
    }
    ~TFuzzListener() { close(fDescriptor); }
    TFuzzListener(const TFuzzListener&) = delete;
    TFuzzListener& operator=(const TFuzzListener&) = delete;

    std::uint16_t Port() const { return fPort; }
    // The next connection, or -1 when none comes within iTimeoutMs.
    int Accept(int iTimeoutMs) const
    {
        pollfd fd { fDescriptor, POLLIN, 0 };
        if (poll(&fd, 1, iTimeoutMs) <= 0)
            return -1;
        return accept4(fDescriptor, nullptr, nullptr, SOCK_CLOEXEC);
    }

private:
    int fDescriptor = -1;
    std::uint16_t fPort = 0;
};

} // namespace fuzz
