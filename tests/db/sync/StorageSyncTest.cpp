/*
 * Runs the comparison of a storage folder with the library on real files in a temporary folder and
 * items in a test database. A scan yields two lists: files that no item points to, and items whose
 * file it did not find. Joining, deleting and importing each change the library, and the tests
 * scan again afterwards to see that the lists have shrunk as they should. The import tests also
 * look at the folder records, since an import may rebuild the directory structure there.
 */
#include "db/sync/StorageScan.h"
#include "db/sync/StorageSync.h"
#include "db/sync/StorageSyncImport.h"

#include "db/SQLLibraryTest.h"

#include "SyncTestData.h"

#include "db/intf/FolderTreeNode.h"

#include "playlist/intf/PlaylistItemIntf.h"

#include "core/PersistentStorageIntf.h"
#include "support/SilentWave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// A storage folder made by the test (the library's storage "Music" is the test's folder)
// and the items pointing into it.
class StorageSyncTest : public SQLLibraryTest {
protected:
    void SetUp() override
    {
        SQLLibraryTest::SetUp();
        // A skip in the base class only returns from its own SetUp, so this one has to leave by
        // itself before it touches the factory or the database.
        if (IsSkipped())
            return;
        // The scan takes only files with a registered extension, which is why "notes.txt" shows up
        // in no list below.
        fInstance->Factory().RegisterAudioFileExtension(QStringLiteral("mp3"));
        fInstance->Factory().RegisterAudioFileExtension(QStringLiteral("wav"));
        fStorage = fAccess->GetStorages().at(0).ID;
    }

    void MakeFile(const QString& iPath)
    {
        ASSERT_TRUE(synctest::MakeStorageFile(fDir.Path(), iPath));
    }
    // Adds an item for a path relative to the storage and returns its ID. The file need not exist;
    // that is how the tests get a missing one.
    QString AddItem(const QString& iPath)
    {
        return synctest::AddStorageItem(fInstance->Factory(), *fAccess, fDir.Path(), iPath);
    }
    // Uses a new TStorageSync each time, without a progress callback or an abort flag, so the
    // result reflects the library and disk as they are now.
    TStorageSyncResult Scan()
    {
        TStorageSync sync(fInstance->Instance(), fAccess, fStorage);
        return sync.Scan({}, nullptr);
    }
    static std::vector<QString> MissingFiles(const TStorageSyncResult& iResult)
    {
        std::vector<QString> files;
        for (const TSyncMissingFile& m : iResult.Missing)
            files.push_back(m.Filename);
        return files;
    }
    // The folder records as "name<parent's name" lines, in the database's order.
    QStringList FolderLines()
    {
        const Ref<IPersistentArray> folders = fAccess->GetFolders(QString());
        // The names are collected in a first pass, because a folder may be listed before its
        // parent.
        QMap<QString, QString> names;
        for (int i = 0; i < folders->GetCount(); ++i) {
            const Ref<IPersistentObject> f = folders->GetItem(i)->AsObject();
            names[f->FindString(QStringLiteral("ID"), {})]
                = f->FindString(QStringLiteral("Name"), {});
        }
        QStringList lines;
        for (int i = 0; i < folders->GetCount(); ++i) {
            const Ref<IPersistentObject> f = folders->GetItem(i)->AsObject();
            // A parent that is not among the records is written as "root".
            lines << f->FindString(QStringLiteral("Name"), {}) + u'<'
                    + names.value(
                        f->FindString(QStringLiteral("Parent"), {}), QStringLiteral("root"));
        }
        // Sorting makes the result independent of the order in which the records were made.
        lines.sort();
        return lines;
    }

    QString fStorage;
};

