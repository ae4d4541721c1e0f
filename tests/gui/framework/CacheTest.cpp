/*
 * Runs the album art and peak data services against the SQLite files they keep in a test
 * instance's root folder. Outside tools supply the evidence: ffmpeg makes the media, mutagen
 * extracts the reference picture and the sqlite3 shell inspects or alters rows behind the
 * service's back. That works only because a service's writes are visible to another process once
 * its call has returned. A counting reader tells cache hits from real file reads, and the
 * instance's log shows which failures become warnings.
 */
#include "../GuiFixture.h"

#include "gui/framework/AlbumArtService.h"
#include "gui/framework/PeakDataService.h"

#include "core/InterfacedObject.h"
#include "core/UpdateObject.h"
#include "core/SystemLogEntry.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <atomic>

namespace {

// Runs a tool and returns its standard output; fails the test when it does not succeed.
QByteArray RunTool(const QString& iProgram, const QStringList& iArgs)
{
    // waitForFinished gives false on a timeout, here 60 seconds, and when the program could not be
    // started. ASSERT macros need a void function, so EXPECT marks the test as failed and the
    // caller still receives whatever output there is.
    QProcess p;
    p.start(iProgram, iArgs);
    EXPECT_TRUE(p.waitForFinished(60000)) << iProgram.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << iProgram.toStdString() << ": "
                               << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput();
}

QByteArray Sqlite(const QString& iFile, const QString& iSQL)
{
    // The shell ends its output with a newline; trimming it lets callers compare with exact bytes.
    return RunTool(QStringLiteral("sqlite3"), { iFile, iSQL }).trimmed();
}

class AlbumArtServiceTest : public ::testing::Test {
protected:
    // An MP3 with a PNG cover, tagged by ffmpeg.
    QString MakeTaggedMP3(const QString& iName)
    {
        const QString cover = fInstance.fRoot.File(QStringLiteral("cover.png"));
        const QString mp3 = fInstance.fRoot.File(iName);
        // This run draws a single 32x24 frame into cover.png and has to come first, because the
        // next run takes that file as its second input. There "-c:v copy" embeds the PNG bytes
        // without encoding them again.
        RunTool(QStringLiteral("ffmpeg"),
            { "-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=32x24", "-frames:v", "1",
                cover });
        RunTool(QStringLiteral("ffmpeg"),
            { "-v", "error", "-y", "-f", "lavfi", "-i", "sine=duration=0.5", "-i", cover, "-map",
                "0", "-map", "1", "-c:a", "libmp3lame", "-c:v", "copy", "-id3v2_version", "3",
                "-disposition:v", "attached_pic", mp3 });
        return mp3;
    }
    Ref<IAlbumArtService> Create()
    {
        // The reader does the real extraction and only adds the count, so a call answered from the
        // cache leaves fReads unchanged. It captures the fixture, which therefore has to outlive
        // the service.
        TAlbumArtReader reader = [this](const QString& f, QString& m, QByteArray& d) {
            ++fReads;
            return ReadEmbeddedPicture(f, m, d);
        };
        return Ref<IAlbumArtService>(NewObject<TAlbumArtService>(fInstance.Self(), reader));
    }

