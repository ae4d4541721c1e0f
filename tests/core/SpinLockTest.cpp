#include "core/SpinLock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

TEST(SpinLockTest, HoldersExcludeEachOther)
{
    // Each holder moves both counters on together; a reader under the lock must never see
    // them apart, and no increment may be lost.
    constexpr int kThreads = 4;
    constexpr int kRounds = 100000;
    TSpinLock lock;
    std::int64_t a = 0;
    std::int64_t b = 0;
    std::atomic<int> torn { 0 };
    std::barrier start(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            start.arrive_and_wait();
            for (int i = 0; i < kRounds; ++i) {
                std::lock_guard guard(lock);
                if (a != b)
                    ++torn;
                ++a;
                ++b;
            }
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(torn.load(), 0);
    EXPECT_EQ(a, std::int64_t(kThreads) * kRounds);
    EXPECT_EQ(b, a);
    EXPECT_TRUE(lock.try_lock());
    EXPECT_FALSE(lock.try_lock());
    lock.unlock();
}
