// The property-list music library browser on library files the test writes: file
// locations decoded and mapped by the path substitution, web locations and the playlist
// entries that name them left out, duplicate IDs logged with the first kept, names in
// composed Unicode form; the browse tree's folders and orders, the hour's playlist by its
// pattern, the search, and the errors of files that are no library.

#include "DBTestInstance.h"
#include "RecordingDatabaseTree.h"

#include "db/intf/DatabaseSearchHandlerIntf.h"
#include "db/intf/DatabaseTreeIntf.h"
#include "db/iTunesDatabase.h"

#include "app/Factory.h"
#include "core/DateTimeRoutines.h"
#include "core/Exception.h"
#include "playlist/PlaylistCreators.h"
#include "playlist/intf/PlaylistListIntf.h"
#include "support/MemorySystemLog.h"
#include "support/QtPrinters.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QSet>

#include <memory>

namespace {

// One track of the test library. Name and Location are written for every song, while an empty
// Artist, Album or Genre, or a zero Disc or Track, leaves its key out of the file altogether. That
// is how a test gets a song without an album.
struct TSong {
    int ID;
    const char* Name;
    const char* Artist;
    const char* Album;
    const char* Genre;
    int Disc;
    int Track;
    const char* Location;
};

// Escapes the markup characters, so that a name like "k&v" goes into the XML as "k&amp;v" and the
// file stays well formed.
QString Text(const char* iText)
{
    return QString::fromUtf8(iText).toHtmlEscaped();
}

// A library file as the music player writes it: a document type, the Tracks dictionary
// (keyed by the track ID as the player keys it; a repeated ID gets a key of its own, as a
// hand-edited or merged library has), the Playlists array.
QByteArray Library(const std::vector<TSong>& iSongs,
    const std::vector<std::pair<std::pair<int, const char*>, std::vector<int>>>& iPlaylists)
{
    QString xml = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC \"-//Apple//DTD "
        "PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n\t<key>Major Version</key><integer>1</integer>\n"
        "\t<key>Tracks</key>\n\t<dict>\n");
    // IDs written so far. The second song with ID 2 gets the dictionary key "2-again" while its
    // Track ID value stays 2, so the two entries clash by that value and not by the key.
    QSet<int> keys;
    for (const TSong& song : iSongs) {
        const QString key = keys.contains(song.ID) ? QStringLiteral("%1-again").arg(song.ID)
                                                   : QString::number(song.ID);
        keys.insert(song.ID);
        xml += QStringLiteral("\t\t<key>%1</key>\n\t\t<dict>\n\t\t\t<key>Track ID</key><integer>%2"
                              "</integer>\n\t\t\t<key>Name</key><string>%3</string>\n")
                   .arg(key)
                   .arg(song.ID)
                   .arg(Text(song.Name));
        if (*song.Artist)
            xml += QStringLiteral("\t\t\t<key>Artist</key><string>%1</string>\n")
                       .arg(Text(song.Artist));
        if (*song.Album)
            xml += QStringLiteral("\t\t\t<key>Album</key><string>%1</string>\n")
                       .arg(Text(song.Album));
        if (*song.Genre)
            xml += QStringLiteral("\t\t\t<key>Genre</key><string>%1</string>\n")
                       .arg(Text(song.Genre));
        if (song.Disc)
            xml += QStringLiteral("\t\t\t<key>Disc Number</key><integer>%1</integer>\n")
                       .arg(song.Disc);
        if (song.Track)
            xml += QStringLiteral("\t\t\t<key>Track Number</key><integer>%1</integer>\n")
                       .arg(song.Track);
        // The duration is 180000 ms plus the ID, which gives each ID a length of its own: song 15
        // lasts 180015 ms. The location must be the last argument put in, because its "%20" would
        // look like a place marker to a later arg() call.
        xml += QStringLiteral("\t\t\t<key>Total Time</key><integer>%1</integer>\n"
                              "\t\t\t<key>Location</key><string>%2</string>\n\t\t</dict>\n")
                   .arg(180000 + song.ID)
                   .arg(Text(song.Location));
    }
    xml += QStringLiteral("\t</dict>\n\t<key>Playlists</key>\n\t<array>\n");
    // The head holds the playlist's ID and name. The track IDs are written in the order given and
    // need not name a track of the library.
    for (const auto& [head, tracks] : iPlaylists) {
        xml += QStringLiteral("\t\t<dict>\n\t\t\t<key>Name</key><string>%1</string>\n\t\t\t<key>"
                              "Playlist ID</key><integer>%2</integer>\n\t\t\t<key>Playlist "
                              "Items</key>\n\t\t\t<array>\n")
                   .arg(Text(head.second))
                   .arg(head.first);
        for (int id : tracks)
            xml += QStringLiteral("\t\t\t\t<dict><key>Track ID</key><integer>%1</integer></dict>\n")
                       .arg(id);
        xml += QStringLiteral("\t\t\t</array>\n\t\t</dict>\n");
    }
    xml += QStringLiteral("\t</array>\n</dict>\n</plist>\n");
    return xml.toUtf8();
}

