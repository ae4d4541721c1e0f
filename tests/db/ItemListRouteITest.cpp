// GET /items on every engine: each way of collecting items from one small library, the
// search with its fields, the file-name lookup and the lookup lists. One table of
// expectations serves all engines, so their answers are equal.

#include "CountingConnection.h"
#include "SQLRouteTest.h"
#include "support/QtPrinters.h"

#include "core/DateTimeRoutines.h"
#include "core/Exception.h"

#include <gtest/gtest.h>

namespace {

class ItemListRouteTest : public SQLRouteTest {
protected:
    void SetUp() override
    {
        SQLRouteTest::SetUp();
        if (fDB->Connection)
            MakeLibrary();
    }
    Ref<IPersistentStorage> Items(const QStringList& iParameters)
    {
        return Request(QStringLiteral("GET"), QStringLiteral("/items"), iParameters);
    }
    // The titles of the answer's items in their order.
    QString Titles(const QStringList& iParameters)
    {
        Ref<IPersistentArray> list = Items(iParameters)->AsArray();
        QStringList titles;
        for (int i = 0; i < list->GetCount(); ++i)
            titles << list->GetItem(i)->AsObject()->FindString(QStringLiteral("Title"), {});
        return titles.join(u'|');
    }

    void Attribute(int iItem, const QString& iName, const QString& iValue)
    {
        Exec(QStringLiteral(
                 "INSERT INTO item_attributes (item, name, value) VALUES (:item, :name, :value)"),
            { { "item", iItem }, { "name", iName }, { "value", iValue } });
    }
    void Column(int iItem, const char* iColumn, const QString& iValue)
    {
        Exec(QStringLiteral("UPDATE items SET %1=:value WHERE idx=:item")
                 .arg(QLatin1String(iColumn)),
            { { "item", iItem }, { "value", iValue } });
    }

