#pragma once
// Dates and times of scripts: TDateTime values (days since 30 December 1899, the time
// of day as the fraction), their parts, and their text forms by the format letters
// scripts use, with the short and long date and time forms, names and separators of
// the process's locale (LC_TIME).

#include <cstdint>
#include <string>

namespace pascalscript {

struct TDateParts {
    std::int64_t Year = 0, Month = 0, Day = 0, Hour = 0, Min = 0, Sec = 0, MSec = 0;
};

// Days from 1899-12-30 of a civil date.
std::int64_t DaysOf(std::int64_t iYear, std::int64_t iMonth, std::int64_t iDay);
void CivilOf(std::int64_t iDays, std::int64_t& oYear, std::int64_t& oMonth, std::int64_t& oDay);
TDateParts SplitDateTime(double iDateTime);

struct TFormatSettings {
    std::string ShortDateFormat = "mm/dd/yy";
    std::string LongDateFormat = "dddd, mmmm d, yyyy";
    std::string ShortTimeFormat = "hh:nn";
    std::string LongTimeFormat = "hh:nn:ss";
    std::string DateSeparator = "/";
    std::string TimeSeparator = ":";
    std::string TimeAMString = "AM";
    std::string TimePMString = "PM";
    std::string ShortMonthNames[12];
    std::string LongMonthNames[12];
    std::string ShortDayNames[7]; // Sunday first
    std::string LongDayNames[7];

    // The forms of a strftime-style locale: "%m/%d/%y" gives "mm/dd/yy".
    static TFormatSettings FromLocale(const char* iLocaleName);
};

// The settings of the process's locale, read once.
const TFormatSettings& LocaleFormats();

// The letters: c, d dd ddd dddd ddddd dddddd, m mm mmm mmmm (minutes right after an
// hour), yy yyyy, h hh, n nn, s ss, z zzz, t tt, am/pm a/p ampm, / and :, and quoted
// text.
std::string FormatDateTimeText(
    const std::string& iFormat, double iDateTime, const TFormatSettings& iSettings);

} // namespace pascalscript
