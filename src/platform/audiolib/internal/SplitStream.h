#pragma once

// TSplitStream: a split stream, one reader of a source through the source's shared
// split buffer (SplitBuffer.h). Pulled like any channel, on its reader's thread.

#include "platform/audiolib/internal/Channel.h"
#include "platform/audiolib/internal/SplitBuffer.h"

#include <atomic>
#include <memory>
#include <vector>

namespace audiolib {

class TSplitStream : public TChannel {
public:
    TSplitStream(
        std::shared_ptr<TSplitBuffer> iBuffer, std::uint32_t iFlags, std::vector<int> iMap);

    const std::shared_ptr<TSplitBuffer>& Buffer() const { return fBuffer; }
    // Bytes of this split buffered ahead of it. // any thread
    std::int64_t AvailableBytes();
    // Moves the split iBehind source frames behind the newest data. // any thread
    void ResetBehind(std::int64_t iBehind);
    // Whether the split only reads what the other splits have read. // any thread
    void SetSlave(bool iSlave) { fSlave.store(iSlave, std::memory_order_relaxed); }
    bool IsSlave() const { return fSlave.load(std::memory_order_relaxed); }
    void CloseSource() override;
    void PrepareRealTime() override;

protected:
    int ReadSource(float* oBuffer, int iFrames, bool& oEnded, bool& oStalled) override;

private:
    std::shared_ptr<TSplitBuffer> fBuffer;
    std::atomic<bool> fSlave;
    std::vector<int> fMap;
    std::int64_t fPosition; // source frame; the puller's (under the channel's lock)
    std::uint64_t fGeneration;
    std::atomic<std::int64_t> fPendingPosition { -1 };
    std::atomic<std::int64_t> fPositionShared { 0 }; // fPosition for readers without the lock
};

} // namespace audiolib
