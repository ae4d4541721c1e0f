/*
 * Matches the gap rows under the root to its item rows in two passes. The forward pass reuses the
 * gap row directly before an item or inserts one, then refreshes it; the backward pass removes the
 * gap rows that no item claimed.
 */
#include "gui/framework/ListGapRows.h"

#include "gui/framework/ListTreeModel.h"

#include <unordered_set>

void SyncGapRows(TListTreeModel& iModel, int iKind,
    const std::function<bool(TListTreeNode* iItemNode)>& iHasGap,
    const std::function<void(TListTreeNode* iGapNode)>& iInit)
{
    TListTreeNode* root = iModel.Root();
    auto& children = root->Children;
    // Each existing gap row counts as stale until an item claims it.
    std::unordered_set<TListTreeNode*> stale;
    for (const auto& child : children)
        if (child->Kind == iKind)
            stale.insert(child.get());
    for (int row = 0; row < static_cast<int>(children.size()); ++row) {
        TListTreeNode* node = children[static_cast<std::size_t>(row)].get();
        if (node->Kind != TListTreeNode::kItemNode || !iHasGap(node))
            continue;
        TListTreeNode* before
            = row > 0 ? children[static_cast<std::size_t>(row - 1)].get() : nullptr;
        if (!before || before->Kind != iKind) {
            before = iModel.InsertNodes(root, row, 1).front();
            before->Kind = iKind;
            if (iInit)
                iInit(before);
            // The insertion pushed the item down by one. An item at row 3 is now at 4, so row
            // becomes 4 and the loop goes on at 5 instead of meeting the same item again.
            ++row;
        }
        before->Item = node->Item;
        before->Metadata = node->Metadata;
        stale.erase(before);
        iModel.NodeChanged(before);
    }
    // Going backwards, a removal does not shift the rows still to be checked.
    for (int row = static_cast<int>(children.size()) - 1; row >= 0; --row) {
        TListTreeNode* node = children[static_cast<std::size_t>(row)].get();
        if (node->Kind == iKind && stale.count(node))
            iModel.RemoveNodes(root, row, 1);
    }
}
