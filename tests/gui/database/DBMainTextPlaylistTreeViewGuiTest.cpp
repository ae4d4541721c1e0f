// The main window's playlist view over an hour of a SQLite library made by the test: the
// cue-marker and attribute columns, the order kept against header clicks and sorted by a
// marker column when asked, and the menu by selection: the mix editor through the owner's
// handler, skip and recycle, containers, and Reset bringing back the stored item.

#include "../WaitExpect.h"
#include "DBLibraryGuiTest.h"

#include "../GuiApplication.h"
#include "../WhenShown.h"

#include "gui/database/common/DBMainTextPlaylistTreeView.h"

#include "gui/editors/EditorServices.h"
#include "gui/editors/MassEditItemForm.h"

#include "gui/framework/ListTreeModel.h"

#include "playlist/intf/ContainerItemIntf.h"
#include "playlist/intf/PlaylistIntf.h"
#include "playlist/intf/PlaylistItemIntf.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QMenu>
#include <QTest>

namespace {

// Each test gets a view over an hour of three library items. The view works on the very list in
// fHour, so a test acts through the view's mouse input and then reads the outcome from fHour.
class DBMainTextPlaylistTreeViewGuiTest : public DBLibraryGuiTest {
protected:
    void SetUp() override
    {
        // The base comes first because it provides fInstance and fAccess, which the next lines
        // use.
        DBLibraryGuiTest::SetUp();
        fGui.UseFactory(&fInstance->Factory());
        // The anchors are out of step with the titles on purpose: by title order they run 30, 5,
        // 65, so sorting by anchor must give Second, First, Third.
        for (const auto& [title, anchor] : { std::pair { "First", 30.0 },
                 std::pair { "Second", 5.0 }, std::pair { "Third", 65.0 } }) {
            const QString id = AddItem(QString::fromLatin1(title), 200);
            const Ref<IPlaylistItem> item = fAccess->CreatePlaylistItem(id, false);
            item->SetCuePosition(ptAnchor, anchor);
            // The anchor has to be stored before the hour is filled below, because the hour's
            // items are created anew from the IDs and get their markers from the library.
            fAccess->UpdatePlaylistItem(item);
            fIDs << id;
        }
        fHour = fInstance->Factory().CreatePlaylist();
        for (const QString& id : fIDs)
            fHour->Add(fAccess->CreatePlaylistItem(id, false));
        fView = std::make_unique<TDBMainTextPlaylistTreeView>(
            nullptr, fGui.Self(), QString(), fAccess);
        fView->SetList(Ref<IBaseList>(fHour.get()));
        fView->resize(900, 300);
        fView->show();
        // The clicks further down are aimed at cell rectangles, which need a window that is shown
        // and laid out.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(fView.get()));
    }
    void TearDown() override
    {
        // The view goes first, while the factory, the access and the library it was built on still
        // exist.
        fView.reset();
        fGui.UseFactory(nullptr);
        DBLibraryGuiTest::TearDown();
    }
    QStringList Titles()
    {
        QStringList titles;
        for (int row = 0; row < fView->model()->rowCount(); ++row)
            titles << fView->model()->index(row, colTitle).data().toString();
        return titles;
    }
    void ClickRow(int iRow, Qt::KeyboardModifiers iKeys = {})
    {
        // The click lands in the middle of the title cell, in viewport coordinates, so the row
        // must be visible. With Shift it extends the selection from the row clicked before.
        QTest::mouseClick(fView->viewport(), Qt::LeftButton, iKeys,
            fView->visualRect(fView->model()->index(iRow, colTitle)).center());
    }
    // The menu over the row: the visible captions, and a click on iChoose when given.
    QStringList Menu(int iRow, const QString& iChoose = {})
    {
        QStringList visible;
        bool shown = false;
        // The handler must be in place before the event is sent, as it runs while the menu is
        // open. It also has to end the menu, by a click or by close().
        WhenShown<QMenu>([&](QMenu* iMenu) {
            shown = true;
            QAction* chosen = nullptr;
            for (QAction* action : iMenu->actions())
                if (action->isVisible() && !action->isSeparator()) {
                    visible << action->text();
                    // A caption that is not among the visible entries leaves chosen null, and the
                    // menu is then closed without an action.
                    if (action->text() == iChoose)
                        chosen = action;
                }
            if (chosen)
                QTest::mouseClick(
                    iMenu, Qt::LeftButton, {}, iMenu->actionGeometry(chosen).center());
            else
                iMenu->close();
        });
        const QPoint at = fView->visualRect(fView->model()->index(iRow, colTitle)).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, fView->viewport()->mapToGlobal(at));
        QApplication::sendEvent(fView->viewport(), &event);
        EXPECT_TRUE(shown);
        return visible;
    }
    TPlaylistItemState State(int iIndex)
    {
        // Skipped or normal is a property of the item's place in the list, so it is read from the
        // list's metadata and not from the item.
        return Supports<IPersistentPlaylistItemMetadata>(fHour->GetSerializableListMetadata(iIndex))
            ->GetState();
    }

