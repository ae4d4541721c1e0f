#pragma once

// The item model of a playlist browser's list: one row per item of a playlist, in the
// columns Number, Time, ID, External ID, Title, Artist, Duration and File name. The Time
// column shows the start time a time source gives for the item; an item without one shows
// no time. Reset() reads the list again. Main thread only.

#include "core/Interface.h"

#include <QAbstractTableModel>

#include <functional>

class IPlaylist;
class IPlaylistItem;

class TPlaylistItemsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum TColumn {
        colNumber,
        colTime,
        colID,
        colExternalID,
        colTitle,
        colArtist,
        colDuration,
        colFilename,
        ColumnCount
    };
    static constexpr int SortRole = Qt::UserRole + 1;
    // The start time of an item as a time of day in seconds; below 0 for none.
    using TStartTime = std::function<double(const Ref<IPlaylistItem>& iItem)>;

    explicit TPlaylistItemsModel(QObject* iParent = nullptr);
    ~TPlaylistItemsModel() override;

    void SetPlaylist(const Ref<IPlaylist>& iPlaylist);
    const Ref<IPlaylist>& Playlist() const { return fPlaylist; }
    void SetStartTime(TStartTime iStartTime) { fStartTime = std::move(iStartTime); }
    void Reset();
    Ref<IPlaylistItem> ItemAt(int iRow) const;

    int rowCount(const QModelIndex& iParent = {}) const override;
    int columnCount(const QModelIndex& iParent = {}) const override;
    QVariant data(const QModelIndex& iIndex, int iRole) const override;
    QVariant headerData(int iSection, Qt::Orientation iOrientation, int iRole) const override;

private:
    Ref<IPlaylist> fPlaylist;
    QList<Ref<IPlaylistItem>> fItems;
    TStartTime fStartTime;
};
