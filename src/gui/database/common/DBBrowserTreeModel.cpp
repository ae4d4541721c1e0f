#include "gui/database/common/DBBrowserTreeModel.h"

#include "gui/database/common/DBRequestWait.h"

#include "gui/framework/DatabaseIcons.h"

#include "app/LibraryTreeFill.h"

#include "app/DatabaseIntf.h"
#include "playlist/intf/PlaylistIntf.h"

#include "core/Translate.h"

#include <algorithm>

namespace {

using TNode = TDBBrowserTreeModel::TNode;

// The nodes a fill adds, apart from the model, handed over whole.
class TCollector : public IDatabaseTree {
public:
    void* AddNode(void*, const TDatabaseNodeData& iNode) override
    {
        Nodes.push_back(iNode);
        return nullptr;
    }
    std::vector<TDatabaseNodeData> Nodes;
};

TDatabaseIcon IconOf(const TDatabaseNodeData& iData)
{
    switch (iData.NodeType) {
    case dntDatabase:
        return diDatabase;
    case dntFolders:
        return diFolderRoot;
    case dntAttributes:
        return diAttributes;
    case dntStorages:
        return diStorages;
    case dntArtists:
        return diArtists;
    case dntTypes:
        return diTypes;
    case dntAdvertising:
        return diAdvertising;
    case dntEverything:
        return diEverything;
    default:
        return diFolder;
    }
}

} // namespace

TDBBrowserTreeModel::TDBBrowserTreeModel(
    std::unique_ptr<TLibraryTreeFill> iFill, const QString& iCaption, QObject* iParent)
    : QAbstractItemModel(iParent)
    , fFill(std::move(iFill))
{
    auto root = std::make_unique<TNode>();
    root->Data.NodeType = dntDatabase;
    root->Data.Caption = iCaption;
    root->Data.ExpectChildren = true;
    fTop.push_back(std::move(root));
}

TDBBrowserTreeModel::~TDBBrowserTreeModel() = default;

TNode* TDBBrowserTreeModel::NodeOf(const QModelIndex& iIndex) const
{
    return iIndex.isValid() ? static_cast<TNode*>(iIndex.internalPointer()) : nullptr;
}

const std::vector<std::unique_ptr<TNode>>& TDBBrowserTreeModel::ChildrenOf(const TNode* iNode) const
{
    return iNode ? iNode->Children : fTop;
}

QModelIndex TDBBrowserTreeModel::IndexOf(const TNode* iNode) const
{
    if (!iNode)
        return {};
    const auto& siblings = ChildrenOf(iNode->Parent);
    for (int row = 0; row < int(siblings.size()); ++row)
        if (siblings[std::size_t(row)].get() == iNode)
            return createIndex(row, 0, const_cast<TNode*>(iNode));
    return {};
}

void TDBBrowserTreeModel::Fill(const QModelIndex& iIndex)
{
    TNode* node = NodeOf(iIndex);
    if (!node)
        return;
    Clear(iIndex);
    TCollector collector;
    const TDatabaseNodeData parent = node->Data;
    RunRequestOffGuiThread(
        QStringLiteral("DBBrowserFill"), [&] { fFill->Fill(collector, nullptr, parent); });
    if (collector.Nodes.empty()) {
        SetExpectChildren(*node, false);
        return;
    }
    beginInsertRows(iIndex, 0, int(collector.Nodes.size()) - 1);
    for (const TDatabaseNodeData& data : collector.Nodes) {
        auto child = std::make_unique<TNode>();
        child->Data = data;
        child->Parent = node;
        node->Children.push_back(std::move(child));
    }
    endInsertRows();
}

void TDBBrowserTreeModel::Clear(const QModelIndex& iIndex)
{
    TNode* node = NodeOf(iIndex);
    if (!node || node->Children.empty())
        return;
    beginRemoveRows(iIndex, 0, int(node->Children.size()) - 1);
    node->Children.clear();
    endRemoveRows();
}

TNode* TDBBrowserTreeModel::Insert(TNode& iParent, int iRow, const TDatabaseNodeData& iData)
{
    const int row
        = iRow < 0 || iRow > int(iParent.Children.size()) ? int(iParent.Children.size()) : iRow;
    auto child = std::make_unique<TNode>();
    child->Data = iData;
    child->Parent = &iParent;
    TNode* result = child.get();
    beginInsertRows(IndexOf(&iParent), row, row);
    iParent.Children.insert(iParent.Children.begin() + row, std::move(child));
    endInsertRows();
    return result;
}

