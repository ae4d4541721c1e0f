#pragma once

// A single-producer, single-consumer ring of floats. Write and Read never block and
// never allocate; the producer writes only what fits (Free), the consumer reads only
// what is there (Available). A write of two parts is published at once; the producer may
// also fill a part in place (Space) and publish it after a head (Publish).

#include <atomic>
#include <cstddef>
#include <cstring>
#include <memory>

namespace audiolib {

class TSampleRing {
public:
    // Not while either side runs. The samples are left as they come: nothing is read
    // before it was written, and a ring of seconds is not worth clearing.
    void Allocate(std::size_t iCapacity)
    {
        fData.reset(iCapacity ? new float[iCapacity] : nullptr);
        fCapacity = iCapacity;
        Reset();
    }
    void Reset()
    {
        fRead.store(0, std::memory_order_relaxed);
        fWrite.store(0, std::memory_order_relaxed);
    }
    std::size_t Capacity() const { return fCapacity; }

    // Producer.
    std::size_t Free() const
    {
        return fCapacity
            - (fWrite.load(std::memory_order_relaxed) - fRead.load(std::memory_order_acquire));
    }
    void Write(
        const float* iA, std::size_t iCountA, const float* iB = nullptr, std::size_t iCountB = 0)
    {
        std::size_t w = fWrite.load(std::memory_order_relaxed);
        Copy(w, iA, iCountA);
        Copy(w + iCountA, iB, iCountB);
        fWrite.store(w + iCountA + iCountB, std::memory_order_release);
    }

    // Room for iCount floats, in one piece, after the first iSkip floats that the next
    // write puts; nullptr when they would run past the end of the ring. Only within
    // Free(); nothing of it is read before Publish.
    float* Space(std::size_t iSkip, std::size_t iCount)
    {
        const std::size_t at = (fWrite.load(std::memory_order_relaxed) + iSkip) % fCapacity;
        return at + iCount <= fCapacity ? fData.get() + at : nullptr;
    }
    // Writes iCountA floats of iA and publishes them with the iCountB floats after them,
    // written in place (Space with iSkip = iCountA).
    void Publish(const float* iA, std::size_t iCountA, std::size_t iCountB)
    {
        const std::size_t w = fWrite.load(std::memory_order_relaxed);
        Copy(w, iA, iCountA);
        fWrite.store(w + iCountA + iCountB, std::memory_order_release);
    }

    // Consumer.
    std::size_t Available() const
    {
        return fWrite.load(std::memory_order_acquire) - fRead.load(std::memory_order_relaxed);
    }
    void Read(float* oData, std::size_t iCount)
    {
        const std::size_t r = fRead.load(std::memory_order_relaxed);
        const std::size_t cap = fCapacity;
        const std::size_t at = r % cap;
        const std::size_t first = std::min(iCount, cap - at);
        if (oData) {
            std::memcpy(oData, fData.get() + at, first * sizeof(float));
            std::memcpy(oData + first, fData.get(), (iCount - first) * sizeof(float));
        }
        fRead.store(r + iCount, std::memory_order_release);
    }
    void Skip(std::size_t iCount) { Read(nullptr, iCount); }

private:
    void Copy(std::size_t iAt, const float* iData, std::size_t iCount)
    {
        if (!iCount)
            return;
        const std::size_t cap = fCapacity;
        const std::size_t at = iAt % cap;
        const std::size_t first = std::min(iCount, cap - at);
        std::memcpy(fData.get() + at, iData, first * sizeof(float));
        std::memcpy(fData.get(), iData + first, (iCount - first) * sizeof(float));
    }

    std::unique_ptr<float[]> fData;
    std::size_t fCapacity = 0;
    alignas(64) std::atomic<std::size_t> fRead { 0 };
    alignas(64) std::atomic<std::size_t> fWrite { 0 };
};

} // namespace audiolib
