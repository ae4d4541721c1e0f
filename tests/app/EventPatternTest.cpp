/*
 * Checks the computation of the next execution from a pattern of year, month, day, weekday, hour,
 * minute and second. The suite sets a fixed time zone so that the cases around clock changes come
 * out the same on every machine, and puts the old zone back at the end. A table holds the patterns
 * with a current time and the expected result; both times go through the same encoding as the
 * pattern's own result before they are compared.
 */
#include "app/EventPattern.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <cstdlib>
#include <ctime>

namespace {

// The local clock of a zone with both daylight-saving changes: in 2026 clocks go forward
// at 02:00 on 29 March and back at 03:00 on 25 October.
class EventPatternTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // qgetenv gives an empty array for an unset variable as well as for an empty one, so
        // whether TZ was set is remembered separately.
        sOldTZ = qgetenv("TZ");
        sHadTZ = qEnvironmentVariableIsSet("TZ");
        qputenv("TZ", "Europe/Berlin");
        // The C library reads TZ when tzset is called; without it the changed variable might not
        // take effect.
        tzset();
    }
    static void TearDownTestSuite()
    {
        // A variable that was not set is removed again instead of being left behind empty.
        if (sHadTZ)
            qputenv("TZ", sOldTZ);
        else
            qunsetenv("TZ");
        tzset();
    }
    static inline QByteArray sOldTZ;
    static inline bool sHadTZ = false;
};

struct TPatternCase {
    const char* Title;
    std::int32_t Year;
    const char* Month;
    const char* Day;
    const char* Weekday;
    const char* Hour;
    const char* Minute;
    const char* Second;
    QDateTime Now;
    // Cases without a next execution give {} here, which makes an invalid QDateTime and stands for
    // a result of -1.
    QDateTime Expected; // invalid: no next execution
    // True asks for times that occur twice when clocks go back to be left out.
    bool SkipAmbiguous = false;
};

QDateTime At(int iYear, int iMonth, int iDay, int iHour, int iMinute, int iSecond = 0, int iMs = 0)
{
    return QDateTime(QDate(iYear, iMonth, iDay), QTime(iHour, iMinute, iSecond, iMs));
}

// Carries the date and clock digits over one by one, so no zone conversion can shift them.
TDateTime Encoded(const QDateTime& iValue)
{
    const QDate d = iValue.date();
    const QTime t = iValue.time();
    return EncodeDateTime(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec());
}

} // namespace

