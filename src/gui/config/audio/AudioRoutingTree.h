#pragma once

// TAudioRoutingTree: the tree the audio routing page shows for one routing, without
// widgets. Nodes are placed by their readable path ("Players\Player 1"), sorted by
// priority and then sequence; a path component that is already there (exact comparison)
// is shared, so "A\B" and "A" make one node A that carries a routing node and has the
// child B, and a second routing node of the same path replaces the first. Reload
// re-resolves every node: a node is marked invalid when its assigned device is gone and
// fuzzy when its own assignment was found only through the device history; each mark
// rises to every node above it, so a collapsed group shows the worst mark below it.
// Main thread only.

#include "audio/intf/AudioRoutingIntf.h"

#include <memory>
#include <vector>

struct TAudioRoutingTreeNode {
    bool HasNode = false;
    TAudioRoutingNode Node;
    QString Caption;
    TAudioRoutingResolveResult ResolveResult;
    bool InvalidMark = false;
    bool FuzzyMark = false;
    std::vector<std::unique_ptr<TAudioRoutingTreeNode>> Children;

    // The device column: the resolved device's caption for a node, else empty.
    QString DeviceText() const;
};

class TAudioRoutingTree {
public:
    explicit TAudioRoutingTree(const Ref<IAudioRouting>& iRouting);

    const Ref<IAudioRouting>& Routing() const { return fRouting; }
    const std::vector<std::unique_ptr<TAudioRoutingTreeNode>>& Roots() const { return fRoots; }
    bool HasInvalidNodes() const { return fHasInvalidNodes; }
    bool HasFuzzyNodes() const { return fHasFuzzyNodes; }

    // Rebuilds the nodes from the routing, then ReloadResolveResults.
    void ReloadTree();
    void ReloadResolveResults();
    // The node at the path of captions, or null.
    const TAudioRoutingTreeNode* Find(const QStringList& iCaptions) const;

private:
    Ref<IAudioRouting> fRouting;
    std::vector<std::unique_ptr<TAudioRoutingTreeNode>> fRoots;
    bool fHasInvalidNodes = false;
    bool fHasFuzzyNodes = false;
};
