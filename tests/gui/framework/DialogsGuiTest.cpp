// The common dialogs driven as a user would: keys and clicks on the offscreen platform.

#include "../GuiApplication.h"

#include "gui/framework/AboutForm.h"
#include "gui/framework/AdjustTimeForm.h"
#include "gui/framework/CheckListPopupMenu.h"
#include "gui/framework/InputQueryHistoryForm.h"
#include "gui/framework/MessageDialogs.h"
#include "gui/framework/SelectItemsForm.h"
#include "gui/framework/SignInForm.h"
#include "gui/framework/Translations.h"

#include "core/ConfigurationIntf.h"
#include "core/SystemRoutines.h"
#include "core/StringsIntf.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs iAct on the modal window once it is up (polled by a timer, within a generous
// limit), while the caller's modal call runs its loop.
void WhenModal(std::function<void(QWidget*)> iAct)
{
    // The timer belongs to the application and not to this function, which returns before the
    // modal call starts. It deletes itself when it is done.
    auto* timer = new QTimer(qApp);
    // Shared, because the count has to survive from one tick to the next after this function has
    // returned.
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, qApp, [timer, tries, iAct] {
        QWidget* modal = QApplication::activeModalWidget();
        // The count rises only while there is no visible modal window. At 10 milliseconds a tick,
        // 3000 tries are about 30 seconds; after that the polling ends, and iAct is not run if
        // there is no modal window at all.
        if ((!modal || !modal->isVisible()) && ++*tries < 3000)
            return;
        // Stopped before iAct runs, since iAct handles events and a further tick would run it
        // twice.
        timer->stop();
        timer->deleteLater();
        if (modal)
            iAct(modal);
    });
    timer->start(10);
}

// Compares without the ampersands that mark shortcut keys. The text is a copy, so the button keeps
// its own. Gives null if no button matches.
QPushButton* ButtonWithText(QWidget* iWindow, const QString& iText)
{
    for (QPushButton* b : iWindow->findChildren<QPushButton*>())
        if (b->text().remove('&') == iText)
            return b;
    return nullptr;
}

class DialogsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureWidgetApplication(); }

    // Reads the entries in their stored order, so the first element is the one the input dialog
    // treats as the latest.
    QStringList History(const QString& iSection)
    {
        QStringList r;
        Ref<IStrings> items = fInstance.GetConfig()->ReadSectionItems("preferences", iSection);
        for (int i = 0; i < items->GetCount(); ++i)
            r.append(items->GetItem(i));
        return r;
    }
    // Writes to the section that History reads and the dialog uses, so a test can start from a
    // known list.
    void SetHistory(const QString& iSection, const QStringList& iItems)
    {
        Ref<IStrings> items = CreateStrings();
        items->AddStringArray(iItems);
        fInstance.GetConfig()->WriteSectionItems("preferences", iSection, items);
    }

    // Holds the configuration for the histories, and the folder and log that the sign-in test
    // searches for the password.
    TGuiModuleInstance fInstance;
};

struct TBoxCase {
    const char* Name;
    // Returns int so that one table covers both kinds of answer: 0 or 1 from the yes/no and
    // OK/Cancel questions, and the button's value from those with three buttons.
    std::function<int()> Ask;
    Qt::Key Key;
    int Expected;
    const char* Caption;
};

