/*
 * Builds WAV files in memory from silence or from sample data and checks them byte by byte,
 * through outside programs and through the stream classes that wrap them. The fixture's factory
 * methods make each object on one shared test instance, whose sample rate and temporary folder the
 * tests also use. Data goes from a memory or silence source through the virtual file, which puts
 * an 84-byte header in front, and from there either straight into a buffer or through a stream
 * view into a file on disk. The later tests leave the header aside and check seeking, piecewise
 * copying and the removal of temporary files.
 */
#include "audio/FileDataStream.h"
#include "audio/MemoryFileData.h"
#include "audio/QuorvaneStreamAdapter.h"
#include "audio/SilenceFileData.h"
#include "audio/TempFileStream.h"
#include "audio/VirtualWAVFile.h"

#include "FileDataTestInstance.h"

#include "audio/AudioLibTypes.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QProcess>

#include <cstring>

using namespace filedatatest;

namespace {

class VirtualWAVFileTest : public ::testing::Test {
protected:
    // Takes no rate or format: the file's rate comes from fInstance.fSampleRate, so a test that
    // wants another rate sets that field before calling this.
    Ref<IFileData> Silence(double iDuration)
    {
        return Ref<IFileData>(NewObject<TSilenceFileData>(&fInstance, iDuration));
    }
    // Returns the writable interface so that a test can keep appending after the same object has
    // been handed to Virtual().
    Ref<IWritableFileData> Memory()
    {
        return Ref<IWritableFileData>(NewObject<TMemoryFileData>(&fInstance));
    }
    // A format the header cannot hold makes the constructor throw EBassAudio, and the exception
    // passes through here to the test.
    Ref<IFileData> Virtual(std::int32_t iRate, std::int32_t iChannels, TSampleFormat iFormat,
        const Ref<IFileData>& iData)
    {
        return Ref<IFileData>(
            NewObject<TVirtualWAVFile>(&fInstance, iRate, iChannels, iFormat, iData));
    }
    // The data written to a file of the test's folder, through the stream view.
    QString SaveThroughStream(const Ref<IFileData>& iData, const QString& iName)
    {
        Ref<IStream> stream(new TFileDataStream(iData));
        QByteArray bytes;
        char buffer[10000];
        // Reads until the stream returns zero or less. For one second of silence, 176484 bytes,
        // that is 17 full reads of 10000 and one of 6484, so the first read already runs across
        // the end of the header.
        for (std::int32_t n; (n = stream->Read(buffer, sizeof buffer)) > 0;)
            bytes.append(buffer, n);
        const QString path = fInstance.fDir.File(iName);
        testsupport::WriteFileBytes(path, bytes);
        return path;
    }
    static QString Run(const QString& iProgram, const QStringList& iArguments)
    {
        QProcess process;
        process.start(iProgram, iArguments);
        process.waitForFinished(60000);
        // Error output is appended to standard output, so a complaint from the tool lands in the
        // compared text and shows up in the failure message. A program that cannot be started
        // yields an empty string, which fails the comparison too.
        return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError())
            .trimmed();
    }

    // The objects made by the factories refer to this instance. The tests keep them in local
    // variables, which are gone before the fixture and this member are destroyed.
    TFileDataTestInstance fInstance;
};

QByteArray Hex(const char* iText)
{
    return QByteArray::fromHex(QByteArray(iText).replace(' ', ""));
}

TEST_F(VirtualWAVFileTest, OneSecondOfSilenceHasTheExactRF64Header)
{
    const Ref<IFileData> data = Silence(1.0);
    // 84 header bytes plus 44100 frames of 4 bytes (two 16-bit channels): 84 + 176400 = 176484.
    EXPECT_EQ(data->GetSize(), 176484);
    EXPECT_EQ(data->GetDownloadPosition(), 176484);
    EXPECT_FALSE(data->IsIncomplete());
    EXPECT_EQ(data->GetSummary(), QStringLiteral("Virtual WAV file"));
    // The position asked for, 1073741824, lies far beyond the end. A wait that insisted on
    // reaching it would hang the test.
    data->WaitForPosition(1 << 30); // returns at once
    const QByteArray bytes = ReadAll(data.get(), 1000);
    ASSERT_EQ(bytes.size(), 176484);
    // The 32-bit size fields hold ffffffff because RF64 keeps the real sizes in the ds64 chunk.
    // There 10b10200 is little-endian for 176400, and 5cb10200 for 176476, which is the whole file
    // less its first 8 bytes.
    EXPECT_EQ(bytes.left(84).toHex(' '),
        Hex("52463634 ffffffff 57415645" // RF64, size, WAVE
            "64733634 20000000" // ds64, 32
            "5cb10200 00000000 10b10200 00000000" // RIFF size S+76, data size S
            "00000000 00000000 00000000 00000000" // sample count, table length, table
            "666d7420 10000000 0100 0200 44ac0000" // fmt, 16, PCM, 2 ch, 44100
            "10b10200 0400 1000" // 176400 B/s, align 4, 16 bits
            "64617461 ffffffff") // data, size
            .toHex(' '));
    EXPECT_EQ(bytes.mid(84).count('\0'), 176400);
}

