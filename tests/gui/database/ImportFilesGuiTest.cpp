// Audio files into the library through "Import Files" on a SQLite music database made by
// the test: tagged WAV, MP3 and FLAC files made by ffmpeg land in the storage with the
// tags and durations ffprobe reads, a file that cannot be imported shows its error on its
// line of the progress window while the others land, the storage that must be chosen
// first, the folder that brings its own import settings, and replace mode.

#include "DBLibraryGuiTest.h"
#include "../GuiApplication.h"
#include "../WhenShown.h"

#include "gui/database/common/DBImportFileTaskList.h"
#include "gui/database/common/DBImportFilesForm.h"
#include "gui/database/common/DBSelectFolderForm.h"
#include "gui/database/common/ImportFilesToDatabase.h"
#include "gui/database/common/VoiceTrackLibraryImport.h"

#include "gui/framework/MessageDialogs.h"
#include "gui/framework/ProgressForm.h"

#include "audio/BassLoudnessAnalyzer.h"
#include "audio/BassMetadataHandler.h"
#include "audio/FileManager.h"
#include "audio/ItemAudioServices.h"

#include "playlist/ItemAudioCreators.h"

#include "db/intf/DBAccessIntf.h"
#include "db/intf/DBTypes.h"
#include "db/intf/FolderTreeNode.h"

#include "playlist/intf/PlaylistIntf.h"

#include "app/DatabaseList.h"

#include "core/FactoryIntf.h"
#include "core/InstanceServicesIntf.h"
#include "core/PersistentStorageIntf.h"
#include "core/StringsIntf.h"
#include "support/ProbeAudio.h"
#include "support/TestSupport.h"
#include "support/ToolRunner.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <map>
#include <mutex>

namespace {

// Turns the text of a request body into the storage object that ProcessRequest takes.
Ref<IPersistentStorage> JSON(const QString& iText)
{
    return JSONToPersistentStorage(iText);
}

// The program's file manager, counting the file data made of each file.
class TCountingFileManager : public TFileManager {
public:
    // The static is built once, on the first call, and names TFileManager as the base class of
    // this one.
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo
            = TClassInfo::Of<TCountingFileManager, TFileManager>("TCountingFileManager");
        return sInfo;
    }
    using TFileManager::TFileManager;

    // Counts under the bare file name, so a source file and its stored copy of the same name share
    // one counter. The lock is released before the inherited call, so counting does not make
    // parallel opens wait for each other.
    Ref<IFileData> CreateFileDataForFile(
        const QString& iFilename, TAudioPurpose iPurpose, bool iMonitor) override
    {
        {
            std::lock_guard lock(fLock);
            ++fOpens[QFileInfo(iFilename).fileName()];
        }
        return TFileManager::CreateFileDataForFile(iFilename, iPurpose, iMonitor);
    }
    // An unknown name gives 0, because operator[] inserts a zero entry. That makes this a write to
    // the map as well, so it needs the lock.
    int Opens(const QString& iName)
    {
        std::lock_guard lock(fLock);
        return fOpens[iName];
    }

private:
    std::mutex fLock;
    std::map<QString, int> fOpens;
};

// The windows' instance, with the databases the playout program is connected to.
class TImportGuiInstance : public TGuiModuleInstance {
public:
    // Null until a test assigns a list; only the voice track test does.
    Ref<IDatabaseList> GetDatabases() override { return Databases; }
    Ref<IDatabaseList> Databases;
};

// A test fills a task list, registers a handler for the import dialog and calls Import, which
// comes back after the dialog has been answered. The outcome is then read from three places: the
// tasks in the list, the lines of the progress window, which stays open, and the library through
// fAccess.
class ImportFilesGuiTest : public DBLibraryGuiTest {
protected:
    void SetUp() override
    {
        // Must come first: the instance and the temporary folder used below come from the base
        // fixture.
        DBLibraryGuiTest::SetUp();
        // The items read their files through the audio engine, as in the program.
        InstallItemAudioCreators();
        fInstance->FileManager = Ref<IFileManager>(NewObject<TFileManager>(fInstance->Instance()));
        fInstance->Factory().RegisterClass(IMetadataHandler::IID,
            TInstanceObject::CreateAdapter(TBassMetadataHandler::ClassInfo()), 0);
        // The windows' instance makes its items with the library's factory.
        fGui.UseFactory(&fInstance->Factory());
        // Messages are collected for the tests to read. The sink captures this fixture, so
        // TearDown has to remove it before the object goes away.
        SetInformationSink([this](const QString& iText) { fInformation << iText; });
        fSources = fDir.Path() + QStringLiteral("/sources");
        QDir().mkpath(fSources);
    }
    void TearDown() override
    {
        // The sink goes first, since it points into this fixture. Windows, database list and
        // connection follow while the base fixture's objects still exist.
        SetInformationSink({});
        CloseProgressWindows();
        fGui.Databases = nullptr;
        if (fConnection)
            fConnection->SetActive(false);
        DBLibraryGuiTest::TearDown();
        // The creators are shared beyond this fixture, so the set installed in SetUp is replaced
        // by an empty one and does not carry over into other tests.
        ItemAudioCreators() = TItemAudioCreators();
    }

