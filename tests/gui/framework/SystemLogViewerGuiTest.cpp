// The live system log viewer over the real system log: it follows new entries only while
// it shows the last row, keys of the search bar, copying, and the start-up error dialog;
// the archive viewer reads its file on a worker; both keep their column layout.

#include "../ModalAnswer.h"
#include "../SkinnedWidgetFixture.h"

#include "gui/framework/ArchiveSystemLogViewerForm.h"
#include "gui/framework/LiveSystemLogViewerForm.h"
#include "gui/framework/SystemLogViewerPresenter.h"

#include "app/SystemLog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

// Puts a real system log, kept in the instance's temporary folder, in place of the one the
// instance normally uses, so the viewers show what the tests write.
class SystemLogViewerTest : public SkinnedWidgetTest {
protected:
    void SetUp() override
    {
        SkinnedWidgetTest::SetUp();
        fLog = Ref<ISystemLogService>(
            NewObject<TSystemLog>(fInstance.Self(), false, fInstance.fRoot.Path()));
        fInstance.UseSystemLog(fLog.get());
    }
    void TearDown() override
    {
        // The instance is pointed back to its own log before the reference here is dropped, so it
        // does not go on using a log that is being released. The base class cleans up last.
        fInstance.UseSystemLog(&fInstance.fLog);
        fLog = nullptr;
        SkinnedWidgetTest::TearDown();
    }
    void Log(int iCount, TLogCategory iCategory = lcInfo)
    {
        // The numbering restarts at 0 with each call, so texts repeat within a test; entries are
        // told apart by their sequence number.
        for (int i = 0; i < iCount; ++i)
            fLog->Log(iCategory, QStringLiteral("entry %1").arg(i), {}, false);
    }
    // Lets the viewer's queue bring in what was logged.
    static bool Settled(TLiveSystemLogViewerForm& iViewer, std::int64_t iSeqNo)
    {
        // Sequence numbers start at 0, so after 200 and then 20 more entries the last one is 219.
        // Events must be served while waiting, or the viewer would never take in its queue.
        return ServeEventsUntil([&] { return iViewer.Presenter().LastSeqNo() >= iSeqNo; });
    }

    Ref<ISystemLogService> fLog;
};

TEST_F(SystemLogViewerTest, FollowsNewEntriesOnlyAtTheBottom)
{
    Log(200);
    TLiveSystemLogViewerForm viewer(fInstance.Self());
    // A small window makes sure that 200 rows do not fit, so there is something to scroll.
    viewer.resize(600, 300);
    viewer.show();
    EXPECT_EQ(viewer.Presenter().RowCount(), 200) << "the kept entries";
    QScrollBar* bar = viewer.LogView()->verticalScrollBar();
    // Before the rows are laid out, value and maximum can both be 0 and would look like the
    // bottom; asking for a maximum above 0 rules that out.
    ASSERT_TRUE(ServeEventsUntil([&] {
        return bar->maximum() > 0 && bar->value() == bar->maximum();
    })) << "opens at the end";

    bar->setValue(10);
    // The maximum grows only once the new rows are laid out. Waiting for that makes the check of
    // the position meaningful, as it then comes after the moment at which the view could have
    // jumped.
    int before = bar->maximum();
    Log(20);
    ASSERT_TRUE(Settled(viewer, 219));
    ASSERT_TRUE(ServeEventsUntil([&] { return bar->maximum() > before; }));
    EXPECT_EQ(bar->value(), 10) << "a user who scrolled up keeps his place";

    bar->setValue(bar->maximum());
    // Read again because the first batch has already raised the maximum; with the old number the
    // wait could end too early.
    before = bar->maximum();
    Log(20);
    ASSERT_TRUE(Settled(viewer, 239));
    EXPECT_TRUE(ServeEventsUntil([&] {
        return bar->maximum() > before && bar->value() == bar->maximum();
    })) << "at the bottom the view follows";
    EXPECT_EQ(viewer.Presenter().RowCount(), 240);
}

TEST_F(SystemLogViewerTest, ForgetsWhatTheLogNoLongerKeeps)
{
    TSystemLogSettings settings = fLog->GetSettings();
    // With a limit of 5 the log keeps the last five of twelve entries, numbers 7 to 11. The viewer
    // holds all twelve until DropForgottenEntries() compares it with the log, after which its row
    // 0 is entry 7.
    settings.EntryLimit = 5;
    fLog->SetSettings(settings);
    TLiveSystemLogViewerForm viewer(fInstance.Self());
    Log(12);
    ASSERT_TRUE(Settled(viewer, 11));
    EXPECT_EQ(viewer.Presenter().RowCount(), 12);
    viewer.DropForgottenEntries();
    ASSERT_EQ(viewer.Presenter().RowCount(), 5);
    EXPECT_EQ(viewer.Presenter().Entry(0).SeqNo, fLog->GetFirstSeqNo());
}

