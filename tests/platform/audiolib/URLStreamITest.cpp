// Internet streams through FFmpeg, against a small ICY server on loopback that the
// test runs itself: response headers, the stream title in the metadata, the Meta sync.

#include "AudioFixture.h"
#include "IcyServer.h"

#include "platform/audiolib/AudioLib.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <atomic>
#include <cmath>
#include <thread>

using namespace audiolib;
using audiolibtest::TAudioFiles;
using audiolibtest::TIcyServer;
using audiolibtest::TTestFile;

namespace {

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

TEST(URLStreamTest, OnlyWebAddressesAreOpened)
{
    // A file that the layer opens as a file is refused as an internet address.
    const TTestFile& f = TAudioFiles::Get().File("wav");
    const THandle file = CreateFileStream(f.Path, flags::StreamDecode);
    EXPECT_NE(file, 0u);
    FreeChannel(file);
    EXPECT_EQ(CreateURLStream("file://" + f.Path, flags::StreamDecode), 0u);
    EXPECT_EQ(CreateURLStream(f.Path, flags::StreamDecode), 0u);
}
