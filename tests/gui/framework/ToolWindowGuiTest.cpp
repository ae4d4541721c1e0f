/*
 * Tests screen objects from their class records through configuration, remote commands and dialogs
 * up to their look on screen. Small class records are chained by parent pointers and registered
 * with a factory stub in SetUp, so a list can create windows from the type names in its
 * configuration. The windows made are recording ones that keep the commands they receive, which
 * lets a test compare what arrived with what was sent. Dialogs are driven by finding their
 * controls by object name and calling the OK and Cancel handlers; where a dialog runs its own
 * modal loop, a timer started beforehand does the clicking.
 */
#include "../SkinnedWidgetFixture.h"

#include "gui/framework/BaseToolWindowConfigForm.h"
#include "gui/framework/BaseToolWindowForm.h"
#include "gui/framework/ColorContrast.h"
#include "gui/framework/ToolWindowAdapter.h"
#include "gui/framework/ToolWindowList.h"
#include "gui/framework/ToolWindowWrapper.h"

#include "support/FactoryStub.h"

#include "app/RemoteController.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include "core/BaseMessage.h"
#include "core/ConfigStringListList.h"
#include "core/ConfigurationIntf.h"
#include "core/ConfigIntf.h"
#include "core/StringsIntf.h"

namespace {

// A screen object that records the remote commands it is given.
class TRecordingToolWindow : public TBaseToolWindowForm {
public:
    using TBaseToolWindowForm::TBaseToolWindowForm;
    // Reached through the base class's message handling, so the text recorded is the command as it
    // looks after the remote ID was taken off.
    void DoExecuteCommand(const QString& iCommand) override { fCommands.append(iCommand); }
    // Hands the message straight to HandleMessage, with no queue or event loop in between, so the
    // effect can be checked as soon as the call returns.
    void Deliver(const QString& iType, const QVariantList& iData)
    {
        HandleMessage(TBaseMessage::New(0, iType, iData));
    }
    QStringList fCommands;
};

// Keeps the address of iParent, so the parent must outlive the result; the callers pass
// function-local statics. Create stays unset until Finish fills it in.
TToolWindowFormClass MakeClass(const char* iID, const char* iDescription,
    const TToolWindowFormClass& iParent, TToolWindowCapabilities iCapabilities)
{
    TToolWindowFormClass c;
    c.ID = QString::fromLatin1(iID);
    c.Description = QString::fromLatin1(iDescription);
    c.Parent = &iParent;
    c.OwnCapabilities = iCapabilities;
    return c;
}

// Stand-ins for the screen-object classes of the cartwall and tool-window windows.
const TToolWindowFormClass& TextClass();
const TToolWindowFormClass& TimeClass();
const TToolWindowFormClass& TalkTimerClass();
const TToolWindowFormClass& PFLClass();
const TToolWindowFormClass& CountdownClass();

// Must be given the static record itself, as the lambda keeps its address and hands it to every
// window it makes. MakeClass cannot do this, because it returns by value and the final address is
// not known there. Each call of an accessor sets Create again to an equal function, which changes
// nothing.
const TToolWindowFormClass& Finish(TToolWindowFormClass& ioClass)
{
    const TToolWindowFormClass* self = &ioClass;
    ioClass.Create = [self](QWidget* iOwner, const Ref<IInstanceData>& iInstance) {
        return new TRecordingToolWindow(iOwner, iInstance, self);
    };
    return ioClass;
}

// The record is built on the first call and then stays. Asking for a class first asks for its
// parent, so the chain is complete whatever accessor a test calls first.
const TToolWindowFormClass& TextClass()
{
    static TToolWindowFormClass c
        = MakeClass("TBaseTextToolWindowForm", "Text", TBaseToolWindowForm::BaseClass(), {});
    return Finish(c);
}
const TToolWindowFormClass& TimeClass()
{
    static TToolWindowFormClass c = MakeClass("TBaseTimeToolWindowForm", "Time", TextClass(), {});
    return Finish(c);
}
const TToolWindowFormClass& TalkTimerClass()
{
    // The full chain is TalkTimer, Time, Text, base. The capability stands at the last link, so a
    // window of this class takes remote commands while PFLPlayer does not.
    static TToolWindowFormClass c
        = MakeClass("TalkTimer", "Talk timer", TimeClass(), { twcExecuteCommand });
    return Finish(c);
}
const TToolWindowFormClass& PFLClass()
{
    static TToolWindowFormClass c
        = MakeClass("PFLPlayer", "PFL Player", TBaseToolWindowForm::BaseClass(), {});
    return Finish(c);
}
const TToolWindowFormClass& CountdownClass()
{
    // The counterpart of the talk timer: auto-hide but no remote commands, so tests can check that
    // each setting depends on its own capability.
    static TToolWindowFormClass c
        = MakeClass("PlayerCountdown", "Player countdown", TimeClass(), { twcAutoHide });
    return Finish(c);
}

class ToolWindowTest : public SkinnedWidgetTest {
protected:
    // Only the classes that a configuration names are registered. Text and Time serve as ancestors
    // and are reached through the parent pointers.
    void SetUp() override
    {
        SkinnedWidgetTest::SetUp();
        for (const TToolWindowFormClass* c : { &TalkTimerClass(), &PFLClass(), &CountdownClass() })
            fFactory.RegisterClass(
                IToolWindow::IID, Ref<IFactoryClass>(CreateToolWindowAdapter(*c).get()), 0);
        fInstance.UseFactory(&fFactory);
    }
    // The cast holds for classes that went through Finish, whose Create makes a
    // TRecordingToolWindow. The window has no parent widget, so the returned pointer is its one
    // owner.
    std::unique_ptr<TRecordingToolWindow> Window(const TToolWindowFormClass& iClass)
    {
        return std::unique_ptr<TRecordingToolWindow>(
            static_cast<TRecordingToolWindow*>(iClass.Create(nullptr, fInstance.Self())));
    }
    // The dialog works on iWindow and does not own it, so the window has to outlive the dialog. It
    // is returned without being run; the tests call OkClick and CancelClick themselves.
    std::unique_ptr<TBaseToolWindowConfigForm> Dialog(TBaseToolWindowForm* iWindow)
    {
        return std::unique_ptr<TBaseToolWindowConfigForm>(
            TBaseConfigForm::New<TBaseToolWindowConfigForm>(nullptr, iWindow, fInstance.Self()));
    }
    Ref<TToolWindowList> NewList()
    {
        return Ref<TToolWindowList>(NewObject<TToolWindowList>(fInstance.Self()));
    }
    // One inner list becomes one section, each string being a "Key=Value" line.
    static Ref<IConfigValuesList> Sections(const QList<QStringList>& iSections)
    {
        Ref<IConfigValuesList> list = TConfigStringListList::Create();
        for (const QStringList& lines : iSections)
            list->Add(Values(lines));
        return list;
    }
    // The reverse of Sections. With plain string lists a single comparison covers the number of
    // sections, the lines in them and their order.
    static QList<QStringList> Texts(const Ref<IConfigValuesList>& iList)
    {
        QList<QStringList> r;
        for (int i = 0; i < iList->GetCount(); ++i) {
            QStringList lines;
            Ref<IConfigValues> values = iList->GetItem(i);
            for (int k = 0; k < values->GetCount(); ++k)
                lines.append(values->GetItem(k));
            r.append(lines);
        }
        return r;
    }

