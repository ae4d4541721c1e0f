// Starts PortAudio through the device back-end, prints each device it lists as
// "<Output|Input>\t<name>\t<driver>" and ends: status 0, or 1 when PortAudio is not
// available. Started many times at once by the device tests.

#include "platform/audiolib/PortAudioBackend.h"

#include <cstdio>

int main()
{
    audiolib::TPortAudioBackend backend;
    if (!backend.IsAvailable())
        return 1;
    for (const auto& info : backend.Outputs())
        std::printf("Output\t%s\t%s\n", qPrintable(info.Name), qPrintable(info.Driver));
    for (const auto& info : backend.Inputs())
        std::printf("Input\t%s\t%s\n", qPrintable(info.Name), qPrintable(info.Driver));
    return 0;
}
