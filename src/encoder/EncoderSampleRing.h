#pragma once

// TEncoderSampleRing: interleaved float samples from the audio library's mixing thread to
// one worker thread of a connection. Push never blocks and never allocates: what does not
// fit is dropped and counted. The ring is allocated once, at construction.
//
// Threads: one producer (Push, the mixing thread), one consumer (Peek, Consume, Discard).

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

class TEncoderSampleRing {
public:
    explicit TEncoderSampleRing(std::size_t iCapacity);

    // Producer. Keeps whole frames of iChannels.
    void Push(const float* iSamples, std::size_t iCount, std::uint32_t iChannels) noexcept;
    // Consumer: the samples waiting that lie in one piece from the read position on.
    std::size_t Peek(const float*& oSamples) const noexcept;
    std::size_t Available() const noexcept;
    void Consume(std::size_t iCount) noexcept;
    void Discard() noexcept { Consume(Available()); }

    // Samples pushed in all, and samples dropped because the ring was full.
    std::uint64_t Pushed() const noexcept { return fWrite.load(std::memory_order_acquire); }
    std::uint64_t Dropped() const noexcept { return fDropped.load(std::memory_order_relaxed); }
    // Samples consumed in all.
    std::uint64_t Consumed() const noexcept { return fRead.load(std::memory_order_acquire); }

private:
    std::unique_ptr<float[]> fData;
    std::size_t fCapacity;
    // Counts since the start; the positions in the ring are these modulo the capacity.
    std::atomic<std::uint64_t> fWrite { 0 };
    std::atomic<std::uint64_t> fRead { 0 };
    std::atomic<std::uint64_t> fDropped { 0 };
};
