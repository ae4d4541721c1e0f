// The database program's main window on a SQLite library made by the test, driven as a
// user drives it: its four pages, the station groups and tabs of the stations "A\x", "A\y"
// and "z" clicked with the mouse, the Station menu, the caption, a switch or a close that
// a page with unsaved work cancels, the preferences of one window read back by the next,
// and the actions enabled for a user of each level made here.

#include "../WaitExpect.h"
#include "DBLibraryGuiTest.h"
#include "../GuiApplication.h"

#include "gui/database/DBMainActions.h"
#include "gui/database/DBMainAdministration.h"
#include "gui/database/DBMainForm.h"
#include "gui/database/DBMainPage.h"
#include "gui/database/common/DBBrowserTreeView.h"
#include "gui/database/common/DBItemTreeView.h"
#include "gui/database/dialogs/DBReportsForm.h"
#include "gui/database/dialogs/SimpleAuthConfigForm.h"
#include "../ModalAnswer.h"
#include "../WhenShown.h"
#include "gui/database/advertising/DBAdvertisingPage.h"
#include "gui/database/library/DBLibraryPage.h"
#include "gui/database/library/DBLibrarySearchBar.h"
#include "gui/database/library/DBPreListenBar.h"
#include "gui/database/common/DBMainTextPlaylistTreeView.h"
#include "gui/database/playlists/DBPlaylistPage.h"
#include "gui/database/playlists/DBPlaylistSlots.h"
#include "gui/database/reports/DBReportsPage.h"

#include "gui/framework/AboutForm.h"
#include "gui/framework/ConfirmationBox.h"
#include "gui/framework/PlaylistFileDialogs.h"

#include "gui/framework/MessageDialogs.h"
#include "gui/framework/ProgramUpdateCheck.h"

#include "runmodes/ProgramUpdates.h"
#include "scripting/ScriptingModule.h"

#include "platform/update/UpdateChecker.h"

#include "../../platform/update/UpdateTestSupport.h"

#include "app/ModuleList.h"
#include "db/intf/DatabaseTreeIntf.h"
#include "db/reports/DBReportsModule.h"
#include "scheduler/advertising/DBAdvertisingModule.h"
#include "playlist/intf/PlaylistIntf.h"
#include "playlist/intf/PlaylistItemIntf.h"
#include "playlist/intf/PlaylistVersionInfoIntf.h"

#include "core/ConfigurationIntf.h"
#include "core/PersistentStorageIntf.h"
#include "core/SystemRoutines.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QComboBox>
#include <QStyleOptionViewItem>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Answers the window's question to save with what the test says, and counts the asks.
class TTestSaveQuery : public IDBMainSaveQuery {
public:
    // False stands for Cancel and makes the window give up the switch or close it was about to do.
    // The count goes up before the answer is returned, so refused requests are counted too.
    bool QuerySave() override
    {
        ++Asked;
        return Answer;
    }
    // Starts as a refusal; a test sets it to true when the switch or close should go through.
    bool Answer = false;
    int Asked = 0;
};

// Holds one main window at a time in fForm, on the library that the base fixture prepares. A test
// opens its window through Open, either on fAccess itself or on an access signed in at a given
// level, and works on the real widgets from there. The static helpers read tabs and trees as a
// user sees them, so hidden tabs do not count.
class DBMainFormGuiTest : public DBLibraryGuiTest {
protected:
    void SetUp() override
    {
        DBLibraryGuiTest::SetUp();
        // A skip raised in the base SetUp only leaves that function, so it has to be checked here
        // before the modules are built on a fixture that was not prepared.
        if (IsSkipped())
            return;
        // The module list has to be in place before a test opens a window, because the window's
        // offer depends on it: the advertising settings and "Run Script..." tested below belong to
        // modules added here.
        Ref<TModuleList> modules(new TModuleList);
        modules->Add(Ref<IModule>(fGui.fModule));
        modules->Add(Ref<IModule>(NewObject<TDBReportsModule>(fGui.Self())));
        modules->Add(Ref<IModule>(NewObject<TDBAdvertisingModule>(fGui.Self())));
        modules->Add(Ref<IModule>(NewObject<TScriptingModule>(fGui.Self())));
        fGui.SetModules(Ref<IModuleList>(modules.get()));
    }
    void TearDown() override
    {
        // A runner set by a test holds references to that test's locals, which are gone by now, so
        // it is taken out before anything else runs.
        SetFileDialogRunner({});
        // The window goes while the access and the library it works on still exist; the base
        // TearDown comes after it.
        fForm.reset();
        DBLibraryGuiTest::TearDown();
    }
    // The stations "A\x" (the default station, renamed), "A\y" and "z"; an access that
    // knows them.
    Ref<IDBAccess> GroupedStations()
    {
        // Station 1 is renamed instead of a new one added, so the three stations have the ids "1",
        // "2" and "3" in the order "A\x", "A\y", "z". The tests compare CurrentStation with these
        // ids.
        Ref<IPersistentObject> renamed = CreatePersistentObject();
        renamed->SetString(QStringLiteral("Name"), QStringLiteral("A\\x"));
        fAccess->ProcessRequest(QStringLiteral("PUT"), QStringLiteral("/stations/1"), nullptr,
            Ref<IPersistentStorage>(renamed), nullptr);
        for (const char* name : { "A\\y", "z" }) {
            Ref<IPersistentObject> station = CreatePersistentObject();
            station->SetString(QStringLiteral("Name"), QLatin1String(name));
            fAccess->ProcessRequest(QStringLiteral("POST"), QStringLiteral("/stations"), nullptr,
                Ref<IPersistentStorage>(station), nullptr);
        }
        return SignedIn(ulAdmin);
    }
    TDBMainForm& Open(const Ref<IDBAccess>& iAccess)
    {
        // The new window is built before the assignment destroys the old one, so for a moment both
        // exist. A test that needs the old window gone first calls fForm.reset() itself. The
        // returned reference holds until the next Open or reset.
        fForm = std::make_unique<TDBMainForm>(nullptr, iAccess, fGui.Self());
        fForm->show();
        return *fForm;
    }
    static void ClickTab(QTabBar* iTabs, int iTab)
    {
        // iTab counts hidden tabs as well, and a hidden tab has no rectangle to click, so callers
        // pass the index of a tab that is shown.
        QTest::mouseClick(iTabs, Qt::LeftButton, {}, iTabs->tabRect(iTab).center());
    }
    // The captions of the tabs shown.
    static QStringList Tabs(const QTabBar* iTabs)
    {
        QStringList tabs;
        for (int i = 0; i < iTabs->count(); ++i)
            if (iTabs->isTabVisible(i))
                tabs.append(iTabs->tabText(i));
        return tabs;
    }
    // The caption of the tab shown selected; empty for none.
    static QString SelectedTab(const QTabBar* iTabs)
    {
        // The index is -1 for a bar without a current tab, and the current tab may itself be
        // hidden. Both read as an empty caption, which is how a group without the current station
        // shows up in the tests.
        const int at = iTabs->currentIndex();
        return at >= 0 && iTabs->isTabVisible(at) ? iTabs->tabText(at) : QString();
    }
    // The child of iParent captioned iCaption, expanded first.
    static QModelIndex Child(QTreeView* iTree, const QModelIndex& iParent, const QString& iCaption)
    {
        // Expanding comes before counting, so children that a node loads when it opens are found.
        // It also gives the returned index a place on screen; visualRect is empty for a row under
        // a collapsed parent, and the tests click there.
        iTree->expand(iParent);
        for (int i = 0; i < iTree->model()->rowCount(iParent); ++i)
            if (iTree->model()->index(i, 0, iParent).data().toString() == iCaption)
                return iTree->model()->index(i, 0, iParent);
        // An invalid index means not found. Passed on as iParent it would stand for the top level,
        // so callers of nested lookups check the final result with isValid.
        return {};
    }
    // Opens the menu and chooses the entry with the keyboard, as a user does.
    void Choose(QMenu* iMenu, QAction* iEntry)
    {
        // popup returns at once, where exec would wait for the choice, so the key can be sent from
        // here. If the entry opens a modal dialog, keyClick comes back after that dialog has
        // closed; whatever answers it must be set up before this call.
        iMenu->popup(fForm->mapToGlobal(QPoint(10, 10)));
        iMenu->setActiveAction(iEntry);
        QTest::keyClick(iMenu, Qt::Key_Return);
    }
    QString Preference(const char* iKey)
    {
        // The preferences are kept for each database apart, under "DBMain " and the database's id.
        // A key that was not stored gives an empty string.
        return fGui.Self()->GetConfig()->ReadString(QStringLiteral("preferences"),
            QStringLiteral("DBMain ") + fAccess->GetDatabaseID(), QLatin1String(iKey), {});
    }

