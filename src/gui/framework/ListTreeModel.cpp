/*
 * Presents a tree of owned nodes as a Qt item model. An index stores the parent node as its
 * internal pointer and finds the node itself by row, so an index must not outlive its parent node,
 * and going from a node to its index means scanning its siblings. Changes to the children are
 * enclosed in Qt's begin and end calls or layout signals, which lets views and persistent indexes
 * follow. Texts, check states and sort order come from the client at the moment they are needed.
 */
#include "gui/framework/ListTreeModel.h"

#include "core/StringsAdapter.h"

#include <algorithm>
#include <unordered_map>

TListTreeModel::TListTreeModel(IListTreeModelClient* iClient, QObject* iParent)
    : QAbstractItemModel(iParent)
    , fClient(iClient)
    , fColumns { QString() }
{
}

TListTreeModel::~TListTreeModel() = default;

void TListTreeModel::SetColumns(const QStringList& iCaptions)
{
    // A reset makes views drop selection and focus although the nodes stay. An empty caption list
    // still leaves one blank column, because without a column no index could be made.
    beginResetModel();
    fColumns = iCaptions.isEmpty() ? QStringList { QString() } : iCaptions;
    endResetModel();
}

TListTreeNode* TListTreeModel::NodeOf(const QModelIndex& iIndex) const
{
    if (!iIndex.isValid())
        return const_cast<TListTreeNode*>(&fRoot);
    // The pointer is the parent, not the node. A row beyond its present children, as in an index
    // kept across a removal, gives null, so callers have to check the result.
    TListTreeNode* parentNode = static_cast<TListTreeNode*>(iIndex.internalPointer());
    if (iIndex.row() < 0 || iIndex.row() >= static_cast<int>(parentNode->Children.size()))
        return nullptr;
    return parentNode->Children[static_cast<std::size_t>(iIndex.row())].get();
}

int TListTreeModel::RowOf(TListTreeNode* iNode) const
{
    // The root and a node not yet placed under a parent have no row.
    if (!iNode || !iNode->Parent)
        return -1;
    const auto& siblings = iNode->Parent->Children;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == iNode)
            return static_cast<int>(i);
    return -1;
}

QModelIndex TListTreeModel::IndexOf(TListTreeNode* iNode, int iColumn) const
{
    const int row = RowOf(iNode);
    if (row < 0)
        return {};
    // The internal pointer has to be the parent here as well, or NodeOf and parent would misread
    // the index.
    return createIndex(row, iColumn, iNode->Parent);
}

std::vector<TListTreeNode*> TListTreeModel::InsertNodes(
    TListTreeNode* iParent, int iRow, int iCount)
{
    std::vector<TListTreeNode*> result;
    if (iCount <= 0)
        return result;
    // A row past the end appends: row 9 with 4 children becomes 4.
    iRow = std::clamp(iRow, 0, static_cast<int>(iParent->Children.size()));
    // Qt wants the inclusive last row, and wants the call before the children change: 3 nodes at
    // row 2 are announced as 2 to 4.
    beginInsertRows(iParent == &fRoot ? QModelIndex() : IndexOf(iParent), iRow, iRow + iCount - 1);
    std::vector<std::unique_ptr<TListTreeNode>> nodes;
    nodes.reserve(static_cast<std::size_t>(iCount));
    for (int i = 0; i < iCount; ++i) {
        nodes.push_back(std::make_unique<TListTreeNode>());
        nodes.back()->Parent = iParent;
        // These pointers stay good after the move below, since only the owning pointers move and
        // not the nodes.
        result.push_back(nodes.back().get());
    }
    iParent->Children.insert(iParent->Children.begin() + iRow,
        std::make_move_iterator(nodes.begin()), std::make_move_iterator(nodes.end()));
    endInsertRows();
    return result;
}

void TListTreeModel::RemoveNodes(TListTreeNode* iParent, int iRow, int iCount)
{
    // The run must lie within the children of iParent; unlike in InsertNodes, the row is not
    // clamped.
    if (iCount <= 0)
        return;
    beginRemoveRows(iParent == &fRoot ? QModelIndex() : IndexOf(iParent), iRow, iRow + iCount - 1);
    // The nodes go after the view has let go of them: their items may be released here.
    std::vector<std::unique_ptr<TListTreeNode>> removed(
        std::make_move_iterator(iParent->Children.begin() + iRow),
        std::make_move_iterator(iParent->Children.begin() + iRow + iCount));
    iParent->Children.erase(
        iParent->Children.begin() + iRow, iParent->Children.begin() + iRow + iCount);
    endRemoveRows();
}