TEST_F(StorageSyncTest, ScanHonoursTheMarkersAndSkipsWhatIsNoLibraryFile)
{
    MakeFile(QStringLiteral("a/one.mp3"));
    MakeFile(QStringLiteral("a/b/two.mp3"));
    MakeFile(QStringLiteral("a/notes.txt"));
    MakeFile(QStringLiteral("a/._two.mp3"));
    // This marker shuts out its folder and everything below it. The files there are not new, and
    // items pointing to them count as missing although the files exist.
    MakeFile(QStringLiteral("Excl/Quorvane-exclude.txt"));
    MakeFile(QStringLiteral("Excl/x.mp3"));
    MakeFile(QStringLiteral("Excl/sub/y.mp3"));
    MakeFile(QStringLiteral("Excl/sub/unknown.mp3"));
    // This marker covers only its own folder: "This/z.mp3" is hidden while "This/sub/w.mp3" is
    // still found. The mixed case of the name makes no difference.
    MakeFile(QStringLiteral("This/quorvane-EXCLUDE-this.txt"));
    MakeFile(QStringLiteral("This/z.mp3"));
    MakeFile(QStringLiteral("This/sub/w.mp3"));
    // The item is added below as "cased/track.mp3". Paths and extensions match without regard to
    // case, so it is neither new nor missing.
    MakeFile(QStringLiteral("Cased/Track.MP3"));
    MakeFile(QStringLiteral(".AppleDouble/q.mp3"));
    MakeFile(QStringLiteral("$RECYCLE.BIN/r.mp3"));
    MakeFile(QStringLiteral("dup.mp3"));
    // A link to a folder is not followed (it could lead in circles); one to a file counts.
    ASSERT_TRUE(
        QFile::link(fDir.Path() + QStringLiteral("/a"), fDir.Path() + QStringLiteral("/a/b/loop")));
    ASSERT_TRUE(QFile::link(
        fDir.Path() + QStringLiteral("/a/one.mp3"), fDir.Path() + QStringLiteral("/linked.mp3")));
    AddItem(QStringLiteral("a/one.mp3"));
    AddItem(QStringLiteral("Excl/x.mp3"));
    AddItem(QStringLiteral("Excl/sub/y.mp3"));
    AddItem(QStringLiteral("This/z.mp3"));
    AddItem(QStringLiteral("cased/track.mp3"));
    AddItem(QStringLiteral("gone.mp3"));
    // Two items of one file: the later is tracked, the earlier shows in neither list.
    AddItem(QStringLiteral("dup.mp3"));
    AddItem(QStringLiteral("DUP.mp3"));

    const TStorageSyncResult result = Scan();
    // "linked.mp3" is new although the file it leads to has an item, because the path of the link
    // counts. New files are ordered ignoring case, with "linked" before "This", whereas in the
    // missing list capitals come first.
    EXPECT_EQ(
        result.NewFiles, (std::vector<QString> { "a/b/two.mp3", "linked.mp3", "This/sub/w.mp3" }));
    EXPECT_EQ(MissingFiles(result),
        (std::vector<QString> { "Excl/sub/y.mp3", "Excl/x.mp3", "This/z.mp3", "gone.mp3" }));
}

TEST_F(StorageSyncTest, ScanReportsEachFolderAndStopsWhenAborted)
{
    MakeFile(QStringLiteral("a/one.mp3"));
    MakeFile(QStringLiteral("a/two.mp3"));
    MakeFile(QStringLiteral("b/three.mp3"));
    QMap<QString, int> folders;
    TStorageSync sync(fInstance->Instance(), fAccess, fStorage);
    // The callback gets the full path of a folder and the number of files directly in it; the
    // three files below the root do not add to the root's own count.
    sync.Scan([&](const QString& iFolder, int iFiles) { folders[iFolder] = iFiles; }, nullptr);
    EXPECT_EQ(folders.value(fDir.Path() + QStringLiteral("/a")), 2);
    EXPECT_EQ(folders.value(fDir.Path() + QStringLiteral("/b")), 1);
    EXPECT_EQ(folders.value(fDir.Path()), 0);

    // The flag is set before the scan starts. An aborted scan returns two empty lists, so callers
    // cannot take files it has not reached for missing ones.
    std::atomic<bool> abort { true };
    const TStorageSyncResult aborted = sync.Scan({}, &abort);
    EXPECT_TRUE(aborted.NewFiles.empty());
    EXPECT_TRUE(aborted.Missing.empty());
}

TEST_F(StorageSyncTest, JoinGivesTheMissingItemTheNewFileAndDeleteRemovesIt)
{
    MakeFile(QStringLiteral("moved/song.mp3"));
    const QString moved = AddItem(QStringLiteral("old/song.mp3"));
    const QString gone = AddItem(QStringLiteral("gone.mp3"));
    TStorageSync sync(fInstance->Instance(), fAccess, fStorage);
    // Join takes the new file's relative path and the ID of the item that is to point to it. The
    // item keeps its ID, so the lookup below finds it under the new filename.
    sync.Join(QStringLiteral("moved/song.mp3"), moved);
    sync.Delete(gone);
    const TStorageSyncResult result = Scan();
    EXPECT_TRUE(result.NewFiles.empty());
    EXPECT_TRUE(result.Missing.empty());
    const Ref<IPlaylistItem> item = fAccess->CreatePlaylistItem(moved, false);
    EXPECT_EQ(item->AsFile()->GetFilename(), fDir.Path() + QStringLiteral("/moved/song.mp3"));
}