// Gives each test a fresh instance, a log held in memory, a factory and an inactive database, plus
// a temporary folder for the library file. Tests call Open() first and then ask the database, or
// go through Children() for the tree.
class iTunesDatabaseTest : public testing::Test {
protected:
    void SetUp() override
    {
        fInstance = Ref<TDBTestInstance>(new TDBTestInstance);
        fInstance->UseSystemLog(&fLog);
        // The factory is built on the instance and then handed back to it as a bare pointer, so
        // the fixture stays its owner. The database comes last and is given an instance that
        // already has its log and factory.
        fFactory = std::make_unique<TFactory>(Instance(), PlaylistFactoryCreators());
        fInstance->UseFactory(fFactory.get());
        fDatabase = Ref<TiTunesDatabase>(NewObject<TiTunesDatabase>(Instance()));
    }
    void TearDown() override
    {
        // The database reference goes before the factory releases its instance. The check covers a
        // SetUp that ended before the factory was made.
        fDatabase = nullptr;
        if (fFactory)
            fFactory->ReleaseInstance();
    }
    Ref<IInstanceData> Instance() { return fInstance->Instance(); }
    // Writes the library and connects to it. The filename is set while the database is still
    // inactive, and the activation is the synchronous one, so a test can count tracks on the next
    // line and a load error reaches the caller as an exception.
    void Open(const QByteArray& iLibrary)
    {
        const QString file = fDir.File("Library.xml");
        testsupport::WriteFileBytes(file, iLibrary);
        fDatabase->SetFilename(file);
        fDatabase->SetActiveSync();
    }
    // Asks for the children of one tree node without building the tree above it. The database sees
    // only the type, caption and data of the parent, so these three must be enough to tell which
    // branch is meant.
    TRecordingDatabaseTree Children(
        std::uint8_t iType, const QString& iCaption = {}, const QString& iData = {})
    {
        TDatabaseNodeData parent;
        parent.NodeType = iType;
        parent.Caption = iCaption;
        parent.Data = iData;
        TRecordingDatabaseTree tree;
        fDatabase->FillDatabaseTree(tree, nullptr, parent);
        return tree;
    }
    // Picks the warnings out of the log in the order they were written; entries of other
    // categories do not disturb a comparison.
    QStringList Warnings()
    {
        QStringList warnings;
        for (const auto& entry : fLog.Entries())
            if (entry.Category == lcWarning)
                warnings.append(entry.Message);
        return warnings;
    }

    Ref<TDBTestInstance> fInstance;
    TMemorySystemLog fLog;
    std::unique_ptr<TFactory> fFactory;
    Ref<TiTunesDatabase> fDatabase;
    testsupport::TempDir fDir;
};

