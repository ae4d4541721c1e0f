// The widgets of an item's "Scheduling" page on a SQLite music library made by the test,
// driven by keys and the mouse: the item's folder checked with its parents mixed, a folder
// checked with Space, hours toggled in the grid (a cell, an hour with Shift held, a day's
// header), a date restriction ticked, what the page's save then stores, and the read-only
// page of a user below the manager's level.

#include "DBLibraryGuiTest.h"
#include "../GuiApplication.h"

#include "gui/database/common/DBFolderChecks.h"
#include "gui/database/common/DBItemSchedulingPresenter.h"
#include "gui/database/common/DBItemSchedulingView.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QTableWidget>

#include "gui/database/common/DBHourRestrictionGrid.h"
#include <QTest>
#include <QTreeWidget>

#include <memory>

namespace {

// Each test calls Open once, after SetUp has filed one item in Pop, a folder below Music, so that
// one folder starts checked and its parent starts mixed.
class DBItemSchedulingGuiTest : public DBLibraryGuiTest {
protected:
    void SetUp() override
    {
        DBLibraryGuiTest::SetUp();
        fMusic = fAccess->CreateFolder(QStringLiteral("Music"), QString());
        fPop = fAccess->CreateFolder(QStringLiteral("Pop"), fMusic);
        fJingles = fAccess->CreateFolder(QStringLiteral("Jingles"), QString());
        fItem = AddItem(QStringLiteral("Song"), 200, fPop);
    }
    void Open(const Ref<IDBAccess>& iAccess = {})
    {
        // Without an access of its own the page works with the fixture's fAccess. The presenter
        // has to be loaded before the view shows it, and the view has to be shown with a real size
        // before the clicks, which aim at positions inside its widgets.
        fPresenter = std::make_unique<TDBItemSchedulingPresenter>(
            iAccess ? iAccess : fAccess, fItem, QStringLiteral("1"));
        fPresenter->Load();
        fView = std::make_unique<TDBItemSchedulingView>(nullptr, *fPresenter);
        fView->ShowLoaded();
        fView->resize(760, 640);
        fView->show();
    }
    QTreeWidgetItem* Folder(const QString& iName)
    {
        // Pop lies below Music, so the search has to go down the tree. An unknown name gives a
        // null pointer.
        const QList<QTreeWidgetItem*> found
            = fView->vstFolders->findItems(iName, Qt::MatchExactly | Qt::MatchRecursive);
        return found.value(0);
    }
    void ClickCell(int iHour, int iColumn, Qt::KeyboardModifiers iKeys = {})
    {
        QTableWidget* grid = fView->vstRestrictions;
        // Rows such as 22 can lie below the visible part, and the rectangle taken for the click is
        // relative to the viewport, so the scrolling has to come first.
        grid->scrollToItem(grid->item(iHour, iColumn));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, iKeys,
            grid->visualItemRect(grid->item(iHour, iColumn)).center());
    }
    void ClickHeader(int iColumn)
    {
        QHeaderView* header = fView->vstRestrictions->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(iColumn) + header->sectionSize(iColumn) / 2,
                header->height() / 2));
    }
    QString Stored(const QString& iWhat)
    {
        // Reads through fAccess and not through the presenter, so the answer is what the library
        // holds, even when the page was opened with another access.
        return fAccess
            ->ProcessRequestForStation(QStringLiteral("GET"),
                QStringLiteral("/items/%1/%2").arg(fItem, iWhat), QStringLiteral("1"), {}, {},
                nullptr)
            ->AsJSon();
    }

    QString fMusic;
    QString fPop;
    QString fJingles;
    QString fItem;
    std::unique_ptr<TDBItemSchedulingPresenter> fPresenter;
    // Declared after the presenter it refers to, so it is destroyed before it.
    std::unique_ptr<TDBItemSchedulingView> fView;
};

