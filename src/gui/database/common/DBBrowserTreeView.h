#pragma once

// TDBBrowserTreeView: the library browser beside the item list (TDBItemTreeView): the
// database's folders, artists, item types, attributes (date values grouped by year, month
// and day, newest first), storages, advertising views and "Everything"
// (TDBBrowserTreeModel), each level asked from the database when it is expanded and
// forgotten when it is collapsed (a date group keeps its children). Focusing a node sets
// the item list's filter (TDBBrowserRules::ItemFilter) or empties the list.
//
// The folder hierarchy is edited here: NewFolder, DeleteFolder (the caller asks first),
// in-place rename of a folder from the folder manager's level, and moving a folder by
// drag and drop, from that level too (never into its own subtree or onto its parent).
// Rows dragged from the item list are filed into folders, taken out of every folder or
// given an item type (TDBBrowserRules::ItemDrop). Request errors reach the caller of the
// operations and are shown for what the user did with the mouse or keyboard; the tree
// changes only after the request succeeded. Main thread only.

#include "gui/database/common/DBTreeView.h"

#include "db/intf/DBTypes.h"

#include <memory>
#include <optional>

class TDBBrowserTreeModel;
class TDBItemTreeView;
struct TDatabaseNodeData;

class TDBBrowserTreeView : public TDBTreeView {
    Q_OBJECT
public:
    // iItemTreeView: the list the focus filters (may be null); iAdvertising: whether the
    // program has the advertising module.
    TDBBrowserTreeView(QWidget* iOwner, TDBItemTreeView* iItemTreeView, const QString& iStation,
        const Ref<IDBAccess>& iAccess, const Ref<IInstanceData>& iInstance,
        bool iAdvertising = false);
    ~TDBBrowserTreeView() override;

    TDBBrowserTreeModel& Model() const { return *fModel; }
    // The focused node's TDatabaseTreeNodeType; -1 without a focused node.
    int FocusedNodeType() const { return fFocusedNodeType; }
    const QString& FocusedID() const { return fFocusedID; }
    const QString& FocusedFolder() const { return fFocusedFolder; }
    const QString& FocusedAttribute() const { return fFocusedAttribute; }
    const QString& FocusedAttributeValue() const { return fFocusedAttributeValue; }
    bool RecursiveFolders() const { return fRecursiveFolders; }
    // A focused folder lists again with or without its subfolders' items.
    void SetRecursiveFolders(bool iValue);

    // A folder "New Folder" below the focused folder (else at the top), selected and in
    // in-place editing for its name.
    void NewFolder();
    // Deletes the focused folder; the next sibling, else the previous, else the parent
    // takes the focus.
    void DeleteFolder();
    TDBUserLevel UserLevel() const;
    // What dropping the folder iFolder onto iTarget does: refused (false) onto the
    // folder itself, its parent, its own subtree, a node that is no folder, or below the
    // folder manager's level; else it moves on the server, then in the tree.
    bool CanMoveFolder(const QModelIndex& iFolder, const QModelIndex& iTarget) const;
    bool MoveFolder(const QModelIndex& iFolder, const QModelIndex& iTarget);

signals:
    // A request of what the user did failed (its message is shown too).
    void RequestFailed(const QString& iMessage);

protected:
    void startDrag(Qt::DropActions iActions) override;
    void dragEnterEvent(QDragEnterEvent* iEvent) override;
    void dragMoveEvent(QDragMoveEvent* iEvent) override;
    void dropEvent(QDropEvent* iEvent) override;

private:
    void FocusChanged(const QModelIndex& iCurrent);
    void Expanded(const QModelIndex& iIndex);
    void Collapsed(const QModelIndex& iIndex);
    bool Rename(TDatabaseNodeData& ioNode, const QString& iCaption);
    // What a drag may do at its place; the node is the target.
    enum TDropKind { dkNone, dkFolder, dkItems };
    TDropKind DropKind(const QDropEvent* iEvent, QModelIndex& oTarget) const;
    void DropItems(const QModelIndex& iTarget, bool iCopy);
    const TDatabaseNodeData* FocusedData() const;
    void Failed(const std::exception& iError);

    TDBBrowserTreeModel* fModel = nullptr;
    TDBItemTreeView* fItemTreeView = nullptr;
    int fFocusedNodeType = -1;
    QString fFocusedID;
    QString fFocusedFolder;
    QString fFocusedAttribute;
    QString fFocusedAttributeValue;
    bool fRecursiveFolders = false;
    mutable std::optional<TDBUserLevel> fUserLevel;
    // The folder this tree drags, while it does.
    QPersistentModelIndex fDragged;
};