TEST_F(DialogsTest, MessageBoxesAnswerWithTheirDefaultButtons)
{
    // Return takes the default button, so the same question gives 0 or 1 depending on its second
    // argument. Escape always refuses: with yes as the default, Return gives 1 but Escape gives 0.
    const TBoxCase cases[] = {
        { "yes/no, default no", [] { return int(ConfirmYesNo("Delete?", false)); }, Qt::Key_Return,
            0, "Confirmation" },
        { "yes/no, default yes", [] { return int(ConfirmYesNo("Delete?", true)); }, Qt::Key_Return,
            1, "Confirmation" },
        { "yes/no, escape", [] { return int(ConfirmYesNo("Delete?", true)); }, Qt::Key_Escape, 0,
            "Confirmation" },
        { "ok/cancel, default cancel", [] { return int(ConfirmOKCancel("Go?", false)); },
            Qt::Key_Return, 0, "Confirmation" },
        { "ok/cancel, default ok", [] { return int(ConfirmOKCancel("Go?", true)); }, Qt::Key_Return,
            1, "Confirmation" },
        { "yes/no/cancel", [] { return int(ConfirmYesNoCancel("Save?")); }, Qt::Key_Return,
            QMessageBox::Yes, "Confirmation" },
        { "yes/no/cancel, escape", [] { return int(ConfirmYesNoCancel("Save?")); }, Qt::Key_Escape,
            QMessageBox::Cancel, "Confirmation" },
        { "abort/retry/ignore", [] { return int(AskAbortRetryIgnore("Disk full", "")); },
            Qt::Key_Return, QMessageBox::Abort, "Warning" },
        { "abort/retry/ignore, captioned",
            [] { return int(AskAbortRetryIgnore("Disk full", "Recorder")); }, Qt::Key_Return,
            QMessageBox::Abort, "Recorder" },
    };
    for (const TBoxCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QString caption;
        bool onTop = false;
        // Has to be arranged before Ask, which blocks until the box is closed. The captured
        // variables are still alive then, because the box closes within this round.
        WhenModal([&](QWidget* iBox) {
            caption = iBox->windowTitle();
            onTop = iBox->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            // The key comes last, because it closes the box and the title and flags have to be
            // read before that.
            QTest::keyClick(iBox, c.Key);
        });
        EXPECT_EQ(c.Ask(), c.Expected);
        EXPECT_EQ(caption, c.Caption);
        EXPECT_TRUE(onTop);
    }
}

TEST_F(DialogsTest, TheChoiceDialogFocusesTheDefaultAndAnswersTheIndex)
{
    // TaskDialogChoice is given no caption, so the box should carry the application's display
    // name.
    QApplication::setApplicationDisplayName("Quorvane");
    QString focused;
    QString title;
    WhenModal([&](QWidget* iBox) {
        title = iBox->windowTitle();
        if (auto* b = qobject_cast<QMessageBox*>(iBox)->defaultButton())
            focused = b->text();
        // C is the default, so clicking B shows that the answer is the index of the clicked
        // button, here 1.
        ButtonWithText(iBox, "B")->click();
    });
    EXPECT_EQ(
        TaskDialogChoice("Pick one", "Three ways", { "A", "B", "C" }, QMessageBox::Question, 2), 1);
    EXPECT_EQ(focused, "C");
    EXPECT_EQ(title, "Quorvane");

    // Return presses the default button, so this time the answer is the default's own index, 2.
    WhenModal([](QWidget* iBox) { QTest::keyClick(iBox, Qt::Key_Return); });
    EXPECT_EQ(TaskDialogChoice("Pick one", "", { "A", "B", "C" }, QMessageBox::Question, 2), 2);
}

TEST_F(DialogsTest, SelectItemsResetsToTheChecksTheCallerSet)
{
    TSelectItemsForm form(nullptr);
    EXPECT_EQ(form.windowTitle(), "Select Items");
    form.SetItems({ "Title", "Artist", "Duration" });
    // Comes after SetItems, since the index refers to the list just filled. The checks set this
    // way are the state that Reset selection goes back to.
    form.SetSelected(1, true);
    // Only the enabled flag is taken away and the others are kept, so the entry can still carry a
    // check mark.
    form.clbItems->item(2)->setFlags(form.clbItems->item(2)->flags() & ~Qt::ItemIsEnabled);
    TCheckListPopupMenu* menu = TCheckListPopupMenu::Of(form.clbItems);
    ASSERT_TRUE(menu);
    QStringList captions;
    for (QAction* a : menu->actions())
        captions.append(a->text());
    EXPECT_EQ(captions, (QStringList { "Select all", "Select none", "Reset selection" }));
    // Attached after the preparation, so that it counts the menu commands alone.
    QSignalSpy changes(menu, &TCheckListPopupMenu::SelectionChanged);

    menu->SelectAllAction()->trigger();
    EXPECT_TRUE(form.GetSelected(0) && form.GetSelected(1) && form.GetSelected(2))
        << "disabled entries are checked too";
    // Select all has checked all three entries. The reset has to clear the first and third again
    // and leave just Artist checked.
    menu->RestoreAction()->trigger();
    EXPECT_FALSE(form.GetSelected(0));
    EXPECT_TRUE(form.GetSelected(1));
    EXPECT_FALSE(form.GetSelected(2));
    menu->SelectNoneAction()->trigger();
    EXPECT_FALSE(form.GetSelected(1));
    // One signal for each of the three commands, however many entries a command changes.
    EXPECT_EQ(changes.count(), 3);

    // OK is the default button: Enter accepts.
    WhenModal([&](QWidget* iWindow) {
        form.clbItems->item(0)->setCheckState(Qt::Checked);
        QTest::keyClick(iWindow, Qt::Key_Return);
    });
    EXPECT_EQ(form.exec(), QDialog::Accepted);
    EXPECT_TRUE(form.GetSelected(0));
    // The same form is run a second time, and its earlier acceptance must not carry over into the
    // new result.
    WhenModal([](QWidget* iWindow) { QTest::keyClick(iWindow, Qt::Key_Escape); });
    EXPECT_EQ(form.exec(), QDialog::Rejected);
}