    TFactoryStub fFactory;
};

// The remote ID is compared with the upper-cased start of the text, so only an upper-case
// ID is ever addressed; the command after it passes on trimmed and unchanged.
TEST_F(ToolWindowTest, RemoteCommandsReachTheWindowTheyName)
{
    struct TCase {
        const char* RemoteID;
        const char* Text;
        const char* Command; // null: the window is not addressed
    };
    // After the ID a blank must follow: "CLOCK12 TEXT x" starts with CLOCK1 but has a "2" there,
    // and a bare "CLOCK1" has nothing. "CLOCK1 " does have the blank and delivers an empty
    // command. An empty ID addresses nothing, even when the text begins with a blank.
    const TCase cases[] = {
        { "CLOCK1", "CLOCK1 TEXT Hello", "TEXT Hello" },
        { "CLOCK1", "clock1 TEXT Hello", "TEXT Hello" },
        { "CLOCK1", "Clock1   text  x  ", "text  x" },
        { "clock1", "clock1 TEXT Hello", nullptr },
        { "clock1", "CLOCK1 TEXT Hello", nullptr },
        { "CLOCK1", "CLOCK1", nullptr },
        { "CLOCK1", "CLOCK1 ", "" },
        { "CLOCK1", "CLOCK12 TEXT x", nullptr },
        { "CLOCK12", "CLOCK1 TEXT x", nullptr },
        { "", " TEXT x", nullptr },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.RemoteID) + " <- " + c.Text);
        // A new window for each case, so commands of an earlier case cannot be counted again.
        auto window = Window(TalkTimerClass());
        window->SetRemoteID(QString::fromLatin1(c.RemoteID));
        window->Deliver("EXECUTE", { QString::fromLatin1(c.Text) });
        // Tests the pointer and not the text: the "" of the "CLOCK1 " case is not null, so one
        // empty command is expected there, which differs from none.
        if (c.Command)
            EXPECT_EQ(window->fCommands, QStringList { QString::fromLatin1(c.Command) });
        else
            EXPECT_TRUE(window->fCommands.isEmpty()) << window->fCommands.join('|').toStdString();
    }
    auto timer = Window(TalkTimerClass());
    timer->SetRemoteID("CLOCK1");
    // The right text under another message type is ignored, and so is EXECUTE without any data.
    timer->Deliver("NOTEXECUTE", { QStringLiteral("CLOCK1 TEXT x") });
    timer->Deliver("EXECUTE", {});
    EXPECT_TRUE(timer->fCommands.isEmpty());
    // A class without the capability takes no commands, whatever its remote ID.
    auto pfl = Window(PFLClass());
    pfl->SetRemoteID("CLOCK1");
    pfl->Deliver("EXECUTE", { QStringLiteral("CLOCK1 TEXT x") });
    EXPECT_TRUE(pfl->fCommands.isEmpty());
}

