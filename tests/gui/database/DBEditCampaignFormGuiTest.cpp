// "Edit Campaign" on a SQLite library signed in as its administrator, driven by clicks:
// the weekly grid and its statistics, hidden import-source rows, stations kept across
// groups, the entries file through the grid's popup, OK writing the campaign only with a
// spot, Cancel leaving it untouched, and the notice when no block is scheduled inside.

#include "DBLibraryGuiTest.h"

#include "../GuiApplication.h"

#include "gui/database/dialogs/DBEditCampaignForm.h"

#include "gui/framework/MessageDialogs.h"
#include "gui/framework/PlaylistFileDialogs.h"

#include "scheduler/model/DBAdvertisingConfig.h"
#include "scheduler/model/DBCampaign.h"
#include "scheduler/model/DBWeeklyBookingGrid.h"

#include "core/PersistentStorageIntf.h"
#include "core/StringsIntf.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimeEdit>

namespace {

// Synthetic clicks and keys drive TDBEditCampaignForm, and the results are read from its labels,
// its grid model and the campaign. A test prepares fCampaign and fAdConfig, then calls Open, which
// hands both to the form; an accepted edit is read back from fCampaign itself. Grid rows follow
// hour * 4 + block - 1, with column 0 as the caption and columns 1 to 7 as Monday to Sunday, so
// block 2 at 07 is row 29. File dialogs and information messages run through replaceable functions
// that a test sets and TearDown resets.
class DBEditCampaignFormGuiTest : public DBLibraryGuiTest {
protected:
    void SetUp() override
    {
        DBLibraryGuiTest::SetUp();
        fAdConfig = std::make_unique<TDBAdvertisingConfig>(fGui.Self(), QString());
        // Blocks is indexed by block number from 1, so this is the third row of each hour. With it
        // hidden, 3 * 24 = 72 rows stay bookable per weekday, 504 in the week; the totals expected
        // below depend on that.
        fAdConfig->Blocks[3].Source = 2;
        // Starts with an empty list, so a later count of stations holds just what the test
        // clicked.
        fCampaign.Stations = CreateStrings();
    }
    void TearDown() override
    {
        // The functions set by the tests capture locals of the test body by reference. Those
        // locals are gone by now, so both functions are dropped before anything else is torn down.
        SetFileDialogRunner({});
        SetInformationSink({});
        DBLibraryGuiTest::TearDown();
    }

    // The form works on the fixture's campaign and configuration, so change either before this
    // call. It has no parent widget: the returned pointer owns it, and the form closes for good
    // when that pointer is reset or leaves scope.
    std::unique_ptr<TDBEditCampaignForm> Open(bool iIsNew = false)
    {
        auto form = std::make_unique<TDBEditCampaignForm>(
            nullptr, iIsNew, fCampaign, *fAdConfig, fAccess, fGui.Self());
        form->show();
        return form;
    }
    static void ClickCell(
        QTableView* iView, int iRow, int iColumn, Qt::KeyboardModifiers iModifiers = {})
    {
        const QModelIndex index = iView->model()->index(iRow, iColumn);
        // visualRect is relative to the viewport, so a row scrolled out of sight would give a
        // point outside it and the click would miss. Scrolling has to come first.
        iView->scrollTo(index);
        QTest::mouseClick(
            iView->viewport(), Qt::LeftButton, iModifiers, iView->visualRect(index).center());
    }
    static void ClickHeader(QTableView* iView, int iColumn)
    {
        QHeaderView* header = iView->horizontalHeader();
        // Aims at the middle of the section: its left edge in the viewport plus half its width.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(iColumn) + header->sectionSize(iColumn) / 2,
                header->height() / 2));
    }
    // Posts a station to the library. A backslash in the name separates the group from the
    // station, so "North\One" appears under the group tab "North".
    void AddStation(const QString& iName)
    {
        Ref<IPersistentObject> station = CreatePersistentObject();
        station->SetString(QStringLiteral("Name"), iName);
        fAccess->ProcessRequest(QStringLiteral("POST"), QStringLiteral("/stations"), nullptr,
            Ref<IPersistentStorage>(station), nullptr);
    }
    // Gives the last message box found among the form's children, or null when there is none. The
    // click that raises the box returns while it is still open, which is why it can be looked up
    // afterwards.
    static QMessageBox* MessageOf(QWidget* iForm)
    {
        const auto boxes = iForm->findChildren<QMessageBox*>();
        return boxes.isEmpty() ? nullptr : boxes.last();
    }

    // Declared before fAdConfig, which is built from it, so that it is destroyed after it.
    TGuiModuleInstance fGui;
    std::unique_ptr<TDBAdvertisingConfig> fAdConfig;
    TDBCampaign fCampaign;
};

