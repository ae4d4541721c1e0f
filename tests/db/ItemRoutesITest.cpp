// Library items on every engine: the item row and its dependent rows as the item routes
// write them, the item dictionary that reads them back, and the item lists.

#include "CountingConnection.h"
#include "SQLTestEngines.h"
#include "support/QtPrinters.h"
#include "SchemaTestDatabase.h"
#include "TextAnswerCheck.h"

#include "DBTestInstance.h"

#include "app/Factory.h"
#include "app/FactoryCreators.h"
#include "core/DateTimeRoutines.h"
#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/InstanceObject.h"
#include "core/PersistentStorageIntf.h"
#include "core/StringsIntf.h"
#include "core/TextRoutines.h"
#include "db/ItemDict.h"
#include "db/ItemStore.h"
#include "db/SQLDBBackend.h"
#include "db/SchemaSetup.h"
#include "playlist/PlaylistCreators.h"
#include "playlist/intf/ContainerItemIntf.h"
#include "playlist/TrackCueDataItem.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

QString Scalar(const SQLConnectionPtr& iConnection, const QString& iSQL)
{
    SQLResultSetPtr r = iConnection->PrepareStatement(iSQL)->ExecuteQueryPrepared();
    return r->First() ? (r->IsNull(1) ? QStringLiteral("<null>") : r->GetString(1))
                      : QStringLiteral("<none>");
}

int Count(const SQLConnectionPtr& iConnection, const QString& iSQL)
{
    return Scalar(iConnection, iSQL).toInt();
}

// Turns the outcome of a call into text that can be compared. The handlers are tried in order, and
// for a backend exception Content() is taken instead of Message(). A call that succeeds gives "<no
// error>", so a comparison with an expected message then fails and shows why. Exceptions of other
// types pass through to the test framework.
QString ErrorOf(const std::function<void()>& iCall)
{
    try {
        iCall();
    } catch (const EDBBackendException& e) {
        return e.Content();
    } catch (const Exception& e) {
        return e.Message();
    } catch (const ESQLError& e) {
        return e.Message();
    }
    return QStringLiteral("<no error>");
}

// The parameter is the engine's name. Each test gets its own database, instance, factory and
// backend, and the backend works on the very connection the tests use for direct SQL. That lets a
// test write rows beside the routes, or look at columns, and mix both with requests in one flow.
class ItemRoutesTest : public testing::TestWithParam<const char*> {
protected:
    // Prepares the schema first, then the object classes, then the backend that needs both. The
    // skip for an engine without a connection returns early, so the test body is not run and the
    // later members stay empty, which TearDown has to allow for.
    void SetUp() override
    {
        fDB = std::make_unique<TSchemaTestDatabase>(QString::fromUtf8(GetParam()));
        if (!fDB->Connection)
            GTEST_SKIP() << fDB->SkipReason.toStdString();
        // The admin password set here is the one the backend logs on with at the end of SetUp, so
        // the two uses must stay the same.
        SetupDatabase(fDB->Connection, fDB->ServerType, {}, kAdminPassword);
        // Makes the storages with the IDs 1 to 3 that the file names "/storages/1/files/..." to
        // "/storages/3/files/..." in the tests refer to.
        for (int i = 1; i <= 3; ++i)
            ExecSQL(fDB->Connection,
                QStringLiteral("INSERT INTO storages (name) VALUES ('S%1')").arg(i));
        // A second station beside station 1, for which Request asks by default. The history test
        // writes a row for station 2 and expects it to be missing from the answer for station 1.
        ExecSQL(fDB->Connection, QStringLiteral("INSERT INTO stations (name) VALUES ('Second')"));
        fInstance = Ref<TDBTestInstance>(new TDBTestInstance);
        fFactory = std::make_unique<TFactory>(fInstance->Instance(), PlaylistFactoryCreators());
        // The instance is handed a plain pointer while fFactory stays the owner. Members are
        // destroyed in reverse order of declaration, so the factory goes before the instance.
        fInstance->UseFactory(fFactory.get());
        Ref<IFactory> factory(fFactory.get());
        RegisterPlaylistItemClasses(factory);
        factory->RegisterClass(
            ICueDataItem::IID, TInstanceObject::CreateAdapter(TTrackCueDataItem::ClassInfo()), 0);
        // Built last, because it takes the connection with its finished schema and the instance
        // with its factory already set.
        fBackend = Ref<IDBBackend>(
            NewObject<TSQLDBBackend>(fInstance->Instance(), fDB->ServerType, fDB->Connection,
                TDBAuthData::NewCredentials(QStringLiteral("admin"), kAdminPassword), 25));
    }
    // Runs after a skipped SetUp too, when there is no factory yet, hence the check. The backend
    // is let go before the factory is released because it was made on the instance that uses that
    // factory.
    void TearDown() override
    {
        fBackend = nullptr;
        if (fFactory)
            fFactory->ReleaseInstance();
    }

    const Ref<IInstanceData>& Instance() { return fInstance->Instance(); }
    Ref<IFactory> Factory() { return Ref<IFactory>(fFactory.get()); }
    SQLConnectionPtr Connection() { return fDB->Connection; }

    // Sends one request through the backend without a network. Parameters are "name=value"
    // strings, and an empty iUpload means a request without a document. Exceptions of the route go
    // on to the caller; tests that expect one use RequestError.
    Ref<IPersistentStorage> Request(const QString& iMethod, const QString& iPath,
        const Ref<IPersistentStorage>& iUpload = {}, const QStringList& iParameters = {},
        const QString& iStation = QStringLiteral("1"))
    {
        TDBRequest r;
        r.Method = iMethod;
        r.Document = iPath;
        r.Station = iStation;
        r.UploadDocument = iUpload;
        r.Parameters = CreateStrings();
        for (const QString& p : iParameters)
            r.Parameters->Add(p);
        return ProcessComparingText(*fBackend, r);
    }
    // The answer is dropped and just the error text kept. A request that was wrongly accepted
    // shows up as "<no error>". There is no station argument, so these requests run for station 1.
    QString RequestError(const QString& iMethod, const QString& iPath,
        const Ref<IPersistentStorage>& iUpload = {}, const QStringList& iParameters = {})
    {
        return ErrorOf([&] { Request(iMethod, iPath, iUpload, iParameters); });
    }

    // Makes the item the way a stored one is restored: from a record, here with nothing but the
    // class name. Everything else keeps the defaults of the class, and the item has no DatabaseID
    // until it is read back from the database.
    Ref<IPlaylistItem> NewItem(const QString& iClass, const QString& iTitle)
    {
        Ref<IPersistentObject> record = CreatePersistentObject();
        record->SetString(QStringLiteral("Class"), iClass);
        Ref<IPlaylistItem> item = Factory()->CreatePlaylistItemFromPersistentObject(record);
        item->SetTitle(iTitle);
        return item;
    }
    // The name is taken as it is, either in the form "/storages/<id>/files/<path>" or as a network
    // address. Nothing is checked here, so a test can build an item with a bad name and watch the
    // route refuse it.
    Ref<IPlaylistItem> NewFile(
        const QString& iFilename, const QString& iTitle = QStringLiteral("F"))
    {
        Ref<IPlaylistItem> item = NewItem(QStringLiteral("File"), iTitle);
        item->AsFile()->SetFilename(iFilename);
        return item;
    }
    // The record is what a client would upload. For an item read with Get or Reference it carries
    // the DatabaseID; for one made with NewItem it does not.
    Ref<IPersistentObject> RecordOf(const Ref<IPlaylistItem>& iItem)
    {
        return iItem->Save(0)->AsObject();
    }
    // Posts the item; its new ID.
    int Post(const Ref<IPlaylistItem>& iItem)
    {
        // The route answers with the new ID as a string, and text that is no number would give 0.
        // The type is checked with EXPECT because the ASSERT macros return without a value and so
        // cannot stand in a function that returns an int.
        Ref<IPersistentStorage> answer
            = Request(QStringLiteral("POST"), QStringLiteral("/items"), RecordOf(iItem));
        EXPECT_EQ(answer->GetType(), ptString);
        return answer->AsString()->GetValue().toInt();
    }
    // Cue data of the item: a track "Part 2" at 60 s.
    void AddTrack(const Ref<IPlaylistItem>& ioItem)
    {
        // The title matters beyond this helper: other tests search the JSON of a list for "Part 2"
        // to prove that cue data came along.
        Ref<ITrackCueDataItem> track(
            static_cast<ITrackCueDataItem*>(NewObject<TTrackCueDataItem>(Instance())));
        track->SetTitle(QStringLiteral("Part 2"));
        track->SetPosition(60);
        ioItem->GetCueData()->Add(track);
    }
    // A reference to a stored item, as a container entry.
    Ref<IPlaylistItem> Reference(int iID)
    {
        // The GET gives the entry its DatabaseID, which ties a container's entry to the stored
        // item. An entry made with NewItem has none and is kept inline in the container. The item
        // must already be posted, or the request throws.
        return Factory()->CreatePlaylistItemFromPersistentObject(
            Request(QStringLiteral("GET"), QStringLiteral("/items/%1").arg(iID))->AsObject());
    }
    // Entries are added in the order given, and that order is what the tests expect back. Adding
    // goes through the container's own playlist, which may refuse an entry.
    Ref<IPlaylistItem> Container(const QString& iTitle, const QList<Ref<IPlaylistItem>>& iContent)
    {
        Ref<IPlaylistItem> item = NewItem(QStringLiteral("Container"), iTitle);
        for (const Ref<IPlaylistItem>& entry : iContent)
            Supports<IContainerPlaylistItem>(item)->GetPlaylist()->Add(entry);
        return item;
    }
    // Reads the item from the database anew on each call, so changes made by direct SQL in between
    // are seen, and two calls give separate objects that can be edited independently.
    Ref<IPlaylistItem> Get(int iID)
    {
        return Factory()->CreatePlaylistItemFromPersistentObject(
            Request(QStringLiteral("GET"), QStringLiteral("/items/%1").arg(iID))->AsObject());
    }
    // iCount plain rows of consecutive IDs, written in one statement each batch: the first
    // ID.
    int InsertPlainItems(int iCount)
    {
        // Rows are written directly because posting a thousand items one by one would be slow.
        // They are of class Command, so they need no storage and no file name. Batches hold up to
        // 250 rows: 1100 rows go out as four full statements and one of 100.
        QStringList rows;
        for (int i = 0; i < iCount; ++i)
            rows << QStringLiteral("('Item %1', 'Art', 'Command', 0, '', '', '2026-01-01 "
                                   "00:00:00', '2026-01-01 00:00:00')")
                        .arg(i);
        for (int i = 0; i < rows.size(); i += 250)
            ExecSQL(Connection(),
                QStringLiteral("INSERT INTO items (title, artist, xmltype, totalduration, comment, "
                               "endtype, created, updated) VALUES ")
                    + rows.mid(i, 250).join(QStringLiteral(", ")));
        // MIN(idx) looks at the whole table, so it is the first of the new rows as long as the
        // table was empty before. The tests that count up from the result (first + i) call this
        // before posting anything, and also rely on the IDs being consecutive.
        return Count(Connection(), QStringLiteral("SELECT MIN(idx) FROM items"));
    }
    // A table of the test's own listing the IDs.
    QString IDTable(const QList<int>& iIDs)
    {
        // The counter gives each call a new name (ids1, ids2, ...), so tables of earlier calls in
        // the same test stay valid. The table has no key: duplicates are kept, which the tests use
        // to show that an ID asked for twice is listed once.
        const QString name = QStringLiteral("ids%1").arg(++fTables);
        ExecSQL(Connection(), QStringLiteral("CREATE TABLE %1 (idx INT)").arg(name));
        for (int id : iIDs)
            ExecSQL(
                Connection(), QStringLiteral("INSERT INTO %1 (idx) VALUES (%2)").arg(name).arg(id));
        return name;
    }

