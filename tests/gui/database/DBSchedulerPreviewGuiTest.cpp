// The scheduler preview: its slot tree's grouping and icons as tables, and the dialog in a
// mini scheduler run, driven by keyboard and mouse: a day of one station shown expanded
// with the first slot's playlist, another slot shown when focused, Cancel storing
// nothing and Save storing the batch.

#include "BatchSaveGuiSupport.h"
#include "MiniSchedulerGuiSupport.h"
#include "../WhenShown.h"

#include "gui/database/dialogs/DBMiniSchedulerRun.h"
#include "gui/database/dialogs/DBSchedulerParametersForm.h"
#include "gui/database/dialogs/DBSchedulerPreviewForm.h"
#include "gui/database/dialogs/DBSchedulerPreviewRows.h"

#include "gui/database/common/DBTextPlaylistTreeView.h"

#include "support/QtPrinters.h"

#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// The tree as lines: a row's text indented by its depth.
QStringList PreviewLines(const std::vector<TDBSchedulerPreviewRow>& iRows, int iDepth = 0)
{
    // Each row is followed at once by its children, two spaces deeper per level, so one list
    // comparison checks order and nesting together: a day with one slot gives the day's text, then
    // the time with two leading spaces.
    QStringList lines;
    for (const TDBSchedulerPreviewRow& row : iRows) {
        lines << QString(iDepth * 2, u' ') + row.Text;
        lines << PreviewLines(row.Children, iDepth + 1);
    }
    return lines;
}

// The expected lines are built with the same formatting function and station callback as the rows,
// so the cases fix the grouping and not the look of a date.
TEST(SchedulerPreviewRows, GroupedByStationOnlyWhenSeveralThenDayAndSlot)
{
    // iDay counts from 4 March 2026, so at(1, 0) is midnight of 5 March.
    const auto at = [](int iDay, int iHour) { return EncodeDateTime(2026, 3, 4 + iDay, iHour); };
    const auto day
        = [&](int iDay) { return FormatDateTime(QStringLiteral("dddddd"), at(iDay, 0)); };
    const auto time = [&](int iHour) { return FormatDateTime(QStringLiteral("t"), at(0, iHour)); };
    const auto name = [](const QString& iStation) { return QStringLiteral("Station ") + iStation; };
    struct TCase {
        const char* Name;
        TDBSlotPlaylists Batch;
        QStringList Lines;
    };
    const QString A = QStringLiteral("A"), B = QStringLiteral("B");
    // The second case crosses midnight: 23:00 closes the first day, and 0:00 and 1:00 share a
    // second day row. With a single station the days are the top level and its name appears
    // nowhere.
    const TCase cases[] = {
        { "empty", {}, {} },
        { "one station, two days",
            { { A, at(0, 23), {} }, { A, at(1, 0), {} }, { A, at(1, 1), {} } },
            { day(0), "  " + time(23), day(1), "  " + time(0), "  " + time(1) } },
        // The grouping follows the entries' order: A comes back after B.
        { "A, B, A", { { A, at(0, 6), {} }, { B, at(0, 6), {} }, { A, at(0, 7), {} } },
            { "Station A", "  " + day(0), "    " + time(6), "Station B", "  " + day(0),
                "    " + time(6), "Station A", "  " + day(0), "    " + time(7) } },
    };
    for (const TCase& c : cases)
        EXPECT_EQ(PreviewLines(BuildSchedulerPreviewRows(c.Batch, name)), c.Lines) << c.Name;

    const std::vector<TDBSchedulerPreviewRow> rows
        = BuildSchedulerPreviewRows({ { A, at(0, 6), {} }, { A, at(0, 7), {} } }, name);
    // Stops the test before rows[0] is read from an empty result.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Kind, TDBSchedulerPreviewRow::Day);
    // A grouping row stands for no slot and carries -1; a slot row carries its index in the batch,
    // so the 7:00 row holds 1.
    EXPECT_EQ(rows[0].Entry, -1);
    EXPECT_EQ(rows[0].Children[1].Entry, 1);
    EXPECT_EQ(rows[0].Children[1].Time, at(0, 7));
}

TEST(SchedulerPreviewRows, TheIconTellsErrorsBeforeUnderruns)
{
    struct TCase {
        int Errors;
        int Underruns;
        const char* Icon;
    };
    // Errors win whatever the underruns: 2 errors with 3 underruns still give "cancel", while 2
    // underruns alone give "error".
    const TCase cases[]
        = { { 0, 0, "ok" }, { 0, 2, "error" }, { 1, 0, "cancel" }, { 2, 3, "cancel" } };
    for (const TCase& c : cases)
        EXPECT_EQ(SchedulerPreviewIconName(c.Errors, c.Underruns), QLatin1String(c.Icon))
            << c.Errors << " " << c.Underruns;
}

