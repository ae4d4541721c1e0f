// The progress window and its indicators: the rate line, cancelling long work, nested
// tasks and the window that stays open after errors, the task tree's state icons and its
// lines kept across refreshes, and the abort/retry/ignore warning.

#include "../SkinnedWidgetFixture.h"

#include "gui/framework/ProgressForm.h"
#include "gui/framework/ProgressFormIndicator.h"
#include "gui/framework/ProgressTaskInfo.h"
#include "gui/framework/SVGCache.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Checks the progress code at three levels: the task info as plain data, the window fed directly
// with task lines, and the indicator running whole pieces of work. Run executes the work away from
// the main thread and returns when it has ended, while the main thread keeps serving events.
// Timers started by a test therefore fire during the work and can click buttons or look at the
// tree. Values exchanged while the work runs are mostly atomics; others are read after Run has
// returned. Nested indicators end when their last reference goes, which completes their line and
// steps the parent.
class ProgressTest : public SkinnedWidgetTest { };

// A line of the task tree as the progress runner hands it to the window.
TProgressNodeView TaskTreeLine(
    const QString& iTitle, TProgressTaskState iState, int iParent, int iKey)
{
    // iParent is an index into the list passed to ShowTasks, or -1 for a top-level line. iKey
    // identifies the line from one refresh to the next, wherever it then stands in the list.
    TProgressNodeView node;
    node.Info = TProgressTaskInfo::Create(TProgressTaskConfig::Create(iTitle, rmNone, {}, 1));
    node.Info.State = iState;
    node.Parent = iParent;
    node.Key = iKey;
    return node;
}

TEST(ProgressTaskInfoTest, RateCaptions)
{
    // Byte captions count in units of 1024: 3000000 / 1048576 is 2.86, shown as 2.9 MB, and half
    // of it is shown as 1.4 MB.
    const std::int64_t MB = 1024 * 1024;
    struct TCase {
        TProgressRateMode Mode;
        std::int64_t Max;
        std::int64_t Position;
        std::int64_t Rate; // distance of one tick; -2: no tick yet
        const char* Caption;
    };
    // The remaining time is the distance left divided by the distance of one tick, with a tick
    // taken as one second. At 3 of 10 with rate 1, 7 seconds remain; at 50 of 200 with rate 10,
    // 150 / 10 gives 15; at 3.5 of 10 MB with 512 kB, 6.5 / 0.5 gives 13. 1000 seconds are shown
    // as a clock time, 00:16:40. Mode rmNone and a maximum of 0 give no caption, and a rate of 0
    // reads as stalled.
    const TCase cases[] = {
        { rmNone, 10, 3, 1, "" },
        { rmNumber, 0, 0, 1, "" },
        { rmNormal, 10, 3, -2, "stalled remaining" },
        { rmNormal, 10, 10, 1, "finished remaining" },
        { rmNumber, 10, 3, 1, "3 of 10, 7 seconds remaining" },
        { rmNumber, 1000, 0, 1, "0 of 1000, 00:16:40 remaining" },
        { rmPercent, 200, 50, 10, "25.0% done, 15 seconds remaining" },
        { rmNumber, 10, 4, 0, "4 of 10, stalled remaining" },
        { rmBytes, 10 * MB, 7 * MB / 2, 512 * 1024,
            "3.5 of 10.0 MB, 512 kB/sec, 13 seconds remaining" },
        { rmBytes, 3000000, 1500000, -2, "1.4 of 2.9 MB, stalled remaining" },
        { rmBytes, 500, 100, 50, "100 of 500 bytes, 50 bytes/sec, 8 seconds remaining" },
        { rmBytes, 500, 500, 50, "500 of 500 bytes, finished remaining" },
    };
    for (const TCase& c : cases) {
        TProgressTaskInfo info
            = TProgressTaskInfo::Create(TProgressTaskConfig::Create("t", c.Mode, {}, c.Max));
        // Puts the last tick Rate behind the position, so for position 50 and rate 10 it stands at
        // 40. The rows with -2 skip this and the rate update, so their caption is what SetPosition
        // alone produces.
        if (c.Rate >= 0)
            info.LastTickPosition = c.Position - c.Rate;
        info.SetPosition(c.Position);
        // Has to follow SetPosition, as the rate is measured from the last tick to the current
        // position.
        if (c.Rate >= 0)
            info.UpdateCurrentRate();
        EXPECT_EQ(info.RateCaption, QString::fromUtf8(c.Caption)) << c.Caption;
    }
}

