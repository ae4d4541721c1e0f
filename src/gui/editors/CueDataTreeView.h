#pragma once

// TCueDataTreeView: the view of an item's marker list: the time of each marker, its kind
// and its parameters, sorted by time and re-sorted after every change. Main thread only.

#include "gui/framework/SerializableListTreeView.h"

class TCueDataTreeView : public TSerializableListTreeView {
    Q_OBJECT
public:
    TCueDataTreeView(QWidget* iOwner, const Ref<IInstanceData>& iInstance);

    // The text of a cell of a marker (column 0 the time, 1 the kind, 2 the parameters).
    static QString CellText(const Ref<IInterface>& iMarker, int iColumn);

protected:
    QString NodeText(TListTreeNode* iNode, int iColumn) override;
};
