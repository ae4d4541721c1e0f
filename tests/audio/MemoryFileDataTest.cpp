/*
 * Checks the file data classes that keep or pass on bytes: memory in chunks, a wrapper around a
 * device, and cached data that reads its source file until a copy made in the background is ready.
 * The tests put known bytes in and compare what comes out, with offsets chosen at chunk borders,
 * at the end of the data and around 2 GiB. Because the copy runs beside the test, the cached tests
 * wait for a state and not for a fixed time. The instance's list of temporary files shows whether
 * a copy was written to disk and whether it was removed again.
 */
#include "audio/CachedFileData.h"
#include "audio/MemoryFileData.h"
#include "audio/StreamFileData.h"
#include "audio/TempFileStream.h"

#include "FileDataTestInstance.h"

#include "audio/AudioLibTypes.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>

using namespace filedatatest;
using testsupport::WriteFileBytes;

namespace {

class MemoryFileDataTest : public ::testing::Test {
protected:
    Ref<TMemoryFileData> Memory()
    {
        return Ref<TMemoryFileData>(NewObject<TMemoryFileData>(&fInstance));
    }
    // iMemory chooses where the copy goes, RAM or a temporary file; it matters only when iCache
    // asks for a copy. The constructor opens the source and raises if it is missing.
    Ref<TCachedFileData> Cached(const QString& iFile, bool iCache, bool iMemory, bool iLock = false)
    {
        return Ref<TCachedFileData>(
            NewObject<TCachedFileData>(&fInstance, iFile, iCache, iMemory, iLock));
    }
    TFileDataTestInstance fInstance;
};

// The tests take a chunk to be 1 MiB. Another chunk size would break the count of 2048 + 3 chunks
// further down.
constexpr std::int64_t MiB = TMemoryFileData::ChunkSize;

TEST_F(MemoryFileDataTest, AppendsFillWholeChunksBeforeTheNext)
{
    struct TCase {
        std::vector<std::int64_t> Appends;
        std::int64_t Chunks;
    } cases[] = {
        { { MiB }, 1 },
        { { MiB, 1 }, 2 },
        { { 3, MiB - 1 }, 2 }, // fills the first chunk and puts 2 bytes into a second
        { { 1, 1, 1 }, 1 },
        { { 0 }, 0 },
        { { 2 * MiB + 5 }, 3 },
    };
    for (const TCase& c : cases) {
        const Ref<TMemoryFileData> data = Memory();
        QByteArray all;
        for (std::int64_t count : c.Appends) {
            const QByteArray bytes = Pattern(count, int(all.size()));
            EXPECT_EQ(data->Append(bytes.constData(), std::int32_t(count)), count);
            all += bytes;
        }
        EXPECT_EQ(data->GetChunkCount(), c.Chunks);
        EXPECT_EQ(data->GetSize(), all.size());
        EXPECT_EQ(ReadAll(data.get(), 100000), all);
    }
}

TEST_F(MemoryFileDataTest, ReadsAcrossChunkBordersAndPastTheEnd)
{
    const Ref<TMemoryFileData> data = Memory();
    const QByteArray bytes = Pattern(2 * MiB + 10);
    data->Append(bytes.constData(), std::int32_t(bytes.size()));
    char buffer[64];
    // Takes 20 bytes from each side of the first border.
    EXPECT_EQ(data->Read(MiB - 20, buffer, 40), 40);
    EXPECT_EQ(QByteArray(buffer, 40), bytes.mid(MiB - 20, 40));
    // Only 5 bytes are left at this offset, so the count returned is short. Exactly at the end,
    // and at a negative offset, the answer is 0 and no error.
    EXPECT_EQ(data->Read(2 * MiB + 5, buffer, 40), 5);
    EXPECT_EQ(data->Read(2 * MiB + 10, buffer, 40), 0);
    EXPECT_EQ(data->Read(-1, buffer, 40), 0);
    EXPECT_EQ(data->GetSummary(), QStringLiteral("MemoryFileData"));
    EXPECT_FALSE(data->IsIncomplete());
}

// Memory data that starts with iChunks chunks already full: 2 GiB without writing them,
// so that the test costs address space, not memory.
class TPrefilledMemoryFileData : public TMemoryFileData {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo
            = TClassInfo::Of<TPrefilledMemoryFileData, TMemoryFileData>("TPrefilledMemoryFileData");
        return sInfo;
    }
    TPrefilledMemoryFileData(const Ref<IInstanceData>& iInstance, std::int64_t iChunks)
        : TMemoryFileData(iInstance)
    {
        // The array form without parentheses leaves the bytes uninitialised. Clearing them would
        // touch every page and cost the full 2 GiB, and a test must not compare the contents of
        // these chunks.
        for (std::int64_t i = 0; i < iChunks; ++i)
            fChunks.emplace_back(new char[size_t(ChunkSize)]);
        // The size has to agree with the chunks: all of them count as full, so the next append
        // begins a new one.
        fSize = iChunks * ChunkSize;
    }
};