TEST_F(DBEditCampaignFormGuiTest, ClicksBookBlocksAndTheStatisticsFollow)
{
    auto form = Open();
    QTableView* grid = form->vstCampaignEntries;
    form->pcPages->setCurrentIndex(3);
    // The model keeps all four blocks of each hour; the import block's rows are hidden in the
    // view, not left out, so row numbers do not shift.
    ASSERT_EQ(grid->model()->rowCount(), 4 * 24);
    EXPECT_EQ(grid->model()->data(grid->model()->index(7 * 4 + 1, 0)).toString(), "07 / 2");
    EXPECT_TRUE(grid->isRowHidden(7 * 4 + 2)) << "block 3 is filled by an import source";
    EXPECT_FALSE(grid->isRowHidden(7 * 4 + 1));
    // Odd hours shade their captions, booked cells are filled.
    const auto fill = [&](int iRow, int iColumn) {
        return grid->model()->data(grid->model()->index(iRow, iColumn), Qt::BackgroundRole);
    };
    EXPECT_TRUE(fill(7 * 4 + 1, 0).isValid());
    EXPECT_FALSE(fill(8 * 4 + 1, 0).isValid());
    EXPECT_FALSE(fill(7 * 4 + 1, 2).isValid());

    ClickCell(grid, 7 * 4 + 1, 2);
    EXPECT_EQ(form->lblAdStats->text(), "1 blocks selected");
    EXPECT_TRUE(fill(7 * 4 + 1, 2).isValid());
    EXPECT_TRUE(fill(7 * 4 + 1, 0).isValid());
    // A caption click on a partly booked row fills it: one day was booked, the other six are
    // added. On a full row the same click clears all seven.
    ClickCell(grid, 7 * 4 + 1, 0);
    EXPECT_EQ(form->lblAdStats->text(), "7 blocks selected");
    ClickCell(grid, 7 * 4 + 1, 0);
    EXPECT_EQ(form->lblAdStats->text(), "0 blocks selected");
    // With Shift the caption click covers the same block in every hour: 24 hours * 7 days = 168.
    ClickCell(grid, 7 * 4 + 1, 0, Qt::ShiftModifier);
    EXPECT_EQ(form->lblAdStats->text(), "168 blocks selected");
    // Monday has 72 visible cells, of which 24 are already booked through block 2. The header
    // click adds the other 48, giving 168 + 48 = 216, and leaves the hidden block 3 out.
    ClickHeader(grid, 1);
    EXPECT_EQ(form->lblAdStats->text(), QStringLiteral("216 blocks selected"));

    // A period of one day: each hour plays what that weekday books.
    form->pcPages->setCurrentIndex(0);
    // 4 January 2027 is a Monday. From its midnight to the next one, the 24 hours with three
    // booked blocks each give 72 plays.
    form->dtpNotBeforeDate->setDate(QDate(2027, 1, 4));
    form->dtpNotAfterDate->setDate(QDate(2027, 1, 5));
    form->dtpNotBeforeTime->setTime(QTime(0, 0));
    form->dtpNotAfterTime->setTime(QTime(0, 0));
    QTest::mouseClick(form->cbNotBefore, Qt::LeftButton);
    QTest::mouseClick(form->cbNotAfter, Qt::LeftButton);
    EXPECT_EQ(form->lblAdStats->text(), "216 blocks selected, 72 plays total");
    // The end now lies before the start: the plays drop to 0 while the bookings stay counted.
    form->dtpNotAfterDate->setDate(QDate(2027, 1, 3));
    EXPECT_EQ(form->lblAdStats->text(), "216 blocks selected, 0 plays total");
}

