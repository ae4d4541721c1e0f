// The mini scheduler's parameter dialog and its run, driven by mouse and keyboard on a
// SQLite library with two stations: the hours picked in "Select Hours", the stations in
// "Select Stations", the days and options kept in the preferences on Start; the run of
// two stations, two days and hours 6 and 7 storing eight hours, asking before it replaces
// one; a run without hours stores nothing.

#include "BatchSaveGuiSupport.h"
#include "MiniSchedulerGuiSupport.h"
#include "../WhenShown.h"

#include "gui/database/dialogs/DBMiniSchedulerRun.h"
#include "gui/database/dialogs/DBSchedulerParametersForm.h"
#include "gui/database/dialogs/SelectHoursForm.h"

#include "gui/framework/SelectItemsForm.h"

#include "core/FactoryIntf.h"
#include "support/QtPrinters.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace {

// Works the parameter dialog and the dialogs it opens by key and mouse events, then checks the
// result in three places: the form's own labels and parameters, the stored preferences, and the
// playlists a run has saved. Dialogs that open inside a click or a run are handled by a WhenShown
// watcher armed beforehand and deleted afterwards. Dates come from the instance's fake clock, so
// expectations do not depend on the day the tests run.
class DBSchedulerParametersGuiTest : public MiniSchedulerGuiTest {
protected:
    // Toggles the check of a list's row by keyboard.
    static void ToggleRow(QListWidget* iList, int iRow)
    {
        iList->setFocus();
        // The space bar acts on the current row, so the row is made current before the key is
        // sent.
        iList->setCurrentRow(iRow);
        QTest::keyClick(iList, Qt::Key_Space);
    }
    // A check box pressed by the space bar.
    static void Press(QAbstractButton* iBox)
    {
        iBox->setFocus();
        QTest::keyClick(iBox, Qt::Key_Space);
    }
    // One day more, by the arrow key on the day of the date.
    static void NextDay(QDateEdit* iEdit)
    {
        iEdit->setFocus();
        // The arrow steps whichever section is current; without this line it could change the
        // month or the year.
        iEdit->setCurrentSection(QDateTimeEdit::DaySection);
        QTest::keyClick(iEdit, Qt::Key_Up);
    }
    // The start of an hour as the time under which playlists are saved and looked up.
    static TDateTime At(const QDate& iDay, int iHour)
    {
        return EncodeDateTime(iDay.year(), iDay.month(), iDay.day(), iHour);
    }
    QDate Today() { return DateTimeToQDate(Instance()->FakeNow()); }
};

TEST(SelectHoursFormRules, SelectAllShowsNoneSomeOrAll)
{
    // The edges of the three answers: 0 and 24 are the only full states, and 1 and 23 are the
    // partial counts next to them.
    const std::pair<int, Qt::CheckState> cases[] = { { 0, Qt::Unchecked },
        { 1, Qt::PartiallyChecked }, { 23, Qt::PartiallyChecked }, { 24, Qt::Checked } };
    for (const auto& [checked, state] : cases)
        EXPECT_EQ(TSelectHoursForm::SelectAllState(checked), state) << checked;
}

