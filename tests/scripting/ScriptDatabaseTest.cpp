// The script database on script files the test writes: one with only a search and an item
// procedure, one with every procedure, and one that does not compile; found by its unique
// ID in the instance's database list as configured by its type.

#include "ScriptTestFixture.h"

#include "../db/RecordingDatabaseTree.h"

#include "db/intf/DatabaseSearchHandlerIntf.h"

#include "scripting/ScriptDatabase.h"
#include "scripting/ScriptingModule.h"

#include "app/DatabaseList.h"
#include "core/ConfigStringList.h"
#include "core/ConfigStringListList.h"
#include "core/DateTimeRoutines.h"
#include "support/MemorySystemLog.h"
#include "support/QtPrinters.h"

#include <deque>

namespace scripttest {
namespace {

    // Items are silence items named after their ID.
    const char* const kSearchAndCreate
        = "function CreatePlaylistItem(iID: string): IPlaylistItem;\n"
          "var item: IPlaylistItem;\n"
          "begin\n"
          "  item := Factory.CreateSilencePlaylistItem;\n"
          "  item.SetTitle('Song ' + iID);\n"
          "  item.SetDatabaseID(iID);\n"
          "  Result := item;\n"
          "end;\n"
          "procedure SearchItems(iTerm: string; iResult: IPlaylist);\n"
          "begin\n"
          "  iResult.Add(CreatePlaylistItem(iTerm + '-1'));\n"
          "  iResult.Add(CreatePlaylistItem(iTerm + '-2'));\n"
          "end;\n"
          "begin end.\n";

    // Runs script databases against the fixture's instance. fDatabase keeps the one under test
    // alive, and fLog collects what it writes to the system log.
    class ScriptDatabaseTest : public ScriptFixture {
    protected:
        void SetUp() override
        {
            ScriptFixture::SetUp();
            // Has to follow the base SetUp, and precedes the making of any database, so that
            // connection errors land in fLog, where a test can count them.
            fInstance.UseSystemLog(&fLog);
        }
        void TearDown() override
        {
            // Lets go of the database before the base class takes down the instance that it was
            // made with.
            fDatabase = nullptr;
            ScriptFixture::TearDown();
        }
        // Makes a database for the file and connects it before returning. The file name is set
        // first because connecting compiles that file. The reference stays good while fDatabase
        // holds the object, so a second call in one test would replace what the first returned. If
        // the script does not compile, SetActiveSync throws and the test ends there.
        TScriptDatabase& Connected(const QString& iFile)
        {
            fDatabase = Ref<TScriptDatabase>(NewObject<TScriptDatabase>(&fInstance));
            fDatabase->SetFilename(iFile);
            fDatabase->SetActiveSync();
            return *fDatabase;
        }
        // Gives one "title@database" string per item, so a single list comparison checks order,
        // titles and the stamped database ID together.
        static QStringList Titles(const Ref<IPlaylist>& iPlaylist)
        {
            QStringList titles;
            for (std::int32_t i = 0; i < iPlaylist->GetCount(); ++i)
                titles.append(iPlaylist->GetItem(i)->GetTitle() + u'@'
                    + iPlaylist->GetItem(i)->GetDatabase());
            return titles;
        }
        // What the script reported, without the plugins' own entries.
        static QStringList Reports()
        {
            // The entries left out are those that start with "report."; the rest keep their order,
            // which the tests compare.
            QStringList reports;
            for (const QString& entry : Log())
                if (!entry.startsWith(QStringLiteral("report.")))
                    reports.append(entry);
            return reports;
        }
        // Takes a callable, unlike the fixture's Failure, which takes script text and is hidden by
        // this one inside the class. A call that does not throw gives the marker text, which no
        // expected message equals, so a missing exception shows up as a readable mismatch.
        // Exceptions of other types pass through and fail the test.
        template <class F> static QString Failure(F&& iCall)
        {
            try {
                iCall();
            } catch (const Exception& error) {
                return error.Message();
            }
            return QStringLiteral("<no failure>");
        }

