// The networked console remote's dialog for the screenshot program, on a real remote and
// the stand-in of the console network library (two adapters): the Ethernet connection on
// "General", and a few actuator commands with one cell open in the command box.

#include "../GuiFixture.h"

#include "gui/config/remotes/QuillbusRemoteConfigForm.h"

#include "remotes/QbxLibrary.h"
#include "remotes/QuillbusRemote.h"

#include "app/CommandList.h"
#include "core/ConfigIntf.h"
#include "core/InstanceDataIntf.h"

#include <QTabWidget>
#include <QTableWidget>

namespace {

// The shot instance's modules (so the dialog follows its skin) and the vocabulary of two
// playlists with two players.
class TQuillbusShotInstance : public TGuiInstance {
public:
    explicit TQuillbusShotInstance(const Ref<IInstanceData>& iInstance)
    {
        SetModules(iInstance->GetModules());
        TQbxLibrary::Load(
            testsupport::BesideExecutable(QStringLiteral("../../remotes/libfake_qbx.so")));
    }
    Ref<IStrings> GetCommandList() override
    {
        const std::int32_t players[] = { 2, 2 };
        return CreateCommandList(2, players);
    }
};

// Made once and kept to the end of the program, as the remotes made in it refer to it.
TQuillbusShotInstance* QuillbusShotInstance(const Ref<IInstanceData>& iInstance)
{
    static auto* sInstance = new TQuillbusShotInstance(iInstance);
    return sInstance;
}

TQuillbusRemoteConfigForm* NewQuillbusForm(const Ref<IInstanceData>& iInstance)
{
    TQuillbusShotInstance* instance = QuillbusShotInstance(iInstance);
    Ref<TQuillbusRemote> remote(NewObject<TQuillbusRemote>(instance->Self()));
    Ref<IConfigValues> config = CreateConfigValues();
    config->WriteString(QStringLiteral("CommunicationMode"), QStringLiteral("Ethernet"));
    config->WriteString(QStringLiteral("IP"), QStringLiteral("192.0.2.20"));
    config->WriteString(QStringLiteral("EthernetDevice"), QStringLiteral("02:00:5e:ab:0c:01"));
    config->WriteString(QStringLiteral("ActuatorOn0"), QStringLiteral("PLAYER 1-1 START"));
    config->WriteString(QStringLiteral("ActuatorOff0"), QStringLiteral("PLAYER 1-1 STOP"));
    config->WriteString(QStringLiteral("ActuatorOn1"), QStringLiteral("PLAYER 1-2 START"));
    config->WriteString(QStringLiteral("ActuatorOff1"), QStringLiteral("PLAYER 1-2 STOP"));
    config->WriteString(QStringLiteral("ActuatorOn4"), QStringLiteral("AUTOMATION 1 ON"));
    remote->SetConfig(config);
    return TBaseConfigForm::New<TQuillbusRemoteConfigForm>(
        nullptr, instance->Self(), Ref<IInterface>(static_cast<IRemote*>(remote.get())), nullptr);
}

} // namespace

QWidget* MakeQuillbusRemoteShot(const Ref<IInstanceData>& iInstance)
{
    return NewQuillbusForm(iInstance);
}

QWidget* MakeQuillbusCommandsShot(const Ref<IInstanceData>& iInstance)
{
    TQuillbusRemoteConfigForm* form = NewQuillbusForm(iInstance);
    form->pcMain->setCurrentWidget(form->tsCommands);
    form->lvCommands->setCurrentCell(4, 2);
    form->lvCommands->editItem(form->lvCommands->item(4, 2));
    return form;
}
