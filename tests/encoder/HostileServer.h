#pragma once

// A streaming server of the test's own on loopback that misbehaves towards one source: it
// consents and then sends header lines without end (as fast as it can, or one every 20
// ms), or refuses with an answer of 8 KB full of control characters.

#include <QByteArray>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace hostiletest {

using namespace std::chrono_literals;

// A listening socket on a free port of the loopback address.
inline int ListenOnLoopback(std::uint16_t& oPort)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    oPort = ntohs(address.sin_port);
    ::listen(fd, 4);
    return fd;
}

class THostileServer {
public:
    enum TKind { hkFlood, hkDrip, hkLongRefusal };

    explicit THostileServer(TKind iKind)
    {
        fListen = ListenOnLoopback(Port);
        fThread = std::thread([this, iKind] {
            const int client = ::accept(fListen, nullptr, nullptr);
            if (client < 0)
                return;
            fClient = client;
            if (iKind == hkLongRefusal) {
                QByteArray answer = "HTTP/1.0 403 ";
                for (int i = 0; answer.size() < 8190; ++i)
                    answer += i % 10 == 0 ? QByteArray("\x1b[31m\t\x07") : QByteArray("denied ");
                Send(answer + "\r\n");
            } else {
                Send("HTTP/1.0 200 OK\r\n");
                while (!fStop && Send("X-Filler: more and more\r\n")) {
                    ++Lines;
                    if (iKind == hkDrip)
                        std::this_thread::sleep_for(20ms);
                }
            }
            while (!fStop)
                std::this_thread::sleep_for(10ms);
        });
    }
    ~THostileServer()
    {
        Close();
        fThread.join();
        if (fClient >= 0)
            ::close(fClient);
        ::close(fListen);
    }
    THostileServer(const THostileServer&) = delete;
    THostileServer& operator=(const THostileServer&) = delete;

    // Ends the connection, which ends any wait of the client on it.
    void Close()
    {
        fStop = true;
        ::shutdown(fListen, SHUT_RDWR);
        if (fClient >= 0)
            ::shutdown(fClient, SHUT_RDWR);
    }

    std::uint16_t Port = 0;
    std::atomic<int> Lines { 0 };

private:
    bool Send(const QByteArray& iData)
    {
        return ::send(fClient, iData.constData(), std::size_t(iData.size()), MSG_NOSIGNAL)
            == iData.size();
    }
    int fListen = -1;
    std::atomic<int> fClient { -1 };
    std::atomic<bool> fStop { false };
    std::thread fThread;
};

} // namespace hostiletest
