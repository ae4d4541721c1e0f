#pragma once

// Waits until the stream readers have filled their rings, for tests that drive a clock
// of their own: the clock then runs on what was read ahead, however long the readers
// took to get there on a busy machine.

#include "support/TestSupport.h"

#include "platform/audiolib/internal/DecodeStream.h"

#include <chrono>

namespace testsupport {

// At least iStreams streams read ahead and every one has filled its ring (or holds its
// stream's end), within iTimeout.
inline bool ReadAheadFilled(
    int iStreams, std::chrono::milliseconds iTimeout = std::chrono::seconds(30))
{
    return WaitFor([&] { return audiolib::ReadAheadFill().All(iStreams); }, iTimeout);
}

} // namespace testsupport
