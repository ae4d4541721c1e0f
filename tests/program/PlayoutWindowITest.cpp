// The on-air window as the playout run mode builds it, through start-up in this process on
// the test's own display (run-under-xvfb.sh): a station's two playlists and its docked
// cartwall. Each test drives the window with input events sent where the focus is, or
// with commands given to the instance's remote controller, as a console, a remote or the
// Startup list gives them: the default cartwall preset comes back on the next start, a
// close asks to save modified cartwall pages (not an untouched new one), and the window's
// command words arrive.

#include "WindowedProgramTests.h"
#include "InProcessStartup.h"

#include "gui/ModalAnswer.h"
#include "gui/WhenShown.h"

#include "runmodes/GuardedApplication.h"
#include "runmodes/ProgramModules.h"
#include "runmodes/RunModeOffers.h"

#include "gui/browsers/RecycleBinBrowserForm.h"
#include "gui/cartwall/CartwallForm.h"
#include "gui/widgets/ALGraphicButtonEx.h"
#include "gui/framework/BaseHelperWindowForm.h"
#include "gui/framework/ConfirmationBox.h"
#include "gui/framework/LiveSystemLogViewerForm.h"
#include "gui/framework/MessageDialogs.h"
#include "gui/framework/RemoteControlConsoleForm.h"
#include "gui/playout/mainform/AutoMainForm.h"
#include "gui/playout/mainform/MainForm.h"
#include "gui/playout/mainform/MainFormAboutMenu.h"
#include "gui/playout/mainform/MainFormBrowser.h"

#include "app/ExecuteCommandAction.h"
#include "app/RemoteControllerIntf.h"
#include "app/actions/ActionsIntf.h"
#include "app/startup/Startup.h"

#include "playout/CartwallIntf.h"
#include "playout/PlayoutIntf.h"
#include "playout/PlayoutRoutines.h"

#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/LocalSettings.h"

#include "audio/DeviceTestInstance.h"
#include "support/QtPrinters.h"
#include "support/TestSupport.h"

#include <QColor>
#include <QPalette>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMenu>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QSplitter>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

// Writes config/<iCategory>.ini as the store keeps it: UTF-8 with byte-order mark, CR LF.
void WriteConfig(const QString& iRoot, const QString& iCategory, const QStringList& iLines)
{
    QByteArray data("\xEF\xBB\xBF");
    // join puts the line ends between the lines only, so the last line gets its own here: two
    // lines "[A]" and "b=1" become "[A]", CR LF, "b=1", CR LF.
    data += iLines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
    testsupport::WriteFileBytes(iRoot + QStringLiteral("/config/") + iCategory + ".ini", data);
}

// Every message box that comes up while it lives: its text kept, answered with the next
// button of the list (No once the list is used up).
class TBoxAnswers {
public:
    // The buttons are used in the order given: with { Cancel, No } the first box is cancelled, the
    // second gets No, and so does every later one.
    explicit TBoxAnswers(QList<QMessageBox::StandardButton> iButtons = {})
        : fButtons(std::move(iButtons))
    {
        // A message box runs an event loop of its own inside the call that opens it, so the code
        // that caused it cannot answer it. The timer keeps firing in that inner loop and clicks
        // from there; the object must therefore exist before the call that may ask.
        fTimer.setInterval(10);
        QObject::connect(&fTimer, &QTimer::timeout, [this] {
            // The cast gives null when nothing is modal and also when the modal window is another
            // kind of dialog; such a dialog is left alone.
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || box == fLast)
                return;
            // Remembered before the click, so that a later tick which still finds the same box
            // closing neither records it twice nor uses up the button meant for the next one.
            fLast = box;
            fTexts.append(box->text());
            const QMessageBox::StandardButton button
                = fButtons.isEmpty() ? QMessageBox::No : fButtons.takeFirst();
            // A box without the wanted button returns null here. It is rejected instead, so that
            // it cannot keep the run waiting for an answer.
            if (QAbstractButton* b = box->button(button))
                b->click();
            else
                box->reject();
        });
        fTimer.start();
    }
    const QStringList& Texts() const { return fTexts; }

private:
    QTimer fTimer;
    QList<QMessageBox::StandardButton> fButtons;
    // A QPointer turns null when its box is destroyed, so a new box that happens to get the same
    // address is still taken for a new one.
    QPointer<QMessageBox> fLast;
    QStringList fTexts;
};

// The size the main window has when it first comes on the screen (its first exposure).
class TFirstExposure : public QObject {
public:
    // The filter sits on the application and so sees the events of every object in this thread.
    // The application object must exist by now: the test makes this one before it calls Run, to be
    // in place for the very first exposure.
    TFirstExposure() { qApp->installEventFilter(this); }
    ~TFirstExposure() override { qApp->removeEventFilter(this); }
    const QSize& Size() const { return fSize; }

protected:
    bool eventFilter(QObject* iWatched, QEvent* iEvent) override
    {
        // Expose events go to the QWindow and not to the widget, so the main window is found the
        // other way round, as the top-level widget whose window handle is the exposed one.
        auto* window = qobject_cast<QWindow*>(iWatched);
        // An unset QSize counts as empty, which makes this a latch: once a size is taken, later
        // exposures no longer change it. An Expose event is also sent when a window stops being
        // exposed, hence the question to the window itself.
        if (fSize.isEmpty() && window && iEvent->type() == QEvent::Expose && window->isExposed())
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (widget->windowHandle() == window && dynamic_cast<TMainForm*>(widget))
                    fSize = widget->size();
        // The event is only watched: returning true would keep it from its receiver, and the
        // window would not paint.
        return false;
    }

private:
    QSize fSize;
};

