#pragma once

// TActionListTreeView: the view of an action list, one row per action: its title, or the
// caption of its class while it has none. A row's text is edited in place and becomes the
// action's title. Main thread only.

#include "gui/framework/SerializableListTreeView.h"

class IActionList;

class TActionListTreeView : public TSerializableListTreeView {
    Q_OBJECT
public:
    TActionListTreeView(QWidget* iOwner, const Ref<IInstanceData>& iInstance);
    ~TActionListTreeView() override;

    // The shown list as an action list (none without one).
    const Ref<IActionList>& ActionList() const { return fActionList; }
    // The text of an action's row.
    static QString ActionText(const Ref<IInterface>& iAction);

protected:
    void AssignList(const Ref<IBaseList>& iList) override;
    QString NodeText(TListTreeNode* iNode, int iColumn) override;
    bool NodeEditable(TListTreeNode* iNode, int iColumn) override { return iColumn == 0; }
    bool SetNodeText(TListTreeNode* iNode, int iColumn, const QString& iText) override;

private:
    Ref<IActionList> fActionList;
};
