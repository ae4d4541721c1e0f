/*
 * Converts between date-times held as a count of days, calendar parts, Qt's date types, and text.
 * Split and Join are the core: they take a value apart into whole days from a base date and
 * milliseconds of the day, and put it together again, and most conversions go through them or
 * through DecodeDateTime, which builds on Split. Formatting runs in layers, from FormatTimeValue
 * and FormatDateTimeWithOffset through FormatDuration to FormatDateTime, each layer resolving its
 * own marks before passing the rest on. Parsers try strict forms before loose ones and report
 * failure by a default, a zero or a false result. Apart from function-local caches and
 * expressions, kept per thread, and the constant base date, no state is kept, so the functions can
 * run on several threads at once.
 */
#include "core/DateTimeRoutines.h"

#include "core/TextRoutines.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTime>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

namespace {

constexpr std::int64_t kMsPerDay = 86400000;

// Day 0 of the scale: 1.0 is 1899-12-31 and 2.0 is 1900-01-01. Negative values are earlier days.
const QDate& BaseDate()
{
    static const QDate kBase(1899, 12, 30);
    return kBase;
}

// iDigits is a minimum: a longer number comes out whole, so 123 with two digits stays "123".
QString Pad(std::int64_t iValue, int iDigits)
{
    QString result;
    AppendZeroPadded(result, iValue, iDigits);
    return result;
}

// The days and milliseconds of the day of a value; the fraction counts from midnight
// whatever the sign of the value.
void Split(TDateTime iValue, std::int64_t& oDays, std::int64_t& oMs)
{
    // NaN, infinities and values out of range become day 0 at midnight, because the conversions to
    // integers below are defined only for numbers that fit.
    if (!IsDateTimeInRange(iValue)) {
        oDays = oMs = 0;
        return;
    }
    // trunc cuts toward zero, and the fraction is taken without its sign. So -1.25 is day -1 at
    // 06:00, which is 1899-12-29 06:00, and not six hours before day -1.
    double days = std::trunc(iValue);
    std::int64_t ms = std::llround(std::fabs(iValue - days) * double(kMsPerDay));
    // Rounding to milliseconds can fill the whole day: 1.999999999999 gives 86400000 ms, which
    // becomes day 2 with 0 ms. Callers rely on oMs staying below one day, for instance when they
    // build a QTime from it.
    if (ms >= kMsPerDay) {
        ms -= kMsPerDay;
        days += iValue >= 0 ? 1 : -1;
    }
    oDays = static_cast<std::int64_t>(days);
    oMs = ms;
}

TDateTime Join(std::int64_t iDays, std::int64_t iMs)
{
    const double frac = double(iMs) / double(kMsPerDay);
    return iDays >= 0 ? double(iDays) + frac : double(iDays) - frac;
}

bool ValidTime(int iHour, int iMinute, int iSecond)
{
    // Second 60 is refused, so a leap second such as 23:59:60 does not count as a time.
    return iHour >= 0 && iHour < 24 && iMinute >= 0 && iMinute < 60 && iSecond >= 0 && iSecond < 60;
}

// "yyyy-mm-dd" and "hh:nn:ss" of a value's parts.
void AppendDateText(QString& ioText, const TDateTimeParts& iParts)
{
    AppendZeroPadded(ioText, iParts.Year, 4);
    ioText += u'-';
    AppendZeroPadded(ioText, iParts.Month, 2);
    ioText += u'-';
    AppendZeroPadded(ioText, iParts.Day, 2);
}

void AppendTimeText(QString& ioText, const TDateTimeParts& iParts)
{
    AppendZeroPadded(ioText, iParts.Hour, 2);
    ioText += u':';
    AppendZeroPadded(ioText, iParts.Minute, 2);
    ioText += u':';
    AppendZeroPadded(ioText, iParts.Second, 2);
}

QString DateText(const TDateTimeParts& iParts)
{
    QString result;
    result.reserve(10);
    AppendDateText(result, iParts);
    return result;
}

QString TimeText(const TDateTimeParts& iParts)
{
    QString result;
    result.reserve(8);
    AppendTimeText(result, iParts);
    return result;
}

// The date that groups iFirst to iFirst + 2 of a match capture as year, month and day
// (invalid when there is no such day).
QDate CapturedDate(const QRegularExpressionMatch& iMatch, int iFirst)
{
    // A group that captured nothing converts to 0, which is no valid year, month or day, so the
    // date turns out invalid.
    return QDate(iMatch.captured(iFirst).toInt(), iMatch.captured(iFirst + 1).toInt(),
        iMatch.captured(iFirst + 2).toInt());
}

// The hour, minute and second that groups iFirst to iFirst + 2 of a match capture; false
// when they are no time of day.
bool CapturedTime(
    const QRegularExpressionMatch& iMatch, int iFirst, int& oHour, int& oMinute, int& oSecond)
{
    // The outputs are set even when the result is false, so callers must test the result before
    // using them.
    oHour = iMatch.captured(iFirst).toInt();
    oMinute = iMatch.captured(iFirst + 1).toInt();
    oSecond = iMatch.captured(iFirst + 2).toInt();
    return ValidTime(oHour, oMinute, oSecond);
}

// A parsed number of seconds, or iDefault when it is out of range.
TTimeValue SecondsInRange(TTimeValue iSeconds, TTimeValue iDefault)
{
    // The limit is one of days, hence the division. The default is handed back as it is, without a
    // range check of its own.
    return IsDateTimeInRange(iSeconds / kSecondsPerDay) ? iSeconds : iDefault;
}

} // namespace