TEST_F(MemoryFileDataTest, HoldsMoreThanTwoGiB)
{
    // The first offset that a signed 32-bit number cannot hold. The shift is done in 64 bits for
    // the same reason.
    const std::int64_t mark = std::int64_t(1) << 31;
    // 2047 full chunks end 1 MiB below the mark. The append of 3 MiB + 7 bytes then fills one
    // chunk up to the mark and two beyond it, and puts 7 bytes into a fourth: 2051 in all.
    const Ref<TMemoryFileData> data(
        NewObject<TPrefilledMemoryFileData>(&fInstance, mark / MiB - 1));
    // Across the 2 GiB mark and into the chunks after it.
    const QByteArray bytes = Pattern(3 * MiB + 7);
    EXPECT_EQ(data->Append(bytes.constData(), std::int32_t(bytes.size())), bytes.size());
    const std::int64_t total = mark - MiB + bytes.size();
    EXPECT_EQ(data->GetSize(), total);
    EXPECT_EQ(data->GetChunkCount(), 2048 + 3);
    char buffer[32];
    // 16 bytes on each side of the mark, which lies 1 MiB into the appended bytes.
    EXPECT_EQ(data->Read(mark - 16, buffer, 32), 32);
    EXPECT_EQ(QByteArray(buffer, 32), bytes.mid(MiB - 16, 32));
    EXPECT_EQ(data->Read(total - 7, buffer, 32), 7);
    EXPECT_EQ(QByteArray(buffer, 7), bytes.right(7));
    EXPECT_EQ(data->Read(total, buffer, 32), 0);
}

TEST_F(MemoryFileDataTest, StreamDataReadsAndAppendsItsDevice)
{
    // Never deleted here, since the last argument of the data created below hands the buffer over
    // to it.
    auto* buffer = new QBuffer;
    buffer->open(QIODevice::ReadWrite);
    buffer->write("hello");
    const Ref<IWritableFileData> data(NewObject<TStreamFileData>(&fInstance, buffer, true));
    // Leaves the device in the middle of its bytes. Append() has to go to the end by itself;
    // written from here, the result would be "h world".
    buffer->seek(1);
    EXPECT_EQ(data->Append(" world", 6), 6);
    EXPECT_EQ(data->GetSize(), 11);
    EXPECT_EQ(data->GetDownloadPosition(), 11);
    EXPECT_EQ(ReadAll(data.get(), 4), QByteArray("hello world"));
    EXPECT_EQ(data->GetSummary(), QStringLiteral("StreamFileData"));

    // An owned temporary file goes with the data.
    const QString name = fInstance.GetTempFilename(QStringLiteral(".tmp"));
    {
        const Ref<IWritableFileData> spooled(
            NewObject<TStreamFileData>(&fInstance, new TTempFileStream(name), true));
        spooled->Append("abc", 3);
        EXPECT_TRUE(QFile::exists(name));
    }
    EXPECT_FALSE(QFile::exists(name));
}

