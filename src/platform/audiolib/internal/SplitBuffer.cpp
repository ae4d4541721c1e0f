#include "platform/audiolib/internal/SplitBuffer.h"

#include "platform/audiolib/internal/Channel.h"
#include "platform/audiolib/MixerLib.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace audiolib {

namespace {
    struct TBuffers {
        std::mutex Mutex;
        std::unordered_map<THandle, std::weak_ptr<TSplitBuffer>> Map;
    };
    TBuffers& Buffers()
    {
        static TBuffers* buffers = new TBuffers; // outlives static destruction, as the registry
        return *buffers;
    }
} // namespace

std::shared_ptr<TSplitBuffer> TSplitBuffer::Of(const std::shared_ptr<TChannel>& iSource)
{
    TBuffers& b = Buffers();
    std::lock_guard lock(b.Mutex);
    auto& slot = b.Map[iSource->Handle()];
    auto buffer = slot.lock();
    if (!buffer || buffer->Source() != iSource) {
        const std::int64_t frames = std::max<std::int64_t>(
            1, static_cast<std::int64_t>(GetSplitBufferMs()) * iSource->Rate() / 1000);
        buffer = std::make_shared<TSplitBuffer>(iSource, frames);
        slot = buffer;
    }
    return buffer;
}

std::shared_ptr<TSplitBuffer> TSplitBuffer::Find(THandle iSource)
{
    TBuffers& b = Buffers();
    std::lock_guard lock(b.Mutex);
    const auto it = b.Map.find(iSource);
    return it == b.Map.end() ? nullptr : it->second.lock();
}

TSplitBuffer::TSplitBuffer(std::shared_ptr<TChannel> iSource, std::int64_t iCapacityFrames)
    : fSource(std::move(iSource))
    , fChannels(static_cast<int>(fSource->Channels()))
    , fCapacity(iCapacityFrames)
{
    fData.assign(static_cast<std::size_t>(fCapacity) * fChannels, 0.0f);
}

std::int64_t TSplitBuffer::NewestFrame()
{
    std::lock_guard lock(fMutex);
    return fWrite;
}

std::int64_t TSplitBuffer::AvailableFrom(std::int64_t iPosition)
{
    std::lock_guard lock(fMutex);
    return fWrite - std::max(iPosition, Oldest());
}

std::int64_t TSplitBuffer::Buffered()
{
    std::lock_guard lock(fMutex);
    return fWrite - Oldest();
}

std::int64_t TSplitBuffer::PositionBehind(std::int64_t iBehind)
{
    std::lock_guard lock(fMutex);
    return std::max(Oldest(), fWrite - std::max<std::int64_t>(0, iBehind));
}

void TSplitBuffer::Fill(std::int64_t iFrames, bool iRealTime)
{
    // Straight into the ring, in at most two parts where it wraps.
    std::int64_t left = std::min(iFrames, fCapacity);
    while (left > 0 && !fEnded) {
        const std::int64_t at = fWrite % fCapacity;
        const int n = static_cast<int>(std::min(left, fCapacity - at));
        const int got = fSource->Pull(fData.data() + at * fChannels, n, iRealTime);
        if (got < 0) {
            fEnded = true;
            break;
        }
        fWrite += got;
        left -= got;
        if (got < n)
            break;
    }
}

void TSplitBuffer::CloseSource()
{
    std::lock_guard lock(fMutex);
    fEnded = true;
}

void TSplitBuffer::ResetAll()
{
    std::lock_guard lock(fMutex);
    ++fGeneration;
}

std::uint64_t TSplitBuffer::Generation()
{
    std::lock_guard lock(fMutex);
    return fGeneration;
}

int TSplitBuffer::Read(std::int64_t& ioPosition, std::uint64_t& ioGeneration,
    const std::vector<int>& iMap, bool iSlave, float* oBuffer, int iFrames, bool iRealTime,
    bool& oEnded, bool& oStalled)
{
    std::unique_lock lock(fMutex, std::defer_lock);
    if (iRealTime) {
        if (!lock.try_lock()) {
            oStalled = true;
            return 0;
        }
    } else {
        lock.lock();
    }
    if (ioGeneration != fGeneration) {
        ioGeneration = fGeneration;
        ioPosition = fWrite;
    }
    ioPosition = std::max(ioPosition, Oldest());
    const std::int64_t frames = std::min<std::int64_t>(iFrames, fCapacity);
    if (!iSlave && fWrite - ioPosition < frames)
        Fill(frames - (fWrite - ioPosition), iRealTime);
    ioPosition = std::max(ioPosition, Oldest()); // a fill may have overwritten the oldest frames
    const int n = static_cast<int>(std::min(frames, fWrite - ioPosition));
    const int outCh = iMap.empty() ? fChannels : static_cast<int>(iMap.size());
    int done = 0;
    while (done < n) {
        const std::int64_t at = (ioPosition + done) % fCapacity;
        const int part = static_cast<int>(std::min<std::int64_t>(n - done, fCapacity - at));
        const float* src = fData.data() + at * fChannels;
        float* dst = oBuffer + static_cast<std::size_t>(done) * outCh;
        if (iMap.empty()) {
            std::memcpy(dst, src, static_cast<std::size_t>(part) * fChannels * sizeof(float));
        } else {
            for (int f = 0; f < part; ++f)
                for (int c = 0; c < outCh; ++c)
                    dst[f * outCh + c] = src[f * fChannels + iMap[static_cast<std::size_t>(c)]];
        }
        done += part;
    }
    ioPosition += n;
    if (fEnded && ioPosition >= fWrite)
        oEnded = true;
    else if (n == 0)
        oStalled = true;
    return n;
}

} // namespace audiolib
