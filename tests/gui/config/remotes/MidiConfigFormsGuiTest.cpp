// The MIDI remote's dialogs on a real MIDI module over a stand-in of the sequencer's ports
// (this machine has none): the command dialog's fields, the port choice, the monitor that
// holds the port while it runs, learning a command from a monitored note-on, and the
// dialog of a running remote.

#include "../../ConfigGuiFixture.h"

#include "gui/config/remotes/MidiCommandConfigForm.h"
#include "gui/config/remotes/MidiRemoteConfigForm.h"
#include "gui/framework/MessageDialogs.h"
#include "remotes/MidiTestSupport.h"

#include "remotes/MidiCommand.h"
#include "remotes/MidiModule.h"
#include "remotes/MidiRemote.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTreeWidget>

#include <memory>

namespace {

// Each test opens a dialog over a MIDI command or remote, and monitored messages are sent through
// the fake input into the module. From there they reach the dialog's monitor list by way of the
// event loop, so the tests wait for rows to appear. The port's user count in the module shows who
// holds it: the monitor, or the remote when it is active. Teardown has an order: the remote is
// deactivated and released before the module is finalized.
class MidiConfigFormsGuiTest : public ::testing::Test {
protected:
    MidiConfigFormsGuiTest()
    {
        EnsureWidgetApplication();
        auto input = std::make_unique<miditest::TFakeMidiInput>(QStringList { "Keys", "Pads" });
        // The raw pointer has to be taken before the next line moves the input into the module,
        // which owns it from then on.
        fInput = input.get();
        fModule = Ref<TMidiModule>(NewObject<TMidiModule>(fInstance.Self(), std::move(input)));
        fInstance.fModuleList->Add(Ref<IModule>(fModule.get()));
        fRemote = Ref<TMidiRemote>(NewObject<TMidiRemote>(fInstance.Self()));
    }
    ~MidiConfigFormsGuiTest() override
    {
        // A test may have installed a sink that captures its own local variables, which are gone
        // by now.
        SetInformationSink({});
        // Deactivating the remote lets go of a port it may still hold, while the module is still
        // there to take it back.
        fRemote->SetActive(false);
        fRemote = nullptr;
        fModule->Finalize();
    }
    TMidiRemoteConfigForm* NewForm()
    {
        return TBaseConfigForm::New<TMidiRemoteConfigForm>(nullptr, fInstance.Self(),
            Ref<IInterface>(static_cast<IRemote*>(fRemote.get())), nullptr);
    }

    TConfigGuiInstance fInstance;
    miditest::TFakeMidiInput* fInput = nullptr;
    Ref<TMidiModule> fModule;
    Ref<TMidiRemote> fRemote;
};

} // namespace

TEST_F(MidiConfigFormsGuiTest, TheCommandDialogEditsTheMessageAndTheCommand)
{
    const Ref<IMidiCommand> command
        = miditest::NewMidiCommand(fInstance.Self(), 0x91, 0x3C, dcAny, 0);
    std::unique_ptr<TMidiCommandConfigForm> form(TBaseConfigForm::New<TMidiCommandConfigForm>(
        nullptr, fInstance.Self(), Ref<IInterface>(command), nullptr));
    // The status list runs from 00 to EF, so it has 0xEF + 1 = 240 entries and the index of an
    // entry is its value. The data lists hold the 128 values of a 7-bit byte in the same way.
    ASSERT_EQ(form->cbStatus->count(), 240);
    EXPECT_EQ(form->cbStatus->itemText(239), "EF");
    EXPECT_EQ(form->cbData1->count(), 128);
    EXPECT_EQ(form->cbStatus->currentText(), "91");
    EXPECT_EQ(form->cbData1->currentText(), "3C");
    EXPECT_EQ(form->cbData2Condition->currentText(), "*");
    // With the condition "*" any second data byte matches, so there is no value to choose.
    EXPECT_FALSE(form->cbData2->isEnabled());

    // The index in the condition box is the value of the enumeration, so dcGreater can be passed
    // directly.
    form->cbData2Condition->setCurrentIndex(dcGreater);
    EXPECT_TRUE(form->cbData2->isEnabled());
    form->cbData2->setCurrentIndex(0x10);
    form->cbCommand->setEditText(QStringLiteral("PLAYER 1-1 START"));
    form->OkClick();
    EXPECT_EQ(command->GetData2Condition(), dcGreater);
    EXPECT_EQ(command->GetData2(), 0x10);
    EXPECT_EQ(command->GetCommand(), "PLAYER 1-1 START");
}