    TGuiModuleInstance fGui;
    QStringList fIDs;
    Ref<IPlaylist> fHour;
    std::unique_ptr<TDBMainTextPlaylistTreeView> fView;
};

TEST_F(DBMainTextPlaylistTreeViewGuiTest, MarkerColumnsShowTheCuePositionsAndSortByThem)
{
    TDBMainTextPlaylistTreeView& view = *fView;
    // The columns run in three blocks: the text columns, one column for each cue position type,
    // then the attributes. A marker's column is therefore the first marker column plus its type.
    EXPECT_EQ(view.FirstMarkerColumn(), kTextPlaylistColumnCount);
    EXPECT_EQ(view.FirstAttributeColumn(), kTextPlaylistColumnCount + kCuePositionTypeCount);
    const int anchor = view.FirstMarkerColumn() + ptAnchor;
    EXPECT_EQ(view.model()->headerData(anchor, Qt::Horizontal).toString(), "Anchor");
    for (int column = view.FirstMarkerColumn(); column < view.FirstAttributeColumn(); ++column)
        EXPECT_TRUE(view.header()->isSectionHidden(column)) << column;
    EXPECT_FALSE(view.header()->isSectionHidden(colID));
    EXPECT_FALSE(view.header()->isSectionHidden(colExternalID));
    // Row 2 is Third with its anchor at 65 seconds. A marker that was not set, such as the cue-in
    // of row 0, gives an empty text.
    EXPECT_EQ(view.model()->index(2, anchor).data().toString(), "1:05");
    EXPECT_EQ(view.model()->index(0, view.FirstMarkerColumn() + ptCueIn).data().toString(), "");

    // A header click keeps the playlist's order; sorted by the anchor (as stored header
    // settings may ask) the rows follow the anchors.
    view.header()->setSectionHidden(anchor, false);
    // Ten pixels into the section keep the click off its edge, where Qt would take it for the
    // start of a resize.
    QTest::mouseClick(view.header()->viewport(), Qt::LeftButton, {},
        QPoint(view.header()->sectionViewportPosition(colTitle) + 10, view.header()->height() / 2));
    EXPECT_EQ(Titles(), QStringList({ "First", "Second", "Third" }));
    // This goes to the model directly, past the header whose clicks do not sort.
    view.Model()->sort(anchor, Qt::AscendingOrder);
    EXPECT_EQ(Titles(), QStringList({ "Second", "First", "Third" }));
}

TEST_F(DBMainTextPlaylistTreeViewGuiTest, TheMenuFollowsTheSelection)
{
    int mixes = 0;
    bool zoomed = false;
    int mixed = 0;
    // The handler stands in for the mix editor and notes how often it is called, the zoom flag and
    // the number of items handed over.
    fView->SetOnMixEditor([&](const Ref<IPlaylist>& iItems, bool iZoom) {
        ++mixes;
        zoomed = iZoom;
        mixed = iItems->GetCount();
    });
    ClickRow(0);
    // Row 0 has no previous item and no rows before it to skip. Nothing is skipped or customized
    // yet, so Recycle and Reset are absent too.
    QStringList one = Menu(0);
    EXPECT_FALSE(one.contains("Mix Editor (this and previous)"));
    EXPECT_TRUE(one.contains("Mix Editor (this and next)"));
    EXPECT_TRUE(one.contains("Skip"));
    EXPECT_FALSE(one.contains("Skip to here"));
    EXPECT_FALSE(one.contains("Recycle"));
    EXPECT_FALSE(one.contains("Reset"));
    EXPECT_FALSE(one.contains("Mixdown selection")) << "no mixdown module";
    EXPECT_FALSE(one.contains("Mass Edit"));
    EXPECT_TRUE(one.contains("Customize Properties..."));
    EXPECT_TRUE(one.contains("Auto Float"));

    Menu(0, QStringLiteral("Mix Editor (this and next)"));
    EXPECT_EQ(mixes, 1);
    EXPECT_TRUE(zoomed);
    EXPECT_EQ(mixed, 2);

    // The selection now runs from row 0 to row 2. The menus below open over row 1, inside it, and
    // so act on the three rows.
    ClickRow(2, Qt::ShiftModifier);
    const QStringList three = Menu(1);
    EXPECT_TRUE(three.contains("Mass Edit"));
    EXPECT_FALSE(three.contains("Customize Properties...")) << "more than one selected";
    Menu(1, QStringLiteral("Skip"));
    EXPECT_EQ(State(0), pisSkipped);
    EXPECT_EQ(State(2), pisSkipped);
    const QStringList skipped = Menu(1);
    EXPECT_FALSE(skipped.contains("Skip"));
    EXPECT_TRUE(skipped.contains("Recycle"));
    Menu(1, QStringLiteral("Recycle"));
    EXPECT_EQ(State(1), pisNormal);

    // The container is inserted before the first selected row, which makes 3 + 1 = 4 entries. It
    // holds three items while First, Second and Third move on to indexes 1 to 3.
    Menu(1, QStringLiteral("Create Container"));
    ASSERT_EQ(fHour->GetCount(), 4);
    const Ref<IContainerLikePlaylistItem> container
        = Supports<IContainerLikePlaylistItem>(fHour->GetItem(0));
    ASSERT_TRUE(container);
    EXPECT_EQ(fHour->GetItem(0)->GetTitle(), "Container");
    EXPECT_EQ(container->GetPlaylist()->GetCount(), 3);
    EXPECT_EQ(fHour->GetItem(1)->GetTitle(), "First") << "the selected items stay";
}

