// The release thread: what it is handed is destroyed there, not on the caller; while it
// still destroys one, the next is destroyed on the caller before Release returns, so no
// more than one waits however fast they come.

#include "core/BackgroundRelease.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace {

struct TReleaseGate {
    std::mutex Lock;
    std::condition_variable Changed;
    bool Entered = false;
    bool Open = false;
};

// Records the thread that destroys it; with a gate, holds that thread until it opens.
struct TReleaseProbe {
    std::thread::id* DestroyedOn;
    TReleaseGate* Gate = nullptr;
    ~TReleaseProbe()
    {
        *DestroyedOn = std::this_thread::get_id();
        if (!Gate)
            return;
        std::unique_lock lock(Gate->Lock);
        Gate->Entered = true;
        Gate->Changed.notify_all();
        Gate->Changed.wait(lock, [this] { return Gate->Open; });
    }
};

} // namespace

TEST(BackgroundReleaseTest, FreesOnItsThreadAndOnTheCallerWhileBusy)
{
    TBackgroundRelease& release = TBackgroundRelease::Instance();
    std::thread::id first;
    release.Release(std::make_shared<TReleaseProbe>(&first, nullptr));
    release.WaitIdle();
    EXPECT_NE(first, std::thread::id());
    EXPECT_NE(first, std::this_thread::get_id());

    TReleaseGate gate;
    std::thread::id held;
    std::thread::id second;
    release.Release(std::make_shared<TReleaseProbe>(&held, &gate));
    {
        std::unique_lock lock(gate.Lock);
        gate.Changed.wait(lock, [&] { return gate.Entered; });
    }
    release.Release(std::make_shared<TReleaseProbe>(&second, nullptr));
    EXPECT_EQ(second, std::this_thread::get_id());
    {
        std::lock_guard lock(gate.Lock);
        gate.Open = true;
    }
    gate.Changed.notify_all();
    release.WaitIdle();
    EXPECT_EQ(held, first);
}
