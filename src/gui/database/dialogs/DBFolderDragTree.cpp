/*
 * Serves as a drag source only: Qt asks mimeData for the payload, which ignores the passed items
 * and lets DragData pack the first selected folder's ID as UTF-8 under kMimeType. The receiving
 * side unpacks it with FolderDragID.
 */
#include "gui/database/dialogs/DBFolderDragTree.h"

#include "gui/database/common/DBDialogHelpers.h"

#include "db/intf/FolderTreeNode.h"

#include <QMimeData>
#include <QTreeWidgetItemIterator>

const QString TDBFolderDragTree::kMimeType = QStringLiteral("application/x-quorvane-dbfolder");

TDBFolderDragTree::TDBFolderDragTree(QWidget* iOwner)
    : QTreeWidget(iOwner)
{
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
}

QString TDBFolderDragTree::FirstSelectedFolder() const
{
    // The iterator accepts only a non-const tree, hence the cast; nothing is changed. Selected
    // items without a folder node are skipped.
    for (QTreeWidgetItemIterator it(
             const_cast<TDBFolderDragTree*>(this), QTreeWidgetItemIterator::Selected);
         *it; ++it)
        if (const TDBFolderTreeNode* folder = FolderOfItem(*it))
            return folder->ID();
    return {};
}

QMimeData* TDBFolderDragTree::DragData() const
{
    const QString folder = FirstSelectedFolder();
    // Qt starts no drag when the payload is null.
    if (folder.isEmpty())
        return nullptr;
    auto* drag = new QMimeData;
    drag->setData(kMimeType, folder.toUtf8());
    return drag;
}

QString TDBFolderDragTree::FolderDragID(const QMimeData* iData)
{
    return iData && iData->hasFormat(kMimeType) ? QString::fromUtf8(iData->data(kMimeType))
                                                : QString();
}

QStringList TDBFolderDragTree::mimeTypes() const
{
    return { kMimeType };
}

QMimeData* TDBFolderDragTree::mimeData(const QList<QTreeWidgetItem*>&) const
{
    return DragData();
}