TEST_F(iTunesDatabaseTest, LocationsAreDecodedSubstitutedAndWebLocationsLeftOut)
{
    // Song 2 spells its accent as a plain e followed by the combining mark U+0301, in the name
    // and, percent-encoded, in the location. The fourth song repeats ID 2, and the second playlist
    // repeats ID 7.
    Open(Library(
        {
            { 1, "Blue Sky", "Ana", "Days", "Pop", 1, 1,
                "file://localhost/C:/Users/ana/Music/Blue%20Sky.mp3" },
            { 2, "Cafe\xcc\x81 Noir", "Ana", "Days", "Pop", 1, 2,
                "file:///Users/ana/Music/Cafe%CC%81%20Noir.m4a" },
            { 3, "Live Stream", "Radio", "", "", 0, 0, "http://stream.example/live" },
            { 2, "Second of two", "Ana", "", "", 0, 0, "file:///Users/ana/Music/dup.mp3" },
        },
        { { { 7, "Morning" }, { 3, 2, 1 } }, { { 7, "Again" }, { 1 } } }));
    EXPECT_EQ(fDatabase->TrackCount(), 2u) << "the web location and the duplicate are left out";
    EXPECT_EQ(fDatabase->PlaylistCount(), 1u);
    EXPECT_EQ(Warnings(),
        (QStringList { "iTunes: duplicate track ID: 2", "iTunes: duplicate playlist ID: 7" }));

    // Items are asked for by the track ID written as text.
    const Ref<IPlaylistItem> blue = fDatabase->CreatePlaylistItem(QStringLiteral("1"));
    const Ref<IFilePlaylistItem> blueFile = Supports<IFilePlaylistItem>(blue);
    ASSERT_TRUE(blueFile);
    // The host "localhost" and the slash before the drive letter are both gone, and "%20" has
    // become a space.
    EXPECT_EQ(blueFile->GetFilename(), QStringLiteral("C:/Users/ana/Music/Blue Sky.mp3"));
    EXPECT_EQ(blue->GetTitle(), QStringLiteral("Blue Sky"));
    EXPECT_EQ(blue->GetArtist(), QStringLiteral("Ana"));
    // Total Time is in milliseconds and the duration in seconds: 180001 becomes 180.001.
    EXPECT_DOUBLE_EQ(blue->GetDuration(), 180.001);
    EXPECT_EQ(blue->GetDatabase(), fDatabase->GetUniqueID());
    EXPECT_EQ(blue->GetDatabaseID(), QStringLiteral("1"));
    const Ref<IPlaylistItem> cafe = fDatabase->CreatePlaylistItem(QStringLiteral("2"));
    EXPECT_EQ(cafe->GetTitle(), QString::fromUtf8("Caf\xc3\xa9 Noir")) << "composed form";
    // The path is composed too: the bytes CC 81 after the e in the file become the single
    // character U+00E9.
    EXPECT_EQ(Supports<IFilePlaylistItem>(cafe)->GetFilename(),
        QString::fromUtf8("/Users/ana/Music/Caf\xc3\xa9 Noir.m4a"));
    // Track 3 was left out for its web location, so its ID is as unknown as one never written.
    // Text that is no number throws as well and is not read as zero.
    EXPECT_THROW(fDatabase->CreatePlaylistItem(QStringLiteral("3")), Exception);
    EXPECT_THROW(fDatabase->CreatePlaylistItem(QStringLiteral("three")), Exception);

    // Type 3 is a playlist node, and its data is the playlist ID. The entries 3, 2, 1 come back as
    // 2, 1: the playlist's own order stays, not that of the IDs or titles.
    const TRecordingDatabaseTree morning
        = Children(3, QStringLiteral("Morning"), QStringLiteral("7"));
    EXPECT_EQ(morning.Captions(),
        (QStringList { QString::fromUtf8("Ana - Caf\xc3\xa9 Noir"), "Ana - Blue Sky" }))
        << "the stream's entry is dropped";

    // Either separator in the substitution; the rest of the path is kept.
    for (const char* from : { "C:\\Users\\ana\\Music", "C:/Users/ana/Music" }) {
        SCOPED_TRACE(from);
        // The database is taken offline before the substitution changes and connected again after
        // it, so the library is loaded under the new paths. The file itself still says
        // C:/Users/ana/Music in both rounds.
        fDatabase->SetActive(false);
        fDatabase->SetSubstPathFrom(QString::fromLatin1(from));
        fDatabase->SetSubstPathTo(QStringLiteral("/srv/music"));
        fDatabase->SetActiveSync();
        EXPECT_EQ(Supports<IFilePlaylistItem>(fDatabase->CreatePlaylistItem(QStringLiteral("1")))
                      ->GetFilename(),
            QStringLiteral("/srv/music/Blue Sky.mp3"));
    }
}

