#pragma once

// The native output number of a null sink of the test's own: the audio library's number
// of the PulseAudio device whose identifier is the sink's name, with the system's device
// back-ends switched on for the look-up (left on; callers switch them off again where
// they must). -1 when the library lists no such device.

#include "support/PulseNullSink.h"

#include "platform/audiolib/DeviceLib.h"
#include "platform/audiolib/DeviceManager.h"

namespace testsupport {

inline int NativeOutputOf(const TPulseNullSink& iSink)
{
    audiolib::SetDeviceBackends(audiolib::TDeviceManager::SystemBackends());
    audiolib::TDeviceInfo info;
    for (int n = 1; audiolib::GetDeviceInfo(n, info); ++n)
        if (info.Driver == QLatin1String("PulseAudio") && info.Id == iSink.fName)
            return n;
    return -1;
}

} // namespace testsupport
