/*
 * Serves a playlist to a Qt view as a table, from a snapshot of its items. SetPlaylist and Reset
 * refill the snapshot inside a model reset, and rows and cells are then answered from it, so items
 * added to or removed from the playlist appear only after the next Reset. Cells have two forms:
 * text for display, and values under SortRole that compare in the right order.
 */
#include "gui/browsers/PlaylistItemsModel.h"

#include "playlist/intf/PlaylistListIntf.h"

#include "core/DateTimeRoutines.h"
#include "core/Translate.h"

TPlaylistItemsModel::TPlaylistItemsModel(QObject* iParent)
    : QAbstractTableModel(iParent)
{
}

TPlaylistItemsModel::~TPlaylistItemsModel() = default;

void TPlaylistItemsModel::SetPlaylist(const Ref<IPlaylist>& iPlaylist)
{
    fPlaylist = iPlaylist;
    Reset();
}

void TPlaylistItemsModel::Reset()
{
    beginResetModel();
    fItems.clear();
    const int count = fPlaylist ? fPlaylist->GetCount() : 0;
    // Null items are skipped, so a row number can be lower than the item's index in the playlist.
    for (int i = 0; i < count; ++i)
        if (Ref<IPlaylistItem> item = fPlaylist->GetItem(i))
            fItems.append(item);
    endResetModel();
}

Ref<IPlaylistItem> TPlaylistItemsModel::ItemAt(int iRow) const
{
    return iRow >= 0 && iRow < fItems.size() ? fItems[iRow] : Ref<IPlaylistItem>();
}

int TPlaylistItemsModel::rowCount(const QModelIndex& iParent) const
{
    return iParent.isValid() ? 0 : static_cast<int>(fItems.size());
}

int TPlaylistItemsModel::columnCount(const QModelIndex& iParent) const
{
    return iParent.isValid() ? 0 : ColumnCount;
}

QVariant TPlaylistItemsModel::data(const QModelIndex& iIndex, int iRole) const
{
    const Ref<IPlaylistItem> item = ItemAt(iIndex.row());
    if (!item)
        return {};
    if (iRole == Qt::TextAlignmentRole)
        return iIndex.column() == colDuration || iIndex.column() == colNumber
            ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
            : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    if (iRole != Qt::DisplayRole && iRole != SortRole)
        return {};
    const bool sort = iRole == SortRole;
    switch (iIndex.column()) {
    case colNumber:
        // Row 9 shows "10" but sorts as the number 9; as text, "10" would come before "2".
        return sort ? QVariant(iIndex.row()) : QVariant(QString::number(iIndex.row() + 1));
    case colTime: {
        // Below 0 stands for no time, while 0 is midnight and is shown. In an ascending sort,
        // items without a time come before the timed ones.
        const double seconds = fStartTime ? fStartTime(item) : -1;
        if (sort)
            return seconds;
        return seconds >= 0 ? FormatTimeValue(QStringLiteral("hh:nn:ss"), false, seconds)
                            : QString();
    }
    case colID:
        return item->GetDatabaseID();
    case colExternalID:
        return item->GetExternalID();
    case colTitle:
        // Lower case makes the sort ignore case.
        return sort ? QVariant(item->GetTitle().toLower()) : QVariant(item->GetTitle());
    case colArtist:
        return sort ? QVariant(item->GetArtist().toLower()) : QVariant(item->GetArtist());
    case colDuration: {
        const double duration = item->GetDuration();
        if (sort)
            return duration;
        // Unlike a start time, a duration of 0 leaves the cell empty.
        return duration > 0 ? FormatTimeValue(QStringLiteral("hh:n!n:ss"), true, duration)
                            : QString();
    }
    case colFilename:
        if (Ref<IFilePlaylistItem> file = Supports<IFilePlaylistItem>(item))
            return file->GetFilename();
        return QString();
    default:
        return {};
    }
}

QVariant TPlaylistItemsModel::headerData(
    int iSection, Qt::Orientation iOrientation, int iRole) const
{
    if (iOrientation != Qt::Horizontal || iRole != Qt::DisplayRole)
        return {};
    // The captions must follow the order of TColumn, as the column number is the index.
    static const char* const kCaptions[ColumnCount]
        = { "#", "Time", "ID", "External ID", "Title", "Artist", "Duration", "File name" };
    return iSection >= 0 && iSection < ColumnCount ? _(QString::fromLatin1(kCaptions[iSection]))
                                                   : QVariant();
}
