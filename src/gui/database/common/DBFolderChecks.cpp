/*
 * Holds the states in a sparse map keyed by node address, where a missing node counts as
 * unchecked. Load and SetChecked both write the wanted state first and then adjust the folders
 * above it. ItemFolders walks the tree instead of the map, whose order follows addresses.
 */
#include "gui/database/common/DBFolderChecks.h"

#include "db/intf/FolderTreeNode.h"

#include <algorithm>
#include <functional>

TDBFolderChecks::TDBFolderChecks(const TDBFolderTreeNode& iRoot)
    : fRoot(iRoot)
{
}

const TDBFolderTreeNode* TDBFolderChecks::Find(const QString& iID) const
{
    const TDBFolderTreeNode* node = nullptr;
    // Refusing the root here keeps it from ever being checked through an ID.
    if (iID.isEmpty() || !fRoot.FindByID(iID, node) || node == &fRoot)
        return nullptr;
    return node;
}

TDBFolderChecks::TState TDBFolderChecks::StateOf(const TDBFolderTreeNode* iNode) const
{
    const auto found = fStates.find(iNode);
    return found == fStates.end() ? csUnchecked : found->second;
}

TDBFolderChecks::TState TDBFolderChecks::State(const QString& iID) const
{
    const TDBFolderTreeNode* node = Find(iID);
    return node ? StateOf(node) : csUnchecked;
}

void TDBFolderChecks::MarkAncestorsMixed(const TDBFolderTreeNode* iNode)
{
    // A checked ancestor stays checked, but the walk goes on past it to the folders above.
    for (const TDBFolderTreeNode* up = iNode->Parent(); up && up != &fRoot; up = up->Parent())
        if (StateOf(up) != csChecked)
            At(up) = csMixed;
}

void TDBFolderChecks::Load(const QStringList& iItemFolders)
{
    fStates.clear();
    bool any = false;
    for (const QString& id : iItemFolders)
        if (const TDBFolderTreeNode* node = Find(id); node) {
            At(node) = csChecked;
            any = true;
        }
    // Also reached when the item has folders but the tree knows none of them.
    if (!any)
        if (const TDBFolderTreeNode* unsorted = Find(TDBFolderTreeNode::kUnsortedID))
            At(unsorted) = csChecked;
    // Collected first, because MarkAncestorsMixed adds entries to the map being walked here.
    std::vector<const TDBFolderTreeNode*> checked;
    for (const auto& [node, state] : fStates)
        if (state == csChecked)
            checked.push_back(node);
    for (const TDBFolderTreeNode* node : checked)
        MarkAncestorsMixed(node);
    fChanged = false;
}

void TDBFolderChecks::SetChecked(const QString& iID, bool iChecked)
{
    const TDBFolderTreeNode* node = Find(iID);
    if (!node)
        return;
    fChanged = true;
    if (iChecked) {
        At(node) = csChecked;
        MarkAncestorsMixed(node);
        return;
    }
    // Must come before the loop, which stops at a checked folder. With A holding B and C, both
    // checked, unchecking B leaves A mixed because of C; unchecking C then finds nothing held in
    // A, so A becomes unchecked and the walk ends at the root.
    At(node) = csUnchecked;
    for (const TDBFolderTreeNode* current = node;
         current && current != &fRoot && StateOf(current) != csChecked;
         current = current->Parent()) {
        const auto& subfolders = current->Subfolders();
        const bool held = std::any_of(subfolders.begin(), subfolders.end(),
            [this](const auto& iSub) { return StateOf(iSub.get()) != csUnchecked; });
        if (held) {
            At(current) = csMixed;
            return;
        }
        At(current) = csUnchecked;
    }
}

QStringList TDBFolderChecks::ItemFolders() const
{
    QStringList result;
    const std::function<void(const TDBFolderTreeNode&)> walk = [&](const TDBFolderTreeNode& iNode) {
        for (const auto& sub : iNode.Subfolders()) {
            if (StateOf(sub.get()) == csChecked && sub->ID() != TDBFolderTreeNode::kUnsortedID)
                result.append(sub->ID());
            walk(*sub);
        }
    };
    walk(fRoot);
    return result;
}
