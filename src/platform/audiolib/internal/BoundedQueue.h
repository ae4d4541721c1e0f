#pragma once

// A bounded multi-producer, multi-consumer queue without locks (after Dmitry Vyukov's
// bounded queue). Push and Pop never block and never allocate: a full queue refuses.
// Capacity is a power of two.

#include <atomic>
#include <cstddef>
#include <memory>

namespace audiolib {

template <class T, std::size_t Capacity> class TBoundedQueue {
    static_assert((Capacity & (Capacity - 1)) == 0, "capacity must be a power of two");

public:
    TBoundedQueue()
    {
        for (std::size_t i = 0; i < Capacity; ++i)
            fCells[i].Sequence.store(i, std::memory_order_relaxed);
    }

    // Any thread, audio thread included.
    bool Push(const T& iValue)
    {
        std::size_t pos = fTail.load(std::memory_order_relaxed);
        for (;;) {
            TCell& cell = fCells[pos & (Capacity - 1)];
            const std::size_t seq = cell.Sequence.load(std::memory_order_acquire);
            const auto diff = static_cast<std::ptrdiff_t>(seq) - static_cast<std::ptrdiff_t>(pos);
            if (diff == 0) {
                if (fTail.compare_exchange_weak(pos, pos + 1, std::memory_order_relaxed)) {
                    cell.Value = iValue;
                    cell.Sequence.store(pos + 1, std::memory_order_release);
                    return true;
                }
            } else if (diff < 0) {
                return false;
            } else {
                pos = fTail.load(std::memory_order_relaxed);
            }
        }
    }

    bool Pop(T& oValue)
    {
        std::size_t pos = fHead.load(std::memory_order_relaxed);
        for (;;) {
            TCell& cell = fCells[pos & (Capacity - 1)];
            const std::size_t seq = cell.Sequence.load(std::memory_order_acquire);
            const auto diff
                = static_cast<std::ptrdiff_t>(seq) - static_cast<std::ptrdiff_t>(pos + 1);
            if (diff == 0) {
                if (fHead.compare_exchange_weak(pos, pos + 1, std::memory_order_relaxed)) {
                    oValue = cell.Value;
                    cell.Sequence.store(pos + Capacity, std::memory_order_release);
                    return true;
                }
            } else if (diff < 0) {
                return false;
            } else {
                pos = fHead.load(std::memory_order_relaxed);
            }
        }
    }

private:
    struct TCell {
        std::atomic<std::size_t> Sequence;
        T Value;
    };
    std::unique_ptr<TCell[]> fCellsOwner = std::make_unique<TCell[]>(Capacity);
    TCell* fCells = fCellsOwner.get();
    alignas(64) std::atomic<std::size_t> fHead { 0 };
    alignas(64) std::atomic<std::size_t> fTail { 0 };
};

} // namespace audiolib