TEST_F(VirtualWAVFileTest, IndependentReadersTakeTheSilenceForOneSecondOfS16Stereo)
{
    const QString path = SaveThroughStream(Silence(1.0), QStringLiteral("silence.wav"));
    EXPECT_EQ(
        Run(QStringLiteral("ffprobe"),
            { "-v", "error", "-show_entries", "stream=codec_name,channels,sample_rate",
                "-show_entries", "format=duration", "-of", "default=noprint_wrappers=1", path }),
        QStringLiteral("codec_name=pcm_s16le\nsample_rate=44100\nchannels=2\nduration=1.000000"));
    EXPECT_EQ(Run(QStringLiteral("soxi"), { "-t", path }), QStringLiteral("wav"));
    EXPECT_EQ(Run(QStringLiteral("soxi"), { "-c", path }), QStringLiteral("2"));
    EXPECT_EQ(Run(QStringLiteral("soxi"), { "-b", path }), QStringLiteral("16"));
    EXPECT_EQ(Run(QStringLiteral("soxi"), { "-D", path }), QStringLiteral("1.000000"));
}

TEST_F(VirtualWAVFileTest, FloatDataOverFileDataIsReadByFFprobe)
{
    // 0.25 s of a 48 kHz mono float ramp.
    const Ref<IWritableFileData> samples = Memory();
    std::vector<float> ramp(12000);
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = float(i) / float(ramp.size());
    samples->Append(ramp.data(), std::int32_t(ramp.size() * sizeof(float)));
    const Ref<IFileData> wav = Virtual(48000, 1, TSampleFormat::sfFloat, samples);
    // 12000 mono floats of 4 bytes give 48000 data bytes; that this equals the sample rate is a
    // coincidence of the quarter-second length.
    EXPECT_EQ(wav->GetSize(), 84 + 48000);
    // The odd piece size of 777 makes reads start and end inside the header and inside single
    // samples.
    const QByteArray bytes = ReadAll(wav.get(), 777);
    // Offset 60 is where the 16 bytes of format fields begin: format 3 (float), 1 channel, 48000
    // Hz, 192000 bytes per second, block alignment 4, 32 bits.
    EXPECT_EQ(
        bytes.mid(60, 16).toHex(' '), Hex("0300 0100 80bb0000 00ee0200 0400 2000").toHex(' '));
    EXPECT_EQ(std::memcmp(bytes.constData() + 84, ramp.data(), 48000), 0);
    const QString path = SaveThroughStream(wav, QStringLiteral("float.wav"));
    EXPECT_EQ(
        Run(QStringLiteral("ffprobe"),
            { "-v", "error", "-show_entries", "stream=codec_name,channels,sample_rate",
                "-show_entries", "format=duration", "-of", "default=noprint_wrappers=1", path }),
        QStringLiteral("codec_name=pcm_f32le\nsample_rate=48000\nchannels=1\nduration=0.250000"));
}

