// The song-table browser on an SQLite database the test makes: the artist tree (an empty
// artist included), items with their cue settings from "xfade", the search (its term
// bound, "%" a wildcard inside it), reverse lookup, and a connection string whose values
// cannot add parameters.

#include "DBTestInstance.h"
#include "RecordingDatabaseTree.h"

#include "db/intf/DatabaseTreeIntf.h"
#include "db/SAM4Database.h"

#include "app/Factory.h"
#include "core/Exception.h"
#include "core/QuorvaneTypes.h"
#include "platform/sql/ConnectionString.h"
#include "platform/sql/SQLIntf.h"
#include "playlist/PlaylistCreators.h"
#include "playlist/intf/PlaylistListIntf.h"
#include "support/QtPrinters.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Each test gets a fresh SQLite file with the four rows written in SetUp and a TSAM4Database
// opened on it. Children and Search turn the results into plain lists, so the tests compare
// captions and titles together with their order.
class SAM4DatabaseTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The instance comes first because the factory is built on it. The factory is then handed
        // back to the instance as a raw pointer, while fFactory keeps the ownership.
        fInstance = Ref<TDBTestInstance>(new TDBTestInstance);
        fFactory = std::make_unique<TFactory>(Instance(), PlaylistFactoryCreators());
        fInstance->UseFactory(fFactory.get());
        const QString file = fDir.File("songs.db");
        SQLConnectionPtr connection
            = CreateSQLConnection(QStringLiteral("DriverID=SQLite;Database=\"%1\"").arg(file));
        connection
            ->PrepareStatement(
                QStringLiteral("CREATE TABLE songlist (ID INTEGER PRIMARY KEY, artist TEXT, "
                               "title TEXT, filename TEXT, duration INTEGER, info TEXT, "
                               "xfade TEXT)"))
            ->ExecuteUpdatePrepared();
        // The fields stand in the column order of songlist. Duration is in milliseconds, and XFade
        // holds "key=value" pairs joined by "&".
        struct TRow {
            int ID;
            const char* Artist;
            const char* Title;
            const char* File;
            int Duration;
            const char* Info;
            const char* XFade;
        };
        // Each row covers one case: a lone fade-out, all three cue keys, an empty artist, and an
        // xfade text with no key that sets a cue. Blue is inserted before Amber, so a result in
        // title order cannot come from the insertion order.
        for (const TRow& row : {
                 TRow { 1, "Ana", "Blue", "/music/blue.mp3", 181500, "Live take", "f=4500" },
                 TRow {
                     2, "Ana", "Amber", "/music/amber.mp3", 200000, "", "c=500&i=12000&f=190000" },
                 TRow { 3, "", "Untitled jingle", "/music/jingle.mp3", 5000, "", "" },
                 TRow { 4, "Bo", "100% Radio", "/music/100.mp3", 240000, "", "x=1" },
             }) {
            // The statement is prepared anew for each row. The bind positions 1 to 7 follow the
            // order of the placeholders in VALUES, not their names.
            const SQLStatementPtr insert = connection->PrepareStatement(
                QStringLiteral("INSERT INTO songlist VALUES (:i, :a, :t, :f, :d, :n, :x)"));
            insert->SetInt(1, row.ID);
            insert->SetString(2, QString::fromUtf8(row.Artist));
            insert->SetString(3, QString::fromUtf8(row.Title));
            insert->SetString(4, QString::fromUtf8(row.File));
            insert->SetInt(5, row.Duration);
            insert->SetString(6, QString::fromUtf8(row.Info));
            insert->SetString(7, QString::fromUtf8(row.XFade));
            insert->ExecuteUpdatePrepared();
        }
        fDatabase = Ref<TSAM4Database>(NewObject<TSAM4Database>(Instance()));
        Ref<IConfigValues> config = CreateConfigValues();
        config->WriteString(QStringLiteral("Protocol"), QStringLiteral("SQLite"));
        config->WriteString(QStringLiteral("Host"), QStringLiteral("studio-pc"));
        config->WriteString(QStringLiteral("Database"), file);
        // The settings must be in place before the database is activated, as they name the file to
        // open. The songlist table already exists by then.
        fDatabase->SetConfig(config);
        fDatabase->SetActiveSync();
    }
    void TearDown() override
    {
        // The database is released before the factory lets go of its instance, so it never
        // outlives what it was created with. The null check covers a SetUp that stopped before the
        // factory was made.
        fDatabase = nullptr;
        if (fFactory)
            fFactory->ReleaseInstance();
    }
    Ref<IInstanceData> Instance() { return fInstance->Instance(); }
    // The node type of the parent selects the level that is filled: 0 gives the root, 129 the
    // artists and 130 the songs of one artist. Only at level 130 does the caption matter, since it
    // carries the artist's name.
    TRecordingDatabaseTree Children(std::uint8_t iType, const QString& iCaption = {})
    {
        TDatabaseNodeData parent;
        parent.NodeType = iType;
        parent.Caption = iCaption;
        TRecordingDatabaseTree tree;
        fDatabase->FillDatabaseTree(tree, nullptr, parent);
        return tree;
    }
    // The hits are collected in a playlist from the factory, and the titles are returned in the
    // order the search added them.
    QStringList Search(const QString& iTerm)
    {
        const Ref<IPlaylist> result = fFactory->CreatePlaylist();
        TDatabaseSearchOptions options;
        options.Term = iTerm;
        fDatabase->SearchItems(options, result);
        QStringList titles;
        for (std::int32_t i = 0; i < result->GetCount(); ++i)
            titles.append(result->GetItem(i)->GetTitle());
        return titles;
    }

    // Members are destroyed in reverse order, so the folder, declared first, goes last, after the
    // database that has a file open in it.
    testsupport::TempDir fDir;
    Ref<TDBTestInstance> fInstance;
    std::unique_ptr<TFactory> fFactory;
    Ref<TSAM4Database> fDatabase;
};

