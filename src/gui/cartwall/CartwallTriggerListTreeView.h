#pragma once

// TCartwallTriggerListTreeView: the view of a cart's trigger list: the condition, the
// primary action ("* " in front when the trigger has additional actions) and the other
// cart's caption, looked up on the cart's page of the edit context ("?" without one;
// empty for the actions that need no other cart). Main thread only.

#include "gui/framework/SerializableListTreeView.h"

struct TCartwallConfigData;
class ICartwallTrigger;

class TCartwallTriggerListTreeView : public TSerializableListTreeView {
    Q_OBJECT
public:
    TCartwallTriggerListTreeView(QWidget* iOwner, const Ref<IInstanceData>& iInstance);

    void SetConfigData(const TCartwallConfigData* iData) { fConfigData = iData; }
    // The text of the trigger in the column.
    static QString TriggerText(
        const Ref<ICartwallTrigger>& iTrigger, int iColumn, const TCartwallConfigData* iData);

protected:
    QString NodeText(TListTreeNode* iNode, int iColumn) override;

private:
    const TCartwallConfigData* fConfigData = nullptr;
};
