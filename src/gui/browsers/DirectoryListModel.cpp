#include "gui/browsers/DirectoryListModel.h"

#include "gui/browsers/DirectoryListing.h"

#include "core/DateTimeRoutines.h"
#include "core/Translate.h"

TDirectoryListModel::TDirectoryListModel(TDirectoryListing& iListing, QObject* iParent)
    : QAbstractTableModel(iParent)
    , fListing(iListing)
{
    fListing.OnAboutToReset = [this] { beginResetModel(); };
    fListing.OnReset = [this] { endResetModel(); };
    fListing.OnDurations = [this](int iFirst, int iLast) {
        emit dataChanged(index(iFirst, colDuration), index(iLast, colDuration));
    };
}

int TDirectoryListModel::rowCount(const QModelIndex& iParent) const
{
    return iParent.isValid() ? 0 : static_cast<int>(fListing.Entries().size());
}

int TDirectoryListModel::columnCount(const QModelIndex& iParent) const
{
    return iParent.isValid() ? 0 : ColumnCount;
}

QVariant TDirectoryListModel::data(const QModelIndex& iIndex, int iRole) const
{
    if (!iIndex.isValid() || iIndex.row() >= rowCount())
        return {};
    const TDirectoryEntry& entry = fListing.Entries()[static_cast<std::size_t>(iIndex.row())];
    switch (iRole) {
    case Qt::DisplayRole:
        if (iIndex.column() == colName)
            return entry.Name;
        return entry.Duration > 0
            ? FormatTimeValue(QStringLiteral("hh:n!n:ss"), true, entry.Duration)
            : QString();
    case Qt::TextAlignmentRole:
        return iIndex.column() == colDuration ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                              : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case SortRole:
        if (iIndex.column() == colName)
            return entry.Name.toLower();
        return entry.Duration;
    case PathRole:
        return entry.Path;
    case Qt::ToolTipRole:
        return entry.Path;
    default:
        return {};
    }
}

QVariant TDirectoryListModel::headerData(
    int iSection, Qt::Orientation iOrientation, int iRole) const
{
    if (iOrientation != Qt::Horizontal || iRole != Qt::DisplayRole)
        return {};
    return iSection == colName ? _("Name") : _("Duration");
}