TEST_F(SAM4DatabaseTest, TheTreeListsArtistsAndTheirSongsByTitle)
{
    EXPECT_EQ(Children(0).Captions(), QStringList { "Artists" });
    EXPECT_EQ(Children(129).Captions(), (QStringList { "", "Ana", "Bo" }))
        << "an empty artist is a node too";
    // A null caption has to find the row whose artist was stored as an empty string, so null and
    // empty count as the same artist here.
    EXPECT_EQ(Children(130, QString()).Captions(), QStringList { "Untitled jingle" });
    const TRecordingDatabaseTree ana = Children(130, QStringLiteral("Ana"));
    EXPECT_EQ(ana.Captions(), (QStringList { "Amber", "Blue" }));
    // This has to be an ASSERT, because the lines below index the second node.
    ASSERT_EQ(ana.Nodes.size(), 2u);
    EXPECT_EQ(ana.Nodes[1].NodeType, 1);
    EXPECT_EQ(ana.Nodes[1].Data, QStringLiteral("1"));
    // Blue lasts 181500 ms. The tree shows 181 because the division drops the half second, while
    // the item itself reports 181.5 in the next test.
    EXPECT_DOUBLE_EQ(ana.Nodes[1].Duration, 181) << "whole seconds, as the query divides";
    EXPECT_FALSE(ana.Nodes[1].ExpectChildren);
}

TEST_F(SAM4DatabaseTest, ItemsTakeTheirCuesFromTheCrossfadeText)
{
    struct TCase {
        const char* ID;
        double CueIn;
        double Ramp;
        double FadeOut;
    };
    // The xfade values are milliseconds and the cue positions seconds: f=4500 becomes a fade-out
    // at 4.5, and c=500&i=12000&f=190000 becomes cue-in 0.5, ramp 12 and fade-out 190. A key that
    // is absent leaves its position at 0, as does the unrelated x=1.
    for (const TCase& c :
        { TCase { "1", 0, 0, 4.5 }, TCase { "2", 0.5, 12, 190 }, TCase { "4", 0, 0, 0 } }) {
        SCOPED_TRACE(c.ID);
        const Ref<IPlaylistItem> item = fDatabase->CreatePlaylistItem(QString::fromLatin1(c.ID));
        EXPECT_DOUBLE_EQ(item->GetCuePosition(ptCueIn), c.CueIn);
        EXPECT_DOUBLE_EQ(item->GetCuePosition(ptRamp1), c.Ramp);
        EXPECT_DOUBLE_EQ(item->GetCuePosition(ptFadeOut), c.FadeOut);
    }
    const Ref<IPlaylistItem> blue = fDatabase->CreatePlaylistItem(QStringLiteral("1"));
    EXPECT_EQ(blue->GetTitle(), QStringLiteral("Blue"));
    EXPECT_EQ(blue->GetArtist(), QStringLiteral("Ana"));
    EXPECT_EQ(blue->GetComment(), QStringLiteral("Live take"));
    EXPECT_DOUBLE_EQ(blue->GetDuration(), 181.5);
    EXPECT_EQ(Supports<IFilePlaylistItem>(blue)->GetFilename(), QStringLiteral("/music/blue.mp3"));
    EXPECT_EQ(blue->GetDatabase(), fDatabase->GetUniqueID());
    // A try block instead of EXPECT_THROW, since the message is checked too. It has to name the ID
    // that was asked for.
    try {
        fDatabase->CreatePlaylistItem(QStringLiteral("99"));
        ADD_FAILURE() << "an unknown ID made an item";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Invalid id: 99"));
    }
    // An ID that is not a number is refused with an exception as well, and is not read as 0.
    EXPECT_THROW(fDatabase->CreatePlaylistItem(QStringLiteral("one")), Exception);
}

