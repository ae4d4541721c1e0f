#pragma once

// The reporting periods the report page offers, and the days each one covers counted from
// a given day: a week starts on the database's first day of the week (1 = Monday ... 7 =
// Sunday). "Overall" covers no days: both ends are open. Any thread.

#include "core/DateTimeRoutines.h"

#include <QString>

enum TPredefinedPeriod {
    ppToday,
    ppYesterday,
    ppThisWeek,
    ppLastWeek,
    ppThisMonth,
    ppLastMonth,
    ppThisYear,
    ppLastYear,
    ppOverall,
};
inline constexpr int kPredefinedPeriodCount = ppOverall + 1;

// Translated.
QString PredefinedPeriodCaption(TPredefinedPeriod iPeriod);

struct TReportDays {
    // Whole days; both are 0 when the period is open.
    TDateTime FirstDay = 0;
    TDateTime LastDay = 0;
    bool Open = true;
};

// The days of iPeriod for iToday (its time of day is ignored).
TReportDays PredefinedPeriodDays(TPredefinedPeriod iPeriod, TDateTime iToday, int iFirstDayOfWeek);
