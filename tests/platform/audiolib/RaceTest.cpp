// The lock-free primitives under two threads: a producer and a consumer started
// together by a barrier, the consumer checking on every read that what it gets is the
// next of what was sent, nothing lost, repeated or torn.
// Reaches inside the layer (internal/): the primitives themselves.

#include "platform/audiolib/internal/BoundedQueue.h"
#include "platform/audiolib/internal/CommandQueue.h"
#include "platform/audiolib/internal/SampleRing.h"

#include <gtest/gtest.h>

#include <barrier>
#include <cstdint>
#include <thread>
#include <vector>

using namespace audiolib;

namespace {

constexpr std::uint64_t kCount = 300000;

// A value whose halves must agree: a torn copy shows.
struct TItem {
    std::uint64_t Value = 0;
    std::uint64_t Check = 0;
};

// Runs iProduce and iConsume on two threads released together.
template <class TProduce, class TConsume> void Race(TProduce iProduce, TConsume iConsume)
{
    std::barrier start(2);
    std::thread producer([&] {
        start.arrive_and_wait();
        iProduce();
    });
    start.arrive_and_wait();
    iConsume();
    producer.join();
}

template <class TQueue> void QueueRace(TQueue& ioQueue)
{
    std::uint64_t refused = 0;
    Race(
        [&] {
            for (std::uint64_t i = 0; i < kCount;) {
                if (ioQueue.Push(TItem { i, ~i })) {
                    ++i;
                } else {
                    ++refused;
                    std::this_thread::yield(); // more threads than cores: let the other side run
                }
            }
        },
        [&] {
            TItem item;
            for (std::uint64_t expected = 0; expected < kCount;) {
                if (!ioQueue.Pop(item)) {
                    std::this_thread::yield();
                    continue;
                }
                ASSERT_EQ(item.Value, expected);
                ASSERT_EQ(item.Check, ~expected);
                ++expected;
            }
            EXPECT_FALSE(ioQueue.Pop(item));
        });
    EXPECT_GT(refused, 0u) << "the queue was full at times: the test reached its bound";
}

} // namespace

TEST(RaceTest, BoundedQueueDeliversEverythingInOrder)
{
    TBoundedQueue<TItem, 64> queue;
    QueueRace(queue);
}

TEST(RaceTest, CommandQueueDeliversEverythingInOrder)
{
    TCommandQueue<TItem, 64> queue;
    QueueRace(queue);
}

TEST(RaceTest, SampleRingDeliversAnUnbrokenSequence)
{
    // Values stay below 2^24, exact in a float.
    constexpr std::uint32_t kSamples = 1u << 23;
    TSampleRing ring;
    ring.Allocate(1000);
    Race(
        [&] {
            std::vector<float> chunk(700);
            std::uint32_t next = 0;
            std::uint32_t size = 1;
            while (next < kSamples) {
                size = size * 7 % 691 + 1; // 1..691, varying
                const std::uint32_t n = std::min(size, kSamples - next);
                if (ring.Free() < n) {
                    std::this_thread::yield();
                    continue;
                }
                for (std::uint32_t i = 0; i < n; ++i)
                    chunk[i] = static_cast<float>(next + i);
                // Two parts published at once, as the reader's chunk header and data.
                const std::uint32_t half = n / 2;
                ring.Write(chunk.data(), half, chunk.data() + half, n - half);
                next += n;
            }
        },
        [&] {
            std::vector<float> chunk(700);
            std::uint32_t expected = 0;
            std::uint32_t size = 3;
            while (expected < kSamples) {
                size = size * 5 % 613 + 1;
                const std::size_t n = std::min<std::size_t>(size, ring.Available());
                if (n == 0) {
                    std::this_thread::yield();
                    continue;
                }
                ring.Read(chunk.data(), n);
                for (std::size_t i = 0; i < n; ++i)
                    ASSERT_EQ(chunk[i], static_cast<float>(expected + i));
                expected += static_cast<std::uint32_t>(n);
            }
            EXPECT_EQ(ring.Available(), 0u);
        });
}
