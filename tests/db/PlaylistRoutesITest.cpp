// The hour playlists on every engine: saves with their versions and conflicts, alone and
// several in one transaction, entries of library items, customised and free ones read
// back (or as dummies when they cannot be), partial writes, attributes, slot summaries and
// the deletion of a range.

#include "SQLRouteTest.h"
#include "support/QtPrinters.h"

#include "core/DateTimeRoutines.h"
#include "core/Exception.h"

#include <gtest/gtest.h>

namespace {

// The path carries year, month, day and hour but no sub-playlist number, which addresses the
// master playlist just as a trailing "/0" does. The tests append "/0", "/2", "/0/attributes" and
// "/0/versioninfo" to it.
const QString kHour = QStringLiteral("/playlists/2023/08/02/14");

// Each test builds its entries with NewPlaylist or the factory, writes them with Save and reads
// them back with Load. Column and ExecSQL reach past the routes into the tables, to check what is
// stored or to damage it first.
class PlaylistRoutesTest : public SQLRouteTest {
protected:
    // Asks the route on each call, so two calls with the same ID give two separate items.
    // NewPlaylist relies on this: customising its second entry must leave the first one as the
    // plain library item.
    Ref<IPlaylistItem> Library(int iID)
    {
        return fFactory->CreatePlaylistItemFromPersistentObject(
            Request(QStringLiteral("GET"), QStringLiteral("/items/%1").arg(iID))->AsObject());
    }
    // Song (a library item), the same customised as "Song live", and a free command at
    // 14:15 of hard timing.
    Ref<IPlaylist> NewPlaylist()
    {
        // Every call posts another song, so the tests call this once and save the same playlist as
        // often as they need.
        const int song = Post("File", "Song", "Artist", 200, pitMusic, "/storages/1/files/s.mp3");
        Ref<IPlaylist> playlist = fFactory->CreatePlaylist();
        playlist->Add(Library(song));
        Ref<IPlaylistItem> live = Library(song);
        live->SetTitle(QStringLiteral("Song live"));
        // The entry keeps the library item's database ID while its title differs; the flag is what
        // the load is later checked for, next to that shared ID.
        live->SetCustomized(true);
        playlist->Add(live);
        Ref<IPersistentObject> record = CreatePersistentObject();
        // The class name is all the factory gets to choose the kind of item. The command is never
        // posted to the library, so its entry has no item to refer to.
        record->SetString(QStringLiteral("Class"), QStringLiteral("Command"));
        Ref<IPlaylistItem> command = fFactory->CreatePlaylistItemFromPersistentObject(record);
        command->SetTitle(QStringLiteral("Cmd"));
        command->SetTiming(timHard);
        command->SetFixTime(EncodeDateTime(2023, 8, 2, 14, 15));
        playlist->Add(command);
        // The IDs uid0 to uid2 name the entries in partial updates and show after a load whether
        // each one kept its place.
        for (int i = 0; i < playlist->GetCount(); ++i)
            playlist->GetMetadata(i)->SetUniqueID(QStringLiteral("uid%1").arg(i));
        playlist->GetMetadata(2)->SetState(pisPlayed);
        return playlist;
    }
    // The save's answer: the new version.
    QString Save(const QString& iPath, const Ref<IPlaylist>& iPlaylist, const QString& iVersion,
        const QStringList& iParameters = {})
    {
        // The version travels inside the playlist's own object, under VersionInfo. iVersion is the
        // version the caller last read; an empty one says that it has seen none, which is accepted
        // as long as the hour has no version yet.
        Ref<IPersistentObject> body = iPlaylist->Save(0)->AsObject();
        Ref<IPersistentObject> version = CreatePersistentObject();
        version->SetString(QStringLiteral("Version"), iVersion);
        version->SetString(QStringLiteral("EditUser"), QStringLiteral("ann"));
        body->SetValue(QStringLiteral("VersionInfo"), version);
        // An answer without a version yields "?", which matches no expected number and cannot be
        // mistaken for the empty version of an unsaved hour.
        return Request(QStringLiteral("PUT"), iPath, iParameters, body)
            ->AsObject()
            ->FindString(QStringLiteral("Version"), QStringLiteral("?"));
    }
    // Entries and version come from one answer, so they belong to the same state. oVersion is
    // overwritten on each call and becomes empty when the hour has no version.
    Ref<IPlaylist> Load(const QString& iPath, QString& oVersion)
    {
        Ref<IPersistentStorage> answer = Request(QStringLiteral("GET"), iPath);
        Ref<IPlaylist> playlist = fFactory->CreatePlaylist();
        playlist->Load(answer);
        oVersion = answer->AsObject()
                       ->FindObjectOrEmpty(QStringLiteral("VersionInfo"))
                       ->FindString(QStringLiteral("Version"), QString());
        return playlist;
    }
    static QString Titles(const Ref<IPlaylist>& iPlaylist)
    {
        // One string checks number, order and titles at once: "Song|Song live|Cmd" stands for
        // three entries, an empty string for none.
        QStringList titles;
        for (int i = 0; i < iPlaylist->GetCount(); ++i)
            titles << iPlaylist->GetItem(i)->GetTitle();
        return titles.join(u'|');
    }
    QString Column(const QString& iSQL)
    {
        // Gives the first column of the first row. The two marks keep a missing row apart from a
        // stored NULL, and both apart from an empty text. First() has to come before the column is
        // read.
        SQLResultSetPtr r = fDB->Connection->PrepareStatement(iSQL)->ExecuteQueryPrepared();
        return !r->First() ? QStringLiteral("<none>")
            : r->IsNull(1) ? QStringLiteral("<null>")
                           : r->GetString(1);
    }
};

TEST_P(PlaylistRoutesTest, SavesCarryVersionsAndANewerOneIsOverwrittenOnlyByForce)
{
    const Ref<IPlaylist> playlist = NewPlaylist();
    QString version;
    // The first save goes out with an empty version and returns 1; each later one sends back what
    // the save before it returned, so five saves end at 5.
    for (int i = 0; i < 5; ++i)
        version = Save(kHour, playlist, version);
    ASSERT_EQ(version, QStringLiteral("5"));
    // Two clients read version 5; the first saves 6, the second is refused.
    EXPECT_EQ(Save(kHour, playlist, QStringLiteral("5")), QStringLiteral("6"));
    try {
        Save(kHour, playlist, QStringLiteral("5"));
        ADD_FAILURE() << "no conflict";
    } catch (const EDBBackendException& e) {
        EXPECT_EQ(e.Code(), 409);
        EXPECT_EQ(e.Message(), QStringLiteral("Conflict"));
        // The refusal carries the version now stored, 6, and not the stale 5 that was sent, so a
        // client can tell how far it is behind.
        EXPECT_EQ(JSONToPersistentStorage(e.Content())
                      ->AsObject()
                      ->FindString(QStringLiteral("Version"), {}),
            QStringLiteral("6"));
    }
    // A bare flag is no force.
    EXPECT_THROW(Save(kHour, playlist, QStringLiteral("5"), { QStringLiteral("force") }),
        EDBBackendException);
    // The forced save counts on from the stored version: 6 becomes 7, although the request still
    // names 5.
    EXPECT_EQ(Save(kHour, playlist, QStringLiteral("5"), { QStringLiteral("force=true") }),
        QStringLiteral("7"));

    // The master playlist with and without its number.
    Ref<IPlaylist> loaded = Load(kHour, version);
    EXPECT_EQ(version, QStringLiteral("7"));
    EXPECT_EQ(Titles(loaded), QStringLiteral("Song|Song live|Cmd"));
    EXPECT_EQ(Titles(Load(kHour + QStringLiteral("/0"), version)), Titles(loaded));
    ASSERT_EQ(loaded->GetCount(), 3);
    EXPECT_FALSE(loaded->GetItem(0)->GetCustomized());
    EXPECT_TRUE(loaded->GetItem(1)->GetCustomized());
    // The plain and the customised entry still point to the same library item after the round
    // trip.
    EXPECT_EQ(loaded->GetItem(1)->GetDatabaseID(), loaded->GetItem(0)->GetDatabaseID());
    EXPECT_EQ(loaded->GetItem(2)->GetTiming(), timHard);
    EXPECT_EQ(FormatDateTime(QStringLiteral("hh:nn"), loaded->GetItem(2)->GetFixTime()),
        QStringLiteral("14:15"));
    EXPECT_EQ(loaded->GetMetadata(2)->GetState(), pisPlayed);
    EXPECT_EQ(loaded->GetMetadata(1)->GetUniqueID(), QStringLiteral("uid1"));
    // Only one hour has been saved so far, so the query needs no condition to find its row.
    EXPECT_EQ(Column(QStringLiteral("SELECT edit_user FROM playlist_info")), QStringLiteral("ann"));

    // An hour without entries: empty, with a version record of defaults.
    EXPECT_EQ(Load(QStringLiteral("/playlists/2023/08/02/15"), version)->GetCount(), 0);
    EXPECT_EQ(version, QString());
    // 30 February and hour 24 have the right shape of a path but name no real hour; they are
    // refused instead of rolling over into the next day or month.
    EXPECT_THROW(
        Request(QStringLiteral("GET"), QStringLiteral("/playlists/2023/2/30/14")), EInvalidRequest);
    EXPECT_THROW(
        Request(QStringLiteral("GET"), QStringLiteral("/playlists/2023/2/3/24")), EInvalidRequest);
}

TEST_P(PlaylistRoutesTest, SeveralHoursAreStoredTogetherOrNotAtAll)
{
    const Ref<IPlaylist> playlist = NewPlaylist();
    // Hour 14 now stands at version 1, so a later save of it without a version is a conflict,
    // while hour 15 is still free.
    ASSERT_EQ(Save(kHour, playlist, QString()), QStringLiteral("1"));
    const QString next = QStringLiteral("/playlists/2023/08/02/15");
    // Hour 15 and hour 14 saved against no version; iForce on hour 14's.
    const auto saveBoth = [&](bool iForce) {
        Ref<IPersistentArray> body = CreatePersistentArray();
        // The order matters: hour 15 comes first and would succeed alone, hour 14 second and is
        // refused. Only this way does the empty hour 15 afterwards prove that an accepted write
        // was undone.
        for (const QString& path : { next + QStringLiteral("/0"), kHour }) {
            Ref<IPersistentObject> entry = body->AddObject();
            entry->SetString(QStringLiteral("Path"), path);
            entry->SetBoolean(QStringLiteral("Force"), iForce && path == kHour);
            entry->SetValue(QStringLiteral("Playlist"), playlist->Save(0));
        }
        return Request(QStringLiteral("PUT"), QStringLiteral("/playlists"), {}, body)->AsJSon();
    };
    // The refused second hour takes the first with it.
    try {
        saveBoth(false);
        ADD_FAILURE() << "no conflict";
    } catch (const EDBBackendException& e) {
        EXPECT_EQ(e.Code(), 409);
    }
    QString version;
    EXPECT_EQ(Load(next, version)->GetCount(), 0);
    EXPECT_EQ(version, QString());

    // The answers keep the order of the request: hour 15 gets its first version, 1, and the forced
    // hour 14 goes from 1 to 2.
    const Ref<IPersistentArray> versions = JSONToPersistentStorage(saveBoth(true))->AsArray();
    ASSERT_EQ(versions->GetCount(), 2);
    EXPECT_EQ(versions->GetItem(0)->AsObject()->FindString(QStringLiteral("Version"), {}),
        QStringLiteral("1"));
    EXPECT_EQ(versions->GetItem(1)->AsObject()->FindString(QStringLiteral("Version"), {}),
        QStringLiteral("2"));
    EXPECT_EQ(Titles(Load(next, version)), QStringLiteral("Song|Song live|Cmd"));
    EXPECT_EQ(version, QStringLiteral("1"));

    // Not a list of hours, or an hour that is none.
    for (const char* body : { R"({"Path":"/playlists/2023/08/02/16"})",
             R"([{"Path":"/playlists/2023/08/02/24","Playlist":{}}])",
             R"([{"Path":"/items/1","Playlist":{}}])", R"([{"Path":"/playlists/2023/08/02/16"}])" })
        EXPECT_THROW(Request(QStringLiteral("PUT"), QStringLiteral("/playlists"), {},
                         JSONToPersistentStorage(QString::fromLatin1(body))),
            EInvalidRequest)
            << body;
}

TEST_P(PlaylistRoutesTest, EntriesThatCannotBeRebuiltBecomeDummiesInTheirPlaces)
{
    Save(kHour, NewPlaylist(), QString());
    // The library item goes behind the playlist's back (past the foreign key, as another
    // program could); the free entry's XML breaks.
    switch (fDB->ServerType) {
    // For SQLite, as for MySQL below, the switch holds for this connection only, so the updates
    // must run on the same one. In PostgreSQL the constraint itself is dropped, which lasts beyond
    // the connection.
    case stSQLite:
        ExecSQL(fDB->Connection, QStringLiteral("PRAGMA foreign_keys=OFF"));
        break;
    case stPG:
        ExecSQL(fDB->Connection,
            QStringLiteral("ALTER TABLE playlist DROP CONSTRAINT playlist_item_fkey"));
        break;
    default:
        ExecSQL(fDB->Connection, QStringLiteral("SET FOREIGN_KEY_CHECKS=0"));
        break;
    }
    // Hits the plain and the customised song; the command has no item and is left out. Positions
    // count from 0, so the next statement breaks the third entry, the command.
    ExecSQL(fDB->Connection, QStringLiteral("UPDATE playlist SET item=999 WHERE item IS NOT NULL"));
    ExecSQL(fDB->Connection, QStringLiteral("UPDATE playlist SET xmldata='<broken' WHERE pos=2"));
    QString version;
    const Ref<IPlaylist> loaded = Load(kHour, version);
    ASSERT_EQ(loaded->GetCount(), 3);
    // A dummy must have a title to show and must keep the unique ID of the entry it replaces, so
    // that nothing shifts or vanishes from the hour.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(loaded->GetItem(i)->GetTitle().isEmpty());
        EXPECT_NE(loaded->GetItem(i)->GetTitle(), QStringLiteral("Song"));
        EXPECT_EQ(loaded->GetMetadata(i)->GetUniqueID(), QStringLiteral("uid%1").arg(i));
    }
    EXPECT_TRUE(loaded->GetItem(0)->GetTitle().contains(QLatin1String("no longer")));
    // Reading the damaged hour is no save, so its version stays at 1.
    EXPECT_EQ(version, QStringLiteral("1"));
}

