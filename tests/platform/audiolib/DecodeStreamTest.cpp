// Reaches inside the layer (internal/): switches read-ahead and pulls in real time.

#include "AudioFixture.h"

#include "platform/audiolib/AudioLib.h"
#include "platform/audiolib/internal/DecodeStream.h"
#include "platform/audiolib/internal/Registry.h"
#include "platform/audiolib/internal/StreamReader.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRandomGenerator>

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

using namespace audiolib;
using audiolibtest::ReadAll;
using audiolibtest::TAudioFiles;
using audiolibtest::TTestFile;
using testsupport::WaitFor;

namespace {

// A lossy file's length may differ from the decode by its padding: up to one frame
// (1152 frames is the largest codec frame here, MP3's).
constexpr std::int64_t kLossyFrameSlack = 1152;

// Largest difference between two sample runs over their common length.
double MaxDiff(const float* a, const float* b, std::size_t n)
{
    // Both runs must hold at least n floats. For n of 0 the result is 0, so a small difference
    // says nothing about the lengths, which have to be checked apart.
    double worst = 0;
    for (std::size_t i = 0; i < n; ++i)
        worst = std::max(worst, static_cast<double>(std::fabs(a[i] - b[i])));
    return worst;
}

// The parameter is a recipe name of the fixture. The file is made or found at the first call, and
// the reference stays valid because the fixture keeps each file behind its own pointer until the
// program ends.
class FormatTest : public ::testing::TestWithParam<const char*> {
protected:
    const TTestFile& File() { return TAudioFiles::Get().File(GetParam()); }
};

} // namespace

TEST_P(FormatTest, LengthAndSamplesMatchFFmpeg)
{
    const TTestFile& f = File();
    const THandle h
        = CreateFileStream(f.Path, flags::StreamDecode | flags::SampleFloat | flags::StreamPrescan);
    ASSERT_NE(h, 0u) << ErrorText(LastError()).toStdString();
    TChannelInfo info;
    ASSERT_TRUE(GetChannelInfo(h, info));
    EXPECT_EQ(static_cast<int>(info.Rate), f.Rate);
    EXPECT_EQ(static_cast<int>(info.Channels), f.Channels);
    EXPECT_EQ(info.FileName, f.Path);
    // Lengths and positions are in bytes of float output, so 8 to a stereo frame.
    const std::int64_t frameBytes = 4 * f.Channels;
    const std::int64_t lengthFrames = GetLength(h) / frameBytes;
    // Only the length told before decoding has slack for lossy files. The number of frames decoded
    // must match exactly for every format.
    if (f.Lossless)
        EXPECT_EQ(lengthFrames, f.Frames());
    else
        EXPECT_NEAR(
            static_cast<double>(lengthFrames), static_cast<double>(f.Frames()), kLossyFrameSlack);

    const std::vector<float> samples = ReadAll(h);
    EXPECT_EQ(static_cast<std::int64_t>(samples.size()) / f.Channels, f.Frames());
    // A wrong frame count does not stop the test, so the comparison keeps to the shorter of the
    // two runs.
    const std::size_t n = std::min(samples.size(), f.Reference.size());
    EXPECT_LT(MaxDiff(samples.data(), f.Reference.data(), n), 1e-4);
    EXPECT_EQ(GetActivity(h), TActivity::Stopped);
    // ReadAll stops at the first result that is not positive, be it 0 or -1. A further read must
    // give -1 with the reason.
    EXPECT_EQ(ReadData(h, const_cast<float*>(samples.data()), 8), -1);
    EXPECT_EQ(LastError(), TErrorCode::Ended);
    // Once decoded to the end the length is what was decoded.
    EXPECT_EQ(GetLength(h), static_cast<std::int64_t>(samples.size()) * 4);
    EXPECT_TRUE(FreeChannel(h));
    // The first free ended the handle, so a second one is refused rather than repeated.
    EXPECT_FALSE(FreeChannel(h));
    EXPECT_EQ(LastError(), TErrorCode::Handle);
}

TEST_P(FormatTest, SeekLandsOnTheExactSample)
{
    const TTestFile& f = File();
    const THandle h
        = CreateFileStream(f.Path, flags::StreamDecode | flags::SampleFloat | flags::StreamPrescan);
    ASSERT_NE(h, 0u);
    // The order goes back once and then forward, so a seek cannot lean on data just decoded. The
    // last one leaves room for the half second read after it: 19.45 + 0.5 = 19.95 s of 20.
    for (double seconds : { 7.3, 0.05, 15.0, 19.1, 19.45 }) {
        const std::int64_t bytes = Seconds2Bytes(h, seconds);
        ASSERT_TRUE(SetPosition(h, bytes)) << seconds;
        EXPECT_EQ(GetPosition(h), bytes);
        std::vector<float> block(static_cast<std::size_t>(f.Rate) * f.Channels / 2);
        ASSERT_EQ(ReadData(h, block.data(), static_cast<std::uint32_t>(block.size() * 4)),
            static_cast<std::int32_t>(block.size() * 4));
        // Bytes to an index of floats: 7.3 s of 44100 Hz stereo is frame 321930, byte 2575440 and
        // float 643860.
        const std::size_t offset = static_cast<std::size_t>(bytes / 4);
        // Has to stop the test, since MaxDiff would otherwise read beyond the reference.
        ASSERT_LE(offset + block.size(), f.Reference.size());
        EXPECT_LT(MaxDiff(block.data(), f.Reference.data() + offset, block.size()), 1e-4)
            << "at " << seconds << " s";
    }
    // One frame past the end is the nearest position that must be refused.
    EXPECT_FALSE(SetPosition(h, GetLength(h) + 4 * f.Channels));
    EXPECT_EQ(LastError(), TErrorCode::Position);
    FreeChannel(h);
}

