// The remote controls' dialogs for the screenshot program, on real remotes: the serial
// remote on COM2 with its allowed command words, and the console remote on its channel
// list with a few switch commands, one cell open in the command box.

#include "../GuiFixture.h"

#include "gui/config/remotes/BaseComPortRemoteConfigForm.h"
#include "gui/config/remotes/TandriRemoteConfigForm.h"

#include "remotes/SerialRemote.h"
#include "remotes/TandriRemote.h"

#include "app/CommandList.h"
#include "audio/SerialPortManager.h"
#include "core/InstanceDataIntf.h"

#include <QTabWidget>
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
