// The library browser on a SQLite library made by the test: the filter each node kind
// sets on the item list (a table, and the "(not set)" artist through the tree), the
// levels filled only when expanded, a date attribute's years newest first, folders that
// cannot move into their own subtree or onto their parent, renames from the folder
// manager's level only, and the drops of item rows (a table of the five cases, and the
// requests as the server answers them).

#include "DBLibraryGuiTest.h"

#include "gui/database/common/DBBrowserRules.h"
#include "gui/database/common/DBBrowserTreeModel.h"
#include "gui/database/common/DBBrowserTreeView.h"
#include "gui/database/common/DBItemTreeView.h"

#include "gui/framework/ListDragMimeData.h"

#include "db/AuthTestSupport.h"
#include "db/DBPermissions.h"

#include "playlist/intf/PlaylistIntf.h"

#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/PersistentStorageIntf.h"
#include "core/StandardAttribute.h"
#include "core/StandardAttributeList.h"
#include "core/StringsIntf.h"

#include <QDropEvent>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using TNode = TDBBrowserTreeModel::TNode;

// Checks the library browser at two depths. The rule tests feed hand-made nodes to
// TDBBrowserRules, with no database or window, and compare the filters and requests that come out.
// The other tests put a real tree and item list on a test library, click, type and drop in them,
// and then ask the server whether the change arrived. Captions show what the tree has loaded,
// while Titles and GetFolders show what is stored, and several tests compare both.
TDatabaseNodeData Node(
    std::uint8_t iType, const char* iCaption = "", const char* iData = "", const char* iData2 = "")
{
    TDatabaseNodeData node;
    node.NodeType = iType;
    node.Caption = QString::fromUtf8(iCaption);
    node.Data = QString::fromUtf8(iData);
    node.Data2 = QString::fromUtf8(iData2);
    return node;
}

