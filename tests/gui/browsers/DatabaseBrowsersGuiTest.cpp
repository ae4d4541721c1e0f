// The database browsers on databases whose answers the test writes: the tree follows the
// list, the enable and connect states and a lost server; its selection takes the loaded
// rows only; every query runs on the database's connector while the window keeps
// painting.

#include "DatabaseBrowsersFixture.h"

#include "gui/browsers/BaseDatabaseBrowserForm.h"
#include "gui/browsers/DatabaseBrowserForm.h"
#include "gui/browsers/DatabasePlaylistBrowserForm.h"
#include "gui/browsers/DatabasePlaylistPresenter.h"
#include "gui/browsers/DatabaseSearchBrowserForm.h"
#include "gui/browsers/DatabaseSearchPresenter.h"
#include "gui/browsers/DatabaseTreeModel.h"
#include "gui/browsers/DatabaseTreeView.h"

#include "gui/framework/ListDragMimeData.h"

#include "playlist/intf/PlaylistListIntf.h"

#include "core/ConfigurationIntf.h"
#include "core/Exception.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QKeyEvent>
#include <QLineEdit>

#include <memory>

namespace {

using namespace dbbrowsertest;

// Counts the paint events of a widget.
class TPaintCounter : public QObject {
public:
    // The widget becomes the parent, so a counter on the stack has to end before its widget does,
    // or the widget would delete it as a child. The tests declare it after the form for this.
    explicit TPaintCounter(QWidget* iWidget)
        : QObject(iWidget)
    {
        iWidget->installEventFilter(this);
    }
    // Counts before the widget sees the event, and returning false passes it on, so the widget
    // still paints itself.
    bool eventFilter(QObject*, QEvent* iEvent) override
    {
        if (iEvent->type() == QEvent::Paint)
            ++Count;
        return false;
    }
    int Count = 0;
};

// Reads the first column of the rows the model holds now. It starts no fill, so the children of a
// row not expanded yet come back as an empty list.
QStringList Captions(const TDatabaseTreeModel& iModel, const QModelIndex& iParent = {})
{
    QStringList result;
    for (int row = 0; row < iModel.rowCount(iParent); ++row)
        result.append(iModel.index(row, 0, iParent).data().toString());
    return result;
}

QStringList Titles(const Ref<IPlaylist>& iList)
{
    QStringList result;
    for (int i = 0; i < iList->GetCount(); ++i)
        result.append(iList->GetItem(i)->GetTitle());
    return result;
}

// sendEvent delivers straight to the widget and returns after its handlers have run. The tests can
// check the result on the next line, and the widget needs no focus.
void PressKey(QWidget* iWidget, int iKey)
{
    QKeyEvent press(QEvent::KeyPress, iKey, Qt::NoModifier);
    QApplication::sendEvent(iWidget, &press);
}

// The text has to match exactly, so a mnemonic mark in an entry's text would keep it from being
// found. Null means no action has the text.
QAction* MenuEntry(QMenu* iMenu, const QString& iText)
{
    for (QAction* action : iMenu->actions())
        if (action->text() == iText)
            return action;
    return nullptr;
}

// Holds the instance and a browser form made on first use. Databases are added through the
// instance, while View(), Model(), Row() and Connect() all go through Form() and so create it when
// needed.
class DatabaseTreeTest : public ::testing::Test {
protected:
    DatabaseTreeTest() { EnsureWidgetApplication(); }
    ~DatabaseTreeTest() override
    {
        // A query a failed test left at its gate would hold the form's end.
        for (const auto& database : fInstance.fOwned)
            database->Gate.Open();
        // The form goes while the instance and its databases still exist, and only after the gates
        // are open.
        fForm.reset();
    }