TEST_F(VirtualWAVFileTest, HeaderKeepsItsSizesWhileTheDataGrows)
{
    const Ref<IWritableFileData> samples = Memory();
    const Ref<IFileData> wav = Virtual(44100, 2, TSampleFormat::sf16bit, samples);
    EXPECT_EQ(wav->GetSize(), 84);
    const QByteArray empty = ReadAll(wav.get());
    ASSERT_EQ(empty.size(), 84);
    // Offset 20 holds the two 64-bit sizes of the ds64 chunk. With no samples the RIFF size is
    // 0x4c = 76, the header less 8 bytes, and the data size is 0.
    EXPECT_EQ(empty.mid(20, 16).toHex(' '), Hex("4c000000 00000000 00000000 00000000").toHex(' '));
    samples->Append("abcdef", 6);
    EXPECT_EQ(wav->GetSize(), 90);
    const QByteArray grown = ReadAll(wav.get());
    // GetSize() follows the data, but the header still states the empty sizes. Readers that fetch
    // the file in parts therefore see the same 84 bytes before and after the data grows.
    EXPECT_EQ(grown.left(84), empty);
    EXPECT_EQ(grown.mid(84), QByteArray("abcdef"));
    // A read across the header's end: the last header bytes, then sample bytes.
    char buffer[10] = {};
    EXPECT_EQ(wav->Read(80, buffer, 10), 10);
    EXPECT_EQ(QByteArray(buffer, 10), QByteArray::fromHex("ffffffff616263646566"));
    // The file ends at 90, so a read at 88 gets the 2 bytes that are left; reads at or beyond the
    // end return 0 rather than an error.
    EXPECT_EQ(wav->Read(88, buffer, 10), 2);
    EXPECT_EQ(wav->Read(90, buffer, 10), 0);
    EXPECT_EQ(wav->Read(5000, buffer, 10), 0);
}

TEST_F(VirtualWAVFileTest, SilenceSizesTruncateAndFollowTheSystemRate)
{
    struct TCase {
        std::int32_t Rate;
        double Duration;
        std::int64_t SampleBytes;
    } cases[] = {
        { 44100, 0, 0 },
        { 44100, -3, 0 },
        { 44100, 0.00001, 1 }, // 1.764 bytes: not a whole frame
        { 48000, 2.5, 480000 },
    };
    for (const TCase& c : cases) {
        // The rate has to be set before Silence() makes the file. At 48000 Hz, 2.5 s times 4 bytes
        // a frame gives the 480000 bytes of the last case.
        fInstance.fSampleRate = c.Rate;
        const Ref<IFileData> data = Silence(c.Duration);
        EXPECT_EQ(data->GetSize(), 84 + c.SampleBytes) << c.Duration;
        char buffer[8];
        EXPECT_EQ(
            data->Read(84, buffer, 8), std::int32_t(std::min<std::int64_t>(8, c.SampleBytes)));
    }
}

TEST_F(VirtualWAVFileTest, FormatsThatDoNotFitTheHeaderAreRefused)
{
    // The header has 16 bits for channels and for block alignment and 32 for the rates. 16384
    // float channels need 16384 * 4 = 65536 bytes a frame, one more than 16 bits hold.
    struct TCase {
        std::int32_t Rate, Channels;
        TSampleFormat Format;
    } cases[] = {
        { 44100, 0, TSampleFormat::sf16bit }, { 44100, 65536, TSampleFormat::sf16bit },
        { 44100, 16384, TSampleFormat::sfFloat }, // block alignment 65536
        { -1, 2, TSampleFormat::sf16bit },
        { 2000000000, 8, TSampleFormat::sfFloat }, // bytes per second beyond 32 bits
    };
    for (const TCase& c : cases)
        EXPECT_THROW(Virtual(c.Rate, c.Channels, c.Format, Memory()), EBassAudio)
            << c.Rate << " " << c.Channels;
    // A large but valid format: 8 * 4 = 32 bytes a frame and 6144000 bytes per second both fit.
    EXPECT_NO_THROW(Virtual(192000, 8, TSampleFormat::sfFloat, Memory()));
}

TEST_F(VirtualWAVFileTest, StreamViewSeeksAreClampedAndCountBackFromTheEnd)
{
    const Ref<IWritableFileData> data = Memory();
    data->Append(Pattern(100).constData(), 100);
    Ref<TFileDataStream> stream(new TFileDataStream(data));
    EXPECT_EQ(stream->GetSize(), 100);
    // The rows run in order on one stream, and the soCurrent rows start from where the row before
    // left off: 10 back from the end is 90, 5 more is 95, 50 more would be 145 and stops at 100.
    // Reordering them changes the expected positions.
    struct TCase {
        std::int64_t Offset;
        TSeekOrigin Origin;
        std::int64_t Position;
    } cases[] = {
        { -10, TSeekOrigin::soBeginning, 0 },
        { 10, TSeekOrigin::soEnd, 90 },
        { 5, TSeekOrigin::soCurrent, 95 },
        { 50, TSeekOrigin::soCurrent, 100 },
        { 1000, TSeekOrigin::soBeginning, 100 },
        { -5, TSeekOrigin::soEnd, 100 },
        { 200, TSeekOrigin::soEnd, 0 },
        { 40, TSeekOrigin::soBeginning, 40 },
    };
    for (const TCase& c : cases)
        EXPECT_EQ(stream->Seek(c.Offset, c.Origin), c.Position) << c.Offset;
    char buffer[100];
    // The last row left the position at 40, so 60 of the 100 bytes remain.
    EXPECT_EQ(stream->Read(buffer, 100), 60);
    EXPECT_EQ(QByteArray(buffer, 60), Pattern(100).mid(40));
    EXPECT_EQ(stream->Read(buffer, 100), 0);
}

