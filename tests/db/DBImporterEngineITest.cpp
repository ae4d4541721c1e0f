// The importer of watched folders against a music database of the test's own: files
// followed from discovery into the library on a clock of the test, duplicates skipped,
// failures tried again after a minute, what is picked up and in which order.

#include "SQLTestEngines.h"
#include "SchemaTestDatabase.h"

#include "DBTestInstance.h"
#include "support/QtPrinters.h"
#include "support/ProbeAudio.h"
#include "support/SilentWave.h"
#include "support/TemporaryFolderScope.h"
#include "support/TestSupport.h"

#include "audio/BassFileEncoder.h"
#include "audio/BassFileEncoderSettings.h"
#include "audio/FileManager.h"
#include "app/Factory.h"
#include "app/FactoryCreators.h"
#include "app/IniFileConfiguration.h"
#include "core/ConfigurationIntf.h"
#include "core/ConfigIntf.h"
#include "core/InstanceObject.h"
#include "db/intf/DBAccessIntf.h"
#include "db/intf/DBImportSettings.h"
#include "db/DBImporterEngine.h"
#include "db/DBImporterFolder.h"
#include "db/DBImporterFolderList.h"
#include "db/DBImporterMonitor.h"
#include "db/SQLDBAccess.h"
#include "db/SchemaSetup.h"
#include "playlist/PlaylistCreators.h"
#include "playlist/intf/PlaylistStorageIntf.h"
#include "playlist/TrackCueDataItem.h"
#include "playlist/storage/BaseFileStorage.h"
#include "playlist/storage/M3UPlaylistImporter.h"
#include "playlist/storage/PlaylistStorageClasses.h"
#include "playlist/storage/SchedulerImportClasses.h"

#include <gtest/gtest.h>

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <mutex>

namespace {

using testsupport::SilentWave;

// Without iAppend the file is cut to nothing first, so a second call replaces what was there.
// ASSERT_TRUE leaves only this function when the file cannot be opened: the calling test goes on
// and records the failure.
void PutBytes(const QString& iPath, const QByteArray& iBytes, bool iAppend = false)
{
    QFile f(iPath);
    ASSERT_TRUE(f.open(iAppend ? QIODevice::Append : QIODevice::WriteOnly)) << iPath.toStdString();
    f.write(iBytes);
}

// The test instance with a file manager the test may set (needed to decode for transcoding).
class TImporterTestInstance : public TDBTestInstance {
public:
    // Null until a test sets it, which only the transcoding test does; TearDown clears it again.
    Ref<IFileManager> GetFileManager() override { return FileManager; }
    Ref<IFileManager> FileManager;
};

// Each test gets a database, a library and a watched folder of its own, once per engine named at
// the end of the file. Time is the number in fNow, so a test passes a minute by adding to it and
// never sleeps for it. Scan hands over fWatch as it stands at that moment, so a change to it
// counts from the next scan on.
class DBImporterEngineTest : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        fDB = std::make_unique<TSchemaTestDatabase>(QString::fromUtf8(GetParam()));
        // GTEST_SKIP leaves SetUp here, and GoogleTest still calls TearDown. The members set
        // further down are then null, which is why TearDown asks before it uses fStub and
        // fFactory.
        if (!fDB->Connection)
            GTEST_SKIP() << fDB->SkipReason.toStdString();
        SetupDatabase(fDB->Connection, fDB->ServerType, {}, kAdminPassword);
        fLibrary = QDir(fTemp.Path()).filePath(QStringLiteral("Library"));
        fWatched = QDir(fTemp.Path()).filePath(QStringLiteral("Drop"));
        QDir().mkpath(fLibrary);
        QDir().mkpath(fWatched);
        fDB->AddStorage(QStringLiteral("Music"), fLibrary);

        fStub = Ref<TImporterTestInstance>(new TImporterTestInstance);
        fInstance = fStub->Instance();
        fFactory = std::make_unique<TFactory>(fInstance, PlaylistFactoryCreators());
        fStub->UseFactory(fFactory.get());
        RegisterPlaylistItemClasses(Ref<IFactory>(fFactory.get()));
        fFactory->RegisterClass(
            ICueDataItem::IID, TInstanceObject::CreateAdapter(TTrackCueDataItem::ClassInfo()), 0);
        // What counts as a file to import follows from what the factory knows: wav as audio here,
        // m3u as a playlist below. A test that registers more formats changes what a scan picks
        // up.
        fFactory->RegisterAudioFileExtension(QStringLiteral("wav"));
        fFactory->RegisterClass(IPlaylistImporter::IID,
            TBaseFileStorage::CreateAdapter(TM3UPlaylistImporter::ClassInfo()), 0);
        TDBAccessConfig config;
        config.DefaultStation = QStringLiteral("1");
        // The login has to match the password given to SetupDatabase above.
        fAccess = Ref<IDBAccess>(
            NewObject<TSQLDBAccess>(fInstance, config, true, fDB->ServerType, fDB->Connection,
                TDBAuthData::NewCredentials(QStringLiteral("admin"), kAdminPassword), 25));
        fDBFolder = fAccess->CreateFolder(QStringLiteral("Imports"), QString());

