#include "scripting/PSImport_CoreRemoteTypes.h"

#include "remotes/CoreRemoteIntf.h"
#include "remotes/JoystickRemoteIntf.h"

void TPSImport_CoreRemoteTypes::CompileImport(TScriptRegistrar& ioRegistrar) const
{
    ioRegistrar.Constant("MAX_JOYSTICK_BUTTON", "LongInt", MaxJoystickButton);
    ioRegistrar.Constant("IOWARRIOR_MAX_IOPIN_COUNT", "LongInt", IOWarriorMaxPinCount);
    ioRegistrar.Type("__dummy", "integer");
}