    // Declared before fForm, so members being destroyed in reverse order, the window goes first
    // even if TearDown did not get to it.
    TGuiModuleInstance fGui;
    std::unique_ptr<TDBMainForm> fForm;
};

// Walks one window through its ways of switching stations in turn: tabs, menu and arrow keys. Each
// step starts from the station the step before left, so the order of the blocks matters.
TEST_F(DBMainFormGuiTest, GroupedStationsGiveGroupTabsStationTabsAndTheCaption)
{
    TDBMainForm& form = Open(GroupedStations());
    const QString database = fAccess->GetDatabaseCaption();
    QStringList pages;
    for (int i = 0; i < form.pcMain->count(); ++i)
        pages.append(form.pcMain->tabText(i));
    EXPECT_EQ(pages, (QStringList { "Library", "Playlist", "Advertising", "Reports" }));
    EXPECT_EQ(form.pcMain->currentWidget(), form.LibraryPage());

    EXPECT_TRUE(form.tsStationGroup->isVisible());
    // The part before the backslash is the group: "A\x" and "A\y" together give one tab "A", while
    // "z" has no prefix and adds none. It can be reached under "All".
    EXPECT_EQ(Tabs(form.tsStationGroup), (QStringList { "All", "A" }));
    EXPECT_EQ(Tabs(form.tsStation), (QStringList { "A\\x", "A\\y", "z" }));
    EXPECT_EQ(SelectedTab(form.tsStation), QStringLiteral("A\\x"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("QuorvaneDB - %1 - A\\x").arg(database));
    QStringList entries;
    // An asterisk marks the checked entry, so one comparison covers the entries, their order and
    // which of them is checked.
    for (QAction* entry : form.mnuStation->actions())
        entries.append(entry->text() + (entry->isChecked() ? QStringLiteral("*") : QString()));
    EXPECT_EQ(entries, (QStringList { "A\\x*", "A\\y", "z" }));

    // A group shows its stations less the prefix, without switching.
    ClickTab(form.tsStationGroup, 1);
    EXPECT_EQ(Tabs(form.tsStation), (QStringList { "x", "y" }));
    EXPECT_EQ(SelectedTab(form.tsStation), QStringLiteral("x"));
    // Still the first station: choosing a group changes which tabs are shown, and the station
    // changes with a click on a station tab.
    EXPECT_EQ(form.CurrentStation(), QStringLiteral("1"));

    ClickTab(form.tsStation, 1);
    EXPECT_EQ(form.CurrentStation(), QStringLiteral("2"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("QuorvaneDB - %1 - A\\y").arg(database));
    // The pages and the library's two views each keep a station of their own, so each is asked;
    // one left behind would show another station's data under the new caption.
    EXPECT_EQ(form.LibraryPage()->ItemList()->Station(), QStringLiteral("2"));
    EXPECT_EQ(form.LibraryPage()->Browser()->Station(), QStringLiteral("2"));
    EXPECT_EQ(form.ReportsPage()->ReportsForm()->CurrentStation(), QStringLiteral("2"));
    EXPECT_EQ(form.PlaylistPage()->CurrentStation(), QStringLiteral("2"));
    EXPECT_EQ(form.AdvertisingPage()->CurrentStation(), QStringLiteral("2"));
    EXPECT_TRUE(form.mnuStation->actions()[1]->isChecked());

    // "z" from the Station menu: not in the group A, so "All" again with z's tab.
    form.mnuStation->actions()[2]->trigger();
    EXPECT_EQ(form.CurrentStation(), QStringLiteral("3"));
    EXPECT_EQ(SelectedTab(form.tsStationGroup), QStringLiteral("All"));
    EXPECT_EQ(Tabs(form.tsStation), (QStringList { "A\\x", "A\\y", "z" }));
    EXPECT_EQ(SelectedTab(form.tsStation), QStringLiteral("z"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("QuorvaneDB - %1 - z").arg(database));

    // The group A then shows no tab of the current station selected.
    ClickTab(form.tsStationGroup, 1);
    EXPECT_EQ(SelectedTab(form.tsStation), QString());
    EXPECT_EQ(form.CurrentStation(), QStringLiteral("3"));

    // The arrow keys on the station tabs switch too, and stop at the last station.
    ClickTab(form.tsStationGroup, 0);
    form.tsStation->setFocus();
    // "z" is the last of the three tabs, so Right has nowhere to go and must not wrap around to
    // "A\x". Left then goes from the third tab to the second, the station with the id "2".
    QTest::keyClick(form.tsStation, Qt::Key_Right);
    EXPECT_EQ(SelectedTab(form.tsStation), QStringLiteral("z"));
    EXPECT_EQ(form.CurrentStation(), QStringLiteral("3"));
    QTest::keyClick(form.tsStation, Qt::Key_Left);
    EXPECT_EQ(form.CurrentStation(), QStringLiteral("2"));
    EXPECT_EQ(SelectedTab(form.tsStation), QStringLiteral("A\\y"));
}

TEST_F(DBMainFormGuiTest, OneStationHasNeitherStationMenuNorTabs)
{
    // The library as the fixture made it, with its single station. The caption then ends after the
    // database, without the " - station" part.
    TDBMainForm& form = Open(fAccess);
    EXPECT_FALSE(form.tsStationGroup->isVisible());
    EXPECT_FALSE(form.tsStation->isVisible());
    EXPECT_FALSE(form.mnuStation->menuAction()->isVisible());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("QuorvaneDB - ") + fAccess->GetDatabaseCaption());
}

TEST_F(DBMainFormGuiTest, AStationSwitchAndTheCloseAskToSaveFirstAndCancelKeepsThem)
{
    TDBMainForm& form = Open(GroupedStations());
    TTestSaveQuery query;
    // The window keeps the pointer to this local object, so it has to be removed again before the
    // test returns; fForm lives on until TearDown.
    form.AddSaveQuery(&query);

    ClickTab(form.tsStation, 2);
    EXPECT_EQ(query.Asked, 1);
    EXPECT_EQ(form.CurrentStation(), QStringLiteral("1")) << "Cancel keeps the station";
    // A tab bar selects a clicked tab by itself, so after a refusal the window has to put the
    // selection back. Otherwise the bar would show "z" while the station is still "A\x".
    EXPECT_EQ(SelectedTab(form.tsStation), QStringLiteral("A\\x"));
    form.mnuStation->actions()[1]->trigger();
    EXPECT_EQ(query.Asked, 2);
    EXPECT_EQ(form.CurrentStation(), QStringLiteral("1"));
    // The same holds for the menu: triggering a checkable entry moves the check mark, and a
    // refused switch must return it to the first entry.
    EXPECT_TRUE(form.mnuStation->actions()[0]->isChecked());
    // close() returns false when the window ignores the close event, here because the query
    // refused. This is the third time it was asked.
    EXPECT_FALSE(form.close());
    EXPECT_TRUE(form.isVisible());

    query.Answer = true;
    ClickTab(form.tsStation, 2);
    // Four and not three, because the refused close asked as well: tab, menu, close, and now this
    // tab.
    EXPECT_EQ(query.Asked, 4);
    EXPECT_EQ(form.CurrentStation(), QStringLiteral("3"));
    EXPECT_EQ(SelectedTab(form.tsStation), QStringLiteral("z"));
    ClickTab(form.tsStationGroup, 1);
    EXPECT_EQ(query.Asked, 4) << "a group click switches nothing";
    // With the query gone the window closes without asking, and no pointer to the local object is
    // left in it.
    form.RemoveSaveQuery(&query);
    EXPECT_TRUE(form.close());
}

TEST_F(DBMainFormGuiTest, PreferencesOfOneWindowAreReadBackByTheNext)
{
    {
        TDBMainForm& form = Open(fAccess);
        EXPECT_TRUE(form.acShowItemColorsOff->isChecked()) << "the default";
        EXPECT_TRUE(form.acFixedTimeWaitHard->isChecked());
        EXPECT_FALSE(form.acFixedTimeWaitSoft->isChecked());
        form.acShowItemColorsRow->trigger();
        form.acRecursiveFolders->trigger();
        // These two are separate switches, not a pair where one turns the other off. Both are
        // flipped from their defaults, hard on and soft off, so a value that was not stored cannot
        // pass as read back.
        form.acFixedTimeWaitHard->trigger();
        form.acFixedTimeWaitSoft->trigger();
        form.LibraryPage()->ItemList()->header()->resizeSection(0, 321);
        // The window is destroyed here, so the stored values are read with no window open. Calling
        // Open alone would build the next window while this one still existed.
        fForm.reset();
    }
    EXPECT_EQ(Preference("ShowItemColors"), QStringLiteral("Row"));
    EXPECT_EQ(Preference("RecursiveFolders"), QStringLiteral("on"));
    EXPECT_EQ(Preference("FixedTimeHardWait"), QStringLiteral("off"));
    EXPECT_EQ(Preference("FixedTimeSoftWait"), QStringLiteral("on"));
    // Not touched by this test: a preference is stored also while it has its default.
    EXPECT_EQ(Preference("SearchMode"), QStringLiteral("Search"));

    TDBMainForm& again = Open(fAccess);
    EXPECT_TRUE(again.acShowItemColorsRow->isChecked());
    // The check mark alone is not enough; the value read back must also have reached the list, as
    // it must reach the browser two lines on.
    EXPECT_EQ(again.LibraryPage()->ItemList()->ShowItemColors(), sicRow);
    EXPECT_TRUE(again.acRecursiveFolders->isChecked());
    EXPECT_TRUE(again.LibraryPage()->Browser()->RecursiveFolders());
    EXPECT_FALSE(again.acFixedTimeWaitHard->isChecked());
    EXPECT_TRUE(again.acFixedTimeWaitSoft->isChecked());
    // The column width comes back as well, although no action of the window stands for it.
    EXPECT_EQ(again.LibraryPage()->ItemList()->header()->sectionSize(0), 321);
}

TEST_F(DBMainFormGuiTest, TheBrowserAndTheListTakeTheirFontAndNodeHeightFromTheSkin)
{
    TDBMainForm& form = Open(fAccess);
    // Written after the window has opened, so the values can arrive only through the Reload below.
    // The list's own section gives it size 15; [DatabaseTree] names no font size, so the browser
    // takes the 9 of [Database].
    testsupport::WriteFileBytes(fGui.Self()->GetConfigFolder() + QStringLiteral("/skin.ini"),
        "[Database]\r\nFontSize=9\r\n[DatabaseTree]\r\nNodeHeight=31\r\n"
        "[DatabaseLibrary]\r\nFontSize=15\r\n");
    form.SkinManager()->Reload();
    TDBBrowserTreeView* browser = form.LibraryPage()->Browser();
    TDBItemTreeView* list = form.LibraryPage()->ItemList();
    // The wait gives the reload time to reach the widgets. The browser is checked right after it,
    // without a wait of its own.
    EXPECT_SOON_EQ_WITHIN(list->font().pointSize(), 15, 5000);
    EXPECT_EQ(browser->font().pointSize(), 9);
    EXPECT_EQ(browser->visualRect(browser->model()->index(0, 0)).height(), 31);
    TFontConfig font;
    font.Name = form.font().family();
    font.Size = 15;
    // Worked out from the window's own font family at size 15, because the height of a font in
    // pixels differs between systems.
    const int height = form.SkinManager()->GetFontHeight(font) + 7;
    // Asks the delegate with an empty option and an invalid index, so the height can be checked
    // without a row in the list.
    EXPECT_EQ(
        list->itemDelegate()->sizeHint(QStyleOptionViewItem(), QModelIndex()).height(), height)
        << "no NodeHeight: the font's height plus 7";
}

TEST_F(DBMainFormGuiTest, TheToolBarsDeleteFolderAsksFirstAndNoKeepsTheFolder)
{
    fAccess->CreateFolder(QStringLiteral("Rock"), QStringLiteral("root"));
    TDBMainForm& form = Open(fAccess);
    TDBBrowserTreeView* browser = form.LibraryPage()->Browser();
    // Goes down from the top node by captions: "Folders" first, then "Rock" inside it.
    const QModelIndex rock
        = Child(browser, Child(browser, browser->model()->index(0, 0), QStringLiteral("Folders")),
            QStringLiteral("Rock"));
    ASSERT_TRUE(rock.isValid());
    // Deleting a folder needs both the focus in the browser and a folder as its node, so the test
    // sets the focus and clicks the row. UpdateActions then works out the enabled state from
    // these; until it runs, the button may show the state from before the click.
    browser->setFocus();
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, browser->visualRect(rock).center());
    form.UpdateActions();
    QAction* deleteFolder = form.Actions().Action(TDBMainActionRules::maDeleteFolder);
    // widgetForAction gives null when the action is not on this tool bar, which the next line
    // rules out before the button is used.
    QWidget* button = form.tbLibrary->widgetForAction(deleteFolder);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled());
    QStringList asked;
    bool answer = false;
    // The answer is captured by reference, so changing the variable between the two clicks is
    // enough to turn No into Yes.
    SetConfirmationAnswerer([&](const QString& iText) {
        asked.append(iText);
        return answer;
    });
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(fAccess->GetFolders(QStringLiteral("root"))->GetCount(), 1) << "No keeps it";
    answer = true;
    QTest::mouseClick(button, Qt::LeftButton);
    // The answerer refers to locals of this test and is taken out before they go.
    SetConfirmationAnswerer({});
    // Two equal entries: the question came before each of the two clicks had its effect, also for
    // the one answered with No.
    EXPECT_EQ(asked, QStringList(2, QStringLiteral("Do you really want to delete this folder?")));
    EXPECT_EQ(fAccess->GetFolders(QStringLiteral("root"))->GetCount(), 0);
}