        // With the override on, the import uses the settings held here and not those of the
        // database. Storage 1 is the one over fLibrary, so an imported file can be looked for
        // there.
        fWatch.Folder = fWatched;
        fWatch.DBFolder = fDBFolder;
        fWatch.ImportTasks = { fitTags, fitDuration };
        fWatch.ImportSettingsOverride = true;
        fWatch.ImportSettings = Ref<IDBImportSettings>(NewObject<TDBImportSettings>(fInstance));
        fWatch.ImportSettings->SetStorage(QStringLiteral("1"));
        // The engine gets its clock and its log as functions that use members of this fixture, so
        // it must not outlive them.
        fEngine = std::make_unique<TDBImporterEngine>(
            fInstance, fAccess, [this] { return fNow.load(); },
            [this](const QString& iLine) {
                // The monitor test runs the engine on a thread of its own, so lines may arrive
                // while a test reads the log.
                std::lock_guard lock(fLogMutex);
                fLog.append(iLine);
            });
    }
    void TearDown() override
    {
        // The engine goes first, as it was built on the instance and the access released below.
        fEngine.reset();
        if (fStub)
            fStub->FileManager = nullptr;
        fAccess = nullptr;
        if (fFactory)
            fFactory->ReleaseInstance();
    }

    // Writes a silent wave file whatever the extension says, over one of the same name if there is
    // one, and returns its full path. More frames make a longer file, which lets a test tell two
    // files of one name apart.
    QString Drop(const QString& iName, int iFrames = 100)
    {
        const QString path = QDir(fWatched).filePath(iName);
        PutBytes(path, SilentWave(iFrames));
        return path;
    }
    void Scan() { fEngine->Scan({ fWatch }); }
    // Scans until the file is ready and imports it.
    void ScanSettleAndImport()
    {
        // The first scan discovers the file, the clock moves on by exactly the settle time, and
        // the second scan finds it unchanged and marks it ready. Without the second scan
        // ImportReady would find nothing to do. The clock stays advanced afterwards, which counts
        // towards the waits of entries from earlier calls.
        Scan();
        fNow += TDBImporterEngine::kSettleMs;
        Scan();
        fEngine->ImportReady();
    }
    std::vector<TImportState> States()
    {
        std::vector<TImportState> result;
        for (const TImportInfo& e : fEngine->Entries())
            result.push_back(e.State);
        return result;
    }
    QStringList Names()
    {
        QStringList result;
        for (const TImportInfo& e : fEngine->Entries())
            result.append(QFileInfo(e.Filename).fileName());
        return result;
    }
    // Gives file names without their paths, as the storage knows them, not the titles of the
    // items. A renamed or converted file therefore shows up under its new name.
    QStringList FolderTitles()
    {
        QStringList result;
        Ref<IPlaylist> content = fAccess->GetFolderContent(fDBFolder);
        // The content may come back null; the result is then an empty list and no crash.
        for (std::int32_t i = 0; content && i < content->GetCount(); ++i)
            result.append(QFileInfo(content->GetItem(i)->AsFile()->GetFilename()).fileName());
        return result;
    }
    // Takes the lock that the engine's log function takes and returns copies in the order they
    // were logged, so the result can be used after the lock is gone.
    QStringList LogMatching(const QString& iWord)
    {
        QStringList result;
        std::lock_guard lock(fLogMutex);
        for (const QString& line : fLog)
            if (line.contains(iWord))
                result.append(line);
        return result;
    }

    std::unique_ptr<TSchemaTestDatabase> fDB;
    testsupport::TempDir fTemp;
    QString fLibrary;
    QString fWatched;
    QString fDBFolder;
    Ref<TImporterTestInstance> fStub;
    Ref<IInstanceData> fInstance;
    std::unique_ptr<TFactory> fFactory;
    Ref<IDBAccess> fAccess;
    TDBImporterWatch fWatch;
    // In milliseconds, like the engine's constants. Atomic because the monitor's thread reads it
    // while the test moves it on.
    std::atomic<std::int64_t> fNow { 1'000'000 };
    std::mutex fLogMutex;
    QStringList fLog;
    // Declared last and so destroyed first, before the clock, the log and the mutex its functions
    // use.
    std::unique_ptr<TDBImporterEngine> fEngine;
};