// Null when the instance has no playout engine yet; callers that cannot rule this out check the
// result before they use it.
Ref<ICartwallControl> Cartwall(TMainForm* iForm)
{
    const Ref<IPlayoutEngine> engine = TryGetPlayoutEngine(iForm->Instance());
    return engine ? engine->GetCartwallControl() : nullptr;
}

QStringList TabTexts(TCartwallForm* iCartwall)
{
    QStringList texts;
    for (int i = 0; i < iCartwall->Tabs()->count(); ++i)
        texts << iCartwall->Tabs()->tabText(i);
    return texts;
}

// The live system log window, when one is shown.
TLiveSystemLogViewerForm* ShownSystemLog()
{
    // The log window may exist without being shown, so finding the object is not enough: a hidden
    // one counts as not there.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* log = dynamic_cast<TLiveSystemLogViewerForm*>(window); log && log->isVisible())
            return log;
    return nullptr;
}

// Each test writes its settings files first and then calls Run, once or several times. The runs of
// one test share the root folder, which is how a second run shows what the first one saved; the
// fixture, and with it the folder, is new for the next test.
class PlayoutWindowITest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir().mkpath(fRoot + QStringLiteral("/config"));
        WriteConfig(fRoot, QStringLiteral("Quorvane"),
            { QStringLiteral("[General]"), QStringLiteral("PlaylistCount=2"),
                QStringLiteral("[Cartwall]"), QStringLiteral("Enabled=on"),
                QStringLiteral("PlayerCountX=4"), QStringLiteral("PlayerCountY=2") });
        WriteConfig(fRoot, QStringLiteral("devices"),
            { QStringLiteral("[Playback]"), QStringLiteral("Default=BASS:1") });
        // Without the confirmations this switches off, closing the window at the end of a run
        // would bring up questions that most of the tests do not expect.
        WriteGui({});
        // The second argument receives the information texts that the program would show, so a
        // test reads them from fInformation and has no box to close.
        fScope = std::make_unique<TInProcessRunScope>(fDir.File(QStringLiteral("nowhere")),
            [this](const QString& iText) { fInformation.append(iText); });
    }
    // The callback given in SetUp writes to fInformation, which is declared after fScope and so is
    // destroyed before it. Ending the scope here makes sure that the callback is gone while the
    // list still exists.
    void TearDown() override { fScope.reset(); }

    // The window settings of a station, and iMore after them.
    void WriteGui(const QStringList& iMore)
    {
        // The lines of iMore follow the [MainWindow] section, so an entry without a section header
        // of its own would land in that section. The whole file is given each time, the base
        // settings included.
        WriteConfig(fRoot, QStringLiteral("gui"),
            QStringList { QStringLiteral("[Playlist0]"), QStringLiteral("SaveConfirmation=off"),
                QStringLiteral("[Playlist1]"), QStringLiteral("SaveConfirmation=off"),
                QStringLiteral("[MainWindow]"), QStringLiteral("CloseConfirmation=off") }
                + iMore);
    }

    // Runs the window until the start-up's errors opened the system log window (or 10 s
    // passed), with "Show System Log" chosen in their box (oBox: its instruction and
    // content); the window may be up before that box, whose choice takes effect once the
    // box is closed, so nothing waits inside the window's first call.
    bool RunUntilTheSystemLogOpens(QString& oBox)
    {
        bool shown = false;
        // Set up before Run, because the box comes up during the start, while Run is still
        // blocking this function.
        AnswerChoiceBox(QStringLiteral("Show System Log"), &oBox);
        EXPECT_EQ(Run(
                      [&](TMainForm* iForm) {
                          // A child of the window, so the timer goes with it if the window is
                          // destroyed before the poll has finished.
                          auto* poll = new QTimer(iForm);
                          // Shared, because the lambda below goes on using the clock after the
                          // callback that made it has returned.
                          auto since = std::make_shared<QElapsedTimer>();
                          since->start();
                          // Holding shown by reference is sound here: Run returns only when the
                          // program has ended, and this function's locals live until then.
                          QObject::connect(
                              poll, &QTimer::timeout, iForm, [&shown, iForm, poll, since] {
                                  TLiveSystemLogViewerForm* log = ShownSystemLog();
                                  // Keep polling while there is no log and less than 10 s have
                                  // passed. After that the window is closed all the same, and the
                                  // function returns false in place of hanging.
                                  if (!log && since->elapsed() < 10000)
                                      return;
                                  // Stopped before the windows are closed: a close can run an
                                  // event loop, and another tick in it would enter this code
                                  // again.
                                  poll->stop();
                                  shown = log != nullptr;
                                  if (log)
                                      log->close();
                                  // Answers No to whatever the close may still ask, so the run
                                  // comes to its end without a user.
                                  TBoxAnswers no;
                                  iForm->close();
                              });
                          // The false passed to Run below matters: Run would otherwise close the
                          // window as soon as this callback returns, before the first tick.
                          poll->start(20);
                      },
                      false),
            0);
        return shown;
    }

    // Runs the playout window until it closes; iAct gets it once it is shown (with
    // iCloseAfterAct, the window is closed once iAct returns).
    int Run(std::function<void(TMainForm*)> iAct, bool iCloseAfterAct = true)
    {
        // Declared before the environment that is made with it, so it is destroyed after it and
        // lasts for the whole run.
        const TRunModeOffers offers(nullptr);
        const TStartupEnvironment environment = InProcessStartup(offers, fMessages);
        bool acted = false;
        // Registered before RunApplication, which does not return until the program has ended. The
        // callback is thus the only place where a test can act on the live window.
        WhenShown<TMainForm>([&](TMainForm* iForm) {
            // Tells a run that reached the window from one that ended before. Without it, the
            // checks inside iAct would be skipped and the test could still pass.
            acted = true;
            iAct(iForm);
            // A test that failed half-way still ends the run.
            if (iCloseAfterAct && iForm->isVisible()) {
                // An ASSERT that fails in iAct leaves only that lambda, so control still arrives
                // here with the window open. A test that has closed the window itself does not get
                // this far, since the window is no longer visible.
                TBoxAnswers no;
                iForm->close();
            }
        });
        const int status = RunApplication(
            { QStringLiteral("quorvane"), QStringLiteral("-rootfolder"), fRoot }, environment);
        // The collected messages are the one hint at why a start ended without showing its window.
        EXPECT_TRUE(acted) << fMessages.join(u'\n').toStdString();
        return status;
    }

    testsupport::TempDir fDir;
    std::unique_ptr<TInProcessRunScope> fScope;
    // The initializer calls fDir, so fDir has to stay declared above it. The root is a subfolder,
    // which leaves the rest of the temporary folder for files that must lie outside the station.
    QString fRoot = fDir.File(QStringLiteral("root"));
    QStringList fMessages;
    // Filled through the scope's callback and not emptied between runs: a test with several runs
    // would find the texts of all of them here.
    QStringList fInformation;
};

