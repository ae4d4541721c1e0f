// The console remotes' dialogs for the screenshot program, on real remotes (not switched
// on): the Lumetra's cartwall page with a few LED colours set, the Mirapostel's players
// page with the second player on its second USB module, and the USB desk's signal
// commands with the encoder's turn.

#include "../GuiFixture.h"

#include "gui/config/remotes/HalveroRemoteConfigForm.h"
#include "gui/config/remotes/LumetraRemoteConfigForm.h"

#include "remotes/HalveroRemote.h"
#include "remotes/LumetraRemote.h"
#include "remotes/MirapostelRemote.h"

#include "app/CommandList.h"
#include "core/InstanceDataIntf.h"

#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>

namespace {

// The shot instance's modules (so the dialogs follow its skin), two playlists of two and
// three players and their command vocabulary.
class TConsoleRemoteShotInstance : public TGuiInstance {
public:
    explicit TConsoleRemoteShotInstance(const Ref<IInstanceData>& iInstance)
    {
        SetModules(iInstance->GetModules());
        fPlayout.PlaybackControlCount = 2;
        fPlayout.PlayerCount = { 2, 3 };
        fPlayout.CartPlayerCount = 16;
    }
    TPlayoutConfig GetPlayoutConfig() override { return fPlayout; }
    Ref<IStrings> GetCommandList() override
    {
        const std::int32_t players[] = { 2, 3 };
        return CreateCommandList(2, players);
    }

    TPlayoutConfig fPlayout;
};

// Made once and kept to the end of the program, as the remotes made in it refer to it.
TConsoleRemoteShotInstance* ConsoleRemoteShotInstance(const Ref<IInstanceData>& iInstance)
{
    static auto* sInstance = new TConsoleRemoteShotInstance(iInstance);
    return sInstance;
}

template <class TForm, class TRemote>
TForm* NewForm(TConsoleRemoteShotInstance* iInstance, const Ref<TRemote>& iRemote)
{
    return TBaseConfigForm::New<TForm>(
        nullptr, iInstance->Self(), Ref<IInterface>(static_cast<IRemote*>(iRemote.get())), nullptr);
}

} // namespace

QWidget* MakeLumetraRemoteShot(const Ref<IInstanceData>& iInstance)
{
    TConsoleRemoteShotInstance* instance = ConsoleRemoteShotInstance(iInstance);
    Ref<TLumetraRemote> remote(NewObject<TLumetraRemote>(instance->Self()));
    TLumetraRemoteConfigData data;
    data.CartwallLEDConfig[psLoading] = { lucGreen, true, lucNone, lubsSlow };
    data.CartwallLEDConfig[psPaused] = { lucGreen, true, lucRed, lubsNormal };
    remote->SetConfigData(data);
    remote->SetCartwallButtons(ccbAandBButtonsVertical);
    remote->SetCartwallUSBChannel(4);
    auto* form = NewForm<TLumetraRemoteConfigForm>(instance, remote);
    form->pcMain->setCurrentWidget(form->tsCartwall);
    return form;
}

QWidget* MakeMirapostelPlayersShot(const Ref<IInstanceData>& iInstance)
{
    TConsoleRemoteShotInstance* instance = ConsoleRemoteShotInstance(iInstance);
    Ref<TMirapostelRemote> remote(NewObject<TMirapostelRemote>(instance->Self()));
    TLumetraRemoteConfigData data;
    data.PlayerConfig[0][1] = { 2, { cpoPFL, cpoTrackState, cpoDisableDuringVT } };
    remote->SetConfigData(data);
    auto* form = NewForm<TLumetraRemoteConfigForm>(instance, remote);
    form->pcMain->setCurrentWidget(form->tsAutoPlayers);
    form->tcAutoPlayer->setCurrentIndex(1);
    return form;
}

QWidget* MakeHalveroRemoteShot(const Ref<IInstanceData>& iInstance)
{
    TConsoleRemoteShotInstance* instance = ConsoleRemoteShotInstance(iInstance);
    Ref<THalveroRemote> remote(NewObject<THalveroRemote>(instance->Self()));
    THalveroRemoteConfigData data;
    data.SwitchCommands[0][1] = QStringLiteral("PLAYER 1-1 START");
    data.SwitchCommands[1][1] = QStringLiteral("PLAYER 1-2 START");
    data.SwitchCommands[25][1] = QStringLiteral("AUTOMATION 1 ON");
    data.SwitchCommands[38] = { QStringLiteral("PLAYER 1-1 VOLUME -$VALUE"),
        QStringLiteral("PLAYER 1-1 VOLUME +$VALUE") };
    remote->SetConfigData(data);
    auto* form = NewForm<THalveroRemoteConfigForm>(instance, remote);
    form->pcMain->setCurrentWidget(form->tsSwitches);
    form->vstSwitches->scrollToItem(form->vstSwitches->item(38, 0));
    form->vstSwitches->setCurrentCell(38, 1);
    return form;
}
