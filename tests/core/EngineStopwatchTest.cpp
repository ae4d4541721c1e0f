// How long an open has been going on for the engine's bounds: the steady count, and in a
// manual-clock run the shorter of that and the time played.

#include "core/EngineStopwatch.h"

#include "core/DateTimeRoutines.h"
#include "core/EngineClock.h"

#include <gtest/gtest.h>

namespace {

class TSetClock : public TEngineClock {
public:
    TDateTime Now() override { return fNow; }
    void AdvanceMs(double iMs) { fNow += iMs / 1000 / kSecondsPerDay; }
    TDateTime fNow = 46000.25;
};

class EngineStopwatchTest : public ::testing::Test {
protected:
    ~EngineStopwatchTest() override { TEngineClock::Set(nullptr); }
    TSetClock fClock;
};

TEST_F(EngineStopwatchTest, WithoutAClockOfItsOwnTheSteadyCountAloneIsRead)
{
    TEngineStopwatch watch;
    watch.Start(1000);
    EXPECT_EQ(watch.ElapsedMs(3500), 2500);
    EXPECT_EQ(watch.ElapsedMs(900), 0) << "never below 0";
}

TEST_F(EngineStopwatchTest, UnderAManualClockABoundRunsOutOnlyForTheMachineAndThePlayedTime)
{
    struct TCase {
        const char* Name;
        std::int64_t SteadyMs; // passed on the machine
        double PlayedMs; // passed on the engine's clock
        std::int64_t Expected;
    };
    const TCase cases[] = {
        { "a loaded machine while the output stands still", 5000, 0, 0 },
        { "an output played far ahead in a moment", 40, 30000, 40 },
        { "both on", 2500, 2100, 2100 },
    };
    for (const TCase& c : cases) {
        TEngineClock::Set(&fClock);
        TEngineStopwatch watch;
        watch.Start(100);
        fClock.AdvanceMs(c.PlayedMs);
        EXPECT_EQ(watch.ElapsedMs(100 + c.SteadyMs), c.Expected) << c.Name;
    }
}

TEST_F(EngineStopwatchTest, AClockPutInPlaceOrTakenAwayMeanwhileLeavesTheSteadyCount)
{
    TEngineStopwatch before;
    before.Start(0);
    TEngineClock::Set(&fClock);
    EXPECT_EQ(before.ElapsedMs(700), 700);

    TEngineStopwatch during;
    during.Start(0);
    TEngineClock::Set(nullptr);
    fClock.AdvanceMs(10);
    EXPECT_EQ(during.ElapsedMs(700), 700);
}

} // namespace