TEST_F(DBItemSchedulingGuiTest, ChecksAndClicksAreWhatTheSaveStores)
{
    Open();
    EXPECT_EQ(Folder(QStringLiteral("Pop"))->checkState(0), Qt::Checked);
    EXPECT_EQ(Folder(QStringLiteral("Music"))->checkState(0), Qt::PartiallyChecked);
    EXPECT_TRUE(Folder(QStringLiteral("Music"))->isExpanded());
    EXPECT_EQ(Folder(QStringLiteral("Unsorted"))->checkState(0), Qt::Unchecked);
    EXPECT_EQ(fView->vstRestrictions->horizontalHeaderItem(1)->text(),
        QLocale().dayName(1, QLocale::ShortFormat).left(1));

    // Jingles checked, Pop unchecked with Space; Music is left with nothing below it.
    fView->vstFolders->setFocus();
    fView->vstFolders->setCurrentItem(Folder(QStringLiteral("Jingles")));
    QTest::keyClick(fView->vstFolders, Qt::Key_Space);
    fView->vstFolders->setCurrentItem(Folder(QStringLiteral("Pop")));
    QTest::keyClick(fView->vstFolders, Qt::Key_Space);
    EXPECT_EQ(Folder(QStringLiteral("Jingles"))->checkState(0), Qt::Checked);
    EXPECT_EQ(Folder(QStringLiteral("Music"))->checkState(0), Qt::Unchecked);

    ClickCell(5, 1); // Monday 05:00 forbidden
    ClickCell(22, 0, Qt::ShiftModifier); // then only 22:00 on every day
    // The same click again must change nothing: it sets the row rather than toggling it, so 22:00
    // stays allowed in the stored text.
    ClickCell(22, 0, Qt::ShiftModifier);
    ClickHeader(7); // Sunday not all allowed: all allowed
    for (int day = 0; day < 6; ++day)
        EXPECT_EQ(fPresenter->Restrictions.Hours[std::size_t(day)][21], false) << day;
    EXPECT_TRUE(fPresenter->Restrictions.Hours[6][3]);
    EXPECT_FALSE(fView->dtpNotAfterDate->isEnabled());
    // The click aims 8 pixels from the left, at the box, because the middle of a wide check box
    // can lie beyond its label, where a click does nothing.
    QTest::mouseClick(
        fView->cbNotAfter, Qt::LeftButton, {}, QPoint(8, fView->cbNotAfter->height() / 2));
    EXPECT_TRUE(fView->dtpNotAfterDate->isEnabled());

    fPresenter->Save();
    EXPECT_EQ(Stored(QStringLiteral("folders")), QStringLiteral(R"(["%1"])").arg(fJingles));
    const QString restrictions = Stored(QStringLiteral("restrictions"));
    SCOPED_TRACE(restrictions.toStdString());
    // One character for each hour of the week, at day * 24 + hour with Monday as day 0: Monday
    // 22:00 is 22, Sunday 22:00 is 166 and Sunday as a whole is 144 to 167.
    QString hours(168, u'0');
    for (int day = 0; day < 7; ++day)
        hours[day * 24 + 22] = u'1';
    for (int hour = 0; hour < 24; ++hour)
        hours[6 * 24 + hour] = u'1';
    EXPECT_TRUE(restrictions.contains(QStringLiteral(R"("Hours":"%1")").arg(hours)));
    // Just the key and the opening quote are compared, which leaves the date open.
    EXPECT_TRUE(restrictions.contains(QStringLiteral(R"("NotAfter":")")));
    EXPECT_FALSE(restrictions.contains(QStringLiteral("NotBefore")));
}

TEST_F(DBItemSchedulingGuiTest, BelowTheManagerThePageIsReadOnly)
{
    Open(SignedIn(ulFolderManager));
    EXPECT_FALSE(Folder(QStringLiteral("Pop"))->flags().testFlag(Qt::ItemIsEnabled));
    for (QWidget* control : std::initializer_list<QWidget*> {
             fView->cbNotBefore, fView->cbNotAfter, fView->cbApplyToAll, fView->dtpNotBeforeDate })
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    // The click is made as in the other test, but Monday 05:00 has to stay allowed.
    ClickCell(5, 1);
    EXPECT_TRUE(fPresenter->Restrictions.Hours[0][5]);
    // Save is called past the disabled widgets, so this also shows that the presenter stores
    // nothing; an item without restrictions reads as {}.
    fPresenter->Save();
    EXPECT_EQ(Stored(QStringLiteral("restrictions")), QStringLiteral("{}"));
}

} // namespace
