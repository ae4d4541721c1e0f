// Internet streams through FFmpeg, against a small ICY server on loopback that the
// test runs itself: response headers, the stream title in the metadata, the Meta sync.

#include "AudioFixture.h"

#include "platform/audiolib/AudioLib.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <thread>

using namespace audiolib;
using audiolibtest::TAudioFiles;
using audiolibtest::TTestFile;

namespace {

// Serves one client: the file with an ICY metadata block every kMetaInt bytes, titled
// "One" for the first six blocks (about 5 s of the test file) and "Two" after them.
class TIcyServer {
public:
    static constexpr int kMetaInt = 8192;

    explicit TIcyServer(QByteArray iData)
        : fData(std::move(iData))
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
    int fSocket = -1;
    int fPort = 0;
    std::thread fThread;
};

struct TMetaLog {
    std::atomic<int> Calls { 0 };
    QByteArray Last;
};

} // namespace

TEST(URLStreamTest, IcyStreamGivesHeadersTitlesAndAudio)
{
    const TTestFile& f = TAudioFiles::Get().File("mp3");
    TIcyServer server(testsupport::ReadFileBytes(f.Path));
    const THandle h = CreateURLStream(server.URL(), flags::StreamDecode | flags::SampleFloat);
    ASSERT_NE(h, 0u) << ErrorText(LastError()).toStdString();
    TChannelInfo info;
    ASSERT_TRUE(GetChannelInfo(h, info));
    EXPECT_EQ(info.Type, ctype::MP3);
    EXPECT_EQ(info.FileName, server.URL());
    EXPECT_TRUE(GetTagList(h, TTagType::ICY).join('\n').contains("Quorvane Test"));
    EXPECT_TRUE(GetTagList(h, TTagType::HTTP).join('\n').contains("audio/mpeg"));
    EXPECT_EQ(GetTagList(h, TTagType::Meta), QStringList { "StreamTitle='One';" });

    TMetaLog log;
    AddSync(
        h, sync::Meta | sync::MixTime, 0,
        [](THandle, THandle c, std::uint32_t, void* u) {
            auto* l = static_cast<TMetaLog*>(u);
            ++l->Calls;
            l->Last = GetTags(c, TTagType::Meta);
        },
        &log);
    std::vector<float> block(4096 * 2);
    std::vector<float> all;
    for (;;) {
        const std::int32_t got
            = ReadData(h, block.data(), static_cast<std::uint32_t>(block.size() * 4));
        if (got <= 0)
            break;
        all.insert(all.end(), block.begin(), block.begin() + got / 4);
    }
    EXPECT_EQ(log.Calls, 1);
    EXPECT_TRUE(log.Last.startsWith("StreamTitle='Two';"));
    ASSERT_NEAR(
        static_cast<double>(all.size()), static_cast<double>(f.Reference.size()), 2048.0 * 2);
    double worst = 0;
    for (std::size_t i = 0; i < std::min(all.size(), f.Reference.size()); ++i)
        worst = std::max(worst, static_cast<double>(std::fabs(all[i] - f.Reference[i])));
    EXPECT_LT(worst, 1e-4); // the metadata blocks never reach the decoder
    EXPECT_FALSE(SetPosition(h, 0));
    FreeChannel(h);
}

TEST(URLStreamTest, UnreachableAddressFails)
{
    // A port nobody listens on.
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr {};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
    const int port = ntohs(addr.sin_port);
    ::close(s);
    EXPECT_EQ(
        CreateURLStream(QString("http://127.0.0.1:%1/none").arg(port), flags::StreamDecode), 0u);
    EXPECT_EQ(LastError(), TErrorCode::FileOpen);
}