// The tree works on the list it is given, so the list is made first and destroyed last. Tests fill
// the library before MakeViews, unless they want to see how the tree takes a later change.
class DBBrowserTreeViewGuiTest : public DBLibraryGuiTest {
protected:
    // Adds a date attribute to the standard ones, which the test of the year and month levels
    // needs.
    void SetUp() override
    {
        DBLibraryGuiTest::SetUp();
        Ref<IStandardAttribute> attribute(
            static_cast<IStandardAttribute*>(NewObject<TStandardAttribute>(fInstance->Instance())));
        attribute->SetName(QStringLiteral("Released"));
        attribute->SetKind(akDate);
        fInstance->GetStandardAttributes()->Add(Ref<IInterface>(attribute.get()));
    }
    QString Add(const QString& iTitle, const QString& iArtist, const QString& iFolder = {},
        const QString& iReleased = {})
    {
        const Ref<IPlaylistItem> item = NewItem(iTitle, iArtist, 100);
        // Set before the item is added, so the value is stored with it. Without a date the item
        // gets no such attribute at all.
        if (!iReleased.isEmpty())
            item->GetAttributes()->SetValue(QStringLiteral("Released"), iReleased);
        return fAccess->AddPlaylistItem(item, iFolder);
    }
    // Without an argument the views use the fixture's own access; a test passes another one to see
    // the tree as a user of a lower level.
    void MakeViews(const Ref<IDBAccess>& iAccess = {})
    {
        const Ref<IDBAccess> access = iAccess ? iAccess : fAccess;
        fList = std::make_unique<TDBItemTreeView>(
            nullptr, QStringLiteral("1"), access, fInstance->Instance());
        fTree = std::make_unique<TDBBrowserTreeView>(
            nullptr, fList.get(), QStringLiteral("1"), access, fInstance->Instance());
        // Clicks and drops aim at the rectangles of rows, so the tree needs a real size and has to
        // be shown.
        fTree->resize(300, 600);
        fTree->show();
        fList->show();
    }
    // The child of iParent captioned iCaption, expanded first.
    QModelIndex Open(const QModelIndex& iParent, const QString& iCaption)
    {
        // Children are loaded by expanding, so without this the search would find no rows in a
        // level not opened before.
        fTree->expand(iParent);
        for (int i = 0; i < fTree->model()->rowCount(iParent); ++i) {
            const QModelIndex child = fTree->model()->index(i, 0, iParent);
            if (child.data().toString() == iCaption)
                return child;
        }
        // An invalid index also means the top level of a model. A chained Open after a miss would
        // therefore search among the root nodes, which is why some tests assert that the result is
        // valid.
        return {};
    }
    QModelIndex RootIndex() const { return fTree->model()->index(0, 0); }
    // Lists just what is loaded and expands nothing, unlike Open, so it can also show that a level
    // is still empty.
    QStringList Captions(const QModelIndex& iParent) const
    {
        QStringList captions;
        for (int i = 0; i < fTree->model()->rowCount(iParent); ++i)
            captions.append(fTree->model()->index(i, 0, iParent).data().toString());
        return captions;
    }
    // A click on the node's caption, as the user focuses it.
    void Click(const QModelIndex& iIndex)
    {
        // visualRect gives viewport coordinates, and a row scrolled out of sight would put the
        // click outside the viewport.
        fTree->scrollTo(iIndex);
        QTest::mouseClick(
            fTree->viewport(), Qt::LeftButton, Qt::NoModifier, fTree->visualRect(iIndex).center());
    }
    // Sends the enter, move and drop events itself, so no real drag with its own event loop is
    // needed. The test selects the rows beforehand, and the target row has to be visible.
    bool DropRows(const QModelIndex& iTarget, Qt::KeyboardModifiers iModifiers = Qt::NoModifier)
    {
        TListDragMimeData mime(fList.get());
        const QPoint at = fTree->visualRect(iTarget).center();
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, iModifiers);
        QCoreApplication::sendEvent(fTree->viewport(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, iModifiers);
        QCoreApplication::sendEvent(fTree->viewport(), &move);
        // In a real drag a refused move is not followed by a drop, so none is sent here either.
        if (!move.isAccepted())
            return false;
        QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, iModifiers);
        QCoreApplication::sendEvent(fTree->viewport(), &drop);
        return drop.isAccepted();
    }
    // Asks the server instead of reading the list view, so it shows what a drop really stored.
    // Sorting makes the joined text independent of the order of the answer: "One|Two" for both
    // orders.
    QString Titles(const QStringList& iParameters)
    {
        const Ref<IStrings> parameters = CreateStrings();
        for (const QString& line : iParameters)
            parameters->Add(line);
        const Ref<IPersistentArray> items
            = fAccess
                  ->ProcessRequest(
                      QStringLiteral("GET"), QStringLiteral("/items"), parameters, {}, nullptr)
                  ->AsArray();
        QStringList titles;
        for (int i = 0; i < items->GetCount(); ++i)
            titles.append(items->GetItem(i)->AsObject()->FindString(QStringLiteral("Title"), {}));
        titles.sort();
        return titles.join(u'|');
    }
    void TearDown() override
    {
        // The tree goes first because it holds a plain pointer to the list, and both go before the
        // base class takes down the library they use.
        fTree.reset();
        fList.reset();
        DBLibraryGuiTest::TearDown();
    }

    std::unique_ptr<TDBItemTreeView> fList;
    std::unique_ptr<TDBBrowserTreeView> fTree;
};