void TListTreeModel::SetChildren(TListTreeNode* iParent, const std::vector<TListTreeNode*>& iOrder,
    std::vector<std::unique_ptr<TListTreeNode>> iNew)
{
    // The root's children are the whole model: no parents named.
    QList<QPersistentModelIndex> parents;
    if (iParent != &fRoot)
        parents.append(QPersistentModelIndex(IndexOf(iParent)));
    // Views turn the selection and other positions they remember into persistent indexes on this
    // signal, so the list of those indexes is read only after it.
    emit layoutAboutToBeChanged(parents);
    const QModelIndexList before = persistentIndexList();
    // Indexes are turned into nodes while the rows still match the children; once the children are
    // rearranged, the same row would name another node.
    std::vector<TListTreeNode*> nodesBefore;
    nodesBefore.reserve(static_cast<std::size_t>(before.size()));
    for (const QModelIndex& index : before)
        nodesBefore.push_back(NodeOf(index));

    // Old and new nodes pass into one map. The loop over iOrder takes out those that stay, and
    // what remains in the map is freed at the end.
    std::unordered_map<TListTreeNode*, std::unique_ptr<TListTreeNode>> owned;
    owned.reserve(iParent->Children.size() + iNew.size());
    for (auto& child : iParent->Children)
        owned.emplace(child.get(), std::move(child));
    for (auto& node : iNew) {
        node->Parent = iParent;
        owned.emplace(node.get(), std::move(node));
    }
    iParent->Children.clear();
    iParent->Children.reserve(iOrder.size());
    std::unordered_map<TListTreeNode*, int> rows;
    rows.reserve(iOrder.size());
    for (TListTreeNode* node : iOrder) {
        auto found = owned.find(node);
        // A pointer that is neither an old child nor a new node is skipped, and so is a repeated
        // one, whose owner has already been moved out. Rows are therefore counted from the
        // children actually placed, not from iOrder.
        if (found == owned.end() || !found->second)
            continue;
        rows.emplace(node, static_cast<int>(iParent->Children.size()));
        iParent->Children.push_back(std::move(found->second));
    }

    QModelIndexList after;
    after.reserve(before.size());
    for (std::size_t i = 0; i < nodesBefore.size(); ++i) {
        TListTreeNode* node = nodesBefore[i];
        const int column = before[static_cast<int>(i)].column();
        // The child of iParent on the node's way up decides whether the node is still there.
        TListTreeNode* top = node;
        while (top && top->Parent && top->Parent != iParent)
            top = top->Parent;
        // A node outside the subtree of iParent is not affected by the change and keeps its place.
        if (!node || !top || top->Parent != iParent) {
            after.append(node ? IndexOf(node, column) : QModelIndex());
            continue;
        }
        // With children A, B, C and the order C, A, an index on C moves from row 2 to 0 and one on
        // A from 0 to 1, while one on B or on anything below B becomes invalid. A node below C
        // keeps its row, as its own parent has not changed.
        auto row = rows.find(top);
        if (row == rows.end())
            after.append(QModelIndex());
        else if (top == node)
            after.append(createIndex(row->second, column, iParent));
        else
            after.append(IndexOf(node, column));
    }
    // Both lists run in parallel, so each old index needs exactly one entry in after, even if it
    // is an invalid one. The exchange has to come before layoutChanged, when views use their
    // indexes again.
    changePersistentIndexList(before, after);
    emit layoutChanged(parents);
    // The nodes left out go last, once nothing refers to them.
    owned.clear();
}

void TListTreeModel::Clear()
{
    // Node pointers obtained earlier are dead after this; the root and the columns stay.
    beginResetModel();
    fRoot.Children.clear();
    endResetModel();
}

void TListTreeModel::NodeChanged(TListTreeNode* iNode)
{
    // The root and nodes outside the tree have no index and are ignored. The repaint reaches one
    // level down: grandchildren are not reported.
    const QModelIndex first = IndexOf(iNode, 0);
    if (!first.isValid())
        return;
    emit dataChanged(first, IndexOf(iNode, columnCount() - 1));
    if (!iNode->Children.empty())
        emit dataChanged(index(0, 0, first),
            index(static_cast<int>(iNode->Children.size()) - 1, columnCount() - 1, first));
}

QModelIndex TListTreeModel::index(int iRow, int iColumn, const QModelIndex& iParent) const
{
    TListTreeNode* parentNode = NodeOf(iParent);
    if (!parentNode || iRow < 0 || iRow >= static_cast<int>(parentNode->Children.size())
        || iColumn < 0 || iColumn >= columnCount())
        return {};
    return createIndex(iRow, iColumn, parentNode);
}

QModelIndex TListTreeModel::parent(const QModelIndex& iIndex) const
{
    if (!iIndex.isValid())
        return {};
    TListTreeNode* parentNode = static_cast<TListTreeNode*>(iIndex.internalPointer());
    if (parentNode == &fRoot)
        return {};
    // The result is in column 0, the column under which rowCount reports children.
    return IndexOf(parentNode);
}