// Written directly: the formatting of arg costs more than the rest of a date's text.
void AppendZeroPadded(QString& ioText, std::int64_t iValue, int iDigits)
{
    // The digit loop below needs a value that is not negative, since % gives negative remainders
    // for negative numbers.
    if (iValue < 0) {
        ioText += QStringLiteral("%1").arg(iValue, iDigits, 10, QLatin1Char('0'));
        return;
    }
    // Digits are gathered from the last to the first and written out in reverse. For 7 with three
    // digits n is 1, so two zeros go first and the text is "007". The do loop gives 0 its one
    // digit, and 24 places are more than the 19 digits a 64-bit value can have.
    char16_t digits[24];
    int n = 0;
    do {
        digits[n++] = char16_t(u'0' + iValue % 10);
        iValue /= 10;
    } while (iValue > 0);
    // One resize instead of an append per digit.
    const qsizetype at = ioText.size();
    // The data pointer is taken only after this resize, which may move the text to another buffer.
    ioText.resize(at + std::max(n, iDigits));
    QChar* out = ioText.data() + at;
    for (int i = n; i < iDigits; ++i)
        *out++ = u'0';
    while (n > 0)
        *out++ = QChar(digits[--n]);
}

bool IsDateTimeInRange(TDateTime iValue)
{
    // The limit itself is still in range, on both sides of zero.
    return std::isfinite(iValue) && std::fabs(iValue) <= kMaxDateTimeDays;
}

TDateTime SecondsToDateTime(TTimeValue iSeconds)
{
    return iSeconds / kSecondsPerDay;
}

TTimeValue DateTimeToSeconds(TDateTime iValue)
{
    return iValue * kSecondsPerDay;
}

TDateTime EncodeDateTime(
    int iYear, int iMonth, int iDay, int iHour, int iMinute, int iSecond, int iMillisecond)
{
    // An impossible date gives 0, which is also the value of the base date, so a caller that must
    // tell them apart checks beforehand. The time parts go in unchecked and should be a valid time
    // of day; ISO8601ToDateTime tests them with ValidTime first.
    const QDate d(iYear, iMonth, iDay);
    if (!d.isValid())
        return 0;
    const std::int64_t ms
        = ((std::int64_t(iHour) * 60 + iMinute) * 60 + iSecond) * 1000 + iMillisecond;
    return Join(BaseDate().daysTo(d), ms);
}

TDateTime DateTimeFromQDateTime(const QDateTime& iValue)
{
    if (!iValue.isValid())
        return 0;
    // The result is the wall clock of this machine, whatever zone the input was in, and the zone
    // itself is lost. A UTC input therefore gives different numbers on machines in different
    // zones.
    const QDateTime local = iValue.toLocalTime();
    const QTime t = local.time();
    return Join(BaseDate().daysTo(local.date()), t.msecsSinceStartOfDay());
}

QDateTime DateTimeToQDateTime(TDateTime iValue)
{
    std::int64_t days = 0, ms = 0;
    Split(iValue, days, ms);
    // The parts are taken as local time. Where clocks go forward, the resulting time can differ
    // from the one asked for, which IsSkippedLocalTime makes use of.
    return QDateTime(
        BaseDate().addDays(days), QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)));
}

TDateTime DateFromQDate(const QDate& iDate)
{
    return iDate.isValid() ? double(BaseDate().daysTo(iDate)) : 0.0;
}

QDate DateTimeToQDate(TDateTime iValue)
{
    std::int64_t days = 0, ms = 0;
    Split(iValue, days, ms);
    // The time is dropped, so 1.75 and 1.0 both give 1899-12-31.
    return BaseDate().addDays(days);
}

TDateTime Now()
{
    return DateTimeFromQDateTime(QDateTime::currentDateTime());
}

