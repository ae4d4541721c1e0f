#include "audio/FileManagerCache.h"
#include "audio/ItemAudioServices.h"
#include "audio/MemoryFileData.h"
#include "audio/StandInPlaybackDevice.h"
#include "playlist/FilePlaylistItem.h"
#include "playlist/ItemAudioCreators.h"
#include "playlist/Playlist.h"
#include "playlist/SilencePlaylistItem.h"

#include "FileManagerTestSupport.h"

#include "audio/intf/AudioSourceIntf.h"
#include "core/DummyProgressIndicator.h"
#include "core/RefCountedImpl.h"
#include "core/StringsIntf.h"
#include "audio/intf/PlaybackDeviceSet.h"
#include "core/QuorvaneTypes.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>

using namespace filedatatest;
using testsupport::WriteFileBytes;

namespace {

class FilePlaylistItemTest : public ::testing::Test {
protected:
    FilePlaylistItemTest()
    {
        InstallItemAudioCreators();
        fInstance.MakeFileManager();
        fDevice = Ref<TStandInPlaybackDevice>(
            new TStandInPlaybackDevice(Instance(), QStringLiteral("NOAUDIO")));
        fDevices.Device = Ref<IPlaybackDevice>(fDevice.get());
    }
    ~FilePlaylistItemTest() override { ItemAudioCreators() = TItemAudioCreators(); }

    const Ref<IInstanceData>& Instance() { return fInstance.Instance(); }
    Ref<IFilePlaylistItem> NewItem(const QString& iFilename)
    {
        Ref<IFilePlaylistItem> item(
            static_cast<IFilePlaylistItem*>(NewObject<TFilePlaylistItem>(Instance())));
        item->SetFilename(iFilename);
        item->SetDuration(12);
        return item;
    }
    QString MakeFile(const QString& iName, qsizetype iSize = 2000, int iSeed = 0)
    {
        const QString path = fInstance.fDir.File(iName);
        WriteFileBytes(path, Pattern(iSize, iSeed));
        return path;
    }
    // What the device was asked for when the item built its source.
    TStandInPlaybackDevice::TRequest Build(const Ref<IFilePlaylistItem>& iItem)
    {
        Ref<IAudioSource> source = iItem->BuildSource(fDevices, apOnAir);
        EXPECT_TRUE(source);
        return fDevice->LastRequest();
    }
    QStringList Warnings()
    {
        QStringList texts;
        for (const auto& entry : fInstance.fLog.Entries())
            texts.append(entry.Message);
        return texts;
    }

    TFileManagerTestInstance fInstance;
    Ref<TStandInPlaybackDevice> fDevice;
    TPlaybackDeviceSet fDevices;
};

TEST_F(FilePlaylistItemTest, TheFileManagerAndTheOptionsDecideHowAFileIsOpened)
{
    const QString path = MakeFile("a.mp3");
    Ref<IFilePlaylistItem> item = NewItem(path);
    TStandInPlaybackDevice::TRequest request = Build(item);
    EXPECT_EQ(request.Kind, "FileData");
    EXPECT_TRUE(request.Address.contains("a.mp3")) << request.Address.toStdString();
    EXPECT_TRUE(request.Address.endsWith("(cached)"));

    item->SetOptions({ pioNoFileManager });
    request = Build(item);
    EXPECT_EQ(request.Kind, "File");
    EXPECT_EQ(request.Address, path);

    item->SetOptions({});
    fInstance.fFileManager->SetEnabled(false);
    EXPECT_EQ(Build(item).Kind, "File");
    // An address always goes through the file manager.
    item->SetFilename("ftp://127.0.0.1:1/none.mp3");
    item->SetOptions({ pioNoFileManager });
    EXPECT_THROW(item->BuildSource(fDevices, apOnAir), Exception);
    EXPECT_EQ(fDevice->LastRequest().Address, path);
}

TEST_F(FilePlaylistItemTest, RAMDataPlaysWhateverThePathIs)
{
    Ref<IFilePlaylistItem> item = NewItem("ram:jingle");
    const QString cache = MakeFile("jingle-cache.mp3");
    item->SetCacheFilename(cache);
    item->SetOptions({ pioNoFileManager });
    EXPECT_THROW(item->CreateFileData(apOnAir), Exception);
    Ref<TMemoryFileData> memory(NewObject<TMemoryFileData>(Instance()));
    const QByteArray bytes = Pattern(100);
    memory->Append(bytes.constData(), std::int32_t(bytes.size()));
    Ref<IFileData> ram(static_cast<IFileData*>(memory.get()));
    item->SetRAMFileData(ram);
    EXPECT_EQ(item->CreateFileData(apOnAir).get(), ram.get());
    const TStandInPlaybackDevice::TRequest request = Build(item);
    EXPECT_EQ(request.Kind, "FileData");
    EXPECT_EQ(request.Address, ram->GetSummary());
}

TEST_F(FilePlaylistItemTest, SimulationModePlaysSilenceWithoutTouchingTheFile)
{
    fInstance.fOptions = { goSimulationMode };
    Ref<IFilePlaylistItem> item = NewItem(fInstance.fDir.File("missing.mp3"));
    const std::int32_t entries = TFileManager::Cache().Count();
    EXPECT_EQ(Build(item).Kind, "FileData");
    Ref<IFileData> data = item->CreateFileData(apOnAir);
    ASSERT_TRUE(data);
    // A WAV header and 12 s of 16-bit stereo at 44.1 kHz.
    EXPECT_NEAR(double(data->GetSize()), 12 * 44100 * 4, 100);
    EXPECT_EQ(TFileManager::Cache().Count(), entries);
}

TEST_F(FilePlaylistItemTest, AMissingFileFallsBackToTheBackupOnce)
{
    const QString missing = fInstance.fDir.File("missing.mp3");
    Ref<IFilePlaylistItem> item = NewItem(missing);
    EXPECT_THROW(item->BuildSource(fDevices, apOnAir), Exception);
    EXPECT_TRUE(Warnings().isEmpty());

    const QString backup = MakeFile("backup.mp3");
    item->SetBackupFilename(backup);
    EXPECT_TRUE(Build(item).Address.contains("backup.mp3"));
    ASSERT_EQ(Warnings().size(), 1);
    EXPECT_TRUE(Warnings()[0].startsWith("Error opening " + missing + ": "));
    EXPECT_TRUE(Warnings()[0].endsWith(". Trying backup file: " + backup));
    EXPECT_TRUE(ReadAll(item->CreateFileData(apOnAir).get()) == Pattern(2000));

    item->SetBackupFilename(fInstance.fDir.File("gone.mp3"));
    try {
        item->BuildSource(fDevices, apOnAir);
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains("gone.mp3")) << e.Message().toStdString();
    }
}

