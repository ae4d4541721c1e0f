// Playlists at a stream address (.pls, .m3u), served by the loopback HTTP server of
// tests/fixtures from files the test writes: followed to their first playable entry,
// through redirects and nested playlists; local files, loops, chains that go too deep
// and too many redirects refused.

#include "AudioFixture.h"

#include "platform/audiolib/AudioLib.h"

#include "support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QUrl>

#include <cmath>

using namespace audiolib;
using audiolibtest::TAudioFiles;
using audiolibtest::TTestFile;

namespace {

class RemotePlaylistTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_GT(fServer.Port(), 0) << fServer.ErrorOutput().toStdString();
        const TTestFile& tone = TAudioFiles::Get().File("mp3");
        testsupport::WriteFileBytes(fFiles.File("tone.mp3"), testsupport::ReadFileBytes(tone.Path));
    }
    QString URL(const QString& iPath) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(fServer.Port()).arg(iPath);
    }
    QString File(const QString& iName, const QString& iType = {}) const
    {
        return URL(QStringLiteral("/files/") + iName
            + (iType.isEmpty() ? QString() : QStringLiteral("?type=") + iType));
    }
    QString Redirect(const QString& iTo) const
    {
        return URL(QStringLiteral("/redirect?to="))
            + QString::fromLatin1(QUrl::toPercentEncoding(iTo));
    }
    void Write(const QString& iName, const QString& iText)
    {
        testsupport::WriteFileBytes(fFiles.File(iName), iText.toUtf8());
    }
    // Opens the address; on success checks that the tone's first samples come out.
    void ExpectTone(const QString& iURL, const std::string& iCase)
    {
        const THandle h = CreateURLStream(iURL, flags::StreamDecode | flags::SampleFloat);
        ASSERT_NE(h, 0u) << iCase << ": " << ErrorText(LastError()).toStdString();
        TChannelInfo info;
        ASSERT_TRUE(GetChannelInfo(h, info));
        EXPECT_EQ(info.Type, ctype::MP3) << iCase;
        const std::vector<float>& reference = TAudioFiles::Get().File("mp3").Reference;
        std::vector<float> block(8192);
        const std::int32_t got
            = ReadData(h, block.data(), static_cast<std::uint32_t>(block.size() * 4));
        ASSERT_EQ(got, static_cast<std::int32_t>(block.size() * 4)) << iCase;
        double worst = 0;
        for (std::size_t i = 0; i < block.size(); ++i)
            worst = std::max(worst, static_cast<double>(std::fabs(block[i] - reference[i])));
        EXPECT_LT(worst, 1e-4) << iCase;
        FreeChannel(h);
    }
    void ExpectRefused(const QString& iURL, TErrorCode iError, const std::string& iCase)
    {
        EXPECT_EQ(CreateURLStream(iURL, flags::StreamDecode), 0u) << iCase;
        EXPECT_EQ(LastError(), iError) << iCase << ": " << ErrorText(LastError()).toStdString();
    }

    testsupport::TempDir fFiles;
    testsupport::TLoopbackServer fServer { QStringLiteral("http-test-server.py"),
        { QStringLiteral("--files"), fFiles.Path() } };
};

TEST_F(RemotePlaylistTest, PlaylistsAreFollowedToTheirFirstPlayableEntry)
{
    const QString tone = File(QStringLiteral("tone.mp3"), QStringLiteral("audio/mpeg"));
    // By its extension; entries in the order of their numbers, those that are no web
    // address passed over (File4, unreachable, would fail if it were taken first).
    Write(QStringLiteral("station.pls"),
        QStringLiteral("[playlist]\r\nNumberOfEntries=4\r\nFile4=http://127.0.0.1:9/none\r\n"
                       "File2=ftp://127.0.0.1/x.mp3\r\nFile1=file://%1\r\nFile3=%2\r\n")
            .arg(fFiles.File(QStringLiteral("tone.mp3")), tone));
    // By its content type, with a relative entry and a byte-order mark.
    Write(QStringLiteral("list"),
        QStringLiteral("\uFEFF#EXTM3U\n#EXTINF:-1,Station\n\ntone.mp3?type=audio/mpeg\n"));
    // Nested: a .pls that names an .m3u that names the stream.
    Write(QStringLiteral("outer.pls"),
        QStringLiteral("[Playlist]\nfile1=%1\n").arg(File(QStringLiteral("inner.m3u"))));
    Write(QStringLiteral("inner.m3u"), QStringLiteral("C:\\Music\\local.mp3\n%1\n").arg(tone));
    // An audio mount whose name ends in .m3u plays as what its type says.
    QFile::copy(fFiles.File(QStringLiteral("tone.mp3")), fFiles.File(QStringLiteral("live.m3u")));

    ExpectTone(File(QStringLiteral("station.pls")), "station.pls");
    ExpectTone(File(QStringLiteral("list"), QStringLiteral("audio/x-mpegurl")), "by type");
    ExpectTone(File(QStringLiteral("outer.pls")), "nested");
    ExpectTone(Redirect(File(QStringLiteral("outer.pls"))), "redirected to a playlist");
    ExpectTone(File(QStringLiteral("live.m3u"), QStringLiteral("audio/mpeg")), "audio named .m3u");
}

TEST_F(RemotePlaylistTest, LocalFilesLoopsDeepChainsAndRedirectChainsAreRefused)
{
    const QString tone = File(QStringLiteral("tone.mp3"), QStringLiteral("audio/mpeg"));
    // Neither a file: address nor a Windows path is opened.
    Write(QStringLiteral("local.m3u"),
        QStringLiteral("file://%1\nC:\\Music\\tone.mp3\n")
            .arg(fFiles.File(QStringLiteral("tone.mp3"))));
    Write(QStringLiteral("loop1.pls"),
        QStringLiteral("[playlist]\nFile1=%1\n").arg(File(QStringLiteral("loop2.m3u"))));
    Write(QStringLiteral("loop2.m3u"), File(QStringLiteral("loop1.pls")));
    // chain1 -> chain2 -> ... -> chain5 -> the tone: five playlists, one too many; from
    // chain2 on the chain is short enough.
    for (int i = 1; i <= 5; ++i)
        Write(QStringLiteral("chain%1.m3u").arg(i),
            i < 5 ? File(QStringLiteral("chain%1.m3u").arg(i + 1)) : tone);
    QString redirects = tone;
    for (int i = 0; i < 6; ++i)
        redirects = Redirect(redirects);

    ExpectRefused(File(QStringLiteral("local.m3u")), TErrorCode::FileFormat, "local files");
    ExpectRefused(File(QStringLiteral("loop1.pls")), TErrorCode::FileFormat, "loop");
    ExpectRefused(File(QStringLiteral("chain1.m3u")), TErrorCode::FileFormat, "too deep");
    ExpectTone(File(QStringLiteral("chain2.m3u")), "deep enough");
    ExpectRefused(redirects, TErrorCode::FileOpen, "six redirects");
    ExpectTone(Redirect(Redirect(tone)), "two redirects");
    ExpectRefused(Redirect(QStringLiteral("file://") + fFiles.File(QStringLiteral("tone.mp3"))),
        TErrorCode::FileOpen, "redirected to a file");
    // The loop was read once round, not until some limit.
    int loopReads = 0;
    for (const QByteArray& line : fServer.Lines())
        loopReads += line.contains("/files/loop") ? 1 : 0;
    EXPECT_EQ(loopReads, 2);
}

} // namespace