    // Declared first and therefore destroyed last, after the members that work on its connection.
    std::unique_ptr<TSchemaTestDatabase> fDB;
    Ref<TDBTestInstance> fInstance;
    std::unique_ptr<TFactory> fFactory;
    Ref<IDBBackend> fBackend;
    // Number of ID tables made so far. A test that creates such a table itself must raise it too,
    // or the next IDTable would reuse the name.
    int fTables = 0;
};

// The round trip is judged on the whole record: what GET answers must equal what the posted item
// saves, apart from the ID. A member that is lost or changed in the rows, or in reading them back,
// therefore fails without being named here.
TEST_P(ItemRoutesTest, PostedItemReadsBackEqual)
{
    Ref<IPlaylistItem> file
        = NewFile(QStringLiteral("/storages/3/files/a/b.mp3"), QStringLiteral("Song"));
    file->SetArtist(QStringLiteral("Artist \u00e9"));
    // The carriage return and the letter beyond ASCII in the artist must survive as they are;
    // neither line ends nor characters may be converted on the way through the database.
    file->SetComment(QStringLiteral("line 1\r\nline 2"));
    file->SetItemType(pitMusic);
    file->SetDuration(181.5);
    file->SetColor(RGBColor(0x12, 0x34, 0x56));
    file->SetExternalID(QStringLiteral("ext-1"));
    file->SetOptions(TPlaylistItemOptions { pioNoLogging, pioAutoReload });
    file->SetEndType(QStringLiteral("Fade"));
    file->SetFadeDuration(2.5);
    file->SetAmplification(-3);
    file->SetTempo(1.25);
    file->SetPitch(-2);
    file->SetCuePosition(ptCueIn, 1.5);
    file->SetCuePosition(ptOutro, 170.25);
    file->GetAttributes()->SetValue(QStringLiteral("Album"), QStringLiteral("Blue"));
    file->GetAttributes()->SetValue(QStringLiteral("Year"), QStringLiteral("1999"));
    file->SetIconFilename(QStringLiteral("icon.png"));
    // The length is given because the data holds a zero byte. Without it the constructor would
    // stop there and keep 4 bytes instead of 7.
    file->SetIconData(QByteArray("\x89PNG\0\1\2", 7));
    AddTrack(file);

    const Ref<IPlaylistItem> stream = NewItem(QStringLiteral("Stream"), QStringLiteral("Radio"));
    Supports<IStreamPlaylistItem>(stream)->SetURL(QStringLiteral("http://example.org/live"));
    // A File item with a network address, as opposed to a path within a storage: it has to come
    // back as a File but be stored without a storage.
    const Ref<IPlaylistItem> network = NewFile(QStringLiteral("https://example.org/a.mp3"));
    const Ref<IPlaylistItem> command = NewItem(QStringLiteral("Command"), QStringLiteral("Cmd"));
    command->SetTiming(timExcluded);
    struct TCase {
        Ref<IPlaylistItem> Item;
        QString Storage, Filename;
    };
    // Shows how a location is split over two columns. "/storages/3/files/a/b.mp3" becomes storage
    // 3 and "a/b.mp3"; an address is kept whole with storage NULL; an item without a location
    // leaves both NULL.
    const TCase cases[] = {
        { file, "3", "a/b.mp3" },
        { stream, "<null>", "http://example.org/live" },
        { network, "<null>", "https://example.org/a.mp3" },
        { command, "<null>", "<null>" },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Item->GetTitle().toStdString());
        const int id = Post(c.Item);
        ASSERT_GT(id, 0);
        EXPECT_EQ(
            Scalar(Connection(), QStringLiteral("SELECT storage FROM items WHERE idx=%1").arg(id)),
            c.Storage);
        EXPECT_EQ(
            Scalar(Connection(), QStringLiteral("SELECT filename FROM items WHERE idx=%1").arg(id)),
            c.Filename);
        Ref<IPersistentObject> answer
            = Request(QStringLiteral("GET"), QStringLiteral("/items/%1").arg(id))->AsObject();
        EXPECT_EQ(answer->FindString(QStringLiteral("DatabaseID"), QString()), QString::number(id));
        // The posted item had no ID yet, so this one member is taken out before the records are
        // compared.
        answer->DeleteValue(QStringLiteral("DatabaseID"));
        // The comparison is on JSON text, so the order of the members counts as well as their
        // values.
        EXPECT_EQ(answer->AsJSon(true), RecordOf(c.Item)->AsJSon(true));
    }
    // Levels are read where they are measured.
    ExecSQL(
        Connection(), QStringLiteral("UPDATE items SET level_loudness=-14.5 WHERE title='Song'"));
    const int song
        = Count(Connection(), QStringLiteral("SELECT idx FROM items WHERE title='Song'"));
    // Loads through the dictionary instead of the route and reads the level from the item itself.
    // The expected -14.5 has an exact binary form, so plain equality will do. The peak column was
    // not set, and must read as not measured instead of as 0.
    const Ref<IFilePlaylistItem> measured = TItemDict(Instance(), fDB->ServerType, Connection())
                                                .LoadItem(QString::number(song))
                                                ->AsFile();
    EXPECT_EQ(measured->GetLevel(ltLoudness), -14.5);
    EXPECT_EQ(measured->GetLevel(ltPeak), LevelNotMeasured);
    // A cue position of 0 is not written; no colour is no colour.
    EXPECT_EQ(Count(Connection(), QStringLiteral("SELECT COUNT(*) FROM item_cuemarkers")), 2);
    EXPECT_EQ(Scalar(Connection(), QStringLiteral("SELECT color FROM items WHERE title='Cmd'")),
        "<null>");
    EXPECT_EQ(Scalar(Connection(), QStringLiteral("SELECT options FROM items WHERE title='Song'")),
        "NoLogging,AutoReload");
    EXPECT_EQ(
        Scalar(Connection(), QStringLiteral("SELECT type FROM items WHERE title='Song'")), "Music");
}

// Covers what the routes accept as a file name. Refusals must name the offending text and leave no
// row behind; acceptance is checked with names that come close to the refused ones.
TEST_P(ItemRoutesTest, FileNamesOutsideTheStoragesAreRefused)
{
    EXPECT_EQ(RequestError(QStringLiteral("POST"), QStringLiteral("/items"),
                  RecordOf(NewFile(QStringLiteral("C:\\a.mp3")))),
        "Invalid filename: C:\\a.mp3");
    EXPECT_EQ(RequestError(QStringLiteral("POST"), QStringLiteral("/items"),
                  RecordOf(NewFile(QStringLiteral("/music/a.mp3")))),
        "Invalid filename: /music/a.mp3");
    // An empty name fails for a reason of its own: there is no location whose kind could be told,
    // so the message differs and quotes no name.
    EXPECT_EQ(RequestError(
                  QStringLiteral("POST"), QStringLiteral("/items"), RecordOf(NewFile(QString()))),
        "Invalid location type");
    // A ".." segment, with either separator, is refused; a name that merely holds two
    // points is not.
    for (const char* name : { "/storages/1/files/../../etc/passwd", "/storages/1/files/..",
             "/storages/1/files/a\\..\\..\\b.mp3", "/storages/1/files/a/../b.mp3" })
        EXPECT_EQ(RequestError(QStringLiteral("POST"), QStringLiteral("/items"),
                      RecordOf(NewFile(QString::fromUtf8(name)))),
            QStringLiteral("Invalid filename: %1").arg(QString::fromUtf8(name)));
    // Seven posts were refused up to here, three single ones and four in the loop, and none may
    // have left a row.
    EXPECT_EQ(Count(Connection(), QStringLiteral("SELECT COUNT(*) FROM items")), 0);
    // "a..b" and "..c.mp3" contain two points but are not segments of exactly "..", so the name
    // has to pass and be stored unchanged.
    const int dots = Post(NewFile(QStringLiteral("/storages/1/files/a..b/..c.mp3")));
    EXPECT_EQ(RequestError(QStringLiteral("PUT"), QStringLiteral("/items/%1").arg(dots),
                  RecordOf(NewFile(QStringLiteral("/storages/1/files/../x.mp3")))),
        "Invalid filename: /storages/1/files/../x.mp3");
    // The refused PUT must not have touched the row: the name from the accepted POST is still
    // there.
    EXPECT_EQ(Get(dots)->AsFile()->GetFilename(), "/storages/1/files/a..b/..c.mp3");

    // A stored Windows path of a storage reads with forward slashes.
    const int id = Post(NewFile(QStringLiteral("/storages/2/files/x.mp3")));
    // The statement sent holds two back slashes. MySQL treats the back slash in a literal as an
    // escape and stores one.
    ExecSQL(Connection(),
        QStringLiteral("UPDATE items SET filename='a\\\\b.mp3' WHERE idx=%1").arg(id));
    // SQLite and PostgreSQL take the back slash literally, so for them the row is written again
    // with a single one. After this the stored name is a\b.mp3 on each engine, and the read below
    // can expect the same text.
    if (fDB->ServerType != stMySQL)
        ExecSQL(Connection(),
            QStringLiteral("UPDATE items SET filename='a\\b.mp3' WHERE idx=%1").arg(id));
    EXPECT_EQ(Get(id)->AsFile()->GetFilename(), "/storages/2/files/a/b.mp3");
}

