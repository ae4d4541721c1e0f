// The joystick and experiment-board dialogs for the screenshot program, on real remotes:
// the joystick's device list from a backend of the shot's own (two gamepads of one make
// and a stick) with a few button commands and one cell open in the command box, and the
// board's input commands.

#include "../GuiFixture.h"

#include "gui/config/remotes/JoystickRemoteConfigForm.h"
#include "gui/config/remotes/K8055RemoteConfigForm.h"

#include "remotes/JoystickTestSupport.h"

#include "remotes/JoystickRemote.h"
#include "remotes/K8055Remote.h"

#include "app/CommandList.h"
#include "core/InstanceDataIntf.h"

#include <QTabWidget>
#include <QTableWidget>

namespace {

// The shot instance's modules (so the dialogs follow its skin) and the vocabulary of two
// playlists with two players.
class TUsbShotInstance : public TGuiInstance {
public:
    explicit TUsbShotInstance(const Ref<IInstanceData>& iInstance)
    {
        SetModules(iInstance->GetModules());
    }
    Ref<IStrings> GetCommandList() override
    {
        const std::int32_t players[] = { 2, 2 };
        return CreateCommandList(2, players);
    }
};

// Made once and kept to the end of the program, as the remotes made in it refer to it.
TUsbShotInstance* UsbShotInstance(const Ref<IInstanceData>& iInstance)
{
    static auto* sInstance = new TUsbShotInstance(iInstance);
    return sInstance;
}

} // namespace

QWidget* MakeJoystickRemoteShot(const Ref<IInstanceData>& iInstance)
{
    TUsbShotInstance* instance = UsbShotInstance(iInstance);
    const auto backend = std::make_shared<joysticktest::TFakeJoystickBackend>();
    backend->Add(QStringLiteral("0003:046D:C216/usb-0000:00:14.0-2/input0"),
        QStringLiteral("USB Gamepad"), 12);
    backend->Add(QStringLiteral("0003:046D:C216/usb-0000:00:14.0-3/input0"),
        QStringLiteral("USB Gamepad"), 12);
    backend->Add(QStringLiteral("0003:044F:B10A/usb-0000:00:14.0-4/input0"),
        QStringLiteral("Flight Stick"), 16);
    TJoystickRemote::SetBackend(backend);
    Ref<TJoystickRemote> remote(NewObject<TJoystickRemote>(instance->Self()));
    TJoystickRemoteConfigData data;
    data.Commands[0] = { QStringLiteral("PLAYER 1-1 STOP"), QStringLiteral("PLAYER 1-1 START") };
    data.Commands[1] = { QStringLiteral("PLAYER 1-2 STOP"), QStringLiteral("PLAYER 1-2 START") };
    data.Commands[4].Down = QStringLiteral("AUTOMATION 1 ON");
    data.Commands[5].Down = QStringLiteral("AUTOMATION 1 OFF");
    remote->SetConfigData(data);
    remote->SetGUID(QStringLiteral("0003:046D:C216/usb-0000:00:14.0-3/input0"));
    auto* form = TBaseConfigForm::New<TJoystickRemoteConfigForm>(
        nullptr, instance->Self(), Ref<IInterface>(static_cast<IRemote*>(remote.get())), nullptr);
    form->tvCommands->setCurrentCell(6, 1);
    form->tvCommands->editItem(form->tvCommands->item(6, 1));
    return form;
}

QWidget* MakeK8055RemoteShot(const Ref<IInstanceData>& iInstance)
{
    TUsbShotInstance* instance = UsbShotInstance(iInstance);
    Ref<TK8055Remote> remote(NewObject<TK8055Remote>(instance->Self()));
    TK8055RemoteConfigData data;
    data.Commands[0] = { QStringLiteral("PLAYER 1-1 STOP"), QStringLiteral("PLAYER 1-1 START") };
    data.Commands[1] = { QStringLiteral("PLAYER 1-2 STOP"), QStringLiteral("PLAYER 1-2 START") };
    data.Commands[4].On = QStringLiteral("AUTOMATION 1 ON");
    remote->SetConfigData(data);
    auto* form = TBaseConfigForm::New<TK8055RemoteConfigForm>(
        nullptr, instance->Self(), Ref<IInterface>(static_cast<IRemote*>(remote.get())), nullptr);
    form->pcMain->setCurrentWidget(form->tsCommands);
    return form;
}

QWidget* MakeK8055RemoteDeviceShot(const Ref<IInstanceData>& iInstance)
{
    TUsbShotInstance* instance = UsbShotInstance(iInstance);
    Ref<TK8055Remote> remote(NewObject<TK8055Remote>(instance->Self()));
    remote->SetDeviceAddress(1);
    return TBaseConfigForm::New<TK8055RemoteConfigForm>(
        nullptr, instance->Self(), Ref<IInterface>(static_cast<IRemote*>(remote.get())), nullptr);
}