TEST_F(DialogsTest, AnEnteredValueMovesToTheTopOfTheHistory)
{
    SetHistory("StreamURLs", { "http://a", "http://b", "http://c", "http://d" });
    QString value;
    QString shown;
    QString prompt;
    QString caption;
    WhenModal([&](QWidget* iWindow) {
        // The cast relies on the input dialog being the only modal window while the call below
        // runs.
        auto* form = static_cast<TInputQueryHistoryForm*>(iWindow);
        shown = form->cbValue->currentText();
        prompt = form->lblPrompt->text();
        caption = form->windowTitle();
        // The box already offers the latest entry; without clearing it, the typed address would be
        // added to that text.
        form->cbValue->lineEdit()->clear();
        QTest::keyClicks(form->cbValue->lineEdit(), "http://c");
        QTest::keyClick(form->cbValue->lineEdit(), Qt::Key_Return);
    });
    EXPECT_TRUE(
        InputQueryWithHistory(fInstance.Self(), "StreamURLs", "New Stream", value, "Enter URL"));
    EXPECT_EQ(shown, "http://a") << "without a default the latest entry is offered";
    // The dialog adds the colon itself, so callers pass the prompt without one.
    EXPECT_EQ(prompt, "Enter URL:");
    EXPECT_EQ(caption, "New Stream");
    EXPECT_EQ(value, "http://c");
    // The third entry moves to the front instead of being added again: a, b, c, d becomes c, a, b,
    // d and the length stays 4.
    EXPECT_EQ(
        History("StreamURLs"), (QStringList { "http://c", "http://a", "http://b", "http://d" }));

    // A new value goes on top, the default is offered; Cancel leaves the value.
    value = "http://e";
    WhenModal([&](QWidget* iWindow) {
        shown = static_cast<TInputQueryHistoryForm*>(iWindow)->cbValue->currentText();
        QTest::mouseClick(static_cast<TInputQueryHistoryForm*>(iWindow)->btnOk, Qt::LeftButton);
    });
    EXPECT_TRUE(
        InputQueryWithHistory(fInstance.Self(), "StreamURLs", "New Stream", value, "Enter URL"));
    EXPECT_EQ(shown, "http://e");
    // The value was not in the list, so this time the history grows from 4 to 5.
    EXPECT_EQ(History("StreamURLs").size(), 5);
    EXPECT_EQ(History("StreamURLs").front(), "http://e");

    // Set to a text that is in no history, so a change by the cancelled dialog would show.
    value = "kept";
    WhenModal([](QWidget* iWindow) { QTest::keyClick(iWindow, Qt::Key_Escape); });
    EXPECT_FALSE(
        InputQueryWithHistory(fInstance.Self(), "StreamURLs", "New Stream", value, "Enter URL"));
    EXPECT_EQ(value, "kept");

    // An empty value is an answer, and leaves the history alone.
    const QStringList before = History("StreamURLs");
    value.clear();
    WhenModal([](QWidget* iWindow) {
        auto* form = static_cast<TInputQueryHistoryForm*>(iWindow);
        // Needed because a call without a default offers the latest entry, and OK would then
        // return that one.
        form->cbValue->setEditText(QString());
        QTest::mouseClick(form->btnOk, Qt::LeftButton);
    });
    // The result says only that the user confirmed. A caller that needs a text has to check for an
    // empty value itself.
    EXPECT_TRUE(
        InputQueryWithHistory(fInstance.Self(), "StreamURLs", "New Stream", value, "Enter URL"));
    EXPECT_TRUE(value.isEmpty());
    EXPECT_EQ(History("StreamURLs"), before);
}

