#include "gui/framework/ConfigObjectListTreeView.h"

#include "core/ConfigObjectIntf.h"

#include <QHeaderView>

TConfigObjectListTreeView::TConfigObjectListTreeView(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance, bool iRuntime)
    : TSerializableListTreeView(iOwner, iInstance)
    , fRuntime(iRuntime)
{
    SetupHeader();
}

void TConfigObjectListTreeView::SetupHeader()
{
    header()->setVisible(false);
}

bool TConfigObjectListTreeView::CanStartDrag()
{
    return SelectedNodes().size() == 1;
}

QString TConfigObjectListTreeView::NodeText(TListTreeNode* iNode, int iColumn)
{
    Ref<IConfigObject> object
        = IsItemNode(iNode) ? Supports<IConfigObject>(iNode->Item) : Ref<IConfigObject>();
    return object && iColumn == 0 ? object->GetCaption() : QString();
}

int TConfigObjectListTreeView::NodeCheckState(TListTreeNode* iNode)
{
    Ref<IConfigObject> object
        = IsItemNode(iNode) ? Supports<IConfigObject>(iNode->Item) : Ref<IConfigObject>();
    if (!object)
        return -1;
    return object->GetEnabled() ? Qt::Checked : Qt::Unchecked;
}

void TConfigObjectListTreeView::SetNodeCheckState(TListTreeNode* iNode, bool iChecked)
{
    if (fReadOnly)
        return;
    if (Ref<IConfigObject> object = Supports<IConfigObject>(iNode->Item))
        object->SetEnabled(iChecked);
}