    // Items 1 to 7; folders Music (1) > Rock (2) > Live (3), and Other (4) at the top.
    void MakeLibrary()
    {
        const char* const file = "File";
        Post(file, "Love Me Do", "Beatles", 210, pitMusic, "/storages/2/files/Pop/a.mp3");
        Post(file, "Me And You", "Lovers", 210.5, pitMusic, "/storages/2/files/Rock/b.mp3");
        Post(file, "Other", "", 214, pitJingle, "/storages/1/files/c.mp3");
        Post(file, "Unfiled", "Zed", 180, pitUnknown, "/storages/3/files/Pop/a.mp3");
        Post(file, "100% Pure", "A_B", 240, pitMusic, "/storages/1/files/e.mp3");
        Post(file, "100 Pure", "AxB", 240.5, pitUnknown, "/storages/1/files/f.mp3");
        Post("Stream", "Radio", "O'Brien", 0, pitUnknown);
        // The route's own form of stored Windows names.
        Column(2, "filename", QStringLiteral("Rock\\b.mp3"));
        Column(1, "externalid", QStringLiteral("ext-1"));
        Column(6, "externalid", QStringLiteral("a\\b"));
        Column(7, "externalid", QStringLiteral("x'; DROP TABLE items; --"));
        Column(3, "comment", QStringLiteral("a love song"));
        Attribute(1, QStringLiteral("Genre"), QStringLiteral("Pop"));
        Attribute(2, QStringLiteral("Genre"), QStringLiteral("Rock"));
        Attribute(3, QStringLiteral("Year"), QStringLiteral("1999"));
        for (const char* folder :
            { R"({"Name":"Music","Parent":"root"})", R"({"Name":"Rock","Parent":"1"})",
                R"({"Name":"Live","Parent":"2"})", R"({"Name":"Other"})" })
            Request(QStringLiteral("POST"), QStringLiteral("/folders"), {},
                JSONToPersistentStorage(QString::fromLatin1(folder)));
        for (const auto& [folder, items] : std::vector<std::pair<int, const char*>> {
                 { 1, R"(["1","3"])" }, { 2, R"(["2"])" }, { 3, R"(["3"])" }, { 4, R"(["2"])" } })
            Request(QStringLiteral("POST"), QStringLiteral("/folders/%1/items").arg(folder),
                { QStringLiteral("add") }, JSONToPersistentStorage(QString::fromLatin1(items)));
        const TDateTime now = Now();
        const QString campaign = QStringLiteral(
            "INSERT INTO item_campaigns (item, campaign, not_before, not_after) VALUES (:item, 1, "
            ":from, :to)");
        Exec(campaign, { { "item", 5 }, { "from", now - 1 }, { "to", now + 1 } });
        Exec(campaign, { { "item", 6 }, { "from", now - 3 }, { "to", now - 1 } });
    }
};

TEST_P(ItemListRouteTest, EachWayOfCollectingListsItsItemsSortedByArtistAndTitle)
{
    // The rows of one cycle must not hang the walk of a subtree.
    struct TCase {
        QStringList Parameters;
        const char* Titles;
    };
    const TCase cases[] = {
        { {}, "Other|100% Pure|100 Pure|Love Me Do|Me And You|Radio|Unfiled" },
        { { "folder=unsorted" }, "100% Pure|100 Pure|Radio|Unfiled" },
        { { "folder=1" }, "Other|Love Me Do" },
        { { "folder=1", "id=3" }, "Other" },
        { { "folder=1", "id=2" }, "" },
        { { "folder=1", "recursive=true" }, "Other|Love Me Do|Me And You" },
        { { "folder=2", "recursive=true" }, "Other|Me And You" },
        { { "artist=" }, "Other" },
        { { "artist=Beatles" }, "Love Me Do" },
        { { "attribute=Genre", "value=Pop" }, "Love Me Do" },
        { { "attribute=Genre", "prefix=R" }, "Me And You" },
        { { "attribute=Genre", "prefix=%" }, "" },
        { { "attribute=Genre" }, "Love Me Do|Me And You" },
        { { "storage=2" }, "Love Me Do|Me And You" },
        { { "externalid=ext-1" }, "Love Me Do" },
        { { "type=Music" }, "100% Pure|Love Me Do|Me And You" },
        { { "type=Unknown" }, "100 Pure|Radio|Unfiled" },
        { { "type=NoSuchType" }, "100 Pure|Radio|Unfiled" },
        { { "class=Stream" }, "Radio" },
        { { "withcampaign=all" }, "100% Pure|100 Pure" },
        { { "withcampaign=current" }, "100% Pure" },
        { { "ids=3,x,4" }, "Other|Unfiled" },
        // The limit takes the first IDs as listed; the ID filter one of them.
        { { "ids=4,3,1,2", "limit=2" }, "Other|Unfiled" },
        { { "ids=4,3,4", "id=4" }, "Unfiled" },
        { { "ids=4,3", "id=1" }, "" },
        { { "limit=2", "id=4" }, "Unfiled" },
        // Every word, each a prefix of artist or title; anywhere with FullText.
        { { "search=love me", "fields=Artist,Title,Advanced" }, "Me And You" },
        { { "search=love me", "fields=Artist,Title,Advanced,FullText" }, "Love Me Do|Me And You" },
        { { "search=love me", "fields=Artist,Title" }, "Love Me Do" },
        { { "search=LOVE", "fields=Comment,FullText" }, "Other" },
        { { "search=3:30", "fields=Duration" }, "Love Me Do|Me And You" },
        { { "search=>=3:30", "fields=Duration" },
            "Other|100% Pure|100 Pure|Love Me Do|Me And You" },
        { { "search=3:30+5", "fields=Duration" }, "Other|Love Me Do|Me And You" },
        { { "search=abc", "fields=ID" }, "" },
        { { "search=3", "fields=ID" }, "Other" },
        { { "search=Pop", "fields=AllAttributes" }, "Love Me Do" },
        { { "search=pop beat", "fields=Artist,AllAttributes,Advanced" }, "Love Me Do" },
        { { "search=pop 3:30+5", "fields=AllAttributes,Duration,Advanced" }, "Love Me Do" },
        // The limit of a search does not cut the matches an ID filter picks from.
        { { "search=e", "fields=Title,FullText", "limit=2", "id=4" }, "Unfiled" },
        // Text is taken as it stands, whatever it holds.
        { { "search=100%", "fields=Title" }, "100% Pure" },
        { { "search=A_", "fields=Artist" }, "100% Pure" },
        { { "search=a\\b", "fields=ExternalID" }, "100 Pure" },
        { { "search=O'Brien", "fields=Artist" }, "Radio" },
        { { "search=x'; DROP TABLE items; --", "fields=ExternalID" }, "Radio" },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Parameters.join(u'&').toStdString());
        EXPECT_EQ(Titles(c.Parameters), QString::fromUtf8(c.Titles));
    }
    EXPECT_EQ(Items({ QStringLiteral("limit=2") })->AsArray()->GetCount(), 2);
    EXPECT_EQ(
        Items({ QStringLiteral("folder=1"), QStringLiteral("limit=1") })->AsArray()->GetCount(), 1);
    // Each record names its folders by name, whatever their IDs.
    Ref<IPersistentArray> music = Items({ QStringLiteral("folder=1") })->AsArray();
    ASSERT_EQ(music->GetCount(), 2);
    EXPECT_EQ(music->GetItem(0)->AsObject()->FindArrayOrEmpty(QStringLiteral("Folders"))->AsJSon(),
        QStringLiteral(R"([{"ID":"3","Name":"Live"},{"ID":"1","Name":"Music"}])"));
    EXPECT_EQ(Items({ QStringLiteral("search=e"), QStringLiteral("fields=Title,FullText"),
                        QStringLiteral("limit=2") })
                  ->AsArray()
                  ->GetCount(),
        2);