TEST_F(DialogsTest, SignInReturnsTheEntriesAndKeepsThePasswordToItself)
{
    const QString secret = "s3cr3t-Pa55";
    {
        // The form lives in an inner block, so it is destroyed before the search below, which then
        // also covers anything written while it closes.
        TSignInForm form(nullptr);
        EXPECT_EQ(form.windowTitle(), "Sign In");
        EXPECT_EQ(form.edPassword->echoMode(), QLineEdit::Password);
        WhenModal([&](QWidget*) {
            QTest::keyClicks(form.edUser, "editor");
            QTest::keyClicks(form.edPassword, secret);
            QTest::keyClick(form.edPassword, Qt::Key_Return);
        });
        ASSERT_EQ(form.exec(), QDialog::Accepted);
        EXPECT_EQ(form.GetUser(), "editor");
        EXPECT_EQ(form.GetPassword(), secret);

        // Fills the field again, so that its being empty afterwards can only come from the
        // cancelled run.
        form.SetPassword(secret);
        WhenModal([](QWidget* iWindow) { QTest::keyClick(iWindow, Qt::Key_Escape); });
        EXPECT_EQ(form.exec(), QDialog::Rejected);
        EXPECT_TRUE(form.GetPassword().isEmpty()) << "Cancel forgets the password";
    }
    // Nothing of it reached the configuration or the log.
    QDirIterator it(fInstance.fRoot.Path(), QDir::Files, QDirIterator::Subdirectories);
    // Goes through every file below the instance's folder, subfolders included, and looks for the
    // password as UTF-8 bytes, whatever the kind of file.
    while (it.hasNext()) {
        const QString file = it.next();
        EXPECT_FALSE(testsupport::ReadFileBytes(file).contains(secret.toUtf8()))
            << file.toStdString();
    }
    for (const QString& line : fInstance.fLog.Lines())
        EXPECT_FALSE(line.contains(secret));
}

} // namespace

namespace {

// The computer's clock stands still at 12:00 on a day in 2026; the instance keeps its
// correction as the program does.
class TClockInstance : public TGuiInstance {
public:
    TDateTime GetTimeCorrection() override { return fCorrection; }
    void SetTimeCorrection(TDateTime iValue) override { fCorrection = iValue; }
    // The program's time is the computer's time plus the correction, so the correction for a
    // chosen time is that time minus kComputer.
    TDateTime FakeNow() override { return kComputer + fCorrection; }

    // The value counts days, with the time of day as the fraction. A correction of 0.25, or six
    // hours, gives 46375.75, which is 18:00 on the same day.
    static constexpr TDateTime kComputer = 46375.5;
    TDateTime fCorrection = 0;
};

} // namespace

// The about box names the version with release and build, the build stamp's date (not the
// program file's), and the libraries among its credits; Escape closes it.
TEST(AboutFormTest, ShowsVersionDateAndCreditsAndClosesOnEscape)
{
    EnsureWidgetApplication();
    // Version and build date are settings of the whole process and have to be in place before the
    // form is built.
    SetProgramVersion(4, 2, 7, 1234);
    SetProgramBuildDate(QStringLiteral("2026-03-01 10:20:30"));
    TAboutForm form(nullptr);
    // Cleared at once so that the date does not reach other tests. The label still shows it,
    // because the form took the text during construction.
    SetProgramBuildDate(QString());
    EXPECT_EQ(form.VersionLabel()->text(), QStringLiteral("Version 4.2.7 Build 1234"));
    EXPECT_EQ(form.BuildDateLabel()->text(), QStringLiteral("2026-03-01 10:20:30"));
    // Only the start of the line is compared, so the rest of the credit may change freely.
    EXPECT_FALSE(
        form.Credits()->findItems(QStringLiteral("* Qt - "), Qt::MatchStartsWith).isEmpty());
    form.show();
    // Without waiting until the window is really on screen, the final check could pass although
    // Escape did nothing.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
}