TDateTimeParts DecodeDateTime(TDateTime iValue)
{
    std::int64_t days = 0, ms = 0;
    Split(iValue, days, ms);
    TDateTimeParts p;
    // The date of the day before again: a log or a list decodes the times of one day
    // after another.
    thread_local struct {
        // A day number far from any real date, so the first call on a thread misses the cache.
        // Being per thread, the cache needs no lock.
        std::int64_t Days = std::numeric_limits<std::int64_t>::min();
        int Year = 0, Month = 0, Day = 0, DayOfWeek = 0;
    } sLastDay;
    if (days == sLastDay.Days) {
        p.Year = sLastDay.Year;
        p.Month = sLastDay.Month;
        p.Day = sLastDay.Day;
        p.DayOfWeek = sLastDay.DayOfWeek;
    } else {
        const QDate d = BaseDate().addDays(days);
        // At once: each of year(), month() and day() works the whole date out again.
        d.getDate(&p.Year, &p.Month, &p.Day);
        p.DayOfWeek = d.dayOfWeek();
        // The day number is stored together with all the parts it stands for. A part left out here
        // would come back stale on the next hit.
        sLastDay = { days, p.Year, p.Month, p.Day, p.DayOfWeek };
    }
    // With ms below one day the hour stays within 0 to 23. For example 45296789 ms gives 789 ms,
    // 56 s, 34 min and 12 h.
    p.Millisecond = static_cast<int>(ms % 1000);
    p.Second = static_cast<int>(ms / 1000 % 60);
    p.Minute = static_cast<int>(ms / 60000 % 60);
    p.Hour = static_cast<int>(ms / 3600000);
    return p;
}

namespace {

// Whether the next letter of the format from iFrom on, past separators, is an "s": an
// "m" or "mm" right before the seconds means minutes ("mm:ss"), as right after the hours.
bool SecondsFollow(const QString& iFormat, int iFrom)
{
    for (int j = iFrom; j < iFormat.size(); ++j) {
        const QChar c = iFormat[j];
        // Quoted text ends the search, since its letters are no tokens. In mm' min 'ss without an
        // hour before it, the mm is therefore the month, while in mm:ss the colon is passed over
        // and the s is found.
        if (c == u'\'' || c == u'"')
            return false;
        if (c.isLetter())
            return c.toLower() == u's';
    }
    return false;
}

// The locale's long time form without its time zone: Qt's long form ends in the zone
// ("16:04:05 UTC"), which a time of day in a playlist or a log line never shows.
QString LongTimeWithoutZone(const QLocale& iLocale, QTime iTime)
{
    // The form is worked out once per locale and thread: playlists format a start time for
    // every row they show.
    struct TPlainForm {
        QLocale Locale;
        QString Form;
        bool Known = false;
    };
    // One entry per thread: a call with another locale replaces it, so only repeated use of the
    // same locale gains.
    static thread_local TPlainForm sPlain;
    if (!sPlain.Known || !(sPlain.Locale == iLocale)) {
        QString plain;
        bool quoted = false;
        for (QChar ch : iLocale.timeFormat(QLocale::LongFormat)) {
            // The quotes stay in the form because toString needs them to recognise literal text,
            // and a t between them is kept. From "h:mm:ss AP t" remains "h:mm:ss AP", once trimmed
            // removes the blank left at the end.
            if (ch == u'\'')
                quoted = !quoted;
            if (!quoted && ch == u't')
                continue;
            plain += ch;
        }
        sPlain = { iLocale, plain.trimmed(), true };
    }
    return iLocale.toString(iTime, sPlain.Form);
}

} // namespace