// Recursion is stopped in three places: the routes refuse to save it, the playlist of an unsaved
// container refuses it, and the loader copes with rows that hold it anyway. The last matters
// because a loader that followed such rows blindly would not come to an end.
TEST_P(ItemRoutesTest, ContainerInsideItselfIsRefusedAndStoredCyclesLoadOnce)
{
    const int x = Post(NewFile(QStringLiteral("/storages/1/files/x.mp3"), QStringLiteral("X")));
    const int a = Post(Container(QStringLiteral("A"), {}));
    const int b = Post(Container(QStringLiteral("B"), { Reference(a) }));
    const QString recursion = QStringLiteral("Cannot save item: Recursion in container content");
    // Directly ...
    EXPECT_EQ(RequestError(QStringLiteral("PUT"), QStringLiteral("/items/%1").arg(a),
                  RecordOf(Container(QStringLiteral("A"), { Reference(a) }))),
        recursion);
    // ... and through B.
    EXPECT_EQ(RequestError(QStringLiteral("PUT"), QStringLiteral("/items/%1").arg(a),
                  RecordOf(Container(QStringLiteral("A"), { Reference(b) }))),
        recursion);
    // An item without ID never gets inside itself: its content refuses it.
    Ref<IPlaylistItem> self = Container(QStringLiteral("Self"), {});
    EXPECT_FALSE(ErrorOf([&] {
        Supports<IContainerPlaylistItem>(self)->GetPlaylist()->Add(self);
    }).isEmpty());
    EXPECT_TRUE(Supports<IContainerPlaylistItem>(self)->GetPlaylist()->IsEmpty());
    // Neither refused PUT may have left content rows for A, which was posted empty.
    EXPECT_EQ(
        Count(Connection(),
            QStringLiteral("SELECT COUNT(*) FROM item_containercontent WHERE item=%1").arg(a)),
        0);

    // The same item side by side is fine, and a customised copy keeps its own fields.
    Ref<IPlaylistItem> copy = Reference(x);
    // The copy keeps the DatabaseID of X but is marked as customized, so the changed title belongs
    // to this entry. The entries for X beside it must go on showing the stored title.
    copy->SetTitle(QStringLiteral("X edited"));
    copy->SetCustomized(true);
    const int c = Post(Container(QStringLiteral("C"),
        { Reference(x), Reference(x), copy,
            NewItem(QStringLiteral("Silence"), QStringLiteral("Inline")) }));
    Ref<IPlaylist> content = Supports<IContainerPlaylistItem>(Get(c))->GetPlaylist();
    // Entries come back in order: X twice by reference, the edited copy, and the inline item,
    // which has no ID because it exists in this container alone. The count is asserted since the
    // lines below index into the list.
    ASSERT_EQ(content->GetCount(), 4);
    EXPECT_EQ(content->GetItem(0)->GetTitle(), "X");
    EXPECT_EQ(content->GetItem(1)->GetDatabaseID(), QString::number(x));
    EXPECT_EQ(content->GetItem(2)->GetTitle(), "X edited");
    EXPECT_TRUE(content->GetItem(2)->GetCustomized());
    EXPECT_EQ(content->GetItem(2)->AsFile()->GetFilename(), "/storages/1/files/x.mp3");
    EXPECT_EQ(content->GetItem(3)->GetTitle(), "Inline");
    EXPECT_TRUE(content->GetItem(3)->GetDatabaseID().isEmpty());

    // A cycle written behind the routes' back loads, once.
    ExecSQL(Connection(),
        QStringLiteral("INSERT INTO item_containercontent (item, pos, subitem) VALUES (%1, 0, %2)")
            .arg(a)
            .arg(b));
    // With the new row A holds B and B holds A. Loading A has to give B inside it and, inside
    // that, A again as an entry with its ID, without running on for ever.
    Ref<IPlaylist> aContent = Supports<IContainerPlaylistItem>(Get(a))->GetPlaylist();
    ASSERT_EQ(aContent->GetCount(), 1);
    Ref<IPlaylist> bContent = Supports<IContainerPlaylistItem>(aContent->GetItem(0))->GetPlaylist();
    ASSERT_EQ(bContent->GetCount(), 1);
    EXPECT_EQ(bContent->GetItem(0)->GetDatabaseID(), QString::number(a));

    // A sub-item that no longer exists is left out.
    ExecSQL(Connection(),
        QStringLiteral("DELETE FROM item_containercontent WHERE item=%1 AND pos=0").arg(a));
    ExecSQL(Connection(),
        QStringLiteral("INSERT INTO item_containercontent (item, pos, subitem) VALUES (%1, 0, %2)")
            .arg(a)
            .arg(x));
    // A's content is now the single entry X. Deleting X through the route leaves A itself in
    // place, and it must load as an empty container instead of failing.
    Request(QStringLiteral("DELETE"), QStringLiteral("/items/%1").arg(x));
    EXPECT_EQ(Supports<IContainerPlaylistItem>(Get(a))->GetPlaylist()->GetCount(), 0);
}

// The nested content of an item as text, "Title#ID[...]", to the given depth.
QString ContentText(const Ref<IPlaylistItem>& iItem, int iDepth)
{
    // The depth limit is what ends the recursion when the content runs in a ring. With X, A and B
    // having the IDs 1, 2 and 3, depth 1 gives "B#3[A#2,X#1]". At depth 0 a container is written
    // without brackets, while an empty one above that shows "[]".
    QString text = iItem->GetTitle() + u'#' + iItem->GetDatabaseID();
    Ref<IContainerPlaylistItem> container = Supports<IContainerPlaylistItem>(iItem);
    if (!container || iDepth == 0)
        return text;
    QStringList entries;
    Ref<IPlaylist> content = container->GetPlaylist();
    for (int i = 0; i < content->GetCount(); ++i)
        entries << ContentText(content->GetItem(i), iDepth - 1);
    return text + u'[' + entries.join(u',') + u']';
}

// A list loads the content of many containers together, whereas a GET loads one item. Both must
// show the same nesting, also where a requested item is at the same time content of another, and
// where content runs in a ring.
TEST_P(ItemRoutesTest, AListOfContainersBringsTheirContentAtEveryLevelAsTheItemDoes)
{
    const int x = Post(NewFile(QStringLiteral("/storages/1/files/x.mp3"), QStringLiteral("X")));
    const int a = Post(Container(QStringLiteral("A"), { Reference(x) }));
    const int b = Post(Container(QStringLiteral("B"), { Reference(a), Reference(x) }));
    const int plain = Post(NewFile(QStringLiteral("/storages/1/files/p.mp3"), QStringLiteral("P")));
    // A holds B, which holds A: a cycle written behind the routes' back.
    ExecSQL(Connection(),
        QStringLiteral("INSERT INTO item_containercontent (item, pos, subitem) VALUES (%1, 1, %2)")
            .arg(a)
            .arg(b));
    // B and X are requested (X also as content), A only reached through B; an unknown ID and
    // a repeated one change nothing.
    for (const QStringList& ids : { QStringList { QString::number(b), QString::number(x) },
             QStringList { QString::number(x), QString::number(b), QString::number(b),
                 QStringLiteral("999999") },
             QStringList { QString::number(plain) } }) {
        SCOPED_TRACE(ids.join(u',').toStdString());
        // The IDs go in as one comma-separated parameter. Sorting is switched off, as the order
        // plays no part here: the single items are fetched in whatever order the list has.
        Ref<IPersistentArray> list = Request(QStringLiteral("GET"), QStringLiteral("/items"), {},
            { QStringLiteral("ids=") + ids.join(u','), QStringLiteral("sorted=false") })
                                         ->AsArray();
        QStringList listed;
        QStringList single;
        for (int i = 0; i < list->GetCount(); ++i) {
            Ref<IPlaylistItem> item
                = Factory()->CreatePlaylistItemFromPersistentObject(list->GetItem(i)->AsObject());
            // Depth 4 goes further than one turn of the ring A, B, A, so a difference in where the
            // two ways of loading stop following it would be seen.
            listed << ContentText(item, 4);
            single << ContentText(Get(item->GetDatabaseID().toInt()), 4);
        }
        EXPECT_EQ(listed.join(u' '), single.join(u' '));
        // The first two cases come down to the two items B and X, since the repeated ID and the
        // unknown one add nothing. The last case asks for one.
        EXPECT_EQ(list->GetCount(), ids.size() == 1 ? 1 : 2);
    }
}

