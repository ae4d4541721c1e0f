// The advertising page in the database program's main window, as the run mode builds it
// on a SQLite library made by the test, driven by clicks: the tab shown only with the
// advertising module and an ad block scheduled from the campaigns, the campaign list and
// its filter tabs, the week's preview, editing in "Edit Campaign", deleting several
// campaigns after one question, a spot cell that selects its campaign, and the report of
// a campaign on the reports page.

#include "DBCampaignTestSupport.h"

#include "../GuiApplication.h"
#include "../WhenShown.h"

#include "gui/database/DBMainForm.h"
#include "gui/database/advertising/DBAdvertisingPage.h"
#include "gui/database/advertising/DBAdvertisingPresenter.h"
#include "gui/database/common/ItemPickEdit.h"
#include "gui/database/dialogs/DBEditCampaignForm.h"
#include "gui/database/dialogs/DBReportsForm.h"
#include "gui/database/reports/DBReportsPage.h"

#include "gui/framework/ConfirmationBox.h"

#include "app/ModuleList.h"
#include "db/reports/DBReportsModule.h"
#include "scheduler/advertising/DBAdvertisingModule.h"
#include "scheduler/model/DBAdvertisingConfig.h"
#include "scheduler/model/DBCampaign.h"

#include "core/PersistentStorageIntf.h"
#include "core/StringsIntf.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