TEST_F(ToolWindowTest, CapabilitiesComeFromTheClassAndItsAncestors)
{
    EXPECT_EQ(TalkTimerClass().Capabilities(), TToolWindowCapabilities { twcExecuteCommand });
    EXPECT_EQ(PFLClass().Capabilities(), TToolWindowCapabilities {});
    // Own and inherited capabilities are joined: twcAutoHide from here, twcExecuteCommand from the
    // talk timer. The record did not go through Finish, so its Create is unset; it can be queried
    // but not passed to Window.
    static TToolWindowFormClass derived
        = MakeClass("Derived", "Derived", TalkTimerClass(), { twcAutoHide });
    EXPECT_EQ(derived.Capabilities(), (TToolWindowCapabilities { twcAutoHide, twcExecuteCommand }));
    // The search goes upwards from Derived over TalkTimer and Time to Text, and does not work in
    // the other direction.
    EXPECT_TRUE(derived.InheritsFrom(TextClass()));
    EXPECT_FALSE(TextClass().InheritsFrom(derived));

    auto window = Window(TalkTimerClass());
    EXPECT_EQ(window->GetCaption(), "Talk timer");
    EXPECT_EQ(window->Position(), twcBrowserTop);
    EXPECT_FALSE(window->Active());
    EXPECT_TRUE(window->RemoteID().isEmpty());
    EXPECT_EQ(window->size(), QSize(305, 151));
    window->SetBorderWidth(4);
    window->show();
    // The border takes 4 pixels on every side: 305 - 2 * 4 = 297 wide and 151 - 2 * 4 = 143 high,
    // starting at (4, 4).
    EXPECT_EQ(window->MainPanel()->geometry(), QRect(4, 4, 297, 143));
}