// Walks the format in runs of one letter, ignoring case. A known letter is replaced by its value
// according to the length of the run, quoted text is copied without its quotes, and every other
// character stands for itself.
QString FormatDateTime(const QString& iFormat, TDateTime iValue)
{
    const TDateTimeParts p = DecodeDateTime(iValue);
    const QLocale loc = QLocale::system();
    // The date and the time of day as they stand, without a time zone: the value is the
    // wall clock's, and a local date-time would look the zone up on every call.
    std::int64_t wholeDays = 0, dayMs = 0;
    Split(iValue, wholeDays, dayMs);
    const QDate date = BaseDate().addDays(wholeDays);
    const QTime time = QTime::fromMSecsSinceStartOfDay(static_cast<int>(dayMs));
    const QString lower = iFormat.toLower();
    // Searched for in the whole format beforehand, because the marker usually comes after the hour
    // it changes: in "h:nn am/pm" the h must already know of it.
    const bool twelveHour = lower.contains(QLatin1String("am/pm"))
        || lower.contains(QLatin1String("a/p")) || lower.contains(QLatin1String("ampm"));
    QString r;
    bool afterHour = false;
    const int n = static_cast<int>(iFormat.size());
    int i = 0;
    while (i < n) {
        const QChar ch = iFormat[i];
        const QChar c = ch.toLower();
        int run = 1;
        while (i + run < n && iFormat[i + run].toLower() == c)
            ++run;
        // Only the same kind of quote closes the text, so "it's" in double quotes keeps its
        // apostrophe. Without a closing quote the rest of the format is literal. afterHour is left
        // alone, so in h'h'm the m still means minutes.
        if (c == '\'' || c == '"') {
            int j = i + 1;
            while (j < n && iFormat[j] != ch)
                r += iFormat[j++];
            i = j + 1;
            continue;
        }
        // "am/pm" and "a/p" give fixed English letters, in capitals only when the marker is
        // written in capitals, while "ampm" gives the locale's own text. Any other a is copied as
        // it stands. Hour 0 counts as am and hour 12 as pm.
        if (c == 'a') {
            const QString rest = iFormat.mid(i);
            if (rest.startsWith(QLatin1String("am/pm"), Qt::CaseInsensitive)) {
                QString t = p.Hour < 12 ? QStringLiteral("am") : QStringLiteral("pm");
                if (rest.startsWith(QLatin1String("AM/PM")))
                    t = t.toUpper();
                r += t;
                i += 5;
            } else if (rest.startsWith(QLatin1String("a/p"), Qt::CaseInsensitive)) {
                QString t = p.Hour < 12 ? QStringLiteral("a") : QStringLiteral("p");
                if (rest[0] == 'A')
                    t = t.toUpper();
                r += t;
                i += 3;
            } else if (rest.startsWith(QLatin1String("ampm"), Qt::CaseInsensitive)) {
                r += p.Hour < 12 ? loc.amText() : loc.pmText();
                i += 4;
            } else {
                r += ch;
                ++i;
            }
            afterHour = false;
            continue;
        }
        bool token = true;
        switch (c.unicode()) {
        // The date alone at exact midnight, otherwise the date and the time.
        case 'c':
            r += loc.toString(date, QLocale::ShortFormat);
            if (p.Hour || p.Minute || p.Second || p.Millisecond)
                r += ' ' + LongTimeWithoutZone(loc, time);
            break;
        // The run length picks the form: the plain day number, two digits, short name, long name,
        // short date, and from six letters on the long date.
        case 'd':
            if (run == 1)
                r += QString::number(p.Day);
            else if (run == 2)
                r += Pad(p.Day, 2);
            else if (run == 3)
                r += loc.dayName(p.DayOfWeek, QLocale::ShortFormat);
            else if (run == 4)
                r += loc.dayName(p.DayOfWeek, QLocale::LongFormat);
            else if (run == 5)
                r += loc.toString(date, QLocale::ShortFormat);
            else
                r += loc.toString(date, QLocale::LongFormat);
            break;
        case 'y':
            // One or two letters give the last two digits of the year, so 2024 becomes "24";
            // longer runs give at least four digits.
            r += run <= 2 ? Pad(p.Year % 100, 2) : Pad(p.Year, 4);
            break;
        case 'm':
            // m is ambiguous: up to two letters mean minutes when the last token was the hour or
            // seconds come next, as in "hh:mm" and "mm:ss", and the month otherwise, as in
            // "dd.mm". Three or more letters are always a month name.
            if ((afterHour || SecondsFollow(iFormat, i + run)) && run <= 2)
                r += run == 1 ? QString::number(p.Minute) : Pad(p.Minute, 2);
            else if (run == 1)
                r += QString::number(p.Month);
            else if (run == 2)
                r += Pad(p.Month, 2);
            else if (run == 3)
                r += loc.monthName(p.Month, QLocale::ShortFormat);
            else
                r += loc.monthName(p.Month, QLocale::LongFormat);
            break;
        case 'h': {
            int h = p.Hour;
            if (twelveHour) {
                // On the twelve-hour clock 13 becomes 1, and both midnight and noon show as 12
                // rather than 0.
                h %= 12;
                if (h == 0)
                    h = 12;
            }
            r += run == 1 ? QString::number(h) : Pad(h, 2);
            break;
        }
        case 'n':
            r += run == 1 ? QString::number(p.Minute) : Pad(p.Minute, 2);
            break;
        case 's':
            r += run == 1 ? QString::number(p.Second) : Pad(p.Second, 2);
            break;
        case 'z':
            r += run == 1 ? QString::number(p.Millisecond) : Pad(p.Millisecond, 3);
            break;
        case 't':
            r += run == 1 ? loc.toString(time, QLocale::ShortFormat)
                          : LongTimeWithoutZone(loc, time);
            break;
        default:
            token = false;
            break;
        }
        // A token uses up its whole run and decides whether the hour came last. A separator is
        // copied one character at a time and leaves afterHour as it is, or the colon in "hh:mm"
        // would turn the minutes into a month.
        if (token) {
            afterHour = (c == 'h');
            i += run;
        } else {
            r += ch;
            ++i;
        }
    }
    return r;
}