    ExecSQL(fDB->Connection, QStringLiteral("UPDATE folders SET parent=3 WHERE idx=1"));
    EXPECT_EQ(Titles({ QStringLiteral("folder=2"), QStringLiteral("recursive=true") }),
        QStringLiteral("Other|Love Me Do|Me And You"));
    EXPECT_THROW(Items({ QStringLiteral("folder=x") }), EInvalidRequest);
    EXPECT_THROW(Items({ QStringLiteral("storage=x") }), EInvalidRequest);
}

TEST_P(ItemListRouteTest, AFileNameFindsTheItemOfItsStorageInEitherSeparatorAndCase)
{
    struct TCase {
        const char* Filename;
        const char* Title;
    };
    const TCase cases[] = {
        { "/storages/2/files/Pop/a.mp3", "Love Me Do" },
        { "/storages/3/files/Pop/a.mp3", "Unfiled" },
        { "/storages/2/files/pop/A.MP3", "Love Me Do" },
        { "/storages/2/files/Rock/b.mp3", "Me And You" },
        { "/storages/2/files/Pop/_.mp3", "" },
        { "/storages/2/files/%", "" },
        { "/storages/9/files/Pop/a.mp3", "" },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Filename);
        Ref<IPersistentStorage> answer
            = Items({ QStringLiteral("filename=") + QString::fromUtf8(c.Filename) });
        EXPECT_EQ(answer->GetType() == ptObject
                ? answer->AsObject()->FindString(QStringLiteral("Title"), {})
                : QString(),
            QString::fromUtf8(c.Title));
    }
    try {
        Items({ QStringLiteral("filename=Pop/a.mp3") });
        ADD_FAILURE() << "no error";
    } catch (const EInvalidRequest& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Invalid filename: Pop/a.mp3"));
    }
}

