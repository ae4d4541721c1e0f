// The database's text playlist view over a playlist of a SQLite library made by the test:
// the icons of where an item comes from, its timing, padding and play state; a database
// item edited through its properties dialog (opened by a double click) becomes customized
// only when the dialog changed it; the owner's double click handler; the menu's caption.

#include "../WaitExpect.h"
#include "DBLibraryGuiTest.h"

#include "../GuiApplication.h"
#include "../WhenShown.h"

#include "gui/database/common/DBTextPlaylistTreeView.h"

#include "gui/editors/EditPlaylistItemForm.h"
#include "gui/editors/EditorServices.h"
#include "gui/editors/GeneralEditPlaylistItemPageForm.h"

#include "gui/framework/ListTreeModel.h"

#include "playlist/intf/ContainerItemIntf.h"
#include "playlist/intf/PlaylistIntf.h"
#include "playlist/intf/PlaylistItemIntf.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace {

// Shows a four-row playlist in the database's text view and drives it with real mouse and key
// events, checking icons, the customized flag, double clicks and pasting. Hour builds the playlist
// and Show puts it into a fresh view, after which the tests address items by their fixed row
// numbers. SetUp prepares the factory and the editor services that the view's dialogs need, and
// TearDown takes them away in reverse, the view first. The playlist and the view share the same
// items, so a change made in a dialog is read back from the playlist.
class DBTextPlaylistTreeViewGuiTest : public DBLibraryGuiTest {
protected:
    void SetUp() override
    {
        DBLibraryGuiTest::SetUp();
        fGui.UseFactory(&fInstance->Factory());
        TEditorServices::RegisterClasses(fInstance->Factory());
        fEditors.Install(fGui.Self());
        // Both IDs are kept so that playlist items for the same library entries can be created
        // again later, as for the copy in the container.
        fSongID = AddItem(QStringLiteral("Song"), 200);
        fJingleID = AddItem(QStringLiteral("Jingle"), 10);
    }
    void TearDown() override
    {
        // The view was built on the GUI instance and the library access, so it goes while both are
        // still set up.
        fView.reset();
        fEditors.Uninstall();
        fGui.UseFactory(nullptr);
        DBLibraryGuiTest::TearDown();
    }
    // The library's song, its customized jingle with 2 s padding, a foreign hard-timed file
    // item played already, a container skipped, holding a copy of the song.
    Ref<IPlaylist> Hour()
    {
        // The order of the Add calls fixes the rows used throughout: 0 song, 1 jingle, 2 foreign
        // item, 3 container. A new item belongs at the end, or the tables of the tests have to
        // change.
        Ref<IPlaylist> playlist = fInstance->Factory().CreatePlaylist();
        playlist->Add(fAccess->CreatePlaylistItem(fSongID, false));
        const Ref<IPlaylistItem> jingle = fAccess->CreatePlaylistItem(fJingleID, false);
        jingle->SetCustomized(true);
        jingle->SetPadding(2);
        playlist->Add(jingle);
        const Ref<IPlaylistItem> foreign
            = NewItem(QStringLiteral("Outside"), QStringLiteral("Band"), 100);
        foreign->SetTiming(timHard);
        playlist->Add(foreign);
        // The container has no library entry; the factory builds it from a record whose Class
        // value selects the kind of item.
        Ref<IPersistentObject> record = CreatePersistentObject();
        record->SetString(QStringLiteral("Class"), QStringLiteral("Container"));
        const Ref<IPlaylistItem> container
            = fInstance->Factory().CreatePlaylistItemFromPersistentObject(record);
        Supports<IContainerLikePlaylistItem>(container)->GetPlaylist()->Add(
            fAccess->CreatePlaylistItem(fSongID, false));
        playlist->Add(container);
        // States are set by index, so the items have to be in the playlist already.
        SetState(playlist, 2, pisPlayed);
        SetState(playlist, 3, pisSkipped);
        return playlist;
    }
    // The play state is kept in the playlist's metadata for a position, not set on the item
    // itself, which is why this takes a playlist and an index.
    static void SetState(const Ref<IPlaylist>& iPlaylist, int iIndex, TPlaylistItemState iState)
    {
        Supports<IPersistentPlaylistItemMetadata>(iPlaylist->GetSerializableListMetadata(iIndex))
            ->SetState(iState);
    }
    // The returned reference is good until the next Show or TearDown, as both replace or drop the
    // view. The exposure check is an EXPECT because a fatal assertion cannot be used in a function
    // that returns a value.
    TDBTextPlaylistTreeView& Show(const Ref<IPlaylist>& iPlaylist)
    {
        fView = std::make_unique<TDBTextPlaylistTreeView>(
            nullptr, fGui.Self(), QStringLiteral("DBTestPreview"), fAccess);
        fView->SetList(Ref<IBaseList>(iPlaylist.get()));
        fView->resize(900, 400);
        fView->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(fView.get()));
        return *fView;
    }
    // Reaches top-level rows only and throws when the row is out of range. The node stays owned by
    // the model.
    TListTreeNode* Row(int iRow) const
    {
        return fView->Model()->Root()->Children.at(static_cast<std::size_t>(iRow)).get();
    }
    void DoubleClickRow(int iRow)
    {
        const QModelIndex index = fView->model()->index(iRow, colTitle);
        // A click first, as a user's double click begins with one.
        QTest::mouseClick(fView->viewport(), Qt::LeftButton, {}, fView->visualRect(index).center());
        QTest::mouseDClick(
            fView->viewport(), Qt::LeftButton, {}, fView->visualRect(index).center());
    }

    TGuiModuleInstance fGui;
    TEditorServices fEditors;
    QString fSongID;
    QString fJingleID;
    std::unique_ptr<TDBTextPlaylistTreeView> fView;
};