// The sections of the configuration store become screen objects and come back the same,
// "Type" first, then "Enabled", then the window's keys; the older Align key overrides
// Position; AutoHide and RemoteID exist only where the class has the capability.
TEST_F(ToolWindowTest, ScreenObjectsRoundTripThroughTheConfiguration)
{
    Ref<IConfiguration> config = fInstance.GetConfig();
    // Each section has its own twist. The first has an Align that beats its Position, the second a
    // position that does not exist and two keys its class cannot use, the third an unknown type,
    // and the fourth a lower-case Position next to a lower-case Align.
    config->WriteMultiSectionValues(TToolWindowList::kConfigCategory, "ScreenObject",
        Sections({ { "Type=TalkTimer", "Position=ToolsWindowFill", "Align=Bottom", "BorderWidth=3",
                       "BorderColor=#F80", "RemoteID=CLOCK1", "AutoHide=on" },
            { "Type=PFLPlayer", "Enabled=off", "Position=Nowhere", "RemoteID=X", "AutoHide=on" },
            { "Type=NoSuchClass" },
            { "Type=PlayerCountdown", "Position=toolswindowleft", "AutoHide=on", "BorderColor=255",
                "Align=top" } }));

    Ref<TToolWindowList> list = NewList();
    list->SetConfig(
        config->ReadMultiSectionValues(TToolWindowList::kConfigCategory, "ScreenObject"));
    // The skipped section leaves no gap, so the countdown, fourth in the store, is item 2 from
    // here on. The assertion guards the indexes used below.
    ASSERT_EQ(list->GetCount(), 3) << "the unknown class is skipped";
    EXPECT_TRUE(fInstance.fLog.Lines().join('\n').contains("Error creating object NoSuchClass"))
        << fInstance.fLog.Lines().join('\n').toStdString();

    TBaseToolWindowForm* timer = list->GetItem(0)->GetForm();
    EXPECT_EQ(timer->Position(), twcBrowserBottom);
    EXPECT_EQ(timer->BorderWidth(), 3);
    // In the short form each digit is doubled: #F80 is FF, 88, 00.
    EXPECT_EQ(timer->Color(), RGBColor(0xFF, 0x88, 0x00));
    EXPECT_EQ(timer->RemoteID(), "CLOCK1");
    EXPECT_FALSE(timer->AutoHide()) << "a class without auto-hide does not read it";
    EXPECT_EQ(timer->windowTitle(), "Talk timer");
    EXPECT_EQ(list->GetItem(0)->GetCaption(), "Talk timer");
    EXPECT_FALSE(list->GetItem(1)->GetEnabled());
    // An unknown position such as "Nowhere" leaves the window at the default, twcBrowserTop.
    EXPECT_EQ(list->GetItem(1)->GetForm()->Position(), twcBrowserTop);
    EXPECT_TRUE(list->GetItem(1)->GetForm()->RemoteID().isEmpty());
    TBaseToolWindowForm* countdown = list->GetItem(2)->GetForm();
    // "toolswindowleft" is understood, but "top" is no known Align text, so it is ignored and
    // Position stands.
    EXPECT_EQ(countdown->Position(), twcToolsWindowLeft)
        << "keys without regard to case, Align exactly";
    EXPECT_TRUE(countdown->AutoHide());

    // What is written is the normal form: Align has gone into Position, defaults such as
    // Enabled=on are spelled out, and keys the class cannot use are left out. BorderColor=255
    // comes back as #FF0000, since the lowest byte of the number is red.
    const QList<QStringList> expected {
        { "Type=TalkTimer", "Enabled=on", "Position=BrowserBottom", "BorderWidth=3",
            "BorderColor=#FF8800", "RemoteID=CLOCK1" },
        { "Type=PFLPlayer", "Enabled=off", "Position=BrowserTop", "BorderWidth=0",
            "BorderColor=#000000" },
        { "Type=PlayerCountdown", "Enabled=on", "Position=ToolsWindowLeft", "BorderWidth=0",
            "BorderColor=#FF0000", "AutoHide=on" },
    };
    EXPECT_EQ(Texts(list->GetConfig()), expected);
    config->WriteMultiSectionValues(
        TToolWindowList::kConfigCategory, "ScreenObject", list->GetConfig());
    // A second list loaded from the written sections must give the same text again, so saving and
    // loading repeatedly does not alter the settings.
    Ref<TToolWindowList> again = NewList();
    again->SetConfig(
        config->ReadMultiSectionValues(TToolWindowList::kConfigCategory, "ScreenObject"));
    EXPECT_EQ(Texts(again->GetConfig()), expected);
}