TEST(DBBrowserRulesTest, EachNodeKindSetsExactlyItsFilter)
{
    // HasList is separate from Parameters because an empty parameter list has two meanings:
    // "Everything" lists all items, while the root lists nothing.
    struct TCase {
        const char* Name;
        TDatabaseNodeData Node;
        bool Recursive;
        bool HasList;
        QStringList Parameters;
    };
    // A date group carries the attribute in Data and the start of the value in Data2: "2024-"
    // covers every date of that year.
    TDatabaseNodeData group = Node(dntDateGroup, "2024", "Released", "2024-");
    group.SubType = ddgDateYear;
    const TCase cases[] = {
        { "Unsorted", Node(dntUnsorted, "Unsorted", "unsorted"), false, true,
            { "folder=unsorted" } },
        { "Folder", Node(dntFolder, "Pop", "7"), false, true, { "folder=7" } },
        { "Folder with subfolders", Node(dntFolder, "Pop", "7"), true, true,
            { "folder=7", "recursive=true" } },
        { "Attribute", Node(dntAttribute, "Album"), false, true, { "attribute=Album" } },
        { "Attribute value", Node(dntAttributeValue, "Blue", "Album", "Blue"), false, true,
            { "attribute=Album", "value=Blue" } },
        { "Date group", group, false, true, { "attribute=Released", "prefix=2024-" } },
        { "Storage", Node(dntStorage, "Music", "3"), false, true, { "storage=3" } },
        { "Artist", Node(dntArtist, "Band"), false, true, { "artist=Band" } },
        { "Artist not set: empty, not absent", Node(dntArtistNotSet, "(not set)"), false, true,
            { "artist=" } },
        { "Type", Node(dntType, "Jingle", "Jingle"), false, true, { "type=Jingle" } },
        { "Current campaigns", Node(dntCampaignsCurrent), false, true, { "withcampaign=current" } },
        { "All campaigns", Node(dntCampaignsAll), false, true, { "withcampaign=all" } },
        { "Everything: all items", Node(dntEverything), false, true, {} },
        { "Root lists nothing", Node(dntDatabase), false, false, {} },
        { "Folders lists nothing", Node(dntFolders), false, false, {} },
        { "Artists lists nothing", Node(dntArtists), false, false, {} },
    };
    for (const TCase& c : cases) {
        const TDBBrowserRules::TFilter filter = TDBBrowserRules::ItemFilter(c.Node, c.Recursive);
        EXPECT_EQ(filter.HasList, c.HasList) << c.Name;
        EXPECT_EQ(filter.Parameters, c.Parameters) << c.Name;
    }
}