TEST_F(EventPatternTest, NextExecutionTable)
{
    // The result lies strictly after the current time: at exactly 07:30 with minutes "0,30" it is
    // 08:00. Weekdays run from 1 for Monday to 7 for Sunday. The search must reach far ahead: 29
    // February falls on Tuesday in 2028, then on Sunday, Friday and Wednesday, and on a Monday not
    // before 2044. On 25 October 02:30 comes twice, so it runs that day by default and moves to
    // the 26th when ambiguous times are skipped.
    const TPatternCase cases[] = {
        { "defaults: the next midnight", 0, "1-12", "1-31", "1-7", "0", "0", "0",
            At(2026, 3, 10, 12, 0), At(2026, 3, 11, 0, 0) },
        { "within the due second: the occurrence after it", 0, "1-12", "1-31", "1-7", "0", "0", "0",
            At(2026, 3, 10, 0, 0, 0, 500), At(2026, 3, 11, 0, 0) },
        { "same hour: the next minute of the set", 0, "1-12", "1-31", "1-7", "6-9", "0,30", "0",
            At(2026, 3, 10, 7, 30), At(2026, 3, 10, 8, 0) },
        { "after the last hour: the first one the next day", 0, "1-12", "1-31", "1-7", "6-9",
            "0,30", "0", At(2026, 3, 10, 9, 30, 10), At(2026, 3, 11, 6, 0) },
        { "the next second of the set", 0, "1-12", "1-31", "1-7", "7", "30", "0,15,45",
            At(2026, 3, 10, 7, 30, 15), At(2026, 3, 10, 7, 30, 45) },
        { "weekend from a Friday", 0, "1-12", "1-31", "6-7", "8", "15", "0", At(2026, 3, 13, 10, 0),
            At(2026, 3, 14, 8, 15) },
        { "31 February never comes", 0, "2", "31", "1-7", "0", "0", "0", At(2026, 3, 10, 12, 0),
            {} },
        { "a year in the past", 2020, "1-12", "1-31", "1-7", "0", "0", "0", At(2026, 3, 10, 12, 0),
            {} },
        { "a later year", 2028, "1-12", "1-31", "1-7", "0", "0", "0", At(2026, 3, 10, 12, 0),
            At(2028, 1, 1, 0, 0) },
        { "29 February on a Monday", 0, "2", "29", "1", "12", "0", "0", At(2026, 3, 10, 12, 0),
            At(2044, 2, 29, 12, 0) },
        { "a weekday that is no weekday", 0, "1-12", "1-31", "8", "0", "0", "0",
            At(2026, 3, 10, 12, 0), {} },
        { "a bad pattern empties its set", 0, "1-12", "1-31", "1-7", "x", "0", "0",
            At(2026, 3, 10, 12, 0), {} },
        { "clocks go forward: 02:30 does not exist, the next day's runs", 0, "1-12", "1-31", "1-7",
            "2", "30", "0", At(2026, 3, 29, 1, 0), At(2026, 3, 30, 2, 30) },
        { "clocks go forward: 03:00 exists", 0, "1-12", "1-31", "1-7", "3", "0", "0",
            At(2026, 3, 29, 1, 0), At(2026, 3, 29, 3, 0) },
        { "clocks go forward: every minute of hour 2 moves to the next day", 0, "1-12", "1-31",
            "1-7", "2", "0-59", "0", At(2026, 3, 29, 1, 59, 30), At(2026, 3, 30, 2, 0) },
        { "clocks go back: 02:30 runs", 0, "1-12", "1-31", "1-7", "2", "30", "0",
            At(2026, 10, 25, 1, 0), At(2026, 10, 25, 2, 30) },
        { "clocks go back, no events during the change: the next day", 0, "1-12", "1-31", "1-7",
            "2", "30", "0", At(2026, 10, 25, 1, 0), At(2026, 10, 26, 2, 30), true },
        { "no events during the change leaves other days alone", 0, "1-12", "1-31", "1-7", "2",
            "30", "0", At(2026, 10, 20, 1, 0), At(2026, 10, 20, 2, 30), true },
    };
    for (const TPatternCase& c : cases) {
        SCOPED_TRACE(c.Title);
        const TEventPattern pattern(c.Year, QString::fromLatin1(c.Month),
            QString::fromLatin1(c.Day), QString::fromLatin1(c.Weekday), QString::fromLatin1(c.Hour),
            QString::fromLatin1(c.Minute), QString::fromLatin1(c.Second));
        const TDateTime next = pattern.NextExecution(Encoded(c.Now), c.SkipAmbiguous);
        if (!c.Expected.isValid())
            EXPECT_EQ(next, -1);
        else
            EXPECT_EQ(FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss"), next),
                FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss"), Encoded(c.Expected)));
    }
}

// Month and day sets alone can rule out a pattern. No February has a day 30 and none of months 4,
// 6, 9 and 11 has a day 31. A single valid pair is enough for true: "2,4" with "29-31" has 29
// April.
TEST_F(EventPatternTest, ImpossibleDatesAreKnownWithoutASearch)
{
    EXPECT_FALSE(TEventPattern(0, "2", "30,31", "1-7", "0", "0", "0").DatesPossible());
    EXPECT_FALSE(TEventPattern(0, "4,6,9,11", "31", "1-7", "0", "0", "0").DatesPossible());
    EXPECT_TRUE(TEventPattern(0, "2,4", "29-31", "7", "0", "0", "0").DatesPossible());
}
