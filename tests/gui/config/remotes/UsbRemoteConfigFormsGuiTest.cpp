// The joystick and experiment-board dialogs on real remotes: the joystick's device list
// (with the test's own backend) and its command table a row per button, a device that is
// not attached kept; the board's address, interval and input commands.

#include "../../ConfigGuiFixture.h"

#include "gui/config/remotes/JoystickRemoteConfigForm.h"
#include "gui/config/remotes/K8055RemoteConfigForm.h"

#include "remotes/JoystickTestSupport.h"

#include "remotes/JoystickRemote.h"
#include "remotes/K8055Remote.h"

#include "app/CommandList.h"

#include <QComboBox>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <memory>

namespace {

// The tests open the joystick and board dialogs through the Open helper, edit them and read the
// remote back after OkClick. Joysticks come from a fake backend that is set for the whole remote
// class, so the fixture installs it before a form exists and removes it at the end. The number of
// visible command rows follows the chosen device, while the table behind them keeps its full size.
// Commands in hidden rows must therefore survive saving.
class TUsbFormInstance : public TConfigGuiInstance {
public:
    Ref<IStrings> GetCommandList() override
    {
        const std::int32_t players[] = { 2 };
        return CreateCommandList(1, players);
    }
};

class UsbRemoteConfigFormsGuiTest : public ::testing::Test {
protected:
    UsbRemoteConfigFormsGuiTest()
    {
        EnsureWidgetApplication();
        const auto backend = std::make_shared<joysticktest::TFakeJoystickBackend>();
        // Two devices share the name "Pad" but differ in button count, 12 and 4, so the list has
        // to tell them apart and the row count shows which one is chosen. A count of 0, as for
        // "Stick", stands for not known.
        backend->Add(QStringLiteral("0003:046D:C216/usb-1"), QStringLiteral("Pad"), 12);
        backend->Add(QStringLiteral("0003:046D:C216/usb-2"), QStringLiteral("Pad"), 4);
        backend->Add(QStringLiteral("0003:044F:B10A/usb-3"), QStringLiteral("Stick"), 0);
        TJoystickRemote::SetBackend(backend);
    }
    // The backend is static, so without this the fake devices would remain for tests that run
    // later.
    ~UsbRemoteConfigFormsGuiTest() override { TJoystickRemote::SetBackend(nullptr); }

    // R is the concrete remote class and F its form. The remote is handed over as IRemote, and the
    // caller owns the form that is returned.
    template <class F, class R> std::unique_ptr<F> Open(const Ref<R>& iRemote)
    {
        std::unique_ptr<F> form(TBaseConfigForm::New<F>(nullptr, fInstance.Self(),
            Ref<IInterface>(static_cast<IRemote*>(iRemote.get())), nullptr));
        form->show();
        return form;
    }
    static QStringList Items(QComboBox* iBox)
    {
        QStringList items;
        for (int i = 0; i < iBox->count(); ++i)
            items.append(iBox->itemText(i));
        return items;
    }

    TUsbFormInstance fInstance;
};

} // namespace

TEST_F(UsbRemoteConfigFormsGuiTest, TheJoystickDialogShowsARowPerButtonOfTheDevice)
{
    Ref<TJoystickRemote> remote(NewObject<TJoystickRemote>(fInstance.Self()));
    TJoystickRemoteConfigData data;
    // The initializer gives Up first and then Down, while the table shows Down in column 1 and Up
    // in column 2. That is why START is expected before STOP below.
    data.Commands[2] = { QStringLiteral("PLAYER 1-1 STOP"), QStringLiteral("PLAYER 1-1 START") };
    // Button 200 lies far beyond the four buttons of the chosen device; its command must be kept
    // although its row is hidden.
    data.Commands[200].Down = QStringLiteral("AUTOMATION 1 ON");
    remote->SetConfigData(data);
    remote->SetGUID(QStringLiteral("0003:046D:C216/usb-2"));
    auto form = Open<TJoystickRemoteConfigForm>(remote);
    EXPECT_EQ(form->windowTitle(), "Joystick/Gamepad Configuration");
    EXPECT_EQ(form->pcMain->count(), 2); // "General" and the hidden "Players"
    EXPECT_EQ(form->pcMain->tabText(0), "General");
    // The ID is appended where a name occurs twice; the single "Stick" is listed by name alone.
    // Entry 0 is not a device, so "usb-2" is at index 2.
    EXPECT_EQ(Items(form->cbJoystick),
        QStringList({ "(First available device)", "Pad 0003:046D:C216/usb-1",
            "Pad 0003:046D:C216/usb-2", "Stick" }));
    EXPECT_EQ(form->cbJoystick->currentIndex(), 2);
    EXPECT_EQ(form->VisibleRows(), 4);
    EXPECT_EQ(form->tvCommands->item(2, 0)->text(), "3");
    EXPECT_EQ(form->tvCommands->item(2, 1)->text(), "PLAYER 1-1 START");
    EXPECT_EQ(form->tvCommands->item(2, 2)->text(), "PLAYER 1-1 STOP");

    // The first device has 12 buttons; one whose count is not known, and the first
    // available one, show every row.
    form->cbJoystick->setCurrentIndex(1);
    EXPECT_EQ(form->VisibleRows(), 12);
    form->cbJoystick->setCurrentIndex(3);
    EXPECT_EQ(form->VisibleRows(), 256);
    form->cbJoystick->setCurrentIndex(0);
    EXPECT_EQ(form->VisibleRows(), 256);
    // Showing all rows reveals the command of the hidden row, so changing the device did not clear
    // it.
    EXPECT_EQ(form->tvCommands->item(200, 1)->text(), "AUTOMATION 1 ON");

    // Choosing a cell opens its editor, with the command templates; OK ends it.
    form->cbJoystick->setCurrentIndex(1);
    form->tvCommands->setCurrentCell(5, 2);
    QComboBox* box = nullptr;
    // The editor opens from the event loop. qWaitFor serves events until the box is found or its
    // time limit is reached.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        box = qobject_cast<QComboBox*>(
            form->tvCommands->indexWidget(form->tvCommands->model()->index(5, 2)));
        return box != nullptr;
    }));
    EXPECT_GE(box->findText(QStringLiteral("PLAYER 1-2 STOP")), 0);
    box->setEditText(QStringLiteral("PLAYER 1-2 STOP"));
    form->OkClick();
    data.Commands[5].Up = QStringLiteral("PLAYER 1-2 STOP");
    // At this moment 12 rows are visible, and the command of button 200 must still be in the saved
    // data.
    EXPECT_EQ(remote->GetConfigData(), data);
    EXPECT_EQ(remote->GetGUID(), "0003:046D:C216/usb-1");
}