TEST(DBBrowserRulesTest, DroppedRowsAsTheFiveCasesAndTheLevels)
{
    const TDatabaseNodeData folder = Node(dntFolder, "Pop", "7");
    const TDatabaseNodeData other = Node(dntFolder, "Rock", "8");
    const TDatabaseNodeData unsorted = Node(dntUnsorted, "Unsorted", "unsorted");
    const TDatabaseNodeData jingle = Node(dntType, "Jingle", "Jingle");
    const TDatabaseNodeData music = Node(dntType, "Music", "Music");
    const TDatabaseNodeData artist = Node(dntArtist, "Band");
    // Focused is a pointer because there may be no focused node. RowsLeave tells whether the list
    // on show loses the dropped rows.
    struct TCase {
        const char* Name;
        TDatabaseNodeData Target;
        const TDatabaseNodeData* Focused;
        bool Copy;
        QString Path;
        QStringList Parameters;
        bool RowsLeave;
    };
    // Rows leave when the drop ends what made the list show them. Moving from folder 8 to folder 7
    // empties them out of 8; a list by artist keeps them, since the artist has not changed. In the
    // same way a new type removes rows from a list by type but not from a list by folder.
    const TCase cases[] = {
        { "Ctrl onto a folder adds", folder, &other, true, "/folders/7/items", { "add" }, false },
        { "From the focused folder", folder, &other, false, "/folders/7/items", { "movefrom=8" },
            true },
        { "From elsewhere: move", folder, &artist, false, "/folders/7/items", { "move" }, false },
        { "From Unsorted: move, rows leave", folder, &unsorted, false, "/folders/7/items",
            { "move" }, true },
        { "Onto Unsorted", unsorted, &folder, false, "/items", { "deletefromallfolders" }, true },
        { "Onto Unsorted from an artist", unsorted, &artist, false, "/items",
            { "deletefromallfolders" }, false },
        { "Onto a type", jingle, &music, false, "/items", { "settype=Jingle" }, true },
        { "Onto a type from a folder", jingle, &folder, false, "/items", { "settype=Jingle" },
            false },
    };
    for (const TCase& c : cases) {
        // The manager's level is enough for both folder and type targets, so one level serves the
        // whole table.
        const TDBBrowserRules::TItemDrop drop
            = TDBBrowserRules::ItemDrop(c.Target, c.Focused, c.Copy, ulManager);
        EXPECT_EQ(drop.Path, c.Path) << c.Name;
        EXPECT_EQ(drop.Parameters, c.Parameters) << c.Name;
        EXPECT_EQ(drop.RowsLeave, c.RowsLeave) << c.Name;
    }
    // The levels: folders from the folder manager's, types from the manager's.
    EXPECT_TRUE(TDBBrowserRules::AcceptsItems(folder, &artist, ulFolderManager));
    EXPECT_FALSE(TDBBrowserRules::AcceptsItems(folder, &artist, ulVTDJ));
    EXPECT_FALSE(TDBBrowserRules::AcceptsItems(jingle, &artist, ulFolderManager));
    EXPECT_TRUE(TDBBrowserRules::AcceptsItems(jingle, &artist, ulManager));
    // Tested with the highest level, so the refusal comes from the target and not from missing
    // rights.
    EXPECT_FALSE(TDBBrowserRules::AcceptsItems(folder, &folder, ulAdmin)) << "the focused node";
    EXPECT_FALSE(TDBBrowserRules::AcceptsItems(artist, nullptr, ulAdmin));
    // ItemDrop checks for itself and throws where AcceptsItems says no, so a caller that leaves
    // out the question still cannot build a request.
    EXPECT_THROW(TDBBrowserRules::ItemDrop(artist, nullptr, false, ulAdmin), EMessage);
    EXPECT_THROW(TDBBrowserRules::ItemDrop(jingle, nullptr, false, ulFolderManager), EMessage);
    EXPECT_TRUE(TDBBrowserRules::CanRename(folder, ulFolderManager));
    EXPECT_FALSE(TDBBrowserRules::CanRename(folder, ulVTDJ));
    // No level can rename an artist, as the name belongs to the items and not to a folder.
    EXPECT_FALSE(TDBBrowserRules::CanRename(artist, ulAdmin));
}

