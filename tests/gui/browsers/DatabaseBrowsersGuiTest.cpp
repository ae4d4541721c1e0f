// The database browsers on databases whose answers the test writes: the tree follows the
// list, the enable and connect states and a lost server; its selection takes the loaded
// rows only; every query runs on the database's connector while the window keeps
// painting.

#include "DatabaseBrowsersFixture.h"

#include "gui/browsers/BaseDatabaseBrowserForm.h"
#include "gui/browsers/DatabaseBrowserForm.h"
#include "gui/browsers/DatabaseTreeModel.h"
#include "gui/browsers/DatabaseTreeView.h"

#include "gui/framework/ListDragMimeData.h"

#include "playlist/PlaylistIntf.h"

#include "core/Exception.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QKeyEvent>

#include <memory>

namespace {

using namespace dbbrowsertest;

// Counts the paint events of a widget.
class TPaintCounter : public QObject {
public:
    explicit TPaintCounter(QWidget* iWidget)
        : QObject(iWidget)
    {
        iWidget->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* iEvent) override
    {
        if (iEvent->type() == QEvent::Paint)
            ++Count;
        return false;
    }
    int Count = 0;
};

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

void PressKey(QWidget* iWidget, int iKey)
{
    QKeyEvent press(QEvent::KeyPress, iKey, Qt::NoModifier);
    QApplication::sendEvent(iWidget, &press);
}

QAction* MenuEntry(QMenu* iMenu, const QString& iText)
{
    for (QAction* action : iMenu->actions())
        if (action->text() == iText)
            return action;
    return nullptr;
}

class DatabaseTreeTest : public ::testing::Test {
protected:
    DatabaseTreeTest() { EnsureWidgetApplication(); }
    ~DatabaseTreeTest() override
    {
        fForm.reset();
        for (const auto& database : fInstance.fOwned)
            database->Gate.Open();
    }

    // A library with one folder of two items, the second made by the database from its ID.
    Ref<TScriptedDatabase> Library(const QString& iCaption)
    {
        Ref<TScriptedDatabase> database = fInstance.AddDatabase(iCaption);
        database->Items = { TScriptedDatabase::NewItem(fInstance.Self(), "Waterloo", "7"),
            TScriptedDatabase::NewItem(fInstance.Self(), "SOS", "8") };
        database->Tree[QString()] = { Node(dntFolders, "Folders", true) };
        database->Tree["Folders"] = { Node(dntFolder, "Pop", true) };
        TDatabaseNodeData carried = Node(dntItem, "Waterloo", false, "7", 165);
        carried.Item = database->Items[0];
        database->Tree["Pop"] = { carried, Node(dntItem, "SOS", false, "8", 200) };
        return database;
    }
    void Connect(const Ref<TScriptedDatabase>& iDatabase)
    {
        iDatabase->SetActive(true);
        ASSERT_TRUE(ServeEventsUntil([&] {
            return iDatabase->GetState() == dsConnected && Model().hasChildren(Model().index(0, 0));
        }));
    }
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
        View().expand(iRow);
        EXPECT_TRUE(ServeEventsUntil([&] { return Model().PendingFills() == 0; }));
        return iRow;
    }
    QModelIndex Row(int iRow, const QModelIndex& iParent = {})
    {
        return Model().index(iRow, 0, iParent);
    }

    TDatabaseBrowserInstance fInstance;
    std::unique_ptr<TDatabaseBrowserForm> fForm;
};

TEST_F(DatabaseTreeTest, RootRowsFollowTheListAndTheEnableAndConnectStates)
{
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
    const QModelIndex folders = Row(0, Expand(Row(0)));
    EXPECT_EQ(Captions(Model(), Row(0)), QStringList({ "Folders" }));
    const QModelIndex pop = Row(0, Expand(folders));
    Expand(pop);
    EXPECT_EQ(Captions(Model(), pop), QStringList({ "Waterloo", "SOS" }));
    EXPECT_EQ(Model().index(0, TDatabaseTreeModel::colDuration, pop).data().toString(),
        QStringLiteral("2:45"));

    // Disconnecting drops the rows at once; a database leaving the list takes its row.
    music->SetActive(false);
    ASSERT_TRUE(ServeEventsUntil([&] { return Model().rowCount(Row(0)) == 0; }));
    EXPECT_FALSE(Model().hasChildren(Row(0)));
    fInstance.fDatabases->Remove(Ref<IInterface>(static_cast<IDatabase*>(music.get())));
    ASSERT_TRUE(ServeEventsUntil([&] { return Model().rowCount() == 1; }));
    EXPECT_EQ(Captions(Model()), QStringList({ "Ads" }));
}

