#pragma once

// THalveroRemote: the USB desk Halvero (class "Halvero", "K&V HALVERO") through its
// maker's library. Switched on, it binds the library (once per process), opens the desk,
// sets the library's debug log ("EnableLogging") and read time-out ("ReadMode"), hands it
// the control-signal and encoder callbacks and switches every LED off; without the
// library, or when the desk does not open, the switch-on fails with the reason in the
// system log and the program runs on.
//
// A control signal runs its configured command ("Switch_<n>_On" pressed, "..._Off"
// released). The fader start of a USB channel starts and stops the players routed to it
// ("PLAYER p-q START", "... STOP" or "... PAUSE/STOP"), its cue switches their PFL; a
// pressed LED button clicks the cartwall by the chosen layout. The encoder's turn queues
// the command of signal 39 (left: off, right: on) with "$VALUE" replaced by its value. The
// cart players' states light the buttons' LEDs. Switched off, it puts every LED out,
// takes its callbacks back and closes the desk.
//
// Threads: the callbacks run on the library's thread and only post messages; the commands
// run on the remote's own queue thread under its lock.

#include "remotes/BaseRemote.h"
#include "remotes/HalveroIntf.h"

#include "remotes/RemoteCallbackInfo.h"

#include <array>

class THalveroLibrary;

class THalveroRemote : public TBaseRemote, public virtual IHalveroRemote {
public:
    static constexpr std::uint32_t LIBRARY_CHANGED = 0x1004u;

    static const TClassInfo& ClassInfo();

    explicit THalveroRemote(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // IHalveroRemote
    THalveroRemoteConfigData GetConfigData() override;
    void SetConfigData(const THalveroRemoteConfigData& iValue) override;
    void SetLED(std::int32_t iNumber, THalveroColor iColor) override;
    void SetLEDBlink(std::int32_t iNumber, THalveroColor iOnColor, THalveroColor iOffColor,
        THalveroBlinkSpeed iSpeed) override;
    bool GetCartwallEnabled() override;
    void SetCartwallEnabled(bool iValue) override;
    THalveroCartwallButtons GetCartwallButtons() override;
    void SetCartwallButtons(THalveroCartwallButtons iValue) override;
    std::int32_t GetReadMode() override;
    void SetReadMode(std::int32_t iValue) override;
    bool GetEnableLogging() override;
    void SetEnableLogging(bool iValue) override;

    // The cartwall button of LED button iSignal (1-24), 0 for none.
    std::int32_t SwitchToCartwallButton(std::int32_t iSignal);
    // The LED button (1-24) that shows cartwall button iButton, 0 for none.
    std::int32_t CartwallButtonToSwitch(std::int32_t iButton);

protected:
    ~THalveroRemote() override;

    Ref<IConfigValues> DoGetConfig() override;
    void DoSetConfig(const Ref<IConfigValues>& iConfig) override;
    void DoActivate() override;
    void DoDeactivate() override;
    void HandleMessage(const Ref<IBaseMessage>& iMessage) override;
    void DoCartwallPlayerStateChange(
        std::int32_t iPlayer, TPlayerState iOldState, TPlayerState iNewState) override;

private:
    static void ControlSignalCallback(std::int32_t iSignal, std::uint8_t iPressed, void* iUserData);
    static void EncoderCallback(std::int32_t iDirection, std::uint8_t iValue, void* iUserData);

    void ControlSignalChanged(std::int32_t iSignal, bool iPressed);
    void EncoderChanged(std::int32_t iDirection, std::int32_t iValue);

    bool fCartwallEnabled = true;
    THalveroCartwallButtons fCartwallButtons = ccbAButtons;
    std::int32_t fReadMode = 1000;
    bool fEnableLogging = false;
    THalveroRemoteConfigData fConfigData;

    const THalveroLibrary* fLibrary = nullptr;
    // The desk is open and holds the callbacks.
    bool fOpen = false;
    TRemoteCallbackInfo fCallbackInfo;
    // Per USB channel: fader start, on, cue.
    std::array<std::array<bool, 3>, HalveroUSBChannelCount> fFaderStatus {};
};
