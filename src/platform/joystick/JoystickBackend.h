#pragma once

// TJoystickBackend: the joysticks and gamepads attached to the computer, and an opened one
// (TJoystickDevice) whose buttons are read by polling. A device is named by an ID that
// stays the same while it is plugged into the same port (or carries the same serial
// number), across restarts and whatever order the system numbers the devices in.
//
// Threads: a backend and each device are used from one thread at a time.

#include <QString>

#include <bitset>
#include <memory>
#include <vector>

// The buttons a device reports its state of: at most 32.
inline constexpr int JoystickStateButtons = 32;
using TJoystickButtons = std::bitset<JoystickStateButtons>;

struct TJoystickInfo {
    QString ID;
    QString Name;
    QString ProductName;
    int ButtonCount = 0;
};

class TJoystickDevice {
public:
    virtual ~TJoystickDevice() = default;

    // The state of the first 32 buttons now (pressed: set); false while the device does
    // not answer (unplugged), and oButtons is left alone then. Throws std::runtime_error
    // on a failure that is not the device going away.
    virtual bool Poll(TJoystickButtons& oButtons) = 0;
};

class TJoystickBackend {
public:
    virtual ~TJoystickBackend() = default;

    // The attached devices, in the order the system numbers them.
    virtual std::vector<TJoystickInfo> Devices() = 0;
    // Throws std::runtime_error with the reason when iID is not attached or cannot be
    // opened.
    virtual std::unique_ptr<TJoystickDevice> Open(const QString& iID) = 0;
};

// The input event devices of iFolder ("/dev/input" by default) that have joystick or
// gamepad buttons; a backend without devices where libevdev is missing.
std::unique_ptr<TJoystickBackend> CreateEvdevJoystickBackend(const QString& iFolder = QString());
