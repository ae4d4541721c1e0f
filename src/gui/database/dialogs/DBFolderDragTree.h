#pragma once

// TDBFolderDragTree: the folder tree of a template dialog whose folders can be dragged
// onto a list: the drag carries the ID of the first selected folder in tree order
// (FolderDragID reads it back; empty for other drags). Filled with FillFolderTree. Main
// thread only.

#include <QTreeWidget>

class TDBFolderDragTree : public QTreeWidget {
    Q_OBJECT
public:
    static const QString kMimeType;

    explicit TDBFolderDragTree(QWidget* iOwner);

    // The first selected folder in tree order; empty without one.
    QString FirstSelectedFolder() const;
    // What a drag of the selection carries; null without a selected folder.
    QMimeData* DragData() const;
    static QString FolderDragID(const QMimeData* iData);

protected:
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& iItems) const override;
};