// The names an import asks for are found as the engine's LIKE (ILIKE on PostgreSQL, LOWER()
// on MySQL) finds them with their "%" and "_" taken as they are, and from an index on the
// storage and the name, not by reading each item of the storage.
TEST_P(ItemListRouteTest, AFileNameIsFoundFromAnIndexAsTheEnginesLikeFindsIt)
{
    const QString stored[] = { QStringLiteral("Mixed/Case Song.mp3"),
        QStringLiteral("100%_done.mp3"), QStringLiteral("\u00c4rger/\u00c9te.mp3") };
    // Each item titled by its ID.
    std::vector<int> ids;
    for (const QString& name : stored) {
        ids.push_back(Post("File", "Named", "", 1, pitMusic,
            (QStringLiteral("/storages/1/files/") + name).toUtf8().constData()));
        Column(ids.back(), "title", QString::number(ids.back()));
    }
    const bool mysql = fDB->ServerType == stMySQL;
    // The item the lookup found before it took an index.
    SQLStatementPtr likeOf = fDB->Connection->PrepareStatement(mysql
            ? QStringLiteral("SELECT idx FROM items WHERE storage=1 AND LOWER(filename)=:name")
            : QStringLiteral("SELECT idx FROM items WHERE storage=1 AND filename {IIF (PG, "
                             "ILIKE, LIKE)} :name ESCAPE '!'"));
    const auto liked = [&](const QString& iName) {
        QString pattern;
        for (const QChar c : iName) {
            if (!mysql && (c == u'!' || c == u'%' || c == u'_'))
                pattern += u'!';
            pattern += c;
        }
        likeOf->SetStringByName(QStringLiteral("name"), mysql ? pattern.toLower() : pattern);
        SQLResultSetPtr r = likeOf->ExecuteQueryPrepared();
        return r->First() ? r->GetInt(1) : 0;
    };
    struct TCase {
        QString Asked;
        // The stored name's index found on every engine, -1 none, -2 the engine's own.
        int Found;
    };
    const TCase cases[] = {
        { QStringLiteral("Mixed/Case Song.mp3"), 0 },
        { QStringLiteral("mixed/CASE SONG.MP3"), 0 },
        { QStringLiteral("Mixed/Case Song.mp"), -1 },
        { QStringLiteral("100%_DONE.mp3"), 1 },
        { QStringLiteral("100%%done.mp3"), -1 },
        { QStringLiteral("100__done.mp3"), -1 },
        { QStringLiteral("100%"), -1 },
        { QStringLiteral("%"), -1 },
        { QStringLiteral("\u00c4rger/\u00c9te.mp3"), 2 },
        { QStringLiteral("\u00e4rger/\u00e9te.mp3"), -2 },
        { QStringLiteral("\u00c4RGER/\u00c9TE.MP3"), -2 },
        { QStringLiteral("Arger/Ete.mp3"), -2 },
    };
    auto counting = std::make_shared<TCountingConnection>(fDB->Connection);
    UseConnection(counting);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Asked.toStdString());
        counting->Texts.clear();
        Ref<IPersistentStorage> answer
            = Items({ QStringLiteral("filename=/storages/1/files/") + c.Asked });
        const int id = answer->GetType() == ptObject
            ? answer->AsObject()->FindString(QStringLiteral("Title"), {}).toInt()
            : 0;
        EXPECT_EQ(id, liked(c.Asked));
        if (c.Found != -2) {
            EXPECT_EQ(id, c.Found < 0 ? 0 : ids[static_cast<std::size_t>(c.Found)]);
        }
    }
    // The lookup's statement as the engine plans it.
    const auto lookup = std::find_if(counting->Texts.begin(), counting->Texts.end(),
        [](const QString& t) { return t.startsWith(QLatin1String("SELECT idx FROM items")); });
    ASSERT_NE(lookup, counting->Texts.end());
    QString plan;
    if (fDB->ServerType == stPG) {
        // A storage of many files, as the planner knows it.
        ExecSQL(fDB->Connection,
            QStringLiteral("INSERT INTO items (storage, filename) SELECT 1, 'f' || g FROM "
                           "generate_series(1, 2000) g"));
        ExecSQL(fDB->Connection, QStringLiteral("ANALYZE items"));
    }
    {
        QString text = *lookup;
        text.replace(QLatin1String(":storage"), QLatin1String("1"))
            .replace(QLatin1String(":filename2"), QLatin1String("'a.mp3'"))
            .replace(QLatin1String(":filename"), QLatin1String("'a.mp3'"));
        SQLResultSetPtr r = fDB->Connection
                                ->PrepareStatement((fDB->ServerType == stSQLite
                                                           ? QStringLiteral("EXPLAIN QUERY PLAN ")
                                                           : QStringLiteral("EXPLAIN "))
                                    + text)
                                ->ExecuteQueryPrepared();
        for (bool more = r->First(); more; more = r->Next())
            for (int i = 1; i <= (fDB->ServerType == stSQLite ? 4
                                    : fDB->ServerType == stPG ? 1
                                                              : 10);
                 ++i)
                plan += r->GetString(i) + u' ';
    }
    SCOPED_TRACE(plan.toStdString());
    if (fDB->ServerType == stSQLite) {
        EXPECT_TRUE(
            plan.contains(QLatin1String("items_storagefilenamenocase (storage=? AND filename=?)")));
    } else if (fDB->ServerType == stPG) {
        EXPECT_TRUE(plan.contains(QLatin1String("items_storagefilenamenocase on items")));
        EXPECT_TRUE(plan.contains(QLatin1String("Index Cond: ((storage = 1) AND (lower(")));
    } else {
        // Both parts of the index compared with the values.
        EXPECT_TRUE(plan.contains(QLatin1String(" items_storagefilename ")));
        EXPECT_TRUE(plan.contains(QLatin1String(" const,const ")));
    }
}

