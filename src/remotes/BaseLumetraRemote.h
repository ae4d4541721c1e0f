#pragma once

// TBaseLumetraRemote: the base of the remotes of the UDP consoles driven through the
// lumetra library (TLumetraRemote, TMirapostelRemote); a class fixes its console model and
// default ports. Switched on, it binds the library (once per process), opens a session to
// "Host" from "ReceivePort" to "SendPort", registers its callback, switches every LED
// off and asks the console for its source, module, fader, on, cue and voice-track states.
// A session that cannot be opened (a host that is not an IPv4 address, a port in use)
// fails the switch-on, as does a missing library; the failure is logged and the program
// runs on.
//
// The console's reports come back as "LUMETRA_CB_..." messages; each module, fader, on,
// cue and voice-track change runs the module's configured command once (the answers to
// the requests of the switch-on only seed the states), and the module of a USB channel
// starts, stops and pre-fades the players routed to it ("PLAYER p-q START", "... STOP",
// "... PAUSE/STOP", "... PFL ON/OFF", with "NOVT " for players that rest during voice
// tracking; none for players that rest while the module's source is not USB). Control
// buttons click the cartwall by the chosen layout and run their own commands. The cart
// players' states light the buttons' LEDs, the players' PFL opens the module's cue and
// their play state goes to the module's lamp. Switched off, it puts the lamps of its
// players out, switches every LED off and closes the session.
//
// Threads: the library's callback runs on the session's reader thread and only posts a
// message; the commands run on the remote's own queue thread under its lock; the
// ILumetraRemote calls run on the caller's thread under the read lock.

#include "remotes/BaseRemote.h"
#include "remotes/LumetraIntf.h"

#include "remotes/RemoteCallbackInfo.h"

#include <array>

class TLumetraLibrary;
struct lumetra_session;
struct lumetra_callback_data;

class TBaseLumetraRemote : public TBaseRemote, public virtual ILumetraRemote {
public:
    static constexpr std::uint32_t CONNECTION_CHANGED = 0x1004u;

    static const TClassInfo& ClassInfo();

    TBaseLumetraRemote(const Ref<IInstanceData>& iInstance, const TLumetraModelConfig& iModel,
        std::int32_t iSendPort, std::int32_t iReceivePort);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // ILumetraRemote
    TLumetraModelConfig GetModelConfig() override;
    TLumetraRemoteConfigData GetConfigData() override;
    void SetConfigData(const TLumetraRemoteConfigData& iValue) override;
    void SetLED(std::int32_t iNumber, TLumetraColor iColor) override;
    void SetLEDBlink(std::int32_t iNumber, TLumetraColor iOnColor, TLumetraColor iOffColor,
        TLumetraBlinkSpeed iSpeed) override;
    std::int32_t RemoteOn(TLumetraModuleType iModule, TLumetraAction iAction) override;
    std::int32_t RemoteCue(TLumetraCueType iCueType, TLumetraAction iAction) override;
    std::int32_t RemoteCueReset() override;
    std::int32_t RemoteAutoCueAnnouncer(TLumetraAction iAction) override;
    std::int32_t RemoteAutoCueCRM(TLumetraAction iAction) override;
    std::int32_t RemoteNonStop(TLumetraAction iAction) override;
    std::int32_t RemoteComm(TLumetraModuleType iModule, TLumetraAction iAction) override;
    std::int32_t RemoteCough(TLumetraModuleType iModule, TLumetraAction iAction) override;
    std::int32_t RemoteVT(TLumetraModuleType iModule, TLumetraAction iAction) override;
    QString GetHost() override;
    void SetHost(const QString& iValue) override;
    std::int32_t GetSendPort() override;
    void SetSendPort(std::int32_t iValue) override;
    std::int32_t GetReceivePort() override;
    void SetReceivePort(std::int32_t iValue) override;
    bool GetCartwallEnabled() override;
    void SetCartwallEnabled(bool iValue) override;
    std::int32_t GetCartwallUSBChannel() override;
    void SetCartwallUSBChannel(std::int32_t iValue) override;
    TLumetraCartwallButtons GetCartwallButtons() override;
    void SetCartwallButtons(TLumetraCartwallButtons iValue) override;