TEST_P(DBImporterEngineTest, AGrowingFileIsImportedOnceItHasSettledAndItsSourceGoes)
{
    const QString path = Drop(QStringLiteral("take.wav"), 10);
    // Two ways of naming a side-car: the extension added to the full name (take.wav.qmd) or put in
    // place of the audio's (take.dbe). Both must go with the source.
    PutBytes(path + QStringLiteral(".qmd"), "<x/>");
    PutBytes(QDir(fWatched).filePath(QStringLiteral("take.dbe")), "");
    PutBytes(QDir(fWatched).filePath(QStringLiteral("take.txt")), "notes");
    Scan();
    fNow += 5'000;
    PutBytes(path, QByteArray(400, '\0'), true);
    Scan();
    // The settle time runs from the scan that saw the file grow. This scan comes 5000 + kSettleMs
    // - 1 after the discovery, so a wait counted from there would be over by now, yet the file
    // must still be waiting. One millisecond more makes it ready.
    fNow += TDBImporterEngine::kSettleMs - 1;
    Scan();
    EXPECT_EQ(States(), std::vector<TImportState>({ isWaiting }));
    EXPECT_EQ(fEngine->ImportReady(), 0);
    fNow += 1;
    Scan();
    EXPECT_EQ(States(), std::vector<TImportState>({ isReady }));
    EXPECT_EQ(fEngine->ImportReady(), 1);

    const std::vector<TImportInfo> entries = fEngine->Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].State, isDone) << entries[0].ErrorMessage.toStdString();
    EXPECT_FALSE(entries[0].ID.isEmpty());
    EXPECT_EQ(FolderTitles(), QStringList { QStringLiteral("take.wav") });
    EXPECT_TRUE(QFileInfo::exists(QDir(fLibrary).filePath(QStringLiteral("take.wav"))));
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".qmd")));
    EXPECT_FALSE(QFileInfo::exists(QDir(fWatched).filePath(QStringLiteral("take.dbe"))));
    // a text file of the same name was no side-car of this item
    EXPECT_TRUE(QFileInfo::exists(QDir(fWatched).filePath(QStringLiteral("take.txt"))));

    // Ten frames make a file of 84 bytes, and the 400 appended above bring it to 484.
    EXPECT_EQ(LogMatching(QStringLiteral(": discovered, ")),
        QStringList { path + QStringLiteral(": discovered, 84 bytes") });
    EXPECT_EQ(LogMatching(QStringLiteral(": changed, ")),
        QStringList { path + QStringLiteral(": changed, 484 bytes") });
    EXPECT_EQ(LogMatching(QStringLiteral(": ready, ")).size(), 1);
    EXPECT_EQ(LogMatching(QStringLiteral(": done, ID: ")),
        QStringList { path + QStringLiteral(": done, ID: ") + entries[0].ID });

    // the same name again later is a new file
    Drop(QStringLiteral("take.wav"));
    ScanSettleAndImport();
    // The first take.wav is already in the library and the default policy is to rename, so the
    // second is stored beside it and the folder holds two items.
    EXPECT_EQ(FolderTitles().size(), 2);
}

TEST_P(DBImporterEngineTest, ADuplicateIsSkippedUntilItChanges)
{
    fWatch.ImportSettings->SetOverwritePolicy(opSkip);
    // Five frames here against the hundred dropped below: the files differ in size, so it is the
    // name that makes the duplicate.
    PutBytes(QDir(fLibrary).filePath(QStringLiteral("dup.wav")), SilentWave(5));
    const QString path = Drop(QStringLiteral("dup.wav"));
    ScanSettleAndImport();
    ASSERT_EQ(States(), std::vector<TImportState>({ isSkipped }));
    EXPECT_TRUE(QFileInfo::exists(path));
    // A skipped file is logged as an error too; only its state tells it from a failed one.
    EXPECT_EQ(LogMatching(QStringLiteral(": error: ")).size(), 1);

    // An hour is far beyond the wait after which a failed file is tried again. A skipped one is
    // left alone however long it lies there, and is not discovered a second time.
    fNow += 3'600'000;
    Scan();
    EXPECT_EQ(States(), std::vector<TImportState>({ isSkipped }));
    EXPECT_EQ(LogMatching(QStringLiteral(": discovered, ")).size(), 1);

    // A new size ends the skip. The file starts over as a new discovery, not as a change, and has
    // to settle again.
    PutBytes(path, QByteArray(8, '\0'), true);
    Scan();
    EXPECT_EQ(States(), std::vector<TImportState>({ isWaiting }));
    EXPECT_EQ(LogMatching(QStringLiteral(": discovered, ")).size(), 2);
}