    // A library with one folder of two items, the second made by the database from its ID.
    Ref<TScriptedDatabase> Library(const QString& iCaption)
    {
        // The tree is keyed by the parent's caption: "" leads to Folders, Folders to Pop and Pop
        // to the two items. Everything is written before the database is activated, so no query
        // can be reading it and Lock is not taken.
        Ref<TScriptedDatabase> database = fInstance.AddDatabase(iCaption);
        database->Items = { TScriptedDatabase::NewItem(fInstance.Self(), "Waterloo", "7"),
            TScriptedDatabase::NewItem(fInstance.Self(), "SOS", "8") };
        database->Tree[QString()] = { Node(dntFolders, "Folders", true) };
        database->Tree["Folders"] = { Node(dntFolder, "Pop", true) };
        TDatabaseNodeData carried = Node(dntItem, "Waterloo", false, "7", 165);
        // Waterloo carries its item in the node. SOS has only the ID "8", which
        // DoCreatePlaylistItem looks up among Items, so the two rows cover both ways to get an
        // item.
        carried.Item = database->Items[0];
        database->Tree["Pop"] = { carried, Node(dntItem, "SOS", false, "8", 200) };
        return database;
    }
    // Works for a database in the first root row only, as it looks at row 0 of the model.
    void Connect(const Ref<TScriptedDatabase>& iDatabase)
    {
        iDatabase->SetActive(true);
        // The state changes on the connector and the model learns of it through events, so both
        // are awaited. Waiting for the state alone could let a test expand the row before the
        // model allows it.
        ASSERT_TRUE(ServeEventsUntil([&] {
            return iDatabase->GetState() == dsConnected && Model().hasChildren(Model().index(0, 0));
        }));
    }
    // A database added before the first call is already in the list when the form is built. One
    // added later reaches the tree as a change of the list.
    TDatabaseBrowserForm& Form()
    {
        if (!fForm) {
            fForm = std::make_unique<TDatabaseBrowserForm>(nullptr, QString(), fInstance.Self());
            fForm->resize(300, 400);
            fForm->show();
        }
        return *fForm;
    }
    TDatabaseTreeView& View() { return *Form().TreeView(); }
    TDatabaseTreeModel& Model() { return View().Model(); }
    // Expands the row and waits for its fill.
    QModelIndex Expand(const QModelIndex& iRow)
    {
        // Expanding a row that is already expanded does nothing in a QTreeView, so a test that
        // wants a new fill collapses the row first. The index passed in is returned, which lets
        // calls nest as in Row(0, Expand(folders)).
        View().expand(iRow);
        EXPECT_TRUE(ServeEventsUntil([&] { return Model().PendingFills() == 0; }));
        return iRow;
    }
    QModelIndex Row(int iRow, const QModelIndex& iParent = {})
    {
        return Model().index(iRow, 0, iParent);
    }

