#pragma once

// TConfigObjectListTreeView: the view of a list of configuration objects: one check box
// per object (its Enabled flag) and its caption, no header. An item-change report repaints the
// node, which reads the check box from Enabled again. A drag starts only with one node selected,
// and only drags inside the view are taken. A drop above a node puts the object before it, below a
// node after it. The runtime flag says whether the list is that of the running system. Main thread
// only.

#include "gui/framework/SerializableListTreeView.h"

class TConfigObjectListTreeView : public TSerializableListTreeView {
    Q_OBJECT
public:
    TConfigObjectListTreeView(QWidget* iOwner, const Ref<IInstanceData>& iInstance, bool iRuntime);

    bool Runtime() const { return fRuntime; }

protected:
    // Hides the header.
    virtual void SetupHeader();
    bool CanStartDrag() override;
    bool AcceptsForeignDrops() override { return false; }
    QString NodeText(TListTreeNode* iNode, int iColumn) override;
    int NodeCheckState(TListTreeNode* iNode) override;
    void SetNodeCheckState(TListTreeNode* iNode, bool iChecked) override;

    bool fRuntime;
};