TEST_P(ItemListRouteTest, LookupListsOfNamesAttributesAndValues)
{
    ExecSQL(fDB->Connection,
        QStringLiteral("INSERT INTO config (name, value) VALUES ('AlternativeArtistsAttribute', "
                       "'Also')"));
    Attribute(2, QStringLiteral("Also"), QStringLiteral("Luvvers; The Lovers\r\n;"));
    const QString slot = QStringLiteral(
        "INSERT INTO playlist (station, subplaylist, slot, pos, item) VALUES (1, 0, :slot, 0, "
        ":item)");
    Exec(slot, { { "slot", EncodeDateTime(2026, 1, 2, 10) }, { "item", 1 } });
    Exec(slot, { { "slot", EncodeDateTime(2026, 3, 1, 10) }, { "item", 2 } });
    Exec(slot, { { "slot", EncodeDateTime(2026, 9, 1, 10) }, { "item", 1 } });

    Ref<IPersistentArray> artists
        = Items({ QStringLiteral("artists"), QStringLiteral("time=2026-06-01T00:00:00") })
              ->AsArray();
    // The artists in the database's order, then the alternative names.
    QStringList names;
    for (int i = 0; i < artists->GetCount(); ++i) {
        Ref<IPersistentObject> entry = artists->GetItem(i)->AsObject();
        const QString use = entry->FindString(QStringLiteral("LastUse"), QStringLiteral("?"));
        names << entry->FindString(QStringLiteral("Name"), QStringLiteral("?"))
                + (use.isEmpty() ? QString() : u'@' + use);
    }
    ASSERT_EQ(names.size(), 9);
    QStringList own = names.mid(0, 7);
    own.sort();
    EXPECT_EQ(own.join(u'|'),
        QStringLiteral("|A_B|AxB|Beatles@2026-01-02T10:00:00|Lovers@2026-03-01T10:00:00|"
                       "O'Brien|Zed"));
    EXPECT_EQ(names.mid(7).join(u'|'),
        QStringLiteral("Luvvers@2026-03-01T10:00:00|The Lovers@2026-03-01T10:00:00"));
    EXPECT_EQ(Items({ QStringLiteral("titles") })->AsArray()->GetCount(), 7);
    EXPECT_EQ(Items({ QStringLiteral("attributes") })->AsJSon(),
        QStringLiteral(R"(["Also","Genre","Year"])"));
    EXPECT_EQ(Items({ QStringLiteral("attributevalues"), QStringLiteral("name=Genre") })->AsJSon(),
        QStringLiteral(R"(["Pop","Rock"])"));
    EXPECT_EQ(Items({ QStringLiteral("attributevalues"), QStringLiteral("name=Genre"),
                        QStringLiteral("prefix=P") })
                  ->AsJSon(),
        QStringLiteral(R"(["Pop"])"));
    // name=value does not set a flag: all items.
    EXPECT_EQ(Items({ QStringLiteral("attributes=1") })->AsArray()->GetCount(), 7);
}