// After a seek near the end the stream ends at the length it told before, the frame
// that ffmpeg's own decode ends at: no encoder padding comes back after a seek.
TEST_P(FormatTest, SeekNearTheEndKeepsTheLengthExact)
{
    const TTestFile& f = File();
    // The parameter is a plain char pointer; as a std::string it is compared by its text and not
    // by its address.
    if (std::string(GetParam()) == "m4a")
        GTEST_SKIP() << "an MP4 length may count the encoder's last padding";
    const THandle h
        = CreateFileStream(f.Path, flags::StreamDecode | flags::SampleFloat | flags::StreamPrescan);
    ASSERT_NE(h, 0u);
    const std::int64_t length = GetLength(h);
    EXPECT_EQ(length, f.Frames() * 4 * f.Channels);
    const std::int64_t from = Seconds2Bytes(h, 19.0);
    ASSERT_TRUE(SetPosition(h, from));
    // Blocks of 8000 bytes instead of the default 32000, so the end is approached in smaller
    // steps.
    const std::vector<float> tail = ReadAll(h, 1000 * 8);
    EXPECT_EQ(from + static_cast<std::int64_t>(tail.size()) * 4, length);
    // At the end the length becomes what was decoded. It must come out the same as the length told
    // at the open, although this decode began at 19 s.
    EXPECT_EQ(GetLength(h), length);
    FreeChannel(h);
}

// Each name must have a recipe in the fixture, which throws for an unknown one. All the TEST_P
// cases above run once for each name.
INSTANTIATE_TEST_SUITE_P(
    Formats, FormatTest, ::testing::Values("wav", "flac", "oggflac", "mp3", "ogg", "opus", "m4a"));

TEST(DecodeStreamTest, LosslessLengthIsExactWithoutPrescan)
{
    for (const char* name : { "wav", "flac" }) {
        const TTestFile& f = TAudioFiles::Get().File(name);
        const THandle h = CreateFileStream(f.Path, flags::StreamDecode | flags::SampleFloat);
        ASSERT_NE(h, 0u);
        // Asked before any sample is read, so the value comes from the open alone and not from a
        // finished decode.
        EXPECT_EQ(GetLength(h), f.Frames() * 4 * f.Channels) << name;
        FreeChannel(h);
    }
}

// An MP3 opened without a scan takes its length from the frames of its gapless tag less the
// encoder's delay and padding, which the decoder drops: the length is what plays, and
// what ffmpeg decodes, not the frames' 25 to 50 ms more.
TEST(DecodeStreamTest, MP3LengthWithoutPrescanLeavesOutTheEncoderGaps)
{
    const TTestFile& f = TAudioFiles::Get().File("mp3");
    const THandle h = CreateFileStream(f.Path, flags::StreamDecode | flags::SampleFloat);
    ASSERT_NE(h, 0u);
    // Has to be taken before ReadAll: once the stream is decoded to its end, GetLength gives the
    // decoded length, and the comparison below would prove nothing.
    const std::int64_t told = GetLength(h);
    EXPECT_EQ(told, f.Frames() * 4 * f.Channels);
    const std::vector<float> samples = ReadAll(h);
    EXPECT_EQ(static_cast<std::int64_t>(samples.size()) * 4, told);
    FreeChannel(h);
}

TEST(DecodeStreamTest, ChannelTypesAndTags)
{
    auto& files = TAudioFiles::Get();
    struct TCase {
        const char* Name;
        std::uint32_t Type;
    };
    for (const TCase& c : { TCase { "wav", ctype::WavFlag | 1 }, TCase { "flac", ctype::FLAC },
             TCase { "mp3", ctype::MP3 }, TCase { "ogg", ctype::Ogg },
             TCase { "opus", ctype::Opus }, TCase { "m4a", ctype::MP4 } }) {
        const THandle h
            = CreateFileStream(files.File(c.Name).Path, flags::StreamDecode | flags::SampleFloat);
        ASSERT_NE(h, 0u);
        TChannelInfo info;
        GetChannelInfo(h, info);
        // The type comes from what the decoder found in the file and must tell Ogg Vorbis and Opus
        // apart, though both travel in Ogg pages.
        EXPECT_EQ(info.Type, c.Type) << c.Name;
        FreeChannel(h);
    }

    const THandle mp3
        = CreateFileStream(files.File("mp3").Path, flags::StreamDecode | flags::SampleFloat);
    // The block comes as raw bytes with its own header, so it starts with its marker and the title
    // from the recipe can be found in it as plain text.
    const QByteArray id3v2 = GetTags(mp3, TTagType::ID3v2);
    EXPECT_TRUE(id3v2.startsWith("ID3"));
    EXPECT_TRUE(id3v2.contains("Test Title"));
    // An ID3v1 tag is a fixed block of 128 bytes that starts with TAG. The recipe asks ffmpeg for
    // it with -write_id3v1.
    const QByteArray id3 = GetTags(mp3, TTagType::ID3);
    EXPECT_EQ(id3.size(), 128);
    EXPECT_TRUE(id3.startsWith("TAG"));
    // A kind of tag the file does not have gives an empty result and sets the error, so a caller
    // can tell it from a dead handle.
    EXPECT_TRUE(GetTags(mp3, TTagType::Ogg).isEmpty());
    EXPECT_EQ(LastError(), TErrorCode::NotAvailable);
    FreeChannel(mp3);

    const THandle ogg
        = CreateFileStream(files.File("ogg").Path, flags::StreamDecode | flags::SampleFloat);
    // Vorbis comments come as a list of name=value entries. The names are not case-sensitive, so
    // neither is the search.
    const QStringList comments = GetTagList(ogg, TTagType::Ogg);
    EXPECT_TRUE(comments.contains("title=Vorbis Title", Qt::CaseInsensitive))
        << comments.join('|').toStdString();
    FreeChannel(ogg);
}