// One form goes through hours, stations, days and options in turn, so each block starts from what
// the one before it left. A second form then reads back what the first stored.
TEST_F(DBSchedulerParametersGuiTest, ChoicesAreMadeInTheDialogsAndKeptOnStart)
{
    TDBSchedulerParametersForm form(nullptr, 0, QStringLiteral("1"), fAccess, Instance());
    form.show();
    // One sub-playlist: the plain caption.
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Mini Scheduler"));
    EXPECT_EQ(form.btnOk->text(), QStringLiteral("Start"));
    // With nothing stored the form shows the defaults: tomorrow, all hours and the current station
    // alone.
    EXPECT_EQ(form.cbPeriodPreset->currentText(), QStringLiteral("Tomorrow"));
    EXPECT_EQ(form.dtpFirstDay->date(), Today().addDays(1));
    EXPECT_EQ(form.lblHours->text(), QStringLiteral("All hours (0-23)"));
    EXPECT_EQ(form.lblStations->text(), QStringLiteral("Default (current)"));
    EXPECT_EQ(form.clbOptions->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(form.clbOptions->item(2)->checkState(), Qt::Unchecked);

    int hoursShown = 0;
    // The click on btnHours below returns only after the hours dialog has closed, so its answers
    // must be in place before the click.
    QPointer<QTimer> hours = WhenShown<TSelectHoursForm>([&](TSelectHoursForm* iForm) {
        ++hoursShown;
        EXPECT_EQ(iForm->windowTitle(), QStringLiteral("Select Hours"));
        EXPECT_EQ(iForm->cbSelectAll->checkState(), Qt::Checked);
        Press(iForm->cbSelectAll);
        EXPECT_EQ(iForm->cbSelectAll->checkState(), Qt::Unchecked);
        EXPECT_TRUE(iForm->GetHours().empty());
        // From none, a click checks all rather than greying the box.
        Press(iForm->cbSelectAll);
        EXPECT_EQ(iForm->GetHours().size(), 24u);
        EXPECT_EQ(iForm->cbSelectAll->checkState(), Qt::Checked);
        // Clears all 24 again so that just two hours get checked. 7 is checked before 6, yet the
        // label reads "6-7": the order of the clicks does not matter.
        Press(iForm->cbSelectAll);
        Press(iForm->clbHours[7]);
        Press(iForm->clbHours[6]);
        EXPECT_EQ(iForm->cbSelectAll->checkState(), Qt::PartiallyChecked);
        QTest::mouseClick(iForm->btnOk, Qt::LeftButton);
    });
    QTest::mouseClick(form.btnHours, Qt::LeftButton);
    delete hours;
    EXPECT_EQ(hoursShown, 1);
    EXPECT_EQ(form.lblHours->text(), QStringLiteral("6-7"));

    QPointer<QTimer> stations = WhenShown<TSelectItemsForm>([&](TSelectItemsForm* iForm) {
        EXPECT_EQ(iForm->windowTitle(), QStringLiteral("Select Stations"));
        ASSERT_EQ(iForm->clbItems->count(), 2);
        // The current station is already checked in row 0, so checking row 1 adds to it and gives
        // both.
        EXPECT_TRUE(iForm->GetSelected(0));
        ToggleRow(iForm->clbItems, 1);
        QTest::mouseClick(iForm->btnOk, Qt::LeftButton);
    });
    QTest::mouseClick(form.btnStations, Qt::LeftButton);
    delete stations;
    EXPECT_EQ(form.lblStations->text(), QStringLiteral("Default, Second"));

    // A preset sets both days; a day changed by hand makes the period custom.
    form.cbPeriodPreset->setFocus();
    // Home goes to the first entry and Down to the second, so the result does not depend on which
    // preset was selected before.
    QTest::keyClick(form.cbPeriodPreset, Qt::Key_Home);
    QTest::keyClick(form.cbPeriodPreset, Qt::Key_Down);
    EXPECT_EQ(form.cbPeriodPreset->currentText(), QStringLiteral("Today"));
    EXPECT_EQ(form.dtpLastDay->date(), Today());
    NextDay(form.dtpLastDay);
    EXPECT_EQ(form.dtpLastDay->date(), Today().addDays(1));
    EXPECT_EQ(form.cbPeriodPreset->currentText(), QStringLiteral("Custom"));
    // The last day stands at today plus one. The first day's second step reaches today plus two
    // and passes it, so the last day is pushed along to today plus two.
    NextDay(form.dtpFirstDay);
    NextDay(form.dtpFirstDay);
    EXPECT_EQ(form.dtpLastDay->date(), Today().addDays(2));

    // From the defaults, preview and overwrite prompt, row 0 takes preview away and row 3 adds the
    // template adjustment, which gives the two options expected below.
    ToggleRow(form.clbOptions, 0);
    ToggleRow(form.clbOptions, 3);
    QTest::mouseClick(form.btnOk, Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    const TDBSchedulerParameters p = form.GetParameters();
    EXPECT_EQ(p.FirstDay, Today().addDays(2));
    EXPECT_EQ(p.LastDay, Today().addDays(2));
    EXPECT_EQ(p.Hours, (std::set<int> { 6, 7 }));
    EXPECT_EQ(
        p.Options, TDBSchedulerRuntimeOptions({ dbsroOverwritePrompt, dbsroAdjustAssignment }));
    EXPECT_EQ(form.StationsToSchedule(), (QStringList { QStringLiteral("1"), fSecond }));
    EXPECT_EQ(Preferred("Hours"), QStringLiteral("6-7"));
    // Stations are stored by their keys, joined by a comma, while the label shows their names.
    EXPECT_EQ(Preferred("Stations"), QStringLiteral("1,") + fSecond);
    EXPECT_EQ(Preferred("PeriodPreset"), QStringLiteral("Custom"));
    EXPECT_EQ(Preferred("Preview"), QStringLiteral("off"));

    // Cancel keeps the preferences as they were.
    TDBSchedulerParametersForm again(nullptr, 0, QStringLiteral("1"), fAccess, Instance());
    again.show();
    EXPECT_EQ(again.lblHours->text(), QStringLiteral("6-7"));
    // Would turn preview back on if it were stored; the "off" read after Cancel shows that it was
    // not.
    ToggleRow(again.clbOptions, 0);
    QTest::mouseClick(again.btnCancel, Qt::LeftButton);
    EXPECT_EQ(Preferred("Preview"), QStringLiteral("off"));
}

// Two stations, two days and two hours make 2 x 2 x 2 = 8 slots. Seven get the template's song "C"
// and one keeps the playlist saved before the run.
TEST_F(DBSchedulerParametersGuiTest, ARunOfTwoStationsTwoDaysAndTwoHoursStoresEightHours)
{
    Assign(fHour, { 6, 7 }, QStringLiteral("1"));
    Assign(fHour, { 6, 7 }, fSecond);
    const QDate today = Today();
    // Stored already: asked, and Skip with Remember keeps it.
    const Ref<IPlaylist> kept = fInstance->Factory().CreatePlaylist();
    // The title differs from the "C" a run stores, so the final check can tell a kept hour from a
    // replaced one.
    kept->Add(fAccess->CreatePlaylistItem(AddItem(QStringLiteral("Kept"), 60), false));
    fAccess->SavePlaylist(QStringLiteral("1"), At(today, 7), 0, kept);
    Prefer("PeriodPreset", QStringLiteral("Custom"));
    // Written in reverse on purpose of the check: hours are read as a set, so "7, 6" selects the
    // same slots as "6-7".
    Prefer("Hours", QStringLiteral("7, 6"));
    Prefer("Stations", QStringLiteral("1,") + fSecond);
    Prefer("Preview", QStringLiteral("off"));

    QPointer<QTimer> start
        = WhenShown<TDBSchedulerParametersForm>([&](TDBSchedulerParametersForm* iForm) {
              // With the custom period and no days stored, both days start at today; one step on
              // the last day makes the period today and tomorrow.
              NextDay(iForm->dtpLastDay);
              QTest::mouseClick(iForm->btnOk, Qt::LeftButton);
          });
    QStringList asked;
    QPointer<QTimer> answer = WhenShown<QMessageBox>([&](QMessageBox* iBox) {
        asked << iBox->informativeText() + iBox->text();
        // Ticked before the button is pressed, because the press closes the box.
        iBox->checkBox()->setChecked(true);
        // The button is found by its caption, since the order of a message box's buttons differs
        // between platforms.
        for (QAbstractButton* b : iBox->buttons())
            if (b->text() == QStringLiteral("Skip"))
                QTest::mouseClick(b, Qt::LeftButton);
    });
    EXPECT_TRUE(RunDBMiniScheduler(nullptr, fAccess, Instance(), 0, QStringLiteral("1")));
    delete start;
    delete answer;
    EXPECT_EQ(TakeShownMessage(), QString());
    // Only one of the eight slots was occupied, so exactly one question is expected; its text is
    // printed if there were more.
    EXPECT_EQ(asked.size(), 1) << asked.join(u'\n').toStdString();
    for (const QString& station : { QStringLiteral("1"), fSecond })
        for (int day = 0; day < 2; ++day)
            for (int hour : { 6, 7 })
                EXPECT_EQ(StoredTitles(station, At(today.addDays(day), hour)),
                    (station == QStringLiteral("1") && day == 0 && hour == 7
                            ? QStringList { "Kept" }
                            : QStringList { "C" }))
                    << station.toStdString() << " " << day << " " << hour;
    // Hour 8 was neither picked nor given a template.
    EXPECT_TRUE(StoredTitles(QStringLiteral("1"), At(today, 8)).isEmpty());
}

TEST_F(DBSchedulerParametersGuiTest, ARunWithoutHoursOrStationsStoresNothing)
{
    Assign(fHour, { 6, 7 }, QStringLiteral("1"));
    Prefer("PeriodPreset", QStringLiteral("Today"));
    // A stored empty text means no hours at all, unlike a missing preference, which means every
    // hour.
    Prefer("Hours", QStringLiteral(""));
    QPointer<QTimer> start
        = WhenShown<TDBSchedulerParametersForm>([&](TDBSchedulerParametersForm* iForm) {
              QTest::mouseClick(iForm->btnOk, Qt::LeftButton);
          });
    // Accepting the parameters gives true even though nothing is stored; the missing hours are
    // reported by a message instead.
    EXPECT_TRUE(RunDBMiniScheduler(nullptr, fAccess, Instance(), 0, QStringLiteral("1")));
    delete start;
    QString error;
    // The message may come after the run has returned, so events are processed for up to five
    // seconds. The text is kept in error by the call that finds it, so it need not be taken twice.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !(error = TakeShownMessage()).isEmpty(); }, 5000));
    EXPECT_EQ(error, QStringLiteral("No hours selected."));
    EXPECT_TRUE(StoredTitles(QStringLiteral("1"), At(Today(), 6)).isEmpty());

    // Cancel in the parameters: no run, nothing to reload.
    QPointer<QTimer> cancel
        = WhenShown<TDBSchedulerParametersForm>([&](TDBSchedulerParametersForm* iForm) {
              QTest::mouseClick(iForm->btnCancel, Qt::LeftButton);
          });
    // False tells the caller that the parameters were cancelled, in contrast to the accepted run
    // above.
    EXPECT_FALSE(RunDBMiniScheduler(nullptr, fAccess, Instance(), 0, QStringLiteral("1")));
    delete cancel;
}

} // namespace
