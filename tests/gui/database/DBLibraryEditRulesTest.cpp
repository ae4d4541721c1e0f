// What the library page's editing decides about names and storages: the files offered
// after a deletion, the items that may be duplicated, the files inside a storage, where a
// replacing file goes, the archived copies' names and the Synchronize menu.

#include "gui/database/library/DBLibraryEditRules.h"

#include <gtest/gtest.h>

using LER = TDBLibraryEditRules;

// Each row pairs a file with the verdict and the text to show for it. A plain path is shown
// unchanged. A server file must carry the name passed in, "main", and is shown without its prefix,
// so "dbserver:main:1:rock/a.mp3" becomes "rock/a.mp3".
TEST(DBLibraryEditRules, TheFilesOfDeletedItemsOfferedForDeletion)
{
    struct TCase {
        const char* File;
        bool Offered;
        const char* Shown;
    };
    // The scheme is matched without regard to case, as "DBServer" and "FTP" show. "mainx" guards
    // against comparing only the start of the database name, and "dbserver:main:1:" names a
    // storage but no file in it.
    const TCase cases[] = {
        { "/music/a.wav", true, "/music/a.wav" },
        { "C:\\Music\\a.wav", true, "C:\\Music\\a.wav" },
        { "dbserver:main:1:rock/a.mp3", true, "rock/a.mp3" },
        { "DBServer:main:2:a.mp3", true, "a.mp3" },
        // Another database's server storage, an address, a memory file: never.
        { "dbserver:other:1:rock/a.mp3", false, "" },
        { "dbserver:mainx:1:a.mp3", false, "" },
        { "dbserver:main:1:", false, "" },
        { "http://host/a.mp3", false, "" },
        { "FTP://host/a.mp3", false, "" },
        { "ram:a", false, "" },
        { "", false, "" },
    };
    for (const TCase& c : cases) {
        // The question mark proves that the call writes the output even when it refuses: the
        // refused rows expect an empty text, so an untouched variable would fail.
        QString shown = QStringLiteral("?");
        EXPECT_EQ(LER::OfferedForDeletion(QString::fromUtf8(c.File), QStringLiteral("main"), shown),
            c.Offered)
            << c.File;
        EXPECT_EQ(shown, QString::fromUtf8(c.Shown)) << c.File;
    }
}

TEST(DBLibraryEditRules, OnlyItemsThatOwnNoFileOfTheirOwnAreDuplicated)
{
    struct TCase {
        bool IsFile;
        const char* File;
        bool May;
    };
    // An item that is no file may be duplicated whatever its text, even an empty one. A file item
    // may be duplicated only when its name is an http or ftp address; a local path or a server
    // storage file is refused, since two items would then share one file.
    const TCase cases[] = {
        { false, "", true },
        { false, "http://stream:8000/live", true },
        { true, "http://host/a.mp3", true },
        { true, "ftp://host/a.mp3", true },
        { true, "/music/a.wav", false },
        { true, "dbserver:main:1:a.wav", false },
    };
    for (const TCase& c : cases)
        EXPECT_EQ(LER::MayDuplicate(c.IsFile, QString::fromUtf8(c.File)), c.May) << c.File;
}

TEST(DBLibraryEditRules, AFileIsInAStorageWhenItLiesBelowAFolderLocation)
{
    // The fourth value is the location. One folder ends in a separator and the other does not, so
    // both spellings have to work as a parent folder.
    const TDBStorageInfoArray storages { { QStringLiteral("1"), QStringLiteral("Music"), {},
                                             QStringLiteral("/srv/Music/"), {}, {} },
        { QStringLiteral("2"), QStringLiteral("Web"), {}, QStringLiteral("http://host/files"), {},
            {} },
        { QStringLiteral("3"), QStringLiteral("Win"), {}, QStringLiteral("D:\\Jingles"), {}, {} } };
    struct TCase {
        const char* File;
        bool In;
    };
    // The comparison ignores case and treats slash and backslash alike. "/srv/Musical/a.wav"
    // starts with the letters of "/srv/Music" but lies in another folder, the folder itself is not
    // inside itself, and a file under the web storage's address does not count.
    const TCase cases[] = {
        { "/srv/Music/a.wav", true },
        { "/SRV/music/rock/a.wav", true },
        { "/srv/Musical/a.wav", false },
        { "/srv/Music", false },
        { "D:/Jingles/x.wav", true },
        { "d:\\jingles\\x.wav", true },
        { "http://host/files/a.mp3", false },
        { "/tmp/a.wav", false },
    };
    for (const TCase& c : cases)
        EXPECT_EQ(LER::InStorage(QString::fromUtf8(c.File), storages), c.In) << c.File;
}

