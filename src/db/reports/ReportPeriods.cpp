/*
 * Names the predefined periods and works out their first and last day from a given today, both
 * days included. The calendar steps are left to QDate, which handles month lengths and leap years.
 */
#include "db/reports/ReportPeriods.h"

#include "core/Translate.h"

#include <QDate>

#include <cmath>

namespace {

TReportDays Days(const QDate& iFirst, const QDate& iLast)
{
    return { DateFromQDate(iFirst), DateFromQDate(iLast), false };
}

} // namespace

QString PredefinedPeriodCaption(TPredefinedPeriod iPeriod)
{
    switch (iPeriod) {
    case ppToday:
        return _("Today");
    case ppYesterday:
        return _("Yesterday");
    case ppThisWeek:
        return _("This week");
    case ppLastWeek:
        return _("Last week");
    case ppThisMonth:
        return _("This month");
    case ppLastMonth:
        return _("Last month");
    case ppThisYear:
        return _("This year");
    case ppLastYear:
        return _("Last year");
    case ppOverall:
        break;
    }
    return _("Overall");
}

TReportDays PredefinedPeriodDays(TPredefinedPeriod iPeriod, TDateTime iToday, int iFirstDayOfWeek)
{
    const QDate today = DateTimeToQDate(std::floor(iToday));
    // Days count as in QDate, 1 for Monday to 7 for Sunday; any other value means Monday.
    const int weekStart = iFirstDayOfWeek >= 1 && iFirstDayOfWeek <= 7 ? iFirstDayOfWeek : 1;
    const auto week = [weekStart](const QDate& iDay) {
        // Adding 7 keeps the remainder from going negative. With weeks starting on Sunday (7), a
        // Wednesday (3) gives (3 - 7 + 7) % 7 = 3 days back.
        const QDate first = iDay.addDays(-((iDay.dayOfWeek() - weekStart + 7) % 7));
        return Days(first, first.addDays(6));
    };
    const auto month = [](const QDate& iDay) {
        const QDate first(iDay.year(), iDay.month(), 1);
        // The day before the next month's first is the last day, whatever the month's length.
        return Days(first, first.addMonths(1).addDays(-1));
    };
    switch (iPeriod) {
    case ppToday:
        return Days(today, today);
    case ppYesterday:
        return Days(today.addDays(-1), today.addDays(-1));
    case ppThisWeek:
        return week(today);
    case ppLastWeek:
        return week(today.addDays(-7));
    case ppThisMonth:
        return month(today);
    case ppLastMonth:
        // addMonths shortens a day the target month lacks, so 31 March still lands in February.
        return month(today.addMonths(-1));
    case ppThisYear:
        return Days(QDate(today.year(), 1, 1), QDate(today.year(), 12, 31));
    case ppLastYear:
        return Days(QDate(today.year() - 1, 1, 1), QDate(today.year() - 1, 12, 31));
    case ppOverall:
        break;
    }
    return {};
}
