#pragma once

// TDBWeeklyBookingGrid: the campaign editor's weekly booking (weekday 1 = Monday .. 7,
// hour, block 1..128) as a grid whose columns start at the database's first day of the
// week, its statistics line ("%d blocks selected", and over a start and an end also
// "%d plays total") and the ad-block entries file: root "Entries" with one "Entry"
// (attributes "Weekday", "Hour", "Block") per booked flag, weekday, then hour, then block.
// Not shared between threads.

#include "scheduler/model/DBBookingGrid.h"
#include "scheduler/model/DBCampaign.h"

#include "core/DateTimeRoutines.h"

class TDBWeeklyBookingGrid : public TDBBookingGrid {
public:
    // iFirstDayOfWeek: 1 = Monday .. 7 = Sunday.
    TDBWeeklyBookingGrid(const TDBAdvertisingConfig& iAdConfig, int iFirstDayOfWeek);

    int ColumnCount() const override { return TDBCampaign::kWeekdays; }
    // The short name of the column's weekday.
    QString ColumnCaption(int iColumn) const override;
    bool IsBooked(int iColumn, int iHour, std::int32_t iBlock) const override;
    int WeekdayOfColumn(int iColumn) const;
    int ColumnOfWeekday(int iWeekday) const;

    bool HasEntry(int iWeekday, int iHour, std::int32_t iBlock) const;
    void SetEntry(int iWeekday, int iHour, std::int32_t iBlock, bool iValue);

    // The booked flags of blocks 1..N.
    int BookedCount() const;
    // Each hour from iStart while before iEnd, the flags booked at its weekday and hour.
    int PlayCount(TDateTime iStart, TDateTime iEnd) const;
    // "%d blocks selected", with ", %d plays total" when both ends are given.
    QString StatisticsText(bool iHasPeriod, TDateTime iStart, TDateTime iEnd) const;

    // The entries file, indented.
    QString SaveXML() const;
    // Parses first (raising the XML error, the booking unchanged), then replaces the whole
    // booking; entries outside weekday 1..7, hour 0..23, block 1..128 are skipped.
    void LoadXML(const QString& iXML);

    TDBCampaign::TEntries Entries;

protected:
    void SetBooked(int iColumn, int iHour, std::int32_t iBlock, bool iValue) override;

private:
    int fFirstDayOfWeek;
};
