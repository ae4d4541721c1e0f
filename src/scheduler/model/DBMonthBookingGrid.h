#pragma once

// TDBMonthBookingGrid: the campaign editor's date-bound bookings shown one month at a
// time: column d is day d of the month ("%d - ddd"), the month moves back and forth, and
// "%d plays total" counts every date-bound booking. Not shared between threads.

#include "scheduler/model/DBBookingGrid.h"
#include "scheduler/model/DBCampaign.h"

#include "core/DateTimeRoutines.h"

class TDBMonthBookingGrid : public TDBBookingGrid {
public:
    // iMonth: any date of the month shown first.
    TDBMonthBookingGrid(const TDBAdvertisingConfig& iAdConfig, TDateTime iMonth);

    int ColumnCount() const override { return fDays; }
    bool IsBooked(int iColumn, int iHour, std::int32_t iBlock) const override;

    // The first day of the month shown.
    TDateTime Month() const { return fMonth; }
    void MoveMonth(int iMonths);
    TDateTime DayOfColumn(int iColumn) const { return fMonth + iColumn - 1; }
    // "%d - ddd".
    QString ColumnCaption(int iColumn) const override;
    // "mmmm yyyy".
    QString MonthCaption() const;
    QString StatisticsText() const;

    TDBExtEntriesDict Entries;

protected:
    void SetBooked(int iColumn, int iHour, std::int32_t iBlock, bool iValue) override;

private:
    void SetMonth(const QDate& iDate);

    TDateTime fMonth = 0;
    int fDays = 0;
};