TEST_F(MidiConfigFormsGuiTest, AMonitoredNoteOnBecomesACommand)
{
    fRemote->SetDevice(5); // more than the ports there are: the last one
    std::unique_ptr<TMidiRemoteConfigForm> form(NewForm());
    form->show();
    EXPECT_EQ(form->windowTitle(), "MIDI Configuration");
    ASSERT_EQ(form->cbDevice->count(), 2);
    EXPECT_EQ(form->cbDevice->currentIndex(), 1);
    ASSERT_TRUE(form->cbMonitorEnable->isEnabled());

    form->cbMonitorEnable->setChecked(true);
    // The module counts the users of a port. The monitor has taken port 1, and the device box is
    // locked so that the port cannot change underneath it.
    EXPECT_EQ(fModule->GetInputDeviceUsers(1), 1);
    EXPECT_FALSE(form->cbDevice->isEnabled());
    fInput->Send(1, { 0x90, 0x3C, 0x64 });
    fInput->Send(1, { 0xF0, 0x43, 0x10, 0xF7 });
    // The rows are added while events are served, not inside Send, so the count has to be awaited.
    ASSERT_TRUE(ServeEventsUntil([&] { return form->vstMonitor->topLevelItemCount() == 2; }));
    const QTreeWidgetItem* row = form->vstMonitor->topLevelItem(0);
    EXPECT_EQ(QStringList({ row->text(0), row->text(1), row->text(2) }),
        QStringList({ "90", "3C", "64" }));
    // A short message is split over three columns, one byte each; a SYSEX message is put whole
    // into the third.
    EXPECT_EQ(form->vstMonitor->topLevelItem(1)->text(2), "F0 43 10 F7");

    // The command dialog as the user fills it in: "=" with the velocity as data 2.
    form->SetConfigureCommand([](const Ref<IMidiCommand>& iCommand) {
        // The learned command arrives filled with the monitored bytes: 0x64 is the third byte sent
        // above, matched exactly. The callback then widens it to "greater than 0", and returning
        // true accepts it.
        EXPECT_EQ(iCommand->GetData2Condition(), dcEquals);
        EXPECT_EQ(iCommand->GetData2(), 0x64);
        iCommand->SetData2Condition(dcGreater);
        iCommand->SetData2(0);
        iCommand->SetCommand(QStringLiteral("PLAYER 1-1 START"));
        return true;
    });
    QStringList told;
    SetInformationSink([&](const QString& iText) { told.append(iText); });
    // Row 1 is the SYSEX message. It is refused with a message before any command is added, which
    // the single entry in lvCommands confirms later.
    form->LearnFromRow(1);
    EXPECT_EQ(told, QStringList({ "SYSEX messages cannot be used for commands." }));
    form->LearnFromRow(0);
    EXPECT_EQ(form->vstMonitor->topLevelItem(0)->checkState(0), Qt::Checked);
    ASSERT_EQ(form->lvCommands->topLevelItemCount(), 1);
    const QTreeWidgetItem* command = form->lvCommands->topLevelItem(0);
    EXPECT_EQ(QStringList({ command->text(0), command->text(1), command->text(2), command->text(3),
                  command->text(4) }),
        QStringList({ "90", "3C", ">", "00", "PLAYER 1-1 START" }));
    EXPECT_EQ(fRemote->GetCommands()->GetCount(), 0); // the copy only, until OK

    form->OkClick();
    // The stored 5 was shown as index 1, the last of two ports, and OK writes back the shown
    // index.
    EXPECT_EQ(fRemote->GetDevice(), 1);
    ASSERT_EQ(fRemote->GetCommands()->GetCount(), 1);
    EXPECT_EQ(fRemote->GetCommands()->GetItem(0)->GetCommand(), "PLAYER 1-1 START");
    // The port is given back when the form is destroyed, so the form has to go before the count is
    // checked.
    form.reset();
    EXPECT_EQ(fModule->GetInputDeviceUsers(1), 0); // the monitor let the port go
}

TEST_F(MidiConfigFormsGuiTest, ARunningRemotesPortIsMonitoredWithoutHoldingItAgain)
{
    fRemote->SetActive(true);
    ASSERT_TRUE(fRemote->GetActive());
    std::unique_ptr<TMidiRemoteConfigForm> form(NewForm());
    form->show();
    EXPECT_TRUE(form->cbMonitorEnable->isChecked());
    EXPECT_FALSE(form->cbMonitorEnable->isEnabled());
    EXPECT_FALSE(form->cbDevice->isEnabled());
    // The one user is the active remote. The monitor listens along without adding a second hold,
    // which would make this 2.
    EXPECT_EQ(fModule->GetInputDeviceUsers(0), 1);
    fInput->Send(0, { 0xB0, 0x07, 0x40 });
    ASSERT_TRUE(ServeEventsUntil([&] { return form->vstMonitor->topLevelItemCount() == 1; }));
    form.reset();
    // Closing the dialog must not release the remote's own hold, or the running remote would lose
    // its port.
    EXPECT_EQ(fModule->GetInputDeviceUsers(0), 1);
}

TEST_F(MidiConfigFormsGuiTest, WithoutPortsTheMonitorStaysOffAndNoPortIsStored)
{
    Ref<TMidiModule> none(NewObject<TMidiModule>(
        fInstance.Self(), std::make_unique<miditest::TFakeMidiInput>(QStringList())));
    // A separate instance is used because the fixture's module list already contains a module with
    // two ports.
    TConfigGuiInstance instance;
    instance.fModuleList->Add(Ref<IModule>(none.get()));
    Ref<TMidiRemote> remote(NewObject<TMidiRemote>(instance.Self()));
    std::unique_ptr<TMidiRemoteConfigForm> form(TBaseConfigForm::New<TMidiRemoteConfigForm>(
        nullptr, instance.Self(), Ref<IInterface>(static_cast<IRemote*>(remote.get())), nullptr));
    EXPECT_EQ(form->cbDevice->count(), 0);
    EXPECT_FALSE(form->cbMonitorEnable->isEnabled());
    form->OkClick();
    // An empty port box has no current entry, and this is saved as -1.
    EXPECT_EQ(remote->GetDevice(), -1);
    form.reset();
    // The same order as in the fixture's destructor: form, remote, and then the module.
    remote = nullptr;
    none->Finalize();
}