TEST(DBLibraryEditRules, AReplacingFileTakesTheOldNameWithItsOwnExtension)
{
    struct TCase {
        const char* Old;
        const char* New;
        const char* Path;
    };
    // Folder and base name come from the old file, the extension from the new one. In "/m.d/song"
    // the dot belongs to the folder and must not be cut there. Backslashes come back as slashes,
    // and a new file without an extension removes the old one.
    const TCase cases[] = {
        { "/m/song.mp3", "/in/other.flac", "/m/song.flac" },
        { "/m/song.mp3", "/in/other.mp3", "/m/song.mp3" },
        { "/m.d/song", "/in/x.wav", "/m.d/song.wav" },
        { "D:\\m\\song.mp3", "C:\\in\\x.ogg", "D:/m/song.ogg" },
        { "/m/song.mp3", "/in/noext", "/m/song" },
    };
    for (const TCase& c : cases)
        EXPECT_EQ(LER::ReplacementPath(QString::fromUtf8(c.Old), QString::fromUtf8(c.New)),
            QString::fromUtf8(c.Path))
            << c.Old << " " << c.New;
}

TEST(DBLibraryEditRules, TheNewestArchivedCopyComesFirst)
{
    // With nothing archived yet the result is the new name alone, without a separator.
    EXPECT_EQ(LER::ArchivedNames({}, QStringLiteral("/a/1.wav")), QStringLiteral("/a/1.wav"));
    // The new name goes in front of the existing text, joined by a carriage return, so the first
    // entry is the latest copy.
    EXPECT_EQ(LER::ArchivedNames(QStringLiteral("/a/1.wav"), QStringLiteral("/a/2.wav")),
        QStringLiteral("/a/2.wav\r/a/1.wav"));
}

TEST(DBLibraryEditRules, TheSynchronizeMenuListsFolderStoragesAndDisablesAddresses)
{
    // Without storages the menu still gets one entry, a disabled one that tells the user why there
    // is nothing to choose.
    const std::vector<LER::TSyncEntry> none = LER::SyncEntries({});
    ASSERT_EQ(none.size(), 1U);
    EXPECT_EQ(none[0].Caption, QStringLiteral("No storages"));
    EXPECT_FALSE(none[0].Enabled);

    // A folder's caption is its name and its location without the trailing separator, of either
    // kind. The web storage keeps its place in the list but shows its name alone and is disabled.
    const std::vector<LER::TSyncEntry> entries
        = LER::SyncEntries({ { QStringLiteral("1"), QStringLiteral("Music"), {},
                                 QStringLiteral("/srv/music/"), {}, {} },
            { QStringLiteral("2"), QStringLiteral("Web"), {}, QStringLiteral("https://h/f/"), {},
                {} },
            { QStringLiteral("3"), QStringLiteral("Ads"), {}, QStringLiteral("D:\\Ads\\"), {},
                {} } });
    // The size is asserted, not merely expected, because the lines below index the entries.
    ASSERT_EQ(entries.size(), 3U);
    EXPECT_EQ(entries[0].Caption, QStringLiteral("Music - /srv/music"));
    EXPECT_TRUE(entries[0].Enabled);
    EXPECT_EQ(entries[1].Caption, QStringLiteral("Web"));
    EXPECT_FALSE(entries[1].Enabled);
    EXPECT_EQ(entries[2].Caption, QStringLiteral("Ads - D:\\Ads"));
    // The entry carries the storage's ID, which identifies it independently of the caption.
    EXPECT_EQ(entries[2].StorageID, QStringLiteral("3"));
}
