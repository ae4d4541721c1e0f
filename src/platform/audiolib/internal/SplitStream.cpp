/*
 * A split here is a thin reader over the shared buffer: it holds a position and a reset
 * generation, and a pull hands both to the buffer, which moves them on. The pull alone writes the
 * position; other threads read a published copy, and ask for a move by leaving a pending position
 * for the next pull.
 */
#include "platform/audiolib/internal/SplitStream.h"

#include "platform/audiolib/MixerLib.h"

namespace audiolib {

// The base class uses iBuffer and iMap before the members move them away, and fBuffer is declared
// ahead of fPosition, so the starting position can be taken from it.
TSplitStream::TSplitStream(
    std::shared_ptr<TSplitBuffer> iBuffer, std::uint32_t iFlags, std::vector<int> iMap)
    : TChannel(iBuffer->Source()->Rate(),
        iMap.empty() ? iBuffer->Source()->Channels() : static_cast<std::uint32_t>(iMap.size()),
        iFlags)
    , fBuffer(std::move(iBuffer))
    , fSlave((iFlags & split::Slave) != 0)
    , fMap(std::move(iMap))
    , fPosition(fBuffer->NewestFrame())
    , fGeneration(fBuffer->Generation())
{
    fPositionShared.store(fPosition);
}

std::int64_t TSplitStream::AvailableBytes()
{
    // A move that no pull has taken yet already counts, so the answer right after ResetBehind fits
    // the new position.
    const std::int64_t pending = fPendingPosition.load();
    const std::int64_t position
        = pending >= 0 ? pending : fPositionShared.load(std::memory_order_acquire);
    return fBuffer->AvailableFrom(position) * FrameBytes();
}

void TSplitStream::ResetBehind(std::int64_t iBehind)
{
    // Taken by the next read.
    fPendingPosition.store(fBuffer->PositionBehind(iBehind));
}

void TSplitStream::PrepareRealTime()
{
    fBuffer->Source()->PrepareRealTime();
}

void TSplitStream::CloseSource()
{
    // The buffer (and the source with it) goes when the last split goes.
}

int TSplitStream::ReadSource(float* oBuffer, int iFrames, bool& oEnded, bool& oStalled)
{
    // -1 stands for no request. The exchange takes a request exactly once; one stored after it
    // waits for the next pull.
    const std::int64_t pending = fPendingPosition.exchange(-1);
    if (pending >= 0)
        fPosition = pending;
    const int got
        = fBuffer->Read(fPosition, fGeneration, fMap, fSlave.load(std::memory_order_relaxed),
            oBuffer, iFrames, PullIsRealTime(), oEnded, oStalled);
    fPositionShared.store(fPosition, std::memory_order_release);
    return got;
}

} // namespace audiolib
