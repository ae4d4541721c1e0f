// The library's item properties windows as a double-click in the properties mode opens
// them from the item list, on a SQLite library made by the test with the editors' dialog:
// one window per item (a second double-click brings the first forward), Previous and
// Next walking the list's rows with wrapping and moving its focus, OK storing the edit
// and refreshing the row, read-only below the manager's level, and an item that cannot
// be read told without a window.

#include "../WaitExpect.h"
#include "DBLibraryGuiTest.h"
#include "../GuiApplication.h"

#include "gui/database/library/DBItemPropertiesWindows.h"
#include "gui/database/library/DBLibraryDoubleClick.h"
#include "gui/database/library/DBPreListenBar.h"

#include "gui/database/common/DBItemTreeView.h"

#include "gui/editors/EditPlaylistItemForm.h"
#include "gui/editors/EditorServices.h"
#include "gui/editors/GeneralEditPlaylistItemPageForm.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Sets up a library of three songs and, through MakeViews, the list, the bar and the windows that
// a double-click connects. The tests click in the list and look at the outcome in the windows, in
// the list's focus and in the stored item. MakeViews has to be called before DoubleClick, as SetUp
// leaves the views null.
class DBItemPropertiesWindowsGuiTest : public DBLibraryGuiTest {
protected:
    void SetUp() override
    {
        DBLibraryGuiTest::SetUp();
        fGui.UseFactory(&fInstance->Factory());
        TEditorServices::RegisterClasses(fInstance->Factory());
        fEditors.Install(fGui.Self());
        for (const char* title : { "A Song", "B Song", "C Song" })
            fIDs << fAccess->AddPlaylistItem(
                NewItem(QString::fromLatin1(title), QStringLiteral("Band"), 100), {});
    }
    // The views go in the reverse order of MakeViews. The double-click handler was given raw
    // pointers to the list, the bar and the windows, and the windows were given the list, so each
    // user is destroyed before what it points to.
    void TearDown() override
    {
        fDoubleClick.reset();
        fWindows.reset();
        fBar.reset();
        fList.reset();
        fEditors.Uninstall();
        fGui.UseFactory(nullptr);
        DBLibraryGuiTest::TearDown();
    }
    // The access is a parameter so that a test can show the same library with other rights, such
    // as those of a DJ. The order matters: the windows need the list, and the double-click handler
    // needs the list, the bar and the windows.
    void MakeViews(const Ref<IDBAccess>& iAccess)
    {
        fList = std::make_unique<TDBItemTreeView>(
            nullptr, QStringLiteral("1"), iAccess, fInstance->Instance());
        fList->resize(900, 300);
        fList->show();
        fList->SetItemFilter(nullptr);
        fBar = std::make_unique<TDBPreListenBar>(nullptr, fGui.Self(), false);
        fWindows = std::make_unique<TDBItemPropertiesWindows>(
            fGui.Self(), iAccess, fList.get(), fList.get());
        fDoubleClick
            = std::make_unique<TDBLibraryDoubleClick>(fList.get(), fBar.get(), fWindows.get());
    }
    void DoubleClick(int iRow)
    {
        // Column 2 holds the title. visualRect answers in viewport coordinates, so the mouse
        // events are sent to the viewport.
        const QRect cell = fList->visualRect(fList->model()->index(iRow, 2));
        QTest::mouseClick(fList->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QTest::mouseDClick(fList->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    }
    // Null both for a null window and for one of another class, so ASSERT_TRUE(Form(window))
    // checks the two at once.
    static TEditPlaylistItemForm* Form(QWidget* iWindow)
    {
        return qobject_cast<TEditPlaylistItemForm*>(iWindow);
    }
    QString Title(QWidget* iWindow) { return Form(iWindow)->Item()->GetTitle(); }
    int FocusedRow() const { return fList->currentIndex().row(); }
    // Creates the item anew from the library, so the title comes from storage and not from the
    // object the window edited.
    QString StoredTitle(const QString& iID)
    {
        return fAccess->CreatePlaylistItem(iID, false)->GetTitle();
    }
    // Returns the text of a visible message box, or an empty string when there is none. It deletes
    // the box as well, so a second call does not report the same error and no box is left for the
    // next test.
    static QString ErrorBoxText()
    {
        QString text;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
                text = box->text();
                delete box;
            }
        return text;
    }

    TGuiModuleInstance fGui;
    TEditorServices fEditors;
    // The IDs in the order the songs were added. The titles sort the same way, so row n of the
    // list shows fIDs[n].
    QStringList fIDs;
    std::unique_ptr<TDBItemTreeView> fList;
    std::unique_ptr<TDBPreListenBar> fBar;
    std::unique_ptr<TDBItemPropertiesWindows> fWindows;
    std::unique_ptr<TDBLibraryDoubleClick> fDoubleClick;
};

TEST_F(DBItemPropertiesWindowsGuiTest, OneWindowPerItemWhosePreviousAndNextWrapAroundTheList)
{
    MakeViews(fAccess);
    ASSERT_EQ(fList->RowCount(), 3);
    EXPECT_EQ(fBar->DoubleClickMode(), dcmEdit);
    DoubleClick(1);
    ASSERT_EQ(fWindows->Count(), 1);
    QWidget* window = fWindows->WindowOf(fIDs[1]);
    ASSERT_TRUE(Form(window));
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isModal());
    EXPECT_EQ(Title(window), QStringLiteral("B Song"));
    EXPECT_TRUE(Form(window)->btnNext->isVisible());

