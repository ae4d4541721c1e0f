#pragma once

// TBrowserDragModel: the sorting (or filtering) model between a browser's list and its
// items that lets the rows be dragged out: what a drag carries comes from the browser (the
// playlist format for items, file URLs for files), so that a playlist, the cartwall or
// another program takes it. Main thread only.

#include <QSortFilterProxyModel>

#include <functional>

class TBrowserDragModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    // The data of a drag of the given rows (of this model); null: nothing to drag.
    using TDragData = std::function<QMimeData*(const QModelIndexList& iIndexes)>;

    explicit TBrowserDragModel(QObject* iParent = nullptr);

    void SetDragData(TDragData iDragData, QStringList iMimeTypes);

    Qt::ItemFlags flags(const QModelIndex& iIndex) const override;
    QStringList mimeTypes() const override { return fMimeTypes; }
    QMimeData* mimeData(const QModelIndexList& iIndexes) const override;
    Qt::DropActions supportedDragActions() const override { return Qt::CopyAction; }

private:
    TDragData fDragData;
    QStringList fMimeTypes;
};

// The text/uri-list data of local files.
QMimeData* FileUrlsMimeData(const QStringList& iFiles);