TEST_F(DBMainFormGuiTest, TheWindowsActionsFollowTheLevelOfEachUser)
{
    fAccess->CreateFolder(QStringLiteral("Rock"), QStringLiteral("root"));
    AddItem(QStringLiteral("Song"), 120);
    // The letters of TDBMainActionRules' order (see DBMainActionRulesTest) that each level
    // has with the folder Rock clicked in the browser.
    struct TCase {
        TDBUserLevel Level;
        const char* Expected;
    };
    // W needs rows in the item list and appears in none of these strings, unlike in the folder
    // cases of DBMainActionRulesTest, where the list has rows. As an example, the DJ gets A, M, P
    // and B over the read-only user, and the folder manager gets N and D on top of that.
    const TCase cases[] = {
        { ulReadOnly, "<>GE" },
        { ulDJ, "<>GEAMPB" },
        { ulFolderManager, "ND<>GEAMPB" },
        // Users and Groups is enabled from the manager's level, but only shown (and so
        // only usable) to administrators.
        { ulManager, "NDIST<>GEAMPB" },
        { ulAdmin, "NDISTU<>GEAMPB" },
    };
    // One letter for each action, index for index with the enum. An action added there needs its
    // letter here and in the other test.
    static const char letters[] = "NDIXSTU<>GEVRAMPBLWY";
    for (const TCase& c : cases) {
        // Each round signs in anew and replaces the window of the round before, so everything
        // taken from the form is fetched again inside the loop.
        TDBMainForm& form = Open(SignedIn(c.Level));
        ASSERT_EQ(form.UserLevel(), c.Level);
        TDBBrowserTreeView* browser = form.LibraryPage()->Browser();
        const QModelIndex rock = Child(browser,
            Child(browser, browser->model()->index(0, 0), QStringLiteral("Folders")),
            QStringLiteral("Rock"));
        ASSERT_TRUE(rock.isValid());
        browser->setFocus();
        QTest::mouseClick(
            browser->viewport(), Qt::LeftButton, {}, browser->visualRect(rock).center());
        // Stops here if the click did not land on the folder; the strings below would otherwise be
        // compared for some other node.
        ASSERT_EQ(browser->FocusedNodeType(), dntFolder);
        form.UpdateActions();
        std::string enabled;
        for (int i = 0; i < TDBMainActionRules::ActionCount; ++i)
            if (form.Actions().Action(TDBMainActionRules::TAction(i))->isEnabled())
                enabled += letters[i];
        EXPECT_EQ(enabled, c.Expected) << c.Level;
    }
}

} // namespace

