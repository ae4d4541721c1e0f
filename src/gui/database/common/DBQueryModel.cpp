/*
 * Feeds Qt's item views straight from the shown rows: it keeps a reference to them and asks the
 * owner's callbacks for each text or other role, so no cell value is cached here. Whoever changes
 * the rows must do so between the matching begin and end calls, or the view works with row numbers
 * that no longer fit.
 */
#include "gui/database/common/DBQueryModel.h"

#include "gui/database/common/DBQueryRows.h"

#include "core/PersistentStorageIntf.h"

#include <algorithm>

TDBQueryModel::TDBQueryModel(QObject* iParent, const TDBQueryRows& iRows, TCellText iCellText)
    : QAbstractTableModel(iParent)
    , fRows(iRows)
    , fCellText(std::move(iCellText))
{
}

void TDBQueryModel::SetCaptions(const QStringList& iCaptions)
{
    beginResetModel();
    fCaptions = iCaptions;
    endResetModel();
}

int TDBQueryModel::rowCount(const QModelIndex& iParent) const
{
    return iParent.isValid() ? 0 : fRows.Count();
}

int TDBQueryModel::columnCount(const QModelIndex& iParent) const
{
    return iParent.isValid() ? 0 : int(fCaptions.size());
}

void TDBQueryModel::RowChanged(int iRow)
{
    emit dataChanged(index(iRow, 0), index(iRow, std::max(int(fCaptions.size()) - 1, 0)));
}

QVariant TDBQueryModel::data(const QModelIndex& iIndex, int iRole) const
{
    // An index kept from before the rows shrank gives an empty value instead of reading past the
    // shown rows.
    if (!iIndex.isValid() || iIndex.row() >= fRows.Count())
        return {};
    if (iRole == Qt::DisplayRole || iRole == Qt::ToolTipRole)
        return fCellText(fRows.Row(iIndex.row()), iIndex.column());
    return fCellRole ? fCellRole(fRows.Row(iIndex.row()), iIndex.column(), iRole) : QVariant();
}

QVariant TDBQueryModel::headerData(int iSection, Qt::Orientation iOrientation, int iRole) const
{
    if (iOrientation != Qt::Horizontal || iRole != Qt::DisplayRole || iSection < 0
        || iSection >= fCaptions.size())
        return {};
    return fCaptions[iSection];
}