TEST_F(DBEditCampaignFormGuiTest, OkNeedsASpotAndWritesTheCampaignCancelLeavesIt)
{
    fCampaign.Description = QStringLiteral("Old");
    fCampaign.SetEntry(5, 10, 1, true);
    // Regions are numbered from 1 and the list rows from 0, so region 3 is row 2, and row 6 below
    // is region 7.
    fCampaign.Regions.set(3);
    {
        auto form = Open();
        QTest::keyClicks(form->edDescription, QStringLiteral(" and new"));
        ClickCell(form->vstCampaignEntries, 0, 1);
        QTest::mouseClick(form->btnCancel, Qt::LeftButton);
    }
    EXPECT_EQ(fCampaign.Description, "Old");
    EXPECT_EQ(fCampaign.Entries.count(), 1u);

    auto form = Open();
    EXPECT_EQ(form->clbRegions->item(2)->checkState(), Qt::Checked);
    form->clbRegions->item(6)->setCheckState(Qt::Checked);
    // Row 0, column 1 is Monday, hour 0, block 1, the entry looked for in the campaign afterwards.
    ClickCell(form->vstCampaignEntries, 0, 1);
    QTest::mouseClick(form->btnOk, Qt::LeftButton);
    QMessageBox* box = MessageOf(form.get());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "Please select a spot.");
    box->close();
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(fCampaign.HasEntry(1, 0, 1));

    fCampaign.Item = QStringLiteral("77");
    // The new form is built from fCampaign before the assignment destroys the refused one. The
    // refused form's edits must not show up in it, so the same cell is clicked again.
    form = Open();
    ClickCell(form->vstCampaignEntries, 0, 1);
    QTest::mouseClick(form->btnOk, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(fCampaign.HasEntry(1, 0, 1));
    EXPECT_TRUE(fCampaign.HasEntry(5, 10, 1));
    EXPECT_EQ(fCampaign.Item, "77");
    EXPECT_TRUE(fCampaign.Regions.test(3));
    EXPECT_FALSE(fCampaign.Regions.test(7)) << "the second window's change was never accepted";
}

TEST_F(DBEditCampaignFormGuiTest, AStationCheckedInOneGroupShowsCheckedInAnother)
{
    AddStation(QStringLiteral("North\\One"));
    AddStation(QStringLiteral("North\\Two"));
    // The access reads the stations when it connects.
    fAccess = fConnection->CreateAccessWithAuthentication(fConnection->GetDefaultAuthData(), true);
    fCampaign.Item = QStringLiteral("5");
    auto form = Open();
    form->pcPages->setCurrentIndex(1);
    ASSERT_GE(form->tsStationGroup->count(), 2);
    EXPECT_EQ(form->tsStationGroup->tabText(0), "All");
    QListWidget* list = form->clbStations;
    const auto rows = list->findItems(QStringLiteral("North\\Two"), Qt::MatchContains);
    ASSERT_EQ(rows.size(), 1);
    const QRect box = list->visualItemRect(rows.first());
    // The click lands 10 pixels from the row's left edge, on the check box; a click on the text
    // would not have to change the check state.
    QTest::mouseClick(
        list->viewport(), Qt::LeftButton, {}, QPoint(box.left() + 10, box.center().y()));
    ASSERT_EQ(rows.first()->checkState(), Qt::Checked);
    const int north = [&] {
        for (int i = 0; i < form->tsStationGroup->count(); ++i)
            if (form->tsStationGroup->tabText(i) == "North")
                return i;
        return -1;
    }();
    // Rejects both -1, for a missing tab, and 0, the "All" tab, where switching groups would prove
    // nothing.
    ASSERT_GE(north, 1);
    form->tsStationGroup->setCurrentIndex(north);
    int checked = 0;
    // Goes through the list's present items, because the items found under "All" need not exist
    // after the group changes.
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked) {
            ++checked;
            EXPECT_TRUE(list->item(i)->text().contains(QStringLiteral("Two")));
        }
    EXPECT_EQ(checked, 1);
    QTest::mouseClick(form->btnOk, Qt::LeftButton);
    // The station was shown under two tabs but is stored once.
    EXPECT_EQ(fCampaign.Stations->GetCount(), 1);
}