TEST(DBMainAdministrationOffer, UsersAndGroupsOnlyForAdministratorsOfAnSQLDatabaseWithUserTables)
{
    struct TCase {
        bool SQLAccess;
        int Schema;
        TDBUserLevel Level;
        bool UsersAndGroups;
        bool SQLTools;
    };
    // Each row differs from the first in one value. Schema 24 or the manager's level costs Users
    // and Groups but leaves the SQL tools; without SQL access both go, even for an administrator.
    const TCase cases[] = {
        { true, 25, ulAdmin, true, true },
        { true, 24, ulAdmin, false, true },
        { true, 25, ulManager, false, true },
        // Through the database server: none of the tools that work on the tables.
        { false, 25, ulAdmin, false, false },
    };
    for (const TCase& c : cases) {
        const TDBMainAdministration::TOffer offer
            = TDBMainAdministration::Offer(c.SQLAccess, c.Schema, c.Level);
        EXPECT_EQ(offer.UsersAndGroups, c.UsersAndGroups) << c.SQLAccess << c.Schema << c.Level;
        EXPECT_EQ(offer.SQLTools, c.SQLTools) << c.SQLAccess << c.Schema << c.Level;
    }
}

TEST_F(DBMainFormGuiTest, AnAdministratorOpensUserManagementFromTheAdministrationMenu)
{
    TDBMainForm& manager = Open(SignedIn(ulManager));
    EXPECT_FALSE(manager.Administration().acAdminManageUsers->isVisible());
    EXPECT_TRUE(manager.Administration().acSQLConsole->isVisible());
    // Ends the manager's window before the administrator signs in; the reference manager must not
    // be used after this.
    fForm.reset();

    TDBMainForm& form = Open(SignedIn(ulAdmin));
    QAction* users = form.Administration().acAdminManageUsers;
    ASSERT_TRUE(users->isVisible());
    // An action can be shown before it is enabled, and a menu does nothing when Return is pressed
    // on a disabled entry.
    ASSERT_TRUE(QTest::qWaitFor([&] { return users->isEnabled(); }, 5000));
    QStringList names;
    // Set up before the menu is used, because the dialog is modal and the key press returns after
    // it has closed. The names are therefore collected while it is open, and reject() lets the
    // test go on.
    WhenShown<TSimpleAuthConfigForm>([&](TSimpleAuthConfigForm* iUsers) {
        for (int i = 0; i < iUsers->Pages[0].List->topLevelItemCount(); ++i)
            names.append(iUsers->Pages[0].List->topLevelItem(i)->text(0));
        iUsers->reject();
    });
    // Through the menu as a user opens it.
    QMenu* menu = form.Administration().mnuAdministration;
    menu->popup(form.mapToGlobal(QPoint(10, 10)));
    menu->setActiveAction(users);
    QTest::keyClick(menu, Qt::Key_Return);
    EXPECT_EQ(names, QStringList({ "user1", "user2" }));

    // The database configuration and, with the advertising module, its settings.
    for (QAction* action :
        { form.Administration().acAdminConfig, form.Administration().acAdminAdvertisingSettings }) {
        ASSERT_TRUE(action->isVisible()) << action->objectName().toStdString();
        bool shown = false;
        // The two dialogs are found by polling and not by their class. The key press below does
        // not return while a dialog is open, but the timer still fires in the dialog's own event
        // loop.
        auto* poll = new QTimer(&form);
        QObject::connect(poll, &QTimer::timeout, &form, [&form, &shown, poll] {
            // Looks for any visible window of the common base class. The main window derives from
            // it too and has to be left out, or it would be ended in place of the dialog.
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* dialog = dynamic_cast<TBaseDBAccessForm*>(window);
                    dialog && dialog != &form && dialog->isVisible()) {
                    // Stopped before the dialog is ended, so no later tick can end a window a
                    // second time.
                    poll->stop();
                    poll->deleteLater();
                    shown = true;
                    dialog->EndModal(false);
                    return;
                }
        });
        poll->start(20);
        menu->popup(form.mapToGlobal(QPoint(10, 10)));
        menu->setActiveAction(action);
        QTest::keyClick(menu, Qt::Key_Return);
        // Reached once the dialog has closed, so the flag has its final value here.
        EXPECT_TRUE(shown) << action->objectName().toStdString();
    }
}