// A command given to the remote controller reaches the window through its message queue.
TEST_F(ToolWindowTest, RemoteControllerCommandsArriveThroughTheQueue)
{
    fInstance.fRemoteController
        = Ref<IRemoteController>(NewObject<TRemoteController>(fInstance.Self()));
    auto timer = Window(TalkTimerClass());
    timer->SetRemoteID("CLOCK1");
    // The semicolon separates two commands. The first names another window and must be dropped, so
    // exactly one command is expected below.
    fInstance.fRemoteController->ExecuteCommand("CLOCK2 TEXT No;CLOCK1 TEXT Hello");
    // Waiting alone would not be enough: the queued message is delivered by this thread's event
    // loop, so every round of the wait has to process events.
    EXPECT_TRUE(testsupport::WaitFor([&] {
        QApplication::processEvents();
        return !timer->fCommands.isEmpty();
    }));
    EXPECT_EQ(timer->fCommands, QStringList { "TEXT Hello" });
}

// The most specific dialog that names the object's class (or an ancestor of it) wins.
TEST_F(ToolWindowTest, ConfigurationDialogsScoreByTheClassesTheyName)
{
    static const TToolWindowConfigFormClass textDialog { "TBaseTextToolWindowConfigForm",
        &BaseToolWindowConfigFormClass(), { &TextClass() } };
    // Its parent is the text dialog, so the dialogs form a chain just as the window classes do:
    // base, text, time.
    static const TToolWindowConfigFormClass timeDialog { "TBaseTimeToolWindowConfigForm",
        &textDialog, { &TimeClass() } };
    Ref<IInterface> pfl = Ref<IFactoryClass>(CreateToolWindowAdapter(PFLClass()).get())
                              ->CreateInstance(fInstance.Self());
    Ref<IInterface> timer = Ref<IFactoryClass>(CreateToolWindowAdapter(TalkTimerClass()).get())
                                ->CreateInstance(fInstance.Self());
    struct TCase {
        const TToolWindowConfigFormClass* Dialog;
        Ref<IInterface> Object;
        int Score;
    };
    // The talk timer descends from Time and Text, and its score grows by one per step down the
    // dialog chain: 1, 2, 3. PFLPlayer comes directly from the base class, so the two special
    // dialogs give 0. An object that is no screen object, and a null one, get 0 even from the base
    // dialog.
    const TCase cases[] = {
        { &BaseToolWindowConfigFormClass(), pfl, 1 },
        { &textDialog, pfl, 0 },
        { &timeDialog, pfl, 0 },
        { &BaseToolWindowConfigFormClass(), timer, 1 },
        { &textDialog, timer, 2 },
        { &timeDialog, timer, 3 },
        { &BaseToolWindowConfigFormClass(), Ref<IInterface>(CreateStrings().get()), 0 },
        { &BaseToolWindowConfigFormClass(), Ref<IInterface>(), 0 },
    };
    for (const TCase& c : cases)
        EXPECT_EQ(c.Dialog->SupportsObject(c.Object), c.Score) << c.Dialog->ID.toStdString();
}