TEST(ProgressTaskInfoTest, StepItStopsAtTheMaximum)
{
    TProgressTaskInfo info
        = TProgressTaskInfo::Create(TProgressTaskConfig::Create("t", rmNumber, {}, 2));
    // Four steps against a maximum of 2 take the position through 1, 2, 2 and 2.
    for (int i = 0; i < 4; ++i)
        info.StepIt();
    EXPECT_EQ(info.Position, 2);
}

TEST_F(ProgressTest, CancelUnwindsTheWorkAtItsNextProgressCall)
{
    TProgressFormIndicator progress(fInstance.Self(), "Import", true, acNever, nullptr);
    // Set once the work has opened its phase, so that the click cannot come before there is work
    // to cancel.
    std::atomic<bool> working { false };
    std::atomic<std::int64_t> calls { 0 };
    QTimer clicker;
    QObject::connect(&clicker, &QTimer::timeout, [&] {
        if (working && progress.Form()->isVisible()) {
            // Stopped before the click so that the button is pressed only once.
            clicker.stop();
            progress.Form()->btnCancel->click();
        }
    });
    clicker.start(10);
    bool unwound = false;
    const bool completed = progress.Run([&](const Ref<IProgressIndicator>& iProgress) {
        auto access = iProgress->StartSimpleProgress(1000000000, rmPercent);
        working = true;
        try {
            // The loop has no end condition; only the exception thrown from a progress call leaves
            // it.
            for (std::int64_t i = 0;; ++i) {
                access->SetPosition(i);
                ++calls;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        } catch (const EProgressAborted&) {
            unwound = true;
            // The exception must travel on to Run, which learns from it that the work was
            // cancelled. If it were swallowed here, the work would look completed.
            throw;
        }
    });
    // Run reports a cancel as false and does not let EProgressAborted out, unlike other exceptions
    // from the work.
    EXPECT_FALSE(completed);
    EXPECT_TRUE(unwound);
    // Cancelled work closes the window whatever its auto-close.
    EXPECT_FALSE(progress.Form() && progress.Form()->isVisible());
}

TEST_F(ProgressTest, TheMainThreadServesEventsWhileTheWorkRuns)
{
    TProgressFormIndicator progress(fInstance.Self(), "Import", true, acAlways, nullptr);
    std::atomic<int> ticks { 0 };
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(5);
    // A plain bool is enough, since it is read only after Run has returned.
    bool sawTicks = false;
    EXPECT_TRUE(progress.Run([&](const Ref<IProgressIndicator>& iProgress) {
        auto access = iProgress->StartProgressWithCount(5000, rmNumber);
        const int before = ticks;
        // The work blocks here until the main thread has handled 20 more timer ticks, about 100 ms
        // at 5 ms each. If Run held up the main thread, the ticks would stand still and the wait
        // would give up after 30 seconds.
        sawTicks
            = testsupport::WaitFor([&] { return ticks >= before + 20; }, std::chrono::seconds(30));
    }));
    EXPECT_TRUE(sawTicks);
}

TEST_F(ProgressTest, NestedTasksStepTheirParentAndErrorsKeepTheWindowOpen)
{
    TProgressFormIndicator progress(fInstance.Self(), "Import", true, acNoErrors, nullptr);
    EXPECT_TRUE(progress.Run([&](const Ref<IProgressIndicator>& iProgress) {
        auto access = iProgress->StartProgressWithCount(2, rmNumber);
        {
            // The enclosing block limits the indicator's life: at its end the reference goes, the
            // nested task completes and the parent moves from 0 to 1.
            auto first = access->CreateProgressIndicator("a.m3u", true, acAlways);
            first->StartSimpleProgress(3, rmNone)->SetPosition(3);
            // An indicator allows one phase only, so a second start throws even though the first
            // phase has reached its maximum.
            EXPECT_THROW(first->StartSimpleProgress(3, rmNone), Exception);
        }
        {
            auto second = access->CreateProgressIndicator("b.m3u", false, acNever);
            auto secondAccess = second->StartProgressWithCount(1, rmNone);
            // Marks the task as failed without throwing, so the work goes on and Run still returns
            // true. The error shows up in ErrorCount and keeps the window open under acNoErrors.
            Supports<IBaseProgressIndicatorAccess>(secondAccess)->SetError("Cannot read b.m3u");
            // Without nesting the sub-indicator is a dummy.
            auto dummy = secondAccess->CreateProgressIndicator("x", true, acNever);
            dummy->StartSimpleProgress(1, rmNone)->SetPosition(1);
        }
    }));
    TProgressForm* form = progress.Form();
    ASSERT_TRUE(form);
    EXPECT_EQ(progress.ErrorCount(), 1);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->btnCancel->text(), "Close");
    // The failed task counts as a step too, so both nested tasks bring the bar to its maximum of
    // 2.
    EXPECT_EQ(form->pbMain->value(), 2);
    // The finished line without errors is gone; the failed one stays with its error.
    ASSERT_EQ(form->tvTasks->topLevelItemCount(), 1);
    EXPECT_EQ(form->tvTasks->topLevelItem(0)->text(0), "b.m3u");
    EXPECT_EQ(form->tvTasks->topLevelItem(0)->text(1), "Cannot read b.m3u");
    // The dummy indicator "x" accepted its calls but must not have added a line below b.m3u.
    EXPECT_EQ(form->tvTasks->topLevelItem(0)->childCount(), 0);
    // A QPointer turns null when its object is destroyed, which lets the test see that Close
    // deletes the window and does not just hide it.
    QPointer<TProgressForm> watch(form);
    form->btnCancel->click();
    // The click only schedules the deletion; without this call the window would still exist at the
    // next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watch.isNull());
}

