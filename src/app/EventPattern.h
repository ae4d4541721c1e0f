#pragma once

// The date and time pattern of a scheduled event and its next execution. Each calendar
// field is a set of numbers (a text of numbers and ranges such as "1-5,7", cut down to the
// field's valid numbers); the event runs at every second of the seconds, in every minute
// of the minutes, in every hour of the hours, on every day whose day of month, month and
// day of week (1 = Monday ... 7 = Sunday) are in their sets, in the given year or in every
// year (year 0).
//
// Times are local. A candidate in the hour skipped when clocks go forward is passed over;
// with iSkipAmbiguous so is one in the hour repeated when they go back.
//
// Pure values: any thread.

#include "core/DateTimeRoutines.h"
#include "core/QuorvaneTypes.h"

#include <QString>

class TEventPattern {
public:
    // The texts of the fields, parsed with their valid numbers.
    TEventPattern(std::int32_t iYear, const QString& iMonth, const QString& iDay,
        const QString& iWeekday, const QString& iHour, const QString& iMinute,
        const QString& iSecond);

    // The first execution after the whole second of iNow; -1 when there is none: a set is
    // empty, no date matches within 36,525 days (about 100 years), or the year is past.
    TDateTime NextExecution(TDateTime iNow, bool iSkipAmbiguous) const;

    // True when some date can ever match the day, month and weekday sets (the year aside):
    // known without a search, so an impossible pattern costs nothing.
    bool DatesPossible() const { return fDatesPossible; }

private:
    bool DateMatches(const QDate& iDate) const;
    // The first matching date after iDate up to iLimit; an invalid date when none.
    QDate NextMatchingDate(QDate iDate, const QDate& iLimit) const;
    // The candidate after t (ms ignored), before the daylight-saving check; false when none.
    bool Candidate(const TDateTimeParts& iNow, const QDate& iLimit, QDate& oDate, int& oHour,
        int& oMinute, int& oSecond) const;

    std::int32_t fYear;
    TSetOfByte fMonths, fDays, fWeekdays, fHours, fMinutes, fSeconds;
    bool fEmpty;
    bool fDatesPossible;
};