TEST_P(PlaylistRoutesTest, PartialWritesAttributesSummariesAndARangeDelete)
{
    const Ref<IPlaylist> playlist = NewPlaylist();
    Save(kHour, playlist, QString());
    Save(QStringLiteral("/playlists/2023/08/02/15"), playlist, QString());
    // Sub-playlist 2 of hour 14 has a version of its own: it is saved against none although the
    // master playlist of that hour already exists. The tables now hold three playlists of three
    // entries.
    Save(kHour + QStringLiteral("/2"), playlist, QString());
    const auto putAttributes = [&](const QString& iHour, const char* iJSON) {
        Request(QStringLiteral("PUT"), iHour + QStringLiteral("/0/attributes"), {},
            JSONToPersistentStorage(QString::fromLatin1(iJSON)));
    };
    putAttributes(kHour, R"({"Show":"Morning","DJ":"Ann"})");
    // Hour 16 gets attributes but no entries, which the summaries below list with a count of 0.
    putAttributes(QStringLiteral("/playlists/2023/08/02/16"), R"({"Show":"Quiet"})");
    // Attributes belong to the hour and not to one sub-playlist: written under "/0", they are read
    // under "/2". The answer has its names in alphabetical order, unlike the request.
    EXPECT_EQ(Request(QStringLiteral("GET"), kHour + QStringLiteral("/2/attributes"))->AsJSon(),
        QStringLiteral(R"({"DJ":"Ann","Show":"Morning"})"));

    // Partial update: an unknown ID deletes nothing, the version rises all the same.
    const auto post = [&](const char* iJSON) {
        Ref<IPersistentObject> body
            = JSONToPersistentStorage(QString::fromLatin1(iJSON))->AsObject();
        return Request(QStringLiteral("POST"), kHour, {}, body)
            ->AsObject()
            ->FindString(QStringLiteral("Version"), {});
    };
    EXPECT_EQ(post(R"({"VersionInfo":{"Version":"1"},"DeleteItems":["uid0","nope"],)"
                   R"("UpdateMetadata":[{"ID":"uid1","State":"Playing",)"
                   R"("StartTime":"2023-08-02T14:01:00","StartPosition":1.5}]})"),
        QStringLiteral("2"));
    // The same unique IDs were saved in three playlists. Sub-playlist 0 and the earliest slot
    // narrow uid1 down to the master playlist of hour 14. The text starts at FROM so that each
    // check can put its own column before it.
    const QString where = QStringLiteral(" FROM playlist WHERE subplaylist=0 AND uniqueid='uid1' "
                                         "AND slot=(SELECT MIN(slot) FROM playlist)");
    // Two master playlists of three entries make six; uid0 is gone and "nope" matched nothing,
    // which leaves five.
    EXPECT_EQ(Column(QStringLiteral("SELECT COUNT(*) FROM playlist WHERE subplaylist=0")),
        QStringLiteral("5"));
    EXPECT_EQ(Column(QStringLiteral("SELECT state") + where), QStringLiteral("Playing"));
    EXPECT_EQ(Column(QStringLiteral("SELECT startposition") + where).toDouble(), 1.5);
    EXPECT_EQ(Column(QStringLiteral("SELECT stoptime") + where), QStringLiteral("<null>"));
    // The version is checked for partial updates too: 1 is stale since the update above made it 2.
    EXPECT_THROW(post(R"({"VersionInfo":{"Version":"1"}})"), EDBBackendException);
    // An update that names only the ID clears the other metadata rather than leaving it: the start
    // time set before is NULL afterwards.
    EXPECT_EQ(post(R"({"VersionInfo":{"Version":"2"},"UpdateMetadata":[{"ID":"uid1"}]})"),
        QStringLiteral("3"));
    EXPECT_EQ(Column(QStringLiteral("SELECT starttime") + where), QStringLiteral("<null>"));
    EXPECT_EQ(Request(QStringLiteral("GET"), kHour + QStringLiteral("/0/versioninfo"))
                  ->AsObject()
                  ->FindString(QStringLiteral("Version"), {}),
        QStringLiteral("3"));

    // Summaries of the day: entries first, then hours with attributes only.
    const auto summaries = [&](const QStringList& iParameters) {
        // Each slot becomes "hour count show". The hour is cut from the ISO time, where characters
        // 11 and 12 of "2023-08-02T14:00:00" are "14". A missing count shows as -1 and a missing
        // Show as "-".
        Ref<IPersistentArray> list
            = Request(QStringLiteral("GET"), QStringLiteral("/playlists"), iParameters)->AsArray();
        QStringList out;
        for (int i = 0; i < list->GetCount(); ++i) {
            Ref<IPersistentObject> o = list->GetItem(i)->AsObject();
            out << QStringLiteral("%1 %2 %3")
                       .arg(o->FindString(QStringLiteral("Time"), {}).mid(11, 2))
                       .arg(o->FindNumber(QStringLiteral("ItemCount"), -1))
                       .arg(o->FindObjectOrEmpty(QStringLiteral("Attributes"))
                                ->FindString(QStringLiteral("Show"), QStringLiteral("-")));
        }
        return out.join(u'|');
    };
    const QStringList day
        = { QStringLiteral("from=2023-08-02T00:00:00"), QStringLiteral("to=2023-08-03T00:00:00") };
    // Hour 14 counts two entries after the deletion of uid0, hour 15 still three.
    EXPECT_EQ(summaries(day), QStringLiteral("14 2 Morning|15 3 -|16 0 Quiet"));
    // Without an end the list is empty, while without a start it reaches back to the first slot.
    // The end itself is excluded: up to 15:00, hour 15 is not listed.
    EXPECT_EQ(summaries({ QStringLiteral("from=2023-08-02T00:00:00") }), QString());
    EXPECT_EQ(
        summaries({ QStringLiteral("to=2023-08-02T15:00:00") }), QStringLiteral("14 2 Morning"));
    // The partial update touched the master playlist only, so sub-playlist 2 still has three
    // entries. Hour 16 appears here as well because its attributes are the hour's.
    EXPECT_EQ(summaries(day + QStringList { QStringLiteral("subplaylist=2") }),
        QStringLiteral("14 3 Morning|16 0 Quiet"));

    // A range of the master playlist goes with its versions and attributes; sub-playlist 2
    // stays.
    EXPECT_THROW(
        Request(QStringLiteral("POST"), QStringLiteral("/playlists"), day), EInvalidRequest);
    // Here the bare flag is enough, unlike "force" on a save; the same request without it was
    // refused just above.
    Request(QStringLiteral("POST"), QStringLiteral("/playlists"),
        day + QStringList { QStringLiteral("delete") });
    EXPECT_EQ(summaries(day), QString());
    // The entries of sub-playlist 2 survive, but the Show is gone since the hour's attributes were
    // deleted with the master playlist. The one version record left is that of sub-playlist 2.
    EXPECT_EQ(
        summaries(day + QStringList { QStringLiteral("subplaylist=2") }), QStringLiteral("14 3 -"));
    EXPECT_EQ(Column(QStringLiteral("SELECT COUNT(*) FROM playlist_info")), QStringLiteral("1"));
    QString version;
    Load(kHour, version);
    EXPECT_EQ(version, QString());
    // With its version record deleted, the hour counts as never saved: an empty version is
    // accepted and numbering starts again at 1.
    EXPECT_EQ(Save(kHour, playlist, QString()), QStringLiteral("1"));
}