// The playlist page as a user reaches it: a tab of the window, the hour another program
// stored shown after "Next", a row deleted with Del enabling Save, Save storing it, and a
// station switch with an edit unsaved asking first (Cancel keeps the station and the edit,
// No drops it).
TEST_F(DBMainFormGuiTest, ThePlaylistPageShowsAStoredHourSavesAnEditAndAsksBeforeASwitch)
{
    // Set before the window opens and taken back at the end, after the window is gone, so the
    // window has the same factory for its whole life.
    fGui.UseFactory(&fInstance->Factory());
    TDBMainForm& form = Open(GroupedStations());
    TDBPlaylistPage* page = form.PlaylistPage();
    TDBMainTextPlaylistTreeView* view = page->PlaylistView();
    ClickTab(form.pcMain->tabBar(), 1);
    ASSERT_EQ(form.pcMain->currentWidget(), page);
    EXPECT_EQ(view->model()->rowCount(), 0) << "the current hour, not stored";

    // The hour after the shown one, as the page rounds it (the sum alone is off by a
    // rounding error at some hours).
    const TDateTime next = TDBPlaylistSlots::RoundSlot(page->Slots().Slot() + 1.0 / 24);
    const Ref<IPlaylist> hour = fInstance->Factory().CreatePlaylist();
    for (const char* title : { "Harbour Song", "Late Train", "Quiet Pier" })
        hour->Add(fAccess->CreatePlaylistItem(AddItem(QLatin1String(title), 180), false));
    // Stored through the fixture's access, not the window's, and before "Next" is clicked, so the
    // page finds the hour when it loads it.
    fAccess->SavePlaylist(form.CurrentStation(), next, 0, hour);
    // Reads the view's rows anew at each call, so it can serve as the condition of a wait.
    const auto titles = [view] {
        QStringList shown;
        for (int row = 0; row < view->model()->rowCount(); ++row)
            shown << view->model()->index(row, colTitle).data().toString();
        return shown;
    };
    // Reads the database and not the page, which is what tells a saved edit from one that is
    // merely shown. It asks for the window's current station, so after a switch it looks at the
    // new station's hour.
    const auto stored = [&] {
        Ref<IPlaylistVersionInfo> version;
        const Ref<IPlaylist> playlist
            = fAccess->GetPlaylist(next, form.CurrentStation(), 0, version);
        QStringList shown;
        for (std::int32_t i = 0; i < playlist->GetCount(); ++i)
            shown << playlist->GetItem(i)->GetTitle();
        return shown;
    };
    // Updates the actions before it returns the button. Used inside a wait, this refreshes the
    // enabled state at each poll.
    const auto button = [&](TDBMainActionRules::TAction iAction) {
        form.UpdateActions();
        return page->tbPlaylist->widgetForAction(form.Actions().Action(iAction));
    };

    QTest::mouseClick(button(TDBMainActionRules::maPlaylistNext), Qt::LeftButton);
    // The slot is the hour exactly, whatever the sum of the fractions gave.
    EXPECT_EQ(page->Slots().Slot(), TDBPlaylistSlots::RoundSlot(next));
    // The entry's index equals the hour, counted from 0. In a run between 23:00 and midnight the
    // expected index is 0.
    EXPECT_EQ(page->cbHour->currentIndex(), DecodeDateTime(next).Hour);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return titles() == QStringList { "Harbour Song", "Late Train", "Quiet Pier" };
        },
        5000));
    // An hour just loaded has no changes, so there is nothing to save yet.
    EXPECT_FALSE(button(TDBMainActionRules::maPlaylistSave)->isEnabled());

    view->setFocus();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
        view->visualRect(view->model()->index(1, colTitle)).center());
    // Row 1 is "Late Train", the middle one of three, so the two titles left also show that the
    // right row went.
    QTest::keyClick(view, Qt::Key_Delete);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return titles() == QStringList { "Harbour Song", "Quiet Pier" };
        },
        5000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return button(TDBMainActionRules::maPlaylistSave)->isEnabled(); }, 5000));
    QTest::mouseClick(button(TDBMainActionRules::maPlaylistSave), Qt::LeftButton);
    // Read without a wait: the save must be complete by the time the click returns.
    EXPECT_EQ(stored(), (QStringList { "Harbour Song", "Quiet Pier" }));
    EXPECT_FALSE(button(TDBMainActionRules::maPlaylistSave)->isEnabled());

    // A second edit, left unsaved: "Harbour Song" goes from the view, while the database keeps
    // both titles. This is the work the station switch has to ask about.
    view->setFocus();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
        view->visualRect(view->model()->index(0, colTitle)).center());
    QTest::keyClick(view, Qt::Key_Delete);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return button(TDBMainActionRules::maPlaylistSave)->isEnabled(); }, 5000));
    QString question;
    // Prepared before the click, since the message box opens inside it and blocks until it is
    // answered. The text copied into question is the proof that it was asked.
    AnswerMessageBox(QMessageBox::Cancel, &question);
    ClickTab(form.tsStation, 2);
    EXPECT_FALSE(question.isEmpty()) << "asked to save";
    EXPECT_EQ(form.CurrentStation(), QStringLiteral("1")) << "Cancel keeps the station";
    EXPECT_EQ(titles(), (QStringList { "Quiet Pier" })) << "and the edit";

    // Emptied so that the text of the first question cannot pass for the second.
    question.clear();
    AnswerMessageBox(QMessageBox::No, &question);
    ClickTab(form.tsStation, 2);
    EXPECT_FALSE(question.isEmpty());
    EXPECT_EQ(form.CurrentStation(), QStringLiteral("3"));
    EXPECT_EQ(page->CurrentStation(), QStringLiteral("3"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return titles().isEmpty(); }, 5000))
        << "the other station's hour";
    EXPECT_EQ(stored(), QStringList()) << "station 3 has no hour stored";
    form.pcMain->setCurrentIndex(0);
    // The window goes before its factory is taken away in the next line, which is why this is not
    // left to TearDown.
    fForm.reset();
    fGui.UseFactory(nullptr);
}