// The dialog shows the settings the class has, and writes them into the window on OK only.
TEST_F(ToolWindowTest, ConfigurationDialogEditsTheCommonSettings)
{
    auto timer = Window(TalkTimerClass());
    timer->SetConfig(Values(
        { "Position=ToolsWindowTop", "BorderWidth=5", "BorderColor=#102030", "RemoteID=CLOCK1" }));
    {
        auto dialog = Dialog(timer.get());
        EXPECT_EQ(dialog->windowTitle(), "Talk timer");
        auto* position = dialog->findChild<QComboBox*>("cbPosition");
        ASSERT_EQ(position->count(), 7);
        EXPECT_EQ(position->itemText(6), "Tools window - middle");
        // The index is compared with the position value itself, so the entries of the combo box
        // must stay in the order of the position constants.
        EXPECT_EQ(position->currentIndex(), twcToolsWindowTop);
        // The two missing capabilities look different: without auto-hide its check box stays
        // visible but disabled, whereas without remote commands the whole group is hidden.
        EXPECT_FALSE(dialog->findChild<QCheckBox*>("cbAutoHide")->isEnabled());
        EXPECT_FALSE(dialog->findChild<QGroupBox*>("gbRemoteControl")->isHidden());
        EXPECT_EQ(dialog->findChild<QSpinBox*>("udBorderWidth")->value(), 5);
        EXPECT_EQ(dialog->findChild<QLineEdit*>("edRemoteID")->text(), "CLOCK1");
        position->setCurrentIndex(twcToolsWindowRight);
        dialog->findChild<QSpinBox*>("udBorderWidth")->setValue(7);
        dialog->findChild<QLineEdit*>("edRemoteID")->setText("clock2");
        // Cancel leaves the edited controls as they are, so the OkClick after it on the same
        // dialog still writes the new values.
        dialog->CancelClick();
        EXPECT_EQ(timer->Position(), twcToolsWindowTop) << "Cancel writes nothing";
        dialog->OkClick();
    }
    // Checked after the dialog has been destroyed, so the values must have reached the window
    // itself. The colour was not edited and has to survive the OK unchanged.
    EXPECT_EQ(timer->Position(), twcToolsWindowRight);
    EXPECT_EQ(timer->BorderWidth(), 7);
    EXPECT_EQ(timer->RemoteID(), "clock2") << "stored as typed";
    EXPECT_EQ(timer->Color(), RGBColor(0x10, 0x20, 0x30));

    // The opposite case: the class has auto-hide and no remote commands, so the check box can be
    // used and the group is hidden.
    auto countdown = Window(CountdownClass());
    countdown->SetAutoHide(true);
    auto dialog = Dialog(countdown.get());
    auto* autoHide = dialog->findChild<QCheckBox*>("cbAutoHide");
    EXPECT_TRUE(autoHide->isEnabled());
    EXPECT_TRUE(autoHide->isChecked());
    EXPECT_TRUE(dialog->findChild<QGroupBox*>("gbRemoteControl")->isHidden());
    autoHide->setChecked(false);
    dialog->OkClick();
    EXPECT_FALSE(countdown->AutoHide());
}

// Configuring an object runs the dialog of its window modally; what is no screen object
// is refused before any dialog is made.
TEST_F(ToolWindowTest, ConfigureExistingObjectEditsTheObjectsWindow)
{
    EXPECT_EQ(TBaseToolWindowConfigForm::Class().Parent, &TBaseConfigForm::Class());
    // A string list is an interface object but no screen object. The call returns false at once;
    // had it opened a dialog, nothing here would close it.
    EXPECT_FALSE(TBaseToolWindowConfigForm::ConfigureExistingObject(
        fInstance.Self(), Ref<IInterface>(CreateStrings().get())));
    Ref<IInterface> timer = Ref<IFactoryClass>(CreateToolWindowAdapter(TalkTimerClass()).get())
                                ->CreateInstance(fInstance.Self());
    EXPECT_EQ(
        TBaseConfigFormClassConfig::Of(TBaseToolWindowConfigForm::Class()).SupportsObject(timer),
        1);
    // OK has to come first. It stores "OK", and the Cancel round then types "CANCEL" and must
    // leave that value alone, which is why both rounds expect "OK" at the end.
    for (bool ok : { true, false }) {
        SCOPED_TRACE(ok);
        // The click comes while the dialog runs its own loop.
        QTimer::singleShot(0, [ok] {
            // The dialog is created inside ConfigureExistingObject, so the test has no pointer to
            // it and looks for it among the visible top-level windows.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* dialog = dynamic_cast<TBaseToolWindowConfigForm*>(w);
                    dialog && dialog->isVisible()) {
                    dialog->findChild<QLineEdit*>("edRemoteID")->setText(ok ? "OK" : "CANCEL");
                    ok ? dialog->OkClick() : dialog->CancelClick();
                }
        });
        // Blocks until the timer's click closes the dialog, so the timer must be started before
        // this call. The result tells OK from Cancel.
        EXPECT_EQ(TBaseToolWindowConfigForm::ConfigureExistingObject(fInstance.Self(), timer), ok);
        EXPECT_EQ(Supports<IToolWindow>(timer)->GetForm()->RemoteID(), "OK");
    }
}

