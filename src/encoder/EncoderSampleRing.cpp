/*
 * Passes samples between two threads without a lock, through two counters that only grow. Push
 * alone advances the write counter and Consume alone the read counter; each side reads the other's
 * with acquire to match the release store, so samples are complete before they become visible and
 * places are free before they are reused. The consumer calls Peek, uses the samples, then calls
 * Consume.
 */
#include "encoder/EncoderSampleRing.h"

#include <algorithm>
#include <cstring>

// A capacity of 0 becomes 1, since the positions are taken modulo the capacity.
TEncoderSampleRing::TEncoderSampleRing(std::size_t iCapacity)
    : fData(new float[std::max<std::size_t>(iCapacity, 1)])
    , fCapacity(std::max<std::size_t>(iCapacity, 1))
{
}

void TEncoderSampleRing::Push(
    const float* iSamples, std::size_t iCount, std::uint32_t iChannels) noexcept
{
    const std::uint64_t write = fWrite.load(std::memory_order_relaxed);
    const std::uint64_t read = fRead.load(std::memory_order_acquire);
    const std::size_t room = fCapacity - static_cast<std::size_t>(write - read);
    std::size_t count = std::min(iCount, room);
    // Cuts back to whole frames, so channels stay aligned after a drop: with room for 5 stereo
    // samples only 4 are taken.
    if (iChannels > 1)
        count -= count % iChannels;
    if (count < iCount)
        fDropped.fetch_add(iCount - count, std::memory_order_relaxed);
    // The copy may wrap. With capacity 8, write 14, read 10 and 6 stereo samples, room is 4 and 2
    // are dropped; 2 go to positions 6 and 7, the other 2 to 0 and 1.
    const std::size_t at = static_cast<std::size_t>(write % fCapacity);
    const std::size_t first = std::min(count, fCapacity - at);
    std::memcpy(fData.get() + at, iSamples, first * sizeof(float));
    std::memcpy(fData.get(), iSamples + first, (count - first) * sizeof(float));
    fWrite.store(write + count, std::memory_order_release);
}

std::size_t TEncoderSampleRing::Available() const noexcept
{
    return static_cast<std::size_t>(
        fWrite.load(std::memory_order_acquire) - fRead.load(std::memory_order_relaxed));
}

// Stops at the end of the buffer: with capacity 8, read position 6 and 4 samples waiting it
// returns 2, and the other 2 come with the next Peek after Consume. The pointer is valid until
// those samples are consumed.
std::size_t TEncoderSampleRing::Peek(const float*& oSamples) const noexcept
{
    const std::uint64_t read = fRead.load(std::memory_order_relaxed);
    const std::size_t at = static_cast<std::size_t>(read % fCapacity);
    oSamples = fData.get() + at;
    return std::min(Available(), fCapacity - at);
}

void TEncoderSampleRing::Consume(std::size_t iCount) noexcept
{
    // Clamped to what is waiting, so the read counter cannot overtake the write counter, which
    // would spoil the room computed in Push.
    fRead.fetch_add(std::min(iCount, Available()), std::memory_order_release);
}