TEST_F(FilePlaylistItemTest, TheCacheFileStandsInWhileItMatchesTheFile)
{
    const QString file = MakeFile("song.mp3", 3000);
    const QString cache = MakeFile("song-cache.mp3", 3000);
    const QDateTime time = QDateTime::currentDateTime().addSecs(-3600);
    for (const QString& path : { file, cache }) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(time, QFileDevice::FileModificationTime));
    }
    Ref<IFilePlaylistItem> item = NewItem(file);
    item->SetOptions({ pioNoFileManager });
    item->SetCacheFilename(cache);
    EXPECT_EQ(Build(item).Address, cache);
    WriteFileBytes(cache, Pattern(3001));
    QFile f(cache);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(time, QFileDevice::FileModificationTime));
    f.close();
    EXPECT_EQ(Build(item).Address, file);
    item->SetCacheFilename(fInstance.fDir.File("no-cache.mp3"));
    EXPECT_EQ(Build(item).Address, file);
}

TEST_F(FilePlaylistItemTest, MaxAgeRaisesForAFileTooOld)
{
    const QString path = MakeFile("news.mp3");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(
        QDateTime::currentDateTime().addSecs(-61 * 60), QFileDevice::FileModificationTime));
    file.close();
    Ref<IFilePlaylistItem> item = NewItem(path);
    EXPECT_NO_THROW(item->CheckMaxAge());
    item->SetMaxAge(62);
    EXPECT_NO_THROW(item->CheckMaxAge());
    item->SetMaxAge(60);
    try {
        item->CheckMaxAge();
        ADD_FAILURE() << "no exception";
    } catch (const EMaxAge& e) {
        EXPECT_EQ(e.Message(), "File is too old: 61.00 minutes");
    }
    // The max-age file counts instead when set; addresses are never too old.
    item->SetMaxAgeFilename(MakeFile("fresh.mp3"));
    EXPECT_NO_THROW(item->CheckMaxAge());
    item->SetMaxAgeFilename("http://example.invalid/a.mp3");
    EXPECT_NO_THROW(item->CheckMaxAge());
    TDateTime date = 0;
    item->SetMaxAgeFilename({});
    ASSERT_TRUE(item->GetFileDate(date));
    EXPECT_NEAR((Now() - date) * 1440, 61, 0.1);
}

