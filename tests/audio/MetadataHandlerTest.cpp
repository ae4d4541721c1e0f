// The metadata handler over file data: durations beside ffprobe, the program's own record
// beside mutagen's reader, album art, raw tag queries, the tag families of small byte
// fixtures, and bad input that must neither crash nor read outside the data.

#include "MetadataHandlerFixture.h"

#include "audio/AudioLibRoutines.h"

#include "core/Exception.h"
#include "core/QuorvaneTypes.h"
#include "core/StringsIntf.h"

#include <QDir>
#include <QFileInfo>

#include <cstring>
#include <random>

namespace {

// --- Durations -----------------------------------------------------------------------

struct TDurationCase {
    // The suffix names the tone file, picks which ffprobe measurement is expected ("mp3" counts
    // decoded samples) and becomes the case's name in the suite. GoogleTest accepts just letters,
    // digits and underscores there, and each name once.
    const char* Extension;
    // Encoder arguments passed to MakeToneFile. They have to suit the container that Extension
    // implies.
    QStringList Codec;
    // ffprobe counts the Opus pre-skip (312 frames at 48 kHz) into the length; the decoder
    // drops it, as the decoded audio does.
    double Tolerance;
};

// GoogleTest builds a new fixture for each parameter, so each format gets its own temporary
// folder, instance and log.
class DurationTest : public MetadataHandlerTest,
                     public ::testing::WithParamInterface<TDurationCase> { };

double FfprobeDuration(const QString& iPath)
{
    // "p=0" leaves the section name out of the CSV line, so the output is the bare number and can
    // be converted directly.
    const TToolResult out = RunTool(
        "ffprobe", { "-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0", iPath });
    return out.ExitCode == 0 ? out.Output.trimmed().toDouble() : -1;
}

// What ffprobe decodes of the file, in seconds: for an MP3 without the encoder's delay and
// padding, which the container's duration counts.
double FfprobeDecodedSeconds(const QString& iPath)
{
    // Here the section names stay in the CSV output, because they are what tells the frame lines
    // from the stream line.
    const TToolResult out = RunTool("ffprobe",
        { "-v", "error", "-select_streams", "a", "-show_entries",
            "frame=nb_samples:stream=sample_rate", "-of", "csv", iPath });
    if (out.ExitCode != 0)
        return -1;
    // The frame lines come before the rate is known, so samples are summed first and divided at
    // the end.
    double samples = 0;
    double rate = 0;
    for (const QByteArray& line : out.Output.split('\n')) {
        // "frame,1152" adds 1152 samples, and "stream,44100" sets the rate. Blank lines and other
        // sections match neither prefix and are skipped.
        if (line.startsWith("frame,"))
            samples += line.mid(6).trimmed().toDouble();
        else if (line.startsWith("stream,"))
            rate = line.mid(7).trimmed().toDouble();
    }
    // Without a stream line the rate stays 0; -1 then reports the failure in place of a division
    // by zero. With one, 110250 samples at 44100 Hz give 2.5 seconds.
    return rate > 0 ? samples / rate : -1;
}

TEST_P(DurationTest, EqualsFfprobesDuration)
{
    const TDurationCase& c = GetParam();
    const QString path = Path(QStringLiteral("tone.") + c.Extension);
    ASSERT_TRUE(MakeToneFile(path, 2.5, c.Codec));
    // Extension is a plain char pointer, so both sides are wrapped in QLatin1String to compare the
    // text and not the addresses.
    const double expected = QLatin1String(c.Extension) == QLatin1String("mp3")
        ? FfprobeDecodedSeconds(path)
        : FfprobeDuration(path);
    // Stops the test when the probe itself failed (-1 or 0). Otherwise the handler would be
    // compared with a meaningless length.
    ASSERT_GT(expected, 2.0);

    Ref<IFilePlaylistItem> item = NewItem(path);
    Ref<TBassMetadataHandler> handler = NewHandler(item);
    // The sets list what is still wanted. mpGeneral and ptCueIn are in them to show that reading
    // the duration takes out mpDuration and nothing else.
    TMetadataParts parts { mpDuration, mpGeneral };
    TCuePositionTypes positions { ptCueIn };
    handler->ReadDurationEx(parts, positions);

    EXPECT_EQ(handler->GetState(), hsOK);
    EXPECT_NEAR(item->GetDuration(), expected, c.Tolerance) << c.Extension;
    EXPECT_EQ(parts, (TMetadataParts { mpGeneral }));
    EXPECT_EQ(positions, (TCuePositionTypes { ptCueIn }));
}

// 0.0011 allows slightly more than a millisecond of rounding. Opus gets 0.0066 because its
// pre-skip alone is 312 / 48000 = 0.0065 seconds.
INSTANTIATE_TEST_SUITE_P(Formats, DurationTest,
    ::testing::Values(TDurationCase { "mp3", { "-c:a", "libmp3lame", "-b:a", "128k" }, 0.0011 },
        TDurationCase { "flac", { "-c:a", "flac" }, 0.0011 },
        TDurationCase { "ogg", { "-c:a", "libvorbis" }, 0.0011 },
        TDurationCase { "opus", { "-c:a", "libopus" }, 0.0066 },
        TDurationCase { "m4a", { "-c:a", "aac" }, 0.0011 },
        TDurationCase { "wav", { "-c:a", "pcm_s16le" }, 0.0011 }),
    [](const ::testing::TestParamInfo<TDurationCase>& iInfo) {
        return std::string(iInfo.param.Extension);
    });

TEST_F(MetadataHandlerTest, DurationIsNotWantedAnyMoreOrNotReadAtAll)
{
    const QString path = Path("tone.wav");
    ASSERT_TRUE(MakeToneFile(path, 1, { "-c:a", "pcm_s16le" }));
    Ref<IFilePlaylistItem> item = NewItem(path);
    // Seven seconds differs from the one-second tone, so a duration read from the file against the
    // request would show.
    item->SetDuration(7);
    Ref<TBassMetadataHandler> handler = NewHandler(item);
    TMetadataParts parts { mpGeneral };
    TCuePositionTypes positions;
    handler->ReadDurationEx(parts, positions);
    // Nothing wanted: the file is not even opened.
    EXPECT_EQ(handler->GetState(), hsUninitialized);
    EXPECT_DOUBLE_EQ(item->GetDuration(), 7);
}

// --- Bad input -----------------------------------------------------------------------

// An ID3v2.3 tag of one frame, its sizes as given (they may lie).
QByteArray ID3v2Tag(const QByteArray& iFrameID, const QByteArray& iBody, std::uint32_t iFrameSize,
    std::uint32_t iTagSize)
{
    // The length is given explicitly because the version and flag bytes contain zeros, at which a
    // plain C string would end.
    QByteArray tag("ID3\x03\x00\x00", 6);
    // The tag size is written with seven bits to a byte and the top bit clear, high byte first: 17
    // becomes 00 00 00 11, and 0x0FFFFFFF, the largest value that fits, becomes 7F 7F 7F 7F.
    for (int shift : { 21, 14, 7, 0 })
        tag += char((iTagSize >> shift) & 0x7F);
    tag += iFrameID;
    // In version 2.3 the frame size, unlike the tag size, uses all eight bits of a byte:
    // 0x7FFFFFF0 becomes 7F FF FF F0.
    for (int shift : { 24, 16, 8, 0 })
        tag += char((iFrameSize >> shift) & 0xFF);
    // Two frame flag bytes, both clear. They complete the ten-byte frame header: four for the
    // identifier, four for the size, two for these.
    tag += QByteArray(2, '\0');
    return tag + iBody;
}

TEST_F(MetadataHandlerTest, BadFilesGiveNoDurationAndReadNothingOutsideTheData)
{
    const QString mp3 = Path("tone.mp3");
    ASSERT_TRUE(MakeToneFile(mp3, 1, { "-c:a", "libmp3lame" }));
    const QByteArray audio = testsupport::ReadFileBytes(mp3);
    const QString flac = Path("tone.flac");
    ASSERT_TRUE(MakeToneFile(flac, 1, { "-c:a", "flac" }));
    const QString m4a = Path("tone.m4a");
    ASSERT_TRUE(MakeToneFile(m4a, 1, { "-c:a", "aac" }));
    // A picture frame's start: text encoding, MIME type with its terminator, picture type 3 and an
    // empty description. The 13 counts the embedded zeros; 64 bytes of picture data follow.
    const QByteArray apic = QByteArray("\0image/png\0\x03\0", 13) + QByteArray(64, 'x');

    // The claimed sizes are independent of the bytes present. For the big picture the tag size is
    // the frame's 100 MB plus 10 for the frame header, so tag and frame agree with each other and
    // disagree just with the file.
    const struct {
        const char* Name;
        QByteArray Bytes;
    } cases[] = {
        { "empty.mp3", {} },
        { "noise.mp3", QByteArray(4096, '\x5A') },
        { "truncated.mp3", audio.left(300) },
        { "truncated.flac", testsupport::ReadFileBytes(flac).left(200) },
        { "truncated.m4a", testsupport::ReadFileBytes(m4a).left(500) },
        // A tag and a frame that claim far more than the file holds.
        { "tagpastend.mp3", ID3v2Tag("TIT2", "\0Title", 7, 0x0FFFFFFF) + audio.left(1000) },
        { "framepastend.mp3", ID3v2Tag("TIT2", "\0Title", 0x7FFFFFF0, 17) + audio },
        // A picture frame of 100 MB in a small file.
        { "bigpicture.mp3",
            ID3v2Tag("APIC", apic, 100 * 1024 * 1024, 100 * 1024 * 1024 + 10) + audio },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = Path(c.Name);
        testsupport::WriteFileBytes(path, c.Bytes);
        Ref<IFilePlaylistItem> item = NewItem(path);
        // A marker value: if opening fails, the item must still hold nine seconds afterwards.
        item->SetDuration(9);
        Ref<TBassMetadataHandler> handler = NewHandler(item);
        TMetadataParts parts = kAllMetadataParts;
        TCuePositionTypes positions = kAllCuePositionTypes;
        handler->ReadDurationEx(parts, positions);
        // The remaining reads run whatever state the first one left, since they too must cope with
        // a file that did not open.
        handler->ReadCustomTagEx(parts, positions);
        QString mime;
        QByteArray data;
        handler->ReadAlbumArt(mime, data);
        handler->GetTagData("TIT2");
        // A damaged file may still open, so no state is demanded in general. What must hold is
        // that a failed open leaves the duration wanted and the item unchanged.
        if (handler->GetState() != hsOK) {
            EXPECT_TRUE(parts.Contains(mpDuration));
            EXPECT_DOUBLE_EQ(item->GetDuration(), 9);
        }
        // The audio behind a tag whose frame lies about its size still plays; the frame
        // is dropped.
        if (std::strcmp(c.Name, "framepastend.mp3") == 0) {
            EXPECT_EQ(handler->GetState(), hsOK);
            EXPECT_TRUE(handler->GetTagData("TIT2").isEmpty());
        }
        // No input here holds anywhere near a megabyte of picture data, so a larger result would
        // mean that the claimed 100 MB size had been believed.
        EXPECT_TRUE(data.size() < 1024 * 1024);
    }
}

TEST_F(MetadataHandlerTest, DamagedTagsOfEveryFamilyNeitherCrashNorHang)
{
    // Files with tags of each family, cut short and with bytes flipped in their heads.
    const QString mp3 = Path("tagged.mp3");
    ASSERT_TRUE(MakeToneFile(mp3, 1, { "-c:a", "libmp3lame" },
        { "-metadata", "title=T", "-metadata", "comment=C", "-id3v2_version", "3" }));
    const QString flac = Path("tagged.flac");
    ASSERT_TRUE(MakeToneFile(flac, 1, { "-c:a", "flac" }, { "-metadata", "title=T" }));
    const QString m4a = Path("tagged.m4a");
    ASSERT_TRUE(MakeToneFile(m4a, 1, { "-c:a", "aac" }, { "-metadata", "title=T" }));
    // The fixed seed makes the generator draw the same numbers in each run, which keeps a failing
    // variant repeatable.
    std::mt19937 random(34);
    for (const QString& source : { mp3, flac, m4a }) {
        const QByteArray bytes = testsupport::ReadFileBytes(source);
        // An empty source would make the modulo below divide by zero.
        ASSERT_FALSE(bytes.isEmpty());
        for (int variant = 0; variant < 20; ++variant) {
            // The new length lies between 0 and one less than the original, so at least one byte
            // is lost and the result may be empty.
            QByteArray damaged = bytes.left(
                static_cast<qsizetype>(random() % static_cast<std::uint32_t>(bytes.size())));
            // Damage goes into the first 4096 bytes at most, where the leading headers lie, and
            // not into audio data far behind them.
            const qsizetype head = std::min<qsizetype>(damaged.size(), 4096);
            // The check on head guards the modulo when the cut left nothing. Up to eight bytes
            // change: a position can be drawn twice, or a byte replaced by its own value.
            for (int flip = 0; flip < 8 && head > 0; ++flip)
                damaged[static_cast<qsizetype>(random() % static_cast<std::uint32_t>(head))]
                    = static_cast<char>(random());
            // The source's suffix is kept, and together with the variant number it gives each
            // damaged file its own name.
            const QString path
                = Path(QStringLiteral("damaged%1.%2").arg(variant).arg(QFileInfo(source).suffix()));
            testsupport::WriteFileBytes(path, damaged);
            Ref<TBassMetadataHandler> handler = NewHandler(NewItem(path));
            handler->ReadDuration();
            QString mime;
            QByteArray data;
            handler->ReadAlbumArt(mime, data);
            handler->GetTagData("TITLE");
            EXPECT_GE(handler->GetFileDuration(), 0);
        }
    }
}

TEST_F(MetadataHandlerTest, MissingFileDataLeavesEverythingWanted)
{
    Ref<IFilePlaylistItem> item = NewItem(Path("missing.mp3"));
    Ref<TBassMetadataHandler> handler = NewHandler(item);
    TMetadataParts parts = kAllMetadataParts;
    TCuePositionTypes positions = kAllCuePositionTypes;
    handler->ReadDurationEx(parts, positions);
    handler->ReadCustomTagEx(parts, positions);
    // hsError tells a failed attempt to open from hsUninitialized, the state of a handler that has
    // not tried.
    EXPECT_EQ(handler->GetState(), hsError);
    EXPECT_EQ(parts, kAllMetadataParts);
    EXPECT_EQ(positions, kAllCuePositionTypes);
    QString mime;
    QByteArray data;
    EXPECT_FALSE(handler->ReadAlbumArt(mime, data));
    EXPECT_TRUE(handler->GetTagData("TIT2").isEmpty());
}

TEST_F(MetadataHandlerTest, AHandlerTakesOneItemOnly)
{
    Ref<TBassMetadataHandler> handler = NewHandler(NewItem(Path("a.mp3")));
    EXPECT_THROW(handler->SetItem(NewItem(Path("b.mp3"))), EAssertionFailed);
    // The opposite misuse: a handler that was never given an item refuses to write.
    Ref<TBassMetadataHandler> empty(NewObject<TBassMetadataHandler>(Instance()));
    EXPECT_THROW(empty->WriteCustomTag(), EAssertionFailed);
}

} // namespace

