/*
 * Checks that the processor count follows the calling thread's affinity mask, using a thread
 * pinned to one processor.
 */
#include "core/ProcessorCount.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <thread>

namespace {

// A thread restricted to one processor counts one, whatever the machine has.
TEST(ProcessorCount, FollowsTheCpuSetNotTheMachine)
{
    EXPECT_GE(ProcessorCount(), 1);
    int inSet = -1;
    // Pinning a separate thread leaves the test runner's own mask alone. A failed ASSERT leaves
    // only the lambda, so inSet stays -1 and the last check fails.
    std::thread pinned([&] {
        cpu_set_t set;
        CPU_ZERO(&set);
        ASSERT_EQ(sched_getaffinity(0, sizeof set, &set), 0);
        int first = 0;
        while (!CPU_ISSET(first, &set))
            ++first;
        CPU_ZERO(&set);
        CPU_SET(first, &set);
        ASSERT_EQ(sched_setaffinity(0, sizeof set, &set), 0);
        inSet = ProcessorCount();
    });
    pinned.join();
    EXPECT_EQ(inSet, 1);
}

} // namespace
