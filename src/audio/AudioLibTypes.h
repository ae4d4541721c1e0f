#pragma once

// Shared by the audio engine and its callers: the failure of a call into the audio
// library layer, and the cue-mode look-ahead.

#include "core/Exception.h"

// A call of the audio library layer failed; the message names the call and the error,
// for example "ChannelGetLength: error 5".
class EBassAudio : public Exception {
public:
    using Exception::Exception;
};

// Seconds added to the cue position when a source enters cue mode.
inline constexpr double kCueModeLookAhead = 0.1;