    // Minimized first, so that bringing the window forward has an effect that can be checked; the
    // count alone would not show it.
    window->showMinimized();
    DoubleClick(1);
    EXPECT_EQ(fWindows->Count(), 1) << "the open window is brought forward";
    EXPECT_FALSE(window->isMinimized());

    // The walk through the three rows is 1 to 2, then by wrapping to 0, and with Previous back to
    // 2. Each step replaces the item in the same window.
    QTest::mouseClick(Form(window)->btnNext, Qt::LeftButton);
    EXPECT_EQ(Title(window), QStringLiteral("C Song"));
    EXPECT_EQ(FocusedRow(), 2);
    EXPECT_EQ(fList->SelectedRows(), QList<int> { 2 });
    QTest::mouseClick(Form(window)->btnNext, Qt::LeftButton);
    EXPECT_EQ(Title(window), QStringLiteral("A Song")) << "Next on the last row loads the first";
    EXPECT_EQ(FocusedRow(), 0);
    QTest::mouseClick(Form(window)->btnPrevious, Qt::LeftButton);
    EXPECT_EQ(Title(window), QStringLiteral("C Song")) << "Previous on the first loads the last";
    EXPECT_EQ(fWindows->IDOf(window), fIDs[2]);

    // Another item has a window of its own; the one moved on is found by its new item.
    DoubleClick(1);
    // The first window began with fIDs[1] but now holds fIDs[2], so a double-click on row 1 finds
    // no window for its item and opens a second one.
    EXPECT_EQ(fWindows->Count(), 2);
    EXPECT_EQ(fWindows->WindowOf(fIDs[2]), window);
    // Destroying the owner closes its windows at once. The reset in TearDown then works on an
    // empty pointer, which does nothing.
    fWindows.reset();
    EXPECT_TRUE(TEditPlaylistItemForm::OpenForms().isEmpty()) << "the windows go with their owner";
}

TEST_F(DBItemPropertiesWindowsGuiTest, OKStoresTheEditAndRefreshesTheRow)
{
    MakeViews(fAccess);
    DoubleClick(0);
    QWidget* window = fWindows->WindowOf(fIDs[0]);
    ASSERT_TRUE(Form(window));
    auto* general = dynamic_cast<TGeneralEditPlaylistItemPageForm*>(
        Form(window)->Page(QStringLiteral("General")));
    ASSERT_TRUE(general);
    QLineEdit* title = general->edTitle;
    title->setFocus();
    // With the old title selected, the first key typed replaces it; otherwise the new text would
    // be inserted into the old one.
    title->selectAll();
    QTest::keyClicks(title, QStringLiteral("A New Song"));
    QTest::mouseClick(Form(window)->btnOk, Qt::LeftButton);
    // Checked before the stored title, so a failed save shows its message here and not just as a
    // wrong title below.
    EXPECT_EQ(ErrorBoxText(), QString());
    EXPECT_EQ(StoredTitle(fIDs[0]), QStringLiteral("A New Song"));
    // The row is looked up by its ID, so the check does not depend on where the new title is
    // sorted.
    EXPECT_EQ(fList->model()->index(fList->NodeOfID(fIDs[0]), 2).data().toString(),
        QStringLiteral("A New Song"));
    // The window may go some time after the click has returned, so the count is awaited for up to
    // 5000 ms.
    EXPECT_SOON_EQ_WITHIN(fWindows->Count(), 0, 5000);
}

TEST_F(DBItemPropertiesWindowsGuiTest, ReadOnlyBelowTheManagerAndAnUnreadableItemOpensNothing)
{
    // A DJ's rights are below the manager's. The window still opens, but neither the button nor
    // the presenter allows a commit.
    MakeViews(SignedIn(ulDJ));
    DoubleClick(2);
    QWidget* window = fWindows->WindowOf(fIDs[2]);
    ASSERT_TRUE(Form(window));
    EXPECT_FALSE(Form(window)->btnOk->isEnabled());
    EXPECT_FALSE(Form(window)->Presenter().CanCommit());

    // The ID belongs to none of the three songs. The call returns false while its message box is
    // still on screen, so the next line can read the box.
    EXPECT_FALSE(fWindows->EditItemByID(QStringLiteral("987654")));
    EXPECT_TRUE(ErrorBoxText().startsWith(QStringLiteral("Error loading item: ")));
    // The one window left is that of the third song, opened above; the failed call added none.
    EXPECT_EQ(fWindows->Count(), 1);
}

} // namespace
