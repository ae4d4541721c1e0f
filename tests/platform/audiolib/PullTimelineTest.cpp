// When the frames of a mixer's pulls count as delivered: on time as they come, late
// pulls on the timeline of the earlier ones, and the timeline following a slower device
// clock or a restart.

#include "platform/audiolib/internal/PullTimeline.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using audiolib::TPullTimeline;

namespace {

constexpr std::int64_t kMs = 1'000'000;

// A pull's end: the clock frame and the layer's time, and when its frame should count as
// delivered.
struct TStep {
    std::int64_t Frame;
    std::int64_t Time;
    std::int64_t Delivered;
};

struct TCase {
    const char* Name;
    std::vector<TStep> Steps;
};

} // namespace

TEST(PullTimelineTest, LatePullsCountOnTheTimelineOfTheEarlierOnes)
{
    // 1000 frames a second: a frame is a millisecond. The creep is 0.5 us a millisecond.
    const std::vector<TCase> cases = {
        { "on time", { { 0, 0, 0 }, { 10, 10 * kMs, 10 * kMs }, { 20, 20 * kMs, 20 * kMs } } },
        { "a late pull, then one on time again",
            { { 0, 0, 0 }, { 10, 10 * kMs, 10 * kMs }, { 20, 50 * kMs, 20 * kMs + 20'000 },
                { 30, 52 * kMs, 30 * kMs + 21'000 }, { 40, 40 * kMs, 40 * kMs },
                { 50, 50 * kMs, 50 * kMs } } },
        { "within the jitter", { { 0, 0, 0 }, { 10, 10 * kMs + 900'000, 10 * kMs + 900'000 } } },
        { "an early pull moves the timeline",
            { { 0, 0, 0 }, { 10, 5 * kMs, 5 * kMs }, { 20, 25 * kMs, 15 * kMs + 10'000 } } },
        { "late by more than the restart bound",
            { { 0, 0, 0 }, { 10, 10 * kMs, 10 * kMs }, { 20, 271 * kMs, 271 * kMs },
                { 30, 281 * kMs, 281 * kMs } } },
        { "after a pause of the pulls",
            { { 0, 0, 0 }, { 10, 10 * kMs, 10 * kMs }, { 10, 300 * kMs, 300 * kMs },
                { 20, 310 * kMs, 310 * kMs } } },
        { "the clock went back (a new mixer timeline)",
            { { 100, 100 * kMs, 100 * kMs }, { 0, 120 * kMs, 120 * kMs },
                { 10, 130 * kMs, 130 * kMs } } },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TPullTimeline timeline(1000);
        for (std::size_t i = 0; i < c.Steps.size(); ++i) {
            const TStep& step = c.Steps[i];
            EXPECT_EQ(timeline.Mark(step.Frame, step.Time), step.Delivered) << "pull " << i;
        }
    }
}

TEST(PullTimelineTest, FollowsSustainedLatenessAtTheCreepAndNoFaster)
{
    // Every pull from the second on ends 20 ms late, for 10 s: the timeline follows at
    // 0.5 ms a second, 5 ms after 10 s, and takes the pulls as they are once it reaches them.
    TPullTimeline timeline(1000);
    EXPECT_EQ(timeline.Mark(0, 0), 0);
    std::int64_t delivered = 0;
    for (std::int64_t frame = 10; frame <= 10'000; frame += 10)
        delivered = timeline.Mark(frame, frame * kMs + 20 * kMs);
    EXPECT_EQ(delivered, 10'000 * kMs + 10'020 * 500); // 0.5 us for each ms since the anchor
    for (std::int64_t frame = 10'010; frame <= 60'000; frame += 10)
        delivered = timeline.Mark(frame, frame * kMs + 20 * kMs);
    EXPECT_EQ(delivered, 60'000 * kMs + 20 * kMs) << "caught up with the pulls";
}

TEST(PullTimelineTest, PullsOnAManualClockCountAtTheirOwnEnds)
{
    // A manual clock moves by whole nanoseconds of the frames played: its rounding never
    // counts as lateness, however long it runs.
    TPullTimeline timeline(44100);
    const auto ns = [](std::int64_t iFrame) {
        return iFrame / 44100 * 1'000'000'000 + iFrame % 44100 * 1'000'000'000 / 44100;
    };
    for (std::int64_t frame = 0; frame < 44100LL * 3600; frame += 441 + frame % 7) {
        const std::int64_t time = ns(frame);
        ASSERT_EQ(timeline.Mark(frame, time), time) << "frame " << frame;
    }
}