namespace {
// The state behind kQFileProcs, passed as the user pointer; it must live until the stream is
// freed. Closed only notes that the close procedure was called, the QFile itself closes when it is
// destroyed.
struct TFileUser {
    QFile File;
    bool Closed = false;
    qint64 FailFrom = -1; // reads from this byte on fail
};
// In order: close, length, read and seek. The lambdas capture nothing, so everything they need
// comes through the user pointer.
const TFileProcs kQFileProcs {
    [](void* u) { static_cast<TFileUser*>(u)->Closed = true; },
    [](void* u) { return static_cast<std::uint64_t>(static_cast<TFileUser*>(u)->File.size()); },
    [](void* b, std::uint32_t n, void* u) {
        auto* user = static_cast<TFileUser*>(u);
        // Looked at only where a read starts: one that begins just before FailFrom still delivers
        // bytes beyond it, and the next one fails.
        if (user->FailFrom >= 0 && user->File.pos() >= user->FailFrom)
            return std::int32_t { -1 };
        return static_cast<std::int32_t>(user->File.read(static_cast<char*>(b), n));
    },
    [](std::uint64_t o, void* u) {
        return static_cast<TFileUser*>(u)->File.seek(static_cast<qint64>(o));
    },
};
} // namespace

TEST(DecodeStreamTest, UserProceduresDecodeLikeTheFile)
{
    const TTestFile& f = TAudioFiles::Get().File("flac");
    TFileUser user;
    user.File.setFileName(f.Path);
    ASSERT_TRUE(user.File.open(QIODevice::ReadOnly));
    const THandle h = CreateUserFileStream(
        TFileSystem::NoBuffer, flags::StreamDecode | flags::SampleFloat, kQFileProcs, &user);
    ASSERT_NE(h, 0u) << ErrorText(LastError()).toStdString();
    EXPECT_EQ(GetLength(h), f.Frames() * 4 * f.Channels);
    // Goes through the seek procedure above, so the samples after it show that the user's file was
    // moved to the right place.
    ASSERT_TRUE(SetPosition(h, Seconds2Bytes(h, 3.0)));
    const std::vector<float> samples = ReadAll(h);
    // 3 s of 44100 Hz stereo is 264600 floats, and the rest of the file must follow from there
    // without one missing.
    const std::size_t offset = static_cast<std::size_t>(3 * f.Rate * f.Channels);
    ASSERT_EQ(samples.size(), f.Reference.size() - offset);
    EXPECT_LT(MaxDiff(samples.data(), f.Reference.data() + offset, samples.size()), 1e-4);
    std::vector<float> after(8);
    EXPECT_EQ(ReadData(h, after.data(), 32), -1);
    EXPECT_EQ(LastError(), TErrorCode::Ended) << "the end of the data";
    FreeChannel(h);
    // Freeing the channel is what calls the close procedure, so user may go only after that.
    EXPECT_TRUE(user.Closed);

    // A read that fails halfway ends the stream there, with the failure as the reason,
    // which the End sync carries too.
    TFileUser failing;
    failing.File.setFileName(f.Path);
    ASSERT_TRUE(failing.File.open(QIODevice::ReadOnly));
    // Half of the bytes, not of the time: FLAC does not pack every second equally well, hence the
    // wide bounds of a third and two thirds below.
    failing.FailFrom = failing.File.size() / 2;
    const THandle cut = CreateUserFileStream(
        TFileSystem::NoBuffer, flags::StreamDecode | flags::SampleFloat, kQFileProcs, &failing);
    ASSERT_NE(cut, 0u);
    // A mix-time sync is called within ReadData, so the value is there when ReadAll returns, with
    // nothing to drain first.
    std::atomic<std::uint32_t> endData { 0 };
    AddSync(
        cut, sync::End | sync::MixTime, 0,
        [](THandle, THandle, std::uint32_t iData, void* iUser) {
            *static_cast<std::atomic<std::uint32_t>*>(iUser) = iData;
        },
        &endData);
    const std::vector<float> half = ReadAll(cut);
    EXPECT_GT(half.size(), f.Reference.size() / 3);
    EXPECT_LT(half.size(), f.Reference.size() * 2 / 3);
    // The reason lasts: later reads report the failed read and not an ordinary end.
    EXPECT_EQ(ReadData(cut, after.data(), 32), -1);
    EXPECT_EQ(LastError(), TErrorCode::NotAvailable);
    EXPECT_EQ(endData.load(), static_cast<std::uint32_t>(TErrorCode::NotAvailable));
    FreeChannel(cut);
}