TEST_F(SystemLogViewerTest, SearchBarKeysAndCopy)
{
    Log(3);
    // Three entries come before it, so the warning stands in row 3, the row that the search has to
    // find.
    fLog->Log(lcWarning, QStringLiteral("Disk almost full"), {}, false);
    Log(3);
    TLiveSystemLogViewerForm viewer(fInstance.Self());
    viewer.show();
    viewer.SearchAction()->trigger();
    ASSERT_TRUE(viewer.SearchPanel()->isVisibleTo(&viewer));
    // The words are typed in another order and another case than in the message, so the search
    // must look for each word by itself and ignore case.
    QTest::keyClicks(viewer.SearchEdit(), "FULL disk");
    QTest::keyClick(viewer.SearchEdit(), Qt::Key_Return);
    EXPECT_EQ(viewer.LogView()->currentIndex().row(), 3);
    EXPECT_EQ(viewer.SelectedText(), SystemLogEntryToText(viewer.Presenter().Entry(3)));
    // Escape works in two steps: the first press clears the text and with it the match but leaves
    // the bar open, the second, on an empty box, hides the bar.
    QTest::keyClick(viewer.SearchEdit(), Qt::Key_Escape);
    EXPECT_TRUE(viewer.SearchEdit()->text().isEmpty());
    EXPECT_FALSE(viewer.Presenter().Matches(3));
    EXPECT_TRUE(viewer.SearchPanel()->isVisibleTo(&viewer));
    QTest::keyClick(viewer.SearchEdit(), Qt::Key_Escape);
    EXPECT_FALSE(viewer.SearchPanel()->isVisibleTo(&viewer));

    // Seven entries were logged, and the filter lets through only the six of category lcInfo.
    viewer.SetFilter(TLogCategories { lcInfo });
    EXPECT_EQ(viewer.Presenter().RowCount(), 6) << "the warning is hidden";
}

TEST_F(SystemLogViewerTest, StartupErrorDialog)
{
    // With no errors in the log the answer is false and no dialog opens; nothing is set up here to
    // close one.
    EXPECT_FALSE(TLiveSystemLogViewerForm::CheckStartupErrors(fInstance.Self(), false));
    for (int i = 1; i <= 7; ++i)
        fLog->Log(lcError, QStringLiteral("failure %1").arg(i), {}, false);
    struct TCase {
        int Button;
        bool Result;
    };
    for (const TCase c : { TCase { 0, false }, TCase { 1, true } }) {
        QString text;
        // The handler is set up before the call below, because the modal box blocks that call
        // until a button is clicked. The text is copied first, while the box still exists.
        WithNextMessageBox([&](QMessageBox* iBox) {
            text = iBox->text() + '\n' + iBox->informativeText();
            const QString caption = c.Button == 0 ? "Continue" : "Show System Log";
            for (QAbstractButton* b : iBox->buttons())
                if (b->text() == caption)
                    b->click();
        });
        // The second case expects the same seven errors again, so showing the dialog does not use
        // them up. The result tells whether the user chose to see the log.
        EXPECT_EQ(TLiveSystemLogViewerForm::CheckStartupErrors(fInstance.Self(), false), c.Result);
        EXPECT_TRUE(text.contains("7 error(s) occured during initialization:"))
            << text.toStdString();
        // The box lists the first five messages and sums up the rest: 7 - 5 gives "+2 more", and
        // "failure 6" must not appear.
        EXPECT_TRUE(text.contains("failure 5\n+2 more")) << text.toStdString();
        EXPECT_FALSE(text.contains("failure 6")) << text.toStdString();
    }
}

TEST_F(SystemLogViewerTest, ArchiveIsReadOnAWorkerAndSkipsWhatIsNoEntry)
{
    const QString file = fInstance.fRoot.Path() + QStringLiteral("archive.log");
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // The null pointer stands for a broken line. It sits between two good entries to show that
        // reading goes on after it, which leaves 2 rows and no error.
        for (const char* message :
            std::initializer_list<const char*> { "first", nullptr, "second" }) {
            if (!message) {
                out.write("{broken\r\n");
                continue;
            }
            TSystemLogEntry e;
            e.LogLevel = lcError;
            e.LogMessage = QString::fromLatin1(message);
            // An archive holds one JSON object per line, so each entry is written unindented and
            // closed with a line break.
            out.write(SystemLogEntryToPersistent(e)->AsJSon(false).toUtf8() + "\r\n");
        }
    }
    struct TCase {
        QString File;
        int Rows;
        bool Error;
    };
    for (const TCase& c : { TCase { file, 2, false },
             TCase { fInstance.fRoot.Path() + QStringLiteral("missing.log"), 0, true } }) {
        auto* viewer = new TArchiveSystemLogViewerForm(nullptr, c.File, fInstance.Self());
        // The file is read on another thread, so rows and error text are compared only after the
        // viewer reports that it is done.
        ASSERT_TRUE(ServeEventsUntil([&] { return viewer->Loaded(); }));
        EXPECT_EQ(viewer->LogView()->model()->rowCount(), c.Rows);
        EXPECT_EQ(!viewer->ReadError().isEmpty(), c.Error) << viewer->ReadError().toStdString();
        // When reading fails, the window title shows the error text as well.
        EXPECT_EQ(viewer->windowTitle().contains(viewer->ReadError()), true);
        delete viewer;
    }
    // A window closed before its file is read goes at once; what the worker read is dropped.
    delete new TArchiveSystemLogViewerForm(nullptr, file, fInstance.Self());
    // Events still queued after the viewer was deleted are handled here, so a late delivery to it
    // would surface in this test.
    QApplication::processEvents();
}

TEST_F(SystemLogViewerTest, ColumnLayoutIsKeptForTheNextViewer)
{
    {
        // The inner block destroys the first viewer before the second is made, so the layout has
        // to outlive the window.
        TLiveSystemLogViewerForm viewer(fInstance.Self());
        viewer.LogView()->horizontalHeader()->resizeSection(1, 77);
        viewer.LogView()->horizontalHeader()->moveSection(2, 0);
    }
    TLiveSystemLogViewerForm viewer(fInstance.Self());
    // sectionSize() takes the logical column, which moving does not change, so column 1 keeps its
    // width of 77. logicalIndex() takes the visible position: column 2 was moved to the front and
    // is found at 0.
    EXPECT_EQ(viewer.LogView()->horizontalHeader()->sectionSize(1), 77);
    EXPECT_EQ(viewer.LogView()->horizontalHeader()->logicalIndex(0), 2);
}

} // namespace