        // The instance keeps a pointer to this log, so it is a member and lives as long as the
        // fixture does.
        TMemorySystemLog fLog;
        Ref<TScriptDatabase> fDatabase;
    };

    TEST_F(ScriptDatabaseTest, OnlySearchAndCreateConnectSearchAndStampTheirItems)
    {
        const QString file = WriteFile("db/music.qvs", kSearchAndCreate);
        TScriptDatabase& database = Connected(file);
        // The ID is the prefix "script:" and the file's path; the items below must carry the same
        // text as their database.
        const QString id = QStringLiteral("script:") + file;
        EXPECT_EQ(database.GetUniqueID(), id);
        EXPECT_EQ(database.GetCaption(), QStringLiteral("Script (%1)").arg(file));
        // Ends the test if the connection failed, since the calls below would fail with it, and
        // prints the reason the database kept.
        ASSERT_EQ(database.GetState(), dsConnected) << database.GetErrorMessage().toStdString();

        Ref<IPlaylist> result = fFactory->CreatePlaylist();
        // The last option is a limit of 1, yet both items are expected. The script adds the term
        // with "-1" and "-2", and its item function puts "Song " in front: "rock" becomes "Song
        // rock-1" and "Song rock-2".
        database.SearchItems({ QStringLiteral("rock"), {}, 1 }, result);
        // The limit is the script's business.
        EXPECT_EQ(Titles(result), (QStringList { "Song rock-1@" + id, "Song rock-2@" + id }));

        const Ref<IPlaylistItem> item = database.CreatePlaylistItem(QStringLiteral("42"));
        ASSERT_TRUE(item);
        EXPECT_EQ(item->GetTitle(), QStringLiteral("Song 42"));
        EXPECT_EQ(item->GetDatabaseID(), QStringLiteral("42"));
        // The script sets the title and the database ID but not the database itself, so this value
        // must have been stamped by the host after the call.
        EXPECT_EQ(item->GetDatabase(), id);

        // What it lacks does nothing, except saving, which it cannot.
        EXPECT_EQ(database.GetCapabilities(), TDatabaseCapabilities());
        TRecordingDatabaseTree tree;
        // No parent and empty node data are accepted here, because there is no procedure to
        // receive them; the tree must stay empty.
        database.FillDatabaseTree(tree, nullptr, {});
        EXPECT_TRUE(tree.Nodes.empty());
        // Without a procedure the answer is an empty playlist and not a null one, so a caller can
        // ask for its count at once.
        EXPECT_EQ(database.GetPlaylist(EncodeDateTime(2026, 12, 20, 14), 0)->GetCount(), 0);
        EXPECT_FALSE(database.ReverseLookup(QStringLiteral("/music/a.mp3")));
        EXPECT_EQ(database.ExecuteSQL(QStringLiteral("DELETE FROM x")), 0);
        // Saving must not fail silently, or a user's change would be lost without notice; the
        // error names the procedure the script lacks.
        EXPECT_EQ(Failure([&] { database.SavePlaylistItem(item); }),
            QStringLiteral("Missing function or procedure: SavePlaylistItem"));
    }