    // Declared before the form, as members end in reverse order and the form works on this
    // instance.
    TDatabaseBrowserInstance fInstance;
    std::unique_ptr<TDatabaseBrowserForm> fForm;
};

TEST_F(DatabaseTreeTest, RootRowsFollowTheListAndTheEnableAndConnectStates)
{
    // Music is enabled but not active yet, so it is listed without an expander. Ads is disabled
    // and has no row until SetEnabled below.
    Ref<TScriptedDatabase> music = Library("Music");
    Ref<TScriptedDatabase> ads = fInstance.AddDatabase("Ads", false);
    EXPECT_EQ(Captions(Model()), QStringList({ "Music" })) << "a disabled database is hidden";
    EXPECT_FALSE(Model().hasChildren(Row(0))) << "not connected: no expander";
    View().expand(Row(0));
    EXPECT_EQ(Model().PendingFills(), 0) << "a disconnected database is not asked";

    ads->SetEnabled(true);
    ASSERT_TRUE(ServeEventsUntil([&] { return Model().rowCount() == 2; }));
    EXPECT_EQ(Captions(Model()), QStringList({ "Music", "Ads" }));

    // Connecting makes the row expandable; its rows come from the database.
    Connect(music);
    // Expand loads the children of the Music row and hands the same index back, so the outer
    // Row(0, ...) is the Folders row just loaded.
    const QModelIndex folders = Row(0, Expand(Row(0)));
    EXPECT_EQ(Captions(Model(), Row(0)), QStringList({ "Folders" }));
    const QModelIndex pop = Row(0, Expand(folders));
    Expand(pop);
    EXPECT_EQ(Captions(Model(), pop), QStringList({ "Waterloo", "SOS" }));
    // The node's duration of 165 seconds is 2 * 60 + 45, shown as 2:45.
    EXPECT_EQ(Model().index(0, TDatabaseTreeModel::colDuration, pop).data().toString(),
        QStringLiteral("2:45"));

    // Disconnecting drops the rows at once; a database leaving the list takes its row.
    music->SetActive(false);
    ASSERT_TRUE(ServeEventsUntil([&] { return Model().rowCount(Row(0)) == 0; }));
    EXPECT_FALSE(Model().hasChildren(Row(0)));
    // The cast picks the same interface pointer that AddDatabase put into the list. The object
    // outlives its removal, as fOwned and this test still hold references.
    fInstance.fDatabases->Remove(Ref<IInterface>(static_cast<IDatabase*>(music.get())));
    ASSERT_TRUE(ServeEventsUntil([&] { return Model().rowCount() == 1; }));
    EXPECT_EQ(Captions(Model()), QStringList({ "Ads" }));
}

// Follows one folder through three states: shown but not loaded, loaded, and dropped by a refill
// of its parent. What the selection hands out has to match the rows the model holds in each.
TEST_F(DatabaseTreeTest, SelectionTakesTheLoadedItemsBelowTheSelectedRows)
{
    Ref<TScriptedDatabase> music = Library("Music");
    Connect(music);
    const QModelIndex folders = Row(0, Expand(Row(0)));
    const QModelIndex pop = Row(0, Expand(folders));

    // A folder never expanded hands out nothing, so Enter inserts nothing.
    std::vector<QStringList> inserted;
    // One entry is recorded per call, so the size of the vector tells how often something was
    // inserted and an insert of an empty list would show too.
    Form().OnInsert = [&](TBaseBrowserForm*, const Ref<IPlaylist>& iItems, TInsertPosition) {
        inserted.push_back(Titles(iItems));
    };
    View().setCurrentIndex(pop);
    EXPECT_EQ(View().GetSelection()->GetCount(), 0);
    QMenu* menu = View().ContextMenu();
    for (const char* entry : { "Copy", "PFL", "Properties" })
        EXPECT_FALSE(MenuEntry(menu, entry)->isEnabled()) << entry << " with a folder only";
    PressKey(&View(), Qt::Key_Return);
    EXPECT_TRUE(inserted.empty());

    // Once loaded, the folder hands out its items, the one the database made too.
    Expand(pop);
    // The second expand asks the database for the children of Folders again and replaces the Pop
    // row. The old pop index is stale from here on, so the row is fetched anew with Row(0,
    // folders).
    View().collapse(folders);
    View().expand(folders);
    ASSERT_TRUE(ServeEventsUntil([&] { return Model().PendingFills() == 0; }));
    EXPECT_EQ(Model().rowCount(Row(0, folders)), 0) << "a refill drops the rows below";
    Expand(Row(0, folders));
    View().setCurrentIndex(Row(0, folders));
    PressKey(&View(), Qt::Key_Return);
    ASSERT_EQ(inserted.size(), 1u);
    // Both ways of making an item show here: Waterloo came with its node, SOS was created from its
    // ID.
    EXPECT_EQ(inserted[0], QStringList({ "Waterloo", "SOS" }));
    EXPECT_TRUE(MenuEntry(View().ContextMenu(), "Copy")->isEnabled() == false)
        << "a folder row is no item row";

    const QModelIndex sos = Row(1, Row(0, folders));
    View().setCurrentIndex(sos);
    EXPECT_TRUE(MenuEntry(View().ContextMenu(), "Properties")->isEnabled());
    EXPECT_EQ(Titles(View().GetSelection()), QStringList({ "SOS" }));
    // The view offers a playlist even for a single row. Asking for a lone item is refused twice:
    // HasDragData says no and GetDragData throws.
    EXPECT_TRUE(View().HasDragData(IPlaylist::IID));
    EXPECT_FALSE(View().HasDragData(IPlaylistItem::IID));
    EXPECT_THROW(View().GetDragData(IPlaylistItem::IID), Exception);
    // The drag of this process carries the items themselves.
    std::unique_ptr<QMimeData> mime(CreatePlaylistDragMimeData(&View(), fInstance.Self()));
    ASSERT_TRUE(mime);
    EXPECT_EQ(Titles(DraggedListPlaylist(mime.get())), QStringList({ "SOS" }));
}

TEST_F(DatabaseTreeTest, AQueryHeldOpenLeavesTheWindowPainting)
{
    Ref<TScriptedDatabase> music = Library("Music");
    Connect(music);
    // Closed before the expand, so the fill is sure to stop in Gate.Pass() and cannot finish
    // before the checks.
    music->Gate.Close();
    View().expand(Row(0));
    ASSERT_TRUE(testsupport::WaitFor([&] { return music->Gate.Waiting(); }));
    // The window handles a change of the database while the query holds its lock.
    music->NotifyChangeMeanwhile();
    TPaintCounter paints(View().viewport());
    // update() only schedules a paint, which arrives when events are served. The counter therefore
    // rises only if the window's thread is free to run its loop.
    View().viewport()->update();
    EXPECT_TRUE(ServeEventsUntil([&] { return paints.Count > 0; }, std::chrono::seconds(5)))
        << "the window did not repaint while the query was open";
    // The fill is still under way, and the change message has not added a second one. The row
    // keeps its caption but has no children before the answer arrives.
    EXPECT_EQ(Model().PendingFills(), 1);
    EXPECT_EQ(Model().rowCount(Row(0)), 0);
    EXPECT_EQ(Row(0).data().toString(), QStringLiteral("Music"));
    music->Gate.Open();
    ASSERT_TRUE(ServeEventsUntil([&] { return Model().rowCount(Row(0)) == 1; }));
}

// Covers two kinds of failure: a connection found lost by the connector, which moves the database
// back to connecting, and a single fill that throws.
TEST_F(DatabaseTreeTest, ALostServerIsShownAndTheTreeRecoversWhenItIsBack)
{
    Ref<TScriptedDatabase> music = Library("Music");
    Connect(music);
    Expand(Row(0));
    QLabel* status = Form().StatusLabel();
    EXPECT_TRUE(status->isHidden());

    music->Down = true;
    // The woken connector finds the loss through CheckConnection(). While Down is set, DoConnect()
    // throws too, so the state stays at connecting and the test can observe it.
    music->WakeConnector();
    // The state is set on the connector and the label follows once the window has handled the
    // change, so both have to be awaited.
    ASSERT_TRUE(
        ServeEventsUntil([&] { return music->GetState() == dsConnecting && status->isVisible(); }));
    EXPECT_EQ(status->text(), QStringLiteral("Connecting to Music ..."));
    EXPECT_EQ(Model().rowCount(Row(0)), 0) << "the rows of a lost database go";

    music->Down = false;
    music->WakeConnector();
    ASSERT_TRUE(
        ServeEventsUntil([&] { return music->GetState() == dsConnected && status->isHidden(); }));
    View().collapse(Row(0));
    Expand(Row(0));
    EXPECT_EQ(Captions(Model(), Row(0)), QStringList({ "Folders" }));

    // A fill that fails says why and leaves the row empty.
    music->Tree.erase(QString());
    // The connector is not woken this time. The row can still be filled, and the fill itself runs
    // into Down and throws in DoFillDatabaseTree.
    music->Down = true;
    View().collapse(Row(0));
    Expand(Row(0));
    EXPECT_EQ(Model().rowCount(Row(0)), 0);
    // The label joins "Error: " with the text of the exception thrown on the connector, which
    // shows that the reason gets across to the window.
    EXPECT_TRUE(status->text().contains(QStringLiteral("Error: server not reachable")))
        << status->text().toStdString();
}

// Every state change of a database also changes the list, which the tree then reads
// again; a change meanwhile must still reach the tree.
TEST_F(DatabaseTreeTest, AServerBackWhileTheListChangesIsShown)
{
    Ref<TScriptedDatabase> music = Library("Music");
    Connect(music);
    QLabel* status = Form().StatusLabel();
    music->Down = true;
    music->WakeConnector();
    ASSERT_TRUE(
        ServeEventsUntil([&] { return music->GetState() == dsConnecting && status->isVisible(); }));

    // The server comes back at the moment the tree lets go of the database, if it does.
    const auto serverBack = [&] {
        music->Down = false;
        music->WakeConnector();
        EXPECT_TRUE(testsupport::WaitFor([&] { return music->GetState() == dsConnected; }));
    };
    music->OnObserverRemoved = [&] {
        music->OnObserverRemoved = nullptr;
        serverBack();
    };
    // Adding any database changes the list, which makes the tree read it again while Music is
    // still connecting.
    fInstance.AddDatabase("Talk");
    ASSERT_TRUE(ServeEventsUntil([&] { return Model().rowCount() == 2; }));
    // The hook is still set when the tree kept observing the database throughout. The server then
    // comes back here, so the checks below hold for a tree that works either way.
    if (music->OnObserverRemoved) {
        music->OnObserverRemoved = nullptr;
        serverBack();
    }
    // A tree that missed the change would go on showing that it is connecting to Music.
    EXPECT_TRUE(ServeEventsUntil([&] { return status->isHidden(); }))
        << "the status still says " << status->text().toStdString();
    EXPECT_TRUE(Model().hasChildren(Row(0)));
}

TEST_F(DatabaseTreeTest, RefreshRefillsTheParentOfTheFocusedRowOnly)
{
    Ref<TScriptedDatabase> music = Library("Music");
    Connect(music);
    const QModelIndex folders = Row(0, Expand(Row(0)));
    Expand(folders);
    View().setCurrentIndex(Row(0));
    // The focus is on the Music row, whose parent is the invisible root, so no fill may start.
    Form().Reload();
    EXPECT_EQ(Model().PendingFills(), 0) << "a database row has no parent to refill";

    {
        // The connector reads Tree under the same mutex. The block ends before Reload(), as a lock
        // kept any longer would hold up the fill that is awaited.
        std::lock_guard lock(music->Lock);
        music->Tree["Folders"].push_back(Node(dntFolder, "Rock", true));
    }
    View().setCurrentIndex(Row(0, folders));
    // Pop has the focus, so its parent Folders is asked again and the new Rock row appears beside
    // it.
    Form().Reload();
    ASSERT_TRUE(ServeEventsUntil([&] { return Model().rowCount(folders) == 2; }));
    EXPECT_EQ(Captions(Model(), folders), QStringList({ "Pop", "Rock" }));
}

class DatabaseSearchTest : public ::testing::Test {
protected:
    DatabaseSearchTest() { EnsureWidgetApplication(); }
    // Runs before the instance is destroyed, which deactivates its databases. A search still
    // waiting at a closed gate would hold that up.
    ~DatabaseSearchTest() override
    {
        for (const auto& database : fInstance.fOwned)
            database->Gate.Open();
    }
    // Each title doubles as the item's ID. The items are in place before the database is
    // activated, so the connector finds them complete.
    Ref<TScriptedDatabase> Connected(const QString& iCaption, const QStringList& iTitles)
    {
        Ref<TScriptedDatabase> database = fInstance.AddDatabase(iCaption);
        for (const QString& title : iTitles)
            database->Items.push_back(TScriptedDatabase::NewItem(fInstance.Self(), title, title));
        database->SetActive(true);
        EXPECT_TRUE(testsupport::WaitFor([&] { return database->GetState() == dsConnected; }));
        return database;
    }
    // The options are read from the configuration here, so a test has to write its settings before
    // it calls this.
    std::unique_ptr<TDatabaseSearchPresenter> Presenter()
    {
        auto presenter = std::make_unique<TDatabaseSearchPresenter>(
            fInstance.Self(), TBaseBrowserForm::ReadOptions(fInstance.Self()));
        presenter->OnMessage = [this](const QString& iText) { fMessages.append(iText); };
        return presenter;
    }
    // Starts the search and waits for its end.
    void Search(TDatabaseSearchPresenter& ioPresenter, const QString& iTerm, int iEntry = 0)
    {
        // Entry 0 searches all databases and entry n the n-th of the list. A term that is refused
        // leaves the presenter inactive, so the wait then ends at once.
        ioPresenter.StartSearch(iTerm, iEntry);
        EXPECT_TRUE(ServeEventsUntil([&] { return !ioPresenter.IsActive(); }));
    }
    IConfiguration& Config() { return *fInstance.GetConfig(); }

