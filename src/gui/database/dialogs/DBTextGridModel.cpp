/*
 * Answers Qt's model calls by passing them to the functions in fSource. A function left empty
 * gives no rows, empty texts or no editing. No text is kept here, so after a change from outside
 * the owner has to call Reset for the views to ask again.
 */
#include "gui/database/dialogs/DBTextGridModel.h"

TDBTextGridModel::TDBTextGridModel(QStringList iColumns, TSource iSource, QObject* iParent)
    : QAbstractTableModel(iParent)
    , fColumns(std::move(iColumns))
    , fSource(std::move(iSource))
{
}

void TDBTextGridModel::Reset()
{
    // A full reset also drops the views' selection and current cell.
    beginResetModel();
    endResetModel();
}

int TDBTextGridModel::rowCount(const QModelIndex& iParent) const
{
    // The table is flat, so a valid parent has no rows.
    return iParent.isValid() || !fSource.RowCount ? 0 : fSource.RowCount();
}

int TDBTextGridModel::columnCount(const QModelIndex& iParent) const
{
    return iParent.isValid() ? 0 : static_cast<int>(fColumns.size());
}

QVariant TDBTextGridModel::data(const QModelIndex& iIndex, int iRole) const
{
    if (!iIndex.isValid())
        return {};
    if (iRole == Qt::DisplayRole || iRole == Qt::EditRole)
        return fSource.Text ? fSource.Text(iIndex.row(), iIndex.column()) : QString();
    if (iRole == Qt::TextAlignmentRole && fSource.RightAligned.contains(iIndex.column()))
        return QVariant(int(Qt::AlignRight | Qt::AlignVCenter));
    return {};
}

bool TDBTextGridModel::setData(const QModelIndex& iIndex, const QVariant& iValue, int iRole)
{
    if (!iIndex.isValid() || iRole != Qt::EditRole || !fSource.SetText)
        return false;
    // A refused text emits no signal, and the cell keeps its old one.
    if (!fSource.SetText(iIndex.row(), iIndex.column(), iValue.toString()))
        return false;
    // The whole row is announced, so cells whose text depends on the edited one are redrawn too.
    emit dataChanged(index(iIndex.row(), 0), index(iIndex.row(), columnCount() - 1));
    return true;
}

Qt::ItemFlags TDBTextGridModel::flags(const QModelIndex& iIndex) const
{
    Qt::ItemFlags result = QAbstractTableModel::flags(iIndex);
    if (iIndex.isValid() && fSource.Editable && fSource.Editable(iIndex.column()))
        result |= Qt::ItemIsEditable;
    return result;
}

QVariant TDBTextGridModel::headerData(int iSection, Qt::Orientation iOrientation, int iRole) const
{
    if (iOrientation == Qt::Horizontal && iRole == Qt::DisplayRole && iSection >= 0
        && iSection < fColumns.size())
        return fColumns[iSection];
    return {};
}