TEST(ToolWindowAlignmentTest, AlignmentTexts)
{
    // The vertical part of the alignment does not affect the text.
    EXPECT_EQ(AlignmentToText(Qt::AlignRight | Qt::AlignVCenter), "Right");
    EXPECT_EQ(AlignmentToText(Qt::AlignHCenter), "Center");
    EXPECT_EQ(AlignmentToText(Qt::AlignLeft), "Left");
    EXPECT_EQ(TextToAlignment("Center", Qt::AlignLeft), Qt::AlignHCenter);
    // The text is compared with regard to case. "center" is not known, so the fallback given as
    // second argument is returned.
    EXPECT_EQ(TextToAlignment("center", Qt::AlignRight), Qt::AlignRight);
}

} // namespace

// A screen object shown while the mode switches: its main panel takes the new window
// colour, so its text stays readable, and its frame keeps the colour it was given.
TEST_F(ToolWindowTest, AShownScreenObjectFollowsALiveSwitchOfTheMode)
{
    auto window = Window(TextClass());
    window->SetColor(RGBColor(0xC0, 0x20, 0x20));
    window->SetBorderWidth(6);
    auto* label = new QLabel(QStringLiteral("ON AIR"), window->MainPanel());
    window->show();
    QApplication::processEvents();
    // Dark comes twice, so the switch is tested from light to dark and from dark to light with the
    // window shown.
    for (TSkinMode mode : { smDark, smLight, smDark }) {
        SCOPED_TRACE(int(mode));
        SkinManager()->SetMode(mode);
        // Lets the widgets handle the events of the switch before their palettes are read.
        QApplication::processEvents();
        const QColor panel = window->MainPanel()->palette().color(QPalette::Window);
        EXPECT_EQ(panel, QApplication::palette().color(QPalette::Window));
        // The label sets no colour of its own, so this checks that text and panel change together;
        // if one kept its old colour, the contrast would collapse.
        EXPECT_GE(ContrastRatio(label->palette().color(QPalette::WindowText), panel), 4.5);
        EXPECT_EQ(window->palette().color(QPalette::Window), QColor(0xC0, 0x20, 0x20));
    }
    // The skin manager is shared beyond this test, and the loop ends in dark mode.
    SkinManager()->SetMode(smLight);
}

// The border colour's dialog offers the seven default custom colours, red first.
TEST_F(ToolWindowTest, TheBorderColourDialogOffersTheDefaultCustomColours)
{
    // Qt keeps the custom colours for the whole process. Painting them all white first makes sure
    // that the colours found later were set by this dialog and not left by an earlier one.
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        QColorDialog::setCustomColor(i, Qt::white);
    auto window = Window(TalkTimerClass());
    auto dialog = Dialog(window.get());
    QList<QColor> offered;
    // click() below does not return while the colour dialog is open, so the timer has to inspect
    // and close it from inside that modal loop. It repeats because the dialog may not be there at
    // the first tick.
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, qApp, [&, timer] {
        auto* colors = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        if (!colors)
            return;
        // Stopped before anything else so that no further tick adds colours again. The timer is in
        // the middle of its own signal, hence deleteLater instead of delete.
        timer->stop();
        timer->deleteLater();
        // Reads one colour more than the seven defaults: the eighth must still be white, which
        // shows that the dialog sets no more than seven.
        for (int i = 0; i < 8; ++i)
            offered.append(QColorDialog::customColor(i));
        // Ends the modal loop, which lets click() return; offered is complete by then.
        colors->reject();
    });
    timer->start(10);
    dialog->findChild<QPushButton*>("btnSelectBorderColor")->click();
    const QList<QColor> expected { QColor(0xE7, 0x4C, 0x3C), QColor(0xE6, 0x7E, 0x22),
        QColor(0xF1, 0xC4, 0x0F), QColor(0x2E, 0xCC, 0x71), QColor(0x1A, 0xBC, 0x9C),
        QColor(0x34, 0x98, 0xDB), QColor(0x9B, 0x59, 0xB6), QColor(Qt::white) };
    EXPECT_EQ(offered, expected);
}