TEST_F(ProgressTest, StepItMovesASimplePhaseOnAndTheIndicatorProvidesNestedOnes)
{
    TProgressFormIndicator progress(fInstance.Self(), "Analyse", true, acNever, nullptr);
    EXPECT_TRUE(progress.Run([&](const Ref<IProgressIndicator>& iProgress) {
        auto access = iProgress->StartSimpleProgress(10, rmNumber);
        access->SetPosition(4);
        access->StepIt();
        access->StepIt();
        // The provider is taken from the indicator itself and not from the access object, so a
        // phase begun with StartSimpleProgress can have nested tasks as well.
        const Ref<IProgressIndicatorProvider> provider
            = Supports<IProgressIndicatorProvider>(iProgress);
        // A failed ASSERT leaves only the lambda, not the test, so the checks after Run are still
        // reached.
        ASSERT_TRUE(provider);
        // Both references are temporaries, so the nested task ends with this statement and steps
        // the parent at once.
        provider->CreateProgressIndicator("peaks", false, acNever)
            ->StartSimpleProgress(2, rmNone)
            ->StepIt();
    }));
    TProgressForm* form = progress.Form();
    ASSERT_TRUE(form);
    // Four, two steps, and one more when the nested task ended.
    EXPECT_EQ(form->pbMain->value(), 7);
    // The line created with acNever stays after its task ended without error, whereas the acAlways
    // line in the previous test went away.
    ASSERT_EQ(form->tvTasks->topLevelItemCount(), 1);
    EXPECT_EQ(form->tvTasks->topLevelItem(0)->text(0), "peaks");
    QPointer<TProgressForm> watch(form);
    form->btnCancel->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watch.isNull());
}

