/*
 * Converts day numbers to calendar dates and back, and writes date-time values as text by format
 * letters. FromLocale turns the C library's strftime patterns into those letters, and
 * LocaleFormats keeps the result for the process. FormatDateTimeText splits the value first and
 * then walks the format, calling itself where a letter stands for a whole form from the settings.
 */
#include "platform/pascalscript/DateFormat.h"

#include <cctype>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <langinfo.h>
#include <locale.h>

namespace pascalscript {

// Counts in eras of 400 years or 146097 days, with years that begin in March so that a leap day is
// the last day of its year. For 1899-12-30 the era is 4, the year in it 299 and the day of that
// year 304, which makes 584388 + 109511 - 719468 + 25569 = 0.
std::int64_t DaysOf(std::int64_t iYear, std::int64_t iMonth, std::int64_t iDay)
{
    iYear -= iMonth <= 2;
    // Subtracting 399 makes the division round down for negative years, where C++ rounds toward
    // zero.
    std::int64_t era = (iYear >= 0 ? iYear : iYear - 399) / 400;
    std::int64_t yoe = iYear - era * 400;
    // Integer division of 153 days per five months gives the days before each month, counted from
    // March: 0 for March, 155 / 5 = 31 for April, 308 / 5 = 61 for May.
    std::int64_t doy = (153 * (iMonth + (iMonth > 2 ? -3 : 9)) + 2) / 5 + iDay - 1;
    std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468 + 25569;
}
// The inverse of DaysOf, by the same eras and March-based years. Day 0 gives era 4, day 109511 of
// the era, year 299, day 304 of the year and month 9 after March, hence 1899-12-30.
void CivilOf(std::int64_t iDays, std::int64_t& oYear, std::int64_t& oMonth, std::int64_t& oDay)
{
    std::int64_t z = iDays - 25569 + 719468;
    std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    std::int64_t doe = z - era * 146097;
    // Leap days are taken out before dividing. Day 1460 closes the fourth year, and (1460 - 1) /
    // 365 is 3, where 1460 / 365 would already be 4.
    std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    std::int64_t mp = (5 * doy + 2) / 153;
    oDay = doy - (153 * mp + 2) / 5 + 1;
    oMonth = mp < 10 ? mp + 3 : mp - 9;
    oYear = yoe + era * 400 + (oMonth <= 2);
}
TDateParts SplitDateTime(double iDateTime)
{
    TDateParts p;
    auto days = static_cast<std::int64_t>(std::floor(iDateTime));
    auto ms = static_cast<std::int64_t>(
        std::llround((iDateTime - static_cast<double>(days)) * 86400000.0));
    // Rounding can reach a full day: a fraction of 0.999999999 is 86399999.91 ms and becomes
    // 86400000. It is carried to the next date, so Hour stays below 24.
    if (ms >= 86400000) {
        ++days;
        ms -= 86400000;
    }
    CivilOf(days, p.Year, p.Month, p.Day);
    p.Hour = ms / 3600000;
    p.Min = ms / 60000 % 60;
    p.Sec = ms / 1000 % 60;
    p.MSec = ms % 1000;
    return p;
}

namespace {

    std::string Two(std::int64_t iValue)
    {
        char b[24];
        std::snprintf(b, sizeof b, "%02lld", static_cast<long long>(iValue));
        return b;
    }

