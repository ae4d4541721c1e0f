#pragma once

// Small types shared by the whole object model: object IDs, message-queue handles and the
// kinds of message queue an object can ask for.

#include <cstdint>

// Names an object as the sender of its messages and in lists; drawn at random, never negative.
using TObjectID = std::int64_t;

// A message queue's handle at the message dispatcher.
using TMessageHandle = std::uint32_t;

// Which message queue the objects of a class get (see MessageQueueTypeAttribute).
enum TMessageQueueType : std::int32_t {
    mqtNone = 0, // no queue
    mqtDefault = 1, // served by the one shared worker thread
    mqtThread = 2, // served by a thread of the object's own
    mqtVCL = 3, // served on the main thread through the event loop
};

// A time-out in milliseconds that never runs out.
inline constexpr std::uint32_t INFINITE_TIMEOUT = 0xFFFFFFFFu;
