// The remote controls' dialogs for the screenshot program, on real remotes: the serial
// remote on COM2 with its allowed command words, the console remote on its channel list
// with a few switch commands, one cell open in the command box, and the MIDI remote with
// its monitor and a MIDI command.

#include "../GuiFixture.h"

#include "gui/config/remotes/BaseComPortRemoteConfigForm.h"
#include "gui/config/remotes/BaseHotkeyRemoteConfigForm.h"
#include "gui/config/remotes/IOWarriorRemoteConfigForm.h"
#include "gui/config/remotes/MidiCommandConfigForm.h"
#include "gui/config/remotes/MidiRemoteConfigForm.h"
#include "gui/config/remotes/TandriRemoteConfigForm.h"

#include "remotes/MidiTestSupport.h"

#include "remotes/HotkeyRemote.h"
#include "remotes/IOWarriorRemote.h"
#include "remotes/MidiCommand.h"
#include "remotes/MidiModule.h"
#include "remotes/MidiRemote.h"
#include "remotes/SerialRemote.h"
#include "remotes/TandriRemote.h"

#include "app/CommandList.h"
#include "app/ModuleList.h"
#include "audio/SerialPortManager.h"
#include "core/InstanceDataIntf.h"
#include "core/StringsIntf.h"

#include <QCheckBox>
#include <QKeySequenceEdit>
#include <QLineEdit>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTableWidget>

namespace {

// The dialogs' instance: the shot instance's modules (so the dialogs follow its skin),
// eight serial ports and the vocabulary of two playlists with two players.
class TRemoteShotInstance : public TGuiInstance {
public:
    explicit TRemoteShotInstance(const Ref<IInstanceData>& iInstance)
    {
        SetModules(iInstance->GetModules());
        for (int n = 1; n <= 8; ++n)
            fConfig->WriteString(QStringLiteral("serial"), QStringLiteral("COM%1").arg(n),
                QStringLiteral("Device"), QStringLiteral("/dev/null"));
        fPorts = Ref<ISerialPortManager>(NewObject<TSerialPortManager>(Self()));
    }
    Ref<ISerialPortManager> GetSerialPortManager() override { return fPorts; }
    Ref<IStrings> GetCommandList() override
    {
        const std::int32_t players[] = { 2, 2 };
        return CreateCommandList(2, players);
    }

    Ref<ISerialPortManager> fPorts;
};

// Made once and kept to the end of the program, as the remotes made in it refer to it.
TRemoteShotInstance* RemoteShotInstance(const Ref<IInstanceData>& iInstance)
{
    static auto* sInstance = new TRemoteShotInstance(iInstance);
    return sInstance;
}

} // namespace

QWidget* MakeSerialRemoteShot(const Ref<IInstanceData>& iInstance)
{
    TRemoteShotInstance* instance = RemoteShotInstance(iInstance);
    Ref<TSerialRemote> remote(NewObject<TSerialRemote>(instance->Self()));
    remote->SetPort(QStringLiteral("COM2"));
    remote->SetAllowedCommands(QStringLiteral("PLAYER, AUTOMATION, CARTWALL"));
    return TBaseConfigForm::New<TBaseComPortRemoteConfigForm>(
        nullptr, instance->Self(), Ref<IInterface>(static_cast<IRemote*>(remote.get())), nullptr);
}

QWidget* MakeTandriRemoteShot(const Ref<IInstanceData>& iInstance)
{
    TRemoteShotInstance* instance = RemoteShotInstance(iInstance);
    Ref<TTandriRemote> remote(NewObject<TTandriRemote>(instance->Self()));
    TTandriRemoteConfigData data;
    data.ChannelCommands[0]
        = { QStringLiteral("PLAYER 1-1 STOP"), QStringLiteral("PLAYER 1-1 START") };
    data.ChannelCommands[1]
        = { QStringLiteral("PLAYER 1-2 STOP"), QStringLiteral("PLAYER 1-2 START") };
    data.ChannelCommands[4][1] = QStringLiteral("AUTOMATION 1 ON");
    remote->SetConfigData(data);
    auto* form = TBaseConfigForm::New<TTandriRemoteConfigForm>(
        nullptr, instance->Self(), Ref<IInterface>(static_cast<IRemote*>(remote.get())), nullptr);
    form->pcMain->setCurrentWidget(form->tsChannels);
    form->lvChannels->setCurrentCell(4, 2);
    form->lvChannels->editItem(form->lvChannels->item(4, 2));
    return form;
}

// Four hot keys, one row chosen, and a new combination in the key input.
QWidget* MakeHotkeyRemoteShot(const Ref<IInstanceData>& iInstance)
{
    TRemoteShotInstance* instance = RemoteShotInstance(iInstance);
    Ref<THotkeyRemote> remote(NewObject<THotkeyRemote>(instance->Self()));
    Ref<IStrings> list = CreateStrings();
    list->AddObject(QStringLiteral("PLAYER 1-1 START"), 0x4070); // Ctrl+F1
    list->AddObject(QStringLiteral("PLAYER 1-2 START"), 0x4071); // Ctrl+F2
    list->AddObject(QStringLiteral("AUTOMATION 1 ON"), 0x8000 | 'A'); // Alt+A
    list->AddObject(QStringLiteral("PLAYER 1-1 STOP;PLAYER 1-2 STOP"), 0x2000 | 0x1B); // Shift+Esc
    remote->SetShortcuts(list);
    auto* form = TBaseConfigForm::New<TBaseHotkeyRemoteConfigForm>(
        nullptr, instance->Self(), Ref<IInterface>(static_cast<IRemote*>(remote.get())), nullptr);
    form->vleKeys->setCurrentCell(2, 1);
    form->hkHotkey->setKeySequence(QKeySequence(Qt::CTRL | Qt::Key_F5));
    return form;
}

