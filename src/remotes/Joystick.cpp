#include "remotes/Joystick.h"

#include <QScopeGuard>

TJoystick::TJoystick(std::unique_ptr<TJoystickDevice> iDevice, TButtonHandler iOnButtonState)
    : fDevice(std::move(iDevice))
    , fOnButtonState(std::move(iOnButtonState))
{
}

TJoystick::~TJoystick() = default;

bool TJoystick::Tick()
{
    if (fInTick)
        return true;
    fInTick = true;
    // Also after a failed reading or handler, so that polling goes on.
    const auto done = qScopeGuard([this] { fInTick = false; });
    TJoystickButtons data = fOldData;
    if (!fDevice->Poll(data))
        return false;
    const TJoystickButtons old = fOldData;
    fOldData = data;
    for (int b = 0; b < JoystickStateButtons; ++b)
        if (data[static_cast<std::size_t>(b)] != old[static_cast<std::size_t>(b)] && fOnButtonState)
            fOnButtonState(b, data[static_cast<std::size_t>(b)]);
    return true;
}