namespace {
// A live stream without end: the bytes of Head once, then those of Loop over and over, up
// to Cap bytes in all.
struct TEndlessData {
    // Sent once, before the loop.
    QByteArray Head;
    // Must not be empty once the head is used up, because the read position is taken modulo its
    // size.
    QByteArray Loop;
    // Counts all bytes given out and is also the read position: below the size of Head it points
    // into Head, beyond that into the current round of Loop.
    qint64 Served = 0;
    qint64 Cap = 0;
};
// With no length and no seek procedure the stream can tell no size and can only be read forward,
// as a live one. There is nothing to close either.
const TFileProcs kEndlessProcs {
    nullptr,
    nullptr,
    [](void* b, std::uint32_t n, void* u) {
        auto* d = static_cast<TEndlessData*>(u);
        auto* out = static_cast<char*>(b);
        std::uint32_t done = 0;
        // One request may span the end of Head and several rounds of Loop, so it is filled piece
        // by piece until it is full or the cap is reached.
        while (done < n && d->Served < d->Cap) {
            const bool head = d->Served < d->Head.size();
            const QByteArray& from = head ? d->Head : d->Loop;
            // With a head of 100 bytes, a loop of 40 and 150 served, at is 50 % 40 = 10, so the
            // next piece is at most the 30 bytes up to the end of the loop.
            const qint64 at = head ? d->Served : (d->Served - d->Head.size()) % d->Loop.size();
            const qint64 count = std::min<qint64>(n - done, from.size() - at);
            std::memcpy(out + done, from.constData() + at, static_cast<std::size_t>(count));
            done += static_cast<std::uint32_t>(count);
            d->Served += count;
        }
        // Short at the cap and 0 after it, which reads as the end of the data.
        return static_cast<std::int32_t>(done);
    },
    nullptr,
};
} // namespace

// A live MP3 stream whose frames turn from mono to stereo: the frames of the other channel
// count are not the stream's, and after a few of them the stream ends with an error rather
// than reading on for ever without a frame (as a stream whose header was misread at the
// open would).
TEST(DecodeStreamTest, AStreamWhoseFramesChangeTheirChannelCountEnds)
{
    testsupport::TempDir dir;
    const QString mono = dir.File(QStringLiteral("mono.mp3"));
    const QString stereo = dir.File(QStringLiteral("stereo.mp3"));
    const auto make = [](const QString& iPath, int iChannels) {
        // Without the Xing header frame and the ID3 tags the files are bare audio frames, so the
        // stereo ones can follow the mono ones as in a live stream, with no header between them
        // that announces a change.
        return audiolibtest::Run(QStringLiteral("ffmpeg"),
            { QStringLiteral("-nostdin"), QStringLiteral("-v"), QStringLiteral("error"),
                QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                QStringLiteral("sine=frequency=1000:sample_rate=44100:duration=1"),
                QStringLiteral("-ac"), QString::number(iChannels), QStringLiteral("-b:a"),
                QStringLiteral("128k"), QStringLiteral("-write_xing"), QStringLiteral("0"),
                QStringLiteral("-id3v2_version"), QStringLiteral("0"), QStringLiteral("-y"),
                iPath });
    };
    ASSERT_TRUE(make(mono, 1));
    ASSERT_TRUE(make(stereo, 2));
    TEndlessData data;
    data.Head = testsupport::ReadFileBytes(mono);
    data.Loop = testsupport::ReadFileBytes(stereo);
    // A bound for the test itself: a stream that never gave up would still come to an end here,
    // and the check on Served below would show it.
    data.Cap = 64 * data.Loop.size();
    const THandle h = CreateUserFileStream(
        TFileSystem::NoBuffer, flags::StreamDecode | flags::SampleFloat, kEndlessProcs, &data);
    ASSERT_NE(h, 0u) << ErrorText(LastError()).toStdString();
    TChannelInfo info;
    ASSERT_TRUE(GetChannelInfo(h, info));
    // The format is fixed by the first frames, so the stream is mono for good, whatever follows.
    EXPECT_EQ(info.Channels, 1u);
    const std::vector<float> samples = ReadAll(h);
    // LastError is read before any other call to the library, which could replace it.
    EXPECT_EQ(LastError(), TErrorCode::NotAvailable) << "the stream ends with an error";
    // Head and Loop are both about a second at 128 kbit/s, so this allows some six seconds of
    // data, far from the 64 rounds of the cap.
    EXPECT_LT(data.Served, 3 * (data.Head.size() + data.Loop.size())) << "soon after the change";
    // One channel, so samples equal frames. A tenth either way, 39690 to 48510, leaves room for
    // the codec's delay and padding, but not for a stereo second decoded as well.
    EXPECT_GT(samples.size(), 44100u * 9 / 10) << "the mono second";
    EXPECT_LT(samples.size(), 44100u * 11 / 10);
    FreeChannel(h);
}

