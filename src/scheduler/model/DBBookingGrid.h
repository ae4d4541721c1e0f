#pragma once

// TDBBookingGrid: what the campaign editor's two booking grids share: rows are hour ×
// ad block (row r is hour r / N, block r % N + 1 for N blocks), only blocks of the
// internal scheduler are shown, columns from 1 are days (weekdays or the days of a month)
// and column 0 holds the row captions ("07 / 2", the block padded to the digits of N).
// The clicks: a day cell toggles; a caption sets the row's hour and block on every day
// to "not all booked" (with Shift: that block at every hour); a day's header sets every
// shown block of every hour of that day, header 0 of every day, to "not all booked".
// A subclass holds the flags. Not shared between threads.

#include "scheduler/model/DBAdvertisingConfig.h"

#include <QString>

#include <cstdint>
#include <vector>

class TDBBookingGrid {
public:
    explicit TDBBookingGrid(const TDBAdvertisingConfig& iAdConfig);
    virtual ~TDBBookingGrid();
    TDBBookingGrid(const TDBBookingGrid&) = delete;
    TDBBookingGrid& operator=(const TDBBookingGrid&) = delete;

    std::int32_t BlockCount() const { return fBlockCount; }
    int RowCount() const { return fBlockCount * 24; }
    int HourOfRow(int iRow) const { return fBlockCount > 0 ? iRow / fBlockCount : 0; }
    std::int32_t BlockOfRow(int iRow) const { return fBlockCount > 0 ? iRow % fBlockCount + 1 : 0; }
    bool RowVisible(int iRow) const;
    bool AnyRowVisible() const;
    // "%.2d / %.Nd": hour and block, the block padded to the digit count of N.
    QString RowCaption(int iRow) const;

    // Day columns, from 1.
    virtual int ColumnCount() const = 0;
    // The day column's header.
    virtual QString ColumnCaption(int iColumn) const = 0;
    virtual bool IsBooked(int iColumn, int iHour, std::int32_t iBlock) const = 0;

    bool CellBooked(int iRow, int iColumn) const
    {
        return IsBooked(iColumn, HourOfRow(iRow), BlockOfRow(iRow));
    }
    void ClickCell(int iRow, int iColumn);
    void ClickCaption(int iRow, bool iShift);
    // 0: every column.
    void ClickHeader(int iColumn);

protected:
    virtual void SetBooked(int iColumn, int iHour, std::int32_t iBlock, bool iValue) = 0;

private:
    bool Internal(std::int32_t iBlock) const { return fInternal[static_cast<std::size_t>(iBlock)]; }

    std::int32_t fBlockCount;
    int fDigits = 1;
    std::vector<bool> fInternal;
};