// Resolves the marks FormatDateTime does not know ("epoch", "hhh", u and v) into digits and leaves
// the rest to it. Digits pass through FormatDateTime unchanged.
QString FormatDuration(const QString& iFormat, TDateTime iValue)
{
    QString format = iFormat;
    TDateTime value = iValue;
    // Without a mark for parts of a second the value is rounded to whole seconds, so 1.6 s shows
    // as 2. With one, the value must stay as it is, or that part would always show zero.
    if (!format.contains('u') && !format.contains('v') && !format.contains('z'))
        value
            = std::nearbyint(value * kSecondsPerDay) / kSecondsPerDay; // halves to the even second
    // Replaced before FormatDateTime sees the text, which would otherwise read the c and h of the
    // word as tokens.
    if (format.contains(QLatin1String("epoch"))) {
        const qint64 epoch = DateTimeToQDateTime(value).toSecsSinceEpoch();
        format.replace(QLatin1String("epoch"), QString::number(epoch));
    }
    std::int64_t days = 0, ms = 0;
    Split(value, days, ms);
    // Whole days count into the hours: 1.25 days is 108000000 ms, so "hhh" gives 30, where "hh"
    // would give 06. As the hours are digits by the time FormatDateTime runs, "mm" after "hhh"
    // means minutes only when seconds follow; "nn" means minutes in any case.
    const std::int64_t totalMs = std::abs(days) * kMsPerDay + ms;
    if (format.contains(QLatin1String("hhh")))
        format.replace(QLatin1String("hhh"), Pad(totalMs / 3600000, 2));
    const std::int64_t msPart = totalMs % 1000;
    // Tenths and hundredths are cut, not rounded: 987 ms gives 9 for u and 98 for v. Rounding up
    // could give 10 tenths without carrying into the seconds.
    format.replace('u', QString::number(msPart / 100));
    format.replace('v', Pad(msPart / 10, 2));
    return FormatDateTime(format, value);
}