// The library's browser and list stand on the playlist page's left while it is shown; in
// the insert-into-playlist mode a double-click on a found item puts a copy of it into the
// hour above the playlist's focused row, at the end without one, and Save stores them.
TEST_F(DBMainFormGuiTest, OnThePlaylistPageADoubleClickOnALibraryItemInsertsItIntoTheHour)
{
    fGui.UseFactory(&fInstance->Factory());
    for (const char* title : { "Tone One", "Tone Two", "Tone Three" })
        AddItem(QLatin1String(title), 180);
    TDBMainForm& form = Open(SignedIn(ulAdmin));
    TDBPlaylistPage* page = form.PlaylistPage();
    TDBItemTreeView* items = form.LibraryPage()->ItemList();
    TDBMainTextPlaylistTreeView* view = page->PlaylistView();
    // The insertion follows the item list's keyboard focus, which an active window gives.
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ClickTab(form.pcMain->tabBar(), 1);
    ASSERT_EQ(form.pcMain->currentWidget(), page);
    // The list is the library page's own widget, moved over, not a second one; it has to be inside
    // this page and visible.
    EXPECT_TRUE(page->isAncestorOf(items) && items->isVisible());

    QLineEdit* search = form.LibraryPage()->LibrarySearchBar()->edSearch;
    search->setFocus();
    QTest::keyClicks(search, QStringLiteral("Tone"));
    QTest::keyClick(search, Qt::Key_Return);
    // The search must have delivered all three items before a title is looked up in the list.
    ASSERT_SOON_WITHIN(items->RowCount() == 3, 5000);
    // Sets what a double-click on an item does from here on: insert it into the playlist.
    QTest::mouseClick(
        form.LibraryPage()->LibraryPreListenBar()->btnClickMode[dcmInsertPlaylist], Qt::LeftButton);
    const auto doubleClick = [items](const QString& iTitle) {
        for (int row = 0; row < items->model()->rowCount(); ++row)
            for (int column = 0; column < items->model()->columnCount(); ++column) {
                const QModelIndex cell = items->model()->index(row, column);
                // Hidden columns are passed over because their cells have no place on screen to
                // click. The title's column is not fixed here, so each shown column is compared.
                if (!items->isColumnHidden(column) && cell.data().toString() == iTitle) {
                    const QPoint at = items->visualRect(cell).center();
                    // The single click makes the row the current one first, as it would be under a
                    // user's mouse.
                    QTest::mouseClick(items->viewport(), Qt::LeftButton, Qt::NoModifier, at);
                    QTest::mouseDClick(items->viewport(), Qt::LeftButton, Qt::NoModifier, at);
                    // Leaves the loops at once, after one insertion. When the title is in no shown
                    // cell the result is false and the caller's ASSERT stops the test.
                    return true;
                }
            }
        return false;
    };
    const auto titles = [view] {
        QStringList shown;
        for (int row = 0; row < view->model()->rowCount(); ++row)
            shown << view->model()->index(row, colTitle).data().toString();
        return shown;
    };
    // No row of the playlist is focused yet, so each goes to the end. "Tone Two" comes before
    // "Tone One" on purpose of the check: the order shown must be that of the double-clicks, not
    // of the items' creation.
    for (const char* title : { "Tone Two", "Tone One" })
        ASSERT_TRUE(doubleClick(QLatin1String(title))) << title;
    ASSERT_SOON_WITHIN((titles() == QStringList { "Tone Two", "Tone One" }), 5000)
        << titles().join(u',').toStdString();
    // Above the focused row.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
        view->visualRect(view->model()->index(1, colTitle)).center());
    // The focused row is row 1, "Tone One". "Tone Three" takes its place and moves it to row 2,
    // which gives Two, Three, One.
    ASSERT_TRUE(doubleClick(QStringLiteral("Tone Three")));
    ASSERT_SOON_WITHIN((titles() == QStringList { "Tone Two", "Tone Three", "Tone One" }), 5000)
        << titles().join(u',').toStdString();

    form.UpdateActions();
    QAction* save = form.Actions().Action(TDBMainActionRules::maPlaylistSave);
    ASSERT_TRUE(save->isEnabled());
    QTest::mouseClick(page->tbPlaylist->widgetForAction(save), Qt::LeftButton);
    Ref<IPlaylistVersionInfo> version;
    const Ref<IPlaylist> stored
        = fAccess->GetPlaylist(page->Slots().Slot(), form.CurrentStation(), 0, version);
    QStringList storedTitles;
    // An hour that was not found leaves the list of titles empty, and the comparison below fails
    // with a readable message.
    for (std::int32_t i = 0; stored && i < stored->GetCount(); ++i)
        storedTitles << stored->GetItem(i)->GetTitle();
    EXPECT_EQ(storedTitles, (QStringList { "Tone Two", "Tone Three", "Tone One" }));

    // Back on the library page, so is the library.
    ClickTab(form.pcMain->tabBar(), 0);
    EXPECT_TRUE(form.LibraryPage()->isAncestorOf(items) && items->isVisible());
    // Asks isHidden and not isVisible: the whole playlist page is out of sight now, so the panel
    // would count as not visible even if nobody had hidden it.
    EXPECT_TRUE(page->pnlPlaylistLibrary->isHidden());
    fForm.reset();
    fGui.UseFactory(nullptr);
}