    TGuiInstance fInstance;
    std::atomic<int> fReads { 0 };
};

TEST_F(AlbumArtServiceTest, ArtworkMatchesMutagenAndIsServedFromTheCache)
{
    const QString mp3 = MakeTaggedMP3(QStringLiteral("tagged.mp3"));
    // The Debian python3, which python3-mutagen installs into.
    const QByteArray expected = RunTool(QStringLiteral("/usr/bin/python3"),
        { "-c",
            "import sys; from mutagen.id3 import ID3; a = ID3(sys.argv[1]).getall('APIC')[0]; "
            "sys.stdout.write(a.mime + '\\n'); sys.stdout.flush(); sys.stdout.buffer.write(a.data)",
            mp3 });
    // The script prints the MIME type, a newline and then the raw picture. A PNG contains newline
    // bytes of its own, so only the first one separates: for "image/png" cut is 9 and the picture
    // starts at byte 10.
    const qsizetype cut = expected.indexOf('\n');
    ASSERT_GT(cut, 0);
    Ref<IAlbumArtService> art = Create();
    QString mime;
    QByteArray data;

    ASSERT_TRUE(art->ExtractArtwork(mp3, mime, data));
    EXPECT_EQ(mime, QString::fromUtf8(expected.left(cut)));
    EXPECT_EQ(data, expected.mid(cut + 1));
    EXPECT_EQ(fReads, 1);
    const QString db = fInstance.GetRootFolder() + QStringLiteral("AlbumArt.db");
    // The row is found by the plain local path, and its type and byte length are compared as one
    // text, the type and the size with a space between.
    EXPECT_EQ(
        Sqlite(db,
            "SELECT mimetype || ' ' || length(data) FROM albumart WHERE filename='" + mp3 + "'"),
        QStringLiteral("%1 %2").arg(mime).arg(data.size()).toUtf8());

    QString mime2;
    QByteArray data2;
    ASSERT_TRUE(art->ExtractArtwork(mp3, mime2, data2));
    EXPECT_EQ(data2, data);
    EXPECT_EQ(fReads, 1) << "the second call is answered from AlbumArt.db";

    // A file changed after its picture was stored is read again.
    QFile f(mp3);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // Qt sets a file time only on an open file. Sixty seconds ahead puts the change clearly after
    // the moment the picture was stored, however coarse the time stamps are.
    ASSERT_TRUE(
        f.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    f.close();
    ASSERT_TRUE(art->ExtractArtwork(mp3, mime2, data2));
    EXPECT_EQ(fReads, 2);
}

TEST_F(AlbumArtServiceTest, NamesThatAreNoLocalFilesAndFilesWithoutPicture)
{
    Ref<IAlbumArtService> art = Create();
    // Both outputs start filled, so the check in the loop shows that a refused name clears them
    // and does not merely leave them alone.
    QString mime = QStringLiteral("stale");
    QByteArray data("stale");
    for (const char* name :
        { "", "http://host/a.mp3", "HTTPS://host/a.mp3", "ftp://h/a", "ram:1", "dbserver:7" }) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(art->ExtractArtwork(QString::fromUtf8(name), mime, data));
        EXPECT_TRUE(mime.isEmpty() && data.isEmpty());
    }
    // Zero reads means the names were refused before the reader was called, whatever the case of
    // the scheme.
    EXPECT_EQ(fReads, 0);

    // Without a picture nothing is stored, so the file is read again next time.
    const QString plain = fInstance.fRoot.File(QStringLiteral("plain.mp3"));
    RunTool(QStringLiteral("ffmpeg"),
        { "-v", "error", "-y", "-f", "lavfi", "-i", "sine=duration=0.2", "-c:a", "libmp3lame",
            plain });
    EXPECT_FALSE(art->ExtractArtwork(plain, mime, data));
    EXPECT_FALSE(art->ExtractArtwork(plain, mime, data));
    EXPECT_EQ(fReads, 2);

    // A file that cannot be read is a warning, not an error for the caller.
    EXPECT_FALSE(art->ExtractArtwork(fInstance.fRoot.File("missing.mp3"), mime, data));
    // The count covers the whole log, so it also shows that the refused names and the file without
    // a picture produced no such warning.
    EXPECT_EQ(fInstance.fLog.Count(lcWarning, "Error loading album art for"), 1);
}

TEST_F(AlbumArtServiceTest, ARemovedFileKeepsItsPicture)
{
    const QString mp3 = MakeTaggedMP3(QStringLiteral("gone.mp3"));
    Ref<IAlbumArtService> art = Create();
    QString mime;
    QByteArray data;
    ASSERT_TRUE(art->ExtractArtwork(mp3, mime, data));
    ASSERT_TRUE(QFile::remove(mp3));
    // With the file gone there is no newer modification time to outdate the row, so the stored
    // picture is still served and the reader is not called again.
    EXPECT_TRUE(art->ExtractArtwork(mp3, mime, data));
    EXPECT_EQ(fReads, 1);
}

// Receives what FillCache delivers and keeps it as text in order of arrival, so a test can compare
// number, order and content of the blocks in one step. The other analyzer methods do nothing.
class TRecordingAnalyzer : public TUpdateObject, public virtual IPeakAnalyzer {
public:
    using TUpdateObject::TUpdateObject;
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo
            = TClassInfo::Of<TRecordingAnalyzer, TUpdateObject>("TRecordingAnalyzer", Attributes());
        return sInfo;
    }
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        // The interface added by this class is tried first; other ids go on to the base class.
        if (QueryInterfaceOf<IPeakAnalyzer>(this, iIID, oObject) == S_OK)
            return S_OK;
        return TUpdateObject::QueryInterface(iIID, oObject);
    }
    void Initialize(const Ref<IPlaylistItem>&) override { }
    bool GetData(TTimeValue, double, TSingleArray&) override { return true; }
    void SetCacheData(std::int32_t iLevel, std::int32_t iIndex, const TPeakData& iData) override
    {
        // Level, index and first float make one entry: level 1, index 0 with first value 1 becomes
        // "1/0:1".
        fBlocks.append(QStringLiteral("%1/%2:%3").arg(iLevel).arg(iIndex).arg(iData[0]));
    }
    void ClearCache() override { }
    QStringList fBlocks;
};

class PeakDataServiceTest : public ::testing::Test {
protected:
    // Marks both ends of a block, so one that comes back cut short or shifted does not compare
    // equal. Block(0.5f) holds 0.5 first, -0.5 last and zeros between.
    TPeakData Block(float iFirst)
    {
        TPeakData b {};
        b[0] = iFirst;
        b[kPeakDataFloats - 1] = -iFirst;
        return b;
    }
    QString DB() { return fInstance.GetRootFolder() + QStringLiteral("peakdata.db"); }

    TGuiInstance fInstance;
    // Declared after fInstance because it is built from it; members are destroyed in reverse
    // order, so this reference goes first.
    Ref<IPeakDataService> fPeaks { NewObject<TPeakDataService>(fInstance.Self()) };
};