namespace {

// A stream whose every call fails.
class TFailingStream : public TInterfacedObject, public virtual IStream {
public:
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        return QueryInterfaceOf<IStream>(this, iIID, oObject);
    }
    // Locking succeeds quietly, so the failures under test come from the three data calls alone.
    void Lock() override { }
    void Unlock() override { }
    std::int64_t Seek(std::int64_t, TSeekOrigin) override { throw Exception("seek failed"); }
    std::int32_t Read(void*, std::int32_t) override { throw Exception("read failed"); }
    std::int64_t GetSize() override { throw Exception("size failed"); }
};

TEST_F(MetadataHandlerTest, StreamFileProcsReadAStreamAndReportItsFailures)
{
    const audiolib::TFileProcs& procs = StreamFileProcs();
    // The callbacks get the stream as a bare pointer in their last argument, so this reference has
    // to keep it alive while they are used.
    Ref<IStream> stream(new TByteStream("0123456789"));
    EXPECT_EQ(procs.Length(stream.get()), 10u);
    EXPECT_TRUE(procs.Seek(4, stream.get()));
    // Zero-filled, so the six bytes read from position 4 end in a terminator and can be compared
    // as a string.
    char buffer[16] = {};
    EXPECT_EQ(procs.Read(buffer, 16, stream.get()), 6);
    EXPECT_STREQ(buffer, "456789");
    // A seek past the end leaves the stream elsewhere than asked.
    EXPECT_FALSE(procs.Seek(11, stream.get()));
    procs.Close(stream.get());

    Ref<IStream> failing(new TFailingStream);
    // The stream's exceptions must not leave the callbacks. They turn into the return values 0 for
    // the length, -1 for a read and false for a seek.
    EXPECT_EQ(procs.Length(failing.get()), 0u);
    EXPECT_EQ(procs.Read(buffer, 16, failing.get()), -1);
    EXPECT_FALSE(procs.Seek(0, failing.get()));

    // The audio layer decodes through them.
    const QString wav = Path("tone.wav");
    ASSERT_TRUE(MakeToneFile(wav, 1, { "-c:a", "pcm_s16le" }));
    Ref<IStream> file(new TByteStream(testsupport::ReadFileBytes(wav)));
    // The channel pulls its data through the callbacks, so "file" must outlive it.
    const audiolib::THandle channel = audiolib::CreateUserFileStream(
        audiolib::TFileSystem::NoBuffer, audiolib::flags::StreamDecode, procs, file.get());
    ASSERT_NE(channel, 0u);
    audiolib::TChannelInfo info;
    EXPECT_TRUE(audiolib::GetChannelInfo(channel, info));
    EXPECT_EQ(info.Rate, 44100u);
    // The length is that of uncompressed samples, with no encoder delay or padding, so the
    // tolerance needs to cover floating-point rounding only.
    EXPECT_NEAR(audiolib::Bytes2Seconds(channel, audiolib::GetLength(channel)), 1.0, 1e-9);
    // Freed while "file" is still in scope, as the channel may call back into the stream until
    // then.
    audiolib::FreeChannel(channel);
}

} // namespace
