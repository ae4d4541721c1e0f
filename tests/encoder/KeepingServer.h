#pragma once

// A streaming server on loopback that takes one source at a time: it answers the login's
// head with "HTTP/1.0 200 OK" and reads the stream to its end, keeping what came after
// the head when asked to (otherwise only counting it).

#include <QByteArray>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace keepingtest {

class TKeepingServer {
public:
    explicit TKeepingServer(bool iKeep)
        : fKeep(iKeep)
    {
        fListen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (fListen >= 0 && ::bind(fListen, reinterpret_cast<sockaddr*>(&address), length) == 0
            && ::listen(fListen, 4) == 0
            && ::getsockname(fListen, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            Port = ntohs(address.sin_port);
        fThread = std::thread([this] { Serve(); });
    }
    ~TKeepingServer()
    {
        fStop.store(true);
        ::shutdown(fListen, SHUT_RDWR);
        fThread.join();
        ::close(fListen);
    }
    TKeepingServer(const TKeepingServer&) = delete;
    TKeepingServer& operator=(const TKeepingServer&) = delete;

    // 0 when it could not listen.
    std::uint16_t Port = 0;

    // The bytes of the stream so far (all sources one after the other).
    std::int64_t Received() const { return fReceived.load(); }
    QByteArray Kept() const
    {
        std::lock_guard guard(fLock);
        return fKept;
    }

private:
    void Serve()
    {
        std::vector<char> buffer(65536);
        while (!fStop.load()) {
            const int peer = ::accept4(fListen, nullptr, nullptr, SOCK_CLOEXEC);
            if (peer < 0)
                continue;
            QByteArray head;
            ssize_t got = 0;
            while (!head.contains("\r\n\r\n") && (got = ::recv(peer, buffer.data(), 1, 0)) > 0)
                head.append(buffer.data(), got);
            static constexpr char kAnswer[] = "HTTP/1.0 200 OK\r\n\r\n";
            if (::send(peer, kAnswer, sizeof kAnswer - 1, MSG_NOSIGNAL) > 0)
                while ((got = ::recv(peer, buffer.data(), buffer.size(), 0)) > 0) {
                    if (fKeep) {
                        std::lock_guard guard(fLock);
                        fKept.append(buffer.data(), got);
                    }
                    fReceived.fetch_add(got);
                }
            ::close(peer);
        }
    }

    const bool fKeep;
    int fListen = -1;
    std::atomic<bool> fStop { false };
    std::atomic<std::int64_t> fReceived { 0 };
    mutable std::mutex fLock;
    QByteArray fKept;
    std::thread fThread;
};

} // namespace keepingtest
