#pragma once

// IListTreeView: how the list synchronisation (SyncTreeNodesWithList) drives a view that
// shows a list: the update bracket, the node data it stores, and the tree model and
// selection it works on. An interface without identity, not reference-counted: the view
// is a widget owned by its parent. Main thread only.

class IInterface;
class QItemSelectionModel;
class TListTreeModel;
struct TListTreeNode;

template <class T> class Ref;

class IListTreeView {
public:
    // No repaint between BeginSync and EndSync.
    virtual void BeginSync() = 0;
    virtual void EndSync() = 0;
    virtual Ref<IInterface> GetListItemOfNode(TListTreeNode* iNode) = 0;
    // Stores kind 1, the item and its metadata in a new node.
    virtual void InitNodeWithListItem(
        TListTreeNode* iNode, const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata)
        = 0;
    virtual void SetMetadata(TListTreeNode* iNode, const Ref<IInterface>& iMetadata) = 0;
    // The tree keeps itself sorted (its order is not the list's).
    virtual bool IsSorted() = 0;
    virtual bool IsItemNode(TListTreeNode* iNode) = 0;
    virtual TListTreeModel* TreeModel() = 0;
    virtual QItemSelectionModel* TreeSelection() = 0;

protected:
    ~IListTreeView() = default;
};

struct TGUID;
class ISerializableList;

// A view whose selection other views may take in a drag.
class ISerializableListDragSource {
public:
    // Whether the view has a list that supports the interface.
    virtual bool HasDragData(const TGUID& iGUID) = 0;
    // The selection as a serializable list; "Invalid drag data requested" when the list
    // lacks the interface.
    virtual Ref<ISerializableList> GetDragData(const TGUID& iGUID) = 0;
    // How many levels above the first selected node iParentList is (0: the node's own
    // list); -1 when nothing is selected or the list is not found.
    virtual int GetDragDataLevel(const Ref<IInterface>& iParentList) = 0;

protected:
    ~ISerializableListDragSource() = default;
};
