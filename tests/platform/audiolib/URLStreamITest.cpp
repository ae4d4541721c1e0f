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
    // A live stream sounds from the frame where the decoder has its overlap back, as after
    // a seek: the file from 0.2 s on, as ffmpeg decodes it.
    const std::size_t joined = static_cast<std::size_t>(f.Rate / 5 * f.Channels);
    ASSERT_GT(f.Reference.size(), joined);
    const std::vector<float> reference(
        f.Reference.begin() + std::ptrdiff_t(joined), f.Reference.end());
    ASSERT_NEAR(static_cast<double>(all.size()), static_cast<double>(reference.size()), 2048.0 * 2);
    double worst = 0;
    for (std::size_t i = 0; i < std::min(all.size(), reference.size()); ++i)
        worst = std::max(worst, static_cast<double>(std::fabs(all[i] - reference[i])));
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

// A live stream is joined wherever its server is. The decoder's first output there, made
// without the frames before (the bit reservoir, the overlap), is about 14 ms of silence and
// a rise over 20 ms more: the stream would sound that much after its first frame.
TEST(URLStreamTest, AStreamJoinedMidwaySoundsAtItsLevelFromItsFirstFrame)
{
    testsupport::TempDir dir;
    const QString path = dir.File(QStringLiteral("sine.mp3"));
    ASSERT_TRUE(audiolibtest::Run(QStringLiteral("ffmpeg"),
        { "-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
            "aevalsrc=0.5*sin(2*PI*1000*t)|0.5*sin(2*PI*1000*t):s=44100:d=4", "-c:a", "libmp3lame",
            "-b:a", "192k", path }));
    const QByteArray file = testsupport::ReadFileBytes(path);
    // At a frame in the middle, as a server sends it (a frame of 192 kbit/s at 44.1 kHz is
    // 626 or 627 bytes).
    const auto isFrame = [&](qsizetype iAt) {
        return iAt + 1 < file.size() && quint8(file[iAt]) == 0xFF && quint8(file[iAt + 1]) == 0xFB;
    };
    qsizetype join = file.size() / 2;
    while (join < file.size() && !(isFrame(join) && (isFrame(join + 626) || isFrame(join + 627))))
        ++join;
    ASSERT_LT(join, file.size());
    TIcyServer server(file.mid(join));
    const THandle h = CreateURLStream(server.URL(), flags::StreamDecode | flags::SampleFloat);
    ASSERT_NE(h, 0u) << ErrorText(LastError()).toStdString();
    // The sine's amplitude is 0.5 (less the encoder's error); each millisecond's peak holds it.
    std::vector<float> start(441 * 2 * 5);
    ASSERT_EQ(ReadData(h, start.data(), static_cast<std::uint32_t>(start.size() * 4)),
        static_cast<std::int32_t>(start.size() * 4));
    for (std::size_t ms = 0; ms < start.size() / 88; ++ms) {
        float peak = 0;
        for (std::size_t i = ms * 88; i < (ms + 1) * 88; i += 2)
            peak = std::max(peak, std::fabs(start[i]));
        EXPECT_NEAR(peak, 0.5, 0.03) << "millisecond " << ms;
    }
    FreeChannel(h);
}