// A stream that counts what each read returned.
class TCountingStream : public TInterfacedObject, public IStream {
public:
    explicit TCountingStream(const Ref<IStream>& iInner)
        : fInner(iInner)
    {
    }
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        return QueryInterfaceOf<IStream>(this, iIID, oObject);
    }
    void Lock() override { fInner->Lock(); }
    void Unlock() override { fInner->Unlock(); }
    std::int64_t Seek(std::int64_t iOffset, TSeekOrigin iOrigin) override
    {
        return fInner->Seek(iOffset, iOrigin);
    }
    std::int32_t Read(void* iBuffer, std::int32_t iCount) override
    {
        // Records the returned count, not the requested one, so the final short read can be told
        // from full ones.
        const std::int32_t n = fInner->Read(iBuffer, iCount);
        fReads.push_back(n);
        return n;
    }
    std::int64_t GetSize() override { return fInner->GetSize(); }
    std::vector<std::int32_t> fReads;

private:
    Ref<IStream> fInner;
};

TEST_F(VirtualWAVFileTest, AdapterCopiesInPiecesOf32768UntilAShortRead)
{
    const Ref<IWritableFileData> data = Memory();
    // Exactly two pieces of 32768, so the copy meets no partial piece and needs a third read,
    // returning 0, to learn that the source has ended.
    const QByteArray source = Pattern(65536, 3);
    data->Append(source.constData(), std::int32_t(source.size()));
    Ref<TCountingStream> counting(new TCountingStream(Ref<IStream>(new TFileDataStream(data))));
    auto* buffer = new QBuffer;
    buffer->open(QIODevice::ReadWrite);
    Ref<IWritableStream> target(new TQuorvaneStreamAdapter(buffer, true));
    target->CopyFrom(Ref<IStream>(counting));
    EXPECT_EQ(counting->fReads, (std::vector<std::int32_t> { 32768, 32768, 0 }));
    EXPECT_EQ(buffer->data(), source);
    // Append always writes at the end, whatever the position; seeks are clamped.
    EXPECT_EQ(target->Seek(10, TSeekOrigin::soBeginning), 10);
    // The position is 10 here, yet the bytes land at the end and the size becomes 65536 + 3 =
    // 65539.
    EXPECT_EQ(target->Append("xyz", 3), 3);
    EXPECT_EQ(target->GetSize(), 65539);
    EXPECT_EQ(buffer->data().right(3), QByteArray("xyz"));
    // An offset from the end counts backwards: 65539 - 3 = 65536, the start of the appended bytes.
    EXPECT_EQ(target->Seek(3, TSeekOrigin::soEnd), 65536);
    char tail[8];
    EXPECT_EQ(target->Read(tail, 8), 3);
    EXPECT_EQ(target->Seek(-1, TSeekOrigin::soBeginning), 0);
    // Unlike Append, Write goes to the current position, which the clamped seek has just put at 0.
    EXPECT_EQ(target->Write("ab", 2), 2);
    EXPECT_EQ(buffer->data().left(2), QByteArray("ab"));
}

TEST_F(VirtualWAVFileTest, TempFileStreamDeletesItsFile)
{
    // The inner block ends the stream's life, so the file must exist inside it and be gone right
    // after.
    const QString name = fInstance.GetTempFilename(QStringLiteral(".tmp"));
    {
        TTempFileStream stream(name);
        EXPECT_EQ(stream.write("data", 4), 4);
        EXPECT_TRUE(QFile::exists(name));
    }
    EXPECT_FALSE(QFile::exists(name));
    EXPECT_THROW(
        TTempFileStream(fInstance.fDir.File(QStringLiteral("missing/folder/x.tmp"))), EBassAudio);
}

} // namespace
