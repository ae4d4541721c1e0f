#pragma once

// A small streaming server of the tests' own on loopback, which records what a source
// connection sends it: HTTP requests on its port (the listener poll and the title
// updates, answered with a body the test sets), a Shoutcast version 1 source on the port
// after it (password line, "OK2", header lines, then audio), and an Ultravox 2.1 source
// (a version 2 server) on its own port, told apart by the first byte. The Ultravox side
// has a decipher of its own, so the login's enciphered user name and password are
// checked against what the test expects.

#include "encoder/UltravoxMessage.h"
#include "support/TestSupport.h"

#include <QByteArray>
#include <QList>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace capturetest {

class TCaptureServer {
public:
    struct TRequest {
        QByteArray Target; // path and query as sent
        QByteArray Authorization;
        QByteArray Method;
        QByteArray ContentType;
        QByteArray Body; // as long as Content-Length says
    };
    struct TSource {
        QByteArray Login; // v1: the password line; v2: the login message's payload
        QList<QByteArray> Head; // v1: header lines; v2: "type=payload" of the set-up messages
        QByteArray User, Password; // v2: deciphered
        std::int64_t AudioBytes = 0;
        std::uint16_t DataType = 0; // v2
        QList<QByteArray> Titles; // v2: the TIT2 texts in order
        bool Open = true;
    };

    // The source password (both versions) and the v2 user; a wrong one is refused.
    QByteArray Password = "hackme";
    QByteArray User;
    // While set, HTTP requests are recorded but not answered (a service that hangs); each
    // held client counts in Held() until it hangs up or the hold ends.
    std::atomic<bool> Hold { false };
    int Held() const { return fHeld; }
    // The status line of every HTTP answer from now on.
    std::atomic<int> Status { 200 };
    // The body of every HTTP answer from now on.
    void SetBody(const QByteArray& iBody)
    {
        std::lock_guard guard(fLock);
        fBody = iBody;
    }
    static constexpr const char* kCipherKey = "0123456789abcdef";

    TCaptureServer()
    {
        fListen[0] = Listen(0);
        Port = LocalPort(fListen[0]);
        // The v1 source port is the next one; another program may hold it, so try again.
        for (int tries = 0; tries < 20 && fListen[1] < 0; ++tries) {
            fListen[1] = Listen(Port + 1);
            if (fListen[1] < 0) {
                ::close(fListen[0]);
                fListen[0] = Listen(0);
                Port = LocalPort(fListen[0]);
            }
        }
        for (int i = 0; i < 2; ++i)
            fThreads.emplace_back([this, i] { Accept(fListen[i], i == 1); });
    }
    ~TCaptureServer()
    {
        fStop = true;
        for (int fd : fListen)
            if (fd >= 0)
                ::shutdown(fd, SHUT_RDWR);
        for (std::thread& thread : fThreads)
            thread.join();
        for (int fd : fListen)
            if (fd >= 0)
                ::close(fd);
    }

    std::vector<TRequest> Requests()
    {
        std::lock_guard guard(fLock);
        return fRequests;
    }
    std::vector<TSource> Sources()
    {
        std::lock_guard guard(fLock);
        return fSources;
    }
    // The song= values of the title updates so far, percent-decoded, as bytes.
    QList<QByteArray> SongBytes()
    {
        QList<QByteArray> songs;
        for (const TRequest& r : Requests()) {
            const qsizetype at = r.Target.indexOf("&song=");
            if (at >= 0)
                songs << QByteArray::fromPercentEncoding(r.Target.mid(at + 6).split('&').first());
        }
        return songs;
    }
    // Waits until iCondition holds, for up to iSeconds.
    bool WaitFor(const std::function<bool()>& iCondition, int iSeconds = 60)
    {
        return testsupport::WaitFor(iCondition, std::chrono::seconds(iSeconds));
    }