    TEST_F(ScriptDatabaseTest, EveryProcedureIsCalledWithWhatTheDatabaseHands)
    {
        // Each procedure leaves a trace that can be told apart: a report, a title made from its
        // argument or a nil result. The variable calls is filled by the script's main block and
        // read in Connect, which makes the order of the two visible. Make is a helper of the
        // script's own that the database has no call for.
        const QString file = WriteFile("full.qvs",
            "var calls: string;\n"
            "procedure Connect; begin Report('connect ' + calls); end;\n"
            "procedure Disconnect; begin Report('disconnect'); end;\n"
            "function GetCapabilities: TDatabaseCapabilities;\n"
            "begin Result := [dcUpdateItem, dcReverseLookup]; end;\n"
            "function Make(iTitle: string): IPlaylistItem;\n"
            "var item: IPlaylistItem;\n"
            "begin item := Factory.CreateSilencePlaylistItem; item.SetTitle(iTitle); "
            "Result := item; end;\n"
            "function createplaylistitem(iID: string): IPlaylistItem;\n"
            "begin Result := nil; end;\n"
            "procedure SavePlaylistItem(iItem: IPlaylistItem);\n"
            "begin Report('save ' + iItem.GetTitle); end;\n"
            "procedure GetPlaylist(iPlaylist: IPlaylist; iSlot: TDateTime);\n"
            "begin iPlaylist.Add(Make(FormatDateTime('yyyy-mm-dd hh:nn', iSlot))); end;\n"
            "procedure ExecuteSQL(iStatement: string); begin Report('sql ' + iStatement); end;\n"
            "function ReverseLookup(iFilename: string): IPlaylistItem;\n"
            "begin if iFilename = 'known.mp3' then Result := Make('known') else Result := nil; "
            "end;\n"
            "begin calls := 'after main'; end.\n");
        TScriptDatabase& database = Connected(file);
        ASSERT_EQ(database.GetState(), dsConnected) << database.GetErrorMessage().toStdString();
        // The text "after main" proves that the main block ran before Connect; in the other order
        // the variable would still be empty and the report would end after "connect ".
        EXPECT_EQ(Reports(), QStringList { "connect after main" });
        const QString id = QStringLiteral("script:") + file;

        EXPECT_EQ(
            database.GetCapabilities(), (TDatabaseCapabilities { dcUpdateItem, dcReverseLookup }));
        // Names are found without regard to case; a nil item is handed on as nil.
        EXPECT_FALSE(database.CreatePlaylistItem(QStringLiteral("1")));
        // The time is given down to the millisecond as zero, so the formatted title is exactly
        // "2026-12-20 14:00".
        const TDateTime slot = EncodeDateTime(2026, 12, 20, 14, 0, 0, 0);
        // The script's procedure takes a playlist and a slot, so the sub-playlist number 2 has no
        // part in the result. The item it adds is stamped like a searched one.
        EXPECT_EQ(Titles(database.GetPlaylist(slot, 2)), QStringList { "2026-12-20 14:00@" + id });
        const Ref<IPlaylistItem> known = database.ReverseLookup(QStringLiteral("known.mp3"));
        ASSERT_TRUE(known);
        EXPECT_EQ(known->GetDatabase(), id);
        // The script answers nil for an unknown file, and that must arrive as an empty reference;
        // the stamping has to leave it alone.
        EXPECT_FALSE(database.ReverseLookup(QStringLiteral("other.mp3")));
        database.SavePlaylistItem(known);
        database.ExecuteSQL(QStringLiteral("UPDATE t SET a = 1"));
        // Disconnecting runs the script's Disconnect before this call returns, as the report is
        // expected straight afterwards.
        database.SetActive(false);
        EXPECT_EQ(Reports(),
            (QStringList {
                "connect after main", "save known", "sql UPDATE t SET a = 1", "disconnect" }));
        // Disconnected, the script is gone.
        EXPECT_EQ(Failure([&] { database.CreatePlaylistItem(QStringLiteral("1")); }),
            QStringLiteral("Not connected."));
    }

    // Keeps each node with the caption of its parent; every node is a handle of its own.
    class TParentedTree : public IDatabaseTree {
    public:
        // Files the node and returns its address as the handle, which comes back as iParent when a
        // child is added. A null parent is written as "-". The handle may also point to the test's
        // own root data, so that has to be a TDatabaseNodeData too.
        void* AddNode(void* iParent, const TDatabaseNodeData& iNode) override
        {
            fNodes.push_back(iNode);
            const auto* parent = static_cast<const TDatabaseNodeData*>(iParent);
            // The line holds parent caption, caption, type, data and database ID, for instance
            // "Library/Artists 130 inner script:..." for a node added under the root.
            Lines.append(QStringLiteral("%1/%2 %3 %4 %5")
                             .arg(parent ? parent->Caption : QStringLiteral("-"), iNode.Caption)
                             .arg(iNode.NodeType)
                             .arg(iNode.Data)
                             .arg(iNode.Database ? iNode.Database->GetUniqueID() : QString()));
            return &fNodes.back();
        }
        QStringList Lines;