TEST_P(PlaylistRoutesTest, ContainersComeWithTheirContentAlsoWhenTheyHoldThemselves)
{
    const int song = Post("File", "Song", "Artist", 200, pitMusic, "/storages/1/files/s.mp3");
    const int jingle = Post("File", "Jingle", "Station", 5, pitMusic, "/storages/1/files/j.mp3");
    // Fills a container with library items, posts it and returns the new ID from the answer, so a
    // container can in turn be content of the next one. Inner must therefore exist before Outer.
    const auto container = [&](const char* iTitle, const QList<int>& iContent) {
        Ref<IPersistentObject> record = CreatePersistentObject();
        record->SetString(QStringLiteral("Class"), QStringLiteral("Container"));
        Ref<IPlaylistItem> item = fFactory->CreatePlaylistItemFromPersistentObject(record);
        item->SetTitle(QString::fromUtf8(iTitle));
        for (const int id : iContent)
            Supports<IContainerPlaylistItem>(item)->GetPlaylist()->Add(Library(id));
        return Request(QStringLiteral("POST"), QStringLiteral("/items"), {}, item->Save(0))
            ->AsString()
            ->GetValue()
            .toInt();
    };
    const int inner = container("Inner", { jingle });
    const int outer = container("Outer", { inner, song });
    // The song is in the hour and in a container of it.
    Ref<IPlaylist> playlist = fFactory->CreatePlaylist();
    playlist->Add(Library(outer));
    playlist->Add(Library(song));
    Save(kHour, playlist, QString());
    // A cycle written behind the routes' back.
    ExecSQL(fDB->Connection,
        QStringLiteral("INSERT INTO item_containercontent (item, pos, subitem) VALUES (%1, 9, %1)")
            .arg(outer));
    QString version;
    // The inserted row makes Outer its own content, at position 9 behind the two real entries. The
    // load has to come to an end all the same.
    const Ref<IPlaylist> loaded = Load(kHour, version);
    EXPECT_EQ(version, QStringLiteral("1"));
    ASSERT_EQ(Titles(loaded), QStringLiteral("Outer|Song"));
    // The song is also content of Outer, and must still come back as an entry of the hour with its
    // own ID.
    EXPECT_EQ(loaded->GetItem(1)->GetDatabaseID(), QString::number(song));
    const Ref<IPlaylist> content
        = Supports<IContainerPlaylistItem>(loaded->GetItem(0))->GetPlaylist();
    // The cycle is kept as an entry, so Outer is listed inside itself. How much content that inner
    // Outer carries is left unchecked.
    ASSERT_EQ(Titles(content), QStringLiteral("Inner|Song|Outer"));
    // Content is loaded through more than one level: Inner sits in Outer and still brings its
    // jingle.
    EXPECT_EQ(Titles(Supports<IContainerPlaylistItem>(content->GetItem(0))->GetPlaylist()),
        QStringLiteral("Jingle"));
}

// Runs every test of the fixture once per engine. The value also becomes the end of the test's
// name, so a new one may hold only letters, digits and underscores and must be unique.
INSTANTIATE_TEST_SUITE_P(Engines, PlaylistRoutesTest, testing::Values("SQLite", "PG", "MySQL"),
    [](const testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

} // namespace
