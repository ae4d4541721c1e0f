/*
 * Adds dragging to a sorting proxy: flags() marks rows as draggable once a data function is set,
 * and mimeData() asks that function for the content when a drag starts.
 */
#include "gui/browsers/BrowserDragModel.h"

#include <QMimeData>
#include <QUrl>

TBrowserDragModel::TBrowserDragModel(QObject* iParent)
    : QSortFilterProxyModel(iParent)
{
}

void TBrowserDragModel::SetDragData(TDragData iDragData, QStringList iMimeTypes)
{
    fDragData = std::move(iDragData);
    fMimeTypes = std::move(iMimeTypes);
}

Qt::ItemFlags TBrowserDragModel::flags(const QModelIndex& iIndex) const
{
    Qt::ItemFlags flags = QSortFilterProxyModel::flags(iIndex);
    if (iIndex.isValid() && fDragData)
        flags |= Qt::ItemIsDragEnabled;
    return flags;
}

QMimeData* TBrowserDragModel::mimeData(const QModelIndexList& iIndexes) const
{
    // Qt starts no drag when it gets null, so an empty selection or a missing function ends here.
    return fDragData && !iIndexes.isEmpty() ? fDragData(iIndexes) : nullptr;
}

QMimeData* FileUrlsMimeData(const QStringList& iFiles)
{
    if (iFiles.isEmpty())
        return nullptr;
    QList<QUrl> urls;
    for (const QString& file : iFiles)
        urls.append(QUrl::fromLocalFile(file));
    // The caller takes ownership of the new object.
    auto* data = new QMimeData;
    data->setUrls(urls);
    return data;
}