// Fixture that runs a whole main window over the test library and drives it with real mouse and
// key events. A test stores its campaigns, then calls UseModules, Open and ShowPage in that order:
// the window is built from the modules and the stored data, and the page has its spots only once
// the preview is computed.
class DBAdvertisingPageGuiTest : public DBCampaignGuiTest {
protected:
    // The answerer set by a test captures that test's locals by reference, so it is cleared here.
    // The window goes before the base class tears down the library, because it was built on
    // fAccess.
    void TearDown() override
    {
        SetConfirmationAnswerer({});
        fForm.reset();
        DBCampaignGuiTest::TearDown();
    }
    // Replaces the module list of fGui. It has to run before Open, since the window decides from
    // that list whether it has an advertising page. The reports module is in both variants, so the
    // missing tab can be put down to the advertising module alone.
    void UseModules(bool iAdvertising)
    {
        Ref<TModuleList> modules(new TModuleList);
        modules->Add(Ref<IModule>(fGui.fModule));
        modules->Add(Ref<IModule>(NewObject<TDBReportsModule>(fGui.Self())));
        if (iAdvertising)
            modules->Add(Ref<IModule>(NewObject<TDBAdvertisingModule>(fGui.Self())));
        fGui.SetModules(Ref<IModuleList>(modules.get()));
    }
    // The returned reference lives until fForm is reset. The window is given a size and shown
    // because the helpers click at coordinates taken from its laid out widgets.
    TDBMainForm& Open()
    {
        fForm = std::make_unique<TDBMainForm>(nullptr, fAccess, fGui.Self());
        fForm->resize(1200, 800);
        fForm->show();
        return *fForm;
    }
    // The advertising page, shown by a click on its tab, with its week computed.
    TDBAdvertisingPage& ShowPage(TDBMainForm& iForm)
    {
        // Needs a window opened with the advertising module and a visible tab; otherwise there is
        // no page or no tab rectangle to click. The check below is an EXPECT because an ASSERT
        // can't be used in a function that returns a value.
        QTabBar* tabs = iForm.pcMain->tabBar();
        const int tab = iForm.pcMain->indexOf(iForm.AdvertisingPage());
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
        EXPECT_EQ(iForm.pcMain->currentWidget(), iForm.AdvertisingPage());
        WaitForPreview(*iForm.AdvertisingPage());
        return *iForm.AdvertisingPage();
    }
    // Runs the event loop in slices of up to 20 ms until the presenter has finished, and gives up
    // after 20 seconds. A failed ASSERT leaves only this helper, so the calling test still goes
    // on.
    static void WaitForPreview(TDBAdvertisingPage& iPage)
    {
        QElapsedTimer waited;
        waited.start();
        while (iPage.Presenter().PreviewBusy() && waited.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_FALSE(iPage.Presenter().PreviewBusy());
    }
    // Clicks the tool button that the bar made for the action, so the test takes the user's path
    // and not QAction::trigger. The button is null when the action is not on that bar.
    static void Click(QToolBar* iBar, QAction* iAction)
    {
        QWidget* button = iBar->widgetForAction(iAction);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // The row must exist. It is scrolled into view first because visualItemRect is in viewport
    // coordinates, and a row outside the viewport would give a point that no click can reach.
    static void ClickRow(QListWidget* iList, int iRow, Qt::KeyboardModifiers iModifiers = {})
    {
        QListWidgetItem* item = iList->item(iRow);
        iList->scrollToItem(item);
        QTest::mouseClick(
            iList->viewport(), Qt::LeftButton, iModifiers, iList->visualItemRect(item).center());
    }
    // Finds a campaign by its whole description. The text is "Spot A (item) - a" followed by a
    // line break, or by " - (disabled)", so both endings are tried. Matching the ending keeps "a"
    // from finding "a edited".
    static int RowOf(QListWidget* iList, const QString& iDescription)
    {
        for (int i = 0; i < iList->count(); ++i) {
            const QString text = iList->item(i)->text();
            if (text.contains(QStringLiteral(" - ") + iDescription + u'\n')
                || text.contains(QStringLiteral(" - ") + iDescription + QStringLiteral(" - ")))
                return i;
        }
        return -1;
    }
    // The preview's row captioned so.
    static QModelIndex PreviewRow(QTreeView* iTree, const QString& iCaption)
    {
        // Searches the top level alone, where the blocks are; the spots are children of their
        // block. An unknown caption gives an invalid index, which callers must check before using
        // it as a parent.
        QAbstractItemModel* model = iTree->model();
        for (int i = 0; i < model->rowCount(); ++i)
            if (model->index(i, 0).data().toString() == iCaption)
                return model->index(i, 0);
        return {};
    }

    // Declared before the window, so it is destroyed after it: the window is built with this
    // instance.
    TGuiModuleInstance fGui;
    std::unique_ptr<TDBMainForm> fForm;
};

// The tab needs both the module and at least one block that is not imported. With blocks 1 to 3
// imported, block 4 still keeps the tab; with all four imported it is hidden.
TEST_F(DBAdvertisingPageGuiTest, TheTabShowsWithTheModuleAndABlockScheduledFromTheCampaigns)
{
    struct TCase {
        const char* Name;
        bool Module;
        int ImportedBlocks; // of the four default ones
        bool Shown;
    };
    for (const TCase& c :
        { TCase { "default blocks", true, 0, true }, TCase { "one internal block", true, 3, true },
            TCase { "imported blocks only", true, 4, false },
            TCase { "no module", false, 0, false } }) {
        // Names the case in a failure message, since all four run through the same checks.
        SCOPED_TRACE(c.Name);
        UseModules(c.Module);
        TDBAdvertisingConfig config(fGui.Self(), QString());
        // Blocks is counted from 1, as the block captions are, so the loop starts at 1 and
        // includes the last number.
        for (int b = 1; b <= c.ImportedBlocks; ++b)
            config.Blocks[static_cast<std::size_t>(b)].Source = 1;
        // Stored before the window opens, so that the window finds this definition when it decides
        // about the tab.
        fAccess->SetStationConfigValue(
            QStringLiteral("1"), QStringLiteral("AdvertisingConfig"), config.Save()->AsJSon());
        TDBMainForm& form = Open();
        QStringList shown;
        // A hidden tab still counts in count() and keeps its text, so each tab's visibility is
        // asked.
        for (int i = 0; i < form.pcMain->count(); ++i)
            if (form.pcMain->isTabVisible(i))
                shown.append(form.pcMain->tabText(i));
        EXPECT_EQ(shown.contains(QStringLiteral("Advertising")), c.Shown);
        // The page exists whenever the module does, even while its tab is hidden: in the "imported
        // blocks only" case the pointer is set and the tab is not shown.
        EXPECT_EQ(form.AdvertisingPage() != nullptr, c.Module);
        // Closes the window before the next case changes the modules and the stored definition.
        fForm.reset();
    }
}

TEST_F(DBAdvertisingPageGuiTest, CampaignsAreFilteredEditedAndDeletedFromThePage)
{
    auto a = Booked(fSpot, QStringLiteral("a"));
    auto off = Booked(fSpot, QStringLiteral("off"));
    // Changed before Store, so the library holds the campaign as disabled from the start.
    off->Enabled = false;
    auto b = Booked(fOther, QStringLiteral("b"));
    Store(fSpot, { a.get(), off.get() });
    Store(fOther, { b.get() });
    UseModules(true);
    TDBMainForm& form = Open();
    TDBAdvertisingPage& page = ShowPage(form);
    QListWidget* list = page.vstCampaigns;
    // All three campaigns have a row; the filter hides rows and does not remove them, which is why
    // RowOf finds "off" below.
    ASSERT_EQ(list->count(), 3);

    // "Current" hides the disabled campaign; "All" shows it.
    EXPECT_TRUE(list->item(RowOf(list, QStringLiteral("off")))->isHidden());
    QTest::mouseClick(
        page.tcCampaignFilter, Qt::LeftButton, {}, page.tcCampaignFilter->tabRect(3).center());
    EXPECT_FALSE(list->item(RowOf(list, QStringLiteral("off")))->isHidden());
    // The second line of the text is the campaign's period; without a start or an end it reads
    // "permanent".
    EXPECT_EQ(list->item(RowOf(list, QStringLiteral("b")))->text(),
        QStringLiteral("Spot B (%1) - b\n    permanent").arg(fOther));

    // The preview shows both enabled spots in the block.
    const QModelIndex block = PreviewRow(page.vstPreview, QStringLiteral("07:00 - Block 2"));
    ASSERT_TRUE(block.isValid());
    // Column 0 holds the caption and column 1 the first day of the week. Spot A lasts 0:30 and
    // Spot B 0:20, which makes 2 spots and 0:50; the disabled campaign adds nothing.
    EXPECT_EQ(block.siblingAtColumn(1).data().toString(), QStringLiteral("2 (0:50)"));
    EXPECT_EQ(page.vstPreview->model()->rowCount(block), 2);

    // Edit: nothing is enabled before a row is chosen.
    EXPECT_FALSE(page.acEditCampaign->isEnabled());
    EXPECT_FALSE(page.acDeleteCampaign->isEnabled());
    ClickRow(list, RowOf(list, QStringLiteral("a")));
    EXPECT_TRUE(page.acEditCampaign->isEnabled());
    EXPECT_TRUE(page.acCopyCampaign->isEnabled());
    // Set up before the click, because the editor opens and closes within it: the stored result is
    // checked right after the click without waiting.
    WhenShown<TDBEditCampaignForm>([](TDBEditCampaignForm* iEditor) {
        // Selects the old text so that typing replaces it; otherwise the new text would be added
        // to "a".
        iEditor->edDescription->selectAll();
        QTest::keyClicks(iEditor->edDescription, QStringLiteral("a edited"));
        QTest::mouseClick(iEditor->btnOk, Qt::LeftButton);
    });
    Click(page.tbAdvertising, page.acEditCampaign);
    // The edited campaign keeps its place in the item's list, and its disabled neighbour is stored
    // along with it unchanged.
    EXPECT_EQ(StoredDescriptions(fSpot), (QStringList { "a edited", "off" }));
    EXPECT_GE(RowOf(list, QStringLiteral("a edited")), 0);

    // Two rows selected: Delete deletes both after one question.
    ClickRow(list, RowOf(list, QStringLiteral("off")));
    // Control adds this row to the selection, where a plain click would replace it. The two
    // campaigns belong to different items, so the delete has to store two lists.
    ClickRow(list, RowOf(list, QStringLiteral("b")), Qt::ControlModifier);
    EXPECT_FALSE(page.acEditCampaign->isEnabled());
    EXPECT_TRUE(page.acDeleteCampaign->isEnabled());
    QStringList questions;
    // Answers yes in place of the message box and keeps the text. The list compared below has one
    // entry, which proves that there was no second question.
    SetConfirmationAnswerer([&](const QString& iText) {
        questions.append(iText);
        return true;
    });
    Click(page.tbAdvertising, page.acDeleteCampaign);
    EXPECT_EQ(questions,
        (QStringList {
            QStringLiteral("Delete the 2 selected campaigns? This cannot be undone.") }));
    EXPECT_EQ(StoredDescriptions(fSpot), (QStringList { "a edited" }));
    EXPECT_EQ(StoredDescriptions(fOther), QStringList());
    EXPECT_EQ(list->count(), 1);
}

// Walks from a cell of the preview to the campaign list and on to the reports page, so the
// selection made by the cell is what the report uses.
TEST_F(DBAdvertisingPageGuiTest, ASpotCellSelectsItsCampaignWhoseReportShowsOnTheReportsPage)
{
    auto a = Booked(fSpot, QStringLiteral("a"));
    auto b = Booked(fOther, QStringLiteral("b"));
    Store(fSpot, { a.get() });
    Store(fOther, { b.get() });
    UseModules(true);
    TDBMainForm& form = Open();
    TDBAdvertisingPage& page = ShowPage(form);
    EXPECT_TRUE(page.acReport->isVisible());

    const QModelIndex block = PreviewRow(page.vstPreview, QStringLiteral("07:00 - Block 2"));
    ASSERT_TRUE(block.isValid());
    // The order of the two spots within the block is not assumed: each cell's own text tells below
    // which item it shows.
    for (int position = 0; position < 2; ++position) {
        const QModelIndex spot = page.vstPreview->model()->index(position, 1, block);
        // Also expands the block, as QTreeView does for the parents of an index it scrolls to. In
        // a collapsed block the spot would have no rectangle to click.
        page.vstPreview->scrollTo(spot);
        QTest::mouseClick(page.vstPreview->viewport(), Qt::LeftButton, {},
            page.vstPreview->visualRect(spot).center());
        const QString text = spot.data().toString();
        const QString item = text.contains(fSpot) ? fSpot : fOther;
        ASSERT_NE(page.vstCampaigns->currentItem(), nullptr);
        // The cell shows "Spot A (item)", and the campaign's row begins with the same text before
        // its description.
        EXPECT_TRUE(page.vstCampaigns->currentItem()->text().startsWith(text))
            << text.toStdString();
        // The second click replaces the selection of the first, so one row is selected in both
        // rounds.
        EXPECT_EQ(page.vstCampaigns->selectedItems().size(), 1);
        EXPECT_TRUE(page.Presenter().CellHighlighted(block.row(), position, 1));
        // The report is asked for in the last round because it switches to the reports page, and
        // the preview would then no longer be there to click.
        if (position == 1) {
            Click(page.tbAdvertising, page.acReport);
            EXPECT_EQ(form.pcMain->currentWidget(), form.ReportsPage());
            EXPECT_TRUE(form.ReportsPage()->ReportsForm()->edItem->text().startsWith(item));
        }
    }
}

} // namespace