    // The cartwall button of control switch iSwitch (1-16), 0 for none.
    std::int32_t SwitchToCartwallButton(std::int32_t iSwitch);
    // The control switch (1-16) whose LED shows cartwall button iButton, 0 for none.
    std::int32_t CartwallButtonToSwitch(std::int32_t iButton);

protected:
    ~TBaseLumetraRemote() override;

    Ref<IConfigValues> DoGetConfig() override;
    void DoSetConfig(const Ref<IConfigValues>& iConfig) override;
    void DoActivate() override;
    void DoDeactivate() override;
    void HandleMessage(const Ref<IBaseMessage>& iMessage) override;
    void DoPlayerStateChange(std::int32_t iPlaylist, std::int32_t iPlayer, TPlayerState iOldState,
        TPlayerState iNewState, TPlayerState iCurrentState, const Ref<IPlaylistItem>& iItem,
        bool iAfterEOFWarning) override;
    void DoPlayerPFLChange(std::int32_t iPlaylist, std::int32_t iPlayer, bool iPFL) override;
    void DoPlayerEOFWarning(std::int32_t iPlaylist, std::int32_t iPlayer) override;
    void DoCartwallPlayerStateChange(
        std::int32_t iPlayer, TPlayerState iOldState, TPlayerState iNewState) override;

private:
    static void LumetraCallback(lumetra_callback_data* iData, void* iUserData);

    using TModuleStates = std::array<bool, LumetraMaxModules>;
    // Stores the changed values; iAct runs per changed module (1-based) once the states
    // were known.
    template <class F>
    void Compare(const Ref<IBaseMessage>& iMessage, TModuleStates& ioStates, bool& ioKnown, F iAct);
    void ExecuteSwitchCommand(TLumetraSwitch iSwitch, bool iOn);
    void ExecuteModuleCommand(std::int32_t iModule, TLumetraModuleCommand iCommand, bool iOn);
    // The players routed to the module's USB channel, as the start and cue rules see them.
    template <class F> void ForModulePlayers(std::int32_t iModule, F iAct);
    void ModuleChanged(std::int32_t iModule, bool iOn);
    void CueChanged(std::int32_t iModule, bool iOn);
    void ControlSwitchesChanged(std::uint16_t iMask);
    // The library's module index of a player's channel, -1 when it has none.
    std::int32_t PlayerModule(
        std::int32_t iPlaylist, std::int32_t iPlayer, TLumetraPlayerOption iOption) const;
    void SendLED(std::int32_t iNumber, const TLumetraColorConfig& iConfig);

    TLumetraModelConfig fModelConfig;
    QString fHost = QStringLiteral("127.0.0.1");
    std::int32_t fSendPort = 0;
    std::int32_t fReceivePort = 0;
    bool fCartwallEnabled = true;
    std::int32_t fCartwallUSBChannel = 0;
    TLumetraCartwallButtons fCartwallButtons = ccbAButtons;
    TLumetraRemoteConfigData fConfigData;

    const TLumetraLibrary* fLibrary = nullptr;
    lumetra_session* fHandle = nullptr;
    TRemoteCallbackInfo fCallbackInfo;
    TModuleStates fLastModuleState {};
    bool fLastModuleStateKnown = false;
    TModuleStates fLastSourceUSBState {};
    TModuleStates fLastFaderState {};
    bool fLastFaderStateKnown = false;
    TModuleStates fLastOnState {};
    bool fLastOnStateKnown = false;
    TModuleStates fLastCueState {};
    bool fLastCueStateKnown = false;
    TModuleStates fLastVTState {};
    bool fLastVTStateKnown = false;
    std::uint16_t fLastCtrlSwitchState = 0;
};