TEST_F(ProgressTest, TheWorkFailureIsRaisedAgainAndTheOwnerIsEnabledAgain)
{
    QWidget owner;
    owner.show();
    TProgressFormIndicator progress(fInstance.Self(), "Export", true, acAlways, &owner);
    // An exception other than the cancel one is carried over from the work and raised again for
    // the caller of Run.
    EXPECT_THROW(progress.Run([&](const Ref<IProgressIndicator>&) {
        EXPECT_FALSE(owner.isEnabled());
        throw Exception("disk full");
    }),
        Exception);
    // The owner must be enabled on the failure path as well, or it would stay closed to input
    // after the exception.
    EXPECT_TRUE(owner.isEnabled());
}

// The tree keeps its lines: a refresh changes their texts and icons, adds new lines and
// drops those gone, and every line shows its state's icon.
TEST_F(ProgressTest, TheTaskTreeUpdatesItsLinesInPlaceWithTheStatesIcons)
{
    TProgressForm form(nullptr, fInstance.Self());
    TProgressTaskInfo main
        = TProgressTaskInfo::Create(TProgressTaskConfig::Create("Import", rmNumber, {}, 3));
    // "inner" names index 0 as its parent and so goes below a.m3u, which leaves two top-level
    // lines for three nodes.
    form.ShowTasks(main,
        { TaskTreeLine("a.m3u", tsWorking, -1, 1), TaskTreeLine("inner", tsPrepared, 0, 2),
            TaskTreeLine("b.m3u", tsPrepared, -1, 3) });
    ASSERT_EQ(form.tvTasks->topLevelItemCount(), 2);
    // These pointers are kept to compare identity after the next refresh: a rebuilt tree could
    // show the same texts but would have other items.
    QTreeWidgetItem* a = form.tvTasks->topLevelItem(0);
    QTreeWidgetItem* b = form.tvTasks->topLevelItem(1);
    ASSERT_EQ(a->childCount(), 1);
    EXPECT_TRUE(a->isExpanded());

    // Key 2 is missing, so its line must go, and key 4 is new. b.m3u moves from index 2 to 1 in
    // the list but keeps key 3, so its line has to be found by key and not by position.
    std::vector<TProgressNodeView> next { TaskTreeLine("a.m3u", tsError, -1, 1),
        TaskTreeLine("b.m3u", tsCompleted, -1, 3), TaskTreeLine("c.m3u", tsWorking, -1, 4) };
    next[0].Info.ResultMessage = "Cannot read a.m3u";
    form.ShowTasks(main, next);
    ASSERT_EQ(form.tvTasks->topLevelItemCount(), 3);
    EXPECT_EQ(form.tvTasks->topLevelItem(0), a) << "the same line, not a new one";
    EXPECT_EQ(form.tvTasks->topLevelItem(1), b);
    EXPECT_EQ(a->childCount(), 0) << "the inner line is gone";
    EXPECT_EQ(a->text(1), "Cannot read a.m3u");
    const struct {
        int Line;
        const char* Icon;
    } icons[]
        = { { 0, "progress\\error" }, { 1, "progress\\completed" }, { 2, "progress\\working" } };
    for (const auto& c : icons) {
        // QIcon has no comparison of its own, so both icons are drawn at the same size and
        // compared as images.
        const QImage shown = form.tvTasks->topLevelItem(c.Line)->icon(0).pixmap(16).toImage();
        // Two null images would compare equal, so an icon that draws nothing has to be caught
        // first.
        ASSERT_FALSE(shown.isNull()) << c.Icon;
        EXPECT_EQ(shown, TSVGCache::Program().GetIcon(c.Icon).pixmap(16).toImage()) << c.Icon;
    }
    // A line whose task did not change keeps what it shows; the snapshot leaves its task out.
    TProgressNodeView same;
    // Only the key and the Changed flag are filled in. If ShowTasks took the texts from this node,
    // the b.m3u line would lose its title.
    same.Key = 3;
    same.Changed = false;
    form.ShowTasks(main,
        { TaskTreeLine("a.m3u", tsCompleted, -1, 1), same,
            TaskTreeLine("c.m3u", tsWorking, -1, 4) });
    ASSERT_EQ(form.tvTasks->topLevelItemCount(), 3);
    EXPECT_EQ(form.tvTasks->topLevelItem(1), b);
    EXPECT_EQ(b->text(0), "b.m3u");
    // This comes from the earlier refresh, as the last one carried no state for the line, while
    // the tooltip of a.m3u follows its change from tsError to tsCompleted.
    EXPECT_EQ(b->toolTip(0), "Completed");
    EXPECT_EQ(a->toolTip(0), "Completed");
}