TEST(DBMainAdministrationRules, ACampaignsReportRunsFromItsFirstDayToTheDayBeforeItsEnd)
{
    const TDateTime march1 = EncodeDateTime(2026, 3, 1);
    struct TCase {
        const char* Name;
        TDateTime NotBefore;
        TDateTime NotAfter;
        TDateTime First;
        TDateTime Last;
    };
    // 0 stands for an open side and must stay 0; taking a day off it would give -1. In the 18:00
    // case the end is March 31, so its fraction is dropped and one day taken off, which gives
    // March 30 (march1 + 29), while the start keeps its 0.25. With an end of march1 + 1 the last
    // day is march1 itself.
    const TCase cases[] = {
        { "whole days", march1, march1 + 30, march1, march1 + 29 },
        // The end's time of day does not count: the day before its date is the last.
        { "an end at 18:00", march1 + 0.25, march1 + 30.75, march1 + 0.25, march1 + 29 },
        { "no end: open", march1, 0, march1, 0 },
        { "no start: open", 0, march1 + 1, 0, march1 },
        { "neither", 0, 0, 0, 0 },
    };
    for (const TCase& c : cases) {
        const TDBMainAdministration::TReportDays days
            = TDBMainAdministration::CampaignReportDays(c.NotBefore, c.NotAfter);
        EXPECT_DOUBLE_EQ(days.First, c.First) << c.Name;
        EXPECT_DOUBLE_EQ(days.Last, c.Last) << c.Name;
    }
}

// "Run Script..." of the Database menu, before "Exit", runs the chosen file through the
// scripting module; the script's error comes back in the window's error box.
TEST_F(DBMainFormGuiTest, RunScriptRunsTheChosenFileAndShowsTheScriptsError)
{
    TDBMainForm& form = Open(SignedIn(ulAdmin));
    QAction* run = form.Administration().acDatabaseRunScript;
    ASSERT_NE(run, nullptr);
    EXPECT_TRUE(run->isVisible());
    const QList<QAction*> entries = form.mnuDatabase->actions();
    // Checked first because the next line reads the entry before the last.
    ASSERT_GE(entries.size(), 2);
    EXPECT_EQ(entries[entries.size() - 2], run);
    EXPECT_EQ(entries.back(), form.acDatabaseClose);

    const QString script = fDir.File(QStringLiteral("broken.qvs"));
    // The script calls a routine that does not exist, so it is sure to fail, and the routine's
    // name can be looked for in the message.
    testsupport::WriteFileBytes(script, "begin NoSuchRoutine(1); end.");
    QString asked;
    // Stands in for the file dialog and picks the script at once; the title it is given shows
    // which dialog was asked for. It refers to locals, so TearDown takes it out.
    SetFileDialogRunner([&](const TFileDialogRequest& iRequest) {
        asked = iRequest.Title;
        return TFileDialogResult { true, { script }, 1 };
    });
    Choose(form.mnuDatabase, run);
    EXPECT_EQ(asked, QStringLiteral("Run Script"));
    QString error;
    // The text is assigned inside the condition, so error still holds the message that ended the
    // wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !(error = TakeMessageBoxText()).isEmpty(); }, 20000));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Error running script: "))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("NoSuchRoutine"))) << error.toStdString();
}

// Below the administrator's level Users and Groups is not shown; should it run all the same,
// the permissions refuse it with the 403 text and no dialog opens.
TEST_F(DBMainFormGuiTest, UsersAndGroupsBelowTheAdministratorGivesThe403TextAndNoDialog)
{
    TDBMainForm& form = Open(SignedIn(ulManager));
    QAction* users = form.Administration().acAdminManageUsers;
    EXPECT_FALSE(users->isVisible());
    bool opened = false;
    // No dialog is expected, but if one did open it would be closed here, and the test would fail
    // at the last line instead of hanging in a modal dialog.
    WhenShown<TSimpleAuthConfigForm>([&](TSimpleAuthConfigForm* iUsers) {
        opened = true;
        iUsers->reject();
    });
    // Triggers the action directly, past the menu, where a hidden entry cannot be chosen. What is
    // tested is the check behind the action, not its visibility.
    users->trigger();
    QString error;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !(error = TakeMessageBoxText()).isEmpty(); }, 5000));
    EXPECT_TRUE(error.startsWith(QStringLiteral("You must be"))) << error.toStdString();
    EXPECT_FALSE(opened);
}