TEST_F(DBBrowserTreeViewGuiTest, LevelsFillWhenExpandedAndFocusFiltersTheList)
{
    // The returned ID serves below as the parent of "Live", as the folder of an item and as the
    // expected filter value.
    const QString pop = fAccess->CreateFolder(QStringLiteral("Pop 10"), QStringLiteral("root"));
    fAccess->CreateFolder(QStringLiteral("pop 9"), QStringLiteral("root"));
    fAccess->CreateFolder(QStringLiteral("Live"), pop);
    // The item without an artist is what the "(not set)" node has to find later.
    Add(QStringLiteral("Untitled"), QString());
    Add(QStringLiteral("Song"), QStringLiteral("Band"), pop);
    MakeViews();
    EXPECT_EQ(fTree->model()->rowCount(RootIndex()), 0) << "nothing asked before expanding";
    // The node claims children before it has loaded any; otherwise it would show no expander and
    // could never be opened.
    EXPECT_TRUE(fTree->model()->hasChildren(RootIndex()));
    fTree->expand(RootIndex());
    EXPECT_EQ(Captions(RootIndex()),
        (QStringList { "Folders", "Artists", "Types", "Attributes", "Storages", "Everything" }))
        << "no advertising module: no Advertising";
    const QModelIndex folders = Open(RootIndex(), QStringLiteral("Folders"));
    fTree->expand(folders);
    // Natural order compares the digits as numbers and ignores case, so 9 comes before 10. A plain
    // text comparison would put "Pop 10" first.
    EXPECT_EQ(Captions(folders), (QStringList { "pop 9", "Pop 10", "Unsorted" }))
        << "top folders in the natural order, Unsorted last";
    const QModelIndex pop10 = Open(folders, QStringLiteral("Pop 10"));
    const QModelIndex pop9 = Open(folders, QStringLiteral("pop 9"));
    EXPECT_TRUE(fTree->model()->hasChildren(pop10));
    EXPECT_FALSE(fTree->model()->hasChildren(pop9)) << "no subfolders, no expander";

    Click(pop10);
    EXPECT_EQ(fTree->FocusedFolder(), pop);
    EXPECT_EQ(fList->Parameters()->GetValue(QStringLiteral("folder")), pop);
    EXPECT_EQ(fList->RowCount(), 1);
    // The switch acts on the folder already in focus: the list's parameters change without another
    // click.
    fTree->SetRecursiveFolders(true);
    EXPECT_EQ(fList->Parameters()->GetValue(QStringLiteral("recursive")), QStringLiteral("true"));

    const QModelIndex notSet
        = Open(Open(RootIndex(), QStringLiteral("Artists")), QStringLiteral("(not set)"));
    ASSERT_TRUE(notSet.isValid());
    Click(notSet);
    // First that the line is there, then that its value is empty. Both matter, because a request
    // with no artist line would list every item.
    EXPECT_GE(fList->Parameters()->IndexOfName(QStringLiteral("artist")), 0);
    EXPECT_EQ(fList->Parameters()->GetValue(QStringLiteral("artist")), QString());
    EXPECT_EQ(fList->RowCount(), 1) << "the item without an artist, not every item";
    // An artist node is no folder, so there is no folder ID to hand out, although a folder was in
    // focus before.
    EXPECT_TRUE(fTree->FocusedFolder().isEmpty());

    // A node that lists nothing empties the list.
    Click(RootIndex());
    EXPECT_EQ(fList->RowCount(), 0);
    EXPECT_TRUE(fList->URL().isEmpty());

    // Collapsing forgets the children; the next expansion asks again.
    fAccess->CreateFolder(QStringLiteral("Added"), QStringLiteral("root"));
    fTree->collapse(folders);
    // The model indexes taken below this node belong to removed rows now and must not be used
    // again.
    EXPECT_EQ(fTree->model()->rowCount(folders), 0);
    fTree->expand(folders);
    // The folder was made through the access and not through the tree, so it can only appear
    // because the level was loaded anew.
    EXPECT_TRUE(Captions(folders).contains(QStringLiteral("Added")));
}

TEST_F(DBBrowserTreeViewGuiTest, ADateAttributeShowsItsLaterYearFirst)
{
    Add(QStringLiteral("A"), QStringLiteral("x"), {}, QStringLiteral("2023-04-01"));
    Add(QStringLiteral("B"), QStringLiteral("x"), {}, QStringLiteral("2023-11-20"));
    Add(QStringLiteral("C"), QStringLiteral("x"), {}, QStringLiteral("2024-02-03"));
    // Not a date: the value still gets a node of its own, after the years, instead of being
    // dropped.
    Add(QStringLiteral("D"), QStringLiteral("x"), {}, QStringLiteral("someday"));
    MakeViews();
    const QModelIndex released
        = Open(Open(RootIndex(), QStringLiteral("Attributes")), QStringLiteral("Released"));
    ASSERT_TRUE(released.isValid());
    fTree->expand(released);
    EXPECT_EQ(Captions(released), (QStringList { "2024", "2023", "someday" }));
    const QModelIndex year = Open(released, QStringLiteral("2023"));
    fTree->expand(year);
    // The months below a year run newest first as well.
    EXPECT_EQ(Captions(year), (QStringList { "2023-11", "2023-04" }));
    Click(year);
    // The trailing hyphen belongs to the prefix. "2023-" matches the items of April and November,
    // hence two rows.
    EXPECT_EQ(fList->Parameters()->GetValue(QStringLiteral("prefix")), QStringLiteral("2023-"));
    EXPECT_EQ(fList->RowCount(), 2);
}

