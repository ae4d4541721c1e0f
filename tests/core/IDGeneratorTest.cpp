#include "core/IDGenerator.h"
#include "core/ShuffleEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <latch>
#include <numeric>
#include <set>
#include <thread>
#include <vector>

TEST(IDGenerator, ThreadsDrawDistinctNonNegativeIDs)
{
    constexpr int kThreads = 4, kDraws = 20000;
    std::vector<std::vector<TObjectID>> drawn(kThreads);
    std::latch start(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            start.arrive_and_wait();
            for (int i = 0; i < kDraws; ++i) {
                drawn[t].push_back(TIDGenerator::NewObjectID());
                TMessageHandle h = TIDGenerator::NewMessageHandle();
                EXPECT_LE(h, 2147483646u);
            }
        });
    for (auto& t : threads)
        t.join();
    std::set<TObjectID> all;
    for (const auto& ids : drawn)
        for (TObjectID id : ids) {
            EXPECT_GT(id, 0);
            all.insert(id);
        }
    EXPECT_EQ(all.size(), static_cast<size_t>(kThreads * kDraws));
}

TEST(ShuffleEngine, ShuffleKeepsEveryElementAndMovesSome)
{
    std::vector<int> values(50);
    std::iota(values.begin(), values.end(), 0);
    std::vector<int> shuffled = values;
    TShuffleEngine::Shuffle(shuffled.begin(), shuffled.end());
    EXPECT_NE(shuffled, values); // 1 in 50! to fail
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, values);
    EXPECT_EQ(TShuffleEngine::Draw(0), 0);
    for (int i = 0; i < 1000; ++i) {
        int d = TShuffleEngine::Draw(3);
        EXPECT_TRUE(d >= 0 && d <= 3);
    }
}