TEST_F(DBTextPlaylistTreeViewGuiTest, IconsTellWhereEachItemComesFromAndHowItPlays)
{
    TDBTextPlaylistTreeView& view = Show(Hour());
    // Stops here if rows are missing, before Row would throw in the loop.
    ASSERT_GE(view.Model()->Root()->Children.size(), 4u);
    // An icon of -1 means that the database has none for the cell. The checks after the loop show
    // what is drawn then: row 0 falls back to another icon in the time and title columns, but has
    // none for the artist.
    struct TCase {
        int Row;
        int Column;
        int Icon;
    } cases[] = {
        { 0, colNumber, diOriginalItem },
        { 1, colNumber, diCustomizedItem },
        { 2, colNumber, diForeignItem },
        { 0, colTime, -1 },
        { 1, colTime, diPadding },
        { 0, colTitle, -1 },
        { 2, colTitle, diPlayed },
        { 3, colTitle, diSkipped },
        { 0, colArtist, -1 },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Row << "/" << c.Column);
        EXPECT_EQ(view.CellDatabaseIcon(Row(c.Row), c.Column), c.Icon);
    }
    // The timing and item-type icons where no database icon stands, and what is drawn.
    EXPECT_FALSE(view.CellIcon(Row(0), colTime).isNull());
    EXPECT_FALSE(view.CellIcon(Row(0), colTitle).isNull());
    EXPECT_TRUE(view.CellIcon(Row(0), colArtist).isNull());
    const QModelIndex played = view.model()->index(2, colTitle);
    // Row 2 is both played and hard-timed, so it serves two checks: grey text in the title column
    // here, and a bold time next, against the plain time of row 0.
    EXPECT_EQ(view.model()->data(played, Qt::ForegroundRole).value<QColor>(), QColor(Qt::gray));
    EXPECT_TRUE(
        view.model()->data(view.model()->index(2, colTime), Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(
        view.model()->data(view.model()->index(0, colTime), Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(
        view.model()->data(view.model()->index(0, colNumber), Qt::DecorationRole).isNull());
    // Inside the opened container.
    view.expandAll();
    TListTreeNode* container = Row(3);
    ASSERT_FALSE(container->Children.empty());
    TListTreeNode* inner = container->Children.front().get();
    // The same library song has the original-item icon at row 0, but inside a container its number
    // and time cells are expected to be empty.
    EXPECT_EQ(view.CellDatabaseIcon(inner, colNumber), diEmpty);
    EXPECT_EQ(view.CellDatabaseIcon(inner, colTime), diEmpty);
    // The branches are drawn in the title column rather than in the first one.
    EXPECT_EQ(view.treePosition(), int(colTitle));
}

TEST_F(DBTextPlaylistTreeViewGuiTest, AnItemChangedInItsDialogBecomesCustomized)
{
    const Ref<IPlaylist> hour = Hour();
    TDBTextPlaylistTreeView& view = Show(hour);
    // The cases share one playlist and build on each other. Row 0 must stay uncustomized after a
    // plain OK and after a typed title that is dropped by closing; only the third case sets the
    // flag. Row 2 is edited too, but as a foreign item it never becomes customized.
    struct TCase {
        int Row;
        const char* NewTitle; // none: no change
        bool Ok;
        bool Customized;
    } cases[] = {
        { 0, nullptr, true, false },
        { 0, "Other", false, false },
        { 0, "Other", true, true },
        { 2, "Outside too", true, false },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Row);
        bool shown = false;
        // Armed before the double click that opens the dialog. It captures locals of this turn by
        // reference, so the turn waits for it below.
        WhenShown<TEditPlaylistItemForm>([&](TEditPlaylistItemForm* iForm) {
            shown = true;
            if (c.NewTitle)
                static_cast<TGeneralEditPlaylistItemPageForm*>(
                    iForm->Page(QStringLiteral("General")))
                    ->edTitle->setText(QString::fromUtf8(c.NewTitle));
            if (c.Ok)
                QTest::mouseClick(iForm->btnOk, Qt::LeftButton);
            else
                iForm->close();
        });
        DoubleClickRow(c.Row);
        ASSERT_SOON_WITHIN(shown, 10000);
        EXPECT_EQ(hour->GetItem(c.Row)->GetCustomized(), c.Customized);
    }
    EXPECT_EQ(view.CellDatabaseIcon(Row(0), colNumber), diCustomizedItem);
    EXPECT_EQ(view.CellDatabaseIcon(Row(2), colNumber), diForeignItem);
}

TEST_F(DBTextPlaylistTreeViewGuiTest, TheOwnersDoubleClickRunsAloneAndTheMenuSaysCustomize)
{
    TDBTextPlaylistTreeView& view = Show(Hour());
    std::vector<TListTreeNode*> clicked;
    view.SetOnNodeDoubleClick([&](TListTreeNode* iNode) { clicked.push_back(iNode); });
    bool dialog = false;
    // This watch is expected not to fire. If the dialog did open, it would be recorded and closed
    // instead of blocking the test.
    const auto watch = WhenShown<TEditPlaylistItemForm>([&](TEditPlaylistItemForm* iForm) {
        dialog = true;
        iForm->close();
    });
    DoubleClickRow(1);
    // Row 1 receives a single click and then a double click; just one call shows that the single
    // click does not count.
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0], Row(1));
    EXPECT_FALSE(dialog);
    // The unused watch still refers to the local flag, so it is removed before that goes out of
    // scope.
    delete watch.data();
    QStringList captions;
    for (QAction* action : view.PopupMenu()->actions())
        captions << action->text();
    EXPECT_TRUE(captions.contains(QStringLiteral("Customize Properties...")))
        << captions.join(u'|').toStdString();
}