// The lines follow their tasks while the work runs, each changed line redrawn: one that
// only the rate's tick changes (a working task without a current item shows its rate)
// among lines that stay as they are.
TEST_F(ProgressTest, ALineFollowsItsTaskWhileTheWorkRunsAndTheRateTicks)
{
    TProgressFormIndicator progress(fInstance.Self(), "Import", true, acNever, nullptr);
    std::atomic<bool> started { false };
    std::atomic<bool> seen { false };
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        QTreeWidget* tree = progress.Form()->tvTasks;
        // Until started is set, the tree may not hold all three lines. seen is never reset, so a
        // caption that shows only for a moment still counts.
        if (started && tree->topLevelItemCount() == 3
            && tree->topLevelItem(2)->text(1).contains(QLatin1String("seconds remaining")))
            seen = true;
    });
    watcher.start(10);
    bool shown = false;
    EXPECT_TRUE(progress.Run([&](const Ref<IProgressIndicator>& iProgress) {
        auto access = iProgress->StartProgressWithCount(3, rmNumber);
        // The references are held here because dropping one would end its task, and the third line
        // has to be still working when the rate ticks.
        std::vector<Ref<IProgressIndicator>> lines;
        for (const char* name : { "a.mp3", "b.mp3", "c.mp3" })
            lines.push_back(access->CreateProgressIndicator(name, false, acNever));
        lines[0]->StartSimpleProgress(1, rmNone)->SetPosition(1);
        lines[1]->StartSimpleProgress(1, rmNone);
        // The position is set once and then left alone, so a remaining time on this line can come
        // only from the tick.
        lines[2]->StartSimpleProgress(10, rmNumber)->SetPosition(3);
        started = true;
        // Keeps the work alive until the watcher has seen the caption, for up to 30 seconds.
        shown = testsupport::WaitFor([&] { return seen.load(); }, std::chrono::seconds(30));
    }));
    EXPECT_TRUE(shown) << "the rate's tick reached the line";
    QTreeWidget* tree = progress.Form()->tvTasks;
    ASSERT_EQ(tree->topLevelItemCount(), 3);
    EXPECT_EQ(tree->topLevelItem(0)->toolTip(0), "Completed");
    // The task stood at 3 of 10 when its indicator was released with the vector; the end of the
    // indicator completes it, not the maximum.
    EXPECT_EQ(tree->topLevelItem(2)->toolTip(0), "Completed");
    // acNever left the window open after the work, so the test closes it.
    progress.Form()->btnCancel->click();
}