TEST_F(DBBrowserTreeViewGuiTest, NewFoldersAreNamedInPlaceAndDeletedFoldersHandOnTheFocus)
{
    fAccess->CreateFolder(QStringLiteral("Jingles"), QStringLiteral("root"));
    fAccess->CreateFolder(QStringLiteral("News"), QStringLiteral("root"));
    MakeViews();
    const QModelIndex folders = Open(RootIndex(), QStringLiteral("Folders"));
    // Persistent, because rows are added and removed while the index is in use, and a plain model
    // index is not kept up to date.
    const QPersistentModelIndex jingles = Open(folders, QStringLiteral("Jingles"));
    EXPECT_FALSE(fTree->model()->hasChildren(jingles));
    Click(jingles);
    // The new folder goes below the focused one, which is why Jingles is clicked first.
    fTree->NewFolder();
    EXPECT_TRUE(fTree->model()->hasChildren(jingles)) << "it has a subfolder now";
    EXPECT_EQ(Captions(jingles), (QStringList { "New Folder" }));
    // The editor is a child widget of the tree while a name is being edited, so finding one shows
    // that editing has begun.
    QLineEdit* editor = fTree->findChild<QLineEdit*>();
    ASSERT_TRUE(editor) << "the name is edited at once";
    // Selects the proposed name so that the typing replaces it instead of adding to it.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, QStringLiteral("Station IDs"));
    QTest::keyClick(editor, Qt::Key_Return);
    // The name is committed from the event loop, so the new caption may not be there right after
    // the Return key.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return Captions(jingles) == QStringList { "Station IDs" }; }, 5000));
    // The node's data holds the folder's ID; asking the server with it shows that the name was
    // stored and not merely displayed.
    const Ref<IPersistentArray> below
        = fAccess->GetFolders(fTree->Model().NodeOf(jingles)->Data.Data);
    ASSERT_EQ(below->GetCount(), 1);
    EXPECT_EQ(below->GetItem(0)->AsObject()->FindString(QStringLiteral("Name"), {}),
        QStringLiteral("Station IDs"));

    // Jingles goes (with its subfolder): News, its next sibling, takes the focus.
    fTree->setCurrentIndex(jingles);
    fTree->DeleteFolder();
    EXPECT_EQ(fTree->currentIndex().data().toString(), QStringLiteral("News"));
    EXPECT_EQ(Captions(folders), (QStringList { "News", "Unsorted" }));
    // One folder remains on the server although the tree shows two rows: Unsorted is a node of the
    // tree and not a folder below the root.
    EXPECT_EQ(fAccess->GetFolders(QStringLiteral("root"))->GetCount(), 1);
}

