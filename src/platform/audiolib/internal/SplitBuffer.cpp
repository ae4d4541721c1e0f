#include "platform/audiolib/internal/SplitBuffer.h"

#include "platform/audiolib/internal/Channel.h"
#include "platform/audiolib/MixerLib.h"

#include <algorithm>
#include <chrono>
#include <initializer_list>
#include <thread>
#include <unordered_map>
#include <utility>

namespace audiolib {

namespace {
    // The frames a fill pulls from the source at a time.
    constexpr int kFillFrames = 1024;
    // A clock that has not filled for this long has stopped.
    constexpr std::chrono::milliseconds kClockQuiet { 500 };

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
    fScratch.assign(static_cast<std::size_t>(kFillFrames) * fChannels, 0.0f);
}

std::int64_t TSplitBuffer::Oldest() const
{
    return std::max<std::int64_t>(0, fWrite.load(std::memory_order_acquire) - fCapacity);
}

std::int64_t TSplitBuffer::ResumePosition() const
{
    const std::int64_t write = fWrite.load(std::memory_order_acquire);
    return std::max<std::int64_t>(0, write - fCapacity / 2);
}

std::int64_t TSplitBuffer::NewestFrame()
{
    return fWrite.load(std::memory_order_acquire);
}

std::int64_t TSplitBuffer::AvailableFrom(std::int64_t iPosition)
{
    const std::int64_t write = fWrite.load(std::memory_order_acquire);
    return write - std::max(iPosition, std::max<std::int64_t>(0, write - fCapacity));
}

std::int64_t TSplitBuffer::Buffered()
{
    const std::int64_t write = fWrite.load(std::memory_order_acquire);
    return write - std::max<std::int64_t>(0, write - fCapacity);
}

std::int64_t TSplitBuffer::PositionBehind(std::int64_t iBehind)
{
    const std::int64_t write = fWrite.load(std::memory_order_acquire);
    return std::max(
        std::max<std::int64_t>(0, write - fCapacity), write - std::max<std::int64_t>(0, iBehind));
}

void TSplitBuffer::FillTo(std::int64_t iTarget, bool iRealTime)
{
    std::int64_t write = fWrite.load(std::memory_order_relaxed);
    iTarget = std::min(iTarget, write + fCapacity);
    while (write < iTarget && !fEnded.load(std::memory_order_relaxed)) {
        const int n = static_cast<int>(std::min<std::int64_t>(iTarget - write, kFillFrames));
        const int got = fSource->Pull(fScratch.data(), n, iRealTime);
        if (got < 0) {
            fEnded.store(true, std::memory_order_release);
            break;
        }
        // Readers that may copy the frames about to be overwritten see the mark first.
        fWriting.store(write + got, std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_release);
        // In at most two runs: up to the end of the ring, then from its start.
        const std::int64_t at = write % fCapacity;
        const std::int64_t first = std::min<std::int64_t>(got, fCapacity - at);
        const float* from = fScratch.data();
        for (const auto& [to, frames] : { std::pair(fData.data() + at * fChannels, first),
                 std::pair(fData.data(), got - first) }) {
            const std::int64_t samples = frames * fChannels;
            for (std::int64_t i = 0; i < samples; ++i)
                std::atomic_ref<float>(to[i]).store(from[i], std::memory_order_relaxed);
            from += samples;
        }
        write += got;
        fWrite.store(write, std::memory_order_release);
        if (got < n)
            break;
    }
}

std::int64_t TSplitBuffer::ClockNow()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool TSplitBuffer::WaitForClock(std::int64_t iPosition, std::int64_t iFrames)
{
    const std::int64_t quiet = std::chrono::nanoseconds(kClockQuiet).count();
    while (fWrite.load(std::memory_order_acquire) - iPosition < iFrames
        && !fEnded.load(std::memory_order_acquire)) {
        if (!fClock.load(std::memory_order_relaxed))
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // The clock reads on even while it plays what another split filled ahead of it.
        if (ClockNow() - fClockRead.load(std::memory_order_relaxed) > quiet) {
            // The clock stopped (its device closed): the readers pull the source again.
            fClock.store(false, std::memory_order_relaxed);
            return false;
        }
    }
    return true;
}

int TSplitBuffer::Copy(
    std::int64_t& ioPosition, const std::vector<int>& iMap, float* oBuffer, int iFrames)
{
    const std::int64_t write = fWrite.load(std::memory_order_acquire);
    const std::int64_t start = ioPosition;
    const int n = static_cast<int>(std::clamp<std::int64_t>(write - start, 0, iFrames));
    const int outCh = iMap.empty() ? fChannels : static_cast<int>(iMap.size());
    // In at most two runs: up to the end of the ring, then from its start.
    const std::int64_t at = start % fCapacity;
    const std::int64_t first = std::min<std::int64_t>(n, fCapacity - at);
    float* to = oBuffer;
    for (const auto& [from, frames] :
        { std::pair(fData.data() + at * fChannels, first), std::pair(fData.data(), n - first) }) {
        if (iMap.empty()) {
            const std::int64_t samples = frames * fChannels;
            for (std::int64_t i = 0; i < samples; ++i)
                to[i] = std::atomic_ref<float>(from[i]).load(std::memory_order_relaxed);
            to += samples;
            continue;
        }
        for (std::int64_t f = 0; f < frames; ++f, to += outCh) {
            float* frame = from + f * fChannels;
            for (int c = 0; c < outCh; ++c)
                to[c] = std::atomic_ref<float>(frame[iMap[static_cast<std::size_t>(c)]])
                            .load(std::memory_order_relaxed);
        }
    }
    // Whatever a fill began to overwrite while we copied is no longer what we were after.
    std::atomic_thread_fence(std::memory_order_acquire);
    if (fWriting.load(std::memory_order_relaxed) - fCapacity > start)
        return -1;
    ioPosition = start + n;
    return n;
}

void TSplitBuffer::CloseSource()
{
    std::lock_guard fill(fFillMutex); // waits for a fill in progress
    fEnded.store(true, std::memory_order_release);
}

void TSplitBuffer::ResetAll()
{
    fGeneration.fetch_add(1, std::memory_order_acq_rel);
}

std::uint64_t TSplitBuffer::Generation()
{
    return fGeneration.load(std::memory_order_acquire);
}

int TSplitBuffer::Read(std::int64_t& ioPosition, std::uint64_t& ioGeneration,
    const std::vector<int>& iMap, bool iSlave, float* oBuffer, int iFrames, bool iRealTime,
    bool& oEnded, bool& oStalled)
{
    const std::uint64_t generation = fGeneration.load(std::memory_order_acquire);
    if (ioGeneration != generation) {
        ioGeneration = generation;
        ioPosition = fWrite.load(std::memory_order_acquire);
    }
    // A split that fell behind what the buffer holds goes on half a buffer behind the
    // newest frame, so that the next fills do not overtake it again at once.
    if (ioPosition < Oldest())
        ioPosition = ResumePosition();
    const std::int64_t frames = std::min<std::int64_t>(iFrames, fCapacity);
    // Every read of the clock counts, also one that finds its data filled already (by a
    // reader that took over while the clock stood still): from then on the reader waits
    // for the clock again.
    if (!iSlave && iRealTime) {
        fClockRead.store(ClockNow(), std::memory_order_relaxed);
        fClock.store(true, std::memory_order_relaxed);
    }
    if (!iSlave && fWrite.load(std::memory_order_acquire) - ioPosition < frames
        && !fEnded.load(std::memory_order_acquire)) {
        if (iRealTime) {
            std::unique_lock fill(fFillMutex, std::try_to_lock);
            if (fill.owns_lock())
                FillTo(ioPosition + frames, true);
        } else if (!fClock.load(std::memory_order_relaxed) || !WaitForClock(ioPosition, frames)) {
            std::lock_guard fill(fFillMutex);
            FillTo(ioPosition + frames, false);
        }
    }
    int n = -1;
    for (int attempt = 0; attempt < 2 && n < 0; ++attempt) {
        if (attempt > 0 || ioPosition < Oldest())
            ioPosition = std::max(ioPosition, ResumePosition());
        n = Copy(ioPosition, iMap, oBuffer, static_cast<int>(frames));
    }
    n = std::max(n, 0);
    if (fEnded.load(std::memory_order_acquire)
        && ioPosition >= fWrite.load(std::memory_order_acquire))
        oEnded = true;
    else if (n == 0)
        oStalled = true;
    return n;
}

} // namespace audiolib