TEST_P(ItemListRouteTest, AnIDListGoesInBatchesOf500AndTheTemporaryTablesGo)
{
    auto counting = std::make_shared<TCountingConnection>(fDB->Connection);
    UseConnection(counting);
    fCompareText = false;
    QStringList ids;
    for (int i = 1; i <= 1201; ++i)
        ids << QString::number(i);
    // Twice: each item is listed once.
    ids << QStringLiteral("3");
    counting->Texts.clear();
    EXPECT_EQ(Items({ QStringLiteral("ids=") + ids.join(u',') })->AsArray()->GetCount(), 7);
    std::vector<qsizetype> batches;
    for (const QString& text : counting->Texts)
        if (text.contains(QLatin1String(") VALUES (")))
            batches.push_back(text.count(u'('));
    const auto count = [&](const char* iStart) {
        return static_cast<int>(std::count_if(counting->Texts.begin(), counting->Texts.end(),
            [&](const QString& t) { return t.startsWith(QLatin1String(iStart)); }));
    };
    const auto creates = [&] {
        return static_cast<int>(
            std::count_if(counting->Texts.begin(), counting->Texts.end(), [](const QString& t) {
                return t.startsWith(QLatin1String("CREATE "))
                    && !t.contains(QLatin1String("INDEX"));
            }));
    };
    if (fDB->ServerType == stPG) {
        // PostgreSQL takes the whole list as one array parameter, and no temporary table.
        EXPECT_TRUE(batches.empty());
        EXPECT_EQ(creates(), 0);
        EXPECT_TRUE(std::none_of(counting->Texts.begin(), counting->Texts.end(),
            [](const QString& t) { return t.contains(QLatin1String("1201")); }));
    } else {
        // Each batch: "(idx)" and one pair per ID.
        EXPECT_EQ(batches, (std::vector<qsizetype> { 501, 501, 203 }));
    }
    EXPECT_EQ(count("DROP TABLE"), creates());
    // No ID, or none that is a number, lists nothing; an ID filter takes one of the list.
    EXPECT_EQ(Items({ QStringLiteral("ids=") })->AsArray()->GetCount(), 0);
    EXPECT_EQ(Items({ QStringLiteral("ids=x,,-1") })->AsArray()->GetCount(), 0);
    EXPECT_EQ(
        Items({ QStringLiteral("ids=5,2,5"), QStringLiteral("id=5") })->AsArray()->GetCount(), 1);
    // A failing search drops the tables it made.
    counting->Texts.clear();
    EXPECT_THROW(Items({ QStringLiteral("filename=nothing") }), EInvalidRequest);
    EXPECT_EQ(count("DROP TABLE"), creates());
}

TEST_P(ItemListRouteTest, FoldersAreRenamedMovedAndDeletedWithTheirSettings)
{
    const auto folders = [&](const char* iParent) {
        return Request(QStringLiteral("GET"), QStringLiteral("/folders"),
            { QStringLiteral("parent=") + QLatin1String(iParent) })
            ->AsJSon();
    };
    const auto put = [&](const QString& iPath, const char* iUpload) {
        return Request(QStringLiteral("PUT"), iPath, {},
            JSONToPersistentStorage(QString::fromLatin1(iUpload)));
    };
    const auto post = [&](int iFolder, const QString& iOperation, const char* iItems) {
        Request(QStringLiteral("POST"), QStringLiteral("/folders/%1/items").arg(iFolder),
            { iOperation }, JSONToPersistentStorage(QString::fromLatin1(iItems)));
    };
    EXPECT_EQ(folders("root"),
        QStringLiteral(R"([{"ID":"1","Name":"Music","Parent":"root","SubfolderCount":1},)"
                       R"({"ID":"4","Name":"Other","Parent":"root","SubfolderCount":0}])"));
    put(QStringLiteral("/folders/3"), R"({"Name":"Unplugged"})");
    EXPECT_EQ(folders("2"),
        QStringLiteral(R"([{"ID":"3","Name":"Unplugged","Parent":"2","SubfolderCount":0}])"));
    EXPECT_THROW(put(QStringLiteral("/folders/1"), R"({"Parent":"3"})"), EInvalidRequest);

    // Adding twice keeps one row; movefrom leaves the item's other folders alone.
    post(3, QStringLiteral("add"), R"(["1"])");
    post(3, QStringLiteral("add"), R"(["1"])");
    post(4, QStringLiteral("movefrom=2"), R"(["2"])");
    EXPECT_EQ(Titles({ QStringLiteral("folder=3") }), QStringLiteral("Other|Love Me Do"));
    EXPECT_EQ(Titles({ QStringLiteral("folder=4") }), QStringLiteral("Me And You"));
    EXPECT_EQ(Titles({ QStringLiteral("folder=2") }), QString());

    // A station's value hides the shared one until it is emptied. Only SQLite can keep a
    // shared row: the servers take the station as part of the key, which is never null.
    const bool shared = fDB->ServerType == stSQLite;
    if (shared)
        ExecSQL(fDB->Connection,
            QStringLiteral("INSERT INTO folder_config (station, folder, name, value) VALUES "
                           "(NULL, 2, 'Color', 'red')"));
    const auto config = [&] {
        return Request(QStringLiteral("GET"), QStringLiteral("/folders/2/config"))->AsJSon();
    };
    put(QStringLiteral("/folders/2/config"), R"({"Color":"blue","Skip":3})");
    EXPECT_EQ(config(), QStringLiteral(R"({"Color":"blue"})"));
    put(QStringLiteral("/folders/2/config"), R"({"Color":""})");
    EXPECT_EQ(config(), shared ? QStringLiteral(R"({"Color":"red"})") : QStringLiteral("{}"));

    // Rows written elsewhere in a cycle: the subtree goes once, the items stay.
    ExecSQL(fDB->Connection, QStringLiteral("UPDATE folders SET parent=3 WHERE idx=1"));
    Request(QStringLiteral("DELETE"), QStringLiteral("/folders/2"));
    EXPECT_EQ(folders(""),
        QStringLiteral(R"([{"ID":"4","Name":"Other","Parent":"root","SubfolderCount":0}])"));
    EXPECT_EQ(Titles({ QStringLiteral("folder=unsorted") }),
        QStringLiteral("Other|100% Pure|100 Pure|Love Me Do|Radio|Unfiled"));
    EXPECT_EQ(Request(QStringLiteral("GET"), QStringLiteral("/folders/2/config"))->AsJSon(),
        QStringLiteral("{}"));
}

