/*
 * Wraps each change of the presenter in the notifications a Qt view expects, and answers the
 * view's questions from the presenter. Qt wants to know the affected rows before they change, so
 * the model works them out itself first, by the same rules the presenter then applies.
 */
#include "gui/framework/SystemLogListModel.h"

#include <QColor>

#include <algorithm>

namespace {

// The background of the rows that match the search.
const QColor kMatchColor(0xF1, 0xC4, 0x0F);

} // namespace

TSystemLogListModel::TSystemLogListModel(QObject* iParent)
    : QAbstractTableModel(iParent)
    , fCaptions(TSystemLogViewerPresenter::ColumnCaptions())
{
}

void TSystemLogListModel::AddEntries(const QList<TSystemLogEntry>& iEntries)
{
    // The count must use the presenter's own filter test. With 100 rows and five entries, three of
    // which pass, rows 100 to 102 are announced.
    const TLogCategories filter = fPresenter.Filter();
    const auto shown = std::count_if(iEntries.begin(), iEntries.end(),
        [&](const TSystemLogEntry& e) { return filter.Contains(e.LogLevel); });
    const int first = rowCount();
    if (shown > 0)
        beginInsertRows({}, first, first + int(shown) - 1);
    // Called even if no row appears: hidden entries are kept for a later filter.
    fPresenter.AddEntries(iEntries);
    if (shown > 0)
        endInsertRows();
}

void TSystemLogListModel::DropBefore(std::int64_t iFirstSeqNo)
{
    int rows = 0;
    // Rows with SeqNo 4, 7 and 9 and a limit of 8 give two rows, 0 and 1.
    while (rows < rowCount() && fPresenter.Entry(rows).SeqNo < iFirstSeqNo)
        ++rows;
    if (rows > 0)
        beginRemoveRows({}, 0, rows - 1);
    // Also needed with no visible row to remove, as hidden entries may be due.
    fPresenter.DropBefore(iFirstSeqNo);
    if (rows > 0)
        endRemoveRows();
}

void TSystemLogListModel::SetFilter(TLogCategories iFilter)
{
    beginResetModel();
    fPresenter.SetFilter(iFilter);
    endResetModel();
}

void TSystemLogListModel::SetSearchText(const QString& iText)
{
    fPresenter.SetSearchText(iText);
    // A search changes colours, never rows. Without rows there is no valid index to report.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
            { Qt::BackgroundRole, Qt::ForegroundRole });
}

void TSystemLogListModel::SetIcons(const QList<QIcon>& iIcons)
{
    fIcons = iIcons;
}

int TSystemLogListModel::rowCount(const QModelIndex& iParent) const
{
    return iParent.isValid() ? 0 : int(fPresenter.RowCount());
}

int TSystemLogListModel::columnCount(const QModelIndex& iParent) const
{
    return iParent.isValid() ? 0 : int(fCaptions.size());
}

QVariant TSystemLogListModel::data(const QModelIndex& iIndex, int iRole) const
{
    if (!iIndex.isValid() || iIndex.row() >= rowCount())
        return {};
    const int row = iIndex.row();
    switch (iRole) {
    case Qt::DisplayRole:
        return fPresenter.CellText(row, iIndex.column());
    case Qt::DecorationRole: {
        const int category = int(fPresenter.Entry(row).LogLevel);
        // A category beyond the icons supplied simply shows none.
        if (iIndex.column() == 0 && category < fIcons.size())
            return fIcons[category];
        return {};
    }
    case Qt::BackgroundRole:
        return fPresenter.Matches(row) ? QVariant(kMatchColor) : QVariant();
    case Qt::ForegroundRole:
        // Black text stays readable on the match colour even when the palette's text is light.
        return fPresenter.Matches(row) ? QVariant(QColor(Qt::black)) : QVariant();
    default:
        return {};
    }
}

QVariant TSystemLogListModel::headerData(
    int iSection, Qt::Orientation iOrientation, int iRole) const
{
    if (iOrientation == Qt::Horizontal && iRole == Qt::DisplayRole && iSection >= 0
        && iSection < fCaptions.size())
        return fCaptions[iSection];
    return {};
}
