#pragma once

// TBaseListTreeView: a tree view that shows one list of the object model and keeps itself
// in step with it. The view holds no copy of the data: each node of its model refers to one
// list item and that item's metadata. The view observes its list through a message queue
// of its own served on the main thread; any number of "LIST_CHANGE" messages in one batch
// lead to one synchronisation (SyncTreeNodesWithList) after the last of them, so a list
// cleared and refilled within a batch leaves the nodes, their selection and focus alone.
//
// The base offers the list's selection (GetSelection, DeleteSelected), insertion points
// for pastes and drops, a popup menu with Delete (key Del, with an optional confirmation)
// and sorting by a click on a header column. Lists may be changed by other threads; the
// view reads them under their read lock. Main thread only.

#include "gui/framework/ListTreeModel.h"
#include "gui/framework/ListTreeViewIntf.h"

#include "core/ListIntf.h"

#include <QTreeView>

#include <vector>

class IInstanceData;
class IBaseMessage;
class ISkinManager;
class QAction;
class QMenu;
class TVCLMessageQueue;

// Where a drop lands relative to its target node.
enum TDropMode { dmNowhere, dmAbove, dmOnNode, dmBelow };

class TBaseListTreeView : public QTreeView, public IListTreeView, protected IListTreeModelClient {
    Q_OBJECT
public:
    TBaseListTreeView(QWidget* iOwner, const Ref<IInstanceData>& iInstance);
    // Lets go of the list first, then of the queue.
    ~TBaseListTreeView() override;

    const Ref<IBaseList>& List() const { return fList; }
    // Inside one tree update: stops observing the old list, clears the tree, assigns the
    // new one, observes it and synchronises with it.
    void SetList(const Ref<IBaseList>& iList);
    bool ReadOnly() const { return fReadOnly; }
    void SetReadOnly(bool iValue) { fReadOnly = iValue; }
    bool DeleteConfirmation() const { return fDeleteConfirmation; }
    void SetDeleteConfirmation(bool iValue) { fDeleteConfirmation = iValue; }
    const Ref<IInstanceData>& Instance() const { return fInstance; }
    TListTreeModel* Model() const { return fModel; }
    QMenu* PopupMenu() const { return fPopupMenu; }

    // A new empty list of the shown list's kind with every selected item (and its
    // metadata) in tree order; "GetSelection: List is nil" without a list.
    Ref<IBaseList> GetSelection();
    // Deletes the selected items from their list inside one update of it; a new list of
    // the same kind holding what the list let go.
    Ref<IBaseList> DeleteSelected();
    // The smallest index in the list of any of the items; the count when none is in it;
    // -1 without a list.
    std::int32_t GetMinIndex(const Ref<IBaseList>& iItems);
    Ref<IInterface> FocusedListItem();
    TListTreeNode* FocusedNode() const;
    // The selected nodes in tree order.
    std::vector<TListTreeNode*> SelectedNodes() const;
    // Where items dropped on iNode with iMode go: the node's list, the index (the count
    // for no node or a node whose item is not in the list; one more for dmBelow). False
    // without a list.
    virtual bool GetInsertionPoint(TListTreeNode* iNode, TDropMode iMode, Ref<IBaseList>& oList,
        std::int32_t& oIndex, TListTreeNode*& oNodeOfList);
    // The insertion point of the focused node with dmAbove.
    virtual bool GetCurrentInsertionPoint(
        Ref<IBaseList>& oList, std::int32_t& oIndex, TListTreeNode*& oNodeOfList);
    // The Delete entry: with the confirmation on, only when the user agrees.
    void DeleteWithConfirmation();

    // IListTreeView
    void BeginSync() override;
    void EndSync() override;
    Ref<IInterface> GetListItemOfNode(TListTreeNode* iNode) override;
    void InitNodeWithListItem(TListTreeNode* iNode, const Ref<IInterface>& iItem,
        const Ref<IInterface>& iMetadata) override;
    void SetMetadata(TListTreeNode* iNode, const Ref<IInterface>& iMetadata) override;
    bool IsSorted() override;
    bool IsItemNode(TListTreeNode* iNode) override;
    TListTreeModel* TreeModel() override { return fModel; }
    QItemSelectionModel* TreeSelection() override { return selectionModel(); }

    // The tree sorts itself by the header's sort column after each change.
    void SetAutoSort(bool iValue) { fAutoSort = iValue; }

signals:
    void NodeDoubleClicked(TListTreeNode* iNode);
    void FocusChanged(TListTreeNode* iNode);
    void SelectionChanged();

protected:
    // Every message of the view's queue; nothing here.
    virtual void HandleListMessage(const Ref<IBaseMessage>& iMessage) { }
    // Marks a synchronisation as pending on "LIST_CHANGE" and runs it after the last
    // message of the batch.
    virtual void HandleListMessageEx(const Ref<IBaseMessage>& iMessage, bool iIsLast);
    virtual void AssignList(const Ref<IBaseList>& iList) { fList = iList; }
    virtual void CreatePopupMenu();
    // Before the popup menu shows: Delete hidden when read-only, enabled with a selection.
    virtual void PopupMenuPopup();
    virtual void SyncWithList();
    // The list that holds the node's item (views of nested lists answer the inner list).
    virtual Ref<IBaseList> GetListOfNode(TListTreeNode* iNode) { return fList; }
    // After items were pasted or dropped into iList at iPosition; nothing here.
    virtual void ItemsInserted(const Ref<IBaseList>& iList, std::int32_t iPosition) { }

    // IListTreeModelClient: no texts and no check boxes here.
    QString NodeText(TListTreeNode* iNode, int iColumn) override { return {}; }
    int NodeCheckState(TListTreeNode* iNode) override { return -1; }
    void SetNodeCheckState(TListTreeNode* iNode, bool iChecked) override { }

    void contextMenuEvent(QContextMenuEvent* iEvent) override;

    Ref<IInstanceData> fInstance;
    Ref<ISkinManager> fSkinManager;
    TVCLMessageQueue* fMessageQueue = nullptr;
    QString fListChangeMessage;
    Ref<IBaseList> fList;
    QAction* fMIDelete = nullptr;
    bool fReadOnly = false;
    bool fDeleteConfirmation = false;
    bool fSyncPending = false;

private:
    TListTreeModel* fModel;
    QMenu* fPopupMenu = nullptr;
    int fSyncDepth = 0;
    bool fAutoSort = false;
};
