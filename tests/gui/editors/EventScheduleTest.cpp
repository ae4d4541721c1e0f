// The event editor's reading of a stored pattern into its choices, and the texts each
// choice writes back.

#include "gui/editors/EventSchedule.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

const QDate kToday(2026, 3, 2);
const QTime kNow(14, 15, 16);

struct TReadCase {
    const char* Name;
    int Year;
    TEventScheduleTexts Texts;
    TEventDateChoice Date;
    TEventTimeChoice Time;
};

void PrintTo(const TReadCase& iCase, std::ostream* oStream)
{
    *oStream << iCase.Name;
}

class EventScheduleRead : public ::testing::TestWithParam<TReadCase> { };

TEST_P(EventScheduleRead, OpensWithTheChoiceThePatternMeans)
{
    const TReadCase& c = GetParam();
    const TEventSchedule s = TEventSchedule::Read(c.Year, c.Texts, kToday, kNow);
    EXPECT_EQ(s.DateChoice(), c.Date);
    EXPECT_EQ(s.TimeChoice(), c.Time);
}

INSTANTIATE_TEST_SUITE_P(Patterns, EventScheduleRead,
    ::testing::Values(TReadCase { "EveryDayEveryHour", 0,
                          { "1-12", "1-31", "1-7", "0-23", "0", "0" }, edcEachDay, etcEachHour },
        TReadCase {
            "Weekdays", 0, { "1-12", "1-31", "1,7", "6", "30", "0" }, edcEachWeekday, etcOnceAt },
        // A single date needs a year.
        TReadCase { "DateWithoutYear", 0, { "12", "24", "1-7", "6", "30", "0" }, edcUserDefined,
            etcOnceAt },
        TReadCase {
            "DateWithYear", 2026, { "12", "24", "1-7", "6", "30", "0" }, edcOnceOn, etcOnceAt },
        // No calendar has it: the user's own.
        TReadCase {
            "NoSuchDate", 2026, { "2", "31", "1-7", "6", "30", "0" }, edcUserDefined, etcOnceAt },
        TReadCase { "SomeMonths", 0, { "1-6", "1-31", "1-7", "0-23", "0,30", "0" }, edcUserDefined,
            etcEachHour },
        TReadCase { "TwoMinutes", 0, { "1-12", "1-31", "1-7", "6", "0,30", "0" }, edcEachDay,
            etcUserDefined },
        // Blanks and ranges written otherwise still mean the whole range.
        TReadCase { "WholeRangesInPieces", 0,
            { "1-6, 7-12", "1-15,16-31", "1-3,4-7", "0-11,12-23", "5", "0" }, edcEachDay,
            etcEachHour }),
    [](const auto& iInfo) { return std::string(iInfo.param.Name); });

TEST(EventSchedule, WhatEachChoiceReadsAndWrites)
{
    // "each" with Monday and Sunday.
    TEventSchedule s
        = TEventSchedule::Read(0, { "1-12", "1-31", "1,7", "0-23", "0,30", "15" }, kToday, kNow);
    EXPECT_EQ(
        s.Weekdays(), (std::array<bool, 7> { true, false, false, false, false, false, true }));
    EXPECT_EQ(s.Texts().Weekday, "1, 7");
    EXPECT_EQ(s.EachMinute(), "0, 30");
    EXPECT_EQ(s.EachSecond(), "15");
    s.SetWeekday(2, true);
    EXPECT_EQ(s.Texts().Weekday, "1, 3, 7");
    s.SetWeekday(0, false);
    s.SetWeekday(2, false);
    s.SetWeekday(6, false);
    EXPECT_EQ(s.Texts().Weekday, "");

    // "only once, on" writes the picked date and every weekday, and stores its year.
    s.SetDateChoice(edcOnceOn);
    s.SetDate(QDate(2027, 1, 9));
    EXPECT_EQ(s.Texts().Day, "9");
    EXPECT_EQ(s.Texts().Month, "1");
    EXPECT_EQ(s.Texts().Weekday, "1-7");
    EXPECT_EQ(s.Year(), 2027);
    // "user defined:" keeps what is typed, and any other choice stores every year.
    s.SetDateChoice(edcUserDefined);
    s.SetUserDateTexts("1,15", "x", "1-5");
    EXPECT_EQ(s.Texts().Day, "1,15");
    EXPECT_EQ(s.Texts().Month, "x");
    EXPECT_EQ(s.Year(), 0);
    s.SetDateChoice(edcEachDay);
    EXPECT_EQ(s.Texts(), (TEventScheduleTexts { "1-12", "1-31", "1-7", "0-23", "0, 30", "15" }));

    // "only once, at" writes the time and fills the "each hour" fields from it.
    s.SetTimeChoice(etcOnceAt);
    s.SetTime(QTime(7, 5, 9));
    EXPECT_EQ(s.Texts().Hour, "7");
    EXPECT_EQ(s.Texts().Minute, "5");
    EXPECT_EQ(s.Texts().Second, "9");
    EXPECT_EQ(s.EachMinute(), "5");
    // "each hour, at" writes every hour and the minute and second fields.
    s.SetTimeChoice(etcEachHour);
    s.SetEachMinute("10-20");
    EXPECT_EQ(s.Texts().Hour, "0-23");
    EXPECT_EQ(s.Texts().Minute, "10-20");
    EXPECT_EQ(s.Texts().Second, "9");
    // "user defined:" copies its minute and second into the "each hour" fields.
    s.SetTimeChoice(etcUserDefined);
    s.SetUserTimeTexts("8-9", "45", "0");
    EXPECT_EQ(s.Texts().Hour, "8-9");
    EXPECT_EQ(s.EachMinute(), "45");
    EXPECT_EQ(s.EachSecond(), "0");
}

TEST(EventSchedule, ASingleTimeOpensAtThatTimeOnTodaysPicker)
{
    const TEventSchedule s
        = TEventSchedule::Read(0, { "1-12", "1-31", "1-7", "23", "59", "58" }, kToday, kNow);
    EXPECT_EQ(s.Time(), QTime(23, 59, 58));
    // No single date: the picker shows today.
    EXPECT_EQ(s.Date(), kToday);
}

} // namespace