    // A strftime form in format letters; oDateSeparator takes the first separator
    // between two fields.
    std::string Pattern(const std::string& iForm, std::string* oSeparator)
    {
        std::string out;
        bool field = false;
        for (size_t i = 0; i < iForm.size(); ++i) {
            char c = iForm[i];
            if (c != '%' || i + 1 >= iForm.size()) {
                // Letters outside a field are quoted, or FormatDateTimeText would read them as
                // format letters.
                if (std::isalpha(static_cast<unsigned char>(c)))
                    out += std::string("\"") + c + "\"";
                else
                    out += c;
                // In "%d.%m.%Y" the first dot is taken, and the second finds oSeparator filled.
                // Spaces and text before the first field do not count.
                if (field && oSeparator && oSeparator->empty() && c != ' ')
                    *oSeparator = std::string(1, c);
                continue;
            }
            char letter = iForm[++i];
            if (letter == 'E' || letter == 'O') // alternative numerals: the plain form
                letter = i + 1 < iForm.size() ? iForm[++i] : letter;
            field = true;
            switch (letter) {
            case 'd':
                out += "dd";
                break;
            case 'e':
                out += "d";
                break;
            case 'm':
                out += "mm";
                break;
            case 'y':
                out += "yy";
                break;
            case 'Y':
                out += "yyyy";
                break;
            // Both clocks give hh; FormatDateTimeText chooses twelve or twenty-four hours by
            // looking for an am/pm mark in the format.
            case 'H':
            case 'I':
                out += "hh";
                break;
            case 'k':
            case 'l':
                out += "h";
                break;
            // Minutes are nn because mm means the month unless it follows an hour.
            case 'M':
                out += "nn";
                break;
            case 'S':
                out += "ss";
                break;
            case 'p':
            case 'P':
                out += "ampm";
                break;
            case 'b':
            case 'h':
                out += "mmm";
                break;
            case 'B':
                out += "mmmm";
                break;
            case 'a':
                out += "ddd";
                break;
            case 'A':
                out += "dddd";
                break;
            // Combined fields expand through a nested call that shares oSeparator, so a separator
            // found earlier is kept.
            case 'D':
                out += Pattern("%m/%d/%y", oSeparator);
                break;
            case 'F':
                out += Pattern("%Y-%m-%d", oSeparator);
                break;
            case 'T':
                out += Pattern("%H:%M:%S", oSeparator);
                break;
            case 'R':
                out += Pattern("%H:%M", oSeparator);
                break;
            case 'r':
                out += Pattern("%I:%M:%S %p", oSeparator);
                break;
            case '%':
                out += '%';
                break;
            default: // time zone, week numbers and the like: no letter of ours
                break;
            }
        }
        return out;
    }

    // The long date: weekday, day, month name and year in the order of the short one.
    std::string LongDate(const std::string& iShort)
    {
        // The first place of each letter gives the order: "dd.mm.yyyy" has d at 0, m at 3 and y at
        // 6, so the day goes first, while "mm/dd/yy" ends at the last return.
        size_t d = iShort.find('d'), m = iShort.find('m'), y = iShort.find('y');
        if (d == std::string::npos || m == std::string::npos || y == std::string::npos)
            return "dddd, mmmm d, yyyy";
        if (y < m && m < d)
            return "yyyy mmmm d, dddd";
        if (d < m)
            return "dddd, d mmmm yyyy";
        return "dddd, mmmm d, yyyy";
    }

    // The time without seconds: the seconds field and the separator before it go.
    std::string WithoutSeconds(const std::string& iTime)
    {
        size_t s = iTime.find("ss");
        if (s == std::string::npos)
            return iTime;
        // Walks back to the minutes: in "hh:nn:ss ampm" it goes from 6 to 5, which leaves "hh:nn
        // ampm".
        size_t from = s;
        while (from > 0 && iTime[from - 1] != 'n')
            --from;
        return iTime.substr(0, from) + iTime.substr(s + 2);
    }