// Gives one item a row in each dependent table, by routes where possible and by direct SQL for the
// others, deletes it, and then searches the schema for its ID. A second item that shares a
// container and a campaign table with it has to survive.
TEST_P(ItemRoutesTest, DeleteRemovesEveryTrace)
{
    const int keep
        = Post(NewFile(QStringLiteral("/storages/1/files/keep.mp3"), QStringLiteral("Keep")));
    Ref<IPlaylistItem> item
        = NewFile(QStringLiteral("/storages/1/files/gone.mp3"), QStringLiteral("Gone"));
    item->GetAttributes()->SetValue(QStringLiteral("Album"), QStringLiteral("A"));
    item->SetCuePosition(ptCueIn, 1);
    item->SetIconFilename(QStringLiteral("i.png"));
    Ref<ITrackCueDataItem> track(
        static_cast<ITrackCueDataItem*>(NewObject<TTrackCueDataItem>(Instance())));
    item->GetCueData()->Add(track);
    const int id = Post(item);
    const int container
        = Post(Container(QStringLiteral("Box"), { Reference(id), Reference(keep) }));
    Request(QStringLiteral("PUT"), QStringLiteral("/items/%1/restrictions").arg(id),
        JSONToPersistentStorage(QStringLiteral("{\"Hours\": \"x\"}")));
    ExecSQL(Connection(), QStringLiteral("INSERT INTO folders (name) VALUES ('F')"));
    Request(QStringLiteral("PUT"), QStringLiteral("/items/%1/folders").arg(id),
        JSONToPersistentStorage(QStringLiteral("[\"1\"]")));
    // In these statements %1 is the item to be deleted and %2 the one to be kept. The last row
    // belongs to the kept item and names the deleted one as its reminder, so it has to be handled
    // differently from the rest.
    const QString sql[] = {
        "INSERT INTO playlist (station, subplaylist, slot, pos, item) VALUES (1, 0, '2026-01-01 "
        "10:00:00', 0, %1)",
        "INSERT INTO playlistlog (starttime, station, item) VALUES ('2026-01-01 10:00:00', 1, %1)",
        "INSERT INTO item_campaigns (item, campaign) VALUES (%1, 1)",
        "INSERT INTO item_campaign_stations (item, campaign, station) VALUES (%1, 1, 1)",
        "INSERT INTO item_campaign_regions (item, campaign, region) VALUES (%1, 1, 2)",
        "INSERT INTO item_campaign_entries (item, campaign, weekday, hour, block) VALUES (%1, 1, "
        "1, 2, 3)",
        "INSERT INTO item_campaigns (item, campaign, reminder) VALUES (%2, 2, %1)",
    };
    // Each placeholder is replaced by name. Chained arg() calls would warn of a missing argument
    // for the six statements without a %2.
    for (const QString& s : sql)
        ExecSQL(Connection(),
            QString(s)
                .replace(QStringLiteral("%1"), QString::number(id))
                .replace(QStringLiteral("%2"), QString::number(keep)));

    // The answer to a DELETE is the record of the item that was removed, so it must be read before
    // the rows go.
    Ref<IPersistentObject> answer
        = Request(QStringLiteral("DELETE"), QStringLiteral("/items/%1").arg(id))->AsObject();
    EXPECT_EQ(answer->FindString(QStringLiteral("Title"), QString()), "Gone");

    // Every column that names an item, in every table.
    int checked = 0;
    // The tables and columns come from the database itself, so a table added to the schema later
    // is checked too, provided its column is called item, subitem or reminder. Such a table also
    // needs a row for the deleted item above, otherwise its check passes without proving anything.
    for (const QString& table : fDB->Tables()) {
        for (const QString& column : fDB->Columns(table)) {
            const bool names = column == QLatin1String("item") || column == QLatin1String("subitem")
                || column == QLatin1String("reminder")
                || (table == QLatin1String("items") && column == QLatin1String("idx"));
            if (!names)
                continue;
            ++checked;
            EXPECT_EQ(Count(Connection(),
                          QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2=%3")
                              .arg(table, column)
                              .arg(id)),
                0)
                << table.toStdString() << "." << column.toStdString();
        }
    }
    // Guards the loop itself: if the tables or columns were not found, no check would run and the
    // test would pass for nothing.
    EXPECT_GE(checked, 15);
    // The box held two entries. The deleted one is gone and the kept one remains.
    EXPECT_EQ(Supports<IContainerPlaylistItem>(Get(container))->GetPlaylist()->GetCount(), 1);
    // The reminder was cleared, as the loop showed, but the row around it belongs to the kept item
    // and must still be there.
    EXPECT_EQ(Count(Connection(),
                  QStringLiteral("SELECT COUNT(*) FROM item_campaigns WHERE item=%1").arg(keep)),
        1);
    EXPECT_EQ(RequestError(QStringLiteral("DELETE"), QStringLiteral("/items/%1").arg(id)),
        "The requested resource was not found.");
}

// Content of all regions shares one table, and the position tells them apart: region times 1000000
// plus the place within it, with position 0 for the filler. The first item of region 2 is
// therefore at 2000000. The test covers writing these positions and reading odd ones back.
TEST_P(ItemRoutesTest, RegionContainerKeepsFillerAndRegionsByPosition)
{
    const int x = Post(NewFile(QStringLiteral("/storages/1/files/x.mp3"), QStringLiteral("X")));
    Ref<IPlaylistItem> item = NewItem(QStringLiteral("RegionContainer"), QStringLiteral("Regions"));
    Ref<IRegionContainerPlaylistItem> regions = Supports<IRegionContainerPlaylistItem>(item);
    ASSERT_TRUE(regions);
    regions->SetFiller(NewItem(QStringLiteral("Command"), QStringLiteral("Filler")));
    regions->GetContent(2)->Add(Reference(x));
    // Goes to the store directly instead of posting, so the positions checked below are the work
    // of Insert alone.
    const int id = TItemStore(Instance(), Connection()).Insert(item);
    EXPECT_EQ(Scalar(Connection(),
                  QStringLiteral("SELECT COUNT(*) FROM item_containercontent WHERE item=%1 AND "
                                 "pos IN (0, 2000000)")
                      .arg(id)),
        "2");
    // Further rows: region 2, a position of region 256 and one of region 0.
    SQLStatementPtr insert = Connection()->PrepareStatement(
        QStringLiteral("INSERT INTO item_containercontent (item, pos, xmldata) VALUES (:item, "
                       ":pos, :xmldata)"));
    // 2000003 is in region 2 but leaves a gap after 2000000. 256000000 would be region 256, which
    // does not fit the 8-bit region number and would wrap to 0 if it were cut down. 5 falls in
    // region 0 without being the filler's position.
    for (int pos : { 2 * 1000000 + 3, 256 * 1000000, 5 }) {
        insert->SetIntByName(QStringLiteral("item"), id);
        insert->SetIntByName(QStringLiteral("pos"), pos);
        // These rows have no subitem, so the entry has to be restored from the XML alone. The
        // title carries the position, which tells below which row an entry came from.
        insert->SetMemoByName(QStringLiteral("xmldata"),
            NewItem(QStringLiteral("Silence"), QStringLiteral("At %1").arg(pos))
                ->GetFilteredXML(0));
        insert->ExecuteUpdatePrepared();
    }
    Ref<IRegionContainerPlaylistItem> back = Supports<IRegionContainerPlaylistItem>(
        TItemDict(Instance(), fDB->ServerType, Connection()).LoadItem(QString::number(id)));
    ASSERT_TRUE(back);
    // The stray row at position 5 must not have taken the place of the filler from position 0.
    ASSERT_TRUE(back->GetFiller());
    EXPECT_EQ(back->GetFiller()->GetTitle(), "Filler");
    Ref<IPlaylist> two = back->GetContent(2);
    // The gap between 2000000 and 2000003 is closed on reading: the entries are simply the first
    // and second of the region.
    ASSERT_EQ(two->GetCount(), 2);
    EXPECT_EQ(two->GetItem(0)->GetTitle(), "X");
    EXPECT_EQ(two->GetItem(1)->GetTitle(), "At 2000003");
    // Adds up the entries of the regions from 1 to 255 apart from region 2. The sum must be 0, so
    // the rows at 256000000 and 5 turned up nowhere. The counter is an int because an 8-bit one
    // could never exceed 255 and the loop would not end.
    int others = 0;
    for (int r = 1; r <= 255; ++r)
        others += r == 2 ? 0 : back->GetContent(std::uint8_t(r))->GetCount();
    EXPECT_EQ(others, 0);
}

// A bulk POST is one unit: if one record is refused, those before it must be undone as well.
TEST_P(ItemRoutesTest, BulkUpdateThatFailsChangesNothing)
{
    QList<int> ids;
    for (int i = 0; i < 10; ++i)
        ids << Post(NewFile(
            QStringLiteral("/storages/1/files/%1.mp3").arg(i), QStringLiteral("T%1").arg(i)));
    // The items are read back before they are changed, so their records carry a DatabaseID and the
    // POST updates the existing rows. With iBreakLast the tenth record gets a bad file name, which
    // puts nine good ones in front of the failure.
    const auto bulk = [&](bool iBreakLast) {
        Ref<IPersistentArray> upload = CreatePersistentArray();
        for (int i = 0; i < 10; ++i) {
            Ref<IPlaylistItem> item = Get(ids[i]);
            item->SetTitle(QStringLiteral("New%1").arg(i));
            if (iBreakLast && i == 9)
                item->AsFile()->SetFilename(QStringLiteral("C:\\broken.mp3"));
            upload->Add(RecordOf(item));
        }
        return upload;
    };
    EXPECT_EQ(RequestError(QStringLiteral("POST"), QStringLiteral("/items"), bulk(true)),
        "Invalid filename: C:\\broken.mp3");
    // Zero means that the nine titles before the broken record were rolled back. Checking before
    // the good upload matters, since that writes the same titles.
    EXPECT_EQ(
        Count(Connection(), QStringLiteral("SELECT COUNT(*) FROM items WHERE title LIKE 'New%'")),
        0);
    Request(QStringLiteral("POST"), QStringLiteral("/items"), bulk(false));
    EXPECT_EQ(
        Count(Connection(), QStringLiteral("SELECT COUNT(*) FROM items WHERE title LIKE 'New%'")),
        10);
    EXPECT_EQ(Get(ids[3])->GetTitle(), "New3");

    // The type of many items at once.
    const Ref<IPersistentStorage> two
        = JSONToPersistentStorage(QStringLiteral("[\"%1\", \"%2\"]").arg(ids[0]).arg(ids[1]));
    Request(QStringLiteral("POST"), QStringLiteral("/items"), two,
        { QStringLiteral("settype=Jingle") });
    EXPECT_EQ(
        Count(Connection(), QStringLiteral("SELECT COUNT(*) FROM items WHERE type='Jingle'")), 2);
    // "None" removes the type: the column goes back to NULL and does not hold the word.
    Request(
        QStringLiteral("POST"), QStringLiteral("/items"), two, { QStringLiteral("settype=None") });
    EXPECT_EQ(
        Scalar(Connection(), QStringLiteral("SELECT type FROM items WHERE idx=%1").arg(ids[0])),
        "<null>");
}

// Keeps the dictionary from asking the database item by item. Loading one item and loading a
// thousand must take the same number of statements; a query added inside a loop over items would
// break this at once.
TEST_P(ItemRoutesTest, DictionaryUsesAFixedNumberOfStatements)
{
    const int first = InsertPlainItems(1000);
    const auto statements = [&](int iCount) {
        QList<int> ids;
        for (int i = 0; i < iCount; ++i)
            ids << first + i;
        const QString table = IDTable(ids);
        // The counting connection wraps the real one and is put in after the ID table is filled,
        // so the inserts of that table are not counted, just the statements of the dictionary.
        auto counting = std::make_shared<TCountingConnection>(Connection());
        TItemDict dict(Instance(), fDB->ServerType, counting);
        const TPlaylistItemDict items = dict.LoadItemDict(table, true);
        EXPECT_EQ(int(items.size()), iCount);
        return counting->Count;
    };
    const int one = statements(1);
    EXPECT_EQ(statements(1000), one);
    // The expansion of the MySQL dialects takes a second table.
    EXPECT_LE(one, 14);
}

