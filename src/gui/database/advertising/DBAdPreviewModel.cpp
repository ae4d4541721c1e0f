/*
 * Presents the presenter's rows as a tree of two levels: separators and blocks at the top, spots
 * below the blocks. An index stores no pointer but a number: 0 for a top-level row, otherwise the
 * block's row plus 1. Parent, row and spot position are worked out from that number, and texts and
 * highlights are asked of the presenter when the view needs them. Because no rows are kept here,
 * Reset must follow whenever the presenter's rows change.
 */
#include "gui/database/advertising/DBAdPreviewModel.h"

#include "gui/database/advertising/DBAdvertisingPresenter.h"

#include <QBrush>
#include <QFont>
#include <QSize>

namespace {

constexpr int kAdPreviewDays = 7;

} // namespace

TDBAdPreviewModel::TDBAdPreviewModel(QObject* iParent, const TDBAdvertisingPresenter& iPresenter)
    : QAbstractItemModel(iParent)
    , fPresenter(iPresenter)
{
}

TDBAdPreviewModel::~TDBAdPreviewModel() = default;

void TDBAdPreviewModel::SetColors(
    const QColor& iBlock, const QColor& iSpot, const QColor& iSeparator)
{
    fBlockColor = iBlock;
    fSpotColor = iSpot;
    fSeparatorColor = iSeparator;
    Refresh();
}

void TDBAdPreviewModel::Reset()
{
    // Nothing needs rebuilding between the two calls, as the rows live in the presenter. The reset
    // still makes views drop their indexes, expansion and current cell, which the page restores
    // afterwards.
    beginResetModel();
    endResetModel();
}

void TDBAdPreviewModel::Refresh()
{
    // An empty model has no valid corner indexes to announce. The last column is the day count
    // itself, since column 0 holds the captions.
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, kAdPreviewDays));
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, kAdPreviewDays);
}

// The number of the block is found for both levels: a top-level index gives its own row, while a
// spot with the stored number 5 belongs to row 4. An invalid index gives -1.
int TDBAdPreviewModel::PreviewRow(const QModelIndex& iIndex)
{
    if (!iIndex.isValid())
        return -1;
    return iIndex.internalId() == 0 ? iIndex.row() : static_cast<int>(iIndex.internalId()) - 1;
}

int TDBAdPreviewModel::SpotPosition(const QModelIndex& iIndex)
{
    return iIndex.isValid() && iIndex.internalId() != 0 ? iIndex.row() : -1;
}

QModelIndex TDBAdPreviewModel::index(int iRow, int iColumn, const QModelIndex& iParent) const
{
    if (iRow < 0 || iColumn < 0 || iColumn > kAdPreviewDays || iRow >= rowCount(iParent))
        return {};
    if (!iParent.isValid())
        return createIndex(iRow, iColumn, quintptr(0));
    // The added 1 keeps 0 free to mark the top level; without it, spots under row 0 would look
    // like top-level rows.
    return createIndex(iRow, iColumn, quintptr(iParent.row() + 1));
}

QModelIndex TDBAdPreviewModel::parent(const QModelIndex& iChild) const
{
    if (!iChild.isValid() || iChild.internalId() == 0)
        return {};
    // The parent is given in column 0, the one column for which rowCount reports children. A
    // stored number of 5 leads back to row 4.
    return createIndex(static_cast<int>(iChild.internalId()) - 1, 0, quintptr(0));
}

int TDBAdPreviewModel::rowCount(const QModelIndex& iParent) const
{
    const auto& rows = fPresenter.PreviewRows();
    if (!iParent.isValid())
        return static_cast<int>(rows.size());
    // Spots have no children, and a row index beyond the presenter's rows counts as empty.
    if (iParent.internalId() != 0 || iParent.column() != 0 || iParent.row() >= int(rows.size()))
        return 0;
    return rows[static_cast<std::size_t>(iParent.row())].Spots;
}

int TDBAdPreviewModel::columnCount(const QModelIndex&) const
{
    return kAdPreviewDays + 1;
}

QVariant TDBAdPreviewModel::data(const QModelIndex& iIndex, int iRole) const
{
    const int row = PreviewRow(iIndex);
    const auto& rows = fPresenter.PreviewRows();
    // An index may outlast the rows it was made for, so the row is checked before the presenter's
    // vector is read.
    if (row < 0 || row >= static_cast<int>(rows.size()))
        return {};
    const TDBAdvertisingPresenter::TPreviewRow& preview = rows[static_cast<std::size_t>(row)];
    const int position = SpotPosition(iIndex);
    const int day = iIndex.column();
    const bool separator = preview.Kind == TDBAdvertisingPresenter::rkSeparator;
    switch (iRole) {
    case Qt::DisplayRole:
        if (separator)
            return {};
        if (day == 0)
            return position < 0 ? fPresenter.BlockCaption(row) : QString();
        return fPresenter.CellText(row, position, day);
    case Qt::BackgroundRole:
        if (separator)
            return QBrush(fSeparatorColor);
        // The block and spot colours are invalid until SetColors supplies them; a highlighted cell
        // then gets no brush of its own.
        if (day > 0 && fPresenter.CellHighlighted(row, position, day)) {
            const QColor& color = position < 0 ? fBlockColor : fSpotColor;
            if (color.isValid())
                return QBrush(color);
        }
        return {};
    case Qt::FontRole:
        if (!separator && position < 0) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    // This small height takes effect only in a view without uniform row heights, which the page
    // sets up.
    case Qt::SizeHintRole:
        if (separator)
            return QSize(0, kSeparatorHeight);
        return {};
    default:
        return {};
    }
}

QVariant TDBAdPreviewModel::headerData(int iSection, Qt::Orientation iOrientation, int iRole) const
{
    if (iOrientation != Qt::Horizontal || iRole != Qt::DisplayRole)
        return {};
    return iSection == 0 ? QString() : fPresenter.DayCaption(iSection);
}

// Separators get no flags at all, so they can be neither selected nor focused.
Qt::ItemFlags TDBAdPreviewModel::flags(const QModelIndex& iIndex) const
{
    const int row = PreviewRow(iIndex);
    const auto& rows = fPresenter.PreviewRows();
    if (row < 0 || row >= static_cast<int>(rows.size())
        || rows[static_cast<std::size_t>(row)].Kind == TDBAdvertisingPresenter::rkSeparator)
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
