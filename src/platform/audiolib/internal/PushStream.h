#pragma once

// TPushStream: a channel fed by PushData from one producer thread through a bounded
// ring; the pull copies from it (real-time safe). An empty ring is a stall until
// StreamEnd was pushed.

#include "platform/audiolib/internal/Channel.h"
#include "platform/audiolib/internal/SampleRing.h"

#include <atomic>

namespace audiolib {

class TPushStream : public TChannel {
public:
    TPushStream(
        std::uint32_t iRate, std::uint32_t iChannels, std::uint32_t iFlags, double iQueueSeconds);

    // Queues whole frames (a partial frame is kept for the next call); false with
    // Memory when they do not fit, Ended after StreamEnd. Returns the bytes queued.
    // // the producer thread
    bool Push(const void* iData, std::uint32_t iLength, bool iEnd, std::int64_t& oQueued,
        TErrorCode& oError);

    // Queues whole frames without taking the producer lock, for a producer that never
    // calls Push (a recording callback); false when they do not fit. Allocates nothing.
    // // the producer thread
    bool PushFrames(const float* iSamples, std::uint32_t iFrames) noexcept;

protected:
    int ReadSource(float* oBuffer, int iFrames, bool& oEnded, bool& oStalled) override;

private:
    TSampleRing fRing;
    std::atomic<bool> fEndPushed { false };
    std::mutex fProducerMutex;
    unsigned char fPartial[4] = {};
    std::uint32_t fPartialBytes = 0;
};

} // namespace audiolib
