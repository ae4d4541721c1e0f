// The lock-wait probe itself: the tests that expect no wait on the audio thread are only
// as good as its count. One lock of a mutex counts one, whether another thread holds it
// or not; a try-lock counts none; a condition wait counts; nothing counts on another
// thread or after the probe has ended.

#include "../../platform/audiolib/support/LockProbe.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <shared_mutex>
#include <thread>

using audiolibtest::TLockProbe;

TEST(LockProbeSelfTest, CountsEachWaitingCallOnItsOwnThread)
{
    std::mutex mutex;
    {
        TLockProbe probe;
        mutex.lock();
        mutex.unlock();
        EXPECT_EQ(probe.Count(), 1) << "one lock of a free mutex";
    }
    {
        TLockProbe probe;
        ASSERT_TRUE(mutex.try_lock());
        mutex.unlock();
        EXPECT_EQ(probe.Count(), 0) << "a try-lock is no wait";
    }
    {
        std::shared_mutex shared;
        TLockProbe probe;
        shared.lock_shared();
        shared.unlock_shared();
        shared.lock();
        shared.unlock();
        EXPECT_EQ(probe.Count(), 2) << "a read and a write lock";
    }
    {
        // Another thread's locks while the probe lives here are not counted.
        TLockProbe probe;
        std::thread other([&] {
            mutex.lock();
            mutex.unlock();
        });
        other.join();
        EXPECT_EQ(probe.Count(), 0) << "the other thread's lock is its own";
    }
}

TEST(LockProbeSelfTest, CountsOneForAMutexHeldByAnotherThread)
{
    std::mutex mutex;
    std::atomic<bool> held { false };
    std::atomic<bool> release { false };
    std::thread holder([&] {
        std::lock_guard guard(mutex);
        held = true;
        while (!release)
            std::this_thread::yield();
    });
    while (!held)
        std::this_thread::yield();
    // Released once the lock below may have been asked for: it then waits, and counts once
    // whether it waited or not.
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        release = true;
    });
    int count = 0;
    {
        TLockProbe probe;
        mutex.lock();
        mutex.unlock();
        count = probe.Count();
    }
    releaser.join();
    holder.join();
    EXPECT_EQ(count, 1);
}

TEST(LockProbeSelfTest, CountsAConditionWait)
{
    std::mutex mutex;
    std::condition_variable changed;
    std::unique_lock lock(mutex);
    TLockProbe probe;
    changed.wait_for(lock, std::chrono::milliseconds(1));
    // The timed wait itself, and the lock it takes back on the way out, are both calls
    // that can wait; at least the wait is counted.
    EXPECT_GE(probe.Count(), 1);
}