// One bad row must not spoil the loading of the others. It is replaced by an item that says what
// went wrong and still carries the ID, so the list stays complete.
TEST_P(ItemRoutesTest, UnrestorableRowBecomesAnErrorItem)
{
    QList<int> ids;
    for (int i = 0; i < 3; ++i)
        ids << Post(NewFile(
            QStringLiteral("/storages/1/files/%1.mp3").arg(i), QStringLiteral("T%1").arg(i)));
    // The XML breaks off in the middle of a tag, so it cannot be parsed.
    ExecSQL(Connection(),
        QStringLiteral("UPDATE items SET xmldata='<PlaylistItem Class=\"File\"><Tit' WHERE idx=%1")
            .arg(ids[1]));
    // The second kind of damage: without XML the class has to come from xmltype, and no class of
    // that name is registered.
    ExecSQL(Connection(),
        QStringLiteral("UPDATE items SET xmldata=NULL, xmltype='NoSuchKind' WHERE idx=%1")
            .arg(ids[2]));
    TItemDict dict(Instance(), fDB->ServerType, Connection());
    const TPlaylistItemDict items = dict.LoadItemDict(IDTable(ids), false);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items.at(ids[0]).Item->GetTitle(), "T0");
    for (int broken : { ids[1], ids[2] }) {
        const Ref<IPlaylistItem> item = items.at(broken).Item;
        EXPECT_TRUE(Supports<IErrorPlaylistItem>(item));
        // Just the start of the title is compared, because the text after the colon depends on the
        // cause, and the two rows fail for different reasons.
        EXPECT_TRUE(
            item->GetTitle().startsWith(QStringLiteral("Unable to restore item %1: ").arg(broken)))
            << item->GetTitle().toStdString();
        EXPECT_EQ(item->GetDatabaseID(), QString::number(broken));
    }
}

// The list of the IDs in iTable as the server sends it: made as text.
std::string ListAsText(TItemDict& ioDict, const QString& iTable, TItemListOptions iOptions)
{
    // The options come in by value, so setting AsText here does not change the caller's copy,
    // which goes on to be used for lists of records.
    iOptions.AsText = true;
    return PersistentStorageToJSONUtf8(ioDict.ServeItemList(iTable, iOptions), true).toStdString();
}

// Sets up one item with everything a station can add to it, one with a play after the chosen time,
// and a container played before it but never scheduled. The list must give each the members it has
// and leave out the others entirely.
TEST_P(ItemRoutesTest, ItemListsCarryThePerStationMembers)
{
    // The titles run against the artists: "b" belongs to Zed and "a" to abc. An order by title
    // alone would be noticed.
    const int zed = Post(NewFile(QStringLiteral("/storages/1/files/z.mp3"), QStringLiteral("b")));
    Ref<IPlaylistItem> abcItem
        = NewFile(QStringLiteral("/storages/1/files/a.mp3"), QStringLiteral("a"));
    abcItem->SetArtist(QStringLiteral("abc"));
    const int abc = Post(abcItem);
    ExecSQL(Connection(), QStringLiteral("UPDATE items SET artist='Zed' WHERE idx=%1").arg(zed));
    const int inner
        = Post(NewFile(QStringLiteral("/storages/1/files/i.mp3"), QStringLiteral("inner")));
    const int box = Post(Container(QStringLiteral("box"), { Reference(inner) }));
    ExecSQL(Connection(), QStringLiteral("INSERT INTO folders (name) VALUES ('Rock')"));
    ExecSQL(Connection(), QStringLiteral("INSERT INTO folders (name) VALUES ('Pop')"));
    Request(QStringLiteral("PUT"), QStringLiteral("/items/%1/folders").arg(zed),
        JSONToPersistentStorage(QStringLiteral("[\"1\", \"2\"]")));
    // One letter per hour of the week.
    const QString hours = QString(84, QLatin1Char('1')) + QString(84, QLatin1Char('0'));
    Request(QStringLiteral("PUT"), QStringLiteral("/items/%1/restrictions").arg(zed),
        JSONToPersistentStorage(
            QStringLiteral("{\"Hours\": \"%1\", \"NotBefore\": \"2026-02-01T00:00:00\"}")
                .arg(hours)));
    // The rows lie on both sides of the slot, 10:00, chosen below. For station 1 the item is
    // scheduled at 09:00 and 11:00 and was played at 09:10. The rows of station 2 at 08:00 and
    // 08:10 belong to someone else's schedule.
    const char* const plays[] = {
        "INSERT INTO playlist (station, subplaylist, slot, pos, item) VALUES (1, 0, '2026-03-01 "
        "09:00:00', 0, %1)",
        "INSERT INTO playlist (station, subplaylist, slot, pos, item) VALUES (1, 0, '2026-03-01 "
        "11:00:00', 0, %1)",
        "INSERT INTO playlist (station, subplaylist, slot, pos, item) VALUES (2, 0, '2026-03-01 "
        "08:00:00', 0, %1)",
        "INSERT INTO playlistlog (starttime, station, item) VALUES ('2026-03-01 09:10:00', 1, %1)",
        "INSERT INTO playlistlog (starttime, station, item) VALUES ('2026-03-01 08:10:00', 2, %1)",
    };
    for (const char* s : plays)
        ExecSQL(Connection(), QString::fromLatin1(s).arg(zed));
    // The box was played before the slot and has no playlist rows; abc was played only
    // after it.
    ExecSQL(Connection(),
        QStringLiteral("INSERT INTO playlistlog (starttime, station, item) VALUES ('2026-03-01 "
                       "07:00:00', 1, %1)")
            .arg(box));
    ExecSQL(Connection(),
        QStringLiteral("INSERT INTO playlistlog (starttime, station, item) VALUES ('2026-03-01 "
                       "10:30:00', 1, %1)")
            .arg(abc));

    TItemDict dict(Instance(), fDB->ServerType, Connection());
    TItemListOptions options;
    options.Sorted = true;
    options.Station = 1;
    // This moment divides past from future for the members of the list: the last use and last play
    // are looked for before it, the next use after it.
    options.Slot = EncodeDateTime(2026, 3, 1, 10);
    // Each engine's date-times read back to the second as stored.
    ExecSQL(Connection(),
        QStringLiteral("UPDATE items SET created='2026-01-02 03:04:05' WHERE idx=%1").arg(zed));
    // Listed twice; the content of the box is no entry of its own, and a row of no ID
    // names no item.
    const QString listed = IDTable({ abc, zed, zed, box });
    ExecSQL(Connection(), QStringLiteral("INSERT INTO %1 (idx) VALUES (NULL)").arg(listed));
    Ref<IPersistentArray> list = dict.ServeItemList(listed, options);
    // Five rows name three items: abc, zed twice, the box, and one NULL. The item inside the box
    // was not asked for and is not listed by itself.
    ASSERT_EQ(list->GetCount(), 3);
    QStringList artists;
    for (int i = 0; i < 3; ++i)
        artists << list->GetItem(i)->AsObject()->FindString(QStringLiteral("Artist"), QString());
    // The box has no artist and comes first. "Zed" comes before "abc" because capitals sort before
    // small letters by character code; an order taken from a collation of the database that
    // ignores case would put them the other way round.
    EXPECT_EQ(artists, QStringList({ "", "Zed", "abc" }));
    Ref<IPersistentObject> z = list->GetItem(1)->AsObject();
    EXPECT_EQ(z->FindString(QStringLiteral("LastUse"), QString()), "2026-03-01T09:00:00");
    EXPECT_EQ(z->FindString(QStringLiteral("NextUse"), QString()), "2026-03-01T11:00:00");
    EXPECT_EQ(z->FindString(QStringLiteral("LastPlayed"), QString()), "2026-03-01T09:10:00");
    EXPECT_EQ(z->FindObjectOrEmpty(QStringLiteral("Restrictions"))->AsJSon(),
        QStringLiteral("{\"Hours\":\"%1\",\"NotBefore\":\"2026-02-01T00:00:00\"}").arg(hours));
    // Folders are ordered by name, not by ID: Pop has ID 2 but comes before Rock with ID 1.
    EXPECT_EQ(z->FindArrayOrEmpty(QStringLiteral("Folders"))->AsJSon(),
        "[{\"ID\":\"2\",\"Name\":\"Pop\"},{\"ID\":\"1\",\"Name\":\"Rock\"}]");
    // The play of abc was at 10:30, after the slot, so there is no last play. The member is
    // missing altogether instead of being empty.
    EXPECT_FALSE(list->GetItem(2)->AsObject()->HasName(QStringLiteral("LastUse")));
    EXPECT_FALSE(list->GetItem(2)->AsObject()->HasName(QStringLiteral("LastPlayed")));
    Ref<IPersistentObject> b = list->GetItem(0)->AsObject();
    EXPECT_EQ(b->FindString(QStringLiteral("LastPlayed"), QString()), "2026-03-01T07:00:00");
    EXPECT_FALSE(b->HasName(QStringLiteral("LastUse")));
    EXPECT_FALSE(b->HasName(QStringLiteral("NextUse")));
    EXPECT_FALSE(z->FindString(QStringLiteral("Created"), QString()).isEmpty());
    EXPECT_EQ(z->FindString(QStringLiteral("Created"), QString()), "2026-01-02T03:04:05");
    // The server's answer, the list as text, holds the same members in the same places:
    // those of the records written from the rows as well as those of the box's.
    EXPECT_EQ(ListAsText(dict, IDTable({ abc, zed, box }), options),
        PersistentStorageToJSONUtf8(list, true).toStdString());

    // No item of the list has this ID, so the filter leaves nothing. It is cleared again before
    // the limit is tried on the same options.
    options.FilterID = QStringLiteral("999");
    EXPECT_EQ(dict.ServeItemList(IDTable({ abc, zed }), options)->GetCount(), 0);
    options.FilterID.clear();
    options.Limit = 2;
    EXPECT_EQ(dict.ServeItemList(IDTable({ abc, zed, box }), options)->GetCount(), 2);
}

