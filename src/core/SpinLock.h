#pragma once

// A lock for very short critical sections that many threads enter at a high rate (the
// system log's list of entries). A waiting thread spins for a moment and then yields
// its time slice between attempts, instead of sleeping in the kernel: a lock held for a
// few hundred nanoseconds is then taken again without a wake-up, whose latency would
// dominate the waiter's time. Not re-entrant; usable with std::lock_guard.

#include <atomic>
#include <thread>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

class TSpinLock {
public:
    void lock() noexcept
    {
        for (int spins = 0;; ++spins) {
            if (!fLocked.exchange(true, std::memory_order_acquire))
                return;
            while (fLocked.load(std::memory_order_relaxed)) {
                if (++spins < kSpinsBeforeYield)
                    Pause();
                else
                    std::this_thread::yield();
            }
        }
    }
    bool try_lock() noexcept
    {
        return !fLocked.load(std::memory_order_relaxed)
            && !fLocked.exchange(true, std::memory_order_acquire);
    }
    void unlock() noexcept { fLocked.store(false, std::memory_order_release); }

private:
    static constexpr int kSpinsBeforeYield = 2000;

    static void Pause() noexcept
    {
#if defined(__x86_64__) || defined(__i386__)
        _mm_pause();
#endif
    }

    std::atomic<bool> fLocked { false };
};
