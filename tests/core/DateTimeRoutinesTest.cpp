/*
 * Checks the conversions between TDateTime, a count of days as a double, and the texts the program
 * shows, stores and reads. Most tests run tables of input and expected result, and the readers get
 * a fallback such as -1 that tells a refused text from a value read. Times are built with Hms or
 * EncodeDateTime, so a fault in those would show up across the tests. Week numbers are compared
 * with the system's date command, and the last test allows for differing locales and time zones.
 */
#include "core/DateTimeRoutines.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Turns hours, minutes and seconds into a TDateTime through a count of seconds. Hours above 23 are
// allowed and run on into days: 26 hours are 93600 seconds, a little over one day.
TDateTime Hms(int h, int n, double s)
{
    return SecondsToDateTime(h * 3600 + n * 60 + s);
}

TEST(DateTimeRoutines, FormatDuration)
{
    struct Case {
        const char* format;
        TDateTime value;
        const char* expected;
    };
    // Without a fraction in the format the seconds are rounded before they are split up, so 59.6
    // carries into the minute and gives 00:01:00. "hhh" counts all hours while "hh" shows the hour
    // of the day: 26 hours give 26 and 02. With a fraction, 2.345 gives .3 for "u" and .34 for
    // "v".
    const Case cases[] = {
        { "hh:nn:ss", Hms(1, 2, 3.6), "01:02:04" },
        { "hh:nn:ss", Hms(0, 0, 59.6), "00:01:00" },
        { "hh:nn:ss", Hms(0, 0, 2.5), "00:00:02" }, // halves to the even second
        { "hh:nn:ss", Hms(0, 0, 3.5), "00:00:04" },
        { "hhh:nn:ss", Hms(26, 0, 0), "26:00:00" },
        { "hh:nn:ss", Hms(26, 0, 0), "02:00:00" },
        { "hhh:nn:ss", Hms(0, 5, 0), "00:05:00" },
        { "nn:ss.zzz", Hms(0, 1, 2.345), "01:02.345" },
        { "nn:ss.u", Hms(0, 1, 2.345), "01:02.3" },
        { "nn:ss.v", Hms(0, 1, 2.345), "01:02.34" },
        { "h:mm", Hms(9, 5, 0), "9:05" },
        // Right before the seconds "mm" means minutes too; elsewhere the month.
        { "mm:ss", Hms(0, 0, 12.7), "00:13" },
        { "m.ss mm", EncodeDateTime(2024, 2, 9, 0, 3, 4), "3.04 02" },
        { "'at' hh\"h\"", Hms(7, 0, 0), "at 07h" },
        { "yyyy-mm-dd", EncodeDateTime(2024, 2, 29, 10, 0, 0), "2024-02-29" },
        { "yy/m/d", EncodeDateTime(2024, 2, 9), "24/2/9" },
        { "hh:nn am/pm", Hms(13, 5, 0), "01:05 pm" },
        { "h a/p", Hms(0, 0, 0), "12 a" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatDuration(c.format, c.value), c.expected) << c.format;

    // "epoch" writes whole seconds since 1970 as a number; Qt's own conversion of the same moment
    // gives the expected value, so the check holds in any time zone.
    const TDateTime t = EncodeDateTime(2024, 3, 1, 12, 0, 0);
    EXPECT_EQ(FormatDuration("epoch", t).toLongLong(), DateTimeToQDateTime(t).toSecsSinceEpoch());
}

TEST(DateTimeRoutines, OffsetAndTrim)
{
    // The number after the format is an offset in seconds, added before formatting and left out of
    // the text. 10:15:00 plus 30 still shows as 10:15 when the format has no seconds.
    EXPECT_EQ(FormatDateTimeWithOffset("hh:nn:ss+30", Hms(10, 15, 0)), "10:15:30");
    EXPECT_EQ(FormatDateTimeWithOffset("hh:nn+30", Hms(10, 15, 0)), "10:15");
    EXPECT_EQ(FormatDateTimeWithOffset("hh:nn:ss-60", Hms(10, 15, 0)), "10:14:00");

    // With trimming on, leading zeros and separators are dropped, but nothing from the "!"
    // onwards. 67 seconds are 00:01:07 and become 1:07; 7 seconds stop at the mark and keep both
    // digits, 07. With trimming off the mark just disappears, and without a mark one digit of the
    // minutes stays, as in 0:07.
    EXPECT_EQ(FormatTimeValue("hh:nn:!ss", true, 67), "1:07");
    EXPECT_EQ(FormatTimeValue("hh:nn:!ss", true, 7), "07");
    EXPECT_EQ(FormatTimeValue("hh:nn:!ss", false, 7), "00:00:07");
    EXPECT_EQ(FormatTimeValue("!nn:ss", true, 7), "00:07");
    EXPECT_EQ(FormatTimeValue("nn:ss", true, 7), "0:07");
}

TEST(DateTimeRoutines, ParseDurationAndTimeValue)
{
    struct Case {
        const char* text;
        double expected;
    };
    // Results are in seconds: 3:25 is 3 * 60 + 25 = 205. In the clock form the seconds need two
    // digits, so "1:2" is refused. A long whole number is scaled down, 20000000 to 2, while 10000
    // stays 10000 seconds. A comma serves as decimal point too.
    const Case durations[] = {
        { "3:25", 205 },
        { "1:02:03.500", 3723.5 },
        { "12.345", 12.345 },
        { "12,345", 12.345 },
        { "20000000", 2 },
        { "20000000\n", 2 }, // a last line feed is allowed, as in the clock form
        { "3:25\n", 205 },
        { "10000", 10000 },
        { "abc", -1 },
        { "", -1 },
        { "1:2", -1 },
        { "0:59", 59 },
        { "-4.000", -4 },
        { "1.", 1 }, // not the plain form: the general reader takes it
        { "0.5.0", -1 },
        { " 0.5", 0.5 },
        { "99999999999999.5", -1 },
    };
    // The UTF-8 reader reads each text as the other does.
    for (const Case& c : durations) {
        EXPECT_DOUBLE_EQ(ParseDuration(c.text, -1), c.expected) << c.text;
        EXPECT_DOUBLE_EQ(ParseDurationUtf8(c.text, -1), c.expected) << c.text;
    }
    // Numbers no duration can hold are the parser's error, never a garbled value.
    for (const char* text :
        { "nan", "inf", "-inf", "1e300", "1e16", "-1e16", "99999999999999999999999:00" }) {
        EXPECT_EQ(ParseDuration(text, -1), -1) << text;
        EXPECT_EQ(ParseDurationUtf8(text, -1), -1) << text;
        EXPECT_EQ(ParseTimeValue(text), 0) << text;
    }
    // 400 nines exceed the range of a double, so this covers overflow during the conversion
    // itself.
    EXPECT_EQ(ParseTimeValue(QString(400, '9')), 0);
    // The writers have no error result, so a value they cannot express is written as zero, which
    // as a date is 1899-12-30.
    for (double v : { std::nan(""), HUGE_VAL, -HUGE_VAL, 1e300, 1e16 }) {
        EXPECT_EQ(FormatDuration("hhh:nn:ss.zzz", v), "00:00:00.000") << v;
        EXPECT_EQ(SecondsToHMS(v), "00:00:00") << v;
        EXPECT_EQ(DateTimeToISO8601(v, false, false), "1899-12-30T00:00:00") << v;
    }

    // ParseTimeValue is looser than ParseDuration: it takes single digits, so 1:2:3 is 3600 + 120
    // + 3 = 3723. It also keeps no more than milliseconds (1.12345 becomes 1.123) and gives 0 for
    // negative or unreadable text.
    const Case values[] = {
        { "1:30", 90 },
        { "90.25", 90.25 },
        { "1:2:3", 3723 },
        { "-5", 0 },
        { "2.5", 2.5 },
        { "1.12345", 1.123 },
        { "1:00:00.05", 3600.05 },
        { "x", 0 },
    };
    for (const Case& c : values)
        EXPECT_NEAR(ParseTimeValue(c.text), c.expected, 1e-9) << c.text;

    // Hours run on past a day: 90061 = 25 * 3600 + 60 + 1. Rounding comes before the split, so
    // 3599.5 becomes 3600 and carries through to the hour.
    EXPECT_EQ(SecondsToHMS(90061), "25:01:01");
    EXPECT_EQ(SecondsToHMS(59.6), "00:01:00");
    EXPECT_EQ(SecondsToHMS(3599.5), "01:00:00");
    EXPECT_EQ(SecondsToHMS(0), "00:00:00");
}

TEST(DateTimeRoutines, ISO8601Forms)
{
    // The 45 milliseconds need a leading zero in the text; written as .45 they would read back as
    // 450.
    const TDateTime t = EncodeDateTime(2024, 2, 29, 7, 8, 9, 45);
    EXPECT_EQ(DateTimeToISO8601(t), "2024-02-29T07:08:09");
    EXPECT_EQ(DateTimeToISO8601(t, false, true), "2024-02-29T07:08:09.045");
    // The second argument asks for an empty text in place of the zero date; without it, 0 is
    // written as the day TDateTime counts from.
    EXPECT_EQ(DateTimeToISO8601(0, true), "");
    EXPECT_EQ(DateTimeToISO8601(0), "1899-12-30T00:00:00");
    EXPECT_DOUBLE_EQ(ISO8601ToDateTime("2024-02-29T07:08:09.045", -1), t);
    // The form alone is not enough: 30 February and hour 24 are refused, as is a blank in place of
    // the "T".
    EXPECT_EQ(ISO8601ToDateTime("2024-02-30T10:00:00", -1), -1);
    EXPECT_EQ(ISO8601ToDateTime("2024-02-28T24:00:00", -1), -1);
    EXPECT_EQ(ISO8601ToDateTime("2024-02-28 10:00:00", -1), -1);
    // Only the exact form (one line feed after it taken, as a pattern's end takes it).
    const struct {
        const char* Text;
        bool Read;
    } forms[] = {
        { "2024-02-29T07:08:09.045\n", true },
        { "2024-02-29T07:08:09.045\r", false },
        { "2024-02-29T07:08:09.045\n\n", false },
        { "2024-02-29T07:08:09.04", false },
        { "2024-02-29T07:08:09.0450", false },
        { "2024-02-29T07:08:09,045", false },
        { "2024-02-29T07:08:09Z", false },
        { "2024-02-29t07:08:09", false },
        { "2024-2-29T07:08:09", false },
        { "+024-02-29T07:08:09", false },
        { "2024-02-29T07:08:60", false },
        { "0000-01-01T00:00:00", false },
        { "2024-02-29T07:08:0\xd9\xa3", false },
        { " 2024-02-29T07:08:09", false },
        { "", false },
    };
    for (const auto& f : forms) {
        // Decoded as UTF-8 so that the row with two escaped bytes reaches the reader as one
        // character outside ASCII, which must not pass for a digit.
        const TDateTime read = ISO8601ToDateTime(QString::fromUtf8(f.Text), -1);
        if (f.Read)
            EXPECT_DOUBLE_EQ(read, t) << f.Text;
        else
            EXPECT_EQ(read, -1) << f.Text;
    }
    EXPECT_DOUBLE_EQ(ISO8601ToDateTime("9999-12-31T23:59:59.999", -1),
        EncodeDateTime(9999, 12, 31, 23, 59, 59, 999));
    EXPECT_EQ(DateToISO8601(t), "2024-02-29");
    EXPECT_DOUBLE_EQ(ISO8601ToDate("2024-02-29", -1), std::trunc(t));
    EXPECT_EQ(ISO8601ToDate("2023-02-29", -1), -1);
    EXPECT_EQ(TimeToHMSText(t), "07:08:09");
    EXPECT_EQ(TimeToHMSText(0, true), "");
    EXPECT_DOUBLE_EQ(HMSTextToTime("07:05:00", -1), Hms(7, 5, 0));
    EXPECT_EQ(HMSTextToTime("7:05:00", -1), -1);
    EXPECT_EQ(HMSTextToTime("24:00:00", -1), -1);
    EXPECT_EQ(HMSTextToTime("10:60:00", -1), -1);
    // Millisecond-exact round trip over a range of values.
    for (int i = 0; i < 1000; ++i) {
        // The remainders keep each part in range, with days up to 28 so that the date exists in
        // any month, while i itself runs through all 1000 milliseconds. For i = 999 this gives
        // 2026-04-20T15:39:33.999.
        const TDateTime v
            = EncodeDateTime(2019 + i % 8, 1 + i % 12, 1 + i % 28, i % 24, i % 60, (i * 7) % 60, i);
        EXPECT_DOUBLE_EQ(ISO8601ToDateTime(DateTimeToISO8601(v, false, true), -1), v);
    }
}

TEST(DateTimeRoutines, SignedTimesWriteOneFixedForm)
{
    EXPECT_EQ(SignedTimeToStr(Hms(1, 2, 3)), "01:02:03");
    EXPECT_EQ(SignedTimeToStr(-Hms(1, 2, 3)), "-01:02:03");
    EXPECT_DOUBLE_EQ(SignedStrToTime("-01:02:03", 0), -Hms(1, 2, 3));
    EXPECT_DOUBLE_EQ(SignedStrToTime("01:02:03", 0), Hms(1, 2, 3));
    // Two parts mean hours and minutes here, whereas ParseDuration reads them as minutes and
    // seconds.
    EXPECT_DOUBLE_EQ(SignedStrToTime("1:02", 0), Hms(1, 2, 0));
    // The 12-hour form an older version wrote in an English locale still reads.
    EXPECT_DOUBLE_EQ(SignedStrToTime("1:02:03 PM", 0), Hms(13, 2, 3));
    EXPECT_DOUBLE_EQ(SignedStrToTime("nonsense", 0.25), 0.25);
    // The sign is taken off first and applied to whatever the rest gives, so the fallback is
    // negated as well.
    EXPECT_DOUBLE_EQ(SignedStrToTime("-nonsense", 0.25), -0.25);
    // The fixed form's edges: milliseconds padded on the right, nothing read from an empty
    // text, a minute of one digit or a bad hour not taken for the fixed form.
    EXPECT_DOUBLE_EQ(SignedStrToTime(" 1:02:03.5 ", 0), Hms(1, 2, 3) + 500.0 / 86400000.0);
    EXPECT_DOUBLE_EQ(SignedStrToTime("23:59:59.999", 0), Hms(23, 59, 59) + 999.0 / 86400000.0);
    EXPECT_DOUBLE_EQ(SignedStrToTime("", 0.25), 0.25);
    EXPECT_DOUBLE_EQ(SignedStrToTime("1:2", 0.25), 0.25);
    EXPECT_DOUBLE_EQ(SignedStrToTime("24:00", 0.25), 0.25);
    EXPECT_DOUBLE_EQ(SignedStrToTime("1:02:03.1234", 0.25), 0.25);
    EXPECT_DOUBLE_EQ(DateTextToDate("2024-05-06", -1), DateFromQDate(QDate(2024, 5, 6)));
    EXPECT_EQ(DateTextToDate("garbage", -1), -1);
}

TEST(DateTimeRoutines, CalendarHelpers)
{
    const TDateTime monday = EncodeDateTime(2024, 3, 4, 15, 30, 0);
    // Weekdays count from 1 for Monday to 7 for Sunday, and the time of day is dropped. 4 March
    // 2024 is a Monday, so day 1 gives the date itself, day 7 the day before, and day 2 goes back
    // six days, across the leap day, to 27 February.
    EXPECT_DOUBLE_EQ(LastWeekdayOnOrBefore(1, monday), EncodeDateTime(2024, 3, 4));
    EXPECT_DOUBLE_EQ(LastWeekdayOnOrBefore(7, monday), EncodeDateTime(2024, 3, 3));
    EXPECT_DOUBLE_EQ(LastWeekdayOnOrBefore(2, monday), EncodeDateTime(2024, 2, 27));
    EXPECT_DOUBLE_EQ(TruncateToHour(EncodeDateTime(2024, 3, 4, 15, 59, 59, 999)),
        EncodeDateTime(2024, 3, 4, 15));
    EXPECT_DOUBLE_EQ(DateTimeToSeconds(SecondsToDateTime(12.5)), 12.5);

    const TDateTimeParts p = DecodeDateTime(EncodeDateTime(2024, 3, 4, 23, 59, 59, 999));
    // Packs the four parts into one number that reads as hhmmsszzz. The last millisecond of a day
    // is the hard case: a small error in the double would round it up to midnight.
    EXPECT_EQ(p.Hour * 10000000 + p.Minute * 100000 + p.Second * 1000 + p.Millisecond, 235959999);

    const std::int64_t a = TickCount64();
    const std::int64_t b = TickCount64();
    EXPECT_GT(a, 0);
    // Two calls can fall into the same millisecond, so equal values are allowed.
    EXPECT_LE(a, b);
}

TEST(DateTimeRoutines, ISOWeekMatchesDate)
{
    // One run of date(1) for every day of 2019 to 2026: "YYYY-MM-DD week year" per line.
    QProcess p;
    // Needs bash and a date command that takes -f and relative days. The eight years hold two leap
    // days: 8 * 365 + 2 = 2922 lines. %V is the ISO week and %G the year that week belongs to,
    // which can differ from the calendar year: 2021-01-01 is in week 53 of 2020.
    p.start("bash",
        { "-c",
            "for i in $(seq 0 2921); do echo \"2019-01-01 + $i day\"; done"
            " | date -f - '+%F %V %G'" });
    ASSERT_TRUE(p.waitForFinished(120000));
    const QStringList lines
        = QString::fromLatin1(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2922);
    for (const QString& line : lines) {
        const QStringList f = line.split(' ');
        ASSERT_EQ(f.size(), 3);
        const TDateTime day = ISO8601ToDate(f[0], -1);
        ASSERT_NE(day, -1) << f[0].toStdString();
        int year = 0;
        // Three quarters of a day are added to show that the time of day does not change the week.
        EXPECT_EQ(ISOWeekNumber(day + 0.75, &year), f[1].toInt()) << line.toStdString();
        EXPECT_EQ(year, f[2].toInt()) << line.toStdString();
    }
}

} // namespace

// The long time of "tt" and of "c" is the time of day alone: a zone name after it would not
// fit a playlist row's start-time column.
TEST(DateTimeRoutinesLongTime, HasNoTimeZone)
{
    const TDateTime t = EncodeDateTime(2024, 3, 1, 4, 46, 16);
    const QString zone = DateTimeToQDateTime(t).timeZoneAbbreviation();
    for (const char* format : { "tt", "c" }) {
        const QString text = FormatDateTime(QString::fromLatin1(format), t);
        SCOPED_TRACE(format);
        // The locale decides how the hour is written and whether AM or PM follows, so the checks
        // look just at the minutes and seconds and at how the text ends.
        EXPECT_TRUE(text.contains(QStringLiteral("46:16"))) << text.toStdString();
        EXPECT_TRUE(text.endsWith(QStringLiteral("16")) || text.endsWith(QStringLiteral("M")))
            << text.toStdString();
        // Every string contains the empty string, so without this test a missing zone name would
        // fail the check.
        if (!zone.isEmpty()) {
            EXPECT_FALSE(text.contains(zone)) << text.toStdString();
        }
    }
}