TEST_F(PlayoutWindowITest, TheDefaultCartwallPresetComesBackOnTheNextStart)
{
    // A station's two pages, saved as the default preset.
    const QString preset = fRoot + QStringLiteral("/config/default.qcpx");
    ASSERT_EQ(Run([&](TMainForm* iForm) {
        const Ref<ICartwallControl> cartwall = Cartwall(iForm);
        ASSERT_TRUE(TryGetPlayoutEngine(iForm->Instance()));
        ASSERT_TRUE(cartwall);
        const QStringList captions = { QStringLiteral("Jingles"), QStringLiteral("Beds") };
        for (int p = 0; p < captions.size(); ++p) {
            // Pages that exist already are reused and only the missing ones are added. With one
            // page at the start, p = 0 renames it and p = 1 adds the second, so the preset holds
            // exactly two.
            const Ref<ICartwallPageControl> page = p < cartwall->GetPages()->GetCount()
                ? cartwall->GetPages()->GetItem(p)
                : cartwall->AddPage(true);
            page->SetCaption(captions[p]);
            // Every page is stored in a file of its own, outside the root folder, before the list
            // of the pages is written to the preset.
            page->SaveToFile(fDir.File(captions[p] + QStringLiteral(".qcp")));
        }
        cartwall->SavePageListToFile(preset);
        iForm->close();
    }),
        0);
    // Checked between the runs, so that a preset that was not written is reported as such and not
    // as missing tabs after the second start.
    ASSERT_TRUE(QFile::exists(preset));

    QStringList tabs;
    ASSERT_EQ(Run([&](TMainForm* iForm) {
        auto* cartwall = dynamic_cast<TCartwallForm*>(iForm->CartwallWindow());
        // With no cartwall window the list stays empty, and the comparison after the run reports
        // it.
        if (cartwall)
            tabs = TabTexts(cartwall);
        iForm->close();
    }),
        0);
    EXPECT_EQ(tabs, QStringList({ QStringLiteral("Jingles"), QStringLiteral("Beds") }));
}

TEST_F(PlayoutWindowITest, ClosingAsksToSaveModifiedCartwallPagesButNotAnUntouchedNewOne)
{
    // A new page by the "+" of the tabs: nothing to ask; the window closes.
    QStringList untouched;
    ASSERT_EQ(Run([&](TMainForm* iForm) {
        auto* cartwall = dynamic_cast<TCartwallForm*>(iForm->CartwallWindow());
        ASSERT_NE(cartwall, nullptr);
        QTest::mouseClick(cartwall->AddPageButton(), Qt::LeftButton);
        // Two tabs mean the one page of the start and the new one. Waiting for them makes sure the
        // new page is really there when the window is closed.
        ASSERT_TRUE(QTest::qWaitFor([&] { return cartwall->Tabs()->count() == 2; }, 5000));
        auto answers = std::make_shared<TBoxAnswers>();
        iForm->close();
        // The boxes are answered inside close(), so by now the list is complete; an empty one
        // proves that nothing was asked.
        untouched = answers->Texts();
    }),
        0);
    EXPECT_TRUE(untouched.isEmpty()) << untouched.join(u'|').toStdString();

    // A renamed page: Cancel keeps the window open, No lets it close.
    QStringList asked;
    bool openAfterCancel = false;
    ASSERT_EQ(Run([&](TMainForm* iForm) {
        // Changing the caption through the page's own interface is enough to make the page count
        // as modified; no audio is needed for it.
        Cartwall(iForm)->GetActivePage()->SetCaption(QStringLiteral("News"));
        // One object answers both closes below: Cancel for the first, No for the second.
        auto answers = std::make_shared<TBoxAnswers>(
            QList<QMessageBox::StandardButton> { QMessageBox::Cancel, QMessageBox::No });
        iForm->close();
        // Read between the two closes, as the second one hides the window again whatever the first
        // has done.
        openAfterCancel = iForm->isVisible();
        iForm->close();
        asked = answers->Texts();
    }),
        0);
    EXPECT_TRUE(openAfterCancel);
    // The same question twice: the cancelled close has left the page modified, so the second close
    // must ask again.
    EXPECT_EQ(asked,
        QStringList({ QStringLiteral("Cartwall page has been modified. Save it?"),
            QStringLiteral("Cartwall page has been modified. Save it?") }));
}

