// Uploads into a storage of a music database of the test's own on every engine: what the
// library already holds under the path, the external ID or the replaced ID decides whether
// the file is refused, takes a name of its own or becomes an item that is already there.

#include "SQLRouteTest.h"

#include "support/TestSupport.h"

#include "app/Factory.h"
#include "app/FactoryCreators.h"
#include "core/Exception.h"
#include "core/PersistentStorageIntf.h"
#include "db/intf/DBAccessIntf.h"
#include "db/DBAccess.h"
#include "db/intf/DBTypes.h"
#include "db/SQLDBAccess.h"
#include "db/SchemaSetup.h"
#include "playlist/PlaylistCreators.h"
#include "playlist/intf/PlaylistListIntf.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The fixture points storage 1 at a folder inside a temporary directory and signs in as the
// administrator. StoredFile prepares what the library already holds, Upload sends a new file, and
// UploadError does the same but turns the outcome into text that can be compared.
class SQLDBAccessUploadTest : public SQLRouteTest {
protected:
    void SetUp() override
    {
        SQLRouteTest::SetUp();
        // A skip in the base SetUp only returns from that function, so this one has to stop by
        // itself before it uses the database.
        if (IsSkipped())
            return;
        // Storage 1 of the route tests is a folder of the test's own.
        fLibrary = QDir(fTemp.Path()).filePath(QStringLiteral("Library"));
        QDir().mkpath(fLibrary);
        // The location is changed before the access object is created, so that object never sees
        // the old folder.
        Exec(QStringLiteral("UPDATE storages SET defaultLocation=:location WHERE idx=1"),
            { { "location", fLibrary } });
        TDBAccessConfig config;
        config.DefaultStation = QStringLiteral("1");
        fAccess = Ref<IDBAccess>(NewObject<TSQLDBAccess>(fInstance->Instance(), config, true,
            fDB->ServerType, fDB->Connection,
            TDBAuthData::NewCredentials(QStringLiteral("admin"), kAdminPassword), 25));
        // Uploads go into this folder unless a test changes fTargetFolder. SetUp runs for each
        // test, so such a change does not carry over.
        fFolder = fAccess->CreateFolder(QStringLiteral("Imports"), QString());
        fTargetFolder = fFolder;
    }
    void TearDown() override
    {
        // The access object works on the database's connection, so it is released before the base
        // class tears down.
        fAccess = nullptr;
        SQLRouteTest::TearDown();
    }