TEST_P(DBImporterEngineTest, AFailedFileIsTriedAgainAfterAMinute)
{
    // The fixture set up no storage 99, so the import itself fails after the file was discovered
    // and settled as usual.
    fWatch.ImportSettings->SetStorage(QStringLiteral("99"));
    const QString path = Drop(QStringLiteral("fail.wav"));
    ScanSettleAndImport();
    std::vector<TImportInfo> entries = fEngine->Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].State, isError);
    EXPECT_FALSE(entries[0].ErrorMessage.isEmpty());
    EXPECT_EQ(LogMatching(QStringLiteral(": error: ")),
        QStringList { path + QStringLiteral(": error: ") + entries[0].ErrorMessage });
    EXPECT_TRUE(QFileInfo::exists(path));

    // The last millisecond at which the error still stands; one more and the next scan takes the
    // file up again.
    fNow += TDBImporterEngine::kRetryMs - 1;
    Scan();
    EXPECT_EQ(States(), std::vector<TImportState>({ isError }));
    fNow += 1;
    // mended in the meantime: the retry goes through
    fWatch.ImportSettings->SetStorage(QStringLiteral("1"));
    ScanSettleAndImport();
    EXPECT_EQ(States(), std::vector<TImportState>({ isDone }));
    // The retry begins as a new discovery with its own settle time, which is why the second
    // attempt needs the full round of scan, settle and import.
    EXPECT_EQ(LogMatching(QStringLiteral(": discovered, ")).size(), 2);
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_P(DBImporterEngineTest, OnlyAudioAndPlaylistFilesAreTakenInNaturalOrder)
{
    // All five hold the same kind of wave data, so only the names decide: notes.txt has no known
    // extension and .hidden.wav starts with a dot. Natural order puts b2 before b10, where a plain
    // comparison of characters would put b10 first.
    for (const char* name : { "b10.wav", "b2.wav", "a.wav", ".hidden.wav", "notes.txt" })
        Drop(QString::fromUtf8(name));
    PutBytes(QDir(fWatched).filePath(QStringLiteral("list.m3u")), "a.wav\r\n");
    // A folder whose name ends like an audio file must not be taken for one.
    QDir(fWatched).mkdir(QStringLiteral("sub.wav"));
    Scan();
    EXPECT_EQ(Names(),
        QStringList({ QStringLiteral("a.wav"), QStringLiteral("b2.wav"), QStringLiteral("b10.wav"),
            QStringLiteral("list.m3u") }));

    // a file taken away while waiting drops out; a folder that is off is not looked at
    QFile::remove(QDir(fWatched).filePath(QStringLiteral("b2.wav")));
    // Turning this off drops list.m3u, although it was already waiting and its file is still
    // there.
    fWatch.EmbeddedPlaylists = false;
    Scan();
    EXPECT_EQ(Names(), QStringList({ QStringLiteral("a.wav"), QStringLiteral("b10.wav") }));
    fWatch.Enabled = false;
    Scan();
    EXPECT_TRUE(Names().isEmpty());
}

TEST_P(DBImporterEngineTest, OnlyFinishedEntriesArePrunedBeyondTheLimit)
{
    // The loop includes the limit itself, so there is one file more than is kept. While they all
    // wait, Prune may remove none of them, even above the limit.
    for (std::size_t i = 0; i <= TDBImporterEngine::kKeptEntries; ++i)
        Drop(QStringLiteral("f%1.wav").arg(i), 1);
    Scan();
    fEngine->Prune();
    EXPECT_EQ(fEngine->Entries().size(), TDBImporterEngine::kKeptEntries + 1);
    fNow += TDBImporterEngine::kSettleMs;
    Scan();
    EXPECT_EQ(fEngine->ImportReady(), static_cast<int>(TDBImporterEngine::kKeptEntries + 1));
    EXPECT_EQ(FolderTitles().size(), static_cast<int>(TDBImporterEngine::kKeptEntries + 1));
    // Once above the limit, Prune does not trim back to it: every finished entry goes, and here
    // that is all of them.
    fEngine->Prune();
    EXPECT_TRUE(fEngine->Entries().empty());
}

