#pragma once

// The item model of a folder browser's list: the entries of a TDirectoryListing in two
// columns, the file name and "Duration" (hh:mm:ss, empty while unknown or 0). The sort role
// gives the name without regard to case and the duration in seconds. Main thread only.

#include <QAbstractTableModel>

class TDirectoryListing;

class TDirectoryListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum TColumn { colName, colDuration, ColumnCount };
    static constexpr int SortRole = Qt::UserRole + 1;
    static constexpr int PathRole = Qt::UserRole + 2;

    // Follows the listing's resets and durations; the listing outlives the model.
    TDirectoryListModel(TDirectoryListing& iListing, QObject* iParent = nullptr);

    int rowCount(const QModelIndex& iParent = {}) const override;
    int columnCount(const QModelIndex& iParent = {}) const override;
    QVariant data(const QModelIndex& iIndex, int iRole) const override;
    QVariant headerData(int iSection, Qt::Orientation iOrientation, int iRole) const override;

private:
    TDirectoryListing& fListing;
};