// A folder's list carries what the list of its items' IDs carries, record for record and
// member for member, whether the folder holds a container or not (on MySQL a folder of no
// container is read without a work table).
TEST_P(ItemRoutesTest, AFolderListCarriesWhatTheListOfItsIDsCarries)
{
    // Built with attributes, markers, an icon and cue data, so that the comparison of the two
    // lists covers each of these dependent tables.
    Ref<IPlaylistItem> rich = NewFile(QStringLiteral("/storages/1/files/r.mp3"), "Rich");
    rich->SetArtist(QStringLiteral("Art"));
    rich->SetCuePosition(ptCueIn, 1.5);
    rich->SetCuePosition(ptOutro, 170.25);
    rich->GetAttributes()->SetValue(QStringLiteral("Album"), QStringLiteral("Blue"));
    rich->GetAttributes()->SetValue(QStringLiteral("Year"), QStringLiteral("1999"));
    rich->SetIconFilename(QStringLiteral("icon.png"));
    AddTrack(rich);
    const int richID = Post(rich);
    const int plain = Post(NewFile(QStringLiteral("/storages/1/files/p.mp3"), "Plain"));
    const int inner = Post(NewFile(QStringLiteral("/storages/1/files/i.mp3"), "Inner"));
    const int box = Post(Container(QStringLiteral("Box"), { Reference(inner) }));
    ExecSQL(Connection(), QStringLiteral("INSERT INTO folders (name) VALUES ('Rock'), ('Pop')"));
    // The box in Pop alone, its content in no folder; Plain in both.
    ExecSQL(Connection(),
        QStringLiteral("INSERT INTO item_folders (item, folder) VALUES (%1, 1), (%2, 1), (%2, 2), "
                       "(%3, 2)")
            .arg(richID)
            .arg(plain)
            .arg(box));
    ExecSQL(Connection(),
        QStringLiteral("INSERT INTO item_restrictions (item, station, not_before) VALUES (%1, 1, "
                       "'2026-02-01 00:00:00')")
            .arg(plain));
    ExecSQL(Connection(),
        QStringLiteral("INSERT INTO playlistlog (starttime, station, item) VALUES ('2026-03-01 "
                       "09:10:00', 1, %1)")
            .arg(richID));
    // A fixed time makes the answers independent of the clock. It lies after the play at 09:10,
    // which is why LastPlayed is expected below.
    const QString time = QStringLiteral("time=2026-03-01T10:00:00");
    // The two ways of asking differ in this one parameter alone; icons and time are the same, so a
    // difference in the text comes from how the items were selected.
    const auto list = [&](const QString& iWhich) {
        return Request(QStringLiteral("GET"), QStringLiteral("/items"), {},
            { iWhich, QStringLiteral("icons=true"), time })
            ->AsJSon();
    };
    // The IDs each folder is expected to hold. Folder 1 has plain files alone, and folder 2 has
    // the box, so both kinds of folder are read.
    const struct {
        int Folder;
        QList<int> IDs;
    } cases[] = { { 1, { richID, plain } }, { 2, { plain, box } } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Folder);
        QStringList ids;
        for (int id : c.IDs)
            ids << QString::number(id);
        const QString folder = list(QStringLiteral("folder=%1").arg(c.Folder));
        EXPECT_EQ(folder, list(QStringLiteral("ids=") + ids.join(u',')));
        // Two empty or equally incomplete answers would also be equal, so the number of records is
        // checked too.
        EXPECT_EQ(JSONToPersistentStorage(folder)->AsArray()->GetCount(), c.IDs.size());
    }
    const QString rock = list(QStringLiteral("folder=1"));
    // Proves for the same reason that the compared text really holds the dependent data. The last
    // entry shows that a folder's list still names the other folders of an item, sorted by name.
    for (const char* member : { "\"Album\":\"Blue\"", "\"Part 2\"", "icon.png",
             "\"LastPlayed\":\"2026-03-01T09:10:00\"", "\"NotBefore\":\"2026-02-01T00:00:00\"",
             "{\"ID\":\"2\",\"Name\":\"Pop\"},{\"ID\":\"1\",\"Name\":\"Rock\"}" })
        EXPECT_TRUE(rock.contains(QLatin1String(member))) << member << rock.toStdString();
    // The inner item is in no folder, so its title can come just from the content of the box.
    EXPECT_TRUE(list(QStringLiteral("folder=2")).contains(QStringLiteral("Inner")));
}

// A list hands most items over as soon as their rows are read, and keeps those a
// container holds or is until the content is in: either way its records are those the
// dictionary makes, with the icons, cue data, attributes and markers of their own rows.
// A long list reads its members otherwise than a short one (see TItemDict): the same items
// carry the same folders, by name, and date-times in both.
TEST_P(ItemRoutesTest, LongAndShortListsCarryTheSameMembers)
{
    // Enough rows to have the list read in the way meant for long ones, while the three-row list
    // takes the way for short ones.
    const int first = InsertPlainItems(1100);
    ExecSQL(Connection(),
        QStringLiteral("UPDATE items SET created='2026-01-02 03:04:05' WHERE idx=%1").arg(first));
    // A folder no listed item is in comes first by name.
    for (const char* name : { "Rock", "Pop", "Aaa" })
        ExecSQL(Connection(),
            QStringLiteral("INSERT INTO folders (name) VALUES ('%1')").arg(QLatin1String(name)));
    // The first item is in Rock and Pop, the second in Pop and the third in none, which gives two
    // folders, one and an empty array to compare.
    ExecSQL(Connection(),
        QStringLiteral("INSERT INTO item_folders (item, folder) VALUES (%1, 1), (%1, 2), (%2, 2)")
            .arg(first)
            .arg(first + 1));
    TItemDict dict(Instance(), fDB->ServerType, Connection());
    TItemListOptions options;
    // Unsorted, because the checks go by place: the first three entries of both lists have to be
    // the first three IDs.
    options.Sorted = false;
    options.Station = 1;
    // Puts the folders and the creation time of one record into a single text, so one comparison
    // covers both and a failure shows both.
    const auto members = [&](const Ref<IPersistentArray>& iList, int iAt) {
        Ref<IPersistentObject> record = iList->GetItem(iAt)->AsObject();
        return (record->FindArrayOrEmpty(QStringLiteral("Folders"))->AsJSon() + u' '
            + record->FindString(QStringLiteral("Created"), QString()))
            .toStdString();
    };
    const std::string expected[] = {
        "[{\"ID\":\"2\",\"Name\":\"Pop\"},{\"ID\":\"1\",\"Name\":\"Rock\"}] 2026-01-02T03:04:05",
        "[{\"ID\":\"2\",\"Name\":\"Pop\"}] 2026-01-01T00:00:00",
        "[] 2026-01-01T00:00:00",
    };
    QList<int> all;
    for (int i = 0; i < 1100; ++i)
        all << first + i;
    const Ref<IPersistentArray> shortList = dict.ServeItemList(IDTable(all.mid(0, 3)), options);
    const Ref<IPersistentArray> longList = dict.ServeItemList(IDTable(all), options);
    ASSERT_EQ(shortList->GetCount(), 3);
    ASSERT_EQ(longList->GetCount(), 1100);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(members(shortList, i), expected[i]) << i;
        EXPECT_EQ(members(longList, i), expected[i]) << i;
    }
    EXPECT_EQ(ListAsText(dict, IDTable(all), options),
        PersistentStorageToJSONUtf8(longList, true).toStdString());
}

// A list long enough for PostgreSQL to read it on two sessions at once (see
// ISQLConnection::ExecuteQueriesBeside) lists what one session lists: in a transaction of
// read-committed isolation it reads on one. The first rich item's rows are among the earlier
// half of the item rows, the second's among the later, which the second session reads where
// the list has no container content.
TEST_P(ItemRoutesTest, ALongListReadOnTwoSessionsListsWhatOneSessionLists)
{
    const bool pg = fDB->ServerType == stPG;
    // The two rich items differ in title and file name alone. One is posted before the plain rows
    // and one after them, so their IDs lie at opposite ends of the list.
    const auto rich = [&](const char* iTitle) {
        Ref<IPlaylistItem> file = NewFile(
            QStringLiteral("/storages/1/files/%1.mp3").arg(QLatin1String(iTitle)), iTitle);
        file->SetArtist(QStringLiteral("Art"));
        file->SetCuePosition(ptCueIn, 1.5);
        file->SetCuePosition(ptCueOut, 170.25);
        file->GetAttributes()->SetValue(QStringLiteral("Year"), QStringLiteral("1999"));
        file->SetIconFilename(QStringLiteral("icon.png"));
        AddTrack(file);
        return Post(file);
    };
    const int earlier = rich("Earlier");
    const int first = InsertPlainItems(2100);
    const int later = rich("Later");
    const int box = Post(Container(QStringLiteral("box"), { Reference(later) }));
    ExecSQL(Connection(),
        QStringLiteral("INSERT INTO item_attributes (item, name, value) SELECT idx, 'Album', "
                       "'Blue' FROM items WHERE idx >= %1 AND idx % 3 = 0")
            .arg(first));
    ExecSQL(Connection(), QStringLiteral("INSERT INTO folders (name) VALUES ('Rock'), ('Pop')"));
    // 1 + idx % 2 picks the folder: ID 14 goes to folder 1 and ID 21 to folder 2. Keep the space
    // after the percent sign, since "%2" without it would be taken by arg() as a placeholder. The
    // two rich items are put in a folder whatever their IDs are.
    ExecSQL(Connection(),
        QStringLiteral("INSERT INTO item_folders (item, folder) SELECT idx, 1 + idx % 2 FROM "
                       "items WHERE idx % 7 = 0 OR idx = %1 OR idx = %2")
            .arg(earlier)
            .arg(later));
    // The other sessions of the database that hold a transaction open.
    const QString holding = QStringLiteral(
        "SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() AND state = "
        "'idle in transaction' AND pid <> pg_backend_pid()");
    // Once without the container, as text, and once with it, as records, so both forms of the
    // answer are read beside a second session.
    const struct {
        bool WithBox;
        bool AsText;
    } cases[] = { { false, true }, { true, false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.WithBox);
        // Filled by a single INSERT ... SELECT, because IDTable would send over two thousand
        // statements. The shared counter is raised here so that names stay unique.
        const QString table = QStringLiteral("ids%1").arg(++fTables);
        ExecSQL(Connection(), QStringLiteral("CREATE TABLE %1 (idx INT)").arg(table));
        ExecSQL(Connection(),
            QStringLiteral("INSERT INTO %1 (idx) SELECT idx FROM items%2")
                .arg(table, c.WithBox ? QString() : QStringLiteral(" WHERE idx <> %1").arg(box)));
        TItemListOptions options;
        options.Sorted = true;
        options.WithIcons = true;
        options.Station = 1;
        options.AsText = c.AsText;
        // Reads the list in a transaction of the given isolation level and reports how many other
        // sessions held one open. The level is set before the transaction begins, and the sessions
        // are counted before the commit, as the second one is finished with it.
        const auto list = [&](TSQLIsolationLevel iLevel, int& oHolding) {
            Connection()->SetIsolationLevel(iLevel);
            Connection()->BeginTransaction();
            // As the list routes say of theirs: a second session sees nothing a
            // transaction writes itself.
            Connection()->DeclareReadOnly();
            TItemDict dict(Instance(), fDB->ServerType, Connection());
            const Ref<IPersistentArray> items = dict.ServeItemList(table, options);
            // 2102 is the two rich items and the 2100 plain rows; the box makes one more.
            EXPECT_EQ(items->GetCount(), 2102 + (c.WithBox ? 1 : 0));
            oHolding = pg ? Count(Connection(), holding) : 0;
            Connection()->CommitTransaction();
            Connection()->SetIsolationLevel(ilSerializable);
            return items->AsJSon();
        };
        int alone = -1;
        int beside = -1;
        // The read-committed run stays on one session and is the reference; the serializable run
        // may use two. Nothing is written in between, so the texts must be equal.
        const QString one = list(ilReadCommitted, alone);
        const QString two = list(ilSerializable, beside);
        EXPECT_EQ(two, one);
        EXPECT_TRUE(one.contains(QStringLiteral("Part 2")));
        if (pg) {
            // Without this the comparison could pass although both runs used one session. The
            // final count shows that the second session's transaction ended with the first.
            EXPECT_EQ(alone, 0);
            EXPECT_EQ(beside, 1);
            EXPECT_EQ(Count(Connection(), holding), 0);
        }
    }
}