TEST_P(DBImporterEngineTest, AStoredSubfolderThatClimbsOutOfTheStorageFailsTheFile)
{
    // as a configuration written by another program holds them
    const Ref<IConfigValues> config = fWatch.ImportSettings->GetConfig();
    // The backslash has to count as a separator on every platform, or the value would pass as a
    // plain folder name on some. The error message quotes it as it was stored.
    config->WriteString(QStringLiteral("StorageSubfolder"), QStringLiteral("..\\x"));
    fWatch.ImportSettings->SetConfig(config);
    const QString path = Drop(QStringLiteral("climb.wav"));
    ScanSettleAndImport();
    const std::vector<TImportInfo> entries = fEngine->Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].State, isError);
    EXPECT_EQ(entries[0].ErrorMessage,
        QStringLiteral("The storage subfolder ..\\x leads out of its storage"));
    EXPECT_TRUE(QFileInfo::exists(path));
    // one level up is still the test's own folder, so nothing outside it decides the result
    EXPECT_FALSE(QFileInfo::exists(QDir(fLibrary).filePath(QStringLiteral("../x"))));
}

TEST_P(DBImporterEngineTest, APlaylistFileBecomesAnItemAndSettingsComeFromTheDatabase)
{
    // the folder follows what the database holds for its folder, asked at each file
    fWatch.ImportSettingsOverride = false;
    // The storage 1 in fWatch's own settings no longer counts, as the override is off. The value
    // 99 from the database makes the first file fail.
    fAccess->SetConfigValue(QStringLiteral("Import.Storage"), QStringLiteral("99"));
    const QString failing = Drop(QStringLiteral("first.wav"));
    ScanSettleAndImport();
    EXPECT_EQ(States(), std::vector<TImportState>({ isError }));
    // Neither the engine nor the watch is made anew: the next import has to see the new value by
    // itself.
    fAccess->SetConfigValue(QStringLiteral("Import.Storage"), QStringLiteral("1"));
    Drop(QStringLiteral("second.wav"));
    const QString list = QDir(fWatched).filePath(QStringLiteral("show.m3u"));
    PutBytes(list, "second.wav\r\n");
    ScanSettleAndImport();
    const std::vector<TImportInfo> entries = fEngine->Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[1].State, isDone) << entries[1].ErrorMessage.toStdString();
    EXPECT_EQ(entries[2].State, isDone) << entries[2].ErrorMessage.toStdString();
    EXPECT_FALSE(QFileInfo::exists(list));
    // first.wav is still entry 0 and its retry is not due yet, so it stays although the storage is
    // now right. The folder therefore holds two items, second.wav and the show.
    EXPECT_TRUE(QFileInfo::exists(failing));
    Ref<IPlaylist> content = fAccess->GetFolderContent(fDBFolder);
    ASSERT_TRUE(content);
    EXPECT_EQ(content->GetCount(), 2);
}

TEST_P(DBImporterEngineTest, SideCarsGoWithTheirAudioAndAnEmptyPlaylistMakesNoItem)
{
    // Every playlist format the program reads, text and XML ones among them.
    RegisterPlaylistStorageClasses(*fFactory);
    RegisterSchedulerImportClasses(*fFactory);
    // The test rests on these two: only if txt and xml count as playlists does it show that
    // song.txt and song.xml are held back because song.wav lies beside them.
    ASSERT_TRUE(fFactory->IsPlaylistFile(QStringLiteral("song.txt")));
    ASSERT_TRUE(fFactory->IsPlaylistFile(QStringLiteral("song.xml")));
    const QString song = Drop(QStringLiteral("song.wav"));
    for (const char* sideCar : { "song.txt", "song.xml", "song.wav.qmd" })
        PutBytes(QDir(fWatched).filePath(QString::fromUtf8(sideCar)), "Title");
    PutBytes(QDir(fWatched).filePath(QStringLiteral("empty.m3u")), "");
    // gone.wav is never made. A missing entry is left out of the item without failing the list and
    // without a line in the log; only a list with no entries at all is an error.
    PutBytes(QDir(fWatched).filePath(QStringLiteral("show.m3u")), "gone.wav\r\nsong2.wav\r\n");
    Drop(QStringLiteral("song2.wav"));
    ScanSettleAndImport();
    // This order gives the indices used below: 0 is the empty list, 1 the show, 2 and 3 the songs.
    EXPECT_EQ(Names(),
        QStringList({ QStringLiteral("empty.m3u"), QStringLiteral("show.m3u"),
            QStringLiteral("song.wav"), QStringLiteral("song2.wav") }));
    const std::vector<TImportInfo> entries = fEngine->Entries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].State, isError);
    EXPECT_TRUE(entries[0].ErrorMessage.contains(QStringLiteral("has no entries")))
        << entries[0].ErrorMessage.toStdString();
    for (std::size_t i = 1; i < 4; ++i)
        EXPECT_EQ(entries[i].State, isDone) << i << ": " << entries[i].ErrorMessage.toStdString();
    EXPECT_FALSE(QFileInfo::exists(song));
    // The record of our own went with the song; the text files it was not built from stay.
    EXPECT_EQ(QDir(fWatched).entryList(QDir::Files),
        QStringList({ QStringLiteral("empty.m3u"), QStringLiteral("song.txt"),
            QStringLiteral("song.xml") }));
    EXPECT_TRUE(LogMatching(QStringLiteral("gone.wav")).isEmpty())
        << LogMatching(QStringLiteral("gone.wav")).join(u'\n').toStdString();
    // The songs and the show, whose entry is the one file that was there.
    Ref<IPlaylist> content = fAccess->GetFolderContent(fDBFolder);
    ASSERT_TRUE(content);
    EXPECT_EQ(content->GetCount(), 3);
}