// Items of one artist and title come in the order of their IDs: more of them than a sort
// puts in order by insertion, so that an order of its own would show.
TEST_P(ItemListRouteTest, ItemsOfOneArtistAndTitleComeInTheOrderOfTheirIDs)
{
    std::vector<int> posted;
    for (int i = 0; i < 40; ++i)
        posted.push_back(Post("File", i % 2 ? "Twin" : "Other", "Twins", 100 + i, pitMusic,
            "/storages/1/files/t.mp3"));
    Ref<IPersistentArray> list = Items({ QStringLiteral("artist=Twins") })->AsArray();
    ASSERT_EQ(list->GetCount(), 40);
    QStringList expected;
    QStringList listed;
    for (int i = 0; i < 40; ++i) {
        // "Other" (the even ones) before "Twin", each in the order it was posted.
        expected << QString::number(posted[std::size_t(i < 20 ? 2 * i : 2 * (i - 20) + 1)]);
        listed << list->GetItem(i)->AsObject()->FindString(QStringLiteral("DatabaseID"), {});
    }
    EXPECT_EQ(listed, expected);
}

// A list only reads, and on PostgreSQL leaves no predicate locks: those of a serializable
// reader stay until every serializable transaction beside it has ended, and the lists of
// many clients at once ran the server out of room for them ("out of shared memory").
TEST_P(ItemListRouteTest, AListLeavesNoPredicateLocksOnPostgreSQL)
{
    if (fDB->ServerType != stPG)
        GTEST_SKIP() << "predicate locks are PostgreSQL's";
    const auto query = [&](const SQLConnectionPtr& iConnection, const QString& iSQL) {
        const SQLResultSetPtr r = iConnection->PrepareStatement(iSQL)->ExecuteQueryPrepared();
        return r->First() ? r->GetInt(1) : -1;
    };
    // A serializable transaction that has its snapshot and has read no table.
    const SQLConnectionPtr beside = CreateSQLConnection(fDB->ConnectionString);
    beside->SetIsolationLevel(ilSerializable);
    beside->BeginTransaction();
    ASSERT_EQ(query(beside, QStringLiteral("SELECT 1")), 1);
    // The lists on a server process of their own, whose locks are counted: those of other
    // transactions come and go with the tests beside this one.
    const SQLConnectionPtr lister = CreateSQLConnection(fDB->ConnectionString);
    const int process = query(lister, QStringLiteral("SELECT pg_backend_pid()"));
    UseConnection(lister);
    const QString locks = QStringLiteral(
        "SELECT CAST(COUNT(*) AS INT) FROM pg_locks WHERE mode='SIReadLock' AND pid=%1")
                              .arg(process);
    const int before = query(fDB->Connection, locks);
    EXPECT_EQ(
        Titles({ QStringLiteral("ids=1,2,3") }), QStringLiteral("Other|Love Me Do|Me And You"));
    EXPECT_EQ(Titles({ QStringLiteral("folder=1") }), QStringLiteral("Other|Love Me Do"));
    EXPECT_LE(query(fDB->Connection, locks), before);
    beside->CommitTransaction();
}

INSTANTIATE_TEST_SUITE_P(Engines, ItemListRouteTest, testing::Values("SQLite", "PG", "MySQL"),
    [](const testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

} // namespace