// Compares records from ServeItemList with those of LoadItemDict for the same items. The IDs are
// given to the two in different order, so the records are matched by ID and not by place.
TEST_P(ItemRoutesTest, ListRecordsAreTheDictionarysRecords)
{
    Ref<IPlaylistItem> file = NewFile(QStringLiteral("/storages/1/files/a.mp3"), "Song");
    file->SetArtist(QStringLiteral("b"));
    file->SetCuePosition(ptCueIn, 1.5);
    file->GetAttributes()->SetValue(QStringLiteral("Album"), QStringLiteral("Blue"));
    file->SetIconFilename(QStringLiteral("icon.png"));
    AddTrack(file);
    const int song = Post(file);
    const int inner = Post(NewFile(QStringLiteral("/storages/1/files/i.mp3"), "inner"));
    const int box = Post(Container(QStringLiteral("box"), { Reference(inner) }));
    const int other = Post(NewFile(QStringLiteral("/storages/1/files/o.mp3"), "other"));

    TItemDict dict(Instance(), fDB->ServerType, Connection());
    const TPlaylistItemDict items = dict.LoadItemDict(IDTable({ song, inner, box, other }), true);
    TItemListOptions options;
    options.Sorted = true;
    options.WithIcons = true;
    options.Station = 1;
    Ref<IPersistentArray> list = dict.ServeItemList(IDTable({ other, box, song, inner }), options);
    ASSERT_EQ(list->GetCount(), 4);
    QStringList titles;
    for (int i = 0; i < list->GetCount(); ++i) {
        Ref<IPersistentObject> record = list->GetItem(i)->AsObject();
        titles << record->FindString(QStringLiteral("Title"), QString());
        const int id = record->FindString(QStringLiteral("DatabaseID"), QString()).toInt();
        ASSERT_TRUE(items.count(id)) << id;
        EXPECT_EQ(record->AsJSon(true), items.at(id).Obj->AsJSon(true));
    }
    // Three items have no artist and are ordered by title among themselves. "Song" has the artist
    // "b" and so comes last.
    EXPECT_EQ(titles, QStringList({ "box", "inner", "other", "Song" }));
    // As text too, where the items that an icon, cue data or a container needs are made
    // once their rows are written.
    EXPECT_EQ(ListAsText(dict, IDTable({ other, box, song, inner }), options),
        PersistentStorageToJSONUtf8(list, true).toStdString());
    // Content that is not asked for comes in its container only; an ID asked for twice
    // is listed once.
    list = dict.ServeItemList(IDTable({ box, box }), options);
    // The box was asked for twice and its content not at all: one record results, with the inner
    // item inside it.
    ASSERT_EQ(list->GetCount(), 1);
    EXPECT_EQ(list->GetItem(0)->AsObject()->AsJSon(true), items.at(box).Obj->AsJSon(true));
    // Looks into the record itself, since two records that both lacked the icon, the cue data or
    // the attributes would have compared equal above.
    const Ref<IPersistentObject> record = items.at(song).Obj;
    EXPECT_EQ(record->FindString(QStringLiteral("IconFilename"), QString()), "icon.png");
    EXPECT_TRUE(record->HasName(QStringLiteral("CueData")));
    EXPECT_EQ(
        record->FindObjectOrEmpty(QStringLiteral("Attributes"))->AsJSon(), "{\"Album\":\"Blue\"}");
}

// The records of a list are made from the rows where an item is a plain file (see
// TItemRowRecord) and from the item elsewhere: either way each is the record the item's
// Save gives, member for member and in the same order, whatever its row holds. The
// dictionary's own records (LoadItemDict) always come from the item.
TEST_P(ItemRoutesTest, ListRecordsFromRowsAreTheItemsRecords)
{
    // The records handed over as they are made, without the check of every one.
    TItemDict::SetRecordCheck(false);
    // The switch is static and so outlives this test. The destructor turns the check on again on
    // every way out of the test body, including the early return of a failed ASSERT.
    struct TCheckAgain {
        ~TCheckAgain() { TItemDict::SetRecordCheck(true); }
    } checkAgain;
    // Each of these lambdas makes a new item per call, so cases that share one do not share an
    // object.
    const auto full = [&] {
        Ref<IPlaylistItem> file = NewFile(QStringLiteral("/storages/2/files/x/y.mp3"), "Full");
        file->SetArtist(QStringLiteral("Artist \u00e9"));
        file->SetComment(QStringLiteral("line 1\r\nline 2"));
        file->SetItemType(pitMusic);
        file->SetDuration(181.5);
        file->SetExternalID(QStringLiteral("ext-1"));
        file->SetOptions(TPlaylistItemOptions { pioNoLogging, pioAutoReload });
        file->SetEndType(QStringLiteral("Fade"));
        file->SetFadeDuration(2.5);
        file->SetAmplification(-3);
        file->SetCuePosition(ptCueIn, 1.5);
        file->SetCuePosition(ptOutro, 170.25);
        file->SetCuePosition(ptCueOut, 175);
        file->AsFile()->SetLevel(ltPeak, -1.5);
        file->AsFile()->SetLevel(ltLoudness, -14.25);
        // Year is set before Album, so the order the attributes were set in differs from the order
        // by name. The value "a=b" holds the sign that separates name and value in a list of
        // strings.
        file->GetAttributes()->SetValue(QStringLiteral("Year"), QStringLiteral("1999"));
        file->GetAttributes()->SetValue(QStringLiteral("Album"), QStringLiteral("a=b"));
        return file;
    };
    // The tempo and pitch are kept in the XML data as well.
    const auto withXML = [&] {
        Ref<IPlaylistItem> file = NewFile(QStringLiteral("/storages/1/files/b.mp3"), "XML");
        file->SetTempo(1.25);
        file->SetPitch(-2);
        return file;
    };
    const auto colored = [&] {
        Ref<IPlaylistItem> file = NewFile(QStringLiteral("/storages/1/files/c.mp3"), "Colour");
        file->SetColor(RGBColor(0x12, 0x34, 0x56));
        return file;
    };
    const auto iconed = [&] {
        Ref<IPlaylistItem> file = NewFile(QStringLiteral("/storages/1/files/i.mp3"), "Icon");
        file->SetIconFilename(QStringLiteral("icon.png"));
        return file;
    };
    const auto cued = [&] {
        Ref<IPlaylistItem> file = NewFile(QStringLiteral("/storages/1/files/t.mp3"), "Cued");
        AddTrack(file);
        return file;
    };
    const auto stream = [&] {
        Ref<IPlaylistItem> item = NewItem(QStringLiteral("Stream"), QStringLiteral("Radio"));
        Supports<IStreamPlaylistItem>(item)->SetURL(QStringLiteral("http://example.org/live"));
        return item;
    };
    const auto plain = [&] { return NewFile(QStringLiteral("/storages/1/files/p.mp3"), "Plain"); };
    // Every kind of character the text writer escapes or encodes.
    const auto escaped = [&] {
        Ref<IPlaylistItem> file = NewFile(QStringLiteral("/storages/1/files/q\"u/o.mp3"),
            QStringLiteral("Tab\there \"q\" back\\slash a/b \u0001\u007f"));
        file->SetArtist(QString::fromUtf8("\xF0\x9F\x8E\xB5 \xC3\xBCn\xE2\x82\xAC"));
        // JSON has short escapes for the first four characters, while U+001F needs the numeric
        // form. U+2028 may stand in JSON unescaped, so what counts is that both writers treat it
        // alike.
        file->SetComment(QStringLiteral("\b\f\n\r\u001f\u2028"));
        file->GetAttributes()->SetValue(QStringLiteral("K\"ey"), QStringLiteral("v\\al"));
        return file;
    };
    // Attribute texts that JSON escapes or carries as they are, where MySQL brings the
    // attributes along with the row as one JSON object.
    const auto attributed = [&] {
        Ref<IPlaylistItem> file = NewFile(QStringLiteral("/storages/1/files/j.mp3"), "Attributes");
        Ref<IStrings> attributes = file->GetAttributes();
        attributes->SetValue(QStringLiteral("Tab\tname"), QStringLiteral("line 1\nline 2\r\n"));
        attributes->SetValue(QStringLiteral("Controls"), QStringLiteral("\u0001\u001f\b\f\u007f"));
        attributes->SetValue(QStringLiteral("Wide"),
            QString::fromUtf8("\xF0\x9F\x8E\xB5 \xE2\x80\xA8 \xC3\xBC a/b"));
        // Quotes and back slashes in the name as well as the value: an escape that is missing or
        // applied twice on either side would change the text.
        attributes->SetValue(QStringLiteral("Quoted \"name\""), QStringLiteral("\"\\\"\\"));
        return file;
    };
    // Each case: the item posted, then what is changed in its rows (%1: its ID), and on
    // the engines whose names keep their letter case, more.
    struct TCase {
        const char* Name;
        std::function<Ref<IPlaylistItem>()> Make;
        std::vector<const char*> Changes;
        std::vector<const char*> CaseChanges = {};
    };
    // Most cases start from the same plain file and change a little in its rows, so a mismatch
    // points to what was changed; the name is printed with it. No expected values are given,
    // because the dictionary reads the same rows and its record is the measure.
    const TCase cases[] = {
        { "every row field", full, {} },
        { "nothing but the file", plain, {} },
        { "columns of NULL", plain,
            { "UPDATE items SET title=NULL, artist=NULL, totalduration=NULL, comment=NULL, "
              "type=NULL, endtype=NULL, externalid=NULL, options=NULL WHERE idx=%1" } },
        { "a network address", plain,
            { "UPDATE items SET storage=NULL, filename='https://example.org/a b.mp3' WHERE "
              "idx=%1" } },
        { "back slashes in the path", plain,
            { "UPDATE items SET filename='a\\b\\c.mp3' WHERE idx=%1" } },
        { "durations near the stored step", plain,
            { "UPDATE items SET totalduration=0.0004 WHERE idx=%1",
                "INSERT INTO item_cuemarkers (item, type, value) VALUES (%1, 'CueIn', 0.0004), "
                "(%1, 'FadeOut', 12.34567), (%1, 'StartNext', -5)" } },
        { "markers of unknown and odd-cased types", plain,
            { "UPDATE items SET totalduration=200 WHERE idx=%1",
                "INSERT INTO item_cuemarkers (item, type, value) VALUES (%1, 'Bogus', 3), "
                "(%1, 'cueout', 150), (%1, 'Preroll', 2)" } },
        { "a type of another case and an unknown one", plain,
            { "UPDATE items SET type='music', options='pioNoLogging,pioUnknownOption' WHERE "
              "idx=%1" } },
        { "attributes that differ in case only", plain,
            { "INSERT INTO item_attributes (item, name, value) VALUES (%1, 'album', 'x'), "
              "(%1, 'Empty', '')" },
            { "INSERT INTO item_attributes (item, name, value) VALUES (%1, 'Album', 'y')" } },
        { "one attribute", plain,
            { "INSERT INTO item_attributes (item, name, value) VALUES (%1, 'Album', 'Blue')" } },
        { "one attribute of no value", plain,
            { "INSERT INTO item_attributes (item, name, value) VALUES (%1, 'Mood', '')" } },
        { "one attribute with = in its name", plain,
            { "INSERT INTO item_attributes (item, name, value) VALUES (%1, 'a=b', 'c')" } },
        { "levels of zero and numbers that are no setting", plain,
            { "UPDATE items SET level_peak=0, level_truepeak=-1000, fadeduration=0, "
              "amplification=0, tempo=0, pitch=0 WHERE idx=%1" } },
        { "texts that take escapes", escaped, {} },
        { "attribute texts that take escapes", attributed,
            { "INSERT INTO item_cuemarkers (item, type, value) VALUES (%1, 'CueIn', 0.0000004), "
              "(%1, 'FadeOut', 12345678901234567890), (%1, 'CueOut', -0.0)" } },
        { "an attribute of NULL", plain,
            { "INSERT INTO item_attributes (item, name, value) VALUES (%1, 'Album', NULL), "
              "(%1, 'Year', '1999')" } },
        { "numbers of far magnitudes", plain,
            { "UPDATE items SET amplification=0.0000001, fadeduration=123456789012345678, "
              "totalduration=1234.56789012345678, level_loudness=-0.000123456789 WHERE "
              "idx=%1" } },
        { "tempo and pitch in the row only", plain,
            { "UPDATE items SET tempo=1.5, pitch=-0.25 WHERE idx=%1" } },
        { "XML data", withXML, {} },
        { "a colour", colored, {} },
        { "an icon", iconed, {} },
        { "cue data", cued, {} },
        { "a stream", stream, {} },
        { "an item of no known class", plain,
            { "UPDATE items SET xmltype='NoSuchClass' WHERE idx=%1" } },
    };
    QList<int> ids;
    for (const TCase& c : cases) {
        // The item is posted in good order and its rows are changed afterwards, which lets a case
        // hold values that the POST did not write. arg() fills in each %1 of a statement, so one
        // with several rows needs a single call.
        const int id = Post(c.Make());
        ASSERT_GT(id, 0) << c.Name;
        for (const char* change : c.Changes)
            ExecSQL(Connection(), QString::fromUtf8(change).arg(id));
        // Where names compare without regard to case, "Album" would count as the same name as the
        // "album" already there, so the second row is left out on MySQL.
        if (fDB->ServerType != stMySQL)
            for (const char* change : c.CaseChanges)
                ExecSQL(Connection(), QString::fromUtf8(change).arg(id));
        // IDs are collected in the order of the cases. The lookup of a case's name by its place
        // below depends on this.
        ids << id;
    }
    // A container holds one of the plain ones: that one waits for the content, the others
    // are done as their rows are read.
    ids << Post(Container(QStringLiteral("box"), { Reference(ids.at(1)) }));

    TItemDict dict(Instance(), fDB->ServerType, Connection());
    const TPlaylistItemDict items = dict.LoadItemDict(IDTable(ids), true);
    for (const bool sorted : { false, true }) {
        TItemListOptions options;
        options.Sorted = sorted;
        options.WithIcons = true;
        options.Station = 1;
        // Served as records first and as text next with the same options, so that the text writer
        // is held against records which are then compared with the dictionary's.
        const Ref<IPersistentArray> list = dict.ServeItemList(IDTable(ids), options);
        // Written straight as text, the list is the same text.
        options.AsText = true;
        EXPECT_EQ(PersistentStorageToJSONUtf8(dict.ServeItemList(IDTable(ids), options), true)
                      .toStdString(),
            PersistentStorageToJSONUtf8(list, true).toStdString());
        ASSERT_EQ(list->GetCount(), ids.size());
        QList<int> order;
        for (int i = 0; i < list->GetCount(); ++i) {
            Ref<IPersistentObject> record = list->GetItem(i)->AsObject();
            const int id = record->FindString(QStringLiteral("DatabaseID"), QString()).toInt();
            order << id;
            ASSERT_TRUE(items.count(id)) << id;
            // The place in ids is the number of the case. The container was added after the cases,
            // so its place is one past the last of them and it has no name in the table.
            const int at = int(ids.indexOf(id));
            EXPECT_EQ(record->AsJSon(), items.at(id).Obj->AsJSon())
                << (at < int(std::size(cases)) ? cases[at].Name : "the container");
        }
        if (!sorted)
            continue;
        // By artist, then title, as the items give them.
        QList<int> expected = ids;
        // Many cases share the title "Plain" and have no artist. The sort is stable and starts
        // from the order of posting, so the list has to keep equal items in that order too; an
        // unstable sort would make the expectation a matter of chance.
        std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) {
            const Ref<IPlaylistItem>& x = items.at(a).Item;
            const Ref<IPlaylistItem>& y = items.at(b).Item;
            const int artist = QString::compare(x->GetArtist(), y->GetArtist());
            return artist != 0 ? artist < 0 : QString::compare(x->GetTitle(), y->GetTitle()) < 0;
        });
        EXPECT_EQ(order, expected);
    }
}

