#pragma once

// TCommandQueue: a bounded single-producer, single-consumer queue of commands to the
// audio thread. Push and Pop never block and never allocate; a full queue refuses the
// command, which is the sender's error to report. One producer and one consumer at a
// time: several senders take a lock of their own around Push (never one the audio
// thread takes), several consumers take turns under the lock that guards what the
// commands change.

#include <array>
#include <atomic>
#include <cstddef>

namespace audiolib {

template <class T, std::size_t Capacity> class TCommandQueue {
    static_assert((Capacity & (Capacity - 1)) == 0, "capacity must be a power of two");

public:
    // Producer. False when the queue is full.
    bool Push(const T& iCommand)
    {
        const std::size_t tail = fTail.load(std::memory_order_relaxed);
        if (tail - fHead.load(std::memory_order_acquire) == Capacity)
            return false;
        fCells[tail & (Capacity - 1)] = iCommand;
        fTail.store(tail + 1, std::memory_order_release);
        return true;
    }

    // Consumer. False when the queue is empty.
    bool Pop(T& oCommand)
    {
        const std::size_t head = fHead.load(std::memory_order_relaxed);
        if (head == fTail.load(std::memory_order_acquire))
            return false;
        oCommand = fCells[head & (Capacity - 1)];
        fHead.store(head + 1, std::memory_order_release);
        return true;
    }

    // Either side; a snapshot.
    std::size_t Size() const
    {
        return fTail.load(std::memory_order_acquire) - fHead.load(std::memory_order_acquire);
    }

private:
    std::array<T, Capacity> fCells {};
    alignas(64) std::atomic<std::size_t> fHead { 0 };
    alignas(64) std::atomic<std::size_t> fTail { 0 };
};

} // namespace audiolib