TEST_F(UsbRemoteConfigFormsGuiTest, AJoystickThatIsNotAttachedIsKept)
{
    Ref<TJoystickRemote> remote(NewObject<TJoystickRemote>(fInstance.Self()));
    remote->SetGUID(QStringLiteral("0003:0001:0002/usb-9"));
    auto form = Open<TJoystickRemoteConfigForm>(remote);
    // An unknown ID gets an entry of its own. Falling back to entry 0 would lose the stored device
    // on the next OK.
    EXPECT_EQ(form->cbJoystick->currentText(), "(not attached) 0003:0001:0002/usb-9");
    // The button count of a device that is not there is unknown, so all 256 rows are shown.
    EXPECT_EQ(form->VisibleRows(), 256);
    form->OkClick();
    EXPECT_EQ(remote->GetGUID(), "0003:0001:0002/usb-9");

    // The first available device stores no ID.
    form = Open<TJoystickRemoteConfigForm>(remote);
    form->cbJoystick->setCurrentIndex(0);
    form->OkClick();
    EXPECT_EQ(remote->GetGUID(), "");
}

TEST_F(UsbRemoteConfigFormsGuiTest, TheBoardDialogEditsAddressIntervalAndInputCommands)
{
    Ref<TK8055Remote> remote(NewObject<TK8055Remote>(fInstance.Self()));
    remote->SetDeviceAddress(2);
    remote->SetUpdateInterval(20);
    TK8055RemoteConfigData data;
    // Here Off comes first and On second. The two are shown in separate tables, both with the
    // command in column 1.
    data.Commands[1] = { QStringLiteral("PLAYER 1-1 STOP"), QStringLiteral("PLAYER 1-1 START") };
    remote->SetConfigData(data);
    auto form = Open<TK8055RemoteConfigForm>(remote);
    EXPECT_EQ(form->windowTitle(), "Configure K8055 Remote");
    EXPECT_EQ(form->pcMain->tabText(0), "Device");
    EXPECT_EQ(form->pcMain->tabText(1), "Commands");
    EXPECT_EQ(form->edDeviceAddress->value(), 2);
    EXPECT_EQ(form->edDeviceAddress->maximum(), 3);
    EXPECT_EQ(form->edUpdateInterval->value(), 20);
    ASSERT_EQ(form->vlePortOn->rowCount(), 5);
    EXPECT_EQ(form->vlePortOn->item(4, 0)->text(), "Input 5");
    EXPECT_EQ(form->vlePortOn->item(1, 1)->text(), "PLAYER 1-1 START");
    EXPECT_EQ(form->vlePortOff->item(1, 1)->text(), "PLAYER 1-1 STOP");

    form->edDeviceAddress->setValue(1);
    // An interval of 0 is accepted by the box and must be saved as 0, not replaced by a default.
    form->edUpdateInterval->setValue(0);
    form->pcMain->setCurrentWidget(form->tsCommands);
    form->vlePortOff->setCurrentCell(4, 1);
    // The editor is opened directly and left open, so OkClick has to commit its text to the Off
    // command of input 5.
    form->vlePortOff->editItem(form->vlePortOff->item(4, 1));
    auto* box = qobject_cast<QComboBox*>(
        form->vlePortOff->indexWidget(form->vlePortOff->model()->index(4, 1)));
    ASSERT_NE(box, nullptr);
    box->setEditText(QStringLiteral("AUTOMATION 1 OFF"));
    form->OkClick();
    data.Commands[4].Off = QStringLiteral("AUTOMATION 1 OFF");
    // The pair set for input 2 must be unchanged beside the new command.
    EXPECT_EQ(remote->GetConfigData(), data);
    EXPECT_EQ(remote->GetDeviceAddress(), 1);
    EXPECT_EQ(remote->GetUpdateInterval(), 0);
}
