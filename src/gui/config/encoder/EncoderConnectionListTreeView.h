#pragma once

// TEncoderConnectionListTreeView: the encoder's connections, each with its Enabled box and
// caption ("Server"); in the running program also its state ("Status") and, while it is
// connected, its listener count ("Listeners", right-aligned). The first column takes the
// spare width; the header shows no sort marks. A state change of a connection repaints
// the view. Main thread only.

#include "gui/framework/ConfigObjectListTreeView.h"

class TEncoderConnectionListTreeView : public TConfigObjectListTreeView {
    Q_OBJECT
public:
    TEncoderConnectionListTreeView(
        QWidget* iOwner, const Ref<IInstanceData>& iInstance, bool iRuntime);

protected:
    void SetupHeader() override;
    QString NodeText(TListTreeNode* iNode, int iColumn) override;
    QVariant NodeRoleData(TListTreeNode* iNode, int iColumn, int iRole) override;
    void HandleListMessage(const Ref<IBaseMessage>& iMessage) override;
};