TEST_F(PlayoutWindowITest, TheWindowsCommandWordsArriveFromTheRemoteController)
{
    bool hidden = false;
    bool shownAgain = false;
    QString scheduler;
    ASSERT_EQ(Run([&](TMainForm* iForm) {
        const Ref<IRemoteController> remotes = iForm->Instance()->GetRemoteController();
        QWidget* browser = iForm->Browser().ShowHideControl();
        ASSERT_NE(browser, nullptr);
        remotes->ExecuteCommand(QStringLiteral("BROWSER HIDE"));
        // The wait runs the event loop, so the test holds whether the command acts at once or is
        // passed on through the queue. isHidden looks at the browser's own state, which does not
        // depend on whether its parents are shown.
        hidden = QTest::qWaitFor([&] { return browser->isHidden(); }, 5000);
        // The toggling form of the command: it has to bring the browser back because the line
        // before has hidden it. Sent first, it would do the opposite.
        remotes->ExecuteCommand(QStringLiteral("BROWSER SHOW/HIDE"));
        shownAgain = QTest::qWaitFor([&] { return !browser->isHidden(); }, 5000);
        remotes->ExecuteCommand(QStringLiteral("SHOWMESSAGE Studio 2 is on air"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !fInformation.isEmpty(); }, 5000));
        // The event scheduler is modal: closed again as soon as it is up.
        QTimer closer;
        // The timer has to run before the command is given, because a modal dialog may hold up
        // ExecuteCommand until it is closed. The title is read before the close and doubles as the
        // sign that the dialog was up.
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                scheduler = modal->windowTitle();
                modal->close();
            }
        });
        closer.start(10);
        remotes->ExecuteCommand(QStringLiteral("EVENTSCHEDULER SHOW"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !scheduler.isEmpty(); }, 10000));
        iForm->close();
    }),
        0);
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(shownAgain);
    // Compares the whole list, so the message must arrive exactly once and without the command
    // word in front.
    EXPECT_EQ(fInformation, QStringList({ QStringLiteral("Studio 2 is on air") }));
    EXPECT_TRUE(scheduler.startsWith(QStringLiteral("Event Scheduler"))) << scheduler.toStdString();
}

TEST_F(PlayoutWindowITest, TheConsoleRunsWhatIsTypedOnEnterAndShowsTheAnswer)
{
    bool hidden = false;
    QString log;
    ASSERT_EQ(Run([&](TMainForm* iForm) {
        QWidget* browser = iForm->Browser().ShowHideControl();
        ASSERT_NE(browser, nullptr);
        TRemoteControlConsoleForm* console = nullptr;
        // The window list and the actions share their index, so the position at which the console
        // is found also picks the menu action that opens it. When no entry matches, the last cast
        // leaves console null, and the assertion after the loop stops the test.
        for (int i = 0; i < int(iForm->AboutMenu().HelperWindows().size()); ++i)
            if ((console = dynamic_cast<TRemoteControlConsoleForm*>(
                     iForm->AboutMenu().HelperWindows()[i]))) {
                iForm->AboutMenu().HelperWindowAction(i)->trigger();
                break;
            }
        ASSERT_NE(console, nullptr);
        // Only the active window has a focus widget; typing before this would reach no widget or
        // one of another window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(console));
        // Typed where the focus is, as the keyboard types.
        const auto type = [&](const QString& iText) {
            QWidget* focus = QApplication::focusWidget();
            // These assertions leave only the type helper, not the test. They keep the keys from
            // being sent to a null widget or to a window other than the console.
            ASSERT_NE(focus, nullptr);
            ASSERT_EQ(focus->window(), console);
            QTest::keyClicks(focus, iText);
            QTest::keyClick(focus, Qt::Key_Return);
        };
        type(QStringLiteral("BROWSER HIDE"));
        hidden = QTest::qWaitFor([&] { return browser->isHidden(); }, 5000);
        // Empties the input so that the second command is not typed onto the end of the first.
        console->cbCommand->setEditText({});
        // The answer of a command comes through the system log, as a failure's does.
        type(QStringLiteral("BUGREPORT"));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return console->memLog->toPlainText().contains(QStringLiteral("[Error]")); },
            5000));
        // Taken before the console is closed; the checks on the text follow after the run.
        log = console->memLog->toPlainText();
        console->close();
        iForm->close();
    }),
        0);
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(log.contains(QStringLiteral(": BROWSER HIDE"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral(": [Error] Bug report saved as ")))
        << log.toStdString();
}