TEST_F(MemoryFileDataTest, CachedDataSwitchesToItsCopyAndDeletesTheCacheFile)
{
    const QString source = fInstance.fDir.File(QStringLiteral("take.mp3"));
    const QByteArray bytes = Pattern(300000);
    WriteFileBytes(source, bytes);
    for (bool memory : { true, false }) {
        const Ref<TCachedFileData> data = Cached(source, true, memory);
        // The size is right at once, whether or not the copy is finished.
        EXPECT_EQ(data->GetSize(), bytes.size());
        ASSERT_TRUE(testsupport::WaitFor([&] { return data->IsCopyInUse(); }));
        EXPECT_EQ(ReadAll(data.get(), 7777), bytes);
        // Listed while the data still lives. Its cache file goes at the end of each round, which
        // the check after the loop confirms.
        const QStringList cacheFiles = fInstance.TempFiles();
        if (memory) {
            EXPECT_TRUE(cacheFiles.isEmpty());
            EXPECT_EQ(data->GetSummary(), QStringLiteral("Source: %1, target: RAM").arg(source));
        } else {
            // Stops the test on a wrong count, because the next lines index the list.
            ASSERT_EQ(cacheFiles.size(), 1);
            EXPECT_TRUE(cacheFiles[0].startsWith(QLatin1String("Quorvane-{")));
            EXPECT_TRUE(cacheFiles[0].endsWith(QLatin1String("}.mp3")));
            EXPECT_TRUE(
                data->GetSummary().startsWith(QStringLiteral("Source: %1, target: %2/Quorvane-")
                                                  .arg(source, fInstance.TempDir())));
        }
    }
    EXPECT_TRUE(fInstance.TempFiles().isEmpty());
    EXPECT_TRUE(fInstance.fLog.Entries().empty());
}

TEST_F(MemoryFileDataTest, CachedDataWithoutCachingOrOfAMissingFile)
{
    const QString source = fInstance.fDir.File(QStringLiteral("plain"));
    WriteFileBytes(source, Pattern(1000));
    const Ref<TCachedFileData> data = Cached(source, false, false);
    EXPECT_FALSE(data->IsCopyInUse());
    EXPECT_EQ(ReadAll(data.get()), Pattern(1000));
    // The missing file shows when the data is created, not at the first read.
    EXPECT_THROW(
        Cached(fInstance.fDir.File(QStringLiteral("missing.wav")), true, true), EBassAudio);
}

TEST_F(MemoryFileDataTest, FileThatGrowsWhileCachedStaysOnTheSource)
{
    const QString source = fInstance.fDir.File(QStringLiteral("growing.wav"));
    const QByteArray start = Pattern(32 * MiB);
    WriteFileBytes(source, start);
    QFile grower(source);
    // Opened beforehand so that the write can follow the start of the copy without delay.
    ASSERT_TRUE(grower.open(QIODevice::Append));
    // The copy of 32 MiB is still running when the file grows.
    const Ref<TCachedFileData> data = Cached(source, true, false);
    grower.write("more");
    // QFile buffers the four bytes; closing puts them into the file while the copy is still
    // running.
    grower.close();
    // Waits for the end of the copying, whatever its outcome. Waiting for IsCopyInUse() would time
    // out, as this copy is dropped.
    ASSERT_TRUE(testsupport::WaitFor([&] { return data->IsCacheFinished(); }));
    EXPECT_FALSE(data->IsCopyInUse());
    EXPECT_TRUE(fInstance.TempFiles().isEmpty()) << "the dropped copy's file remains";
    EXPECT_EQ(data->GetSize(), start.size());
    char buffer[8];
    // The size stays at the 32 MiB found at the start, yet a read may go past it: 4 old bytes and
    // the 4 new ones, which only the source has.
    EXPECT_EQ(data->Read(start.size() - 4, buffer, 8), 8);
    EXPECT_EQ(QByteArray(buffer, 8), start.right(4) + "more");
}

} // namespace