    private:
        // A deque leaves its elements where they are when more are pushed at the end. The
        // addresses handed out as handles depend on this; a vector could move its nodes when it
        // grows and leave the handles dangling.
        std::deque<TDatabaseNodeData> fNodes;
    };

    TEST_F(ScriptDatabaseTest, TheScriptFillsOneLevelOfTheTreeBelowTheNodeItIsGiven)
    {
        // A script sees nodes as cardinals, so the database has to turn its handles into numbers
        // and back. The first node uses iCaption and iData, the second iDuration, which together
        // show that the parent's fields reach the right parameters. The record n is used for both
        // nodes, and its Database field is set for the second one alone. Node 99 is a number that
        // was never handed out.
        const QString file = WriteFile("tree.qvs",
            "procedure FillDatabaseTree(iTree: IDatabaseTree; iParent: cardinal; iDatabase: "
            "IDatabase; iNodeType: TDatabaseTreeNodeType; iCaption: string; iDuration: "
            "TTimeValue; iExpectChildren: boolean; iData: string);\n"
            "var n: TDatabaseNodeData; artists: cardinal;\n"
            "begin\n"
            "  n.NodeType := 130; n.Caption := 'Artists of ' + iCaption; n.Data := iData + "
            "'/artists';\n"
            "  n.ExpectChildren := true;\n"
            "  artists := iTree.AddNode(iParent, n);\n"
            "  n.Database := iDatabase; n.NodeType := 131; n.Caption := 'Anna'; n.Data := "
            "FloatToStr(iDuration);\n"
            "  iTree.AddNode(artists, n);\n"
            "  if iData = 'bad' then iTree.AddNode(99, n);\n"
            "end;\n"
            "begin end.\n");
        TScriptDatabase& database = Connected(file);
        const QString id = QStringLiteral("script:") + file;
        TDatabaseNodeData parent;
        parent.NodeType = dntFolder;
        parent.Caption = QStringLiteral("Library");
        parent.Duration = 2.5;
        parent.Data = QStringLiteral("top");
        TParentedTree tree;
        // The same record goes in twice, once as the handle for new nodes and once as the data
        // from which the script's arguments are taken.
        database.FillDatabaseTree(tree, &parent, parent);
        // A node without a database gets this one.
        EXPECT_EQ(tree.Lines,
            (QStringList { "Library/Artists of Library 130 top/artists " + id,
                "Artists of Library/Anna 131 2.5 " + id }));
        // With this data the script adds its two nodes again before it reaches the unknown parent,
        // which is why the lines are compared before this second call.
        parent.Data = QStringLiteral("bad");
        EXPECT_TRUE(Failure([&] {
            database.FillDatabaseTree(tree, &parent, parent);
        }).contains(QStringLiteral("Unknown database tree node 99")));
    }

    TEST_F(ScriptDatabaseTest, AScriptHandsItsTreeOnToADatabaseThatFillsBelowItsNode)
    {
        // The outer fill adds a node and has the database fill below it: the inner fill's
        // parent is the outer one's node.
        const QString file = WriteFile("nested.qvs",
            "procedure FillDatabaseTree(iTree: IDatabaseTree; iParent: cardinal; iDatabase: "
            "IDatabase; iNodeType: TDatabaseTreeNodeType; iCaption: string; iDuration: "
            "TTimeValue; iExpectChildren: boolean; iData: string);\n"
            "var n: TDatabaseNodeData; artists: cardinal;\n"
            "begin\n"
            "  if iData = 'top' then begin\n"
            "    n.NodeType := 130; n.Caption := 'Artists'; n.Data := 'inner';\n"
            "    artists := iTree.AddNode(iParent, n);\n"
            "    iDatabase.FillDatabaseTree(iTree, artists, n);\n"
            "  end else begin\n"
            "    n.NodeType := 131; n.Caption := 'Anna'; n.Data := iData;\n"
            "    iTree.AddNode(iParent, n);\n"
            "  end;\n"
            "end;\n"
            "begin end.\n");
        TScriptDatabase& database = Connected(file);
        const QString id = QStringLiteral("script:") + file;
        TDatabaseNodeData parent;
        parent.Caption = QStringLiteral("Library");
        parent.Data = QStringLiteral("top");
        TParentedTree tree;
        // The number the script got for Artists must still lead to that node inside the inner
        // call, or Anna would appear under Library or fail as an unknown node.
        database.FillDatabaseTree(tree, &parent, parent);
        EXPECT_EQ(tree.Lines,
            (QStringList { "Library/Artists 130 inner " + id, "Artists/Anna 131 inner " + id }));
    }