TEST_F(PlayoutWindowITest, TheDockedCartwallShowsItsRowsAndKeepsTheHeightDraggedTo)
{
    int pagesHeight = 0;
    int first = 0;
    int dragged = 0;
    ASSERT_EQ(Run([&](TMainForm* iForm) {
        // A first start comes up maximized. The window has to be put into its normal state before
        // a size of its own can take effect.
        iForm->showNormal();
        iForm->resize(1280, 1005);
        auto* cartwall = dynamic_cast<TCartwallForm*>(iForm->CartwallWindow());
        auto* form = dynamic_cast<TAutoMainForm*>(iForm);
        ASSERT_TRUE(cartwall && form && form->CartwallSplitter());
        pagesHeight = cartwall->PagesHeight();
        // The window manager may apply the new size later, and the cartwall's height means
        // something only once the window has it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return iForm->height() == 1005; }, 5000));
        first = cartwall->height();
        // The right pane at its designed width; the About entry names the product in full.
        EXPECT_NEAR(form->RightPane()->width(), 276, 1);
        const auto* about = iForm->findChild<QAction*>(QStringLiteral("acAbout"));
        ASSERT_NE(about, nullptr);
        // (the text a menu shows, without its shortcut marks and the dots)
        EXPECT_EQ(QAction(about->text()).iconText(), QStringLiteral("About K&V STROVEL"));
        // The presenter drags the handle above the cartwall 100 px up.
        QWidget* handle = form->CartwallSplitter()->handle(1);
        // handle(0) of a splitter is never shown; handle(1) is the one between the first and the
        // second widget. The points below are relative to the handle, and y grows downwards, so
        // subtracting 100 drags up.
        const QPoint middle = handle->rect().center();
        QTest::mousePress(handle, Qt::LeftButton, {}, middle);
        QTest::mouseMove(handle, middle - QPoint(0, 100));
        QTest::mouseRelease(handle, Qt::LeftButton, {}, middle - QPoint(0, 100));
        dragged = cartwall->height();
        iForm->close();
    }),
        0);
    // Two rows of carts with the toolbar and the tabs above them.
    EXPECT_GE(pagesHeight, 2 * 96);
    EXPECT_NEAR(first, pagesHeight, 1);
    // What the handle moves up goes to the cartwall below it: one of 300 px ends at 400 px, give
    // or take one pixel of rounding.
    EXPECT_NEAR(dragged, first + 100, 1);

    int again = 0;
    ASSERT_EQ(Run([&](TMainForm* iForm) {
        iForm->showNormal();
        // The same size as in the first run; with another one the splitter would share out a
        // different height and the two values could not be compared.
        iForm->resize(1280, 1005);
        ASSERT_TRUE(QTest::qWaitFor([&] { return iForm->height() == 1005; }, 5000));
        // A cartwall that is not shown counts as -1, which cannot come near the height kept.
        again = iForm->CartwallWindow()->isVisible() ? iForm->CartwallWindow()->height() : -1;
        iForm->close();
    }),
        0);
    EXPECT_NEAR(again, dragged, 1);
}

TEST_F(PlayoutWindowITest, AHelperWindowWithoutAPlacementOpensOverTheMainWindow)
{
    QPoint mainCentre;
    QPoint helperCentre;
    ASSERT_EQ(Run([&](TMainForm* iForm) {
        iForm->showNormal();
        // Away from the origin and from the middle of a usual screen, so that a helper window
        // placed there by default would not pass by chance. The rectangle's centre is (749, 609).
        iForm->setGeometry(300, 260, 900, 700);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return iForm->geometry() == QRect(300, 260, 900, 700); }, 5000));
        QWidget* console = nullptr;
        for (int i = 0; i < int(iForm->AboutMenu().HelperWindows().size()) && !console; ++i)
            if (dynamic_cast<TRemoteControlConsoleForm*>(iForm->AboutMenu().HelperWindows()[i])) {
                console = iForm->AboutMenu().HelperWindows()[i];
                iForm->AboutMenu().HelperWindowAction(i)->trigger();
            }
        ASSERT_NE(console, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(console));
        mainCentre = iForm->frameGeometry().center();
        // Both centres are taken from the frames. Their distance is the sum of the horizontal and
        // the vertical offset: 10 px across and 25 px down make 35 and pass, 20 and 25 make 45 and
        // fail.
        helperCentre = console->frameGeometry().center();
        console->close();
        iForm->close();
    }),
        0);
    // (its frame's title bar aside)
    EXPECT_LE((helperCentre - mainCentre).manhattanLength(), 40)
        << helperCentre.x() << "," << helperCentre.y() << " over " << mainCentre.x() << ","
        << mainCentre.y();
}

TEST_F(PlayoutWindowITest, TheRecycleBinsColumnsAreReadableAtTheDefaultWidth)
{
    QStringList clipped;
    QStringList outside;
    ASSERT_EQ(Run([&](TMainForm* iForm) {
        auto* bin = iForm->findChild<TRecycleBinBrowserForm*>();
        ASSERT_NE(bin, nullptr);
        // The columns get their real widths with the layout of the shown window; measured earlier,
        // they would say nothing about what the user sees.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(iForm));
        QTreeView* list = bin->List();
        const QHeaderView* header = list->header();
        for (int c = 0; c < header->count(); ++c) {
            if (header->isSectionHidden(c))
                continue;
            const QString caption = list->model()->headerData(c, Qt::Horizontal).toString();
            // sectionSizeHint is the width the header needs for its caption, so a narrower section
            // shows the caption cut off.
            if (header->sectionSize(c) < header->sectionSizeHint(c))
                clipped << caption;
            // The time, the two identifiers and the title start in view.
            if (caption != QLatin1String("File name")
                && header->sectionViewportPosition(c) >= list->viewport()->width())
                outside << caption;
        }
        iForm->close();
    }),
        0);
    EXPECT_TRUE(clipped.isEmpty()) << clipped.join(u'|').toStdString();
    EXPECT_TRUE(outside.isEmpty()) << outside.join(u'|').toStdString();
}

TEST_F(PlayoutWindowITest, TheCaptionTheWindowManagerShowsNamesTheProductOnce)
{
    QString title;
    ASSERT_EQ(Run([&](TMainForm* iForm) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(iForm));
        // Asks the X server for the title and not Qt, whose windowTitle would not show what is
        // added on the way to the window manager. The server keeps the property itself, so xprop
        // can read it although this thread blocks while waiting.
        QProcess xprop;
        xprop.start(QStringLiteral("xprop"),
            { QStringLiteral("-id"), QString::number(iForm->winId()),
                QStringLiteral("_NET_WM_NAME") });
        ASSERT_TRUE(xprop.waitForFinished(30000));
        title = QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
        iForm->close();
    }),
        0);
    EXPECT_EQ(title.count(QStringLiteral("STROVEL")), 1) << title.toStdString();
}

