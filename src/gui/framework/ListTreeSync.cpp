/*
 * Brings the children of a tree node in line with a list while reusing the nodes of items that
 * remain, so that their selection and focus survive. SyncTreeNodesWithList notes the focus, copies
 * the list under a read scope and picks one of two ways. In a sorted view nodes are matched by
 * item alone and new ones are appended; otherwise a longest common subsequence decides which nodes
 * stay, and the new order is set in one layout change. Nodes that are not item nodes are kept in
 * both. Items are compared by pointer, not by content.
 */
#include "gui/framework/ListTreeSync.h"

#include "gui/framework/ListTreeModel.h"
#include "gui/framework/ListTreeViewIntf.h"

#include "core/ListDiff.h"
#include "core/ListIntf.h"
#include "core/UpdateScope.h"

#include <QItemSelectionModel>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace {

// Removes the children of iParent whose keep mark is false, each run of neighbours at once,
// from the back so that the rows ahead stay valid.
void RemoveUnkept(TListTreeModel* iModel, TListTreeNode* iParent, const std::vector<char>& iKeep)
{
    // With marks 1, 0, 0, 1, 0, row 4 goes first and then rows 1 and 2 in one call.
    for (int i = static_cast<int>(iKeep.size()) - 1; i >= 0; --i) {
        if (iKeep[static_cast<std::size_t>(i)])
            continue;
        int first = i;
        while (first > 0 && !iKeep[static_cast<std::size_t>(first - 1)])
            --first;
        iModel->RemoveNodes(iParent, first, i - first + 1);
        i = first;
    }
}

// Items and Metadata run in parallel: the same position in both describes one list entry.
struct TListContent {
    std::vector<Ref<IInterface>> Items;
    std::vector<Ref<IInterface>> Metadata;
};

TListContent ReadList(IBaseList* iList)
{
    TListContent content;
    // A null list reads as empty, so the item nodes under the parent are all removed.
    const std::int32_t count = iList ? iList->GetCount() : 0;
    content.Items.reserve(static_cast<std::size_t>(count));
    content.Metadata.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        content.Items.push_back(iList->GetListItem(i));
        content.Metadata.push_back(iList->GetListItemMetadata(i));
    }
    return content;
}

// Matches nodes and list entries without regard to position, since a sorted view does not follow
// the list's order. This function does not sort: new nodes go to the end.
void SyncSorted(IListTreeView* iView, TListTreeNode* iParent, TListContent& ioContent)
{
    TListTreeModel* model = iView->TreeModel();
    // A multimap, because an item may be in the list more than once. Each node uses up one entry;
    // what is left has no node yet.
    std::unordered_multimap<IInterface*, std::size_t> remaining;
    for (std::size_t i = 0; i < ioContent.Items.size(); ++i)
        remaining.emplace(ioContent.Items[i].get(), i);
    std::vector<char> keep(iParent->Children.size(), 1);
    for (std::size_t row = 0; row < iParent->Children.size(); ++row) {
        TListTreeNode* node = iParent->Children[row].get();
        if (!iView->IsItemNode(node))
            continue;
        auto found = remaining.find(node->Item.get());
        if (found == remaining.end()) {
            // The row is only marked here. Removing it at once would shift the rows against the
            // marks.
            keep[row] = 0;
            continue;
        }
        iView->SetMetadata(node, ioContent.Metadata[found->second]);
        remaining.erase(found);
    }
    RemoveUnkept(model, iParent, keep);
    std::vector<std::size_t> added;
    // The list is walked again, instead of the map, to add nodes in list order. For the list A, A,
    // B and a tree with one A, one A and the B are left, so two nodes are added.
    for (std::size_t i = 0; i < ioContent.Items.size(); ++i) {
        auto range = remaining.equal_range(ioContent.Items[i].get());
        for (auto it = range.first; it != range.second; ++it)
            if (it->second == i) {
                added.push_back(i);
                break;
            }
    }
    // The nodes enter the tree empty and are filled afterwards, whereas SyncInOrder fills its
    // nodes before the model gets them.
    std::vector<TListTreeNode*> nodes = model->InsertNodes(
        iParent, static_cast<int>(iParent->Children.size()), static_cast<int>(added.size()));
    for (std::size_t k = 0; k < added.size(); ++k)
        iView->InitNodeWithListItem(
            nodes[k], ioContent.Items[added[k]], ioContent.Metadata[added[k]]);
}