    TDatabaseBrowserInstance fInstance;
    QStringList fMessages;
};

TEST_F(DatabaseSearchTest, SearchesTheConnectedDatabasesOfTheEntryAndListsTheHits)
{
    Ref<TScriptedDatabase> music = Connected("Music", { "Waterloo", "Water Music", "SOS" });
    Ref<TScriptedDatabase> jingles = Connected("Jingles", { "Water Drop" });
    Ref<TScriptedDatabase> offline = fInstance.AddDatabase("Offline");
    Config().WriteInteger("gui", "DatabaseSearch", "Limit", 50);
    auto presenter = Presenter();
    EXPECT_EQ(presenter->DatabaseEntries(),
        QStringList({ "(All databases)", "Music", "Jingles", "Offline" }))
        << "a database not connected is listed";

    Search(*presenter, "water");
    // The two databases answer on their own connectors in no fixed order, so the hits are sorted
    // before they are compared.
    QStringList hits = Titles(presenter->Result());
    hits.sort();
    EXPECT_EQ(hits, QStringList({ "Water Drop", "Water Music", "Waterloo" }));
    ASSERT_EQ(music->Searches.size(), 1u);
    EXPECT_EQ(music->Searches[0].Limit, 50);
    EXPECT_TRUE(music->Searches[0].Fields.Contains(dbsfAdvanced)) << "every field by default";
    EXPECT_TRUE(offline->Searches.empty()) << "a database not connected is skipped";

    // An empty term searches everything and stays out of the history, whose stored list
    // would end at it.
    Search(*presenter, "");
    // Every title contains the empty string, so all 3 + 1 items of the two connected databases are
    // hits.
    EXPECT_EQ(presenter->Result()->GetCount(), 4);
    EXPECT_EQ(presenter->History(), QStringList({ "water" }));

    // Entry 2 is the second database alone; a new search clears the old hits.
    Search(*presenter, "water", 2);
    EXPECT_EQ(Titles(presenter->Result()), QStringList({ "Water Drop" }));

    // A database whose search fails says so; the others are searched.
    music->Down = true;
    Search(*presenter, "o");
    EXPECT_EQ(Titles(presenter->Result()), QStringList({ "Water Drop" }));
    // The list covers the whole test, so this also shows that the earlier searches reported
    // nothing, not even about the skipped Offline.
    EXPECT_EQ(fMessages, QStringList({ "Error searching Music: server not reachable" }));
    EXPECT_TRUE(fMessages.size() == 1);
}

TEST_F(DatabaseSearchTest, MinCharsAndAHistoryWithoutDuplicatesOrTemplatesCappedAt21)
{
    Connected("Music", { "Abba", "Abbey Road" });
    // Written before Presenter() is called, which reads the options. The two SearchTerms entries
    // come first in the request list, ahead of the history.
    Config().WriteInteger("gui", "DatabaseSearch", "MinChars", 3);
    Config().WriteString("gui", "SearchTerms", "Item0", "jingle");
    Config().WriteString("gui", "SearchTerms", "Item1", "%Y");
    Config().WriteOnOff("preferences", "DatabaseSearch", "FullText", false);
    auto presenter = Presenter();
    EXPECT_FALSE(presenter->Fields().Contains(dbsfFullText));

    Search(*presenter, "abb");
    EXPECT_EQ(presenter->Result()->GetCount(), 2);
    // Too short: the message, the hits and the history stay.
    Search(*presenter, "ab");
    EXPECT_EQ(fMessages, QStringList({ "Please enter at least 3 characters." }));
    EXPECT_EQ(presenter->Result()->GetCount(), 2);
    EXPECT_EQ(presenter->History(), QStringList({ "abb" }));

    // The same term in another case, and a template as the list shows it, are not added.
    const QStringList list = presenter->RequestList();
    // The two stored terms and "abb" make three. The assertion stops the test here if the list is
    // shorter, as it is indexed below.
    ASSERT_GE(list.size(), 3);
    EXPECT_EQ(list[0], QStringLiteral("jingle"));
    EXPECT_NE(list[1], QStringLiteral("%Y")) << "templates are expanded";
    Search(*presenter, "ABB");
    Search(*presenter, "Jingle");
    // The expanded text is taken from the list itself, so the test need not know what the template
    // turns into.
    Search(*presenter, list[1]);
    EXPECT_EQ(presenter->History(), QStringList({ "abb" }));

    // With 21 terms a new one drops the oldest first.
    for (int i = 1; i <= 20; ++i)
        Search(*presenter, QStringLiteral("term%1").arg(i));
    ASSERT_EQ(presenter->History().size(), 21);
    Search(*presenter, "newest");
    EXPECT_EQ(presenter->History().size(), 21);
    EXPECT_EQ(presenter->History().first(), QStringLiteral("term1"));
    EXPECT_EQ(presenter->History().last(), QStringLiteral("newest"));

    // The history and fields are kept; a browser opened later reads them back.
    presenter->Save();
    presenter.reset();
    auto again = Presenter();
    EXPECT_EQ(again->History().size(), 21);
    // Positions 0 and 1 hold the stored terms, so 2 is the first of the history. Sorted, "newest"
    // comes before every "term", though it was added last.
    EXPECT_EQ(again->RequestList().mid(2, 1), QStringList({ "newest" })) << "sorted";
    EXPECT_FALSE(again->Fields().Contains(dbsfFullText));
}

TEST_F(DatabaseSearchTest, EscStopsARunningSearchAtOnceAndItsLateHitsStayOut)
{
    Ref<TScriptedDatabase> music = Connected("Music", { "Waterloo" });
    TDatabaseSearchBrowserForm form(nullptr, QString(), fInstance.Self());
    form.Presenter().OnMessage = [this](const QString& iText) { fMessages.append(iText); };
    form.resize(300, 400);
    form.show();
    EXPECT_EQ(form.DatabaseBox()->count(), 2) << "(All databases) and the one";

    music->Gate.Close();
    form.RequestBox()->setEditText("water");
    PressKey(form.RequestBox()->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(testsupport::WaitFor([&] { return music->Gate.Waiting(); }));
    EXPECT_TRUE(form.Presenter().IsActive());
    EXPECT_EQ(form.SearchButton()->text(), QStringLiteral("Stop"));
    EXPECT_FALSE(form.RequestBox()->isEnabled());

    // The window paints while the search is open.
    TPaintCounter paints(form.List()->viewport());
    form.List()->viewport()->update();
    EXPECT_TRUE(ServeEventsUntil([&] { return paints.Count > 0; }, std::chrono::seconds(5)));

    form.SearchButton()->setFocus();
    PressKey(form.SearchButton(), Qt::Key_Escape);
    // No events are served after the key and the query is still at its gate, so the search has to
    // end without waiting for the database.
    EXPECT_FALSE(form.Presenter().IsActive());
    EXPECT_EQ(form.SearchButton()->text(), QStringLiteral("Go"));
    EXPECT_TRUE(form.RequestBox()->isEnabled());
    music->Gate.Open();
    // The stopped query answers and is dropped.
    ASSERT_TRUE(ServeEventsUntil([&] {
        std::lock_guard lock(music->Lock);
        return music->Searches.size() == 1;
    }));
    // The answer has to be back before the hits are counted. Otherwise an empty list could just
    // mean that it had not arrived yet.
    ASSERT_TRUE(ServeEventsUntil([&] { return form.Presenter().PendingQueries() == 0; }));
    EXPECT_EQ(form.Presenter().Result()->GetCount(), 0) << "a stopped search adds no hits";

    // The next search lists its hits.
    PressKey(form.RequestBox()->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(ServeEventsUntil([&] { return form.List()->model()->rowCount() == 1; }));
    // Stopping a search is no failure, so it must not leave a message.
    EXPECT_TRUE(fMessages.isEmpty());
}

class DatabasePlaylistTest : public ::testing::Test {
protected:
    DatabasePlaylistTest() { EnsureWidgetApplication(); }

    Ref<TScriptedDatabase> WithSubPlaylists(const QString& iCaption, const QStringList& iNames)
    {
        Ref<TScriptedDatabase> database = fInstance.AddDatabase(iCaption);
        // A new scripted database starts with one sub-playlist of its own, which is dropped so
        // that only the given names count. An empty list of names leaves it with none.
        database->SubPlaylists.clear();
        for (const QString& name : iNames)
            database->SubPlaylists.push_back({ name, 3600 });
        return database;
    }
    std::unique_ptr<TDatabasePlaylistPresenter> Presenter()
    {
        // The presenter gets its clock from the test, so the current hour is fixed: fNow is
        // 14:35:10, which falls into the hour of 14:00.
        auto presenter = std::make_unique<TDatabasePlaylistPresenter>(
            fInstance.Self(), [this] { return fNow; });
        presenter->LoadEntries();
        EXPECT_TRUE(ServeEventsUntil([&] { return presenter->Pending() == 0; }));
        return presenter;
    }
    QStringList EntryTexts(const TDatabasePlaylistPresenter& iPresenter)
    {
        QStringList texts;
        for (const auto& entry : iPresenter.Entries())
            texts.append(entry.Text);
        return texts;
    }
    void Wait(const TDatabasePlaylistPresenter& iPresenter)
    {
        EXPECT_TRUE(ServeEventsUntil([&] { return iPresenter.Pending() == 0; }));
    }

    TDatabaseBrowserInstance fInstance;
    TDateTime fNow = EncodeDateTime(2026, 12, 19, 14, 35, 10);
};

TEST_F(DatabasePlaylistTest, EntriesNameTheSubPlaylistsAndTheDatabaseOnlyWhenThereAreSeveral)
{
    // None of these databases is activated, so the entries have to come from GetSubPlaylists()
    // without a connection.
    WithSubPlaylists("A", { "X", "Y" });
    EXPECT_EQ(EntryTexts(*Presenter()), QStringList({ "X", "Y" }));
    // With a second database in play the names alone would be ambiguous. The disabled one and the
    // one without sub-playlists add no entries.
    WithSubPlaylists("B", { "X", "Y" });
    fInstance.AddDatabase("Off", false);
    WithSubPlaylists("None", {});
    EXPECT_EQ(EntryTexts(*Presenter()), QStringList({ "A - X", "A - Y", "B - X", "B - Y" }));
}

TEST_F(DatabasePlaylistTest, HoursStepAcrossMidnightAndNowIsTheCurrentHourOfToday)
{
    Ref<TScriptedDatabase> music = WithSubPlaylists("Music", { "Master", "Talk" });
    const TDateTime day = EncodeDateTime(2026, 12, 19);
    // A TDateTime counts in days, so 14:00 is the day plus 14/24.
    music->Hours[day + 14.0 / 24] = { "Two o'clock" };
    music->Hours[day] = { "Midnight" };
    music->SetActive(true);
    ASSERT_TRUE(testsupport::WaitFor([&] { return music->GetState() == dsConnected; }));
    auto presenter = Presenter();
    Wait(*presenter);
    EXPECT_NEAR(presenter->Slot(), day + 14.0 / 24, 1e-7) << "opens on the current hour";
    // Entry 0 stands for Now and hour h has entry h + 1, so 14:00 is entry 15.
    EXPECT_EQ(presenter->HourEntry(), 15);
    EXPECT_EQ(Titles(presenter->Playlist()), QStringList({ "Two o'clock" }));
    EXPECT_TRUE(presenter->ErrorText().isEmpty());

    struct TStep {
        const char* Name;
        std::function<void()> Do;
        TDateTime Expected;
    };
    // The order matters, as each step starts from the slot the one before it left. "Back from
    // 00:00", for example, needs the hour 0 chosen just above it to reach 23:00 of the day before.
    const std::vector<TStep> steps {
        { "hour 0", [&] { presenter->SelectHour(1); }, day },
        { "back from 00:00", [&] { presenter->Previous(); }, day - 1.0 / 24 },
        { "forward from 23:00", [&] { presenter->Next(); }, day },
        { "another date keeps the hour",
            [&] { presenter->SelectDate(EncodeDateTime(2026, 12, 24)); },
            EncodeDateTime(2026, 12, 24) },
        { "23:00 of that day", [&] { presenter->SelectHour(24); },
            EncodeDateTime(2026, 12, 24, 23) },
        { "into the next day", [&] { presenter->Next(); }, EncodeDateTime(2026, 12, 25) },
        { "Now, whatever the date", [&] { presenter->SelectHour(0); }, day + 14.0 / 24 },
    };
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.Name);
        step.Do();
        Wait(*presenter);
        // Most of these hours have no playlist, so the slot has to move even when the load fails.
        // The tolerance of 1e-7 days is about 9 milliseconds and absorbs rounding of the
        // fractions.
        EXPECT_NEAR(presenter->Slot(), step.Expected, 1e-7);
    }

    // An hour the database cannot deliver empties the list and says why; the next load
    // that succeeds hides the error. The second entry asks for sub-playlist 1.
    presenter->Previous();
    Wait(*presenter);
    EXPECT_EQ(presenter->ErrorText(), QStringLiteral("Error: no playlist for this hour"));
    EXPECT_EQ(presenter->Playlist()->GetCount(), 0);
    presenter->SelectEntry(1);
    presenter->SelectHour(1);
    Wait(*presenter);
    EXPECT_TRUE(presenter->ErrorText().isEmpty());
    EXPECT_EQ(Titles(presenter->Playlist()), QStringList({ "Midnight" }));
    // The requests are recorded on the connector under this lock. Only the last one is checked, as
    // changing the entry and then the hour may ask more than once.
    std::lock_guard lock(music->Lock);
    EXPECT_NEAR(music->PlaylistRequests.back().first, day, 1e-7);
    EXPECT_EQ(music->PlaylistRequests.back().second, 1);
    EXPECT_FALSE(presenter->LoadIntoPlaylist(false)) << "no playout engine here";
}

TEST_F(DatabasePlaylistTest, OneDatabaseWithOneSubPlaylistHidesTheBox)
{
    Ref<TScriptedDatabase> music = WithSubPlaylists("Music", { "Master" });
    TDatabasePlaylistBrowserForm form(nullptr, QString(), fInstance.Self());
    form.show();
    // The form loads its entries and the first hour by itself, so both have to be done before the
    // boxes and the label are checked.
    ASSERT_TRUE(ServeEventsUntil(
        [&] { return form.Presenter().Entries().size() == 1 && form.Presenter().Pending() == 0; }));
    EXPECT_TRUE(form.DatabaseBox()->isHidden());
    // One row for Now and 24 for the hours.
    EXPECT_EQ(form.HourBox()->count(), 25);
    EXPECT_EQ(form.HourBox()->currentIndex(), form.Presenter().HourEntry());
    EXPECT_TRUE(form.ErrorLabel()->isVisible()) << "the scripted database has no current hour";
    // Music is neither connected nor given any hours, so the load fails at whatever time the test
    // runs. Only the prefix is compared, which leaves the reason open.
    EXPECT_TRUE(form.ErrorLabel()->text().startsWith(QStringLiteral("Error: ")));
}

} // namespace
