#pragma once

// TJoystickRemote: the buttons of a joystick or gamepad (class "Joystick", "USB",
// "Joystick/Gamepad"). Switched on, it opens the device "JoystickID" names (the first one
// attached when it is empty) and polls it every "PollInterval" milliseconds (10 by
// default) on its queue; a button pressed posts the command of "Down%d", released that of
// "Up%d" (the button's number from 1), an empty command nothing. Only commands that are set
// are written, missing ones read as empty. A reading that fails is logged once, and
// polling goes on; a device that does not answer (unplugged) posts nothing until it does.
//
// The devices come from one joystick backend for the whole program: the input event
// devices, unless a test sets its own.
//
// Threads: as TBaseRemote; the polls run on the remote's queue under its lock.

#include "remotes/BaseRemote.h"
#include "remotes/JoystickRemoteIntf.h"

#include "platform/joystick/JoystickBackend.h"

#include <memory>

class TJoystick;

class TJoystickRemote : public TBaseRemote, public virtual IJoystickRemote {
public:
    static constexpr std::uint32_t DEVICE_CHANGED = 0x1004u;

    static const TClassInfo& ClassInfo();

    explicit TJoystickRemote(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // IJoystickRemote
    QString GetGUID() override;
    void SetGUID(const QString& iValue) override;
    TJoystickRemoteConfigData GetConfigData() override;
    void SetConfigData(const TJoystickRemoteConfigData& iValue) override;

    std::int32_t GetPollInterval();
    void SetPollInterval(std::int32_t iValue);

    // The program's joystick backend; null puts the input event devices back.
    static std::shared_ptr<TJoystickBackend> Backend();
    static void SetBackend(std::shared_ptr<TJoystickBackend> iBackend);

protected:
    ~TJoystickRemote() override;

    QString GetDescription() override;
    Ref<IConfigValues> DoGetConfig() override;
    void DoSetConfig(const Ref<IConfigValues>& iConfig) override;
    void DoActivate() override;
    void DoDeactivate() override;
    void HandleMessage(const Ref<IBaseMessage>& iMessage) override;

private:
    void ScheduleTick();
    void Tick();
    void ButtonState(int iButton, bool iPressed);

    QString fGUID;
    std::int32_t fPollInterval = 10;
    TJoystickRemoteConfigData fConfigData;
    std::unique_ptr<TJoystick> fDevice;
    // Ticks of an older switch-on are stale.
    std::int32_t fGeneration = 0;
    // The last reading failed (logged once).
    bool fFailing = false;
};