// The rows under iParentIndex that the selection holds.
std::vector<char> SelectedRows(
    QItemSelectionModel* iSelection, const QModelIndex& iParentIndex, std::size_t iCount)
{
    std::vector<char> selected(iCount, 0);
    for (const QItemSelectionRange& range : iSelection->selection()) {
        // A range under another parent has the same row numbers but means other nodes.
        if (range.parent() != iParentIndex)
            continue;
        for (int row = std::max(range.top(), 0);
             row <= range.bottom() && row < static_cast<int>(iCount); ++row)
            selected[static_cast<std::size_t>(row)] = 1;
    }
    return selected;
}

// Makes the item nodes follow the list's order exactly. An item that moved against the others
// loses its node and gets a new one, so selection and focus are carried over by item, not by node.
void SyncInOrder(IListTreeView* iView, TListTreeNode* iParent, TListContent& ioContent,
    const QModelIndex& iParentIndex, TListTreeNode* iFocusedNode,
    const Ref<IInterface>& iFocusedItem)
{
    TListTreeModel* model = iView->TreeModel();
    QItemSelectionModel* selection = iView->TreeSelection();
    auto& children = iParent->Children;
    // The selection is read before any change, while its rows still match the children.
    const std::vector<char> selectedRows = SelectedRows(selection, iParentIndex, children.size());

    std::vector<IInterface*> treeItems;
    std::unordered_set<IInterface*> selectedItems;
    for (std::size_t row = 0; row < children.size(); ++row) {
        TListTreeNode* node = children[row].get();
        if (!iView->IsItemNode(node))
            continue;
        treeItems.push_back(node->Item.get());
        if (selectedRows[row])
            selectedItems.insert(node->Item.get());
    }
    std::vector<IInterface*> listItems;
    listItems.reserve(ioContent.Items.size());
    for (const Ref<IInterface>& item : ioContent.Items)
        listItems.push_back(item.get());
    // For the tree A, B, C and the list B, C, A the common part is B, C: both nodes stay, the node
    // of A goes and a new one is made at the end.
    const std::vector<IInterface*> common = ListDiffLCS(treeItems, listItems);
    if (common.size() == treeItems.size() && common.size() == listItems.size()) {
        // Nothing to add or remove: only the metadata may have changed.
        std::size_t i = 0;
        for (const auto& child : children)
            if (iView->IsItemNode(child.get()))
                iView->SetMetadata(child.get(), ioContent.Metadata[i++]);
        return;
    }

    // The nodes of the common subsequence stay; so do nodes of other kinds.
    std::vector<char> keep(children.size(), 1);
    // Nodes and common run in the same order, so one forward pass finds the node for each common
    // entry.
    std::size_t next = 0;
    // Stays -1 when the focus is not on a direct child of iParent; the focus is then left alone.
    int focusedRow = -1;
    for (std::size_t row = 0; row < children.size(); ++row) {
        TListTreeNode* node = children[row].get();
        if (node == iFocusedNode)
            focusedRow = static_cast<int>(row);
        if (!iView->IsItemNode(node))
            continue;
        if (next < common.size() && node->Item.get() == common[next])
            ++next;
        else
            keep[row] = 0;
    }
    // A focused node that goes hands the focus to the next node that stays, else to the
    // previous one.
    bool focusMoved = false;
    TListTreeNode* newFocus = nullptr;
    if (focusedRow >= 0 && !keep[static_cast<std::size_t>(focusedRow)]) {
        focusMoved = true;
        for (std::size_t row = static_cast<std::size_t>(focusedRow) + 1;
             row < children.size() && !newFocus; ++row)
            if (keep[row])
                newFocus = children[row].get();
        for (int row = focusedRow - 1; row >= 0 && !newFocus; --row)
            if (keep[static_cast<std::size_t>(row)])
                newFocus = children[static_cast<std::size_t>(row)].get();
    }

    // The new order: a node for every list item not kept, before the kept node that
    // follows it in the list. The kept item nodes are the common subsequence in order, so
    // each is met in the list at or after the cursor.
    std::vector<TListTreeNode*> order;
    order.reserve(listItems.size() + children.size());
    std::vector<std::unique_ptr<TListTreeNode>> created;
    std::vector<int> newRows;
    TListTreeNode* focusTarget = nullptr;
    std::size_t cursor = 0;
    auto addNew = [&](std::size_t iIndex) {
        created.push_back(std::make_unique<TListTreeNode>());
        TListTreeNode* node = created.back().get();
        iView->InitNodeWithListItem(node, ioContent.Items[iIndex], ioContent.Metadata[iIndex]);
        IInterface* item = listItems[iIndex];
        // If the focused item is in the list again under a new node, the first such node takes the
        // focus back.
        const bool focused = focusMoved && !focusTarget && item == iFocusedItem.get();
        if (focused)
            focusTarget = node;
        // The size before the append is the node's final row, as order holds the complete new set
        // of children. In the example above, B and C take rows 0 and 1 and the new A gets row 2.
        if (focused || selectedItems.count(item))
            newRows.push_back(static_cast<int>(order.size()));
        order.push_back(node);
    };
    for (std::size_t row = 0; row < children.size(); ++row) {
        TListTreeNode* node = children[row].get();
        if (!keep[row])
            continue;
        if (iView->IsItemNode(node)) {
            // List items ahead of the kept node's own item have no node yet and go in before it.
            // Nodes of other kinds skip this and keep their place among the kept ones.
            while (cursor < listItems.size() && listItems[cursor] != node->Item.get())
                addNew(cursor++);
            ++cursor;
        }
        order.push_back(node);
    }
    // What follows the last kept item goes to the end.
    while (cursor < listItems.size())
        addNew(cursor++);
    // After this call children holds the new order: the keep marks and old rows no longer apply,
    // and iFocusedNode may have been freed.
    model->SetChildren(iParent, order, std::move(created));

    if (focusMoved)
        selection->setCurrentIndex(
            newFocus ? model->IndexOf(newFocus) : QModelIndex(), QItemSelectionModel::NoUpdate);
    QItemSelection toSelect;
    // Select adds to the selection that survived on kept nodes, and Rows widens each column 0
    // index to the whole row.
    for (int row : newRows) {
        const QModelIndex index = model->index(row, 0, iParentIndex);
        toSelect.select(index, index);
    }
    if (!toSelect.isEmpty())
        selection->select(toSelect, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    if (focusTarget) {
        // This overrides the neighbour chosen above. The node is already among the selected rows,
        // so clearing focusMoved skips the last step.
        selection->setCurrentIndex(model->IndexOf(focusTarget), QItemSelectionModel::NoUpdate);
        focusMoved = false;
    }

    // The item nodes are now the list in order: metadata may have changed on its own.
    std::size_t i = 0;
    for (const auto& child : children)
        if (iView->IsItemNode(child.get()) && i < ioContent.Metadata.size())
            iView->SetMetadata(child.get(), ioContent.Metadata[i++]);

    // The focused item is gone for good, so the neighbour that took the focus is selected too. If
    // no node was left, the current index is invalid.
    if (focusMoved && selection->currentIndex().isValid())
        selection->select(
            selection->currentIndex(), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

} // namespace

void SyncTreeNodesWithList(
    IListTreeView* iView, TListTreeNode* iParent, const Ref<IBaseList>& iList)
{
    TListTreeModel* model = iView->TreeModel();
    QItemSelectionModel* selection = iView->TreeSelection();
    // The focus has to be read before the sync: afterwards its node may no longer exist. The item
    // is held by a reference of its own, so it can still be compared then.
    const QModelIndex current = selection->currentIndex();
    TListTreeNode* focusedNode = current.isValid() ? model->NodeOf(current) : nullptr;
    Ref<IInterface> focusedItem;
    if (focusedNode && iView->IsItemNode(focusedNode))
        focusedItem = iView->GetListItemOfNode(focusedNode);
    // This index stays good during the sync, because only rows below iParent change and not
    // iParent's own row.
    const QModelIndex parentIndex
        = iParent == model->Root() ? QModelIndex() : model->IndexOf(iParent);

    iView->BeginSync();
    try {
        // The read scope lasts through the whole sync, not just the copying, and ends before
        // EndSync, also when an exception leaves the block.
        TReadScope read(iList.get());
        TListContent content = ReadList(iList.get());
        if (iView->IsSorted())
            SyncSorted(iView, iParent, content);
        else
            SyncInOrder(iView, iParent, content, parentIndex, focusedNode, focusedItem);
    } catch (...) {
        // BeginSync needs its EndSync on failure too; the exception then goes on to the caller.
        iView->EndSync();
        throw;
    }
    iView->EndSync();
}