TEST_F(DatabaseTreeTest, SelectionTakesTheLoadedItemsBelowTheSelectedRows)
{
    Ref<TScriptedDatabase> music = Library("Music");
    Connect(music);
    const QModelIndex folders = Row(0, Expand(Row(0)));
    const QModelIndex pop = Row(0, Expand(folders));

    // A folder never expanded hands out nothing, so Enter inserts nothing.
    std::vector<QStringList> inserted;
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
    View().collapse(folders);
    View().expand(folders);
    ASSERT_TRUE(ServeEventsUntil([&] { return Model().PendingFills() == 0; }));
    EXPECT_EQ(Model().rowCount(Row(0, folders)), 0) << "a refill drops the rows below";
    Expand(Row(0, folders));
    View().setCurrentIndex(Row(0, folders));
    PressKey(&View(), Qt::Key_Return);
    ASSERT_EQ(inserted.size(), 1u);
    EXPECT_EQ(inserted[0], QStringList({ "Waterloo", "SOS" }));
    EXPECT_TRUE(MenuEntry(View().ContextMenu(), "Copy")->isEnabled() == false)
        << "a folder row is no item row";

    const QModelIndex sos = Row(1, Row(0, folders));
    View().setCurrentIndex(sos);
    EXPECT_TRUE(MenuEntry(View().ContextMenu(), "Properties")->isEnabled());
    EXPECT_EQ(Titles(View().GetSelection()), QStringList({ "SOS" }));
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
    music->Gate.Close();
    View().expand(Row(0));
    ASSERT_TRUE(testsupport::WaitFor([&] { return music->Gate.Waiting(); }));
    TPaintCounter paints(View().viewport());
    View().viewport()->update();
    EXPECT_TRUE(ServeEventsUntil([&] { return paints.Count > 0; }, std::chrono::seconds(5)))
        << "the window did not repaint while the query was open";
    EXPECT_EQ(Model().PendingFills(), 1);
    EXPECT_EQ(Model().rowCount(Row(0)), 0);
    music->Gate.Open();
    ASSERT_TRUE(ServeEventsUntil([&] { return Model().rowCount(Row(0)) == 1; }));
}

TEST_F(DatabaseTreeTest, ALostServerIsShownAndTheTreeRecoversWhenItIsBack)
{
    Ref<TScriptedDatabase> music = Library("Music");
    Connect(music);
    Expand(Row(0));
    QLabel* status = Form().StatusLabel();
    EXPECT_TRUE(status->isHidden());

    music->Down = true;
    music->WakeConnector();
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
    music->Down = true;
    View().collapse(Row(0));
    Expand(Row(0));
    EXPECT_EQ(Model().rowCount(Row(0)), 0);
    EXPECT_TRUE(status->text().contains(QStringLiteral("Error: server not reachable")))
        << status->text().toStdString();
}

TEST_F(DatabaseTreeTest, RefreshRefillsTheParentOfTheFocusedRowOnly)
{
    Ref<TScriptedDatabase> music = Library("Music");
    Connect(music);
    const QModelIndex folders = Row(0, Expand(Row(0)));
    Expand(folders);
    View().setCurrentIndex(Row(0));
    Form().Reload();
    EXPECT_EQ(Model().PendingFills(), 0) << "a database row has no parent to refill";

    {
        std::lock_guard lock(music->Lock);
        music->Tree["Folders"].push_back(Node(dntFolder, "Rock", true));
    }
    View().setCurrentIndex(Row(0, folders));
    Form().Reload();
    ASSERT_TRUE(ServeEventsUntil([&] { return Model().rowCount(folders) == 2; }));
    EXPECT_EQ(Captions(Model(), folders), QStringList({ "Pop", "Rock" }));
}

} // namespace
