// The template assignment adjustment: its menu and cell rules as a table on a SQLite
// library's hour templates, with and without the database option that lists the
// templates in menus; and the grid in a mini scheduler run, where clearing an hour's
// template by the context menu leaves that hour unscheduled.

#include "MiniSchedulerGuiSupport.h"
#include "../WhenShown.h"

#include "gui/database/dialogs/DBMiniSchedulerRun.h"
#include "gui/database/dialogs/DBSchedulerAssignmentForm.h"
#include "gui/database/dialogs/DBSchedulerAssignmentModel.h"
#include "gui/database/dialogs/DBSchedulerParametersForm.h"

#include "db/intf/DBTypes.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

// Drives the template assignment both as a bare model and through the dialog, on the library and
// access the base fixture holds. The helpers send real mouse and context menu events to the grid's
// viewport, so selection and menu go through the same handlers a user would reach. Tests change
// the option first, then build a model or start a run with the renewed fAccess.
class DBSchedulerAssignmentGuiTest : public MiniSchedulerGuiTest {
protected:
    // Changes one flag in the connection's current option set, so the other options stay as they
    // are. fAccess is replaced by an access created after the change; a model or run that is to
    // see the option must be given fAccess after this call.
    void UseTemplatesMenu(bool iOn)
    {
        TDBOptions options = fConnection->GetOptions();
        if (iOn)
            options.Include(dboTemplatesMenu);
        else
            options.Exclude(dboTemplatesMenu);
        fConnection->SetOptions(options);
        fAccess
            = fConnection->CreateAccessWithAuthentication(fConnection->GetDefaultAuthData(), true);
    }
    // Writes a separator as "-", so one comparison checks the captions, their order and where the
    // separator stands.
    static QStringList Captions(const std::vector<TDBSchedulerAssignmentModel::TMenuEntry>& iMenu)
    {
        QStringList captions;
        for (const auto& entry : iMenu)
            captions << (entry.Kind == TDBSchedulerAssignmentModel::TMenuEntry::Separator
                    ? QStringLiteral("-")
                    : entry.Caption);
        return captions;
    }
    // Clicks the cell, with Ctrl to add it to the selection.
    static void ClickCell(QTableWidget* iGrid, int iRow, int iColumn, bool iAdd = false)
    {
        // The rectangle is in viewport coordinates, which is why the click goes to the viewport
        // and not to the table itself.
        const QRect cell = iGrid->visualItemRect(iGrid->item(iRow, iColumn));
        QTest::mouseClick(iGrid->viewport(), Qt::LeftButton,
            iAdd ? Qt::ControlModifier : Qt::NoModifier, cell.center());
    }
    // The context menu the right mouse button opens on the cell, with iAct choosing in it.
    static void OpenMenuAt(
        QTableWidget* iGrid, int iRow, int iColumn, const std::function<void(QMenu*)>& iAct)
    {
        // Set up before the event is sent, because the menu opens while that event is being
        // handled. The QPointer turns null if the timer is already gone, and the delete below then
        // does nothing.
        QPointer<QTimer> menu = WhenShown<QMenu>(iAct);
        const QPoint at = iGrid->visualItemRect(iGrid->item(iRow, iColumn)).center();
        QContextMenuEvent event(
            QContextMenuEvent::Mouse, at, iGrid->viewport()->mapToGlobal(at), Qt::NoModifier);
        // sendEvent returns after the handler has finished, so the caller can check the grid on
        // its next line.
        QApplication::sendEvent(iGrid->viewport(), &event);
        delete menu;
    }
};

