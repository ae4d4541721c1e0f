#pragma once

// Time values and their text forms.
//
// Positions and durations are seconds as doubles (`TTimeValue`); points in time are
// `TDateTime`: days since 1899-12-30 with the time of day as the fraction, in local time
// without a time zone (the form the stored files need). Nothing here adds or removes a
// time-zone offset except the "epoch" token of FormatDuration. All routines may be called
// from any thread.

#include <QDateTime>
#include <QString>

#include <cstdint>

using TTimeValue = double;
using TDateTime = double;

inline constexpr double kSecondsPerDay = 86400.0;

TDateTime SecondsToDateTime(TTimeValue iSeconds);
TTimeValue DateTimeToSeconds(TDateTime iValue);

// Conversions to and from Qt's types (local time). An invalid QDateTime gives 0.
TDateTime EncodeDateTime(int iYear, int iMonth, int iDay, int iHour = 0, int iMinute = 0,
    int iSecond = 0, int iMillisecond = 0);
TDateTime DateTimeFromQDateTime(const QDateTime& iValue);
QDateTime DateTimeToQDateTime(TDateTime iValue);
TDateTime DateFromQDate(const QDate& iDate);
QDate DateTimeToQDate(TDateTime iValue);
TDateTime Now();

// The parts of a value: date and time of day, millisecond-exact.
struct TDateTimeParts {
    int Year = 1899, Month = 12, Day = 30;
    int Hour = 0, Minute = 0, Second = 0, Millisecond = 0;
    int DayOfWeek = 6; // 1 = Monday ... 7 = Sunday
};
TDateTimeParts DecodeDateTime(TDateTime iValue);

// The date-time formatter: d dd ddd dddd ddddd dddddd, m mm mmm mmmm, yy yyyy, h hh, n nn,
// s ss, z zzz, t tt, c, am/pm a/p ampm, "/" and ":" and quoted literals; "m" and "mm"
// right after an hour token or right before the seconds ("mm:ss") mean minutes. Names and the
// ddddd, dddddd, t and tt forms follow the system locale.
QString FormatDateTime(const QString& iFormat, TDateTime iValue);

// The display form of durations: the format tokens above plus "epoch" (seconds since
// 1970 UTC), "hhh" (all hours, at least two digits), "u" (tenths) and "v" (tenths and
// hundredths). Without u, v or z the value is rounded to the whole second first.
QString FormatDuration(const QString& iFormat, TDateTime iValue);
// A format ending in +N or -N moves the value by N seconds first.
QString FormatDateTimeWithOffset(const QString& iFormat, TDateTime iValue);
// FormatDuration of seconds; with "!" in the format and iTrim, leading "0", ":" and "."
// are dropped down to the length of the format after the "!"; with iTrim and no "!",
// leading zeros before a digit are dropped.
QString FormatTimeValue(const QString& iFormat, bool iTrim, TTimeValue iSeconds);

// The widest span a date or a duration may take: the days from the base date to the
// last day of year 9999, either way. Values past it, and values that are no number, are
// none: the readers give their default and the formatters treat them as 0.
inline constexpr double kMaxDateTimeDays = 2958466.0;
bool IsDateTimeInRange(TDateTime iValue);

// The lenient reader of stored durations: [h:]m:ss[.zzz], a whole number above 10000 in
// units of 100 ns, else a decimal number with "." or ","; iDefault when it is none or
// out of range.
TTimeValue ParseDuration(const QString& iText, TTimeValue iDefault);
// The same for a UTF-8 text; a plain decimal number is read without a copy.
TTimeValue ParseDurationUtf8(const char* iText, TTimeValue iDefault);
// Values typed by users: s[.f], m:s[.f], h:m:s[.f]; anything else, or a value out of
// range, gives 0.
TTimeValue ParseTimeValue(const QString& iText);

// "hh:mm:ss" with the hours not wrapped; the total is rounded to the whole second first.
QString SecondsToHMS(TTimeValue iSeconds);
TDateTime TruncateToHour(TDateTime iValue);
// Whether the local clock never shows the time (the hour lost when daylight-saving time
// begins). The repeated hour in autumn is shown, and read, as one.
bool IsSkippedLocalTime(TDateTime iValue);

// A signed time of day; written as [-]hh:nn:ss, read in that form and in the locale's
// long and short time forms.
QString SignedTimeToStr(TDateTime iValue);
TDateTime SignedStrToTime(const QString& iText, TDateTime iDefault);

// iValue in at least iDigits digits, zeros in front, appended to ioText (the fields of
// dates, times and durations).
void AppendZeroPadded(QString& ioText, std::int64_t iValue, int iDigits);

QString DateTimeToISO8601(
    TDateTime iValue, bool iEmptyForZero = false, bool iWithMilliseconds = false);
TDateTime ISO8601ToDateTime(const QString& iText, TDateTime iDefault);
QString DateToISO8601(TDateTime iDate, bool iEmptyForZero = false);
TDateTime ISO8601ToDate(const QString& iText, TDateTime iDefault);
QString TimeToHMSText(TDateTime iTime, bool iEmptyForZero = false);
TDateTime HMSTextToTime(const QString& iText, TDateTime iDefault);

// Reads a date in ISO 8601 or, for texts written before, in the locale's short date form
// or the C locale's; iDefault when neither fits.
TDateTime DateTextToDate(const QString& iText, TDateTime iDefault);
// Reads a time of day as hh:nn:ss[.zzz] or in the locale's long or short time form.
bool TryTimeTextToTime(const QString& iText, TDateTime& oTime);

// The date of the value minus the days back to the weekday (1 = Monday ... 7 = Sunday).
TDateTime LastWeekdayOnOrBefore(int iWeekday, TDateTime iValue);
// The ISO 8601 week number; oYear gets the week-numbering year.
int ISOWeekNumber(TDateTime iDate, int* oYear = nullptr);

// Milliseconds on a monotonic clock since the system started.
std::int64_t TickCount64();