TEST_P(ItemRoutesTest, FoldersRestrictionsAndHistory)
{
    const int id = Post(NewFile(QStringLiteral("/storages/1/files/a.mp3")));
    ExecSQL(Connection(), QStringLiteral("INSERT INTO folders (name) VALUES ('F1')"));
    ExecSQL(Connection(), QStringLiteral("INSERT INTO folders (name) VALUES ('F2')"));
    const QString folders = QStringLiteral("/items/%1/folders").arg(id);
    Request(QStringLiteral("PUT"), folders, JSONToPersistentStorage(QStringLiteral("[\"2\"]")));
    EXPECT_EQ(Request(QStringLiteral("GET"), folders)->AsJSon(), "[\"2\"]");
    // A PUT replaces the whole set, so an empty array takes the item out of its folders.
    Request(QStringLiteral("PUT"), folders, JSONToPersistentStorage(QStringLiteral("[]")));
    EXPECT_EQ(Request(QStringLiteral("GET"), folders)->AsJSon(), "[]");

    const QString restrictions = QStringLiteral("/items/%1/restrictions").arg(id);
    Request(QStringLiteral("PUT"), restrictions,
        JSONToPersistentStorage(QStringLiteral("{\"NotAfter\": \"2026-05-06T07:08:09\"}")));
    EXPECT_EQ(Request(QStringLiteral("GET"), restrictions)->AsJSon(),
        "{\"NotAfter\":\"2026-05-06T07:08:09\"}");
    // The upload replaces the restrictions as a whole: NotAfter from before is gone, and an empty
    // Hours is no restriction. With nothing left the row itself is removed, as the count below
    // shows.
    Request(QStringLiteral("PUT"), restrictions,
        JSONToPersistentStorage(QStringLiteral("{\"Hours\": \"\"}")));
    EXPECT_EQ(Request(QStringLiteral("GET"), restrictions)->AsJSon(), "{}");
    EXPECT_EQ(Count(Connection(), QStringLiteral("SELECT COUNT(*) FROM item_restrictions")), 0);

    // The later play is inserted first, so the order by time in the answer is the work of the
    // route. The second row leaves out the duration, info and listeners.
    const char* const plays[] = {
        "INSERT INTO playlistlog (starttime, station, studio, uniqueid, duration, info, "
        "listeners_start, item) VALUES ('2026-03-01 09:00:00', 1, 'A', 'u2', 180.5, 'i', 5, %1)",
        "INSERT INTO playlistlog (starttime, station, studio, uniqueid, item) VALUES ('2026-03-01 "
        "08:00:00', 1, 'B', 'u1', %1)",
        "INSERT INTO playlistlog (starttime, station, studio, uniqueid, item) VALUES ('2026-03-01 "
        "07:00:00', 2, 'C', 'u0', %1)",
    };
    for (const char* s : plays)
        ExecSQL(Connection(), QString::fromLatin1(s).arg(id));
    // Station 2's play is missing. For the play at 08:00 Duration and Info are left out because
    // the row has none, whereas the listener counts are given as 0.
    EXPECT_EQ(Request(QStringLiteral("GET"), QStringLiteral("/items/%1/history").arg(id))->AsJSon(),
        "[{\"Time\":\"2026-03-01T08:00:00\",\"Studio\":\"B\",\"PlaybackID\":\"u1\","
        "\"ListenersStart\":0,"
        "\"ListenersStop\":0},{\"Time\":\"2026-03-01T09:00:00\",\"Studio\":\"A\",\"PlaybackID\":"
        "\"u2\","
        "\"Duration\":180.5,\"Info\":\"i\",\"ListenersStart\":5,\"ListenersStop\":0}]");

    // Three malformed requests, each with an error of its own: a path without an ID, a parameter
    // that does not go with a single item, and a POST without a document.
    EXPECT_EQ(RequestError(QStringLiteral("GET"), QStringLiteral("/items/")),
        "The requested resource was not found.");
    EXPECT_EQ(RequestError(QStringLiteral("GET"), QStringLiteral("/items/%1").arg(id), {},
                  { QStringLiteral("externalid=x") }),
        "Protocol error, please upgrade client");
    EXPECT_EQ(
        RequestError(QStringLiteral("POST"), QStringLiteral("/items")), "Missing upload document");
}

// The strings choose the engine in SetUp and also name the tests, as in
// "Engines/ItemRoutesTest.DeleteRemovesEveryTrace/PG". Without the naming function they would be
// numbered. A name may hold letters, digits and underscores alone, so an added engine needs a
// string of that kind.
INSTANTIATE_TEST_SUITE_P(Engines, ItemRoutesTest, testing::Values("SQLite", "PG", "MySQL"),
    [](const testing::TestParamInfo<const char*>& iInfo) { return std::string(iInfo.param); });

} // namespace