TEST_F(SAM4DatabaseTest, SearchAndReverseLookupBindTheirValues)
{
    // The term matches the artist Ana regardless of case, as neither title contains "an". The hits
    // come in title order.
    EXPECT_EQ(Search(QStringLiteral("an")), (QStringList { "Amber", "Blue" }));
    EXPECT_EQ(Search(QStringLiteral("")).size(), 4);
    // The title reads "100% Radio", with a blank between the percent sign and the R, so a literal
    // "0%R" would find nothing. The match exists only because % spans the characters between 0 and
    // R.
    EXPECT_EQ(Search(QStringLiteral("0%R")), QStringList { "100% Radio" }) << "% is a wildcard";
    // Read as SQL, this term would close the string and return all four rows. As a bound value it
    // is just text that no row contains.
    EXPECT_EQ(Search(QStringLiteral("' OR 1=1 --")), QStringList());
    const Ref<IPlaylistItem> found = fDatabase->ReverseLookup(QStringLiteral("/music/amber.mp3"));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->GetTitle(), QStringLiteral("Amber"));
    // A path without a row gives a null reference, not an exception.
    EXPECT_FALSE(fDatabase->ReverseLookup(QStringLiteral("/music/none.mp3")));
    EXPECT_TRUE(fDatabase->GetCapabilities().Contains(dcReverseLookup));
}

TEST_F(SAM4DatabaseTest, TheConnectionStringKeepsEachValueWhole)
{
    EXPECT_EQ(fDatabase->GetCaption(), QStringLiteral("SAM Broadcaster v4 (studio-pc)"));
    Ref<IConfigValues> config = CreateConfigValues();
    // The host holds a quote, semicolons and a second DriverID. Unless it is quoted properly, the
    // value would end early and the rest would be read as parameters of its own.
    config->WriteString(QStringLiteral("Host"), QStringLiteral("db\";DriverID=PG;x=\"1"));
    config->WriteString(QStringLiteral("User"), QStringLiteral("dj;Password=x"));
    config->WritePassword(QStringLiteral("Password"), QStringLiteral("p\"w;d="));
    // The open database is deactivated before its settings are replaced. It is not activated
    // again, so the string is only built and parsed, and no connection is tried with these values.
    fDatabase->SetActive(false);
    fDatabase->SetConfig(config);
    const TConnectionString parsed = TConnectionString::Parse(fDatabase->ConnectionString());
    EXPECT_EQ(parsed.Value(QStringLiteral("DriverID")), QStringLiteral("SQLite"));
    EXPECT_EQ(parsed.Value(QStringLiteral("Server")), QStringLiteral("db\";DriverID=PG;x=\"1"));
    EXPECT_EQ(parsed.Value(QStringLiteral("User_name")), QStringLiteral("dj;Password=x"));
    EXPECT_EQ(parsed.Value(QStringLiteral("Password")), QStringLiteral("p\"w;d="));
    // The count catches what the lookups above would miss: a piece of a value, such as x, parsed
    // as an additional parameter.
    EXPECT_EQ(parsed.Pairs().size(), 5);
}

} // namespace
