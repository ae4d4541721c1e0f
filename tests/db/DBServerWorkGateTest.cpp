// The database server's work gate: the requests that wait are let in in the order they
// came, never more at once than it has slots, and a slot that comes free goes to the
// first in the queue rather than to a request that arrives just then.

#include "db/server/DBServerWorkGate.h"

#include "support/Gate.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace {

TEST(DBServerWorkGateTest, WaitingRequestsAreLetInInTheOrderTheyCame)
{
    TDBServerWorkGate gate(1);
    TGate release;
    std::mutex lock;
    std::vector<int> order;
    std::vector<std::thread> threads;
    threads.emplace_back([&] {
        const TDBServerWorkGate::TPass pass(gate);
        release.Wait();
    });
    ASSERT_TRUE(testsupport::WaitFor([&] { return gate.Working() == 1; }));
    // Each queues only after the one before it is waiting.
    for (int i = 1; i <= 4; ++i) {
        threads.emplace_back([&, i] {
            const TDBServerWorkGate::TPass pass(gate);
            std::lock_guard guard(lock);
            order.push_back(i);
        });
        ASSERT_TRUE(testsupport::WaitFor([&] { return gate.Waiting() == i; }));
    }
    release.Open();
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(order, (std::vector<int> { 1, 2, 3, 4 }));
    EXPECT_EQ(gate.Working(), 0);
    EXPECT_EQ(gate.Waiting(), 0);
}

TEST(DBServerWorkGateTest, NoMoreWorkAtOnceThanTheSlotsAndAllGetThrough)
{
    constexpr int kSlots = 3;
    TDBServerWorkGate gate(kSlots);
    std::atomic<int> current { 0 };
    std::atomic<int> most { 0 };
    std::atomic<int> done { 0 };
    std::vector<std::thread> threads;
    for (int i = 0; i < 24; ++i)
        threads.emplace_back([&] {
            for (int k = 0; k < 50; ++k) {
                const TDBServerWorkGate::TPass pass(gate);
                const int now = ++current;
                int seen = most.load();
                while (now > seen && !most.compare_exchange_weak(seen, now)) { }
                std::this_thread::yield();
                --current;
            }
            ++done;
        });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(done, 24);
    EXPECT_LE(most, kSlots);
    EXPECT_GE(most, 1);
    EXPECT_EQ(gate.Working(), 0);
}

TEST(DBServerWorkGateTest, AGateHasAtLeastOneSlot)
{
    EXPECT_EQ(TDBServerWorkGate(0).Slots(), 1);
    EXPECT_EQ(TDBServerWorkGate(-5).Slots(), 1);
}

} // namespace