TEST_F(iTunesDatabaseTest, TheTreeGroupsAndOrdersAsTheBrowserShowsIt)
{
    // The songs are chosen to pull the orders apart: track numbers 2 and 10, a second disc that
    // starts again at 1, a song without a number, the artists "Ana" and "ana", and one song
    // without an album.
    Open(Library(
        {
            { 10, "Intro", "Ana", "Days", "Pop", 1, 0, "file:///m/intro.mp3" },
            { 11, "Ten", "Ana", "Days", "Pop", 1, 10, "file:///m/ten.mp3" },
            { 12, "Two", "Ana", "Days", "Pop", 1, 2, "file:///m/two.mp3" },
            { 13, "One again", "Ana", "Days", "Pop", 2, 1, "file:///m/one.mp3" },
            { 14, "Loud", "ana", "Nights", "Rock", 1, 1, "file:///m/loud.mp3" },
            { 15, "Alone", "Bo", "", "Rock", 0, 0, "file:///m/alone.mp3" },
        },
        { { { 1, "Morning" }, { 12, 10 } } }));
    // Type 0 is the root, and its five folders come in a fixed order.
    EXPECT_EQ(Children(0).Captions(),
        (QStringList { "Playlists", "Artists", "Albums", "Songs", "Genres" }));
    EXPECT_EQ(Children(2).Captions(), QStringList { "Morning" });
    EXPECT_EQ(Children(129).Captions(), (QStringList { "All", "Ana", "Bo" }))
        << "artists equal but for case are one node";
    // Matching by artist is exact although the artist list merges case: "Nights" belongs to "ana"
    // and does not show under "Ana".
    const TRecordingDatabaseTree ana = Children(130, QStringLiteral("Ana"), QStringLiteral("Ana"));
    EXPECT_EQ(ana.Captions(), (QStringList { "All", "Days" })) << "only the exact artist's albums";
    // The artist's songs from all albums are ordered by title, so the disc and track numbers do
    // not count here.
    EXPECT_EQ(Children(134, {}, QStringLiteral("Ana")).Captions(),
        (QStringList { "Intro", "One again", "Ten", "Two" }));
    // By disc, then track number; a track without a number shows its bare name.
    EXPECT_EQ(Children(132, {}, QStringLiteral("Days")).Captions(),
        (QStringList { "Intro", "2 - Two", "10 - Ten", "1 - One again" }));
    // This node needs both artist and album. Its data is taken from the "Days" node at index 1,
    // after "All", so the test does not depend on how the two are packed together.
    EXPECT_EQ(Children(135, {}, ana.Nodes[1].Data).Captions(),
        (QStringList { "Intro", "2 - Two", "10 - Ten", "1 - One again" }));
    EXPECT_EQ(Children(135, {}, QStringLiteral("Ana")).Captions(), QStringList())
        << "compound data of the wrong size has no children";
    EXPECT_EQ(Children(136).Captions(), (QStringList { "All", "Pop", "Rock" }));
    const TRecordingDatabaseTree rock
        = Children(137, QStringLiteral("Rock"), QStringLiteral("Rock"));
    // Within Rock the only spelling is "ana", so that is the one shown. It stands before "Bo",
    // which an order by character code would turn round, as capitals come first there.
    EXPECT_EQ(rock.Captions(), (QStringList { "All", "ana", "Bo" }));
    EXPECT_EQ(Children(139, {}, rock.Nodes[2].Data).Captions(), QStringList { "All" })
        << "Bo's song has no album";
    // Index 2 is Bo. His song can still be reached through "All" although no album node leads to
    // it.
    EXPECT_EQ(Children(141, {}, rock.Nodes[2].Data).Captions(), QStringList { "Alone" });
    EXPECT_EQ(
        Children(142, {}, QStringLiteral("Rock")).Captions(), (QStringList { "Alone", "Loud" }));
    // All songs by title. The first is "Alone" with ID 15, hence the data "15" and the length of
    // 180.015 seconds. The size is asserted first because the checks below index into the nodes.
    const TRecordingDatabaseTree song = Children(133);
    ASSERT_EQ(song.Nodes.size(), 6u);
    EXPECT_EQ(song.Nodes[0].NodeType, 1);
    EXPECT_FALSE(song.Nodes[0].ExpectChildren);
    EXPECT_DOUBLE_EQ(song.Nodes[0].Duration, 180.015);
    EXPECT_EQ(song.Nodes[0].Data, QStringLiteral("15"));
}