QString FormatDateTimeWithOffset(const QString& iFormat, TDateTime iValue)
{
    // A sign and digits at the very end of the format are an offset in seconds: "hh:nn:ss+3600"
    // shows the time one hour later. The first group takes as much as it can, so only the last
    // sign counts, and the option lets the format itself contain line breaks.
    static thread_local const QRegularExpression kOffset(
        QStringLiteral("^(.*)([+-])(\\d+)$"), QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = kOffset.match(iFormat);
    if (!m.hasMatch())
        return FormatDuration(iFormat, iValue);
    double seconds = m.captured(3).toDouble();
    if (m.captured(2) == QLatin1String("-"))
        seconds = -seconds;
    return FormatDuration(m.captured(1), iValue + SecondsToDateTime(seconds));
}

QString FormatTimeValue(const QString& iFormat, bool iTrim, TTimeValue iSeconds)
{
    QString format = iFormat;
    const int bang = static_cast<int>(format.indexOf('!'));
    int minLength = 0;
    if (bang >= 0) {
        // The number of format characters after the first "!" is the length that trimming must
        // leave. "hh:n!n:ss" keeps four characters, so 5 s turns from "00:00:05" into "0:05", and
        // 65 s into "1:05".
        minLength = static_cast<int>(format.mid(bang + 1).remove('!').size());
        format.remove('!');
    }
    QString text = FormatDuration(format, SecondsToDateTime(iSeconds));
    if (iTrim) {
        for (;;) {
            if (bang < 0) {
                // Without a "!" a zero goes only while another digit follows it, so "00:05"
                // becomes "0:05" and the last digit before the colon stays.
                if (text.size() >= 2 && text[0] == '0' && text[1].isDigit()) {
                    text.remove(0, 1);
                    continue;
                }
            } else if (text.size() > minLength && !text.isEmpty()
                && (text[0] == '0' || text[0] == ':' || text[0] == '.')) {
                text.remove(0, 1);
                continue;
            }
            break;
        }
    }
    return text;
}

TTimeValue ParseDuration(const QString& iText, TTimeValue iDefault)
{
    static thread_local const QRegularExpression kClock(
        QStringLiteral("^((\\d+):)?(\\d+):(\\d\\d)(\\.(\\d\\d\\d))?$"));
    // The clock form needs a ":", the tick count only digits: the patterns are tried only
    // on texts that may match them.
    if (iText.contains(QLatin1Char(':'))) {
        // Hours are optional and minutes have no upper limit: "1:02:03.500" gives 3723.5 and
        // "75:30" gives 4530. A text with a colon that does not match falls through to the plain
        // number at the end.
        if (auto m = kClock.match(iText); m.hasMatch()) {
            const double h = m.captured(2).isEmpty() ? 0 : m.captured(2).toDouble();
            const double ms = m.captured(6).isEmpty() ? 0 : m.captured(6).toDouble();
            return SecondsInRange(
                h * 3600 + m.captured(3).toDouble() * 60 + m.captured(4).toDouble() + ms / 1000,
                iDefault);
        }
    } else {
        QStringView digits(iText);
        if (digits.endsWith(QLatin1Char('\n')))
            digits.chop(1); // as the pattern's end, which allows a last line feed
        if (!digits.isEmpty() && std::all_of(digits.begin(), digits.end(), [](QChar c) {
                return c >= u'0' && c <= u'9';
            })) {
            const double v = digits.toDouble();
            // A bare whole number above 10000 is a tick count at ten million to the second, so
            // "25000000" is 2.5 s. Up to and including 10000 it is left to the plain number
            // reading below, so "90" means 90 s.
            if (v > 10000)
                return SecondsInRange(v / 10000000.0, iDefault);
        }
    }
    return SecondsInRange(StrToFloatDotDef(iText, iDefault), iDefault);
}

TTimeValue ParseDurationUtf8(const char* iText, TTimeValue iDefault)
{
    // A number with a point is none of the other forms (those hold a ":" or only digits).
    const std::string_view text(iText);
    // Reads the common decimal form without building a QString. iText must be a zero-terminated
    // text and not null, and whatever TryPlainDecimal refuses still gets the full parse.
    double v = 0;
    if (text.find('.') != std::string_view::npos && TryPlainDecimal(text, v))
        return SecondsInRange(v, iDefault);
    return ParseDuration(QString::fromUtf8(iText), iDefault);
}

TTimeValue ParseTimeValue(const QString& iText)
{
    // Each form allows any number of digits per part and no part has an upper limit, so "90:00" is
    // 5400 s and "1:75" is 135 s. A text of no known form gives 0, just like a real zero.
    static thread_local const QRegularExpression kS(QStringLiteral("^(\\d+)(\\.(\\d+))?$"));
    static thread_local const QRegularExpression kMS(QStringLiteral("^(\\d+):(\\d+)(\\.(\\d+))?$"));
    static thread_local const QRegularExpression kHMS(
        QStringLiteral("^(\\d+):(\\d+):(\\d+)(\\.(\\d+))?$"));
    auto fraction = [](const QString& iDigits) {
        if (iDigits.isEmpty())
            return 0.0;
        // Padded on the right, so "5" means 500 ms and "05" means 50 ms. Digits after the third
        // are cut, not rounded.
        return iDigits.left(3).leftJustified(3, '0').toDouble() / 1000.0;
    };
    if (auto m = kS.match(iText); m.hasMatch())
        return SecondsInRange(m.captured(1).toDouble() + fraction(m.captured(3)), 0);
    if (auto m = kMS.match(iText); m.hasMatch())
        return SecondsInRange(
            m.captured(1).toDouble() * 60 + m.captured(2).toDouble() + fraction(m.captured(4)), 0);
    if (auto m = kHMS.match(iText); m.hasMatch())
        return SecondsInRange(m.captured(1).toDouble() * 3600 + m.captured(2).toDouble() * 60
                + m.captured(3).toDouble() + fraction(m.captured(5)),
            0);
    return 0;
}

QString SecondsToHMS(TTimeValue iSeconds)
{
    // Round the total first, so that 59.6 s shows as 00:01:00 and never as 00:00:60.
    const std::int64_t total = std::llround(std::fabs(SecondsInRange(iSeconds, 0)));
    // The sign depends on the rounded total, so -0.4 s shows as "00:00:00" without a minus. Hours
    // are not wrapped at a day: 90000 s gives "25:00:00".
    const QString sign = (iSeconds < 0 && total > 0) ? QStringLiteral("-") : QString();
    return sign + Pad(total / 3600, 2) + ':' + Pad(total / 60 % 60, 2) + ':' + Pad(total % 60, 2);
}

TDateTime TruncateToHour(TDateTime iValue)
{
    std::int64_t days = 0, ms = 0;
    Split(iValue, days, ms);
    // The integer division cuts to the hour within the day, on whole milliseconds. Cutting the
    // fraction directly could land an exact hour in the one before, when its stored value is
    // slightly too low.
    return Join(days, ms / 3600000 * 3600000);
}

bool IsSkippedLocalTime(TDateTime iValue)
{
    const QDateTime local = DateTimeToQDateTime(iValue);
    // DecodeDateTime knows no time zone and keeps the hour as given, while Qt's local date-time
    // cannot hold an hour the clocks leapt over. If 02:30 was skipped, Qt reports it invalid or
    // moves it to another hour, and either shows here.
    return !local.isValid() || local.time().hour() != DecodeDateTime(iValue).Hour;
}

QString SignedTimeToStr(TDateTime iValue)
{
    std::int64_t days = 0, ms = 0;
    // Split gets the absolute value, so the sign stays apart from the time of day. Whole days are
    // not shown and milliseconds are cut: -0.25 gives "-06:00:00" and 1.25 gives "06:00:00".
    Split(std::fabs(iValue), days, ms);
    const std::int64_t s = ms / 1000;
    const QString text = Pad(s / 3600, 2) + ':' + Pad(s / 60 % 60, 2) + ':' + Pad(s % 60, 2);
    return iValue < 0 ? '-' + text : text;
}

TDateTime SignedStrToTime(const QString& iText, TDateTime iDefault)
{
    const QString t = iText.trimmed();
    // TryTimeTextToTime knows no signs, so the minus is taken off first and applied to the result:
    // "-01:30:00" gives -0.0625.
    if (t.startsWith('-')) {
        TDateTime v = 0;
        return TryTimeTextToTime(t.mid(1), v) ? -v : -iDefault;
    }
    TDateTime v = 0;
    return TryTimeTextToTime(t, v) ? v : iDefault;
}

namespace {

// The fixed form h:mm[:ss[.zzz]] in ASCII digits, read without the expression (the common
// case of stored times). False where the text is not of that form.
bool ParseFixedASCIITime(QStringView iText, int& oHour, int& oMinute, int& oSecond, int& oMs)
{
    const qsizetype n = iText.size();
    qsizetype i = 0;
    // Reads up to iMax digits from i on and moves i past them; fewer than iMin is a failure.
    // Ranges are not checked here, so "25:00" passes as a form and is refused by the caller's
    // ValidTime.
    auto digits = [&](int iMin, int iMax, int& oValue) {
        int count = 0;
        oValue = 0;
        while (i < n && count < iMax && iText[i] >= u'0' && iText[i] <= u'9') {
            oValue = oValue * 10 + (iText[i].unicode() - u'0');
            ++i;
            ++count;
        }
        return count >= iMin;
    };
    // Both parts may be absent, and "9:05" must still leave them defined.
    oSecond = 0;
    oMs = 0;
    if (!digits(1, 2, oHour) || i >= n || iText[i] != u':')
        return false;
    ++i;
    if (!digits(2, 2, oMinute))
        return false;
    if (i < n && iText[i] == u':') {
        ++i;
        if (!digits(2, 2, oSecond))
            return false;
        if (i < n && iText[i] == u'.') {
            ++i;
            const qsizetype start = i;
            if (!digits(1, 3, oMs))
                return false;
            // Scales by the number of digits read and not by the value, so "05" becomes 50 ms.
            for (qsizetype k = i - start; k < 3; ++k)
                oMs *= 10; // "5" is 500 ms
        }
    }
    // Anything left over means another form: "9:05 PM" fails here and goes on to the twelve-hour
    // forms.
    return i == n;
}

} // namespace

bool TryTimeTextToTime(const QString& iText, TDateTime& oTime)
{
    static thread_local const QRegularExpression kFixed(
        QStringLiteral("^(\\d{1,2}):(\\d\\d)(:(\\d\\d)(\\.(\\d{1,3}))?)?$"));
    const QString t = iText.trimmed();
    // No form reads an empty text.
    if (t.isEmpty())
        return false;
    // A text in the fixed form is settled here: "25:00" fails at once and is not offered to the
    // locale forms. oTime is written only on success.
    if (int h, n, s, z; ParseFixedASCIITime(t, h, n, s, z)) {
        if (!ValidTime(h, n, s))
            return false;
        oTime = double(((h * 60 + n) * 60 + s) * 1000 + z) / double(kMsPerDay);
        return true;
    }
    if (auto m = kFixed.match(t); m.hasMatch()) {
        const int h = m.captured(1).toInt(), n = m.captured(2).toInt();
        const int s = m.captured(4).isEmpty() ? 0 : m.captured(4).toInt();
        const int z = m.captured(6).isEmpty() ? 0 : m.captured(6).leftJustified(3, '0').toInt();
        if (!ValidTime(h, n, s))
            return false;
        oTime = double(((h * 60 + n) * 60 + s) * 1000 + z) / double(kMsPerDay);
        return true;
    }
    // Texts written in a locale's time form by older versions: the 12-hour forms of
    // English locales, then whatever this machine's locale writes.
    for (const char* f : { "h:mm:ss AP", "h:mm AP", "h:mm:ssAP", "h:mmAP" }) {
        // In capitals, so that "2:30 pm" fits the AP mark as well; it gives 14:30.
        const QTime qt = QTime::fromString(t.toUpper(), QLatin1String(f));
        if (qt.isValid()) {
            oTime = double(qt.msecsSinceStartOfDay()) / double(kMsPerDay);
            return true;
        }
    }
    // The system's locale comes first, since its reading should win where the C locale would also
    // accept the text.
    for (const QLocale& loc : { QLocale::system(), QLocale::c() }) {
        for (QLocale::FormatType f : { QLocale::LongFormat, QLocale::ShortFormat }) {
            const QTime qt = loc.toTime(t, f);
            if (qt.isValid()) {
                oTime = double(qt.msecsSinceStartOfDay()) / double(kMsPerDay);
                return true;
            }
        }
    }
    return false;
}

TDateTime DateTextToDate(const QString& iText, TDateTime iDefault)
{
    const QString t = iText.trimmed();
    // The default serves as a mark for "no ISO date". Zero could not, being the base date, while
    // four-digit years stay within a few million days of it. ISO8601ToDate returns the mark
    // unchanged, so the exact comparison holds.
    const TDateTime iso = ISO8601ToDate(t, -1e9);
    if (iso != -1e9)
        return iso;
    for (const QLocale& loc : { QLocale::system(), QLocale::c() }) {
        for (QLocale::FormatType f : { QLocale::ShortFormat, QLocale::LongFormat }) {
            const QDate d = loc.toDate(t, f);
            if (d.isValid())
                return DateFromQDate(d);
        }
    }
    return iDefault;
}

QString DateTimeToISO8601(TDateTime iValue, bool iEmptyForZero, bool iWithMilliseconds)
{
    // Zero doubles as "no date" when the caller asks for it; otherwise it is written as
    // 1899-12-30T00:00:00.
    if (iEmptyForZero && iValue == 0)
        return QString();
    const TDateTimeParts p = DecodeDateTime(iValue);
    QString r;
    r.reserve(23);
    AppendDateText(r, p);
    r += u'T';
    AppendTimeText(r, p);
    if (iWithMilliseconds) {
        r += u'.';
        AppendZeroPadded(r, p.Millisecond, 3);
    }
    return r;
}

TDateTime ISO8601ToDateTime(const QString& iText, TDateTime iDefault)
{
    // "YYYY-MM-DDTHH:NN:SS" with ".ZZZ" or not (and, as a pattern's end would take it, one
    // line feed after), read character by character: a long report reads one per row.
    qsizetype size = iText.size();
    if (size > 0 && iText[size - 1] == u'\n')
        --size;
    // The length is tested before any character is read, since the fixed positions below reach up
    // to the last one, index 22 in the long form.
    if (size != 19 && size != 23)
        return iDefault;
    const QChar* c = iText.constData();
    bool ok = true;
    // A wrong character only clears ok, and reading goes on. The numbers mean nothing until ok is
    // tested below.
    auto digits = [&](qsizetype iFrom, qsizetype iCount) {
        int value = 0;
        for (qsizetype i = iFrom; i < iFrom + iCount; ++i) {
            const char16_t u = c[i].unicode();
            ok = ok && u >= u'0' && u <= u'9';
            value = value * 10 + (u - u'0');
        }
        return value;
    };
    const int year = digits(0, 4);
    const int month = digits(5, 2);
    const int day = digits(8, 2);
    const int h = digits(11, 2);
    const int n = digits(14, 2);
    const int sec = digits(17, 2);
    const int z = size == 23 ? digits(20, 3) : 0;
    if (!ok || c[4] != u'-' || c[7] != u'-' || c[10] != u'T' || c[13] != u':' || c[16] != u':'
        || (size == 23 && c[19] != u'.'))
        return iDefault;
    // Digits in the right places can still name no real day, such as 2023-02-29, or no time, such
    // as 24:00:00. Both give the default.
    const QDate d(year, month, day);
    if (!d.isValid() || !ValidTime(h, n, sec))
        return iDefault;
    return EncodeDateTime(d.year(), d.month(), d.day(), h, n, sec, z);
}

QString DateToISO8601(TDateTime iDate, bool iEmptyForZero)
{
    if (iEmptyForZero && iDate == 0)
        return QString();
    const TDateTimeParts p = DecodeDateTime(iDate);
    return DateText(p);
}

TDateTime ISO8601ToDate(const QString& iText, TDateTime iDefault)
{
    static thread_local const QRegularExpression kForm(
        QStringLiteral("^(\\d\\d\\d\\d)-(\\d\\d)-(\\d\\d)$"));
    const QRegularExpressionMatch m = kForm.match(iText);
    if (!m.hasMatch())
        return iDefault;
    const QDate d = CapturedDate(m, 1);
    // The pattern checks only the form, so "2023-02-30" gets this far and gives the default.
    return d.isValid() ? DateFromQDate(d) : iDefault;
}

QString TimeToHMSText(TDateTime iTime, bool iEmptyForZero)
{
    if (iEmptyForZero && iTime == 0)
        return QString();
    // Only the time of day is written: whole days are left out and milliseconds are cut, so
    // 23:59:59.900 gives "23:59:59".
    const TDateTimeParts p = DecodeDateTime(iTime);
    return TimeText(p);
}

TDateTime HMSTextToTime(const QString& iText, TDateTime iDefault)
{
    // Stricter than TryTimeTextToTime: each part needs exactly two digits, so "9:05:00" gives the
    // default. "12:00:00" gives 0.5.
    static thread_local const QRegularExpression kForm(
        QStringLiteral("^(\\d\\d):(\\d\\d):(\\d\\d)$"));
    const QRegularExpressionMatch m = kForm.match(iText);
    if (!m.hasMatch())
        return iDefault;
    int h, n, s;
    if (!CapturedTime(m, 1, h, n, s))
        return iDefault;
    return double((h * 60 + n) * 60 + s) / kSecondsPerDay;
}

TDateTime LastWeekdayOnOrBefore(int iWeekday, TDateTime iValue)
{
    const double date = std::trunc(iValue);
    const int dow = DateTimeToQDate(date).dayOfWeek();
    // Weekdays count from 1 for Monday to 7 for Sunday, as in Qt. Adding 7 is needed because % can
    // be negative: from a Wednesday (3) back to a Friday (5), -2 becomes 5 days. The same weekday
    // gives 0, so the date itself is returned, without its time.
    return date - double(((dow - iWeekday) % 7 + 7) % 7);
}

int ISOWeekNumber(TDateTime iDate, int* oYear)
{
    // ISO weeks can belong to the neighbouring year: 2021-01-01 lies in week 53 of 2020. Callers
    // that show the week with a year need oYear and not the year of the date.
    return DateTimeToQDate(iDate).weekNumber(oYear);
}

// TickCount64 is defined once, in core/TickClock.cpp.