    TEST_F(ScriptDatabaseTest, AScriptThatDoesNotCompileFailsToConnectAndIsLogged)
    {
        // The semicolon straight after the opening bracket breaks the parameter list, so the
        // compiler rejects the text before anything runs.
        const QString file
            = WriteFile("broken.qvs", "procedure SearchItems(; begin end;\nbegin end.\n");
        Ref<TScriptDatabase> database(NewObject<TScriptDatabase>(&fInstance));
        database->SetFilename(file);
        // The failure is both thrown to the caller and kept in the database; the lines below check
        // that the two texts are equal.
        const QString error = Failure([&] { database->SetActiveSync(); });
        EXPECT_NE(error, QStringLiteral("<no failure>"));
        EXPECT_EQ(database->GetState(), dsDisconnected);
        EXPECT_EQ(database->GetErrorMessage(), error);
        // Counts one entry, so an error that was logged twice on its way out would fail here.
        EXPECT_EQ(fLog.Count(lcError,
                      QStringLiteral("Error compiling database script %1: %2").arg(file, error)),
            1);
        // A missing file fails alike.
        database->SetFilename(fFolder.path() + "/none.qvs");
        // The same object is used again after its failure, so a failed connection must leave it
        // ready for a new file name and another try.
        EXPECT_NE(Failure([&] { database->SetActiveSync(); }), QStringLiteral("<no failure>"));
        EXPECT_EQ(
            fLog.Count(lcError,
                QStringLiteral("Error compiling database script ") + fFolder.path() + "/none.qvs"),
            1);
    }

    TEST_F(ScriptDatabaseTest, TheDatabaseListMakesItFromItsTypeAndFindsItByItsUniqueID)
    {
        Ref<TScriptingModule> module(NewObject<TScriptingModule>(&fInstance));
        // The module's classes have to be known before SetConfig below, as the list makes the
        // database from the type name "Script".
        module->InitializeClasses();
        const QString file = WriteFile("list.qvs", kSearchAndCreate);
        Ref<IConfigValues> values(TConfigStringList::Create());
        // One configuration set describes one database, written as Key=Value strings; the list
        // takes a collection of such sets.
        values->AddStringArray(
            { QStringLiteral("Type=Script"), QStringLiteral("Filename=") + file });
        Ref<IConfigValuesList> sets(TConfigStringListList::Create());
        sets->Add(values);
        Ref<TDatabaseList> list(NewObject<TDatabaseList>(&fInstance));
        list->SetConfig(sets);
        // Checked first, because a type name that was not recognised would leave the list without
        // the database that the rest looks for.
        ASSERT_EQ(list->GetCount(), 1);
        list->ConnectAllSync();
        const Ref<IDatabase> database = list->FindByUniqueID(QStringLiteral("script:") + file);
        ASSERT_TRUE(database);
        EXPECT_TRUE(Supports<IScriptDatabase>(database));
        // Goes through the general interface to the script and back; the item's stamp must equal
        // the ID by which the list found the database.
        EXPECT_EQ(database->CreatePlaylistItem(QStringLiteral("7"))->GetDatabase(),
            QStringLiteral("script:") + file);
        // Emptied while the module and the instance still exist, since the database in the list is
        // still connected.
        list->Clear();
    }

} // namespace
} // namespace scripttest