    // The item is made from a record that holds nothing but its class, and the factory picks the
    // matching type. "File" gives an item on which AsFile can be used, and "Dummy" gives a
    // placeholder.
    Ref<IPlaylistItem> NewItem(const QString& iClass, const QString& iTitle)
    {
        Ref<IPersistentObject> record = CreatePersistentObject();
        record->SetString(QStringLiteral("Class"), iClass);
        Ref<IPlaylistItem> item
            = Ref<IFactory>(fFactory.get())->CreatePlaylistItemFromPersistentObject(record);
        item->SetTitle(iTitle);
        return item;
    }
    // An item of the library with a file of the storage (written on disk when iOnDisk).
    QString StoredFile(const QString& iName, const QString& iExternalID = {}, bool iOnDisk = true)
    {
        if (iOnDisk) {
            QFile f(QDir(fLibrary).filePath(iName));
            // ASSERT cannot be used here, as it needs a function that returns void. The same holds
            // for the other helpers that return a value.
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            // The content differs from the "new audio" of Upload, so a test can tell which of the
            // two files is on the disk.
            f.write("old");
        }
        Ref<IPlaylistItem> item = NewItem(QStringLiteral("File"), QStringLiteral("Stored"));
        item->AsFile()->SetFilename(QDir(fLibrary).filePath(iName));
        item->SetExternalID(iExternalID);
        // Returns the database ID of the new item. The item is filed in no folder, so it does not
        // count in the content of fFolder.
        return fAccess->AddPlaylistItem(item, QString());
    }
    // Uploads from memory and returns the stored item; a refusal comes out as an exception. An
    // empty external ID or replace ID means that none is given.
    Ref<IFilePlaylistItem> Upload(const QString& iName, const QString& iExternalID = {},
        TDBOverwritePolicy iPolicy = opRename, const QString& iReplaceID = {},
        const QString& iStorage = QStringLiteral("1"))
    {
        // The buffer reads from this array without copying it, so the array has to live as long as
        // the stream. Both end with this function, and the upload has to be finished with them by
        // then.
        QByteArray data("new audio");
        QBuffer stream(&data);
        stream.open(QIODevice::ReadOnly);
        // Title, duration and cue-in are set to values that StoredFile does not use. After a
        // replacement they show which properties came from the upload and which were kept.
        Ref<IPlaylistItem> item = NewItem(QStringLiteral("File"), QStringLiteral("Uploaded"));
        item->SetExternalID(iExternalID);
        item->SetDuration(42);
        item->SetCuePosition(ptCueIn, 1.5);
        return fAccess->UploadFileFromStream(stream, data.size(), item->AsFile(), iStorage, iName,
            fTargetFolder, iReplaceID, iPolicy, nullptr);
    }
    QString UploadError(const QString& iName, const QString& iExternalID = {},
        TDBOverwritePolicy iPolicy = opRename, const QString& iReplaceID = {},
        const QString& iStorage = QStringLiteral("1"))
    {
        try {
            // EFileExists is caught ahead of the general Exception and marked with "exists: ", so
            // the cases check the type of the refusal as well as its message.
            Upload(iName, iExternalID, iPolicy, iReplaceID, iStorage);
        } catch (const EFileExists& e) {
            return QStringLiteral("exists: ") + e.Message();
        } catch (const Exception& e) {
            return e.Message();
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
        // An upload that went through gives a text that no refusal has, so a missing refusal shows
        // up as a plain mismatch.
        return QStringLiteral("<stored>");
    }
    // Hidden files are listed too, so a leftover with a dotted name would also be noticed.
    // Subfolders are not listed.
    QStringList LibraryFiles() { return QDir(fLibrary).entryList(QDir::Files | QDir::Hidden); }
    QString Path(const QString& iName) { return QDir(fLibrary).filePath(iName); }

    // The library is a subfolder of this directory. A file that escaped through ".." would still
    // land inside it, where a test can look for it and where it is cleaned up.
    testsupport::TempDir fTemp;
    QString fLibrary;
    Ref<IDBAccess> fAccess;
    QString fFolder;
    // The folder Upload files into.
    QString fTargetFolder;
};

// Each refusal is compared by its exact message, and afterwards the disk is checked for traces of
// any of them.
TEST_P(SQLDBAccessUploadTest, RefusalsComeBeforeAnythingIsWritten)
{
    // This one item serves three cases: its path, its external ID E1 and its database ID each
    // cause a refusal.
    const QString stored = StoredFile(QStringLiteral("a.mp3"), QStringLiteral("E1"));
    const QString dummy = fAccess->AddPlaylistItem(
        NewItem(QStringLiteral("Dummy"), QStringLiteral("Placeholder")), QString());
    struct TCase {
        const char* Name;
        QString Error;
        QString Expected;
    };
    // The uploads run while this array is initialised, from top to bottom, so all of them are over
    // before the first comparison. In "x/../../b.mp3" the first ".." cancels x and the second
    // leaves the library, which gives b.mp3 in the temporary directory. The message shows that
    // cleaned path and the storage location with a closing slash.
    const TCase cases[] = {
        { "an unknown storage",
            UploadError(QStringLiteral("b.mp3"), {}, opRename, {}, QStringLiteral("9")),
            QStringLiteral("Unknown storage: 9") },
        { "out of the storage", UploadError(QStringLiteral("x/../../b.mp3")),
            QStringLiteral("Destination filename %1 is outside storage location %2")
                .arg(QDir::cleanPath(fTemp.Path() + QStringLiteral("/b.mp3")), fLibrary + u'/') },
        { "a path the library holds, skipped", UploadError(QStringLiteral("a.mp3"), {}, opSkip),
            QStringLiteral("exists: File already exists in database: %1 (ID %2)")
                .arg(Path(QStringLiteral("a.mp3")), stored) },
        { "an external ID the library holds", UploadError(QStringLiteral("c.mp3"), "E1"),
            QStringLiteral("exists: Item with External ID already exists in database: E1 (ID %1)")
                .arg(stored) },
        { "replacing a file item by ID", UploadError(QStringLiteral("d.mp3"), {}, opRename, stored),
            QStringLiteral("In \"replace ID\" mode, target must by a Dummy or Error item.") },
        { "replacing by ID with another policy",
            UploadError(QStringLiteral("d.mp3"), {}, opReplace, dummy),
            QStringLiteral(
                "In \"replace ID\" mode, only the \"rename\" policy is currently supported.") },
    };
    for (const TCase& c : cases)
        EXPECT_EQ(c.Error, c.Expected) << c.Name;
    // The file that StoredFile wrote is the only one left, so no refused upload created or renamed
    // anything.
    EXPECT_EQ(LibraryFiles(), QStringList { QStringLiteral("a.mp3") });
    EXPECT_FALSE(QFileInfo::exists(fTemp.Path() + QStringLiteral("/b.mp3")));
    // One ".." after one folder stays inside.
    EXPECT_EQ(Upload(QStringLiteral("x/../b.mp3"))->GetFilename(), Path(QStringLiteral("b.mp3")));
}

TEST_P(SQLDBAccessUploadTest, PlaceholdersAreTakenOverAndListedPathsRenamedOrReplaced)
{
    // The error item that stands for an external ID the library did not have.
    ExecSQL(fDB->Connection,
        QStringLiteral(
            "INSERT INTO items (title, xmltype, externalid) VALUES ('Missing', 'Error', 'E2')"));
    // The external ID is known here too, as E1 is in the test above, but its item is of class
    // Error. So the upload takes the item over instead of being refused.
    const Ref<IFilePlaylistItem> takenOver = Upload(QStringLiteral("e.mp3"), "E2");
    // With true as second argument, the text is looked up as an external ID. Further down, false
    // goes with a database ID.
    const Ref<IPlaylistItem> placeholder = fAccess->CreatePlaylistItem(QStringLiteral("E2"), true);
    EXPECT_EQ(Supports<IPlaylistItem>(takenOver)->GetDatabaseID(), placeholder->GetDatabaseID());
    EXPECT_EQ(placeholder->GetObjectClassID(), QStringLiteral("File"));
    EXPECT_EQ(placeholder->AsFile()->GetFilename(), Path(QStringLiteral("e.mp3")));
    // The placeholder's row was in no folder before. The upload files it in the target folder,
    // once and under its old ID.
    const Ref<IPlaylist> filed = fAccess->GetFolderContent(fFolder);
    ASSERT_EQ(filed->GetCount(), 1);
    EXPECT_EQ(filed->GetItem(0)->GetDatabaseID(), placeholder->GetDatabaseID());

    // A dummy in replace-ID mode keeps its ID; the taken name gets a number.
    const QString dummy = fAccess->AddPlaylistItem(
        NewItem(QStringLiteral("Dummy"), QStringLiteral("Placeholder")), QString());
    // The upload above already took e.mp3, so the rename policy moves on to "e (1).mp3". Replacing
    // an item by ID does not free or reuse a name.
    const Ref<IFilePlaylistItem> replaced = Upload(QStringLiteral("e.mp3"), {}, opRename, dummy);
    EXPECT_EQ(Supports<IPlaylistItem>(replaced)->GetDatabaseID(), dummy);
    EXPECT_EQ(replaced->GetFilename(), Path(QStringLiteral("e (1).mp3")));

    // A path the library lists is renamed even when its file is gone from the disk.
    const QString listed = StoredFile(QStringLiteral("f.mp3"), {}, false);
    // The disk alone would call f.mp3 free. The number shows that the library's rows are asked as
    // well, and the listed item keeps its own row.
    const Ref<IFilePlaylistItem> renamed = Upload(QStringLiteral("f.mp3"));
    EXPECT_NE(Supports<IPlaylistItem>(renamed)->GetDatabaseID(), listed);
    EXPECT_EQ(renamed->GetFilename(), Path(QStringLiteral("f (1).mp3")));

    // Replacing keeps the listed item and what it says, with the new file's timing.
    const QString kept = StoredFile(QStringLiteral("g.mp3"));
    // Nothing but the path connects this upload to the stored item, as no ID is passed.
    const Ref<IPlaylistItem> over
        = Supports<IPlaylistItem>(Upload(QStringLiteral("g.mp3"), {}, opReplace));
    EXPECT_EQ(over->GetDatabaseID(), kept);
    EXPECT_EQ(over->GetTitle(), QStringLiteral("Stored"));
    // StoredFile sets no cue-in, so 1.5 can only come from the upload, while the title above is
    // still the stored one.
    EXPECT_EQ(over->GetCuePosition(ptCueIn), 1.5);
    QFile g(Path(QStringLiteral("g.mp3")));
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    EXPECT_EQ(g.readAll(), "new audio");
}

// An upload on its own whose folder the library refuses after the file is in place leaves
// nothing: neither the file nor a row of it, and a placeholder it was to take over stays
// as it was.
TEST_P(SQLDBAccessUploadTest, AFolderRefusedLeavesNothingOfTheUpload)
{
    ExecSQL(fDB->Connection,
        QStringLiteral(
            "INSERT INTO items (title, xmltype, externalid) VALUES ('Missing', 'Error', 'E3')"));
    // The row exists without a file on disk. That forces the number in the second case and still
    // lets the library folder be empty at the end.
    StoredFile(QStringLiteral("n.mp3"), {}, false);
    // No folder has this ID. Upload reads the member, so each upload below fails when it is filed.
    fTargetFolder = QStringLiteral("999999");
    struct TCase {
        const char* Name;
        QString Target;
        QString ExternalID;
        // Where the file would have been had the upload succeeded. For n.mp3 that is the numbered
        // name, since the plain one belongs to the stored row.
        QString Path;
    };
    const TCase cases[] = {
        { "a new file", QStringLiteral("m.mp3"), {}, Path(QStringLiteral("m.mp3")) },
        { "a listed name, numbered", QStringLiteral("n.mp3"), {},
            Path(QStringLiteral("n (1).mp3")) },
        { "a placeholder taken over", QStringLiteral("p.mp3"), QStringLiteral("E3"),
            Path(QStringLiteral("p.mp3")) },
    };
    for (const TCase& c : cases) {
        // Any error will do here, as its wording is not part of the check. What counts is that
        // neither the file nor a row for its path remains.
        EXPECT_NE(UploadError(c.Target, c.ExternalID), QStringLiteral("<stored>")) << c.Name;
        EXPECT_FALSE(QFileInfo::exists(c.Path)) << c.Name;
        EXPECT_FALSE(fAccess->ReverseLookup(c.Path)) << c.Name;
    }
    EXPECT_TRUE(LibraryFiles().isEmpty());
    // Class and title are those of the inserted row, so the takeover was undone and did not leave
    // a half-changed item.
    const Ref<IPlaylistItem> placeholder = fAccess->CreatePlaylistItem(QStringLiteral("E3"), true);
    EXPECT_EQ(placeholder->GetObjectClassID(), QStringLiteral("Error"));
    EXPECT_EQ(placeholder->GetTitle(), QStringLiteral("Missing"));
    EXPECT_EQ(fAccess->GetFolderContent(fFolder)->GetCount(), 0);
}

// Files of one batch land together, and each failure stays with its own file: refused
// before a byte is written, failing in the library step (its item undone within the
// batch's transaction, its file removed), or its source missing; a name an earlier file of
// the batch takes is numbered as one by one. What the batch answers is the stored item.
TEST_P(SQLDBAccessUploadTest, ABatchLandsTogetherAndEachFailureStaysWithItsFile)
{
    // s.mp3 is both listed and on the disk, f.mp3 is only listed. The first is for the skip
    // policy, the second for a rename that only the library's rows can call for.
    const QString listed = StoredFile(QStringLiteral("s.mp3"));
    StoredFile(QStringLiteral("f.mp3"), {}, false);
    // The sources lie beside the library, not in it, so the final listing contains only what was
    // stored there.
    const QString sources = QDir(fTemp.Path()).filePath(QStringLiteral("sources"));
    QDir().mkpath(sources);
    // Each source contains its own name, for example "audio of a.mp3". If two files of the batch
    // were mixed up, the comparison of the contents would show it.
    const auto source = [&](const char* iName) {
        const QString path = QDir(sources).filePath(QLatin1String(iName));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("audio of ") + iName);
        return path;
    };
    struct TCase {
        const char* Name;
        QString Source;
        QString Target;
        QString Folder;
        TDBOverwritePolicy Policy;
        // The expected full path, or empty where the upload has to fail. In that case Error holds
        // the message, or "<any>" if only some message is required.
        QString Stored;
        QString Error;
    };
    const QString noFolder = QStringLiteral("999999");
    // The order matters. The second a.mp3 has to come after the first to be numbered, and the
    // failures stand between successes, so the later files show that the batch went on after each
    // failure.
    TCase cases[] = {
        { "lands in its folder", source("a.mp3"), QStringLiteral("a.mp3"), fFolder, opRename,
            Path(QStringLiteral("a.mp3")), {} },
        { "a folder the library does not have", source("b.mp3"), QStringLiteral("b.mp3"), noFolder,
            opRename, {}, QStringLiteral("<any>") },
        { "a listed path, skipped", source("s.mp3"), QStringLiteral("s.mp3"), {}, opSkip, {},
            QStringLiteral("File already exists in database: %1 (ID %2)")
                .arg(Path(QStringLiteral("s.mp3")), listed) },
        { "the name of an earlier file", source("a2.mp3"), QStringLiteral("a.mp3"), fFolder,
            opRename, Path(QStringLiteral("a (1).mp3")), {} },
        { "its source gone", QDir(sources).filePath(QStringLiteral("gone.mp3")),
            QStringLiteral("c.mp3"), {}, opRename, {}, QStringLiteral("<any>") },
        { "a listed path whose file is gone", source("f.mp3"), QStringLiteral("f.mp3"), {},
            opRename, Path(QStringLiteral("f (1).mp3")), {} },
        { "lands too", source("d.mp3"), QStringLiteral("d.mp3"), {}, opRename,
            Path(QStringLiteral("d.mp3")), {} },
    };
    // Filled in the order of the cases, because the results are matched to them by index.
    std::vector<TDBFileUpload> uploads;
    for (const TCase& c : cases) {
        Ref<IPlaylistItem> item = NewItem(QStringLiteral("File"), QLatin1String(c.Name));
        item->SetDuration(42);
        TDBFileUpload upload;
        upload.Filename = c.Source;
        upload.Item = item->AsFile();
        upload.Storage = QStringLiteral("1");
        upload.TargetFilename = c.Target;
        upload.Folder = c.Folder;
        upload.Policy = c.Policy;
        uploads.push_back(upload);
    }
    // UploadFiles is called on the implementation class, so the interface reference is cast to it.
    // The assertion stops the test before a null pointer is used.
    auto* access = dynamic_cast<TDBAccess*>(fAccess.get());
    ASSERT_NE(access, nullptr);
    // A failing file does not make this call throw. Each entry receives its own outcome, either
    // the item in Stored or the message in Error.
    access->UploadFiles(uploads);
    QStringList filed;
    for (std::size_t i = 0; i < uploads.size(); ++i) {
        const TCase& c = cases[i];
        const TDBFileUpload& u = uploads[i];
        if (c.Stored.isEmpty()) {
            EXPECT_FALSE(u.Stored) << c.Name;
            if (c.Error == QStringLiteral("<any>"))
                EXPECT_FALSE(u.Error.isEmpty()) << c.Name;
            else
                EXPECT_EQ(u.Error, c.Error) << c.Name;
            continue;
        }
        ASSERT_TRUE(u.Stored) << c.Name << ": " << u.Error.toStdString();
        EXPECT_EQ(u.Stored->GetFilename(), c.Stored) << c.Name;
        const Ref<IPlaylistItem> stored = Supports<IPlaylistItem>(u.Stored);
        // As the library lists it, read alone.
        const Ref<IPlaylistItem> alone
            = fAccess->CreatePlaylistItem(stored->GetDatabaseID(), false);
        // Comparing the saved form covers all properties at once: the item the batch hands back
        // must not differ from one loaded afresh by its database ID.
        EXPECT_EQ(PersistentStorageToJSONUtf8(stored->Save(0), false),
            PersistentStorageToJSONUtf8(alone->Save(0), false))
            << c.Name;
        EXPECT_EQ(stored->GetTitle(), QLatin1String(c.Name));
        QFile f(c.Stored);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QFile from(c.Source);
        ASSERT_TRUE(from.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), from.readAll()) << c.Name;
        // Collects the IDs of the stored files that were sent to fFolder, which are the two named
        // a.mp3. The others were given no folder or failed.
        if (c.Folder == fFolder)
            filed << stored->GetDatabaseID();
    }
    // Nothing of the item whose folder failed stayed, neither its file nor its row.
    EXPECT_FALSE(fAccess->ReverseLookup(Path(QStringLiteral("b.mp3"))));
    // Sorted by character code, which puts "a (1).mp3" before "a.mp3", as a blank comes before a
    // dot. s.mp3 is the file stored beforehand, and b.mp3 and c.mp3 are missing because their
    // uploads failed.
    QStringList files = LibraryFiles();
    files.sort();
    EXPECT_EQ(files,
        (QStringList { QStringLiteral("a (1).mp3"), QStringLiteral("a.mp3"),
            QStringLiteral("d.mp3"), QStringLiteral("f (1).mp3"), QStringLiteral("s.mp3") }));
    const Ref<IPlaylist> content = fAccess->GetFolderContent(fFolder);
    QStringList inFolder;
    for (int i = 0; i < content->GetCount(); ++i)
        inFolder << content->GetItem(i)->GetDatabaseID();
    // Both lists are sorted, so only the membership in the folder is compared and not the order of
    // its items.
    inFolder.sort();
    filed.sort();
    EXPECT_EQ(inFolder, filed);
}

// Runs each test once per engine. The lambda makes the engine's name the end of the test's name,
// in place of a bare index.
INSTANTIATE_TEST_SUITE_P(Engines, SQLDBAccessUploadTest, testing::Values("SQLite", "PG", "MySQL"),
    [](const testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

} // namespace