TEST_F(iTunesDatabaseTest, TheHourPlaylistIsFoundByItsPatternAndTheSearchIgnoresCase)
{
    // The two playlist names differ only in case, and their contents tell which one was taken. The
    // ampersand also has to survive the way through the XML.
    Open(Library(
        {
            { 1, "Morning Glory", "Ana", "", "", 0, 0, "file:///m/a.mp3" },
            { 2, "Evening", "Glorious Band", "", "", 0, 0, "file:///m/b.mp3" },
            { 3, "Noon", "Bo", "", "", 0, 0, "file:///m/c.mp3" },
        },
        { { { 1, "k&v strovel-2023-08-02-14" }, { 1 } },
            { { 2, "K&V STROVEL-2023-08-02-14" }, { 3, 2 } } }));
    // The slot is 2 August 2023 at 14:00, which the name carries as "2023-08-02-14". Both
    // playlists match it; two items with "Noon" first mean that the later one, with the tracks 3
    // and 2, was chosen.
    const TDateTime slot = DateTimeFromQDateTime(QDateTime(QDate(2023, 8, 2), QTime(14, 0)));
    const Ref<IPlaylist> hour = fDatabase->GetPlaylist(slot, 0);
    ASSERT_EQ(hour->GetCount(), 2);
    EXPECT_EQ(hour->GetItem(0)->GetTitle(), QStringLiteral("Noon"));
    // A TDateTime counts in days, so 1.0 / 24 moves the slot to 15:00. An hour without a playlist
    // gives an empty list, not null and not an exception.
    EXPECT_EQ(fDatabase->GetPlaylist(slot + 1.0 / 24, 0)->GetCount(), 0) << "no such playlist";

    // An empty term finds all songs. "glor" finds one song by its title, "Morning Glory", and one
    // by its artist, "Glorious Band"; "BO" finds the artist "Bo".
    for (const auto& [term, count] : std::vector<std::pair<const char*, int>> {
             { "", 3 }, { "glor", 2 }, { "BO", 1 }, { "none", 0 } }) {
        SCOPED_TRACE(term);
        // Each term gets a new list, so the count belongs to that search alone.
        const Ref<IPlaylist> result = fFactory->CreatePlaylist();
        TDatabaseSearchOptions options;
        options.Term = QString::fromLatin1(term);
        fDatabase->SearchItems(options, result);
        EXPECT_EQ(result->GetCount(), count);
    }
}

TEST_F(iTunesDatabaseTest, AFileThatIsNoLibraryFailsTheConnection)
{
    // Error is only a part of the expected message, so the rest of its wording may change.
    struct TCase {
        const char* Text;
        const char* Error;
    };
    // The three files fail at successive steps: the root element is wrong, the root is right but
    // holds nothing, and the dictionary has Tracks but no Playlists.
    for (const TCase& c : { TCase { "<html><body/></html>", "Not a property list file" },
             TCase { "<plist version=\"1.0\"></plist>", "Property list is empty" },
             TCase { "<plist><dict><key>Tracks</key><dict/></dict></plist>", "Playlists" } }) {
        SCOPED_TRACE(c.Text);
        fDatabase->SetActive(false);
        const QString file = fDir.File("bad.xml");
        testsupport::WriteFileBytes(file, c.Text);
        fDatabase->SetFilename(file);
        // The exception is caught by hand because its text is checked too. If none comes,
        // ADD_FAILURE records that and the loop goes on to the next case.
        try {
            fDatabase->SetActiveSync();
            ADD_FAILURE() << "connected";
        } catch (const std::exception& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromLatin1(c.Error)))
                << e.what();
        }
        EXPECT_THROW(fDatabase->CreatePlaylistItem(QStringLiteral("1")), Exception)
            << "not connected";
    }
}

} // namespace