TEST_F(DBMainTextPlaylistTreeViewGuiTest, ResetBringsBackTheStoredItem)
{
    // The item is changed in the hour alone and not written to the library, so the stored title
    // "Second" is still there to come back. The customized flag is what makes Reset appear.
    const Ref<IPlaylistItem> item = fHour->GetItem(1);
    item->SetTitle(QStringLiteral("Changed here"));
    item->SetCustomized(true);
    ClickRow(1);
    EXPECT_TRUE(Menu(1).contains("Reset"));
    Menu(1, QStringLiteral("Reset"));
    // The pointer taken before the reset is checked, so Reset has to change the item in place.
    EXPECT_EQ(item->GetTitle(), "Second");
    EXPECT_FALSE(item->GetCustomized());
    EXPECT_FALSE(Menu(1).contains("Reset"));
}

TEST_F(DBMainTextPlaylistTreeViewGuiTest, MassEditChangesTheSelectedItemsAndCustomizesThem)
{
    TEditorServices editors;
    TEditorServices::RegisterClasses(fInstance->Factory());
    // The menu reaches the mass edit form through these services, so they are registered and
    // installed before it is opened.
    editors.Install(fGui.Self());
    ClickRow(0);
    ClickRow(1, Qt::ShiftModifier);
    bool shown = false;
    WhenShown<TMassEditItemForm>([&](TMassEditItemForm* iForm) {
        shown = true;
        iForm->edArtist->setText(QStringLiteral("Everyone"));
        QTest::mouseClick(iForm->btnApplyArtists, Qt::LeftButton);
        // Applying the artist may take a while; OK can be clicked once it is enabled again.
        ASSERT_SOON_WITHIN(iForm->btnOK->isEnabled(), 10000);
        QTest::mouseClick(iForm->btnOK, Qt::LeftButton);
    });
    Menu(0, QStringLiteral("Mass Edit"));
    // The form may open after Menu() has returned. The services stay installed until it has been
    // shown and handled.
    ASSERT_SOON_WITHIN(shown, 10000);
    editors.Uninstall();
    for (int i : { 0, 1 }) {
        EXPECT_EQ(fHour->GetItem(i)->GetArtist(), "Everyone") << i;
        EXPECT_TRUE(fHour->GetItem(i)->GetCustomized()) << i;
    }
    EXPECT_NE(fHour->GetItem(2)->GetArtist(), "Everyone");
    EXPECT_FALSE(fHour->GetItem(2)->GetCustomized());
}

TEST_F(DBMainTextPlaylistTreeViewGuiTest, AHookContainerGoesInFrontOfTheSelection)
{
    ClickRow(1);
    ClickRow(2, Qt::ShiftModifier);
    Menu(1, QStringLiteral("Create Hook Container"));
    // The selection starts at row 1, so the hook container takes index 1: First stays at 0 and
    // Second moves to 2.
    ASSERT_EQ(fHour->GetCount(), 4);
    EXPECT_TRUE(Supports<IHookContainerPlaylistItem>(fHour->GetItem(1)));
    EXPECT_EQ(fHour->GetItem(0)->GetTitle(), "First");
    EXPECT_EQ(fHour->GetItem(2)->GetTitle(), "Second");
}

} // namespace