// The task column is as wide as its widest line, nested ones with their indentation, as
// lines come and are renamed over several refreshes; it does not narrow when they go.
TEST_F(ProgressTest, TheTaskColumnFitsItsWidestLineAcrossRefreshes)
{
    TProgressForm form(nullptr, fInstance.Self());
    form.resize(600, 400);
    form.show();
    TProgressTaskInfo main
        = TProgressTaskInfo::Create(TProgressTaskConfig::Create("Import", rmNumber, {}, 3));
    auto line = [](const QString& iTitle, int iParent, int iKey) {
        return TaskTreeLine(iTitle, tsWorking, iParent, iKey);
    };
    const QString longName = QStringLiteral("a rather long file name of a recorded show.flac");
    // The three lists are shown one after another in the same window. Key 3 comes in below key 1
    // with the long name, then key 2 is renamed to twice that name, so the column has to grow for
    // a new nested line and for a changed one.
    const struct {
        const char* What;
        std::vector<TProgressNodeView> Nodes;
    } refreshes[] = {
        { "short lines", { line("a.mp3", -1, 1), line("b.mp3", -1, 2) } },
        { "a nested line longer than its parent",
            { line("a.mp3", -1, 1), line(longName, 0, 3), line("b.mp3", -1, 2) } },
        { "a line renamed longer still",
            { line("a.mp3", -1, 1), line(longName, 0, 3), line(longName + longName, -1, 2) } },
    };
    // The view's own measure of every line (public on the base class).
    const QAbstractItemView* view = form.tvTasks;
    for (const auto& r : refreshes) {
        form.ShowTasks(main, r.Nodes);
        // At least as wide, not equal, because the column may keep more room than its present
        // lines need.
        EXPECT_GE(form.tvTasks->header()->sectionSize(0), view->sizeHintForColumn(0)) << r.What;
    }
    // Taken after the refresh with the longest title, so it is the width that must remain when a
    // single short line is left.
    const int widest = form.tvTasks->header()->sectionSize(0);
    form.ShowTasks(main, { line("a.mp3", -1, 1) });
    EXPECT_EQ(form.tvTasks->header()->sectionSize(0), widest) << "lines gone";
}

// The question of the work: a warning captioned "Warning" with Abort the default, and the
// button pressed as the answer.
TEST_F(ProgressTest, AbortRetryIgnoreIsAWarningWithAbortTheDefault)
{
    // Each round asks the question once and presses a different button, so all three answers are
    // checked.
    for (const auto& [button, expected] :
        { std::pair { QMessageBox::Retry, ariRetry }, std::pair { QMessageBox::Ignore, ariIgnore },
            std::pair { QMessageBox::Abort, ariAbort } }) {
        QString caption;
        QAbstractButton* defaultButton = nullptr;
        QAbstractButton* pressed = nullptr;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        auto* timer = new QTimer(qApp);
        // The box opens later, inside Run, so the timer polls until one is active. The locals
        // captured by reference stay alive because Run does not return before the box is answered.
        // With qApp as context the slot runs on the main thread.
        QObject::connect(timer, &QTimer::timeout, qApp, [&, timer, button] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            // The timer has to stop before the click, or it could fire again on a later box; it
            // then deletes itself.
            timer->stop();
            timer->deleteLater();
            caption = box->windowTitle();
            icon = box->icon();
            defaultButton = box->defaultButton();
            // Holds the Abort button whichever button is clicked, for comparison with the default
            // one.
            pressed = box->button(QMessageBox::Abort);
            // The click ends the box, so everything needed from it is read beforehand. Afterwards
            // the two button pointers are only compared, never followed.
            box->button(button)->click();
        });
        timer->start(10);
        TAbortRetryIgnore answer = ariIgnore;
        TProgressFormIndicator progress(fInstance.Self(), "Import", true, acAlways, nullptr);
        // The question is asked from within the work, which waits there until the main thread has
        // shown the box and has an answer.
        progress.Run([&](const Ref<IProgressIndicator>& iProgress) {
            answer
                = Supports<IBaseProgressIndicatorAccess>(iProgress->StartSimpleProgress(1, rmNone))
                      ->QueryAbortRetryIgnore("The folder is full.");
        });
        EXPECT_EQ(answer, expected);
        EXPECT_EQ(caption, "Warning");
        EXPECT_EQ(icon, QMessageBox::Warning);
        EXPECT_EQ(defaultButton, pressed) << "Abort is the default";
    }
}

} // namespace
