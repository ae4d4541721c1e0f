/*
 * Maps grid clicks onto single bookings that a subclass stores. Row numbers are split into hour
 * and block, and changes go through the virtual SetBooked, with IsBooked telling the state
 * beforehand. The set of internal blocks is read once from the configuration at construction, so
 * later changes there do not reach an existing grid.
 */
#include "scheduler/model/DBBookingGrid.h"

TDBBookingGrid::TDBBookingGrid(const TDBAdvertisingConfig& iAdConfig)
    : fBlockCount(std::min<std::int32_t>(iAdConfig.GetBlockCount(), kMaxAdBlock))
    , fInternal(static_cast<std::size_t>(fBlockCount + 1), false)
{
    // Blocks are numbered from 1, so fInternal has one slot more than there are blocks and slot 0
    // stays false.
    for (std::int32_t b = 1; b <= fBlockCount; ++b)
        fInternal[static_cast<std::size_t>(b)]
            = iAdConfig.Blocks[static_cast<std::size_t>(b)].Source == 0;
    // With 12 blocks the captions pad to two digits, as in "07 / 02".
    fDigits = QString::number(std::max(1, fBlockCount)).size();
}

TDBBookingGrid::~TDBBookingGrid() = default;

bool TDBBookingGrid::RowVisible(int iRow) const
{
    // The range test comes first because Internal indexes the vector unchecked.
    return iRow >= 0 && iRow < RowCount() && Internal(BlockOfRow(iRow));
}

bool TDBBookingGrid::AnyRowVisible() const
{
    for (std::int32_t b = 1; b <= fBlockCount; ++b)
        if (Internal(b))
            return true;
    return false;
}

QString TDBBookingGrid::RowCaption(int iRow) const
{
    return QStringLiteral("%1 / %2")
        .arg(HourOfRow(iRow), 2, 10, QLatin1Char('0'))
        .arg(BlockOfRow(iRow), fDigits, 10, QLatin1Char('0'));
}

void TDBBookingGrid::ClickCell(int iRow, int iColumn)
{
    if (iRow < 0 || iRow >= RowCount() || iColumn < 1 || iColumn > ColumnCount())
        return;
    SetBooked(iColumn, HourOfRow(iRow), BlockOfRow(iRow), !CellBooked(iRow, iColumn));
}

void TDBBookingGrid::ClickCaption(int iRow, bool iShift)
{
    if (iRow < 0 || iRow >= RowCount())
        return;
    const int hour = HourOfRow(iRow);
    const std::int32_t block = BlockOfRow(iRow);
    // The state is settled before the first write, otherwise the loop would read its own changes.
    // With Shift it still depends on the clicked hour alone.
    bool all = true;
    for (int c = 1; c <= ColumnCount() && all; ++c)
        all = IsBooked(c, hour, block);
    for (int c = 1; c <= ColumnCount(); ++c) {
        if (!iShift) {
            SetBooked(c, hour, block, !all);
            continue;
        }
        for (int h = 0; h < 24; ++h)
            SetBooked(c, h, block, !all);
    }
}

void TDBBookingGrid::ClickHeader(int iColumn)
{
    if (iColumn < 0 || iColumn > ColumnCount())
        return;
    const int first = iColumn == 0 ? 1 : iColumn;
    const int last = iColumn == 0 ? ColumnCount() : iColumn;
    bool all = true;
    for (int c = first; c <= last && all; ++c)
        for (int h = 0; h < 24 && all; ++h)
            for (std::int32_t b = 1; b <= fBlockCount && all; ++b)
                all = !Internal(b) || IsBooked(c, h, b);
    for (int c = first; c <= last; ++c)
        for (int h = 0; h < 24; ++h)
            for (std::int32_t b = 1; b <= fBlockCount; ++b)
                if (Internal(b))
                    SetBooked(c, h, b, !all);
}
