#pragma once

// What FreeChannel tells the objects that pull a channel on their own: the mixer it is a
// source of takes it out (and lets a pass that is pulling it end), and the split buffer
// it feeds stops reading it, so that nothing pulls a channel whose procedures or user
// data its owner is about to destroy. // any thread but the mixing thread of that mixer

#include "platform/audiolib/AudioLib.h"

namespace audiolib {

void ReleaseChannelUsers(THandle iChannel);

} // namespace audiolib