// An IO-Warrior 24 by its serial number, on the commands page with a few pins in use.
QWidget* MakeIOWarriorRemoteShot(const Ref<IInstanceData>& iInstance)
{
    TRemoteShotInstance* instance = RemoteShotInstance(iInstance);
    Ref<TIOWarriorRemote> remote(NewObject<TIOWarriorRemote>(instance->Self()));
    remote->SetVendorID(TIOWarriorRemote::VendorID);
    remote->SetProductID(0x1501);
    remote->SetSerial(QStringLiteral("0000123A"));
    TIOWarriorRemoteConfigData table;
    table.Commands[0] = { QStringLiteral("PLAYER 1-1 STOP"), QStringLiteral("PLAYER 1-1 START") };
    table.Commands[1] = { QStringLiteral("PLAYER 1-2 STOP"), QStringLiteral("PLAYER 1-2 START") };
    table.Commands[8].On = QStringLiteral("AUTOMATION 1 ON");
    table.Commands[9].On = QStringLiteral("AUTOMATION 1 OFF");
    remote->SetConfigData(table);
    auto* form = TBaseConfigForm::New<TIOWarriorRemoteConfigForm>(
        nullptr, instance->Self(), Ref<IInterface>(static_cast<IRemote*>(remote.get())), nullptr);
    form->pcMain->setCurrentWidget(form->tsCommands);
    form->tvCommands->setCurrentCell(1, 1);
    return form;
}

// The same dialog on its device page.
QWidget* MakeIOWarriorDeviceShot(const Ref<IInstanceData>& iInstance)
{
    auto* form = static_cast<TIOWarriorRemoteConfigForm*>(MakeIOWarriorRemoteShot(iInstance));
    form->pcMain->setCurrentWidget(form->tsDevice);
    form->edPath->setFocus();
    return form;
}

namespace {

// The MIDI dialogs' instance: the shot instance's modules and a MIDI module on two
// stand-in ports (the machine offers no sequencer), whose messages the shot sends.
class TMidiShotInstance : public TRemoteShotInstance {
public:
    explicit TMidiShotInstance(const Ref<IInstanceData>& iInstance)
        : TRemoteShotInstance(iInstance)
    {
        const Ref<IModuleList> shared = iInstance->GetModules();
        fMidiModules = Ref<TModuleList>(new TModuleList);
        for (std::int32_t i = 0; i < shared->GetCount(); ++i)
            fMidiModules->Add(shared->GetItem(i));
        auto input = std::make_unique<miditest::TFakeMidiInput>(
            QStringList { "USB MIDI Keyboard", "Fader Controller" });
        fPorts = input.get();
        fModule = Ref<TMidiModule>(NewObject<TMidiModule>(Self(), std::move(input)));
        fMidiModules->Add(Ref<IModule>(fModule.get()));
        SetModules(Ref<IModuleList>(fMidiModules.get()));
    }

    Ref<TModuleList> fMidiModules;
    Ref<TMidiModule> fModule;
    miditest::TFakeMidiInput* fPorts = nullptr;
};

TMidiShotInstance* MidiShotInstance(const Ref<IInstanceData>& iInstance)
{
    static auto* sInstance = new TMidiShotInstance(iInstance);
    return sInstance;
}

} // namespace

// The monitor of the keyboard's port with a few notes and a fader move, the first note
// already made a command.
QWidget* MakeMidiRemoteShot(const Ref<IInstanceData>& iInstance)
{
    TMidiShotInstance* instance = MidiShotInstance(iInstance);
    Ref<TMidiRemote> remote(NewObject<TMidiRemote>(instance->Self()));
    remote->GetCommands()->Add(Ref<IInterface>(miditest::NewMidiCommand(
        instance->Self(), 0x90, 0x24, dcGreater, 0, QStringLiteral("PLAYER 1-1 START"))
                                                   .get()));
    remote->GetCommands()->Add(Ref<IInterface>(miditest::NewMidiCommand(
        instance->Self(), 0xB0, 0x07, dcAny, 0, QStringLiteral("PLAYER 1-1 VOLUME $DATA2/127"))
                                                   .get()));
    auto* form = TBaseConfigForm::New<TMidiRemoteConfigForm>(
        nullptr, instance->Self(), Ref<IInterface>(static_cast<IRemote*>(remote.get())), nullptr);
    form->cbMonitorEnable->setChecked(true);
    for (const std::vector<std::uint8_t>& message :
        std::vector<std::vector<std::uint8_t>> { { 0x90, 0x24, 0x64 }, { 0x90, 0x24, 0x00 },
            { 0xB0, 0x07, 0x51 }, { 0x90, 0x26, 0x48 }, { 0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7 } })
        instance->fPorts->Send(0, message);
    ServeEventsUntil([form] { return form->vstMonitor->topLevelItemCount() == 5; });
    form->SetConfigureCommand([](const Ref<IMidiCommand>& iCommand) {
        iCommand->SetCommand(QStringLiteral("PLAYER 1-2 START"));
        return true;
    });
    form->LearnFromRow(3);
    return form;
}

QWidget* MakeMidiCommandShot(const Ref<IInstanceData>& iInstance)
{
    TMidiShotInstance* instance = MidiShotInstance(iInstance);
    return TBaseConfigForm::New<TMidiCommandConfigForm>(nullptr, instance->Self(),
        Ref<IInterface>(miditest::NewMidiCommand(
            instance->Self(), 0x90, 0x24, dcGreater, 0, QStringLiteral("PLAYER 1-1 START"))),
        nullptr);
}
