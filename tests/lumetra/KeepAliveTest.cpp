// The keep-alive's timing, on a clock that the test moves: at once, then every ten seconds
// counted from the start, once after a late wake-up, and a stop that does not wait.

#include "KeepAlive.h"
#include "ManualClock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>

namespace {

using namespace std::chrono_literals;
using lumetra::TKeepAlive;
using lumetratest::TManualClock;

TEST(KeepAliveTest, SendsAtOnceThenEveryTenSecondsFromTheStart)
{
    TManualClock clock;
    std::atomic<int> sent { 0 };
    TKeepAlive keepAlive(clock, [&] { ++sent; });
    keepAlive.Start();

    // Each step: how far the clock moves, then the sends so far and the next time waited for.
    struct TStep {
        const char* Name;
        TManualClock::TTime Advance;
        int Sent;
        TManualClock::TTime Next;
    } steps[] = {
        { "at once", 0s, 1, 10s },
        { "just before ten seconds", 9999ms, 1, 10s },
        { "at ten seconds", 1ms, 2, 20s },
        // A wake-up 300 ms late does not shift the times after it.
        { "late", 10300ms, 3, 30s },
        // A clock that jumps by three intervals (a suspended machine) gives one send.
        { "after a jump", 35s, 4, 60s },
    };
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.Name);
        clock.Advance(step.Advance);
        // Each send is followed by a wait: once the wait after the expected sends has
        // begun, no other send can come before the clock reaches the time waited for.
        ASSERT_TRUE(clock.AwaitWaits(step.Sent)) << "the keep-alive did not come to rest; "
                                                 << clock.Waits() << " waits, " << sent << " sent";
        EXPECT_EQ(sent.load(), step.Sent);
        EXPECT_EQ(clock.Deadline(), step.Next);
    }
    keepAlive.Stop();
    EXPECT_EQ(sent.load(), 4);
}

TEST(KeepAliveTest, StopsWhileItWaitsWithoutTheClockMoving)
{
    TManualClock clock;
    std::atomic<int> sent { 0 };
    TKeepAlive keepAlive(clock, [&] { ++sent; });
    keepAlive.Start();
    ASSERT_TRUE(clock.AwaitWaits(1));
    auto stopped = std::async(std::launch::async, [&] { keepAlive.Stop(); });
    EXPECT_EQ(stopped.wait_for(20s), std::future_status::ready) << "Stop waited for the clock";
    stopped.wait();
    EXPECT_EQ(sent.load(), 1);
}

} // namespace