int TListTreeModel::rowCount(const QModelIndex& iParent) const
{
    // By Qt's convention only the first column has children; otherwise each cell of a row would
    // seem to carry the same subtree.
    if (iParent.column() > 0)
        return 0;
    TListTreeNode* node = NodeOf(iParent);
    return node ? static_cast<int>(node->Children.size()) : 0;
}

int TListTreeModel::columnCount(const QModelIndex&) const
{
    return static_cast<int>(fColumns.size());
}

QVariant TListTreeModel::data(const QModelIndex& iIndex, int iRole) const
{
    TListTreeNode* node = iIndex.isValid() ? NodeOf(iIndex) : nullptr;
    if (!node)
        return {};
    if (iRole == Qt::DisplayRole || iRole == Qt::ToolTipRole || iRole == Qt::EditRole)
        return fClient->NodeText(node, iIndex.column());
    // A node without a check box falls through to NodeRoleData, which may still answer for this
    // role.
    if (iRole == Qt::CheckStateRole && iIndex.column() == 0) {
        const int state = fClient->NodeCheckState(node);
        if (state >= 0)
            return static_cast<Qt::CheckState>(state);
    }
    return fClient->NodeRoleData(node, iIndex.column(), iRole);
}

bool TListTreeModel::setData(const QModelIndex& iIndex, const QVariant& iValue, int iRole)
{
    TListTreeNode* node = iIndex.isValid() ? NodeOf(iIndex) : nullptr;
    // A cell refused by NodeEditable is not changed by an edit: the role then fails the check
    // state test below and the result is false.
    if (node && iRole == Qt::EditRole && fClient->NodeEditable(node, iIndex.column())) {
        if (!fClient->SetNodeText(node, iIndex.column(), iValue.toString()))
            return false;
        NodeChanged(node);
        return true;
    }
    if (!node || iRole != Qt::CheckStateRole || fClient->NodeCheckState(node) < 0)
        return false;
    // Any value other than Qt::Checked, a partial check included, clears the box.
    fClient->SetNodeCheckState(node, iValue.toInt() == Qt::Checked);
    NodeChanged(node);
    return true;
}

Qt::ItemFlags TListTreeModel::flags(const QModelIndex& iIndex) const
{
    // The invalid index stands for the empty area of the view, which accepts drops.
    if (!iIndex.isValid())
        return Qt::ItemIsDropEnabled;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled
        | Qt::ItemIsDropEnabled | Qt::ItemNeverHasChildren;
    TListTreeNode* node = NodeOf(iIndex);
    // The flag tells views that they need not look for children, so it has to go as soon as the
    // node has some.
    if (node && !node->Children.empty())
        result &= ~Qt::ItemNeverHasChildren;
    if (node && iIndex.column() == 0 && fClient->NodeCheckState(node) >= 0)
        result |= Qt::ItemIsUserCheckable;
    if (node && fClient->NodeEditable(node, iIndex.column()))
        result |= Qt::ItemIsEditable;
    return result;
}

QVariant TListTreeModel::headerData(int iSection, Qt::Orientation iOrientation, int iRole) const
{
    if (iOrientation == Qt::Horizontal && iRole == Qt::DisplayRole && iSection >= 0
        && iSection < columnCount())
        return fColumns[iSection];
    return {};
}

int IListTreeModelClient::CompareNodes(TListTreeNode* iA, TListTreeNode* iB, int iColumn)
{
    return CompareTextNatural(NodeText(iA, iColumn), NodeText(iB, iColumn));
}

void TListTreeModel::sort(int iColumn, Qt::SortOrder iOrder)
{
    if (iColumn < 0 || iColumn >= columnCount())
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<TListTreeNode*> nodesBefore;
    for (const QModelIndex& index : before)
        nodesBefore.push_back(NodeOf(index));
    // Only the top level is sorted. Equal nodes keep their order in both directions: descending
    // tests for a positive result instead of negating the ascending test, which would call equal
    // nodes smaller than each other and break the sort's requirements.
    std::stable_sort(fRoot.Children.begin(), fRoot.Children.end(),
        [this, iColumn, iOrder](const auto& iA, const auto& iB) {
            const int order = fClient->CompareNodes(iA.get(), iB.get(), iColumn);
            return iOrder == Qt::AscendingOrder ? order < 0 : order > 0;
        });
    QModelIndexList after;
    // IndexOf searches the sorted children, so each remembered node is found at its new row.
    for (std::size_t i = 0; i < nodesBefore.size(); ++i)
        after.append(nodesBefore[i] ? IndexOf(nodesBefore[i], before[static_cast<int>(i)].column())
                                    : QModelIndex());
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

Qt::DropActions TListTreeModel::supportedDropActions() const
{
    return Qt::MoveAction | Qt::CopyAction;
}
