#pragma once

// TChannelGuard: frees a channel of the audio library when it goes out of scope; a
// channel of 0 is none.

#include "platform/audiolib/AudioLib.h"

struct TChannelGuard {
    audiolib::THandle Channel = 0;
    ~TChannelGuard()
    {
        if (Channel != 0)
            audiolib::FreeChannel(Channel);
    }
};