TEST_F(DBSchedulerAssignmentGuiTest, TheMenuOffersAColumnsTemplatesOnlyWithTheOption)
{
    const QString other = StoreHour(QStringLiteral("Other"), fSong);
    using R = TDBSchedulerAssignmentModel::TCellRange;
    struct TCase {
        const char* Name;
        // A range reads left, top, right, bottom, with the slot in column 0: { 1, 0, 1, 1 } is
        // rows 0 and 1 of the hour column.
        std::vector<R> Selection;
        bool TemplatesMenu;
        QStringList Menu;
    };
    // What counts is the set of columns touched, not the number of ranges: two ranges within
    // column 1 give its menu, while columns 1 and 2 together give none, whether in one range or
    // two. A column without templates still keeps its separator when the option is on.
    const TCase cases[] = {
        { "hour column, option on", { { 1, 0, 1, 1 } }, true,
            { "Clear", "-", "Hour of C", "Other" } },
        { "hour column, option off", { { 1, 0, 1, 1 } }, false, { "Clear" } },
        { "two ranges in the hour column", { { 1, 0, 1, 0 }, { 1, 2, 1, 2 } }, true,
            { "Clear", "-", "Hour of C", "Other" } },
        { "a music column without templates", { { 2, 0, 2, 2 } }, true, { "Clear", "-" } },
        { "the slot column", { { 0, 0, 0, 2 } }, true, {} },
        { "two template columns in one range", { { 1, 0, 2, 0 } }, true, {} },
        { "two template columns in two ranges", { { 1, 0, 1, 0 }, { 2, 1, 2, 1 } }, true, {} },
        { "nothing selected", {}, true, {} },
    };
    for (const TCase& c : cases) {
        UseTemplatesMenu(c.TemplatesMenu);
        // Built anew for each case, since the access was just replaced.
        TDBSchedulerAssignmentModel model(fAccess, QStringLiteral("1"));
        EXPECT_EQ(Captions(model.MenuEntries(c.Selection)), c.Menu) << c.Name;
    }

    TDBSchedulerAssignmentModel model(fAccess, QStringLiteral("1"));
    const TDateTime six = EncodeDateTime(2026, 3, 4, 6);
    // One hour is 1.0 / 24 of a day; with integers the quotient would be 0 and all three slots
    // would fall on six o'clock. The key "999" belongs to no stored template.
    model.SlotAssignments = { { six, { fHour, {}, {} } }, { six + 1.0 / 24, { other, {}, {} } },
        { six + 2.0 / 24, { QStringLiteral("999"), {}, {} } } };
    EXPECT_EQ(model.SlotText(0), FormatDateTime(QStringLiteral("ddd, ddddd, tt"), six));
    EXPECT_EQ(model.CellText(0, tkHour), QStringLiteral("Hour of C"));
    // "Other" comes second in the menu above and has pair 1; the unknown key below gets -1.
    EXPECT_EQ(model.CellColorPair(1, tkHour), 1);
    // A template deleted meanwhile shows "?" and stays unless replaced.
    EXPECT_EQ(model.CellText(2, tkHour), QStringLiteral("?"));
    EXPECT_EQ(model.CellColorPair(2, tkHour), -1);
    // An empty key shows as empty text, which keeps "no template" apart from the "?" of an unknown
    // one.
    EXPECT_EQ(model.CellText(0, tkMusic), QString());
    // Covers rows 0 and 1 only, so row 2 keeps its unknown key.
    model.Apply({ { 1, 0, 1, 1 } }, other);
    EXPECT_EQ(model.SlotAssignments[0].Templates[tkHour], other);
    EXPECT_EQ(model.SlotAssignments[2].Templates[tkHour], QStringLiteral("999"));
    // An empty key clears: rows 1 and 2 lose their template, even the unknown one, and row 0 keeps
    // "Other".
    model.Apply({ { 1, 1, 1, 2 } }, QString());
    EXPECT_EQ(model.SlotAssignments[0].Templates[tkHour], other);
    EXPECT_TRUE(model.SlotAssignments[2].Templates[tkHour].isEmpty());
    // Outside one template column nothing changes.
    model.Apply({ { 0, 0, 1, 0 } }, QString());
    EXPECT_EQ(model.SlotAssignments[0].Templates[tkHour], other);
}