TEST_F(FilePlaylistItemTest, NormalizationMeetsTheTargetOfItsMethod)
{
    struct TCase {
        TNormalizationMethod Method;
        double Peak, TruePeak, Loudness;
        double Expected;
    } cases[] = {
        { nmR128, -3, -0.5, -18, -5 }, // min(-23 + 18, -1 + 0.5)
        { nmR128, -3, -10, -30, 7 }, // min(7, 9)
        { nmPeak, -3, -0.5, -18, 3 },
        { nmTruePeak, -3, -0.5, -18, -0.5 },
    };
    for (const TCase& c : cases) {
        Ref<IFilePlaylistItem> item = NewItem(MakeFile("n.mp3"));
        item->SetLevel(ltPeak, c.Peak);
        item->SetLevel(ltTruePeak, c.TruePeak);
        item->SetLevel(ltLoudness, c.Loudness);
        item->Normalize(c.Method, nullptr);
        EXPECT_DOUBLE_EQ(item->GetAmplification(), c.Expected) << c.Method;
    }
    // Other targets from the configuration.
    fInstance.GetConfig()->WriteFloat("Quorvane", "Normalization", "PeakTargetLevel", -2);
    Ref<IFilePlaylistItem> item = NewItem(MakeFile("n.mp3"));
    item->SetLevel(ltPeak, -3);
    item->SetLevel(ltTruePeak, -1);
    item->SetLevel(ltLoudness, -20);
    item->Normalize(nmPeak, nullptr);
    EXPECT_DOUBLE_EQ(item->GetAmplification(), 1);
    // A level not measured needs an analyzer; without one the amplification stays.
    item->SetLevel(ltLoudness, LevelNotMeasured);
    EXPECT_THROW(item->Normalize(nmR128, nullptr), Exception);
    EXPECT_DOUBLE_EQ(item->GetAmplification(), 1);
}

// The playlist's file items are normalized in order, each as a nested step of one
// progress over their summaries; other items are passed over; the first failure ends it.
TEST_F(FilePlaylistItemTest, NormalizingAPlaylistWalksItsFileItems)
{
    class TRecordingIndicator : public TRefCountedImpl<IProgressIndicator> {
    public:
        Ref<IProgressIndicatorAccess> StartProgressWithCount(
            std::int32_t, TProgressRateMode) override
        {
            return {};
        }
        Ref<ISimpleProgressIndicatorAccess> StartSimpleProgress(
            std::int64_t, TProgressRateMode) override
        {
            return {};
        }
        Ref<IProgressIndicatorAccess> StartProgressWithItems(const Ref<IStrings>& iItems) override
        {
            Items = iItems->ToStringArray();
            return Ref<IProgressIndicatorAccess>(new TSteps(Steps));
        }
        QStringList Items, Steps;

    private:
        class TSteps : public TRefCountedImpl<IProgressIndicatorAccess> {
        public:
            explicit TSteps(QStringList& oSteps)
                : fSteps(oSteps)
            {
            }
            Ref<IProgressIndicator> CreateProgressIndicator(
                const QString& iTitle, bool, TAutoClose) override
            {
                fSteps << iTitle;
                return TDummyProgressIndicator::Create();
            }

        private:
            QStringList& fSteps;
        };
    };
    Ref<IPlaylist> playlist(static_cast<IPlaylist*>(NewObject<TPlaylist>(Instance())));
    Ref<IFilePlaylistItem> first = NewItem(MakeFile("a.mp3"));
    Ref<IFilePlaylistItem> second = NewItem(MakeFile("b.mp3"));
    for (const Ref<IFilePlaylistItem>& item : { first, second }) {
        item->SetLevel(ltPeak, -3);
        item->SetLevel(ltTruePeak, -4);
        item->SetLevel(ltLoudness, -20);
    }
    playlist->Add(first);
    playlist->Add(Ref<IPlaylistItem>(NewObject<TSilencePlaylistItem>(Instance())));
    playlist->Add(second);
    Ref<TRecordingIndicator> progress(new TRecordingIndicator);
    NormalizePlaylist(Instance(), playlist, progress);
    EXPECT_DOUBLE_EQ(first->GetAmplification(), 3); // true peak -4 to -1
    EXPECT_DOUBLE_EQ(second->GetAmplification(), 3);
    EXPECT_EQ(progress->Items, (QStringList { first->GetSummary(), second->GetSummary() }));
    EXPECT_EQ(progress->Steps, progress->Items);

    // Without an indicator a dummy serves; a file whose level is unknown stops the walk.
    first->SetLevel(ltTruePeak, LevelNotMeasured);
    second->SetAmplification(0);
    EXPECT_THROW(NormalizePlaylist(Instance(), playlist, nullptr), Exception);
    EXPECT_DOUBLE_EQ(second->GetAmplification(), 0);
}

TEST_F(FilePlaylistItemTest, ADatabaseServerFileTellsItsDateThroughTheClient)
{
    fInstance.AddDBClient();
    Ref<IFilePlaylistItem> item = NewItem("dbserver:Main:music:x.mp3");
    TDateTime date = 0;
    ASSERT_TRUE(item->GetFileDate(date));
    EXPECT_EQ(date, 45000.5);
    item->SetFilename("dbserver:Other:music:x.mp3");
    EXPECT_FALSE(item->GetFileDate(date));
    item->SetFilename("http://radio.example/a.mp3");
    EXPECT_FALSE(item->GetFileDate(date));
}

} // namespace