    int Port = 0;

private:
    static int Listen(int iPort)
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int on = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(iPort));
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0
            || ::listen(fd, 16) != 0) {
            ::close(fd);
            return -1;
        }
        return fd;
    }
    static int LocalPort(int iFd)
    {
        sockaddr_in address {};
        socklen_t length = sizeof(address);
        ::getsockname(iFd, reinterpret_cast<sockaddr*>(&address), &length);
        return ntohs(address.sin_port);
    }

    void Accept(int iListen, bool iVersion1)
    {
        std::vector<std::thread> clients;
        while (!fStop) {
            pollfd entry { iListen, POLLIN, 0 };
            if (::poll(&entry, 1, 50) <= 0)
                continue;
            const int client = ::accept4(iListen, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                continue;
            clients.emplace_back([this, client, iVersion1] {
                Serve(client, iVersion1);
                ::close(client);
            });
        }
        for (std::thread& thread : clients)
            thread.join();
    }

    // What arrives next, appended to ioBuffer; false at the end of the connection or stop.
    bool Read(int iFd, QByteArray& ioBuffer)
    {
        while (!fStop) {
            pollfd entry { iFd, POLLIN, 0 };
            if (::poll(&entry, 1, 50) <= 0)
                continue;
            char buffer[16384];
            const ssize_t got = ::recv(iFd, buffer, sizeof(buffer), 0);
            if (got <= 0)
                return false;
            ioBuffer.append(buffer, got);
            return true;
        }
        return false;
    }
    bool ReadLine(int iFd, QByteArray& ioBuffer, QByteArray& oLine)
    {
        while (!ioBuffer.contains('\n'))
            if (!Read(iFd, ioBuffer))
                return false;
        const qsizetype end = ioBuffer.indexOf('\n');
        oLine = ioBuffer.left(end);
        if (oLine.endsWith('\r'))
            oLine.chop(1);
        ioBuffer.remove(0, end + 1);
        return true;
    }
    static void Send(int iFd, const QByteArray& iData)
    {
        ::send(iFd, iData.constData(), static_cast<std::size_t>(iData.size()), MSG_NOSIGNAL);
    }

    void Serve(int iFd, bool iVersion1)
    {
        QByteArray buffer;
        if (!Read(iFd, buffer))
            return;
        if (iVersion1)
            ServeVersion1(iFd, buffer);
        else if (buffer.startsWith('\x5A'))
            ServeUltravox(iFd, buffer);
        else
            ServeHTTP(iFd, buffer);
    }

    void ServeHTTP(int iFd, QByteArray& ioBuffer)
    {
        QByteArray line;
        TRequest request;
        if (!ReadLine(iFd, ioBuffer, line))
            return;
        request.Target = line.split(' ').value(1);
        request.Method = line.split(' ').value(0);
        qsizetype length = 0;
        while (ReadLine(iFd, ioBuffer, line) && !line.isEmpty()) {
            const QByteArray lower = line.toLower();
            if (lower.startsWith("authorization:"))
                request.Authorization = line.mid(14).trimmed();
            else if (lower.startsWith("content-type:"))
                request.ContentType = line.mid(13).trimmed();
            else if (lower.startsWith("content-length:"))
                length = line.mid(15).trimmed().toLongLong();
        }
        while (ioBuffer.size() < length)
            if (!Read(iFd, ioBuffer))
                break;
        request.Body = ioBuffer.left(length);
        QByteArray body;
        {
            std::lock_guard guard(fLock);
            fRequests.push_back(request);
            body = fBody;
        }
        if (Hold) {
            ++fHeld;
            // Until the client hangs up or the hold ends.
            while (Hold && !fStop) {
                pollfd entry { iFd, POLLRDHUP, 0 };
                if (::poll(&entry, 1, 20) > 0)
                    break;
            }
            --fHeld;
        }
        const int status = Status;
        Send(iFd,
            "HTTP/1.0 " + QByteArray::number(status) + (status < 400 ? " OK" : " Failed")
                + "\r\nContent-Type: text/xml\r\nConnection: close\r\nContent-Length: "
                + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    }

    std::size_t AddSource(const TSource& iSource)
    {
        std::lock_guard guard(fLock);
        fSources.push_back(iSource);
        return fSources.size() - 1;
    }
    template <class F> void Update(std::size_t iIndex, F iChange)
    {
        std::lock_guard guard(fLock);
        iChange(fSources[iIndex]);
    }

    void ServeVersion1(int iFd, QByteArray& ioBuffer)
    {
        TSource source;
        if (!ReadLine(iFd, ioBuffer, source.Login))
            return;
        if (source.Login != Password) {
            Send(iFd, "invalid password\r\n");
            return;
        }
        Send(iFd, "OK2\r\nicy-caps:11\r\n\r\n");
        QByteArray line;
        while (ReadLine(iFd, ioBuffer, line) && !line.isEmpty())
            source.Head << line;
        const std::size_t index = AddSource(source);
        CountAudio(iFd, ioBuffer, index);
    }

    void CountAudio(int iFd, QByteArray& ioBuffer, std::size_t iIndex)
    {
        do {
            const auto size = ioBuffer.size();
            Update(iIndex, [&](TSource& s) { s.AudioBytes += size; });
            ioBuffer.clear();
        } while (Read(iFd, ioBuffer));
        Update(iIndex, [](TSource& s) { s.Open = false; });
    }

    static QByteArray Decipher(const QByteArray& iHex, const QByteArray& iKey)
    {
        auto word = [](const QByteArray& iBytes, int iAt) {
            std::uint32_t w = 0;
            for (int i = 0; i < 4; ++i)
                w = (w << 8)
                    | (iAt + i < iBytes.size() ? static_cast<std::uint8_t>(iBytes[iAt + i]) : 0u);
            return w;
        };
        const std::uint32_t key[4]
            = { word(iKey, 0), word(iKey, 4), word(iKey, 8), word(iKey, 12) };
        QByteArray text;
        for (int at = 0; at + 16 <= iHex.size(); at += 16) {
            std::uint32_t v0 = iHex.mid(at, 8).toUInt(nullptr, 16);
            std::uint32_t v1 = iHex.mid(at + 8, 8).toUInt(nullptr, 16);
            std::uint32_t sum = 0x9E3779B9u * 32;
            for (int round = 0; round < 32; ++round) {
                v1 -= (((v0 << 4) ^ (v0 >> 5)) + v0) ^ (sum + key[(sum >> 11) & 3]);
                sum -= 0x9E3779B9u;
                v0 -= (((v1 << 4) ^ (v1 >> 5)) + v1) ^ (sum + key[sum & 3]);
            }
            for (std::uint32_t v : { v0, v1 })
                for (int shift = 24; shift >= 0; shift -= 8)
                    text.append(static_cast<char>((v >> shift) & 0xFF));
        }
        while (text.endsWith('\0'))
            text.chop(1);
        return text;
    }

    void ServeUltravox(int iFd, QByteArray& ioBuffer)
    {
        TSource source;
        std::size_t index = SIZE_MAX;
        QByteArray title; // the parts of the title being put together
        auto reply = [&](std::uint16_t iType, const QByteArray& iPayload) {
            Send(iFd, TUltravoxMessage::Encode(iType, iPayload));
        };
        for (;;) {
            TUltravoxMessage message;
            try {
                while (!TUltravoxMessage::Decode(ioBuffer, message))
                    if (!Read(iFd, ioBuffer)) {
                        if (index != SIZE_MAX)
                            Update(index, [](TSource& s) { s.Open = false; });
                        return;
                    }
            } catch (...) {
                return;
            }
            const std::uint16_t type = message.Type;
            if (index != SIZE_MAX) {
                if (type == TUltravoxMessage::umXMLMetadata) {
                    const QByteArray& p = message.Payload;
                    title += p.mid(6);
                    const bool last = p.size() >= 6 && p[3] == p[5];
                    if (last) {
                        const qsizetype from = title.indexOf("<TIT2>") + 6;
                        const QByteArray text = title.mid(from, title.indexOf("</TIT2>") - from);
                        Update(index, [&](TSource& s) { s.Titles << text; });
                        title.clear();
                    }
                } else {
                    const auto size = message.Payload.size();
                    Update(index, [&](TSource& s) {
                        s.AudioBytes += size;
                        s.DataType = type;
                    });
                }
                continue;
            }
            switch (type) {
            case TUltravoxMessage::umCipherKey:
                reply(type,
                    message.Payload == "2.1" ? QByteArray("ACK:") + kCipherKey
                                             : "NAK:Version Error");
                break;
            case TUltravoxMessage::umAuthenticate: {
                source.Login = message.Payload;
                const QList<QByteArray> parts = message.Payload.split(':');
                source.User = Decipher(parts.value(2), kCipherKey);
                source.Password = Decipher(parts.value(3), kCipherKey);
                const bool ok = parts.size() == 4 && parts[0] == "2.1" && source.User == User
                    && source.Password == Password;
                reply(type, ok ? "ACK:2.1" : "NAK:Deny");
                if (!ok)
                    return;
                break;
            }
            case TUltravoxMessage::umMaxPayload:
                reply(type, "ACK:16377");
                break;
            case TUltravoxMessage::umStandby:
                index = AddSource(source);
                reply(type, "ACK:Data transfer mode");
                break;
            default:
                source.Head << QByteArray::number(type, 16) + '=' + message.Payload;
                reply(type, "ACK");
                break;
            }
        }
    }

    std::atomic<bool> fStop { false };
    std::atomic<int> fHeld { 0 };
    int fListen[2] = { -1, -1 };
    std::vector<std::thread> fThreads;
    std::mutex fLock;
    std::vector<TRequest> fRequests;
    std::vector<TSource> fSources;
    QByteArray fBody = "<SHOUTCASTSERVER><CURRENTLISTENERS>7</CURRENTLISTENERS></SHOUTCASTSERVER>";
};

} // namespace capturetest