TEST_F(DBEditCampaignFormGuiTest, TheEntriesFileGoesOutAndComesBackThroughThePopup)
{
    const QString file = fDir.File(QStringLiteral("entries.xml"));
    TFileDialogRequest asked;
    // Answers the save and the load with the same file and keeps the request, so that asked.Save
    // tells which of the two was made last.
    SetFileDialogRunner([&](const TFileDialogRequest& iRequest) {
        asked = iRequest;
        return TFileDialogResult { true, { file }, 1 };
    });
    auto form = Open();
    form->pcPages->setCurrentIndex(3);
    ClickCell(form->vstCampaignEntries, 7 * 4 + 1, 3);
    // Row 95 is hour 23, block 4, the last row of the grid, and column 7 is Sunday; the file must
    // hold both outer limits.
    ClickCell(form->vstCampaignEntries, 23 * 4 + 3, 7);
    form->SaveAssignment();
    EXPECT_TRUE(asked.Save);
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(saved.readAll());
    EXPECT_TRUE(xml.contains(QStringLiteral("<Entry Weekday=\"3\" Hour=\"7\" Block=\"2\"")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<Entry Weekday=\"7\" Hour=\"23\" Block=\"4\"")));
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    // The test fails, rather than skips, on a machine without xmllint.
    ASSERT_FALSE(xmllint.isEmpty());
    QProcess lint;
    lint.start(xmllint, { QStringLiteral("--noout"), file });
    ASSERT_TRUE(lint.waitForFinished(30000));
    EXPECT_EQ(lint.exitCode(), 0);

    // The header of the caption column books the whole visible week, 72 * 7 = 504. Loading must
    // then replace these bookings: merging would leave 504 instead of 2.
    ClickHeader(form->vstCampaignEntries, 0);
    EXPECT_EQ(form->lblAdStats->text(), "504 blocks selected");
    form->LoadAssignment();
    EXPECT_FALSE(asked.Save);
    EXPECT_EQ(form->lblAdStats->text(), "2 blocks selected");
    EXPECT_TRUE(form->WeeklyGrid().HasEntry(3, 7, 2));
}

TEST_F(DBEditCampaignFormGuiTest, NoInternalBlockGivesTheNoticeAndANewCampaignItsCaption)
{
    QStringList told;
    SetInformationSink([&](const QString& iText) { told << iText; });
    auto form = Open(true);
    EXPECT_EQ(form->windowTitle(), "New Campaign");
    EXPECT_EQ(form->pcPages->currentIndex(), 0);
    EXPECT_TRUE(told.isEmpty());
    // The page left open is where an existing campaign opens next, also when it was left
    // in a new one; a new campaign always opens on the first page.
    QTest::mouseClick(
        form->pcPages->tabBar(), Qt::LeftButton, {}, form->pcPages->tabBar()->tabRect(2).center());
    ASSERT_EQ(form->pcPages->currentIndex(), 2);
    // Destroys the old window before the next is built. A plain assignment would build the new one
    // first, while the old one still exists.
    form.reset();
    form = Open(true);
    EXPECT_EQ(form->pcPages->currentIndex(), 0);
    form->pcPages->setCurrentIndex(2);
    form.reset();
    form = Open();
    EXPECT_EQ(form->pcPages->currentIndex(), 2);
    // The remembered page outlives the window, so the first page is put back for whatever opens
    // next.
    form->pcPages->setCurrentIndex(0);
    form.reset();
    // Takes every block away from the internal scheduler; until here just block 3 was, which is
    // why no notice had come.
    for (int b = 1; b <= 4; ++b)
        fAdConfig->Blocks[static_cast<std::size_t>(b)].Source = 1;
    form = Open();
    EXPECT_EQ(form->windowTitle(), "Edit Campaign");
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.first().startsWith(QStringLiteral(
        "There are currently no advertising blocks set up for use with the internal scheduler.")));
}

} // namespace
