#pragma once

// Object IDs and message-queue handles. They come from generators of their own, one per
// thread, each seeded once from the system's entropy, so any thread may draw without a
// lock and no other use of random numbers (shuffles have TShuffleEngine) can repeat or
// disturb their sequences.

#include "core/CoreTypes.h"

class TIDGenerator {
public:
    // A new object ID, uniform in 1 .. 2^63-1. Any thread.
    static TObjectID NewObjectID();
    // A new queue handle, uniform in 0 .. 2147483646; the dispatcher draws again while the
    // handle is taken. Any thread.
    static TMessageHandle NewMessageHandle();
};