TEST_F(DBBrowserTreeViewGuiTest, AFolderMovesNeitherIntoItsSubtreeNorOntoItsParent)
{
    // The chain Music, Rock, Hard gives a target two levels down, so a check that looked at direct
    // children alone would not be enough.
    const QString music = fAccess->CreateFolder(QStringLiteral("Music"), QStringLiteral("root"));
    const QString rock = fAccess->CreateFolder(QStringLiteral("Rock"), music);
    fAccess->CreateFolder(QStringLiteral("Hard"), rock);
    const QString talk = fAccess->CreateFolder(QStringLiteral("Talk"), QStringLiteral("root"));
    MakeViews();
    const QModelIndex folders = Open(RootIndex(), QStringLiteral("Folders"));
    const QModelIndex musicIndex = Open(folders, QStringLiteral("Music"));
    const QModelIndex rockIndex = Open(musicIndex, QStringLiteral("Rock"));
    // The levels have to be opened before the questions below, as an index exists only for a
    // loaded node.
    const QModelIndex hard = Open(rockIndex, QStringLiteral("Hard"));
    const QModelIndex talkIndex = Open(folders, QStringLiteral("Talk"));
    EXPECT_FALSE(fTree->CanMoveFolder(musicIndex, hard)) << "its own subtree";
    EXPECT_FALSE(fTree->CanMoveFolder(musicIndex, musicIndex)) << "itself";
    EXPECT_FALSE(fTree->CanMoveFolder(rockIndex, musicIndex)) << "its parent";
    EXPECT_FALSE(fTree->CanMoveFolder(rockIndex, Open(RootIndex(), QStringLiteral("Artists"))));
    // The "Folders" node stands for the top level, so Rock may move up there even though it may
    // not move onto Music, where it already is.
    EXPECT_TRUE(fTree->CanMoveFolder(rockIndex, folders));

    // Rock goes to the collapsed Talk: it leaves the tree, Talk gets an expander.
    const QPersistentModelIndex talkKept(talkIndex);
    // Talk was never expanded, so the tree has no loaded level to put Rock into; its children come
    // from the server when it is opened.
    EXPECT_TRUE(fTree->MoveFolder(rockIndex, talkIndex));
    EXPECT_FALSE(Captions(musicIndex).contains(QStringLiteral("Rock")));
    EXPECT_TRUE(fTree->model()->hasChildren(talkKept));
    const Ref<IPersistentArray> below = fAccess->GetFolders(talk);
    ASSERT_EQ(below->GetCount(), 1);
    // The ID is the same as before: the folder was moved, not copied or created again.
    EXPECT_EQ(below->GetItem(0)->AsObject()->FindString(QStringLiteral("ID"), {}), rock);
}

TEST_F(DBBrowserTreeViewGuiTest, RowsDroppedOntoFoldersUnsortedAndTypes)
{
    const QString pop = fAccess->CreateFolder(QStringLiteral("Pop"), QStringLiteral("root"));
    const QString rock = fAccess->CreateFolder(QStringLiteral("Rock"), QStringLiteral("root"));
    Add(QStringLiteral("One"), QStringLiteral("x"), pop);
    Add(QStringLiteral("Two"), QStringLiteral("x"), pop);
    MakeViews();
    const QModelIndex folders = Open(RootIndex(), QStringLiteral("Folders"));
    const QModelIndex popIndex = Open(folders, QStringLiteral("Pop"));
    const QModelIndex rockIndex = Open(folders, QStringLiteral("Rock"));
    Click(popIndex);
    ASSERT_EQ(fList->RowCount(), 2);
    // The drop onto a type at the end needs at least the manager's level, which this access has.
    EXPECT_EQ(fTree->UserLevel(), ulAdmin);
    EXPECT_FALSE(DropRows(popIndex)) << "the list already shows the focused folder";

    // Ctrl: filed into Rock too, the rows stay.
    fList->SelectNodes(0, 0, false);
    EXPECT_TRUE(DropRows(rockIndex, Qt::ControlModifier));
    // Adding leaves the first folder alone: One is now in both Rock and Pop.
    EXPECT_EQ(Titles({ "folder=" + rock }), QStringLiteral("One"));
    EXPECT_EQ(Titles({ "folder=" + pop }), QStringLiteral("One|Two"));
    EXPECT_EQ(fList->RowCount(), 2);
    // Without: moved from the focused folder, the row leaves the list.
    fList->SelectNodes(1, 1, false);
    EXPECT_TRUE(DropRows(rockIndex));
    EXPECT_EQ(Titles({ "folder=" + rock }), QStringLiteral("One|Two"));
    EXPECT_EQ(Titles({ "folder=" + pop }), QStringLiteral("One"));
    // The list still shows Pop, which no longer holds Two, so that row has to go.
    EXPECT_EQ(fList->RowCount(), 1);
    // Onto Unsorted: out of every folder.
    fList->SelectNodes(0, 0, false);
    EXPECT_TRUE(DropRows(Open(folders, QStringLiteral("Unsorted"))));
    // One was in Pop and in Rock through the Ctrl drop, and this one drop takes it out of both.
    EXPECT_EQ(Titles({ QStringLiteral("folder=unsorted") }), QStringLiteral("One"));
    EXPECT_EQ(fList->RowCount(), 0);
    // Onto a type, from the manager's level.
    Click(rockIndex);
    fList->SelectNodes(0, 1, false);
    // The tree shows the type's caption, which can differ from the name "Jingle" that the request
    // below uses, so the caption is looked up from the type information.
    const QModelIndex jingle = Open(Open(RootIndex(), QStringLiteral("Types")),
        EnumValueToCaption(&EnumTypeInfo<TPlaylistItemType>(), pitJingle));
    EXPECT_TRUE(DropRows(jingle));
    // Two is the one item left in Rock, as the drop onto Unsorted removed One from there.
    EXPECT_EQ(Titles({ QStringLiteral("type=Jingle") }), QStringLiteral("Two"));
    EXPECT_EQ(fList->RowCount(), 1) << "the folder still holds it";
}

