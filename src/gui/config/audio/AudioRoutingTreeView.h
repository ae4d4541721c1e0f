#pragma once

// TAudioRoutingTreeView: a tree control over one routing (TAudioRoutingTree): the nodes
// by path in the first column, the device each resolves to in the second, in italic grey
// while the node follows its default. The second column's icon warns of an assigned
// device that is gone (invalid) or found only by its old name (fuzzy); an expanded group
// shows none, a collapsed one the worst mark below it. A double click on a node's device
// calls OnSelectDevice. Main thread only.

#include "gui/config/audio/AudioRoutingTree.h"

#include <QTreeWidget>

#include <functional>

class TAudioRoutingTreeView : public QTreeWidget {
    Q_OBJECT
public:
    TAudioRoutingTreeView(QWidget* iOwner, const Ref<IAudioRouting>& iRouting);

    TAudioRoutingTree& Tree() { return fTree; }
    void ReloadTree();
    void ReloadResolveResults();
    // False without a focused node or when it carries no routing node.
    bool GetFocusedRoutingNode(TAudioRoutingNode& oNode) const;
    QString GetFocusedRoutingNodeID() const;
    // The view's item of a tree node, or null.
    QTreeWidgetItem* ItemOf(const TAudioRoutingTreeNode* iNode) const;

    std::function<void()> OnSelectDevice;

protected:
    void mouseDoubleClickEvent(QMouseEvent* iEvent) override;
    void changeEvent(QEvent* iEvent) override;

private:
    const TAudioRoutingTreeNode* NodeOf(const QTreeWidgetItem* iItem) const;
    void Paint(QTreeWidgetItem* iItem);

    TAudioRoutingTree fTree;
};