TEST_F(PlayoutWindowITest, AnAmpersandInAMenuEntryShowsOnce)
{
    // The Actions menu's list, as the control panel saves it.
    ASSERT_EQ(Run([&](TMainForm* iForm) {
        // This first run serves to get a live instance, whose factory and object classes are
        // needed to write the list. The file is read by the second run, at its start.
        const Ref<IActionList> list = iForm->Instance()->GetFactory()->CreateActionList();
        Ref<TExecuteCommandAction> action(NewObject<TExecuteCommandAction>(iForm->Instance()));
        action->SetTitle(QStringLiteral("Rock & Roll"));
        list->Add(Ref<IInterface>(static_cast<IAction*>(action.get())));
        list->SaveToFile(fRoot + QStringLiteral("/config/MenuActions.qva"));
        iForm->close();
    }),
        0);
    QStringList entries;
    ASSERT_EQ(Run([&](TMainForm* iForm) {
        auto* button = iForm->findChild<QToolButton*>(QStringLiteral("tbActions"));
        ASSERT_TRUE(button && button->menu());
        // (the text a menu shows, without its shortcut marks)
        for (QAction* entry : button->menu()->actions())
            entries << QAction(entry->text()).iconText();
        iForm->close();
    }),
        0);
    // In a menu text a single "&" marks a shortcut and "&&" stands for the character. "Rock &&
    // Roll" therefore reads "Rock & Roll" here, while an entry passed on unchanged would lose its
    // ampersand.
    EXPECT_EQ(entries, QStringList({ QStringLiteral("Rock & Roll") }));
}

TEST_F(PlayoutWindowITest, TheDockedCartwallsToolbarFitsAt1024By600)
{
    QStringList wrapped;
    QStringList cut;
    int shown = 0;
    ASSERT_EQ(Run([&](TMainForm* iForm) {
        iForm->showNormal();
        iForm->resize(1024, 600);
        // (as high as the window can be made: the width is what counts)
        ASSERT_TRUE(QTest::qWaitFor([&] { return iForm->width() == 1024; }, 5000));
        auto* cartwall = dynamic_cast<TCartwallForm*>(iForm->CartwallWindow());
        ASSERT_NE(cartwall, nullptr);
        QWidget* toolbar = cartwall->ToolbarPanel();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(iForm));
        // Painted once: the buttons take their skin's fonts as they paint.
        toolbar->repaint();
        QList<QRect> panels;
        for (auto* button : toolbar->findChildren<TALGraphicButtonEx*>()) {
            // isVisibleTo asks whether the button would be seen with the toolbar shown, whatever
            // the state of the windows around it. Buttons without a text have no caption to
            // measure.
            if (!button->isVisibleTo(toolbar) || button->text().isEmpty())
                continue;
            // Counted so that the test cannot pass by finding no buttons at all. The 4 px added to
            // the text below leave room for the frame: a text of 60 px fits a button of 64 px but
            // not one of 63.
            ++shown;
            // On one line inside the button's frame.
            if (QFontMetrics(button->font()).horizontalAdvance(button->text()) + 4
                > button->width())
                wrapped << button->text();
            // The panel's geometry is relative to the panel's parent, so comparing it with the
            // toolbar's rectangle counts on panels that lie directly in the toolbar. It also
            // counts on one captioned button per panel: two in the same one would be listed as
            // overlapping.
            const QRect panel = button->parentWidget()->geometry();
            if (!toolbar->rect().contains(panel))
                cut << button->text();
            // Compares with the panels seen before, which covers each pair once. Panels that
            // merely touch do not intersect: one over pixels 0 to 49 and the next from 50 on are
            // fine.
            for (const QRect& other : panels)
                if (other.intersects(panel))
                    cut << button->text();
            // Added after the comparison, or each panel would be found to overlap itself.
            panels << panel;
        }
        iForm->close();
    }),
        0);
    EXPECT_GE(shown, 8);
    EXPECT_TRUE(wrapped.isEmpty()) << wrapped.join(u'|').toStdString();
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u'|').toStdString();
}

TEST_F(PlayoutWindowITest, ABrokenDefaultPlaylistIsNamedAndOpensTheSystemLog)
{
    const QString broken = fRoot + QStringLiteral("/config/default0.qvp");
    // XML that breaks off inside a tag, so the loader has to fail on it. It is written before the
    // run because the default playlist is loaded during the start.
    testsupport::WriteFileBytes(broken, "<Playlist><PlaylistItem");
    QString box;
    const bool logShown = RunUntilTheSystemLogOpens(box);
    // Its own box names the file, and so does the box of the start-up's errors.
    ASSERT_EQ(fInformation.size(), 1);
    EXPECT_TRUE(fInformation[0].contains(broken)) << fInformation[0].toStdString();
    // The text handed back holds the box's instruction and its content with a "|" between them, so
    // this checks the whole instruction and not just its beginning.
    EXPECT_TRUE(box.startsWith(QStringLiteral("Startup Errors|"))) << box.toStdString();
    EXPECT_TRUE(box.contains(broken)) << box.toStdString();
    EXPECT_TRUE(logShown);
}

// A station whose sound card is gone: the start says which device it could not open, and
// its box opens the system log.
TEST_F(PlayoutWindowITest, AMissingPlaybackDeviceIsNamedAndOpensTheSystemLog)
{
    // Takes the place of the device entry that SetUp wrote, before the program is started.
    WriteConfig(fRoot, QStringLiteral("devices"),
        { QStringLiteral("[Playback]"), QStringLiteral("Default=BASS:99") });
    QString box;
    const bool logShown = RunUntilTheSystemLogOpens(box);
    EXPECT_TRUE(box.startsWith(QStringLiteral("Startup Errors|"))) << box.toStdString();
    EXPECT_TRUE(box.contains(QStringLiteral("BASS:99"))) << box.toStdString();
    EXPECT_TRUE(logShown);
}

