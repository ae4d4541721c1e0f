#pragma once

// TEvdevJoystick: one input event device with joystick or gamepad buttons, read through
// libevdev without blocking. Its buttons are its key codes from the first joystick button
// up, then those below it (BTN_MISC and on), in code order; the first 32 are reported.
// A device that goes away is looked for again by its ID, at most once a second, and
// polled again once it is back.
//
// The ID: bus, vendor and product in hexadecimal, then the device's serial number, or
// where it has none its physical place ("0003:046D:C216/usb-0000:00:14.0-2/input0").

#include "platform/joystick/JoystickBackend.h"

#include <chrono>
#include <vector>

struct libevdev;

class TEvdevJoystick : public TJoystickDevice {
public:
    // Takes iDevice and its open file iFd; iFolder: where to look again for the device.
    TEvdevJoystick(libevdev* iDevice, int iFd, const QString& iFolder);
    ~TEvdevJoystick() override;
    TEvdevJoystick(const TEvdevJoystick&) = delete;
    TEvdevJoystick& operator=(const TEvdevJoystick&) = delete;

    bool Poll(TJoystickButtons& oButtons) override;

    // What the backend reads of a device, also of one made in memory.
    static bool IsJoystick(const libevdev* iDevice);
    static QString ID(const libevdev* iDevice);
    static std::vector<unsigned int> ButtonCodes(const libevdev* iDevice);
    static TJoystickButtons Buttons(
        const libevdev* iDevice, const std::vector<unsigned int>& iCodes);
    static TJoystickInfo Info(const libevdev* iDevice);

private:
    void Close();
    bool Reopen();

    libevdev* fDevice;
    int fFd;
    QString fFolder;
    QString fID;
    std::vector<unsigned int> fCodes;
    std::chrono::steady_clock::time_point fLastSearch {};
};
