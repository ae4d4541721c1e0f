#pragma once

// TListTreeModel: the tree of nodes behind a list tree view, in place of a tree control
// that keeps node data of its own. Each node carries its kind (1: an item of the shown
// list; other kinds belong to descendants), the list item and its metadata, and its child
// nodes; freeing a node releases item and metadata. What a node shows (texts per column,
// a check box) is asked of the model's client, the view, so the model holds no copy of
// the data.
//
// Nodes are inserted and removed through the model's own operations, which report the
// change to Qt's views, so selection and focus follow the surviving nodes: runs of rows,
// or, for the many scattered changes of a list synchronisation, one layout change that
// puts the new order of the children in place at once (SetChildren). Main thread only.

#include "core/Interface.h"

#include <QAbstractItemModel>
#include <QStringList>

#include <memory>
#include <vector>

// What a view keeps of its own beside a node; freed with the node.
struct TListTreeNodeData {
    virtual ~TListTreeNodeData() = default;
};

struct TListTreeNode {
    static constexpr int kItemNode = 1;

    int Kind = 0;
    Ref<IInterface> Item;
    Ref<IInterface> Metadata;
    TListTreeNode* Parent = nullptr;
    std::vector<std::unique_ptr<TListTreeNode>> Children;
    std::unique_ptr<TListTreeNodeData> Data;
};

// What the model asks of the view for each node.
class IListTreeModelClient {
public:
    virtual QString NodeText(TListTreeNode* iNode, int iColumn) = 0;
    // Qt::Unchecked or Qt::Checked for a node with a check box; -1 without one.
    virtual int NodeCheckState(TListTreeNode* iNode) = 0;
    virtual void SetNodeCheckState(TListTreeNode* iNode, bool iChecked) = 0;
    // The order of two siblings when sorting by the column (negative, zero or positive);
    // here their texts in the column, naturally (digits as numbers).
    virtual int CompareNodes(TListTreeNode* iA, TListTreeNode* iB, int iColumn);
    // What the node shows for another role (colours, alignment); none here.
    virtual QVariant NodeRoleData(TListTreeNode* iNode, int iColumn, int iRole) { return {}; }
    // In-place editing of a cell: whether it may be edited, and taking the typed text
    // (true when it was taken); nothing is editable here.
    virtual bool NodeEditable(TListTreeNode* iNode, int iColumn) { return false; }
    virtual bool SetNodeText(TListTreeNode* iNode, int iColumn, const QString& iText)
    {
        return false;
    }

protected:
    ~IListTreeModelClient() = default;
};

class TListTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    TListTreeModel(IListTreeModelClient* iClient, QObject* iParent);
    ~TListTreeModel() override;

    TListTreeNode* Root() { return &fRoot; }
    void SetColumns(const QStringList& iCaptions);
    // The node of an index (the root for an invalid one) and back.
    TListTreeNode* NodeOf(const QModelIndex& iIndex) const;
    QModelIndex IndexOf(TListTreeNode* iNode, int iColumn = 0) const;
    int RowOf(TListTreeNode* iNode) const;
    // iCount new nodes of kind 0 at iRow under iParent; the new nodes in order.
    std::vector<TListTreeNode*> InsertNodes(TListTreeNode* iParent, int iRow, int iCount);
    void RemoveNodes(TListTreeNode* iParent, int iRow, int iCount);
    // Makes iOrder the children of iParent in one layout change: children of iParent in
    // their new order and nodes of iNew (which the model takes over), each once; children
    // left out are freed. Persistent indexes (selection, focus) follow their nodes; those
    // of freed nodes become invalid.
    void SetChildren(TListTreeNode* iParent, const std::vector<TListTreeNode*>& iOrder,
        std::vector<std::unique_ptr<TListTreeNode>> iNew);
    void Clear();
    // Every column of the node (and of its children) is shown again.
    void NodeChanged(TListTreeNode* iNode);

    QModelIndex index(int iRow, int iColumn, const QModelIndex& iParent = {}) const override;
    QModelIndex parent(const QModelIndex& iIndex) const override;
    int rowCount(const QModelIndex& iParent = {}) const override;
    int columnCount(const QModelIndex& iParent = {}) const override;
    QVariant data(const QModelIndex& iIndex, int iRole) const override;
    bool setData(const QModelIndex& iIndex, const QVariant& iValue, int iRole) override;
    Qt::ItemFlags flags(const QModelIndex& iIndex) const override;
    QVariant headerData(int iSection, Qt::Orientation iOrientation, int iRole) const override;
    // Sorts the root's children by the client's order of the column (CompareNodes);
    // selection and focus stay with their nodes.
    void sort(int iColumn, Qt::SortOrder iOrder) override;
    Qt::DropActions supportedDropActions() const override;

private:
    IListTreeModelClient* fClient;
    TListTreeNode fRoot;
    QStringList fColumns;
};