// Help's "Check for Updates" runs the program's checker over the signed feed of the
// settings (published on loopback): a newer release is reported in the information box, a
// feed whose signature does not verify in the error box. With automatic checks on, the
// window checks once by itself 2 s after its first show.
TEST_F(DBMainFormGuiTest, CheckForUpdatesReadsTheSignedFeedAndTheWindowChecksOnceByItself)
{
    testsupport::TempDir feedDir;
    // Serves the folder straight from disk, so a signature file written anew later in the test is
    // what the next request gets.
    updatetest::TLoopbackHttpServer server(feedDir.Path());
    ASSERT_GT(server.Port(), 0) << "python3 -m http.server did not start";
    const QByteArray feed = updatetest::Feed("7.2.0.1500", "7.2");
    testsupport::WriteFileBytes(feedDir.File("appcast.xml"), feed);
    testsupport::WriteFileBytes(
        feedDir.File("appcast.xml.sig"), updatetest::Sign(feed, "ed25519_private.pem"));
    TUpdateChecker checker;
    checker.SetAppDetails("Test Maker", "K&V STROVEL", "7.1.0");
    // Lower than the 7.2.0.1500 of the feed, so the feed's release counts as newer.
    checker.SetCurrentVersion("7.1.0.1234");
    // The public half of the key that signed the feed above; a signature made with another key
    // must not verify against it.
    checker.SetPublicKeyPEM(updatetest::ReadData("ed25519_public.pem"));
    checker.SetAppcastURL(server.URL("appcast.xml"));
    // Takes the place of the stored settings, and the callbacks below refer to it. "0" keeps the
    // automatic check off for the first window, so what is told there comes from the menu.
    QMap<QString, QString> settings { { "CheckForUpdates", "0" } };
    checker.SetConfigCallbacks({ [&](const QString& iName) { return settings.value(iName); },
        [&](const QString& iName, const QString& iValue) { settings[iName] = iValue; },
        [&](const QString& iName) { settings.remove(iName); } });
    SetProgramUpdateCheck(ProgramUpdateCheckOf(&checker));
    QStringList told;
    SetInformationSink([&](const QString& iText) { told.append(iText); });
    // Puts both global hooks back however the test ends, also when an ASSERT returns early.
    // Declared after the checker and the list, it is destroyed before them, so the hooks do not
    // outlive what they point to.
    struct TRestore {
        ~TRestore()
        {
            SetProgramUpdateCheck({});
            SetInformationSink({});
        }
    } restore;
    // Both versions appear in their short form, 7.2 and 7.1.0, not as the four-part numbers that
    // are compared.
    const QString available = QStringLiteral("K&V STROVEL 7.2 is available (you have 7.1.0).");

    {
        TDBMainForm& form = Open(SignedIn(ulAdmin));
        QAction* check = form.Administration().acUpdateCheck;
        ASSERT_TRUE(check->isVisible());
        Choose(form.Administration().mnuHelp, check);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !told.isEmpty(); }, 20000));
        EXPECT_EQ(told, QStringList { available });
        // The result alone would not show that the signature was fetched; the server's log does.
        EXPECT_TRUE(server.Log().contains("GET /appcast.xml.sig")) << server.Log().toStdString();

        // The feed stays the same and just its signature is replaced by one from another key, so
        // the error can come from nothing but the signature.
        testsupport::WriteFileBytes(
            feedDir.File("appcast.xml.sig"), updatetest::Sign(feed, "dsa_private.pem"));
        Choose(form.Administration().mnuHelp, check);
        QString error;
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return !(error = TakeMessageBoxText()).isEmpty(); }, 20000));
        EXPECT_EQ(error,
            QStringLiteral("The signature of the update feed is not valid; the feed was ignored."));
        // Automatic checks are off: the first tick after the show checks nothing.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !form.Administration().timAutoUpdate->isActive(); }, 20000));
        // Lets anything the tick may have queued run before the messages are counted.
        QCoreApplication::processEvents();
        // Still the one message of the first menu check: the refused feed told nothing, and
        // neither did the timer.
        EXPECT_EQ(told.size(), 1);
        fForm.reset();
    }

    testsupport::WriteFileBytes(
        feedDir.File("appcast.xml.sig"), updatetest::Sign(feed, "ed25519_private.pem"));
    // Changed before the second window opens, so that window starts with automatic checks on. The
    // old message is cleared next, or the wait below would end at once.
    settings["CheckForUpdates"] = "1";
    told.clear();
    TDBMainForm& form = Open(SignedIn(ulAdmin));
    EXPECT_TRUE(form.Administration().timAutoUpdate->isActive());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !told.isEmpty(); }, 20000));
    EXPECT_EQ(told, QStringList { available });
    // The timer does not go on after its one check.
    EXPECT_FALSE(form.Administration().timAutoUpdate->isActive());
}

// Help's "About..." shows the about box with the program's version and build stamp.
TEST_F(DBMainFormGuiTest, HelpsAboutShowsTheVersionAndTheBuildStamp)
{
    SetProgramVersion(0, 1, 0, 208);
    SetProgramBuildDate(QStringLiteral("2026-12-30 17:42:05"));
    // Signed in below the administrator's level: the about box asks for no rights.
    TDBMainForm& form = Open(SignedIn(ulDJ));
    QStringList shown;
    // The labels are read while the box is open, and Escape closes it so that Choose can return.
    WhenShown<TAboutForm>([&](TAboutForm* iAbout) {
        shown << iAbout->VersionLabel()->text() << iAbout->BuildDateLabel()->text();
        QTest::keyClick(iAbout, Qt::Key_Escape);
    });
    Choose(form.Administration().mnuHelp, form.Administration().acAbout);
    // The build date is shared by the whole program, so it is emptied again for the tests that
    // follow.
    SetProgramBuildDate(QString());
    EXPECT_EQ(shown, QStringList({ "Version 0.1.0 Build 208", "2026-12-30 17:42:05" }));
}
