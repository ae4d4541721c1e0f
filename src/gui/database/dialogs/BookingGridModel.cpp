/*
 * Presents a booking grid as a read-only table by asking the grid again on each call, so the model
 * holds no copy that could go stale. The caption column takes number 0 and the grid's own columns
 * start at 1, which is why column numbers pass to the grid unshifted. The model gets no notice by
 * itself: whoever alters the grid has to call Changed or Reset.
 */
#include "gui/database/dialogs/BookingGridModel.h"

#include "scheduler/model/DBBookingGrid.h"

#include <QBrush>
#include <QColor>

namespace {

const QColor kBooked(0x2E, 0xCC, 0x71);
const QColor kOddHour(0xE0, 0xE0, 0xE0);

} // namespace

TBookingGridModel::TBookingGridModel(TDBBookingGrid& iGrid, QObject* iParent)
    : QAbstractTableModel(iParent)
    , fGrid(iGrid)
{
}

int TBookingGridModel::rowCount(const QModelIndex& iParent) const
{
    return iParent.isValid() ? 0 : fGrid.RowCount();
}

int TBookingGridModel::columnCount(const QModelIndex& iParent) const
{
    // A flat table has no children, so a valid parent yields 0. The caption column adds one: 31
    // grid columns give 32 here, numbered 0 to 31.
    return iParent.isValid() ? 0 : fGrid.ColumnCount() + 1;
}

QVariant TBookingGridModel::data(const QModelIndex& iIndex, int iRole) const
{
    if (!iIndex.isValid())
        return {};
    const int row = iIndex.row();
    const int column = iIndex.column();
    const bool shaded = column == 0 ? fGrid.HourOfRow(row) % 2 == 1 : fGrid.CellBooked(row, column);
    switch (iRole) {
    case Qt::DisplayRole:
        return column == 0 ? QVariant(fGrid.RowCaption(row)) : QVariant();
    case Qt::BackgroundRole:
        if (shaded)
            return QBrush(column == 0 ? kOddHour : kBooked);
        return {};
    case Qt::ForegroundRole:
        // The fixed fills are light: their text is dark in either mode.
        if (shaded)
            return QBrush(Qt::black);
        return {};
    case Qt::AccessibleTextRole:
        // Colour means nothing to a screen reader, so a booked cell's text ends in " *".
        return column == 0 ? fGrid.RowCaption(row)
                           : fGrid.ColumnCaption(column) + QLatin1Char(' ') + fGrid.RowCaption(row)
                + (fGrid.CellBooked(row, column) ? QStringLiteral(" *") : QString());
    case Qt::TextAlignmentRole:
        return Qt::AlignCenter;
    default:
        return {};
    }
}

QVariant TBookingGridModel::headerData(int iSection, Qt::Orientation iOrientation, int iRole) const
{
    if (iOrientation != Qt::Horizontal || iRole != Qt::DisplayRole)
        return {};
    return iSection == 0 ? QString() : fGrid.ColumnCaption(iSection);
}

void TBookingGridModel::Changed()
{
    // With no rows the last index would be row -1, which is invalid, so an empty grid emits
    // nothing.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void TBookingGridModel::Reset()
{
    beginResetModel();
    endResetModel();
}
