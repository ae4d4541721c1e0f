#pragma once

// TDBMusicBlockTreeView: the entries of one music block in the order the scheduler walks
// them, with the columns "#", "Folder/Item" (a folder's path shortened from the left when
// the cell is too narrow) and "Filter" (TDBMusicBlockCells). A specific item is named once
// per ID, read off the main thread when the list changes. Folders dragged from the
// dialog's folder tree (TDBFolderDragTree) drop as one new entry for the first selected
// folder at the drop's insertion point; other drags follow the list view's rules. Main
// thread only.

#include "gui/framework/SerializableListTreeView.h"

#include <QHash>

#include <functional>

class IDBAccess;
class IDBMusicBlockConfig;
class IDBMusicBlockConfigItem;
class TDBFolderTreeNode;

class TDBMusicBlockTreeView : public TSerializableListTreeView {
    Q_OBJECT
public:
    TDBMusicBlockTreeView(QWidget* iOwner, const TDBFolderTreeNode* iFolders,
        const Ref<IDBAccess>& iDatabase, const Ref<IInstanceData>& iInstance);
    ~TDBMusicBlockTreeView() override;

    Ref<IDBMusicBlockConfigItem> GetItemOfNode(TListTreeNode* iNode);
    const TDBFolderTreeNode* Folders() const { return fFolders; }
    // Folders of drops come from this tree; iDropped makes the entry of a dropped folder
    // at an index of the list.
    void SetDragSourceTreeView(
        QWidget* iTree, std::function<void(const QString& iFolder, std::int32_t iIndex)> iDropped);
    // The text the cell shows for a width: a folder path shortened from the left.
    QString ShownText(const QModelIndex& iIndex, int iWidth, const QFontMetrics& iMetrics);

    void EndSync() override;

protected:
    void AssignList(const Ref<IBaseList>& iList) override;
    QString NodeText(TListTreeNode* iNode, int iColumn) override;
    QVariant NodeRoleData(TListTreeNode* iNode, int iColumn, int iRole) override;
    void dragEnterEvent(QDragEnterEvent* iEvent) override;
    void dragMoveEvent(QDragMoveEvent* iEvent) override;
    void dropEvent(QDropEvent* iEvent) override;

private:
    QString DescribeItem(const QString& iItemID) const;

    Ref<IDBAccess> fDBAccess;
    const TDBFolderTreeNode* fFolders;
    Ref<IDBMusicBlockConfig> fBlockConfig;
    QHash<QString, QString> fIDAndTitleCache;
    QWidget* fDragSourceTreeView = nullptr;
    std::function<void(const QString& iFolder, std::int32_t iIndex)> fFolderDropped;
    bool fFetching = false;
};