// The Localization page lists the header lines of the catalogue in use, which name its
// translators; without a catalogue it is empty.
TEST(AboutFormTest, TheLocalizationPageNamesTheTranslatorsOfTheCatalogueInUse)
{
    EnsureWidgetApplication();
    testsupport::TempDir dir;
    const QString mo = dir.File(QStringLiteral("de.mo"));
    // In a gettext catalogue the entry with the empty msgid is the header, and its text holds the
    // lines this page lists. The last string is split because a hexadecimal escape takes in every
    // hexadecimal digit that follows, so the e after it would be read as part of the escape.
    ASSERT_TRUE(testsupport::CompileCatalogue(
        "msgid \"\"\nmsgstr \"\"\n\"Last-Translator: Ana Weber <ana@example.org>\\n\"\n"
        "\"Language-Team: German\\n\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
        "msgid \"Close\"\nmsgstr \"Schlie\xc3\x9f"
        "en\"\n",
        mo));
    {
        TAboutForm english(nullptr);
        EXPECT_EQ(english.Localization()->count(), 0);
    }
    // The catalogue counts for the whole process until it is cleared, so the form built before
    // this line stays empty and the one built after it has the header lines.
    ASSERT_TRUE(LoadTranslationCatalogue(mo));
    QStringList lines;
    {
        TAboutForm form(nullptr);
        for (int i = 0; i < form.Localization()->count(); ++i)
            lines.append(form.Localization()->item(i)->text());
    }
    // An empty text is never looked up as the header.
    EXPECT_EQ(CatalogueText(QString()), QString());
    // Comes before the comparison, which works on copied texts, so the catalogue is gone by the
    // time the lines are checked.
    ClearTranslationCatalogue();
    EXPECT_EQ(lines,
        QStringList({ "Last-Translator: Ana Weber <ana@example.org>", "Language-Team: German",
            "Content-Type: text/plain; charset=UTF-8" }));
}

TEST(AdjustTimeFormTest, SetMakesTheChosenTimeTheProgramsNowAndResetClearsIt)
{
    EnsureWidgetApplication();
    TClockInstance instance;
    instance.fCorrection = 0.25;
    struct TCase {
        const char* Name;
        int DaysAhead;
        bool Reset;
        TDateTime Expected;
    };
    // The correction starts at 0.25. Unchanged pickers give 46375.75 - 46375.5 = 0.25 again, a day
    // ahead gives 1.25, and the reset gives 0 whatever the pickers show.
    for (const TCase c : { TCase { "unchanged pickers keep the correction", 0, false, 0.25 },
             TCase { "a day ahead", 1, false, 1.25 }, TCase { "reset", 0, true, 0 } }) {
        SCOPED_TRACE(c.Name);
        TAdjustTimeForm form(nullptr, instance.Self());
        // Both pickers start at the program's time, 18:00.
        EXPECT_EQ(form.TimeEdit()->time(), QTime(18, 0));
        form.DateEdit()->setDate(form.DateEdit()->date().addDays(c.DaysAhead));
        if (c.Reset)
            form.Reset();
        else
            form.Set();
        // Set and Reset close the form with acceptance themselves, so the result can be read
        // although the form was never run modally.
        EXPECT_EQ(form.result(), QDialog::Accepted);
        // One second is allowed as a difference, since a day has 86400 seconds and the time passes
        // through the pickers and a floating-point fraction.
        EXPECT_NEAR(instance.fCorrection, c.Expected, 1.0 / 86400);
        // Puts the starting value back, because the next round's form has to open at 18:00 again.
        instance.fCorrection = 0.25;
    }
    // Cancel leaves it.
    TAdjustTimeForm form(nullptr, instance.Self());
    // Uses the real button, found by its object name. The correction can be compared exactly
    // afterwards, since Cancel must not write it at all.
    form.findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(instance.fCorrection, 0.25);
}