    std::string Name(locale_t iLocale, nl_item iItem)
    {
        const char* text = nl_langinfo_l(iItem, iLocale);
        return text ? text : "";
    }

} // namespace

// Reads patterns and names through a locale object of its own, so the process's current locale is
// not changed. A name the system does not know falls back to "C"; if that fails too, the defaults
// come back with empty month and day names.
TFormatSettings TFormatSettings::FromLocale(const char* iLocaleName)
{
    TFormatSettings settings;
    locale_t locale = newlocale(LC_TIME_MASK, iLocaleName, static_cast<locale_t>(nullptr));
    if (!locale)
        locale = newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(nullptr));
    if (!locale)
        return settings;
    std::string dateSeparator, timeSeparator;
    settings.ShortDateFormat = Pattern(Name(locale, D_FMT), &dateSeparator);
    std::string time = Name(locale, T_FMT);
    if (time.empty())
        time = Name(locale, T_FMT_AMPM);
    settings.LongTimeFormat = Pattern(time, &timeSeparator);
    // This form and the long date are derived from the forms set above, so they have to follow
    // them.
    settings.ShortTimeFormat = WithoutSeconds(settings.LongTimeFormat);
    settings.LongDateFormat = LongDate(settings.ShortDateFormat);
    if (!dateSeparator.empty())
        settings.DateSeparator = dateSeparator;
    if (!timeSeparator.empty())
        settings.TimeSeparator = timeSeparator;
    // Locales with a 24-hour clock may leave these strings empty; the defaults AM and PM then
    // stay.
    if (!Name(locale, AM_STR).empty())
        settings.TimeAMString = Name(locale, AM_STR);
    if (!Name(locale, PM_STR).empty())
        settings.TimePMString = Name(locale, PM_STR);
    // The lists start with January and Sunday, to match the indexes Month - 1 and weekday in
    // FormatDateTimeText.
    const nl_item shortMonths[] = { ABMON_1, ABMON_2, ABMON_3, ABMON_4, ABMON_5, ABMON_6, ABMON_7,
        ABMON_8, ABMON_9, ABMON_10, ABMON_11, ABMON_12 };
    const nl_item longMonths[]
        = { MON_1, MON_2, MON_3, MON_4, MON_5, MON_6, MON_7, MON_8, MON_9, MON_10, MON_11, MON_12 };
    const nl_item shortDays[] = { ABDAY_1, ABDAY_2, ABDAY_3, ABDAY_4, ABDAY_5, ABDAY_6, ABDAY_7 };
    const nl_item longDays[] = { DAY_1, DAY_2, DAY_3, DAY_4, DAY_5, DAY_6, DAY_7 };
    for (int i = 0; i < 12; ++i) {
        settings.ShortMonthNames[i] = Name(locale, shortMonths[i]);
        settings.LongMonthNames[i] = Name(locale, longMonths[i]);
    }
    for (int i = 0; i < 7; ++i) {
        settings.ShortDayNames[i] = Name(locale, shortDays[i]);
        settings.LongDayNames[i] = Name(locale, longDays[i]);
    }
    freelocale(locale);
    return settings;
}

const TFormatSettings& LocaleFormats()
{
    // Filled on the first call; a locale changed in the environment after that is not noticed.
    static const TFormatSettings settings = TFormatSettings::FromLocale("");
    return settings;
}