TEST_P(DBImporterEngineTest, TheMonitorThreadImportsAndFinishesItsCycleWhenStopped)
{
    const QString path = Drop(QStringLiteral("live.wav"));
    std::atomic<int> ends { 0 };
    {
        // The monitor lives in this block so that its end stops the thread before the results are
        // checked. Its watch function reads fWatch on that thread, so the test must not change
        // fWatch in here.
        TDBImporterMonitor monitor(
            *fEngine, [this] { return std::vector<TDBImporterWatch> { fWatch }; },
            [&ends] { ++ends; }, 600'000);
        // The clock may move only after the first cycle has discovered the file. Moved earlier,
        // the discovery would carry the later time and the second cycle would find the file still
        // waiting.
        ASSERT_TRUE(testsupport::WaitFor([&] { return monitor.Cycles() >= 1; }));
        EXPECT_EQ(States(), std::vector<TImportState>({ isWaiting }));
        fNow += TDBImporterEngine::kSettleMs;
        monitor.Wake();
        ASSERT_TRUE(testsupport::WaitFor([&] { return monitor.Cycles() >= 2; }));
    }
    EXPECT_GE(ends.load(), 2);
    EXPECT_EQ(States(), std::vector<TImportState>({ isDone }));
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(FolderTitles(), QStringList { QStringLiteral("live.wav") });
}

TEST_P(DBImporterEngineTest, AWatchedFolderKeepsItsKeysAndAScanGetsACopy)
{
    Ref<IDBImporterFolder> folder(NewObject<TDBImporterFolder>(fInstance));
    EXPECT_TRUE(folder->GetOptions().Contains(ifoEmbeddedPlaylists));
    EXPECT_EQ(folder->GetImportTasks(), TDBImporterWatch::AllFileImportTasks());
    folder->SetFolder(fWatched);
    folder->SetDBFolder(fDBFolder);
    folder->SetImportSettingsOverride(true);
    folder->SetImportTasks({ fitTags });
    // A new folder has the embedded playlists on, so only an emptied set shows that the copy took
    // its options from the configuration and did not keep its defaults.
    folder->SetOptions({});
    folder->GetImportSettings()->SetStorage(QStringLiteral("1"));

    const Ref<IConfigValues> config = folder->GetConfig();
    EXPECT_EQ(config->ReadString(QStringLiteral("Folder"), {}), fWatched);
    EXPECT_EQ(
        config->ReadString(QStringLiteral("ImportSettingsOverride"), {}), QStringLiteral("on"));
    EXPECT_EQ(config->ReadString(QStringLiteral("ImportTasks"), {}), QStringLiteral("Tags"));
    Ref<IDBImporterFolder> copy(NewObject<TDBImporterFolder>(fInstance));
    copy->SetConfig(config);
    EXPECT_EQ(copy->GetDBFolder(), fDBFolder);
    EXPECT_EQ(copy->GetImportTasks(), TFileImportTasks { fitTags });
    EXPECT_FALSE(copy->GetOptions().Contains(ifoEmbeddedPlaylists));
    EXPECT_EQ(copy->GetImportSettings()->GetStorage(), QStringLiteral("1"));

    // the scan's copy does not follow later edits
    fWatch = WatchOf(fInstance, copy);
    // Had the watch kept the folder's own settings object, this would send the import to storage
    // 99 and it would fail, as in the test of the retry.
    copy->GetImportSettings()->SetStorage(QStringLiteral("99"));
    const QString path = Drop(QStringLiteral("cfg.wav"));
    ScanSettleAndImport();
    EXPECT_EQ(States(), std::vector<TImportState>({ isDone }));
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_P(DBImporterEngineTest, EachDatabaseKeepsItsOwnFolderList)
{
    fFactory->RegisterClass(
        IDBImporterFolder::IID, TInstanceObject::CreateAdapter(TDBImporterFolder::ClassInfo()), 0);
    testsupport::TempDir store;
    Ref<IConfiguration> config(new TIniFileConfiguration(store.Path()));
    // Builds a list with one folder in it. The paths need not exist, as the lists are only written
    // and read back here, never scanned.
    auto listOf = [&](const char* iFolder) {
        Ref<TDBImporterFolderList> list(NewObject<TDBImporterFolderList>(fInstance));
        Ref<IDBImporterFolder> folder(NewObject<TDBImporterFolder>(fInstance));
        folder->SetFolder(QString::fromUtf8(iFolder));
        list->Add(folder);
        return list;
    };
    Ref<TDBImporterFolderList> one = listOf("/drop/one");
    one->Add(Ref<IDBImporterFolder>(NewObject<TDBImporterFolder>(fInstance)));
    one->GetItem(1)->SetEnabled(false);
    one->WriteTo(config, QStringLiteral("db1"));
    listOf("/drop/two")->WriteTo(config, QStringLiteral("db2"));
    // The database's name comes first in the section name and the folders count from 1, so the
    // first folder of db1 is db1_Folder1. This is what keeps two databases apart in one
    // configuration.
    EXPECT_EQ(config->ReadString(TDBImporterFolderList::kConfigCategory,
                  QStringLiteral("db1_Folder1"), QStringLiteral("Type"), {}),
        QStringLiteral("Folder"));

    Ref<TDBImporterFolderList> back(NewObject<TDBImporterFolderList>(fInstance));
    back->ReadFrom(config, QStringLiteral("db1"));
    ASSERT_EQ(back->GetCount(), 2);
    EXPECT_EQ(back->GetItem(0)->GetFolder(), QStringLiteral("/drop/one"));
    // A disabled folder still gets a watch, marked as off, so the watches keep the count and order
    // of the list.
    const std::vector<TDBImporterWatch> watches = back->Watches();
    ASSERT_EQ(watches.size(), 2u);
    EXPECT_TRUE(watches[0].Enabled);
    EXPECT_FALSE(watches[1].Enabled);
    // Reading replaces what the list held: the two folders of db1 are gone and one is left, not
    // three.
    back->ReadFrom(config, QStringLiteral("db2"));
    ASSERT_EQ(back->GetCount(), 1);
    EXPECT_EQ(back->GetItem(0)->GetFolder(), QStringLiteral("/drop/two"));
}

TEST_P(DBImporterEngineTest, AFileWhoseUploadWasCutShortIsNotStoredTwice)
{
    // As after a kill between the upload and the deletion of the source: the journal names
    // the file, which is still there, unchanged; whether the storage has it decides.
    const QString journal = QDir(fTemp.Path()).filePath(QStringLiteral("state/db.pending"));
    struct TCase {
        const char* Name;
        bool StoredBefore;
        TImportState State;
        bool SourceStays;
    } cases[] = {
        { "stored before the kill", true, isSkipped, true },
        { "not stored before the kill", false, isDone, false },
    };
    // Both cases run on the same engine, so the second starts with the skipped entry of the first
    // still listed.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The first case becomes stored-before-the-kill.wav. Cutting off the last four characters
        // further down leaves the stem, so that the pattern also finds a copy renamed beside it.
        const QString name = QString::fromUtf8(c.Name).replace(u' ', u'-') + QStringLiteral(".wav");
        const QString path = Drop(name);
        if (c.StoredBefore)
            PutBytes(QDir(fLibrary).filePath(name), SilentWave(100));
        const QFileInfo info(path);
        QDir().mkpath(QFileInfo(journal).absolutePath());
        // Three lines: path, size, and time of last change in milliseconds. Size and time are read
        // from the file after it was dropped, since the entry must describe it exactly as it lies
        // there.
        PutBytes(journal,
            QStringLiteral("%1\n%2\n%3\n")
                .arg(path)
                .arg(info.size())
                .arg(info.lastModified().toMSecsSinceEpoch())
                .toUtf8());
        // Given to the engine only once the file is written, and again in each case, because the
        // import before has removed the journal.
        fEngine->SetJournal(journal);
        ScanSettleAndImport();
        const std::vector<TImportInfo> entries = fEngine->Entries();
        ASSERT_FALSE(entries.empty());
        // The last entry is the newest, not the last by name: not-stored-before-the-kill.wav would
        // sort ahead of the first case's file. Natural order holds among files found in one scan,
        // and later finds follow behind.
        EXPECT_EQ(entries.back().State, c.State) << entries.back().ErrorMessage.toStdString();
        EXPECT_EQ(QFileInfo::exists(path), c.SourceStays);
        if (c.SourceStays) {
            EXPECT_TRUE(entries.back().ErrorMessage.contains(QStringLiteral("the source stays")));
        }
        EXPECT_FALSE(QFileInfo::exists(journal));
        // One file of the name in the storage: none renamed beside it.
        EXPECT_EQ(QDir(fLibrary).entryList({ name.chopped(4) + u'*' }, QDir::Files).size(), 1);
    }
    // Without a journal entry the same situation stores a renamed copy (the policy).
    const QString path = Drop(QStringLiteral("again.wav"));
    // Only the journal entry differs from the first case: the storage again holds a file of the
    // same name and the same length.
    PutBytes(QDir(fLibrary).filePath(QStringLiteral("again.wav")), SilentWave(100));
    ScanSettleAndImport();
    EXPECT_EQ(QDir(fLibrary).entryList({ QStringLiteral("again*") }, QDir::Files).size(), 2);
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_P(DBImporterEngineTest, AlwaysTranscodingStoresTheEncodersMP3AndLeavesNothingBehind)
{
    fFactory->RegisterClass(
        IFileEncoder::IID, TInstanceObject::CreateAdapter(TBassFileEncoder::ClassInfo()), 0);
    fFactory->RegisterClass(IFileEncoderSettings::IID,
        TInstanceObject::CreateAdapter(TBassFileEncoderSettings::ClassInfo()), 0);
    fStub->FileManager = Ref<IFileManager>(NewObject<TFileManager>(fInstance));
    fWatch.ImportSettings = Ref<IDBImportSettings>(NewObject<TDBImportSettings>(fInstance));
    fWatch.ImportSettings->SetStorage(QStringLiteral("1"));
    fWatch.ImportSettings->SetTranscodeCondition(tcAlways);
    fWatch.ImportSettings->SetStorageSubfolder(QStringLiteral("%Y/Converted"));
    const testsupport::TemporaryFolderScope temporary;
    std::vector<TImportState> seen;
    // Notes each change of state once, however often the sink is called. Waiting and ready never
    // show up, as the list below starts with the upload; converting comes after uploading because
    // the file is converted as part of it.
    fEngine->SetStatusSink([&] {
        for (const TImportInfo& e : fEngine->Entries())
            if (seen.empty() || seen.back() != e.State)
                seen.push_back(e.State);
    });

    // 44100 frames at 44100 per second make one second of sound, which is the duration expected of
    // the result. The check allows a tenth of a second, as an MP3 is made of whole frames and may
    // come out a little longer.
    const QString path = Drop(QStringLiteral("tone.wav"), 44100);
    ScanSettleAndImport();
    ASSERT_EQ(States(), std::vector<TImportState>({ isDone }))
        << fEngine->Entries()[0].ErrorMessage.toStdString();
    EXPECT_EQ(seen, std::vector<TImportState>({ isUploading, isConverting, isDone }));
    EXPECT_EQ(LogMatching(QStringLiteral(": converting")),
        QStringList { path + QStringLiteral(": converting") });
    // The %Y in the subfolder becomes the current year and the extension follows the encoder: in
    // 2030 the target is 2030/Converted/tone.mp3.
    const QString target = QStringLiteral("%1/Converted/tone.mp3").arg(QDate::currentDate().year());
    // value(0) gives an empty string when no such line was logged, so the comparison fails cleanly
    // where an index would run past the end.
    EXPECT_EQ(LogMatching(QStringLiteral(": uploading: ")).value(0),
        path + QStringLiteral(": uploading: storage 1, filename ") + target
            + QStringLiteral(", folder ") + fDBFolder + QStringLiteral(", policy Rename"));
    double duration = 0;
    EXPECT_EQ(testsupport::ProbeAudio(QDir(fLibrary).filePath(target), &duration),
        QStringLiteral("mp3 2 44100"));
    EXPECT_NEAR(duration, 1.0, 0.1);
    EXPECT_EQ(FolderTitles(), QStringList { QStringLiteral("tone.mp3") });
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(temporary.Leftovers(), QStringList());
}

// The engine's name is both the parameter SetUp opens the database with and the ending of the
// test's name, so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Engines, DBImporterEngineTest, testing::Values("SQLite", "PG"),
    [](const testing::TestParamInfo<const char*>& iInfo) { return std::string(iInfo.param); });

} // namespace