TEST(DecodeStreamTest, BrokenFilesGiveAClearError)
{
    const TTestFile& mp3 = TAudioFiles::Get().File("mp3");
    testsupport::TempDir dir;
    const QByteArray whole = testsupport::ReadFileBytes(mp3.Path);
    QByteArray random(64 * 1024, '\0');
    // A fixed seed gives the same bytes on every run, so a failure can be repeated.
    QRandomGenerator gen(13);
    for (auto& b : random)
        b = static_cast<char>(gen.bounded(256));
    struct TCase {
        const char* Name;
        QByteArray Data;
        TErrorCode Error;
    };
    const THandle probe = CreateFileStream(mp3.Path, flags::StreamDecode | flags::SampleFloat);
    // The size of the ID3v2 block is taken from the library, so that the cut below falls just
    // behind it whatever ffmpeg wrote into the tag.
    const qsizetype headerBytes = GetTags(probe, TTagType::ID3v2).size();
    FreeChannel(probe);
    // The ID3 block and a few bytes of audio: no frame can be decoded.
    const TCase cases[] = {
        { "empty.mp3", QByteArray(), TErrorCode::FileFormat },
        { "random.mp3", random, TErrorCode::FileFormat },
        { "header-only.mp3", whole.left(headerBytes + 20), TErrorCode::FileFormat },
    };
    for (const TCase& c : cases) {
        const QString path = dir.File(c.Name);
        testsupport::WriteFileBytes(path, c.Data);
        EXPECT_EQ(
            CreateFileStream(path, flags::StreamDecode | flags::SampleFloat | flags::StreamPrescan),
            0u)
            << c.Name;
        // Read right after the failed open. All three files can be opened as files, so the error
        // must speak of the format.
        EXPECT_EQ(LastError(), c.Error) << c.Name;
        EXPECT_FALSE(ErrorText(LastError()).isEmpty());
    }
    // A file that is not there has an error of its own, apart from one that cannot be decoded.
    EXPECT_EQ(CreateFileStream(dir.File("missing.mp3"), flags::StreamDecode), 0u);
    EXPECT_EQ(LastError(), TErrorCode::FileOpen);
    EXPECT_EQ(ErrorText(TErrorCode::FileOpen), "can't open the file");

    // Cut in the middle: opens, plays what is there and ends.
    const QString half = dir.File("half.mp3");
    // Half the bytes of a file of variable bit rate are only roughly half its time, so the number
    // of samples is checked between a third and two thirds.
    testsupport::WriteFileBytes(half, whole.left(whole.size() / 2));
    const THandle h
        = CreateFileStream(half, flags::StreamDecode | flags::SampleFloat | flags::StreamPrescan);
    ASSERT_NE(h, 0u);
    const std::vector<float> samples = ReadAll(h);
    EXPECT_GT(samples.size(), mp3.Reference.size() / 3);
    EXPECT_LT(samples.size(), mp3.Reference.size() * 2 / 3);
    EXPECT_EQ(GetActivity(h), TActivity::Stopped);
    FreeChannel(h);
}

TEST(DecodeStreamTest, ReadAheadServesTheRealTimePull)
{
    const TTestFile& f = TAudioFiles::Get().File("flac");
    const THandle h = CreateFileStream(f.Path, flags::StreamDecode | flags::SampleFloat);
    ASSERT_NE(h, 0u);
    // Read-ahead is not switched through the handle functions used here, so the test fetches the
    // object behind the handle. The shared pointer keeps it alive for as long as the test holds
    // it.
    auto channel = std::dynamic_pointer_cast<TDecodeStream>(TRegistry::Instance().FindChannel(h));
    ASSERT_TRUE(channel);
    channel->EnableReadAhead();

    const int ch = f.Channels;
    std::vector<float> block(512 * static_cast<std::size_t>(ch));
    // Pulls one second of sound in blocks of 512 frames and compares it with the reference from
    // iOffsetFrames on. The reader works on a thread of its own, so a pull may come back short or
    // empty; WaitFor repeats it until there is enough.
    auto pullAt = [&](std::size_t iOffsetFrames) {
        std::size_t done = 0;
        std::vector<float> got;
        EXPECT_TRUE(WaitFor(
            [&] {
                // The result counts frames, so n * ch floats of the block are new and the rest is
                // left out.
                const int n = channel->Pull(block.data(), 512, true);
                if (n > 0)
                    got.insert(got.end(), block.begin(), block.begin() + n * ch);
                done = got.size();
                return done >= static_cast<std::size_t>(f.Rate) * ch;
            },
            std::chrono::seconds(20)));
        EXPECT_LT(MaxDiff(got.data(), f.Reference.data() + iOffsetFrames * ch, got.size()), 1e-4);
    };
    pullAt(0);
    const std::int64_t position = GetPosition(h) / (4 * ch);
    // The seek comes while the ring may still hold sound from the old place. None of it may show
    // up in the pulls that follow, which are compared from 12 s on.
    ASSERT_TRUE(SetPosition(h, Seconds2Bytes(h, 12.0)));
    pullAt(12 * static_cast<std::size_t>(f.Rate));
    EXPECT_GT(position, 0);
    channel->DisableReadAhead();
    // Back to decoding in the pull, at the position delivered so far.
    const std::int64_t before = GetPosition(h) / 4;
    std::vector<float> direct(1000 * static_cast<std::size_t>(ch));
    ASSERT_EQ(ReadData(h, direct.data(), static_cast<std::uint32_t>(direct.size() * 4)),
        static_cast<std::int32_t>(direct.size() * 4));
    // The reader had decoded further than was pulled. If reading went on from the reader's place
    // instead of the delivered one, these samples would be shifted and the difference large.
    EXPECT_LT(MaxDiff(direct.data(), f.Reference.data() + before, direct.size()), 1e-4);
    // Lets go of the test's own pointer first, so that it does not keep the stream alive beyond
    // FreeChannel.
    channel.reset();
    FreeChannel(h);
}