TEST_F(PeakDataServiceTest, StoresAndReadsBlocksNewerThanTheFile)
{
    const QString url = QStringLiteral("file:///music/a.mp3");
    fPeaks->SetPeakData(url, 2, 5, Block(0.5f));
    TPeakData read {};
    // The fourth argument is the file's time. Zero is older than any stored block, which takes
    // staleness out of the check.
    ASSERT_TRUE(fPeaks->GetPeakData(url, 2, 5, 0, read));
    EXPECT_EQ(read, Block(0.5f));
    EXPECT_FALSE(fPeaks->GetPeakData(url, 2, 6, 0, read));
    // A file changed after the block was stored makes it stale.
    EXPECT_FALSE(fPeaks->GetPeakData(url, 2, 5, Now() + 1.0 / 24, read));

    fPeaks->DeletePeakData(url);
    EXPECT_FALSE(fPeaks->GetPeakData(url, 2, 5, 0, read));
    // A missing, stale or deleted block is an ordinary miss and leaves no log entry.
    EXPECT_TRUE(fInstance.fLog.Entries().empty());
}

TEST_F(PeakDataServiceTest, ReadingOneBlockRenewsEverySourceBlock)
{
    const QString url = QStringLiteral("file:///music/b.mp3");
    fPeaks->SetPeakData(url, 0, 0, Block(1));
    fPeaks->SetPeakData(url, 0, 1, Block(2));
    fPeaks->SetPeakData(QStringLiteral("other"), 0, 0, Block(3));
    // Backdating every row makes a renewed one recognisable, even though all were written moments
    // ago.
    Sqlite(DB(), "UPDATE peakdata2 SET lastaccess='2001-01-01 00:00:00.000'");
    TPeakData read {};
    ASSERT_TRUE(fPeaks->GetPeakData(url, 0, 1, 0, read));
    // The comparison yields 1 for a renewed row and 0 for an untouched one. Only block 1 was read,
    // yet both rows of its url show 1, while "other" keeps 0.
    EXPECT_EQ(Sqlite(DB(),
                  "SELECT group_concat(url || ':' || (lastaccess > '2001-01-02'), ' ') FROM "
                  "(SELECT * FROM peakdata2 ORDER BY url, idx)"),
        QByteArray("file:///music/b.mp3:1 file:///music/b.mp3:1 other:0"));
}

TEST_F(PeakDataServiceTest, ABlockOfTheWrongSizeIsRejectedWithOneWarning)
{
    const QString url = QStringLiteral("file:///music/c.mp3");
    fPeaks->SetPeakData(url, 1, 0, Block(1));
    fPeaks->SetPeakData(url, 1, 2, Block(3));
    // Puts a 100-byte block between two good ones. With file time 0 and a date far ahead, age
    // cannot be why it is refused, only its size. The statement names no columns, so the values
    // must follow the table's column order.
    Sqlite(DB(),
        "INSERT INTO peakdata2 VALUES ('file:///music/c.mp3', 1, 1, '2999-01-01', "
        "zeroblob(100))");
    TPeakData read {};
    EXPECT_FALSE(fPeaks->GetPeakData(url, 1, 1, 0, read));
    EXPECT_EQ(fInstance.fLog.Count(lcWarning, "Error reading peak data for " + url), 1);
    EXPECT_EQ(fInstance.fLog.Count(lcWarning, "Invalid peak data size: 100"), 1);

    // FillCache delivers the blocks before the bad one and stops there.
    Ref<TRecordingAnalyzer> analyzer(NewObject<TRecordingAnalyzer>(fInstance.Self()));
    // The service gets a second reference to the same object; the test keeps its own to read
    // fBlocks afterwards.
    fPeaks->FillCache(url, 0, Ref<IPeakAnalyzer>(analyzer.get()));
    // Block 2 is valid but absent, which shows that delivery runs in index order and ends at the
    // bad block.
    EXPECT_EQ(analyzer->fBlocks, (QStringList { "1/0:1" }));
    EXPECT_EQ(fInstance.fLog.Count(lcWarning, "Invalid peak data size"), 2);
}

TEST_F(PeakDataServiceTest, AnUnwritableFileOnlyWarns)
{
    // A separate instance is needed because the fixture has already built its service; here the
    // path is configured before the service exists. SQLite can create a database file but not the
    // missing folders above it.
    TGuiInstance instance;
    instance.fConfig->WriteString(
        "Quorvane", "Options", "PeakdataFile", instance.fRoot.File("no/such/folder/peakdata.db"));
    Ref<IPeakDataService> peaks(NewObject<TPeakDataService>(instance.Self()));
    peaks->SetPeakData("x", 0, 0, Block(1));
    TPeakData read {};
    EXPECT_FALSE(peaks->GetPeakData("x", 0, 0, 0, read));
    EXPECT_EQ(instance.fLog.Count(lcWarning, "Error writing peak data for x"), 1);
    EXPECT_EQ(instance.fLog.Count(lcWarning, "Error reading peak data for x"), 1);
    // Unlike storing and reading, which turn the failure into a warning, deleting passes it to the
    // caller as an exception.
    EXPECT_ANY_THROW(peaks->DeletePeakData("x"));
}

} // namespace