class DBSchedulerPreviewGuiTest : public MiniSchedulerGuiTest {
protected:
    // A run of today's hours 6 and 7 with the preview, which iPreview answers.
    void Run(const std::function<void(TDBSchedulerPreviewForm*)>& iPreview)
    {
        // The parameters dialog is confirmed below without touching a field, so the period, the
        // hours and the preview switch have to be set before the run starts.
        Prefer("PeriodPreset", QStringLiteral("Today"));
        Prefer("Hours", QStringLiteral("6-7"));
        Prefer("Preview", QStringLiteral("on"));
        // Both handlers are armed before the run, which returns only after its dialogs are
        // answered. A QPointer turns null if its timer is deleted earlier, which keeps the deletes
        // after the run valid either way.
        QPointer<QTimer> start
            = WhenShown<TDBSchedulerParametersForm>([](TDBSchedulerParametersForm* iForm) {
                  QTest::mouseClick(iForm->btnOk, Qt::LeftButton);
              });
        int shown = 0;
        QPointer<QTimer> preview
            = WhenShown<TDBSchedulerPreviewForm>([&](TDBSchedulerPreviewForm* iForm) {
                  ++shown;
                  iPreview(iForm);
              });
        // True is expected for a cancelled preview too: the first run of the test below ends with
        // Cancel and passes through here.
        EXPECT_TRUE(RunDBMiniScheduler(nullptr, fAccess, Instance(), 0, QStringLiteral("1")));
        delete start;
        delete preview;
        // The checks live inside the callback, so a preview that never came up would otherwise let
        // the test pass without checking anything.
        EXPECT_EQ(shown, 1);
    }
    TDateTime Today(int iHour) { return EncodeDateTime(2026, 3, 4, iHour); }
};

TEST_F(DBSchedulerPreviewGuiTest, ADayIsShownExpandedAndOnlySaveStoresIt)
{
    // The same two hours that Run asks for, so the day gets exactly two slots.
    Assign(fHour, { 6, 7 }, QStringLiteral("1"));
    Run([&](TDBSchedulerPreviewForm* iForm) {
        EXPECT_EQ(iForm->windowTitle(), QStringLiteral("Mini Scheduler - Preview"));
        // ASSERT leaves only this callback, not the test body around it.
        ASSERT_EQ(iForm->vstSlots->topLevelItemCount(), 1);
        QTreeWidgetItem* day = iForm->vstSlots->topLevelItem(0);
        EXPECT_EQ(day->text(0), FormatDateTime(QStringLiteral("dddddd"), Today(0)));
        EXPECT_TRUE(day->isExpanded());
        ASSERT_EQ(day->childCount(), 2);
        // The first slot is current as soon as the dialog is up, which is why its playlist, based
        // at 6:00, is there before any key is pressed.
        EXPECT_EQ(iForm->vstSlots->currentItem(), day->child(0));
        EXPECT_EQ(day->child(0)->data(0, TDBSchedulerPreviewForm::kIconNameRole).toString(),
            QStringLiteral("ok"));
        ASSERT_TRUE(iForm->fTreeView->Playlist());
        EXPECT_EQ(iForm->fTreeView->Playlist()->GetBaseTime(), Today(6));

        // Down moves from the 6:00 slot to the 7:00 slot and the playlist follows; Home goes to
        // the day row, which has no playlist of its own, so the view is emptied.
        iForm->vstSlots->setFocus();
        QTest::keyClick(iForm->vstSlots, Qt::Key_Down);
        ASSERT_TRUE(iForm->fTreeView->Playlist());
        EXPECT_EQ(iForm->fTreeView->Playlist()->GetBaseTime(), Today(7));
        QTest::keyClick(iForm->vstSlots, Qt::Key_Home);
        EXPECT_FALSE(iForm->fTreeView->Playlist());
        QTest::mouseClick(iForm->btnCancel, Qt::LeftButton);
    });
    // Read only after the run has returned, when a batch accepted in the dialog would have been
    // stored.
    EXPECT_TRUE(StoredTitles(QStringLiteral("1"), Today(6)).isEmpty());

    // The first run stored nothing, so this one meets the same library and differs only in the
    // button pressed.
    Run([](TDBSchedulerPreviewForm* iForm) { QTest::mouseClick(iForm->btnOk, Qt::LeftButton); });
    EXPECT_EQ(StoredTitles(QStringLiteral("1"), Today(6)), QStringList { "C" });
    EXPECT_EQ(StoredTitles(QStringLiteral("1"), Today(7)), QStringList { "C" });
}

TEST_F(DBSchedulerPreviewGuiTest, AnEmptyBatchShowsNothing)
{
    // Declared before the form, so the batch outlives it.
    TDBSlotPlaylists none;
    TDBSchedulerPreviewForm form(nullptr, none, fAccess, Instance());
    form.show();
    EXPECT_EQ(form.vstSlots->topLevelItemCount(), 0);
    // Without slots there is no first one to focus, so no playlist is loaded.
    EXPECT_FALSE(form.fTreeView->Playlist());
    EXPECT_EQ(form.btnOk->text(), QStringLiteral("Save"));
}

} // namespace