namespace {
// File data that is still arriving: reads wait for the bytes, as a download does.
struct TGrowingData {
    // Filled in before the stream is opened and not changed afterwards, so reading it needs no
    // lock of its own.
    QByteArray All;
    // Guards Available and Position, which the test and the thread that reads both use.
    std::mutex Mutex;
    std::condition_variable Arrived;
    qsizetype Available = 0;
    qsizetype Position = 0;

    // Takes the total number of bytes present from now on, not an addition: size / 4 and later
    // size releases a quarter and then everything. A total beyond the file's size is cut to it.
    void Release(qsizetype iBytes)
    {
        {
            std::lock_guard lock(Mutex);
            Available = std::min(All.size(), iBytes);
        }
        // Called after the lock is dropped, so that a woken reader does not run straight into it.
        Arrived.notify_all();
    }
};
const TFileProcs kGrowingProcs {
    nullptr,
    [](void* u) { return static_cast<std::uint64_t>(static_cast<TGrowingData*>(u)->All.size()); },
    [](void* b, std::uint32_t n, void* u) {
        auto* d = static_cast<TGrowingData*>(u);
        std::unique_lock lock(d->Mutex);
        // The request is cut at the end of the file but otherwise waited for as a whole. With 250
        // of 1000 bytes available, a read of 100 at position 200 wants byte 300 and waits until
        // that many are released.
        const qsizetype want = std::min<qsizetype>(d->Position + n, d->All.size());
        // Nothing but Release ends this wait, so the tests release the whole file before they free
        // the channel.
        d->Arrived.wait(lock, [&] { return d->Available >= want; });
        const qsizetype count = want - d->Position;
        std::memcpy(b, d->All.constData() + d->Position, static_cast<std::size_t>(count));
        d->Position = want;
        return static_cast<std::int32_t>(count);
    },
    [](std::uint64_t o, void* u) {
        auto* d = static_cast<TGrowingData*>(u);
        std::lock_guard lock(d->Mutex);
        // A seek does not wait for data, it only moves the position; the next read does the
        // waiting. A target beyond the file is cut to its end and reported as failed.
        d->Position = std::min<qsizetype>(static_cast<qsizetype>(o), d->All.size());
        return d->Position == static_cast<qsizetype>(o);
    },
};
} // namespace

TEST(DecodeStreamTest, ReadAheadStallsWhileDataIsStillArriving)
{
    const TTestFile& f = TAudioFiles::Get().File("wav");
    TGrowingData data;
    data.All = testsupport::ReadFileBytes(f.Path);
    // Comes before the open, because the open has to read the start of the file itself and would
    // wait for bytes that no one is left to release.
    data.Release(data.All.size() / 4); // about 5 s
    const THandle h = CreateUserFileStream(
        TFileSystem::Buffer, flags::StreamDecode | flags::SampleFloat, kGrowingProcs, &data);
    ASSERT_NE(h, 0u) << ErrorText(LastError()).toStdString();
    // The data of a Stall sync is 0 when the stream runs dry and something else when it goes on.
    // The counters are atomic because queued syncs are not called in the test's own pull.
    struct TStallLog {
        std::atomic<int> Stalled { 0 };
        std::atomic<int> Resumed { 0 };
    } log;
    AddSync(
        h, sync::Stall, 0,
        [](THandle, THandle, std::uint32_t d, void* u) {
            auto* l = static_cast<TStallLog*>(u);
            ++(d ? l->Resumed : l->Stalled);
        },
        &log);
    auto channel = std::dynamic_pointer_cast<TDecodeStream>(TRegistry::Instance().FindChannel(h));
    channel->EnableReadAhead();

    std::vector<float> block(1024 * 2);
    std::vector<float> got;
    auto pull = [&] {
        const int n = channel->Pull(block.data(), 1024, true);
        if (n > 0)
            got.insert(got.end(), block.begin(), block.begin() + n * 2);
        // A pull of 0 can also come before the reader has delivered anything, so the wait below
        // asks for sound already received and the Stalled state as well.
        return n;
    };
    // The pull never waits: it runs dry where the data ends for now.
    ASSERT_TRUE(
        WaitFor([&] { return pull() == 0 && !got.empty() && GetActivity(h) == TActivity::Stalled; },
            std::chrono::seconds(20)));
    // The sync is queued, so its call may come a little after the pull that ran dry.
    EXPECT_TRUE(WaitFor([&] { return log.Stalled == 1; }));
    // About 5 s were released. The last read asks for more than is there and waits, so somewhat
    // less may come out; 3 and 6 s are loose bounds on that.
    EXPECT_GT(got.size(), static_cast<std::size_t>(3 * f.Rate * 2));
    EXPECT_LT(got.size(), static_cast<std::size_t>(6 * f.Rate * 2));

    data.Release(data.All.size());
    ASSERT_TRUE(WaitFor(
        [&] {
            // The pull has to go on inside the wait: the stream resumes and reaches its end only
            // by being pulled.
            pull();
            return GetActivity(h) == TActivity::Stopped;
        },
        std::chrono::seconds(20)));
    EXPECT_TRUE(WaitFor([&] { return log.Resumed == 1; }));
    // Everything pulled before and after the stall adds up to the file, with no sample lost,
    // doubled or replaced by silence.
    ASSERT_EQ(got.size(), f.Reference.size());
    EXPECT_LT(MaxDiff(got.data(), f.Reference.data(), got.size()), 1e-4);
    channel.reset();
    FreeChannel(h);
}