TEST_F(DBBrowserTreeViewGuiTest, BelowTheFolderManagerNeitherRenamesNorMovesFolders)
{
    const QString pop = fAccess->CreateFolder(QStringLiteral("Pop"), QStringLiteral("root"));
    fAccess->CreateFolder(QStringLiteral("Rock"), QStringLiteral("root"));
    const SQLConnectionPtr c = fDB->Connect();
    // The user goes straight into the database, with a level below the folder manager's.
    AddUser(c, ScopeID(c, QStringLiteral("")), QStringLiteral("dj"), QStringLiteral("salt"),
        QStringLiteral("4F4ACB4186A001F273A42E2B9D0F7771"),
        LevelText(fInstance->Instance(), ulVTDJ));
    // Signs in with the name and password like a real user, so the tree gets its level from the
    // login and not from the test.
    const Ref<IDBAccess> dj = fConnection->CreateAccessWithAuthentication(
        TDBAuthData::NewCredentials(QStringLiteral("dj"), QStringLiteral("Secret")), true);
    MakeViews(dj);
    EXPECT_EQ(fTree->UserLevel(), ulVTDJ);
    const QModelIndex folders = Open(RootIndex(), QStringLiteral("Folders"));
    const QModelIndex popIndex = Open(folders, QStringLiteral("Pop"));
    // Asks the model directly, so the refusal does not depend on whether the view would have
    // opened an editor.
    EXPECT_FALSE(fTree->model()->setData(popIndex, QStringLiteral("Renamed"), Qt::EditRole));
    EXPECT_EQ(popIndex.data().toString(), QStringLiteral("Pop"));
    EXPECT_FALSE(fTree->CanMoveFolder(popIndex, Open(folders, QStringLiteral("Rock"))));

    // The administrator's tree renames in place: on the server, then in the tree.
    fTree.reset();
    // MakeViews replaces the list before the tree. The old tree had to go first, or it would have
    // been left pointing at a destroyed list.
    MakeViews();
    const QModelIndex adminPop
        = Open(Open(RootIndex(), QStringLiteral("Folders")), QStringLiteral("Pop"));
    // F2 acts on the current index, so the folder is made current before the key is sent.
    fTree->setCurrentIndex(adminPop);
    QTest::keyClick(fTree.get(), Qt::Key_F2);
    QLineEdit* editor = fTree->findChild<QLineEdit*>();
    ASSERT_TRUE(editor) << "F2 edits the folder's name";
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, QStringLiteral("Pop Classics"));
    QTest::keyClick(editor, Qt::Key_Return);
    // The editor commits from the event loop.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return adminPop.data().toString() == QLatin1String("Pop Classics"); }, 5000));
    // The caption in the tree could change without the server, so the stored names are read back
    // as well.
    const Ref<IPersistentArray> top = fAccess->GetFolders(QStringLiteral("root"));
    QStringList names;
    for (int i = 0; i < top->GetCount(); ++i)
        names.append(top->GetItem(i)->AsObject()->FindString(QStringLiteral("Name"), {}));
    EXPECT_TRUE(names.contains(QStringLiteral("Pop Classics"))) << pop.toStdString();
}

} // namespace
