#pragma once

// The joystick remote's settings as its dialog edits them: the device and a command for
// each button going down and coming up.

#include "app/RemoteControllerIntf.h"

#include <QString>

#include <array>

// The buttons the command table holds; a device reports the first 32 of them.
inline constexpr int MaxJoystickButton = 256;

struct TJoystickCommand {
    QString Up; // when the button is released
    QString Down; // when it is pressed

    friend bool operator==(const TJoystickCommand&, const TJoystickCommand&) = default;
};

struct TJoystickRemoteConfigData {
    std::array<TJoystickCommand, MaxJoystickButton> Commands;

    friend bool operator==(const TJoystickRemoteConfigData&, const TJoystickRemoteConfigData&)
        = default;
};

class IJoystickRemote : public virtual IRemote {
public:
    static constexpr TGUID IID = TGUID::FromString("{53EF0978-2723-4057-AB2B-93A77C4FBB31}");

    // The device's ID ("JoystickID"); empty: the first device attached. A running remote
    // restarts on the new device.
    virtual QString GetGUID() = 0;
    virtual void SetGUID(const QString& iValue) = 0;
    virtual TJoystickRemoteConfigData GetConfigData() = 0;
    virtual void SetConfigData(const TJoystickRemoteConfigData& iValue) = 0;
};
