#pragma once

// TJoystick: the buttons of one opened joystick, polled. Each Tick reads the device and
// reports every one of its first 32 buttons whose state changed since the last reading
// (pressed or released) to the handler, in button order; the first reading compares with
// all buttons released. A device that does not answer reports nothing. A tick that the
// handler starts from inside a tick returns at once; one that fails lets the exception
// through and leaves the next tick free to run.
//
// Threads: one thread at a time.

#include "platform/joystick/JoystickBackend.h"

#include <functional>
#include <memory>

class TJoystick {
public:
    using TButtonHandler = std::function<void(int iButton, bool iPressed)>;

    TJoystick(std::unique_ptr<TJoystickDevice> iDevice, TButtonHandler iOnButtonState);
    ~TJoystick();
    TJoystick(const TJoystick&) = delete;
    TJoystick& operator=(const TJoystick&) = delete;

    // False when the device did not answer.
    bool Tick();

private:
    std::unique_ptr<TJoystickDevice> fDevice;
    TButtonHandler fOnButtonState;
    TJoystickButtons fOldData;
    bool fInTick = false;
};
