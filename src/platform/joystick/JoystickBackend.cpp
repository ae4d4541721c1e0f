#include "platform/joystick/JoystickBackend.h"

#include <stdexcept>

#ifndef QUORVANE_HAVE_LIBEVDEV

namespace {

class TNoJoystickBackend : public TJoystickBackend {
public:
    std::vector<TJoystickInfo> Devices() override { return {}; }
    std::unique_ptr<TJoystickDevice> Open(const QString&) override
    {
        throw std::runtime_error("joysticks are not supported in this build");
    }
};

} // namespace

std::unique_ptr<TJoystickBackend> CreateEvdevJoystickBackend(const QString&)
{
    return std::make_unique<TNoJoystickBackend>();
}

#endif