    // A tone of iSeconds in the format of the extension, tagged with the title and artist.
    QString MakeFile(
        const QString& iName, double iSeconds, const QString& iTitle, const QString& iArtist)
    {
        const QString path = fSources + u'/' + iName;
        // The tone comes from ffmpeg's own generator, so no input file is needed: 2.5 gives
        // "duration=2.5". -nostdin keeps the tool from reading the test's input and -y lets it
        // overwrite without asking. A failed run is reported with the tool's error text, but the
        // path is returned all the same.
        const TToolResult made = RunTool(QStringLiteral("ffmpeg"),
            { QStringLiteral("-nostdin"), QStringLiteral("-v"), QStringLiteral("error"),
                QStringLiteral("-y"), QStringLiteral("-f"), QStringLiteral("lavfi"),
                QStringLiteral("-i"),
                QStringLiteral("sine=frequency=440:sample_rate=44100:duration=%1").arg(iSeconds),
                QStringLiteral("-metadata"), QStringLiteral("title=") + iTitle,
                QStringLiteral("-metadata"), QStringLiteral("artist=") + iArtist, path });
        EXPECT_EQ(made.ExitCode, 0) << made.Errors.toStdString();
        return path;
    }
    // What ffprobe reads of a file's tag.
    static QString ProbeTag(const QString& iPath, const QString& iTag)
    {
        // The output options leave the bare value without section or key names, and trimming
        // removes the line end. A tag that is not there gives an empty text.
        const TToolResult probe = RunTool(QStringLiteral("ffprobe"),
            { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                QStringLiteral("format_tags=") + iTag, QStringLiteral("-of"),
                QStringLiteral("default=noprint_wrappers=1:nokey=1"), iPath });
        return QString::fromUtf8(probe.Output).trimmed();
    }
    // The library's record of the task's stored file as the database reads it back, whose
    // duration, title and artist match ffprobe's.
    Ref<IPlaylistItem> ExpectStoredAsProbed(const TDBImportFileTask& iTask)
    {
        // The task must have a result item, so callers check WasImported first. The item is then
        // made anew from its database ID, which tests what was saved and not what the import still
        // holds in memory.
        const QString stored = iTask.ResultItem->GetFilename();
        const Ref<IPlaylistItem> item
            = fAccess->CreatePlaylistItem(iTask.ResultItem->GetDatabaseID(), false);
        double duration = 0;
        testsupport::ProbeAudio(stored, &duration);
        // Compared with the probe of the stored file and not with the length asked of ffmpeg,
        // because an encoder such as MP3 may pad the sound. The two readings may differ by 0.05.
        EXPECT_NEAR(item->GetDuration(), duration, 0.05);
        EXPECT_EQ(item->GetTitle(), ProbeTag(stored, QStringLiteral("title")));
        EXPECT_EQ(item->GetArtist(), ProbeTag(stored, QStringLiteral("artist")));
        return item;
    }
    // A second storage, in a folder of its own; its ID.
    QString AddStorage(const QString& iName)
    {
        const QString location = fDir.Path() + u'/' + iName;
        // The folder is created before the storage that names it as its location.
        QDir().mkpath(location);
        Ref<IPersistentStorage> made = fAccess->ProcessRequest(QStringLiteral("POST"),
            QStringLiteral("/storages"), {},
            JSON(QStringLiteral(R"({"Name": "%1", "DefaultLocation": "%2"})").arg(iName, location)),
            nullptr);
        // The storages are read when an access signs in.
        fAccess
            = fConnection->CreateAccessWithAuthentication(fConnection->GetDefaultAuthData(), true);
        return made->AsObject()->FindString(QStringLiteral("ID"), QString());
    }
    void UseDatabaseStorage(const QString& iStorage)
    {
        // This setting is the destination of an import; a test that leaves it out gets the refusal
        // instead. A folder with its own import settings can override it.
        fAccess->SetConfigValue(QStringLiteral("Import.Storage"), iStorage);
    }
    bool Import(TDBImportFileTaskList& iList, bool iReplace = false, const QString& iFolder = {})
    {
        // The result speaks for the run, not for each file: it is true even when one file failed
        // beside others that landed, and false after Cancel or with an empty list. For a single
        // file look at the task's WasImported. A missing destination storage is thrown as an
        // exception.
        return ImportFilesToDatabase(
            nullptr, fGui.Self(), fAccess, QStringLiteral("1"), iList, iReplace, iFolder);
    }
    static TProgressForm* ProgressWindow()
    {
        // Hidden forms are passed over. CloseProgressWindows relies on this: its loop ends when no
        // visible form is left.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* form = qobject_cast<TProgressForm*>(widget); form && form->isVisible())
                return form;
        return nullptr;
    }
    static void CloseProgressWindows()
    {
        while (TProgressForm* form = ProgressWindow()) {
            form->btnCancel->click();
            // Qt holds back deferred deletions until control returns to an event loop, so they are
            // delivered here by hand and the closed form is really gone.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // The text of column iColumn of the progress line named iName.
    static QString LineText(const QString& iName, int iColumn)
    {
        // A missing window or line gives a marker text instead of a failure, so the comparison in
        // the test shows which of the two was absent. Column 0 holds the file name, and the first
        // line with that name wins.
        TProgressForm* form = ProgressWindow();
        if (!form)
            return QStringLiteral("<no progress window>");
        for (int i = 0; i < form->tvTasks->topLevelItemCount(); ++i)
            if (form->tvTasks->topLevelItem(i)->text(0) == iName)
                return form->tvTasks->topLevelItem(i)->text(iColumn);
        return QStringLiteral("<no line>");
    }

    TImportGuiInstance fGui;
    // Kept apart from the temporary folder itself, where storage "1" puts its files, so that a
    // source is not mistaken for its stored copy.
    QString fSources;
    QStringList fInformation;
};

TEST_F(ImportFilesGuiTest, TaggedFilesLandInTheStorageAndAFailedOneShowsItsError)
{
    UseDatabaseStorage(QStringLiteral("1"));
    TDBImportFileTaskList list;
    // The missing file stands between good ones, so the test also shows that the import goes on
    // after an error.
    const QStringList files = {
        MakeFile(QStringLiteral("one.wav"), 2.5, QStringLiteral("First Light"),
            QStringLiteral("Ann Alder")),
        fSources + QStringLiteral("/missing.mp3"),
        MakeFile(QStringLiteral("two.mp3"), 3.25, QStringLiteral("Second Wind"),
            QStringLiteral("Ben Birch")),
        MakeFile(QStringLiteral("three.flac"), 4, QStringLiteral("Third Eye"),
            QStringLiteral("Cy Cedar")),
    };
    for (const QString& file : files)
        list.AddFile(file);
    // The list gives bare file names in the order added, while the dialog, checked below, shows
    // the full paths.
    EXPECT_EQ(list.ToStrings()->ToStringArray(),
        (QStringList { "one.wav", "missing.mp3", "two.mp3", "three.flac" }));

    QStringList shownFiles;
    QString shownFolder;
    WhenShown<TDBImportFilesForm>([&](TDBImportFilesForm* iForm) {
        for (int i = 0; i < iForm->lbFiles->count(); ++i)
            shownFiles << iForm->lbFiles->item(i)->text();
        shownFolder = iForm->edFolder->text();
        QTest::mouseClick(iForm->btnImport, Qt::LeftButton);
    });
    EXPECT_TRUE(Import(list, false, TDBFolderTreeNode::kUnsortedID));
    EXPECT_EQ(shownFiles, files);
    EXPECT_EQ(shownFolder, QStringLiteral("Unsorted"));

    // The missing file's line keeps its error; the others landed.
    EXPECT_FALSE(list.Task(1).WasImported);
    EXPECT_TRUE(LineText(QStringLiteral("missing.mp3"), 1).contains(QStringLiteral("missing.mp3")))
        << LineText(QStringLiteral("missing.mp3"), 1).toStdString();
    // These are the positions of the files that exist; position 1 is the missing one.
    for (int i : { 0, 2, 3 }) {
        const TDBImportFileTask& task = list.Task(i);
        SCOPED_TRACE(task.LocalFilename.toStdString());
        ASSERT_TRUE(task.WasImported);
        ASSERT_TRUE(task.ResultItem);
        const QString stored = task.ResultItem->GetFilename();
        // Both sides are made canonical, so a temporary folder reached through a symbolic link
        // still compares equal.
        EXPECT_EQ(QFileInfo(stored).canonicalPath(), QFileInfo(fDir.Path()).canonicalFilePath());
        EXPECT_EQ(QFileInfo(stored).fileName(), QFileInfo(task.LocalFilename).fileName());
        ExpectStoredAsProbed(task);
    }
}

// With the levels measured too, each file is opened once for its tags, its duration and its
// levels, and the item holds what ffprobe reads and what the analysis alone measures.
TEST_F(ImportFilesGuiTest, WithLevelsMeasuredEachFileIsOpenedOnceForTagsDurationAndLevels)
{
    // Replaces the file manager from SetUp before anything is imported. The typed reference is
    // kept because the counter cannot be reached through IFileManager.
    Ref<TCountingFileManager> files(NewObject<TCountingFileManager>(fInstance->Instance()));
    fInstance->FileManager = Ref<IFileManager>(files.get());
    fInstance->Factory().RegisterClass(ILoudnessAnalyzer::IID,
        TInstanceObject::CreateAdapter(TBassLoudnessAnalyzer::ClassInfo()), 0);
    UseDatabaseStorage(QStringLiteral("1"));
    // The loudness task needs an analyzer, which is why its class is registered above.
    fAccess->SetConfigValue(
        QStringLiteral("Import.ImportTasks"), QStringLiteral("Tags,NativeTags,Duration,Loudness"));
    TDBImportFileTaskList list;
    list.AddFile(
        MakeFile(QStringLiteral("a.mp3"), 3.25, QStringLiteral("Alpha"), QStringLiteral("Ada")));
    list.AddFile(
        MakeFile(QStringLiteral("b.flac"), 2, QStringLiteral("Beta"), QStringLiteral("Bo")));
    WhenShown<TDBImportFilesForm>(
        [](TDBImportFilesForm* iForm) { QTest::mouseClick(iForm->btnImport, Qt::LeftButton); });
    ASSERT_TRUE(Import(list));
    // A second analyzer, used directly on the source files, supplies the levels to compare with.
    const Ref<ILoudnessAnalyzer> analyzer(NewObject<TBassLoudnessAnalyzer>(fInstance->Instance()));
    for (int i = 0; i < list.Count(); ++i) {
        const TDBImportFileTask& task = list.Task(i);
        const QString name = QFileInfo(task.LocalFilename).fileName();
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(task.WasImported);
        // This has to be checked before the analysis below, which opens the same file through the
        // same counting manager and would raise the count to 2.
        EXPECT_EQ(files->Opens(name), 1);
        const Ref<IPlaylistItem> item = ExpectStoredAsProbed(task);
        TLoudnessInfo alone;
        analyzer->AnalyzeFile(
            fInstance->FileManager->CreateFileDataForFile(task.LocalFilename, apOnAir, false),
            alone, {});
        for (TLevelType level : { ltPeak, ltTruePeak, ltLoudness }) {
            // Without this check two unmeasured levels would agree with each other and the
            // comparison on the next line would pass.
            EXPECT_GT(item->AsFile()->GetLevel(level), LevelNotMeasured) << level;
            EXPECT_NEAR(item->AsFile()->GetLevel(level), alone.Levels[level], 0.01) << level;
        }
    }
}

// Files go to the library together; one that the library refuses there (its name taken
// in the storage, the policy Skip) shows why on its own line and the files beside it land.
TEST_F(ImportFilesGuiTest, AFileTheLibraryRefusesShowsWhyOnItsLineAndTheOthersLand)
{
    UseDatabaseStorage(QStringLiteral("1"));
    fAccess->SetConfigValue(QStringLiteral("Import.OverwritePolicy"), QStringLiteral("Skip"));
    // Placed in the storage folder itself, under the name the second source file will want there.
    const QString taken = fDir.Path() + QStringLiteral("/taken.mp3");
    {
        // The block ends the file object's life, which closes the file and writes its content out
        // before the import begins.
        QFile old(taken);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    TDBImportFileTaskList list;
    list.AddFile(MakeFile(QStringLiteral("before.mp3"), 1, QStringLiteral("Before"), {}));
    list.AddFile(MakeFile(QStringLiteral("taken.mp3"), 1, QStringLiteral("Taken"), {}));
    list.AddFile(MakeFile(QStringLiteral("after.mp3"), 1, QStringLiteral("After"), {}));
    WhenShown<TDBImportFilesForm>(
        [](TDBImportFilesForm* iForm) { QTest::mouseClick(iForm->btnImport, Qt::LeftButton); });
    EXPECT_TRUE(Import(list, false, TDBFolderTreeNode::kUnsortedID));
    EXPECT_TRUE(list.Task(0).WasImported);
    EXPECT_FALSE(list.Task(1).WasImported);
    EXPECT_TRUE(list.Task(2).WasImported);
    // The message names the file already in the storage, not the source file.
    EXPECT_EQ(LineText(QStringLiteral("taken.mp3"), 1),
        QStringLiteral("File already exists: %1").arg(taken));
    // Only the beginning is compared, since the ID that follows is given by the database.
    EXPECT_TRUE(
        LineText(QStringLiteral("after.mp3"), 1).startsWith(QStringLiteral("Imported, ID: ")))
        << LineText(QStringLiteral("after.mp3"), 1).toStdString();
    // The old content proves that the refused file did not overwrite the one in the storage.
    QFile old(taken);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old");
}

// No storage is set here, unlike in the other import tests. The check is made twice: once by the
// dialog's Import button and once by the import routine behind it.
TEST_F(ImportFilesGuiTest, WithoutAStorageImportSaysWhereToChooseOneAndImportsNothing)
{
    TDBImportFileTaskList list;
    list.AddFile(
        MakeFile(QStringLiteral("one.wav"), 1, QStringLiteral("One"), QStringLiteral("A")));
    bool stayedOpen = false;
    WhenShown<TDBImportFilesForm>([&](TDBImportFilesForm* iForm) {
        QTest::mouseClick(iForm->btnImport, Qt::LeftButton);
        // Read before Cancel is clicked, to show that the Import button left the dialog open.
        stayedOpen = iForm->isVisible();
        QTest::mouseClick(iForm->btnCancel, Qt::LeftButton);
    });
    EXPECT_FALSE(Import(list));
    EXPECT_TRUE(stayedOpen);
    // Asserted because the next line reads the first message; it also shows that the user was told
    // just once.
    ASSERT_EQ(fInformation.size(), 1);
    EXPECT_TRUE(fInformation[0].startsWith(
        QStringLiteral("Please select the destination storage from the Advanced Settings.")));
    EXPECT_FALSE(list.Task(0).WasImported);

    // Closed with OK all the same: the routine refuses.
    WhenShown<TDBImportFilesForm>([](TDBImportFilesForm* iForm) { iForm->EndModal(true); });
    // Stays empty if nothing is thrown, and the comparison below then fails.
    QString refused;
    try {
        Import(list);
    } catch (const Exception& e) {
        refused = e.Message();
    }
    EXPECT_EQ(refused, QStringLiteral("Error: Destination storage not specified"));
    EXPECT_FALSE(ProgressWindow());
}

TEST_F(ImportFilesGuiTest, AnotherFolderBringsItsSettingsAndReplaceModeKeepsTheFolder)
{
    // Storage "1" is the general setting, so a file that lands in the second storage proves that
    // the folder's own setting won.
    UseDatabaseStorage(QStringLiteral("1"));
    const QString jingles = AddStorage(QStringLiteral("jingles"));
    const QString folder = fAccess->CreateFolder(QStringLiteral("Jingles"), QStringLiteral("root"));
    // The folder's configuration switches the override on and names the storage in the same
    // request.
    fAccess->ProcessRequest(QStringLiteral("PUT"), QStringLiteral("/folders/%1/config").arg(folder),
        {},
        JSON(QStringLiteral(R"({"ImportSettingsOverride": "on", "Import.Storage": "%1"})")
                 .arg(jingles)),
        nullptr);
    TDBImportFileTaskList list;
    list.AddFile(
        MakeFile(QStringLiteral("sting.wav"), 1, QStringLiteral("Sting"), QStringLiteral("S")));

    QString shownFolder;
    WhenShown<TDBImportFilesForm>([&](TDBImportFilesForm* iForm) {
        EXPECT_TRUE(iForm->btnFolderSelect->isEnabled());
        // Registered inside the outer handler, before the click on the select button that opens
        // the folder dialog.
        WhenShown<TDBSelectFolderForm>([&](TDBSelectFolderForm* iSelect) {
            // The folder lies below the root, so the search has to go down the tree and not only
            // through the top level.
            const auto found = iSelect->vstFolders->findItems(
                QStringLiteral("Jingles"), Qt::MatchExactly | Qt::MatchRecursive);
            ASSERT_EQ(found.size(), 1);
            iSelect->vstFolders->setCurrentItem(found[0]);
            QTest::mouseClick(iSelect->btnOk, Qt::LeftButton);
        });
        QTest::mouseClick(iForm->btnFolderSelect, Qt::LeftButton);
        shownFolder = iForm->edFolder->text();
        QTest::mouseClick(iForm->btnImport, Qt::LeftButton);
    });
    // The import is started on the unsorted folder, so "Jingles" can only come from the choice
    // made in the dialog.
    ASSERT_TRUE(Import(list, false, TDBFolderTreeNode::kUnsortedID))
        << LineText(QStringLiteral("sting.wav"), 1).toStdString();
    EXPECT_EQ(shownFolder, QStringLiteral("Jingles"));
    // Into the folder's storage, and into the folder.
    EXPECT_EQ(QFileInfo(list.Task(0).ResultItem->GetFilename()).canonicalPath(),
        QFileInfo(fDir.Path() + QStringLiteral("/jingles")).canonicalFilePath());
    const Ref<IPlaylist> content = fAccess->GetFolderContent(folder);
    ASSERT_EQ(content->GetCount(), 1);
    EXPECT_EQ(content->GetItem(0)->GetDatabaseID(), list.Task(0).ResultItem->GetDatabaseID());
    // ProgressWindow returns the first visible form it finds, so the first import's window must be
    // gone before LineText is used for the second.
    CloseProgressWindows();

    // Replace mode: the folder is the caller's; the file becomes the audio of a library
    // item that has none yet.
    Ref<IPlaylistItem> placeholder = fInstance->Factory().CreateDummyPlaylistItem();
    placeholder->SetTitle(QStringLiteral("Station ID"));
    const QString id = fAccess->AddPlaylistItem(placeholder, folder);
    TDBImportFileTaskList replace;
    // The second argument is the ID of the library item whose audio the file becomes.
    replace.AddFile(
        MakeFile(QStringLiteral("id.wav"), 2, QStringLiteral("Station ID"), QStringLiteral("S")),
        id);
    // Starts as true, so the check for a disabled button fails if the handler never ran.
    bool selectEnabled = true;
    WhenShown<TDBImportFilesForm>([&](TDBImportFilesForm* iForm) {
        selectEnabled = iForm->btnFolderSelect->isEnabled();
        shownFolder = iForm->edFolder->text();
        QTest::mouseClick(iForm->btnImport, Qt::LeftButton);
    });
    ASSERT_TRUE(Import(replace, true, folder))
        << LineText(QStringLiteral("id.wav"), 1).toStdString();
    EXPECT_FALSE(selectEnabled);
    EXPECT_EQ(shownFolder, QStringLiteral("Jingles"));
    // The item keeps its ID: it is filled, not replaced by a new one. Read again below, it has
    // become a file item with the length of the new audio.
    EXPECT_EQ(replace.Task(0).ResultItem->GetDatabaseID(), id);
    const Ref<IPlaylistItem> replaced = fAccess->CreatePlaylistItem(id, false);
    ASSERT_TRUE(replaced->IsFile());
    EXPECT_NEAR(replaced->GetDuration(), 2, 0.05);
}

TEST_F(ImportFilesGuiTest, AnEmptyListShowsNoFilesAndImportsNothing)
{
    UseDatabaseStorage(QStringLiteral("1"));
    TDBImportFileTaskList list;
    // Starts at -1, so a dialog that never appeared is not taken for one with an empty file list.
    int shown = -1;
    WhenShown<TDBImportFilesForm>([&](TDBImportFilesForm* iForm) {
        shown = iForm->lbFiles->count();
        QTest::mouseClick(iForm->btnImport, Qt::LeftButton);
    });
    // False even though Import was clicked and a storage is set, since there was nothing to bring
    // in.
    EXPECT_FALSE(Import(list));
    EXPECT_EQ(shown, 0);
}

TEST_F(ImportFilesGuiTest, TheTaskListTakesFileItemsOnly)
{
    TDBImportFileTaskList list;
    Ref<IPlaylistItem> silence = fInstance->Factory().CreateSilencePlaylistItem();
    // A silence item has no file behind it, so the list refuses it with an exception.
    EXPECT_THROW(list.AddItem(silence), Exception);
    Ref<IStrings> files = CreateStrings();
    // A Windows path is cut to its file name on any platform: "C:\Audio\a.mp3" becomes "a.mp3".
    // Neither file exists, so adding does not look at the disk.
    files->Add(QStringLiteral("C:\\Audio\\a.mp3"));
    files->Add(QStringLiteral("/audio/b.flac"));
    list.AddFiles(files);
    EXPECT_EQ(list.ToStrings()->ToStringArray(), (QStringList { "a.mp3", "b.flac" }));
    // A file added without an ID is a new item and replaces nothing.
    EXPECT_TRUE(list.Task(0).ReplaceID.isEmpty());
}

// A voice track recorded in the playout window goes into the first connected database
// that takes them, into the folder its station names, through the import dialog.
TEST_F(ImportFilesGuiTest, AVoiceTrackOfThePlayoutWindowGoesIntoItsStationsFolder)
{
    UseDatabaseStorage(QStringLiteral("1"));
    const QString folder
        = fAccess->CreateFolder(QStringLiteral("Voice Tracks"), QStringLiteral("root"));
    // The folder is set for station "1"; the import dialog is expected to open with it already
    // chosen.
    fAccess->SetStationConfigValue(
        QStringLiteral("1"), QStringLiteral("VoiceTrackImportFolder"), folder);
    // The title is read from the file's tag here, and the same title is looked for in the library
    // at the end.
    Ref<IPlaylistItem> track = fInstance->Factory().CreatePlaylistItemFromFile(
        MakeFile(QStringLiteral("vt-0900.wav"), 1.5, QStringLiteral("Morning link"),
            QStringLiteral("Presenter")),
        DefaultFileImportTasks, {});
    track->SetItemType(pitVoice);
    TVoiceTrackLibraryImport import;

    // No database connected: nothing asks.
    fGui.Databases = Ref<IDatabaseList>(NewObject<TDatabaseList>(fGui.Self(), false));
    // The connection is in the list but not yet connected, so being listed is not enough for it to
    // be used.
    fGui.Databases->Add(Ref<IInterface>(static_cast<IDatabase*>(fConnection.get())));
    EXPECT_FALSE(import.ImportVoiceTrack(nullptr, fGui.Self(), track));
    // Connected, but not taking the playout's voice tracks: nothing either.
    fConnection->ConnectSync(amCredentials, QString(), QString());
    // The options are read, changed and set back as a whole. Only this one flag differs between
    // the refused attempt and the accepted one, so it alone decides.
    TDBOptions options = fConnection->GetOptions();
    options.Exclude(dboImportVoiceTracksPlayout);
    fConnection->SetOptions(options);
    EXPECT_FALSE(import.ImportVoiceTrack(nullptr, fGui.Self(), track));

    options.Include(dboImportVoiceTracksPlayout);
    fConnection->SetOptions(options);
    QString shownFolder;
    WhenShown<TDBImportFilesForm>([&](TDBImportFilesForm* iForm) {
        shownFolder = iForm->edFolder->text();
        QTest::mouseClick(iForm->btnImport, Qt::LeftButton);
    });
    EXPECT_TRUE(import.ImportVoiceTrack(nullptr, fGui.Self(), track));
    EXPECT_EQ(shownFolder, QStringLiteral("Voice Tracks"));
    const Ref<IPlaylist> content = fAccess->GetFolderContent(folder);
    ASSERT_EQ(content->GetCount(), 1);
    EXPECT_EQ(content->GetItem(0)->GetTitle(), QStringLiteral("Morning link"));
    // The type was set on the track after it was made from the file, so it must have travelled
    // with the item and not come from the audio file.
    EXPECT_EQ(content->GetItem(0)->GetItemType(), pitVoice);
}

} // namespace
