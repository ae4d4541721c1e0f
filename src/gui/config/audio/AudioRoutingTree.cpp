/*
 * Turns a routing's flat node list into a tree and computes the marks that rise through it.
 * ReloadTree sorts the nodes, splits their paths, creates the levels and ends with
 * ReloadResolveResults. The latter can also run alone after an assignment has changed: it keeps
 * the node objects, so pointers to them stay valid, whereas ReloadTree frees them all.
 */
#include "gui/config/audio/AudioRoutingTree.h"

#include "core/Exception.h"

#include <algorithm>

namespace {

using TNodes = std::vector<std::unique_ptr<TAudioRoutingTreeNode>>;

// A new child goes to the end, so siblings stand in the order in which the sorted list first names
// them. The returned pointer survives later growth of the vector, which moves only the
// unique_ptrs.
TAudioRoutingTreeNode* ChildOf(TNodes& ioChildren, const QString& iCaption)
{
    for (const auto& child : ioChildren)
        if (child->Caption == iCaption)
            return child.get();
    ioChildren.push_back(std::make_unique<TAudioRoutingTreeNode>());
    ioChildren.back()->Caption = iCaption;
    return ioChildren.back().get();
}

// Resolves the node and those below it; the marks it returns are OR-ed into its parent's.
void Resolve(IAudioRouting& iRouting, TAudioRoutingTreeNode& ioNode)
{
    ioNode.InvalidMark = false;
    ioNode.FuzzyMark = false;
    if (ioNode.HasNode) {
        try {
            ioNode.ResolveResult = iRouting.Resolve(ioNode.Node.NodeID);
        } catch (const Exception&) {
            // A default node missing from the table: shown as a node without a device.
            ioNode.ResolveResult = TAudioRoutingResolveResult();
            ioNode.ResolveResult.IsInvalid = true;
        }
        ioNode.InvalidMark = ioNode.ResolveResult.IsInvalid;
        // An inherited fuzzy result is not marked, since there is no assignment of the node's own
        // to repair.
        ioNode.FuzzyMark
            = ioNode.ResolveResult.DeviceLookupResult.Fuzzy && !ioNode.ResolveResult.IsInherited;
    }
    for (const auto& child : ioNode.Children) {
        Resolve(iRouting, *child);
        ioNode.InvalidMark = ioNode.InvalidMark || child->InvalidMark;
        ioNode.FuzzyMark = ioNode.FuzzyMark || child->FuzzyMark;
    }
}

} // namespace

QString TAudioRoutingTreeNode::DeviceText() const
{
    return HasNode ? ResolveResult.DeviceLookupResult.DeviceCaption : QString();
}

TAudioRoutingTree::TAudioRoutingTree(const Ref<IAudioRouting>& iRouting)
    : fRouting(iRouting)
{
    ReloadTree();
}

void TAudioRoutingTree::ReloadTree()
{
    TAudioRoutingNodeArray nodes = fRouting->GetNodes();
    // Nodes with equal priority and sequence keep the order of GetNodes, which also settles which
    // of two nodes with the same path is placed last and stays.
    std::stable_sort(
        nodes.begin(), nodes.end(), [](const TAudioRoutingNode& a, const TAudioRoutingNode& b) {
            if (a.Priority != b.Priority)
                return a.Priority < b.Priority;
            return a.Sequence < b.Sequence;
        });
    fRoots.clear();
    for (const TAudioRoutingNode& node : nodes) {
        TNodes* level = &fRoots;
        TAudioRoutingTreeNode* place = nullptr;
        QString rest = node.ReadablePath;
        // "Players\Player 1" takes two rounds: head "Players" with rest "Player 1", then head
        // "Player 1" with an empty rest. An empty path still takes one round and yields a root
        // with an empty caption.
        do {
            const qsizetype split = rest.indexOf(QLatin1Char('\\'));
            const QString head = split < 0 ? rest : rest.left(split);
            rest = split < 0 ? QString() : rest.mid(split + 1);
            place = ChildOf(*level, head);
            level = &place->Children;
        } while (!rest.isEmpty());
        // Nodes created only as a step of a longer path never get here and keep HasNode false, so
        // they are not resolved themselves.
        place->HasNode = true;
        place->Node = node;
    }
    ReloadResolveResults();
}

void TAudioRoutingTree::ReloadResolveResults()
{
    fHasInvalidNodes = false;
    fHasFuzzyNodes = false;
    for (const auto& root : fRoots) {
        Resolve(*fRouting, *root);
        fHasInvalidNodes = fHasInvalidNodes || root->InvalidMark;
        fHasFuzzyNodes = fHasFuzzyNodes || root->FuzzyMark;
    }
}

// An empty list of captions gives null, not a root.
const TAudioRoutingTreeNode* TAudioRoutingTree::Find(const QStringList& iCaptions) const
{
    const TNodes* level = &fRoots;
    const TAudioRoutingTreeNode* found = nullptr;
    for (const QString& caption : iCaptions) {
        found = nullptr;
        for (const auto& node : *level)
            if (node->Caption == caption)
                found = node.get();
        if (!found)
            return nullptr;
        level = &found->Children;
    }
    return found;
}
