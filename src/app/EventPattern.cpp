#include "app/EventPattern.h"

#include <QDate>
#include <QDateTime>

#include <ctime>

namespace {

TSetOfByte Range(int iFirst, int iLast)
{
    TSetOfByte result;
    for (int i = iFirst; i <= iLast; ++i)
        result.set(i);
    return result;
}

// The smallest member greater than iValue; -1 when there is none.
int NextAbove(const TSetOfByte& iSet, int iValue)
{
    return iValue < SetOfByteMax(iSet) ? SetOfByteNextFrom(iSet, iValue + 1) : -1;
}

// The local time zone's offset from UTC in seconds at an instant.
long LocalOffsetAt(qint64 iUtcSeconds)
{
    const std::time_t t = static_cast<std::time_t>(iUtcSeconds);
    std::tm local {};
    localtime_r(&t, &local);
    return local.tm_gmtoff;
}

// How often the local wall-clock time occurs: 0 in the hour skipped when clocks go
// forward, 2 in the hour repeated when they go back, 1 otherwise.
int LocalOccurrences(const QDate& iDate, int iHour, int iMinute, int iSecond)
{
    const qint64 wall
        = QDateTime(iDate, QTime(iHour, iMinute, iSecond), Qt::UTC).toSecsSinceEpoch();
    // The offsets in force half a day around it cover any change of that day.
    const long before = LocalOffsetAt(wall - 43200);
    const long after = LocalOffsetAt(wall + 43200);
    auto occurs = [wall](long iOffset) { return LocalOffsetAt(wall - iOffset) == iOffset; };
    if (before == after)
        return occurs(before) ? 1 : 0;
    return int(occurs(before)) + int(occurs(after));
}

} // namespace

TEventPattern::TEventPattern(std::int32_t iYear, const QString& iMonth, const QString& iDay,
    const QString& iWeekday, const QString& iHour, const QString& iMinute, const QString& iSecond)
    : fYear(iYear)
    , fMonths(StringToSetOfByte(iMonth, Range(1, 12)))
    , fDays(StringToSetOfByte(iDay, Range(1, 31)))
    , fWeekdays(StringToSetOfByte(iWeekday, Range(1, 7)))
    , fHours(StringToSetOfByte(iHour, Range(0, 23)))
    , fMinutes(StringToSetOfByte(iMinute, Range(0, 59)))
    , fSeconds(StringToSetOfByte(iSecond, Range(0, 59)))
{
    fEmpty = fMonths.none() || fDays.none() || fWeekdays.none() || fHours.none() || fMinutes.none()
        || fSeconds.none();
    // Every day of a month falls on every weekday within 28 years (29 February included),
    // so only the day and month sets decide whether any date can match.
    static constexpr int kLongestMonth[13] = { 0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    fDatesPossible = false;
    for (int month = 1; month <= 12 && !fDatesPossible; ++month)
        if (fMonths.test(month))
            for (int day = 1; day <= kLongestMonth[month] && !fDatesPossible; ++day)
                fDatesPossible = fDays.test(day);
}

bool TEventPattern::DateMatches(const QDate& iDate) const
{
    return fDays.test(iDate.day()) && fMonths.test(iDate.month())
        && fWeekdays.test(iDate.dayOfWeek()) && (fYear <= 0 || iDate.year() == fYear);
}

QDate TEventPattern::NextMatchingDate(QDate iDate, const QDate& iLimit) const
{
    iDate = iDate.addDays(1);
    while (iDate <= iLimit) {
        if (fYear > 0 && iDate.year() > fYear)
            return {};
        if (fYear > 0 && iDate.year() < fYear)
            iDate = QDate(fYear, 1, 1);
        else if (!fMonths.test(iDate.month()))
            iDate = QDate(iDate.year(), iDate.month(), 1).addMonths(1);
        else if (DateMatches(iDate))
            return iDate;
        else
            iDate = iDate.addDays(1);
    }
    return {};
}

bool TEventPattern::Candidate(const TDateTimeParts& iNow, const QDate& iLimit, QDate& oDate,
    int& oHour, int& oMinute, int& oSecond) const
{
    const QDate date(iNow.Year, iNow.Month, iNow.Day);
    if (DateMatches(date)) {
        oDate = date;
        if (fHours.test(iNow.Hour) && fMinutes.test(iNow.Minute)
            && (oSecond = NextAbove(fSeconds, iNow.Second)) >= 0) {
            oHour = iNow.Hour;
            oMinute = iNow.Minute;
            return true;
        }
        if (fHours.test(iNow.Hour) && (oMinute = NextAbove(fMinutes, iNow.Minute)) >= 0) {
            oHour = iNow.Hour;
            oSecond = SetOfByteMin(fSeconds);
            return true;
        }
        if ((oHour = NextAbove(fHours, iNow.Hour)) >= 0) {
            oMinute = SetOfByteMin(fMinutes);
            oSecond = SetOfByteMin(fSeconds);
            return true;
        }
    }
    oDate = NextMatchingDate(date, iLimit);
    if (!oDate.isValid())
        return false;
    oHour = SetOfByteMin(fHours);
    oMinute = SetOfByteMin(fMinutes);
    oSecond = SetOfByteMin(fSeconds);
    return true;
}

TDateTime TEventPattern::NextExecution(TDateTime iNow, bool iSkipAmbiguous) const
{
    if (fEmpty || !fDatesPossible)
        return -1;
    TDateTimeParts now = DecodeDateTime(iNow);
    if (fYear > 0 && now.Year > fYear)
        return -1;
    const QDate limit = QDate(now.Year, now.Month, now.Day).addDays(36525);
    for (;;) {
        QDate date;
        int hour = 0, minute = 0, second = 0;
        if (!Candidate(now, limit, date, hour, minute, second))
            return -1;
        const int occurrences = LocalOccurrences(date, hour, minute, second);
        const TDateTime candidate
            = EncodeDateTime(date.year(), date.month(), date.day(), hour, minute, second);
        if (occurrences == 1 || (occurrences == 2 && !iSkipAmbiguous))
            return candidate;
        // Passed over: search on from the second after it.
        now = DecodeDateTime(candidate);
    }
}
