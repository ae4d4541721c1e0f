// The event scheduler window over a real event list whose worker runs on the instance's
// clock, set by the test: the columns, their order and the check boxes that disable an
// event so that the list no longer fires it; Delete and Run with their questions and a
// failing run's error; the export and import of a .qve file, written by rename; the event
// editor's choices for stored patterns, its OK and Cancel.

#include "../ConfigGuiFixture.h"
#include "support/RecordedAction.h"

#include "gui/editors/EditEventForm.h"
#include "gui/editors/EditEventListForm.h"
#include "gui/editors/EventListView.h"

#include "gui/framework/PlaylistFileDialogs.h"

#include "app/EventListIntf.h"
#include "app/Factory.h"
#include "app/FactoryCreators.h"
#include "app/actions/ActionsIntf.h"

#include "core/DateTimeRoutines.h"
#include "core/FactoryIntf.h"
#include "core/UpdateScope.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>

#include <atomic>
#include <memory>

#include <unistd.h>

using testsupport::TRecordedAction;

namespace {

constexpr double kSecond = 1.0 / 86400;

// Once a message box shows (looked for while the test serves events), its text is kept and
// it is closed with its default button.
void AnswerMessageBoxLater(QString* oText)
{
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, qApp, [timer, oText] {
        for (QWidget* widget : QApplication::allWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (!box || !box->isVisible())
                continue;
            timer->stop();
            timer->deleteLater();
            *oText = box->text();
            box->done(QMessageBox::Ok);
            return;
        }
    });
    timer->start(5);
}

// The GUI test instance with the real class factory and a clock the test sets.
class TSchedulerInstance : public TConfigGuiInstance {
public:
    TSchedulerInstance()
    {
        UseFactory(&fEventFactory);
        TRecordedAction::Register(fEventFactory);
    }
    ~TSchedulerInstance() override { fEventFactory.ReleaseInstance(); }
    TDateTime FakeNow() override { return fClock.load(); }
    TPlayoutConfig GetPlayoutConfig() override
    {
        TPlayoutConfig config;
        config.PlaybackControlCount = 3;
        return config;
    }

    std::atomic<TDateTime> fClock { EncodeDateTime(2026, 3, 2, 10, 0, 0) };
    TFactory fEventFactory { Instance(), TFactoryCreators::Defaults() };
};

