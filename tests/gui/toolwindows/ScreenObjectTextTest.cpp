#include "gui/toolwindows/Countdowns.h"
#include "gui/widgets/LEDClockGeometry.h"
#include "gui/toolwindows/TalkTimer.h"
#include "gui/toolwindows/TimeText.h"

#include <gtest/gtest.h>

namespace {

TDateTime At(int iHour, int iMinute, int iSecond, int iMillisecond = 0)
{
    return EncodeDateTime(2026, 12, 19, iHour, iMinute, iSecond, iMillisecond);
}

struct TClockCase {
    const char* TimeFormat;
    const char* TextFormat;
    int Offset;
    TDateTime Now;
    const char* Shown;
};

// The clock's text: the offset moves the time, the seconds round to the nearest, the text
// format wraps it, and a format that does not fit shows its error.
TEST(TimeTextTest, OffsetRoundingAndTextFormat)
{
    const TClockCase cases[] = {
        { "hh:nn:ss", "%s", 30, At(12, 0, 0), "12:00:30" },
        { "hh:nn:ss", "%s", -90, At(12, 0, 0), "11:58:30" },
        { "hh:nn:ss", "%s", 0, At(12, 0, 0, 600), "12:00:01" },
        { "hh:nn:ss", "%s", 0, At(12, 0, 0, 400), "12:00:00" },
        { "hh:nn:ss", "%s", 0, At(23, 59, 59, 700), "00:00:00" },
        { "hh:nn:ss.zzz", "%s", 0, At(12, 0, 0, 600), "12:00:00.600" },
        { "hh:nn", "Time: %s", 0, At(9, 5, 0), "Time: 09:05" },
        { "hh:nn", "100%% at %s", 0, At(9, 5, 0), "100% at 09:05" },
        { "hh:nn", "ON AIR", 0, At(9, 5, 0), "ON AIR" },
        { "hh:nn", "%d", 0, At(9, 5, 0), "Format '%d' invalid or incompatible with argument" },
        { "hh:nn", "%s and %s", 0, At(9, 5, 0),
            "Format '%s and %s' invalid or incompatible with argument" },
    };
    for (const TClockCase& c : cases) {
        TTimeText text { c.TimeFormat, c.TextFormat, c.Offset };
        EXPECT_EQ(text.Caption(c.Now), QString::fromUtf8(c.Shown))
            << c.TimeFormat << " " << c.TextFormat << " " << c.Offset;
    }
    EXPECT_THROW(TTimeText({ "hh:nn", "%d", 0 }).Format(At(9, 5, 0)), EFormatError);
}

// The talk timer with "hh:n!n:ss" trims to four characters after the marker and no more.
TEST(TalkTimerTest, CountsFromItsStartAndTrims)
{
    TTalkTimer timer;
    EXPECT_FALSE(timer.Running());
    timer.Refresh(1000);
    EXPECT_EQ(timer.Caption(), QString()); // empty until first started or reset
    timer.Execute("START", 1000);
    const std::pair<std::int64_t, const char*> shown[] = {
        { 1000 + 5000, "0:05" },
        { 1000 + 75000, "1:15" },
        { 1000 + 3723000, "1:02:03" },
    };
    for (auto [now, text] : shown) {
        timer.Refresh(now);
        EXPECT_EQ(timer.Caption(), QString::fromLatin1(text));
    }
}

TEST(TalkTimerTest, CommandsAndClicks)
{
    TTalkTimer timer;
    timer.Execute("RESET", 500);
    EXPECT_EQ(timer.Caption(), QStringLiteral("0:00"));
    EXPECT_FALSE(timer.Running());
    timer.Refresh(20000);
    EXPECT_EQ(timer.Caption(), QStringLiteral("0:00")); // stopped: the caption stays

    timer.Execute("START", 10000);
    timer.Refresh(17000);
    EXPECT_EQ(timer.Caption(), QStringLiteral("0:07")); // from the start, not the reset
    timer.Execute("STOP", 19000);
    EXPECT_FALSE(timer.Running());
    timer.Refresh(60000);
    EXPECT_EQ(timer.Caption(), QStringLiteral("0:07")); // the last running time stays

    timer.Execute("start", 60000); // words compare exactly: only a refresh
    EXPECT_FALSE(timer.Running());
    timer.Execute("START/STOP", 60000);
    EXPECT_TRUE(timer.Running());
    timer.Execute("RESET", 70000); // keeps running, from zero
    EXPECT_TRUE(timer.Running());
    timer.Refresh(73000);
    EXPECT_EQ(timer.Caption(), QStringLiteral("0:03"));
    timer.Click(74000);
    EXPECT_FALSE(timer.Running());
    timer.Click(80000);
    timer.Refresh(81000);
    EXPECT_EQ(timer.Caption(), QStringLiteral("0:01"));
}

// The hour countdown rounds up: the first second of an hour shows the full hour.
TEST(CountdownsTest, HourCountdownRoundsUp)
{
    const std::pair<TDateTime, const char*> cases[] = {
        { At(10, 59, 59, 200), "- 00:01" },
        { At(11, 0, 0, 0), "- 00:00" },
        { At(11, 0, 0, 300), "- 00:00" },
        { At(11, 0, 1, 0), "- 59:59" },
        { At(11, 30, 0, 0), "- 30:00" },
    };
    for (auto [now, shown] : cases)
        EXPECT_EQ(TTimeText({ "nn:ss", "- %s", 0 }).Caption(HourCountdownValue(now)),
            QString::fromLatin1(shown));
    EXPECT_NEAR(RemainingUntil(At(10, 15, 0), At(10, 14, 58, 100)) * kSecondsPerDay, 2, 1e-6);
    EXPECT_NEAR(RemainingUntil(At(10, 15, 0), At(10, 14, 58)) * kSecondsPerDay, 2, 1e-6);
}

TEST(LEDClockGeometryTest, SizesAndDots)
{
    const TLEDClockGeometry g = LEDClockGeometry(300, 200);
    EXPECT_EQ(g.R, 90);
    EXPECT_EQ(g.r, 36);
    EXPECT_EQ(g.s, 54);
    EXPECT_EQ(g.D, 5);
    EXPECT_EQ(g.SecondRadius, 85);

    const TLEDClockDots start = LEDClockDots(300, 200, 9, 5, 0);
    EXPECT_EQ(start.HourMarks.size(), 12);
    ASSERT_EQ(start.Seconds.size(), 1);
    EXPECT_EQ(start.Seconds[0], QPoint(147, 12)); // at the top
    EXPECT_EQ(LEDClockDots(300, 200, 9, 5, 59).Seconds.size(), 60);
    // Dots per digit: the lit segments, 4 per horizontal and 4 per vertical segment.
    const int perDigit[] = { 24, 8, 20, 20, 16, 20, 24, 12, 28, 24 };
    int expected = 0;
    for (int d : { 0, 9, 0, 5 })
        expected += perDigit[d];
    EXPECT_EQ(start.Digits.size(), expected);
    EXPECT_EQ(LEDDigitSegments(8), 127);
    EXPECT_EQ(LEDDigitSegments(10), 0);
}

} // namespace