TEST_F(PlayoutWindowITest, TheSkinHidesTheToolbarButtonsItSwitchesOff)
{
    testsupport::WriteFileBytes(fRoot + QStringLiteral("/config/skin.ini"),
        "[Toolbar]\r\nShowNew=off\r\nShowSeparator0=off\r\nShowAbout=on\r\n");
    QStringList shown;
    ASSERT_EQ(Run([&](TMainForm* iForm) {
        auto* toolbar = iForm->findChild<QToolBar*>(QStringLiteral("tbMain"));
        ASSERT_NE(toolbar, nullptr);
        for (QAction* action : toolbar->actions())
            if (action->isVisible()) {
                // A button put into the toolbar as a widget carries the name itself, while its
                // action is a wrapper; for an entry without a widget the action's own name is
                // used.
                const QWidget* widget = toolbar->widgetForAction(action);
                shown << (widget ? widget->objectName() : action->objectName());
            }
        iForm->close();
    }),
        0);
    EXPECT_FALSE(shown.contains(QStringLiteral("tbNew"))) << shown.join(u' ').toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("tbSeparator0")));
    // The skin does not mention this button: what it leaves out stays shown, just like the one it
    // switches on by name.
    EXPECT_TRUE(shown.contains(QStringLiteral("tbOpen")));
    EXPECT_TRUE(shown.contains(QStringLiteral("tbAbout")));
}

TEST_F(PlayoutWindowITest, TheWindowComesOnTheScreenAtItsFinalSize)
{
    // Maximized on the first start; where it was left on the next.
    for (const bool first : { true, false }) {
        // A new one for each round, made before Run: it keeps only the first size it sees, so one
        // shared by both rounds would compare the second start with the first.
        const TFirstExposure exposure;
        QSize settled;
        ASSERT_EQ(Run([&](TMainForm* iForm) {
            // Maximized once its frame fills the screen's work area.
            const auto final = [&] {
                return !first
                    || (iForm->isMaximized()
                        && iForm->frameGeometry().width()
                            == iForm->screen()->availableGeometry().width());
            };
            ASSERT_TRUE(QTest::qWaitForWindowExposed(iForm));
            EXPECT_TRUE(QTest::qWaitFor(final, 5000));
            settled = iForm->size();

            if (first)
                iForm->showNormal();
            // The place and size that the second round must come up with; the first round leaves
            // the maximized state for it just above.
            iForm->setGeometry(90, 80, 900, 640);
            ASSERT_TRUE(QTest::qWaitFor([&] { return iForm->size() == QSize(900, 640); }, 5000));
            iForm->close();
        }),
            0);
        // A window that appeared small and was enlarged only afterwards would end at the right
        // size too, but its first exposure would differ from the settled one.
        EXPECT_EQ(exposure.Size(), settled) << (first ? "maximized" : "as left");
    }
}

TEST_F(PlayoutWindowITest, ACartwallOfItsOwnWindowIsPlacedShownAgainAndClosedWithTheProgram)
{
    WriteGui({ QStringLiteral("[Cartwall]"), QStringLiteral("OwnWindow=on"),
        QStringLiteral("AlwaysOnTop=on") });
    int pagesHeight = 0;
    bool aboveTheMainWindow = false;
    bool closedAlone = false;
    bool mainStaysOpen = false;
    bool shownByTheButton = false;
    bool closedWithTheMainWindow = false;
    const QRect placed(160, 140, 720, 330);
    ASSERT_EQ(Run([&](TMainForm* iForm) {
        // Guarded, because the window could be destroyed by one of the closes below. The pointer
        // would then be null, and the last check would fail without touching freed memory.
        QPointer<QWidget> cartwall = iForm->CartwallWindow();
        ASSERT_NE(cartwall, nullptr);
        ASSERT_TRUE(cartwall->isWindow());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(cartwall));
        pagesHeight = dynamic_cast<TCartwallForm*>(cartwall.data())->PagesHeight();
        EXPECT_EQ(cartwall->height(), pagesHeight);
        // Kept above the main window.
        aboveTheMainWindow = cartwall->windowHandle()->transientParent() == iForm->windowHandle();
        // Closed by its own close button: the program goes on.
        cartwall->windowHandle()->close();
        closedAlone = QTest::qWaitFor([&] { return cartwall->isHidden(); }, 5000);
        // Lets events that the close has queued run first, so that a main window closing as a
        // consequence would be noticed in the next line.
        QTest::qWait(0);
        mainStaysOpen = iForm->isVisible();
        auto* button = iForm->findChild<QToolButton*>(QStringLiteral("tbCartwall"));
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->isChecked());
        QTest::mouseClick(button, Qt::LeftButton);
        // Both halves count: the window must be on the screen again and the button must follow its
        // state, after it was found unchecked above.
        shownByTheButton = QTest::qWaitForWindowExposed(cartwall) && button->isChecked();
        cartwall->setGeometry(placed);
        ASSERT_TRUE(QTest::qWaitFor([&] { return cartwall->geometry() == placed; }, 5000));
        iForm->close();
        // Looked at right after close(), with no event loop in between, so the cartwall has to be
        // hidden by the main window's close itself. Later, the end of the program would hide it
        // anyway.
        closedWithTheMainWindow = cartwall && cartwall->isHidden();
    }),
        0);
    EXPECT_GE(pagesHeight, 2 * 96);
    EXPECT_TRUE(aboveTheMainWindow);
    EXPECT_TRUE(closedAlone);
    EXPECT_TRUE(mainStaysOpen);
    EXPECT_TRUE(shownByTheButton);
    EXPECT_TRUE(closedWithTheMainWindow);

    // The next start puts it where it was left.
    QRect again;
    ASSERT_EQ(Run([&](TMainForm* iForm) {
        QWidget* cartwall = iForm->CartwallWindow();
        ASSERT_TRUE(cartwall && cartwall->isWindow());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(cartwall));
        (void)QTest::qWaitFor([&] { return cartwall->geometry() == placed; }, 5000);
        // The result of the wait is dropped on purpose: when the placement does not come, the
        // comparison after the run shows the rectangle found instead.
        again = cartwall->geometry();
        iForm->close();
    }),
        0);
    EXPECT_EQ(again, placed);
}

