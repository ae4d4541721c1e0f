#pragma once

// TStandardAttributesTreeView: the view of a standard attribute list: the name of each
// attribute and the kind of its edit control, in list order. Main thread only.

#include "gui/framework/SerializableListTreeView.h"

class TStandardAttributesTreeView : public TSerializableListTreeView {
    Q_OBJECT
public:
    TStandardAttributesTreeView(QWidget* iOwner, const Ref<IInstanceData>& iInstance);

protected:
    QString NodeText(TListTreeNode* iNode, int iColumn) override;
};
