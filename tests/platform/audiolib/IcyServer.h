#pragma once

// A small ICY (HTTP) server on loopback for the internet stream tests.

#include <QByteArray>
#include <QString>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace audiolibtest {

// Serves one client: the file with an ICY metadata block every kMetaInt bytes, titled
// "One" for the first six blocks (about 5 s of the test file) and "Two" after them.
// With iStallAfter, it stops sending after that many bytes of the file (whole blocks)
// for iStallMs, then closes the connection: a stream that stalls and then breaks. With
// iStallMs kHoldOpen it sends nothing more and keeps the connection open until it is
// destroyed: the client's read time-out ends the stream. With iResume, it sends the rest
// after the stall on the same connection instead: a stream that stalls and recovers.
class TIcyServer {
public:
    static constexpr int kMetaInt = 8192;
    static constexpr int kHoldOpen = -1;

    explicit TIcyServer(
        QByteArray iData, qsizetype iStallAfter = -1, int iStallMs = 0, bool iResume = false)
        : fData(std::move(iData))
        , fStallAfter(iStallAfter)
        , fStallMs(iStallMs)
        , fResume(iResume)
    {
        fSocket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr {};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        ::bind(fSocket, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fSocket, 1);
        socklen_t len = sizeof addr;
        ::getsockname(fSocket, reinterpret_cast<sockaddr*>(&addr), &len);
        fPort = ntohs(addr.sin_port);
        fThread = std::thread([this] { Serve(); });
    }
    ~TIcyServer()
    {
        fStop = true;
        ::shutdown(fSocket, SHUT_RDWR);
        ::close(fSocket);
        fThread.join();
    }
    QString URL() const { return QString("http://127.0.0.1:%1/stream").arg(fPort); }

private:
    void Serve()
    {
        const int client = ::accept(fSocket, nullptr, nullptr);
        if (client < 0)
            return;
        char request[4096];
        QByteArray head;
        while (!head.contains("\r\n\r\n")) {
            const ssize_t n = ::recv(client, request, sizeof request, 0);
            if (n <= 0)
                break;
            head.append(request, n);
        }
        const QByteArray response
            = "HTTP/1.0 200 OK\r\nContent-Type: audio/mpeg\r\nicy-name: Quorvane Test\r\n"
              "icy-metaint: "
            + QByteArray::number(kMetaInt) + "\r\n\r\n";
        bool ok = Send(client, response);
        int block = 0;
        for (qsizetype at = 0; ok && at < fData.size(); at += kMetaInt, ++block) {
            ok = Send(client, fData.mid(at, kMetaInt));
            if (!ok || at + kMetaInt >= fData.size())
                break;
            QByteArray meta = "StreamTitle='" + QByteArray(block < 6 ? "One" : "Two") + "';";
            const int units = static_cast<int>((meta.size() + 15) / 16);
            meta = char(units) + meta.leftJustified(units * 16, '\0');
            ok = Send(client, meta);
            if (fStallAfter >= 0 && at + kMetaInt >= fStallAfter) {
                const auto until
                    = std::chrono::steady_clock::now() + std::chrono::milliseconds(fStallMs);
                while (
                    !fStop && (fStallMs == kHoldOpen || std::chrono::steady_clock::now() < until))
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                if (!fResume || fStop)
                    break;
                fStallAfter = -1;
            }
        }
        ::close(client);
    }
    static bool Send(int iSocket, const QByteArray& iData)
    {
        for (qsizetype done = 0; done < iData.size();) {
            const ssize_t n = ::send(iSocket, iData.constData() + done,
                static_cast<size_t>(iData.size() - done), MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            done += n;
        }
        return true;
    }

    QByteArray fData;
    qsizetype fStallAfter;
    int fStallMs;
    bool fResume;
    std::atomic<bool> fStop { false };
    int fSocket = -1;
    int fPort = 0;
    std::thread fThread;
};

} // namespace audiolibtest