TEST_F(StorageSyncTest, ImportWithTheStructureMakesEachFolderOnce)
{
    const QString target = fAccess->CreateFolder(QStringLiteral("Target"), QStringLiteral("root"));
    // Put there in advance with a capital letter, so the import of "a/..." has an existing folder
    // to find.
    fAccess->CreateFolder(QStringLiteral("A"), target);
    // The last file goes to "A/B" and is not imported below, so it has to remain as the only new
    // file at the end.
    for (const char* f : { "a/b/c.wav", "a/b/d.wav", "a/e.wav", "top.wav", "A\\B\\f.wav" })
        MakeFile(QString::fromLatin1(f).replace(u'\\', u'/'));
    TStorageSync sync(fInstance->Instance(), fAccess, fStorage);
    TStorageSyncImport import(fInstance->Instance(), fAccess, sync,
        { target, /*PreserveFolderStructure*/ true, /*DisableAutoCue*/ true, pitJingle });
    // Prepare returns an error text, and an empty one means that the import can go ahead.
    ASSERT_EQ(import.Prepare(), QString());
    // Only the auto cue is switched off by an option here; the other two tasks are absent without
    // one.
    EXPECT_FALSE(import.ImportTasks().Contains(fitAutoCue));
    EXPECT_FALSE(import.ImportTasks().Contains(fitDatabaseLookup));
    EXPECT_FALSE(import.ImportTasks().Contains(fitAutoSaveQMD));
    QStringList ids;
    for (const char* f : { "a/b/c.wav", "a/b/d.wav", "a/e.wav", "top.wav" })
        ids << import.Import(QString::fromLatin1(f));
    // Either separator and either case lead to the same folder ID. Had this call made another
    // folder, the list below would show it.
    EXPECT_EQ(import.FolderFor(QStringLiteral("A\\B")), import.FolderFor(QStringLiteral("a/b")));
    // "a" is the existing "A", matched without regard to case; "b" is made once below it.
    EXPECT_EQ(FolderLines(), (QStringList { "A<Target", "Target<root", "b<A" }));
    // The type chosen in the options reaches the item, and its file stays where it was on disk.
    const Ref<IPlaylistItem> item = fAccess->CreatePlaylistItem(ids[0], false);
    EXPECT_EQ(item->GetItemType(), pitJingle);
    EXPECT_EQ(item->AsFile()->GetFilename(), fDir.Path() + QStringLiteral("/a/b/c.wav"));
    const TStorageSyncResult result = Scan();
    EXPECT_EQ(result.NewFiles, (std::vector<QString> { "A/B/f.wav" }));
}

TEST_F(StorageSyncTest, TheStructureCannotGoIntoUnsorted)
{
    MakeFile(QStringLiteral("a/b/c.wav"));
    TStorageSync sync(fInstance->Instance(), fAccess, fStorage);
    // The refusal already comes from Prepare, before a file is imported or a folder made.
    TStorageSyncImport structured(fInstance->Instance(), fAccess, sync,
        { QStringLiteral("unsorted"), /*PreserveFolderStructure*/ true, false, pitUnknown });
    EXPECT_EQ(structured.Prepare(),
        QStringLiteral("Preserving the folder structure does not work with the \"Unsorted\" "
                       "folder. Please select a different one."));
    TStorageSyncImport flat(fInstance->Instance(), fAccess, sync,
        { QStringLiteral("unsorted"), /*PreserveFolderStructure*/ false, false, pitUnknown });
    EXPECT_EQ(flat.Prepare(), QString());
    // Without the structure the directories "a" and "b" leave no folder records, yet the file
    // counts as known in the next scan.
    flat.Import(QStringLiteral("a/b/c.wav"));
    EXPECT_TRUE(FolderLines().isEmpty());
    EXPECT_TRUE(Scan().NewFiles.empty());
}

} // namespace
