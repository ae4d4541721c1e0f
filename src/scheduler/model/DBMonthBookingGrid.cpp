/*
 * Shows date bookings as a month grid by turning column numbers into dates. The month is kept as
 * its first day plus its length, both set in SetMonth, and the dictionary holds bookings of all
 * months, so moving the month changes only the view.
 */
#include "scheduler/model/DBMonthBookingGrid.h"

#include "core/Translate.h"

#include <QDate>

#include <cmath>

TDBMonthBookingGrid::TDBMonthBookingGrid(const TDBAdvertisingConfig& iAdConfig, TDateTime iMonth)
    : TDBBookingGrid(iAdConfig)
{
    SetMonth(DateTimeToQDate(iMonth));
}

void TDBMonthBookingGrid::SetMonth(const QDate& iDate)
{
    const QDate first(iDate.year(), iDate.month(), 1);
    fMonth = DateFromQDate(first);
    fDays = first.daysInMonth();
}

void TDBMonthBookingGrid::MoveMonth(int iMonths)
{
    // Counting from the first of the month avoids clipped days; a negative count moves back.
    SetMonth(DateTimeToQDate(fMonth).addMonths(iMonths));
}

bool TDBMonthBookingGrid::IsBooked(int iColumn, int iHour, std::int32_t iBlock) const
{
    // Without the upper limit, column 31 of a 30-day month would reach the next month's first day.
    return iColumn >= 1 && iColumn <= fDays
        && Entries.HasEntry(DayOfColumn(iColumn), iHour, iBlock);
}

void TDBMonthBookingGrid::SetBooked(int iColumn, int iHour, std::int32_t iBlock, bool iValue)
{
    if (iColumn >= 1 && iColumn <= fDays)
        Entries.SetEntry(DayOfColumn(iColumn), iHour, iBlock, iValue);
}

QString TDBMonthBookingGrid::ColumnCaption(int iColumn) const
{
    return QStringLiteral("%1 - %2").arg(iColumn).arg(
        FormatDateTime(QStringLiteral("ddd"), DayOfColumn(iColumn)));
}

QString TDBMonthBookingGrid::MonthCaption() const
{
    return FormatDateTime(QStringLiteral("mmmm yyyy"), fMonth);
}

QString TDBMonthBookingGrid::StatisticsText() const
{
    return _("%1 plays total").arg(static_cast<int>(Entries.GetEntries().size()));
}