TEST_F(DBTextPlaylistTreeViewGuiTest, AContainerFilledByPasteBecomesCustomized)
{
    const Ref<IPlaylist> hour = Hour();
    const Ref<IPlaylistItem> own = fAccess->CreatePlaylistItem(fJingleID, false);
    // The extra jingle becomes row 4, after the container.
    hour->Add(own);
    TDBTextPlaylistTreeView& view = Show(hour);
    view.activateWindow();
    view.setFocus();
    // Copy and paste are sent as key presses, which need the window to be active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    const Ref<IPlaylistItem> container = hour->GetItem(3);
    // Hour leaves this flag alone; clearing it makes sure that the paste is what sets it.
    container->SetCustomized(false);
    // The song copied into the container, before its own song.
    const QModelIndex song = view.model()->index(0, colTitle);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(song).center());
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    view.expandAll();
    // Child rows hang below column 0 of their parent, so the parent index uses that column
    // although the clicks go to the title.
    const QModelIndex inside = view.model()->index(0, colTitle, view.model()->index(3, 0));
    ASSERT_TRUE(inside.isValid());
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(inside).center());
    QTest::keyClick(&view, Qt::Key_V, Qt::ControlModifier);
    // One song from Hour and one pasted copy. The container changes, while the song that was
    // copied keeps its flag.
    EXPECT_EQ(Supports<IContainerLikePlaylistItem>(container)->GetPlaylist()->GetCount(), 2);
    EXPECT_TRUE(container->GetCustomized());
    EXPECT_FALSE(hour->GetItem(0)->GetCustomized());
    // Pasted into the playlist itself, nothing becomes customized.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {},
        view.visualRect(view.model()->index(4, colTitle)).center());
    QTest::keyClick(&view, Qt::Key_V, Qt::ControlModifier);
    // Four rows from Hour, the added jingle and the pasted song make six. The clipboard still
    // holds the song from the first copy.
    EXPECT_EQ(hour->GetCount(), 6);
    EXPECT_FALSE(own->GetCustomized());
}

} // namespace