class EventSchedulerTest : public ConfigGuiTest {
protected:
    void SetUp() override
    {
        ConfigGuiTest::SetUp();
        fList = Factory()->CreateEventList();
    }
    void TearDown() override
    {
        fForm.reset();
        fList = nullptr;
        SetFileDialogRunner({});
        testsupport::TActionRecorder::Instance().Clear();
        ConfigGuiTest::TearDown();
    }
    Ref<IFactory> Factory() { return Ref<IFactory>(&fInstance.fEventFactory); }
    Ref<IEventListItem> NewEvent(const QString& iDescription, const QString& iHour,
        const QString& iMinute, const QString& iSecond, const QString& iAction = {})
    {
        Ref<IEventListItem> event = Factory()->CreateEventListItem();
        TUpdateScope update(event.get());
        event->SetDescription(iDescription);
        event->SetHour(iHour);
        event->SetMinute(iMinute);
        event->SetSecond(iSecond);
        if (!iAction.isEmpty())
            event->GetActions()->Add(TRecordedAction::New(fInstance.Instance(), iAction));
        update.End();
        return event;
    }
    void MakeForm()
    {
        fForm = std::make_unique<TEditEventListForm>(nullptr, fInstance.Instance());
        fForm->SetEventList(fList);
        fForm->show();
        QApplication::processEvents();
    }
    TEventListView* View() { return fForm->ListView(); }
    // The rows' descriptions in the view's order.
    QStringList Rows()
    {
        QStringList rows;
        for (const auto& node : View()->Model()->Root()->Children)
            rows << View()->EventOfNode(node.get())->GetDescription();
        return rows;
    }
    bool WaitForRows(int iCount)
    {
        return ServeUntil(
            [&] { return View()->Model()->Root()->Children.size() == std::size_t(iCount); });
    }
    void Select(const Ref<IEventListItem>& iEvent)
    {
        View()->clearSelection();
        const QModelIndex index = View()->Model()->IndexOf(View()->NodeOfEvent(iEvent));
        View()->setCurrentIndex(index);
        View()->selectionModel()->select(
            index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        QApplication::processEvents();
    }
    Qt::CheckState CheckState(const Ref<IEventListItem>& iEvent)
    {
        return View()
            ->Model()
            ->data(View()->Model()->IndexOf(View()->NodeOfEvent(iEvent)), Qt::CheckStateRole)
            .value<Qt::CheckState>();
    }

    TSchedulerInstance fInstance;
    Ref<IEventList> fList;
    std::unique_ptr<TEditEventListForm> fForm;
};

TEST_F(EventSchedulerTest, RowsShowTheEventsSortedByTheirNextExecution)
{
    Ref<IEventListItem> late = NewEvent("Late", "22", "0", "0", "evening");
    Ref<IEventListItem> early = NewEvent("Early", "6", "0", "0");
    Ref<IEventListItem> never = NewEvent("Never", "6", "0", "0");
    never->SetEnabled(false);
    // An untitled action gives its caption, a titled one its title.
    Ref<IAction> titled = TRecordedAction::New(fInstance.Instance(), "news");
    titled->SetTitle("Top of the hour");
    late->GetActions()->Add(titled);
    late->SetLastExecution(EncodeDateTime(2026, 3, 1, 22, 0, 0));
    for (const auto& event : { late, early, never })
        fList->Add(Ref<IInterface>(event));
    MakeForm();
    ASSERT_TRUE(WaitForRows(3));

    // No next execution first, then by time: tonight before tomorrow morning.
    EXPECT_EQ(Rows(), (QStringList { "Never", "Late", "Early" }));
    EXPECT_EQ(TEventListView::EventText(never, TEventListView::colNextExecution), "");
    EXPECT_EQ(TEventListView::EventText(late, TEventListView::colNextExecution),
        FormatDateTime("ddddd, tt", EncodeDateTime(2026, 3, 2, 22, 0, 0)));
    EXPECT_EQ(TEventListView::EventText(early, TEventListView::colLastExecution), "");
    EXPECT_EQ(TEventListView::EventText(late, TEventListView::colLastExecution),
        FormatDateTime("ddddd, tt", EncodeDateTime(2026, 3, 1, 22, 0, 0)));
    EXPECT_EQ(TEventListView::ActionSummary(late), "Record, Top of the hour");
    EXPECT_EQ(CheckState(never), Qt::Unchecked);
    EXPECT_EQ(CheckState(early), Qt::Checked);

    // Descriptions compare naturally; a change of an event re-checks and re-sorts its row.
    View()->sortByColumn(TEventListView::colDescription, Qt::AscendingOrder);
    EXPECT_EQ(Rows(), (QStringList { "Early", "Late", "Never" }));
    View()->sortByColumn(TEventListView::colNextExecution, Qt::AscendingOrder);
    early->SetEnabled(false);
    EXPECT_EQ(CheckState(early), Qt::Unchecked);
    ASSERT_TRUE(ServeUntil([&] { return Rows().last() == "Late"; }));
}

TEST_F(EventSchedulerTest, UncheckingAnEventStopsTheListFiringIt)
{
    Ref<IEventListItem> muted = NewEvent("Muted", "10", "0", "5");
    Ref<IEventListItem> kept = NewEvent("Kept", "10", "0", "6");
    fList->Add(Ref<IInterface>(muted));
    fList->Add(Ref<IInterface>(kept));
    MakeForm();
    ASSERT_TRUE(WaitForRows(2));

    // The space bar on the focused row, as the user unchecks it.
    Select(muted);
    View()->setFocus();
    QTest::keyClick(View(), Qt::Key_Space);
    EXPECT_FALSE(muted->GetEnabled());
    EXPECT_EQ(CheckState(muted), Qt::Unchecked);
    EXPECT_EQ(muted->GetNextExecution(), -1);

    // Past both times: the kept one fires, proving the list checked past the muted one.
    fInstance.fClock = EncodeDateTime(2026, 3, 2, 10, 0, 10);
    ASSERT_TRUE(ServeUntil([&] { return kept->GetLastExecution() > 0; }));
    EXPECT_EQ(muted->GetLastExecution(), 0);

    // Checked again, it fires at its next occurrence from now on.
    Select(muted);
    QTest::keyClick(View(), Qt::Key_Space);
    EXPECT_TRUE(muted->GetEnabled());
    EXPECT_NEAR(muted->GetNextExecution(), EncodeDateTime(2026, 3, 3, 10, 0, 5), kSecond / 10);
}

TEST_F(EventSchedulerTest, DeleteAndRunAskFirstAndAFailingRunShowsItsError)
{
    Ref<IEventListItem> good = NewEvent("Jingle", "6", "0", "0", "jingle");
    Ref<IEventListItem> bad = NewEvent("Broken", "7", "0", "0", "fail-now");
    fList->Add(Ref<IInterface>(good));
    fList->Add(Ref<IInterface>(bad));
    MakeForm();
    ASSERT_TRUE(WaitForRows(2));
    // Nothing selected: only what needs no row.
    View()->clearSelection();
    QApplication::processEvents();
    EXPECT_FALSE(fForm->acEdit->isEnabled());
    EXPECT_FALSE(fForm->acDelete->isEnabled());
    EXPECT_FALSE(fForm->acRun->isEnabled());
    EXPECT_TRUE(fForm->acAdd->isEnabled());

    Select(good);
    EXPECT_TRUE(fForm->acRun->isEnabled());
    fAnswer = true;
    fForm->acRun->trigger();
    EXPECT_EQ(fQuestions.last(), "Run event 'Jingle'?");
    ASSERT_EQ(testsupport::TActionRecorder::Instance().Names(), QStringList { "jingle" });

    Select(bad);
    QString shown;
    AnswerMessageBoxLater(&shown);
    fForm->acRun->trigger();
    ASSERT_TRUE(ServeUntil([&] { return !shown.isEmpty(); }));
    EXPECT_EQ(shown, "Error executing event: fail-now went wrong");
    EXPECT_EQ(fList->GetCount(), 2);

    // Delete: No keeps the rows, Yes removes the selected one.
    fAnswer = false;
    fForm->acDelete->trigger();
    EXPECT_EQ(fQuestions.last(), "Delete selected events?");
    EXPECT_EQ(fList->GetCount(), 2);
    // The Delete key in the list is the toolbar's Delete, which asks; the list's own
    // would not.
    fAnswer = true;
    fQuestions.clear();
    // Once the window is active again with the list focused (the error box has gone).
    fForm->activateWindow();
    ASSERT_TRUE(ServeUntil([&] {
        View()->setFocus();
        return QApplication::activeWindow() == fForm.get() && QApplication::focusWidget() == View();
    }));
    QTest::keyClick(View(), Qt::Key_Delete);
    EXPECT_EQ(fQuestions, QStringList { "Delete selected events?" });
    ASSERT_EQ(fList->GetCount(), 1);
    EXPECT_EQ(fList->GetItem(0), good);
    ASSERT_TRUE(WaitForRows(1));
}

TEST_F(EventSchedulerTest, ExportReplacesTheFileByRenameAndImportReadsItBack)
{
    Ref<IEventListItem> news = NewEvent("News", "6-9", "0,30", "0", "news");
    news->SetEnabled(false);
    news->SetPlaylist(2);
    fList->Add(Ref<IInterface>(news));
    fList->Add(Ref<IInterface>(NewEvent("Midnight", "0", "0", "0")));
    MakeForm();

    // A second name of the old file keeps the old content: the new one was renamed into place.
    const QString file = fInstance.fRoot.File("events.qve");
    const QString link = fInstance.fRoot.File("old.qve");
    {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    ASSERT_EQ(::link(file.toLocal8Bit().constData(), link.toLocal8Bit().constData()), 0);
    ASSERT_TRUE(fForm->ExportFile(file));
    QFile kept(link);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "old");

    // Into another list through its own window.
    fForm.reset();
    Ref<IEventList> copy = Factory()->CreateEventList();
    copy->Add(Ref<IInterface>(NewEvent("Stale", "1", "0", "0")));
    fList = copy;
    MakeForm();
    ASSERT_TRUE(fForm->ImportFile(file));
    ASSERT_EQ(copy->GetCount(), 2);
    Ref<IEventListItem> read = copy->GetItem(0);
    EXPECT_EQ(read->GetDescription(), "News");
    EXPECT_EQ(read->GetHour(), "6-9");
    EXPECT_EQ(read->GetMinute(), "0,30");
    EXPECT_FALSE(read->GetEnabled());
    EXPECT_EQ(read->GetPlaylist(), 2);
    EXPECT_EQ(TEventListView::ActionSummary(read), "Record");
    EXPECT_EQ(fForm->windowTitle(), "Event Scheduler");
    ASSERT_TRUE(WaitForRows(2));

    // Failures are shown and leave the list as it was.
    const QString junk = fInstance.fRoot.File("junk.qve");
    {
        QFile bad(junk);
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
        bad.write("this is no event list");
    }
    QString shown;
    AnswerMessageBoxLater(&shown);
    EXPECT_FALSE(fForm->ImportFile(junk));
    ASSERT_TRUE(ServeUntil([&] { return !shown.isEmpty(); }));
    EXPECT_TRUE(shown.startsWith("Error loading event list: ")) << shown.toStdString();
    EXPECT_EQ(copy->GetCount(), 2);
    shown.clear();
    AnswerMessageBoxLater(&shown);
    EXPECT_FALSE(fForm->ExportFile(fInstance.fRoot.File("missing/folder/events.qve")));
    ASSERT_TRUE(ServeUntil([&] { return !shown.isEmpty(); }));
    EXPECT_TRUE(shown.startsWith("Error writing event list: ")) << shown.toStdString();

    // The toolbar's commands ask for the file in the scheduler's folders.
    TFileDialogRequest asked;
    SetFileDialogRunner([&](const TFileDialogRequest& iRequest) {
        asked = iRequest;
        return TFileDialogResult { true, { file }, 1 };
    });
    fForm->acExport->trigger();
    EXPECT_TRUE(asked.Save);
    EXPECT_EQ(asked.Title, "Save Event List");
    EXPECT_EQ(asked.Filter, "Event List (*.qve)|*.qve|All files|*.*");
    fForm->acImport->trigger();
    EXPECT_EQ(asked.Title, "Load Event List");
    EXPECT_EQ(copy->GetCount(), 2);
}

TEST_F(EventSchedulerTest, TheEditorOpensStoredPatternsAsTheirChoicesAndWritesOnOK)
{
    Ref<IEventListItem> event = NewEvent("Weekend", "6", "30", "0", "news");
    event->SetWeekday("1,7");
    TEditEventForm editor(nullptr, fInstance.Instance());
    editor.SetItem(event);
    EXPECT_TRUE(editor.rbEachWeekday->isChecked());
    EXPECT_TRUE(editor.cbWeekdays[0]->isChecked());
    EXPECT_TRUE(editor.cbWeekdays[6]->isChecked());
    EXPECT_FALSE(editor.cbWeekdays[3]->isChecked());
    EXPECT_TRUE(editor.cbWeekdays[3]->isEnabled());
    EXPECT_FALSE(editor.edDay->isEnabled());
    EXPECT_TRUE(editor.rbOnceAt->isChecked());
    EXPECT_EQ(editor.dtpTime->time(), QTime(6, 30, 0));
    // No expiry: unchecked, both pickers disabled.
    EXPECT_FALSE(editor.cbExpires->isChecked());
    EXPECT_FALSE(editor.dtpExpireDate->isEnabled());
    EXPECT_FALSE(editor.dtpExpireTime->isEnabled());
    EXPECT_EQ(editor.cbPlaylist->count(), 3);

    // Cancel writes nothing.
    QTest::mouseClick(editor.cbWeekdays[2], Qt::LeftButton);
    editor.CancelClick();
    EXPECT_EQ(event->GetWeekday(), "1,7");

    // The user's own date, a second minute, an expiry: OK writes them all at once.
    editor.SetItem(event);
    editor.rbUserDate->setChecked(true);
    editor.edDay->setText(QString());
    QTest::keyClicks(editor.edDay, "1-15");
    editor.rbUserTime->setChecked(true);
    editor.edMinute->clear();
    QTest::keyClicks(editor.edMinute, "0,30");
    editor.cbExpires->setChecked(true);
    EXPECT_TRUE(editor.dtpExpireDate->isEnabled());
    editor.dtpExpireDate->setDate(QDate(2026, 12, 31));
    editor.dtpExpireTime->setTime(QTime(23, 0, 0));
    editor.cbAssist->setChecked(true);
    editor.cbPlaylist->setCurrentIndex(1);
    editor.edDescription->setText("Edited");
    editor.OkClick();
    EXPECT_EQ(event->GetDay(), "1-15");
    EXPECT_EQ(event->GetMonth(), "1-12");
    EXPECT_EQ(event->GetWeekday(), "1, 7");
    EXPECT_EQ(event->GetHour(), "6");
    EXPECT_EQ(event->GetMinute(), "0,30");
    EXPECT_EQ(event->GetYear(), 0);
    EXPECT_EQ(event->GetDescription(), "Edited");
    EXPECT_DOUBLE_EQ(event->GetExpiration(), EncodeDateTime(2026, 12, 31, 23, 0, 0));
    EXPECT_TRUE(event->GetRunInAssist());
    EXPECT_EQ(event->GetPlaylist(), 1);
    EXPECT_EQ(TEventListView::ActionSummary(event), "Record");

    // Reopened: the minute names two numbers, so the time is the user's own.
    TEditEventForm again(nullptr, fInstance.Instance());
    again.SetItem(event);
    EXPECT_TRUE(again.rbUserDate->isChecked());
    EXPECT_TRUE(again.rbUserTime->isChecked());
    EXPECT_TRUE(again.cbExpires->isChecked());
    EXPECT_EQ(again.dtpExpireDate->date(), QDate(2026, 12, 31));
}

TEST_F(EventSchedulerTest, AddFilesTheEditedEventAndEditWritesTheSelectedOne)
{
    MakeForm();
    fForm->OnRunEditor = [](TEditEventForm& iEditor) {
        iEditor.edDescription->setText(iEditor.edDescription->text() + "!");
        iEditor.OkClick();
        return iEditor.Schedule().DateChoice() == edcEachDay;
    };
    fForm->acAdd->trigger();
    ASSERT_EQ(fList->GetCount(), 1);
    EXPECT_EQ(fList->GetItem(0)->GetDescription(), "!");
    ASSERT_TRUE(WaitForRows(1));
    Select(fList->GetItem(0));
    fForm->acEdit->trigger();
    EXPECT_EQ(fList->GetItem(0)->GetDescription(), "!!");
    EXPECT_EQ(fList->GetCount(), 1);

    // Cancel in the editor files nothing.
    fForm->OnRunEditor = [](TEditEventForm&) { return false; };
    fForm->acAdd->trigger();
    EXPECT_EQ(fList->GetCount(), 1);
}

TEST_F(EventSchedulerTest, EscapeInTheEditorCancelsIt)
{
    MakeForm();
    bool typed = false;
    bool cancelled = false;
    auto* timer = new QTimer(fForm.get());
    QObject::connect(timer, &QTimer::timeout, [&] {
        auto* editor = qobject_cast<TEditEventForm*>(QApplication::activeModalWidget());
        if (!editor || !editor->isVisible())
            return;
        timer->stop();
        // Typed into the description, then Escape there: the line edit leaves it to the
        // window.
        QTest::keyClicks(editor->edDescription, "Typed");
        typed = editor->edDescription->text() == QLatin1String("Typed");
        QTest::keyClick(editor->edDescription, Qt::Key_Escape);
        cancelled = !editor->isVisible();
        if (!cancelled)
            editor->CancelClick();
    });
    timer->start(10);
    fForm->acAdd->trigger();
    EXPECT_TRUE(typed);
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(fList->GetCount(), 0);
}

} // namespace