TEST(DecodeStreamTest, ReadAheadIsFilledOnlyOnceTheReaderHasFilledTheRing)
{
    const TTestFile& f = TAudioFiles::Get().File("wav");
    TGrowingData data;
    data.All = testsupport::ReadFileBytes(f.Path);
    data.Release(data.All.size() / 4); // about 5 s, more than the ring holds
    const THandle h = CreateUserFileStream(
        TFileSystem::Buffer, flags::StreamDecode | flags::SampleFloat, kGrowingProcs, &data);
    ASSERT_NE(h, 0u) << ErrorText(LastError()).toStdString();
    auto channel = std::dynamic_pointer_cast<TDecodeStream>(TRegistry::Instance().FindChannel(h));
    // A stream without read-ahead has nothing to wait for and counts as filled, yet the sum over
    // all streams leaves it out.
    ASSERT_TRUE(channel->ReadAheadFilled()) << "nothing to fill without read-ahead";
    EXPECT_EQ(ReadAheadFill().Streams, 0);
    channel->EnableReadAhead();
    // All(1) asks for one stream with read-ahead, and for that one to be filled.
    ASSERT_TRUE(WaitFor([&] { return ReadAheadFill().All(1); }, std::chrono::seconds(20)));

    // From 15 s on the data has not arrived: the reader waits for it, the ring is not
    // filled.
    ASSERT_TRUE(SetPosition(h, Seconds2Bytes(h, 15.0)));
    // Must hold directly after the seek, with no wait: a stream that still counted as filled from
    // its old place would let a caller start too early.
    EXPECT_FALSE(channel->ReadAheadFilled());
    EXPECT_EQ(ReadAheadFill().Streams, 1);
    EXPECT_EQ(ReadAheadFill().Filled, 0);
    EXPECT_FALSE(ReadAheadFill().All(1));
    data.Release(data.All.size());
    ASSERT_TRUE(WaitFor([&] { return channel->ReadAheadFilled(); }, std::chrono::seconds(20)));

    // A second and a half pulled empties the ring below the reader's mark; it fills again.
    std::vector<float> block(1024 * 2);
    // 1.5 s is 66150 frames. A pull that gives nothing or fails counts as 0, so the loop tries
    // again and pulled never goes down.
    for (int pulled = 0; pulled < 3 * static_cast<int>(f.Rate) / 2;)
        pulled += std::max(0, channel->Pull(block.data(), 1024, false));
    EXPECT_TRUE(WaitFor([&] { return channel->ReadAheadFilled(); }, std::chrono::seconds(20)));
    // At the end there is nothing more to read: filled, however empty the ring.
    ASSERT_TRUE(SetPosition(h, GetLength(h) - Seconds2Bytes(h, 0.1)));
    EXPECT_TRUE(WaitFor([&] { return channel->ReadAheadFilled(); }, std::chrono::seconds(20)));
    channel.reset();
    FreeChannel(h);
    // A freed stream is no longer counted, so it cannot hold up someone who waits for the others
    // to fill.
    EXPECT_EQ(ReadAheadFill().Streams, 0);
}

TEST(DecodeStreamTest, AnUnchangedSeekHintDoesNotWaitForTheReader)
{
    // The reader waits in a read for data still arriving, its lock held: telling the
    // stream again that it has no seek hint (every item change of a source does) must not
    // wait for it with the channel's lock, which the pull only tries.
    const TTestFile& f = TAudioFiles::Get().File("wav");
    TGrowingData data;
    data.All = testsupport::ReadFileBytes(f.Path);
    // An eighth is about 2.5 s, which the pulls below soon use up.
    data.Release(data.All.size() / 8);
    const THandle h = CreateUserFileStream(
        TFileSystem::Buffer, flags::StreamDecode | flags::SampleFloat, kGrowingProcs, &data);
    ASSERT_NE(h, 0u) << ErrorText(LastError()).toStdString();
    auto channel = std::dynamic_pointer_cast<TDecodeStream>(TRegistry::Instance().FindChannel(h));
    channel->EnableReadAhead();
    std::vector<float> block(1024 * 2);
    ASSERT_TRUE(WaitFor(
        [&] {
            // Empty and stalled together show that the reader has come to the end of the released
            // bytes and now sits in its read, the state this test needs.
            return channel->Pull(block.data(), 1024, true) == 0
                && GetActivity(h) == TActivity::Stalled;
        },
        std::chrono::seconds(20)));
    std::atomic<bool> told { false };
    // On a thread of its own, so that a call that blocks shows up as a failed wait below and does
    // not hang the test.
    std::thread control([&] {
        SetSeekHint(h, -1);
        SetSeekHint(h, -1);
        told = true;
    });
    // Has to be checked before the rest of the data is released, since that would free the reader
    // and hide any waiting.
    EXPECT_TRUE(WaitFor([&] { return told.load(); })) << "it waited for the reader";
    // Comes before the join: with the data there the reader gets out of its read, so even a
    // control thread that had waited for it can finish.
    data.Release(data.All.size());
    control.join();
    channel.reset();
    FreeChannel(h);
}