void TDBBrowserTreeModel::Remove(TNode& iNode)
{
    if (!iNode.Parent)
        return;
    TNode& parent = *iNode.Parent;
    const int row = IndexOf(&iNode).row();
    beginRemoveRows(IndexOf(&parent), row, row);
    parent.Children.erase(parent.Children.begin() + row);
    endRemoveRows();
}

void TDBBrowserTreeModel::Move(TNode& iNode, TNode& iParent, int iRow)
{
    if (!iNode.Parent || Within(&iParent, &iNode))
        return;
    TNode& from = *iNode.Parent;
    const int fromRow = IndexOf(&iNode).row();
    int row = iRow < 0 || iRow > int(iParent.Children.size()) ? int(iParent.Children.size()) : iRow;
    if (&from == &iParent && (row == fromRow || row == fromRow + 1))
        return;
    beginMoveRows(IndexOf(&from), fromRow, fromRow, IndexOf(&iParent), row);
    std::unique_ptr<TNode> node = std::move(from.Children[std::size_t(fromRow)]);
    from.Children.erase(from.Children.begin() + fromRow);
    if (&from == &iParent && row > fromRow)
        --row;
    node->Parent = &iParent;
    iParent.Children.insert(iParent.Children.begin() + row, std::move(node));
    endMoveRows();
}

void TDBBrowserTreeModel::SetExpectChildren(TNode& iNode, bool iValue)
{
    if (iNode.Data.ExpectChildren == iValue)
        return;
    iNode.Data.ExpectChildren = iValue;
    const QModelIndex index = IndexOf(&iNode);
    emit dataChanged(index, index);
}

void TDBBrowserTreeModel::SetCaption(TNode& iNode, const QString& iCaption)
{
    iNode.Data.Caption = iCaption;
    const QModelIndex index = IndexOf(&iNode);
    emit dataChanged(index, index);
}

bool TDBBrowserTreeModel::Within(const TNode* iNode, const TNode* iAncestor)
{
    for (const TNode* node = iNode; node; node = node->Parent)
        if (node == iAncestor)
            return true;
    return false;
}

TNode* TDBBrowserTreeModel::ChildWithData(const TNode& iParent, const QString& iData)
{
    for (const auto& child : iParent.Children)
        if (child->Data.Data == iData)
            return child.get();
    return nullptr;
}

QModelIndex TDBBrowserTreeModel::index(int iRow, int iColumn, const QModelIndex& iParent) const
{
    const auto& children = ChildrenOf(NodeOf(iParent));
    if (iRow < 0 || iRow >= int(children.size()) || iColumn != 0)
        return {};
    return createIndex(iRow, iColumn, children[std::size_t(iRow)].get());
}

QModelIndex TDBBrowserTreeModel::parent(const QModelIndex& iChild) const
{
    const TNode* node = NodeOf(iChild);
    return node ? IndexOf(node->Parent) : QModelIndex();
}

int TDBBrowserTreeModel::rowCount(const QModelIndex& iParent) const
{
    return iParent.column() > 0 ? 0 : int(ChildrenOf(NodeOf(iParent)).size());
}

bool TDBBrowserTreeModel::hasChildren(const QModelIndex& iParent) const
{
    const TNode* node = NodeOf(iParent);
    if (!node)
        return true;
    return !node->Children.empty() || node->Data.ExpectChildren;
}

QVariant TDBBrowserTreeModel::data(const QModelIndex& iIndex, int iRole) const
{
    const TNode* node = NodeOf(iIndex);
    if (!node)
        return {};
    switch (iRole) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::ToolTipRole:
        return node->Data.Caption;
    case Qt::DecorationRole:
        return DatabaseIcon(IconOf(node->Data));
    default:
        return {};
    }
}

bool TDBBrowserTreeModel::setData(const QModelIndex& iIndex, const QVariant& iValue, int iRole)
{
    TNode* node = NodeOf(iIndex);
    if (!node || iRole != Qt::EditRole || !fRename)
        return false;
    const QString caption = iValue.toString();
    if (caption == node->Data.Caption || !fRename(*node, caption))
        return false;
    SetCaption(*node, caption);
    return true;
}

QVariant TDBBrowserTreeModel::headerData(
    int iSection, Qt::Orientation iOrientation, int iRole) const
{
    if (iSection != 0 || iOrientation != Qt::Horizontal || iRole != Qt::DisplayRole)
        return {};
    return _("Item");
}

Qt::ItemFlags TDBBrowserTreeModel::flags(const QModelIndex& iIndex) const
{
    const TNode* node = NodeOf(iIndex);
    if (!node)
        return Qt::ItemIsDropEnabled;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDropEnabled;
    if (node->Data.NodeType == dntFolder)
        result |= Qt::ItemIsDragEnabled | Qt::ItemIsEditable;
    return result;
}
