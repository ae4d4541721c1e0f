#pragma once

// TDBBrowserTreeModel: the nodes of the library browser: the database's root, and below
// it what the library's tree fill (TLibraryTreeFill, app/LibraryTreeFill.h) finds for each
// node as it is filled. Nothing is asked before a node is filled (lazily, when it is
// expanded); a node that expects children shows an expander until then. One column,
// "Item", with the node's icon. Folder captions are editable where the view allows it.
// Main thread only; the fill's requests run off it (DBRequestWait.h).

#include "db/intf/DatabaseTreeIntf.h"

#include "core/Interface.h"

#include <QAbstractItemModel>

#include <functional>
#include <memory>
#include <vector>

class TLibraryTreeFill;

class TDBBrowserTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    struct TNode {
        TDatabaseNodeData Data;
        TNode* Parent = nullptr;
        std::vector<std::unique_ptr<TNode>> Children;
    };
    // Folder renames: answers whether the new caption may be stored (and stored it).
    using TRename = std::function<bool(TNode& ioNode, const QString& iCaption)>;

    TDBBrowserTreeModel(
        std::unique_ptr<TLibraryTreeFill> iFill, const QString& iCaption, QObject* iParent);
    ~TDBBrowserTreeModel() override;

    void SetRename(TRename iRename) { fRename = std::move(iRename); }

    TNode& Root() { return *fTop.front(); }
    TNode* NodeOf(const QModelIndex& iIndex) const;
    QModelIndex IndexOf(const TNode* iNode) const;

    // The node's children as the fill finds them now (earlier ones dropped). Request
    // errors reach the caller, the node then without children.
    void Fill(const QModelIndex& iIndex);
    // Drops the node's children; it expects children again.
    void Clear(const QModelIndex& iIndex);
    // iNode at iRow of iParent's children (-1: last); the node is iParent's then.
    TNode* Insert(TNode& iParent, int iRow, const TDatabaseNodeData& iData);
    void Remove(TNode& iNode);
    // iNode moved to iRow of iParent's children (-1: last).
    void Move(TNode& iNode, TNode& iParent, int iRow);
    void SetExpectChildren(TNode& iNode, bool iValue);
    void SetCaption(TNode& iNode, const QString& iCaption);
    // Whether iNode lies within iAncestor's subtree (iAncestor itself included).
    static bool Within(const TNode* iNode, const TNode* iAncestor);
    // The first child of iParent whose Data is iData; null for none.
    static TNode* ChildWithData(const TNode& iParent, const QString& iData);

    // QAbstractItemModel
    QModelIndex index(int iRow, int iColumn, const QModelIndex& iParent = {}) const override;
    QModelIndex parent(const QModelIndex& iChild) const override;
    int rowCount(const QModelIndex& iParent = {}) const override;
    int columnCount(const QModelIndex& = {}) const override { return 1; }
    bool hasChildren(const QModelIndex& iParent = {}) const override;
    QVariant data(const QModelIndex& iIndex, int iRole) const override;
    bool setData(const QModelIndex& iIndex, const QVariant& iValue, int iRole) override;
    QVariant headerData(int iSection, Qt::Orientation iOrientation, int iRole) const override;
    Qt::ItemFlags flags(const QModelIndex& iIndex) const override;
    Qt::DropActions supportedDropActions() const override
    {
        return Qt::CopyAction | Qt::MoveAction;
    }

private:
    const std::vector<std::unique_ptr<TNode>>& ChildrenOf(const TNode* iNode) const;

    std::unique_ptr<TLibraryTreeFill> fFill;
    // The top level: the database's root alone.
    std::vector<std::unique_ptr<TNode>> fTop;
    TRename fRename;
};