TEST(DecodeStreamTest, ReadAheadLoopToTheSeekHintHasNoGap)
{
    const TTestFile& f = TAudioFiles::Get().File("mp3");
    const THandle h
        = CreateFileStream(f.Path, flags::StreamDecode | flags::SampleFloat | flags::StreamPrescan);
    ASSERT_NE(h, 0u);
    auto channel = std::dynamic_pointer_cast<TDecodeStream>(TRegistry::Instance().FindChannel(h));
    channel->EnableReadAhead();
    const std::int64_t loopStart = Seconds2Bytes(h, 1.0);
    ASSERT_TRUE(SetSeekHint(h, loopStart));
    // The sound at the hint is decoded ahead of time. The loop may be set off only once it is
    // ready, or the jump would depend on how fast the reader is.
    ASSERT_TRUE(WaitFor([&] { return channel->SeekHintReady(); }, std::chrono::seconds(20)));
    // The loop of a cueable source: at 2 s back to 1 s, inside the pull.
    struct TLoop {
        std::int64_t Start;
        int Count = 0;
    } loop { loopStart };
    AddSync(
        h, sync::Pos | sync::MixTime, Seconds2Bytes(h, 2.0),
        [](THandle, THandle c, std::uint32_t, void* u) {
            auto* l = static_cast<TLoop*>(u);
            ++l->Count;
            // Jumps to exactly the position given as the hint, so the pull can go on from the
            // prepared sound and need not wait for a decode.
            SetPosition(c, l->Start);
        },
        &loop);

    const int ch = f.Channels;
    const std::size_t rate = static_cast<std::size_t>(f.Rate);
    // 441 frames are 10 ms at 44100 Hz.
    std::vector<float> block(441 * static_cast<std::size_t>(ch));
    std::vector<float> got;
    // Right after each loop (output 2 s and 3 s) the hint plays: no pull there may come
    // back short, however slow the worker is to catch up.
    int shortPulls = 0;
    ASSERT_TRUE(WaitFor(
        [&] {
            // The output frame at which this pull starts, taken before its samples are added.
            const std::size_t at = got.size() / ch;
            const int n = channel->Pull(block.data(), 441, true);
            if (n > 0)
                got.insert(got.end(), block.begin(), block.begin() + n * ch);
            // The half second behind each loop, less one block so that the whole pull lies within
            // it. At 44100 Hz the first window runs from frame 88200 up to, but not including,
            // 109809.
            const bool inHint = (at >= 2 * rate && at < 2 * rate + rate / 2 - 441)
                || (at >= 3 * rate && at < 3 * rate + rate / 2 - 441);
            // Short pulls elsewhere are let pass, as the ring may still be filling there; only
            // those that the hint should serve are counted.
            if (inHint && n < 441)
                ++shortPulls;
            // Four seconds of output: two up to the first loop, then one second for each of the
            // two passes from 1 s to 2 s.
            return got.size() >= 4 * rate * ch;
        },
        std::chrono::seconds(20)));
    EXPECT_EQ(shortPulls, 0);
    EXPECT_EQ(loop.Count, 2);
    // 0..2 s, 1..2 s, 1..2 s of the file.
    std::vector<float> expected(f.Reference.begin(), f.Reference.begin() + 2 * rate * ch);
    for (int i = 0; i < 2; ++i)
        expected.insert(
            expected.end(), f.Reference.begin() + rate * ch, f.Reference.begin() + 2 * rate * ch);
    // The last pull may run a little past four seconds, so the surplus is cut to make the lengths
    // equal.
    got.resize(expected.size());
    EXPECT_LT(MaxDiff(got.data(), expected.data(), expected.size()), 1e-4);
    channel.reset();
    FreeChannel(h);
}

namespace {
// A Qt message handler is a plain function without a user pointer, so its results go into globals.
// The lock is needed because the message comes from the reader's thread while the test looks on.
std::mutex gLoggedMutex;
QStringList gLogged;
void KeepMessage(QtMsgType, const QMessageLogContext&, const QString& iText)
{
    std::lock_guard lock(gLoggedMutex);
    gLogged << iText;
}
} // namespace

TEST(StreamReaderTest, AFailureInItsStepIsLoggedAndEndsOnlyItsThread)
{
    // The handler counts for the whole program, so the one before it is kept and put back after
    // the reader is gone.
    const QtMessageHandler previous = qInstallMessageHandler(&KeepMessage);
    {
        // The step throws on the reader's thread, where an exception that got out would end the
        // program. That the test goes on at all shows it was caught there.
        audiolib::TStreamReader reader([]() -> bool { throw std::runtime_error("disk gone"); });
        reader.Wake();
        EXPECT_TRUE(testsupport::WaitFor([] {
            std::lock_guard lock(gLoggedMutex);
            return !gLogged.isEmpty();
        }));
    } // the reader stops and joins its ended thread
    qInstallMessageHandler(previous);
    std::lock_guard lock(gLoggedMutex);
    // One message only: the step is not run again after it has failed.
    ASSERT_EQ(gLogged.size(), 1);
    // The text must name both the thread that ended and the reason the exception gave.
    EXPECT_TRUE(gLogged[0].contains(QStringLiteral("stream reader")));
    EXPECT_TRUE(gLogged[0].contains(QStringLiteral("disk gone")));
}