TEST_F(PlayoutWindowITest, ACartwallOfItsOwnWindowGoesMaximizedOntoItsMonitor)
{
    // The second of the display's two screens.
    WriteGui({ QStringLiteral("[Cartwall]"), QStringLiteral("OwnWindow=on"),
        QStringLiteral("Monitor=2") });
    bool maximized = false;
    int screen = -1;
    QSize mainSize;
    ASSERT_EQ(Run([&](TMainForm* iForm) {
        QWidget* cartwall = iForm->CartwallWindow();
        ASSERT_TRUE(cartwall && cartwall->isWindow());
        ASSERT_EQ(QGuiApplication::screens().size(), 2);
        maximized = QTest::qWaitFor([&] { return cartwall->isMaximized(); }, 5000);
        // The setting counts monitors from 1 and Qt's list from 0, so Monitor=2 must give index 1.
        // A screen that is not in the list would give -1.
        screen = int(QGuiApplication::screens().indexOf(cartwall->screen()));
        // Not docked: the main window holds none of it.
        EXPECT_FALSE(iForm->isAncestorOf(cartwall));
        iForm->close();
    }),
        0);
    EXPECT_TRUE(maximized);
    EXPECT_EQ(screen, 1);
}

// The toolbar's pictures: 22 pixels, or 16 with "Use small icons"; the skin's Toolbar
// section puts the captions under them (the default), beside them (List) or away (Captions
// off), and sets their font and its colour.
TEST_F(PlayoutWindowITest, TheToolbarTakesTheOptionsIconSizeAndTheSkinsCaptions)
{
    struct TCase {
        const char* SmallIcons;
        const char* Skin;
        int IconSize;
        Qt::ToolButtonStyle Style;
        int FontSize; // 0: the window's
        const char* FontColor; // empty: the window's
    };
    // Between them the cases cover both icon sizes and the three caption styles. The last one has
    // List and Captions=off together and expects the icon alone, so switching the captions off
    // wins.
    const TCase cases[] = {
        { "off", "", 22, Qt::ToolButtonTextUnderIcon, 0, "" },
        { "on", "List=on\r\nFontSize=14\r\nFontColor=#1040a0\r\n", 16, Qt::ToolButtonTextBesideIcon,
            14, "#1040a0" },
        { "on", "List=on\r\nCaptions=off\r\n", 16, Qt::ToolButtonIconOnly, 0, "" },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "SmallIcons=" << c.SmallIcons << " " << c.Skin);
        WriteConfig(fRoot, QStringLiteral("gui"),
            { QStringLiteral("[Playlist0]"), QStringLiteral("SaveConfirmation=off"),
                QStringLiteral("[Playlist1]"), QStringLiteral("SaveConfirmation=off"),
                QStringLiteral("[MainWindow]"), QStringLiteral("CloseConfirmation=off"),
                QStringLiteral("SmallIcons=") + QLatin1String(c.SmallIcons) });
        // Both files are written again for every case, since the runs share one root folder and
        // the skin of the case before would otherwise still apply.
        testsupport::WriteFileBytes(
            fRoot + QStringLiteral("/config/skin.ini"), QByteArray("[Toolbar]\r\n") + c.Skin);
        int iconSize = 0;
        // Starts with a style that none of the cases expects, so a run that never reads the button
        // cannot pass for a match.
        Qt::ToolButtonStyle style = Qt::ToolButtonFollowStyle;
        bool pictured = false;
        int fontSize = 0;
        int windowFontSize = 0;
        QColor fontColor;
        QColor windowFontColor;
        ASSERT_EQ(Run([&](TMainForm* iForm) {
            auto* open = iForm->findChild<QToolButton*>(QStringLiteral("tbOpen"));
            ASSERT_NE(open, nullptr);
            fontSize = open->font().pointSize();
            windowFontSize = iForm->font().pointSize();
            fontColor = open->palette().color(QPalette::ButtonText);
            // The window's own font size and colour are read in the same run, as the values to
            // expect where the skin sets none; they depend on the display and cannot be written
            // down as constants.
            windowFontColor = iForm->palette().color(QPalette::ButtonText);
            iconSize = open->iconSize().width();
            style = open->toolButtonStyle();
            // Every button shown, also one whose action changed since.
            pictured = true;
            for (QToolButton* button :
                iForm->findChild<QToolBar*>(QStringLiteral("tbMain"))->findChildren<QToolButton*>())
                if (button->isVisible() && !button->objectName().isEmpty())
                    pictured = pictured && !button->icon().isNull();
            iForm->close();
        }),
            0);
        EXPECT_EQ(iconSize, c.IconSize);
        EXPECT_EQ(style, c.Style);
        EXPECT_TRUE(pictured);
        // For the second case this expects 14 points from the skin; the other two name no size and
        // must have the window's.
        EXPECT_EQ(fontSize, c.FontSize ? c.FontSize : windowFontSize);
        EXPECT_EQ(fontColor, *c.FontColor ? QColor(QLatin1String(c.FontColor)) : windowFontColor);
    }
}

} // namespace

int main(int argc, char** argv)
{
    return RunWindowedProgramTests(argc, argv);
}