// Reads the format from left to right in runs of one letter, in either case. The forms in
// iSettings must not be empty or lead back to themselves, as a ShortDateFormat with c or ddddd
// would, because the nested calls would not end.
std::string FormatDateTimeText(
    const std::string& iFormat, double iDateTime, const TFormatSettings& iSettings)
{
    TDateParts p = SplitDateTime(iDateTime);
    auto days = static_cast<std::int64_t>(std::floor(iDateTime));
    // Day 1 is 1899-12-31, a Sunday, and gives 0. Adding 7 keeps the result from being negative
    // for earlier days.
    int weekday = static_cast<int>(((days - 1) % 7 + 7) % 7); // 0 is Sunday
    auto lower
        = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    auto startsWith = [&](const std::string& iText, size_t iAt, const char* iWhat) {
        for (size_t k = 0; iWhat[k]; ++k)
            if (iAt + k >= iText.size() || lower(iText[iAt + k]) != iWhat[k])
                return false;
        return true;
    };
    std::string f = iFormat.empty() ? "c" : iFormat;
    bool twelve = false;
    // The whole format is searched beforehand, since the hour usually stands before its am/pm
    // mark.
    for (size_t i = 0; i < f.size(); ++i)
        if (startsWith(f, i, "am/pm") || startsWith(f, i, "a/p") || startsWith(f, i, "ampm"))
            twelve = true;
    // On the twelve-hour clock 0 becomes 12, 12 stays and 13 becomes 1.
    std::int64_t hour = twelve ? (p.Hour % 12 == 0 ? 12 : p.Hour % 12) : p.Hour;
    std::string out;
    bool afterHour = false;
    for (size_t i = 0; i < f.size();) {
        char c = lower(f[i]);
        if (f[i] == '"' || f[i] == '\'') {
            // A quote that is never closed takes the rest of the format as text.
            size_t end = f.find(f[i], i + 1);
            out += f.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
            i = end == std::string::npos ? f.size() : end + 1;
            continue;
        }
        // Handled before runs are counted, as these marks mix several letters. Two of them give
        // fixed lower-case text; ampm gives the strings of the settings.
        if (c == 'a') {
            bool pm = p.Hour >= 12;
            if (startsWith(f, i, "am/pm")) {
                out += pm ? "pm" : "am";
                i += 5;
            } else if (startsWith(f, i, "a/p")) {
                out += pm ? "p" : "a";
                i += 3;
            } else if (startsWith(f, i, "ampm")) {
                out += pm ? iSettings.TimePMString : iSettings.TimeAMString;
                i += 4;
            } else {
                out += f[i++];
            }
            continue;
        }
        size_t n = 1;
        while (i + n < f.size() && lower(f[i + n]) == c)
            ++n;
        switch (c) {
        case 'c':
            out += FormatDateTimeText(iSettings.ShortDateFormat, iDateTime, iSettings);
            // At midnight, to the millisecond, the date stands alone.
            if (p.Hour || p.Min || p.Sec || p.MSec)
                out += " " + FormatDateTimeText(iSettings.LongTimeFormat, iDateTime, iSettings);
            break;
        case 'y':
            out += n >= 3 ? std::to_string(p.Year) : Two(p.Year % 100);
            break;
        case 'm':
            // In "mm/dd hh:mm" the first mm is the month and the second the minutes. Three or more
            // letters are a month name even after an hour.
            if (afterHour && n <= 2)
                out += n == 2 ? Two(p.Min) : std::to_string(p.Min);
            else if (n >= 4)
                out += iSettings.LongMonthNames[p.Month - 1];
            else if (n == 3)
                out += iSettings.ShortMonthNames[p.Month - 1];
            else
                out += n == 2 ? Two(p.Month) : std::to_string(p.Month);
            break;
        case 'd':
            if (n >= 6)
                out += FormatDateTimeText(iSettings.LongDateFormat, iDateTime, iSettings);
            else if (n == 5)
                out += FormatDateTimeText(iSettings.ShortDateFormat, iDateTime, iSettings);
            else if (n == 4)
                out += iSettings.LongDayNames[weekday];
            else if (n == 3)
                out += iSettings.ShortDayNames[weekday];
            else
                out += n == 2 ? Two(p.Day) : std::to_string(p.Day);
            break;
        case 'h':
            out += n >= 2 ? Two(hour) : std::to_string(hour);
            break;
        case 'n':
            out += n >= 2 ? Two(p.Min) : std::to_string(p.Min);
            break;
        case 's':
            out += n >= 2 ? Two(p.Sec) : std::to_string(p.Sec);
            break;
        case 'z': {
            char b[24];
            // At 7 milliseconds zzz gives "007" and z gives "7".
            std::snprintf(b, sizeof b, n >= 3 ? "%03lld" : "%lld", static_cast<long long>(p.MSec));
            out += b;
            break;
        }
        case 't':
            out += FormatDateTimeText(n >= 2 ? iSettings.LongTimeFormat : iSettings.ShortTimeFormat,
                iDateTime, iSettings);
            break;
        case '/':
            for (size_t k = 0; k < n; ++k)
                out += iSettings.DateSeparator;
            break;
        case ':':
            for (size_t k = 0; k < n; ++k)
                out += iSettings.TimeSeparator;
            break;
        default:
            out += f.substr(i, n);
            break;
        }
        // The effect of an hour lasts across blanks and separators and ends with the next other
        // run, so in "hh:mm:ss mm" the last mm is the month again. Quoted text and am/pm marks do
        // not get here and leave it standing.
        if (c == 'h')
            afterHour = true;
        else if (c != ' ' && c != ':' && c != '.' && c != '/' && c != '-')
            afterHour = false;
        i += n;
    }
    return out;
}

} // namespace pascalscript