TEST_F(DBSchedulerAssignmentGuiTest, AnHourClearedInTheGridIsNotScheduled)
{
    UseTemplatesMenu(true);
    Assign(fHour, { 6, 7 }, QStringLiteral("1"));
    // Today with hours 6-7 makes two slots, so row 0 of the grid is six o'clock and row 1 is
    // seven.
    Prefer("PeriodPreset", QStringLiteral("Today"));
    Prefer("Hours", QStringLiteral("6-7"));
    // Preview is on when nothing is stored, so it has to be switched off explicitly.
    Prefer("Preview", QStringLiteral("off"));
    Prefer("AdjustAssignment", QStringLiteral("on"));
    // Both watchers are armed before the run, because the dialogs open inside RunDBMiniScheduler
    // and are over when it returns.
    QPointer<QTimer> start = WhenShown<TDBSchedulerParametersForm>(
        [](TDBSchedulerParametersForm* iForm) { QTest::mouseClick(iForm->btnOk, Qt::LeftButton); });
    QStringList offered;
    // Counts the openings: the checks inside the lambda would be skipped unnoticed if the grid did
    // not appear.
    int shown = 0;
    QPointer<QTimer> grid = WhenShown<TDBSchedulerAssignmentForm>(
        [&](TDBSchedulerAssignmentForm* iForm) {
            ++shown;
            EXPECT_EQ(iForm->windowTitle(), QStringLiteral("Adjust Template Assignment - Default"));
            QTableWidget* g = iForm->sgGrid;
            // ASSERT and not EXPECT, because the lines below dereference items of row 1, which are
            // null in a shorter grid.
            ASSERT_EQ(g->rowCount(), 2);
            EXPECT_EQ(g->horizontalHeaderItem(1)->text(), QStringLiteral("Hour Template"));
            EXPECT_EQ(g->item(1, 1)->text(), QStringLiteral("Hour of C"));
            EXPECT_EQ(g->columnWidth(0), 180);
            // The slot and a template column together: an empty menu, which does not open.
            ClickCell(g, 1, 0);
            ClickCell(g, 1, 1, true);
            // The unique_ptr owns this menu and deletes it when the lambda ends.
            std::unique_ptr<QMenu> none(iForm->BuildContextMenu(nullptr));
            EXPECT_TRUE(none->isEmpty());

            // A click without Ctrl replaces the two-cell selection, leaving a single template
            // column.
            ClickCell(g, 1, 1);
            OpenMenuAt(g, 1, 1, [&](QMenu* iMenu) {
                // All captions are collected before the click, which closes the menu.
                for (QAction* a : iMenu->actions())
                    offered << (a->isSeparator() ? QStringLiteral("-") : a->text());
                for (QAction* a : iMenu->actions())
                    if (a->text() == QStringLiteral("Clear"))
                        QTest::mouseClick(
                            iMenu, Qt::LeftButton, {}, iMenu->actionGeometry(a).center());
            });
            EXPECT_EQ(g->item(1, 1)->text(), QString());
            EXPECT_EQ(g->item(0, 1)->text(), QStringLiteral("Hour of C"));
            QTest::mouseClick(iForm->btnOk, Qt::LeftButton);
        });
    EXPECT_TRUE(RunDBMiniScheduler(nullptr, fAccess, Instance(), 0, QStringLiteral("1")));
    // The lambdas refer to locals of this test, so no timer may remain that could still call them.
    delete start;
    delete grid;
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(offered, (QStringList { "Clear", "-", "Hour of C" }));
    EXPECT_EQ(
        StoredTitles(QStringLiteral("1"), EncodeDateTime(2026, 3, 4, 6)), QStringList { "C" });
    EXPECT_TRUE(StoredTitles(QStringLiteral("1"), EncodeDateTime(2026, 3, 4, 7)).isEmpty());
}

} // namespace
