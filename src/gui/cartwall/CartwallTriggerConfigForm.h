#pragma once

// TCartwallTriggerConfigForm: the "Edit Trigger" dialog: the condition, the primary
// action, the other cart of the page it acts on (never the cart being edited; disabled
// for the actions that need none, keeping its choice; a trigger whose other cart left
// the page shows none until the action is changed) and the additional actions. The
// additional actions are edited on a copy that OK hands to the trigger; until the
// action-list editor of the configuration program exists the copy is shown as a list of
// the actions' captions. Main thread only.

#include "gui/framework/BaseConfigForm.h"

class IActionList;
class TEditActionListForm;
class ICartwallItemList;
class QComboBox;
class QGroupBox;

class TCartwallTriggerConfigForm : public TBaseConfigForm {
    Q_OBJECT
public:
    // Supports ICartwallTrigger; the edit context is a TCartwallConfigData (or none).
    static const TConfigFormClass& Class();

    TCartwallTriggerConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext);
    ~TCartwallTriggerConfigForm() override;

    QGroupBox* gbCondition;
    QComboBox* cbCondition;
    QGroupBox* gbAction;
    QComboBox* cbAction;
    QGroupBox* gbOtherItem;
    QComboBox* cbOtherItem;
    QGroupBox* gbAdditionalActions;
    TEditActionListForm* edAdditionalActions;
    const Ref<IActionList>& AdditionalActions() const { return fActions; }

protected:
    void FormCreate() override;
    void DoLoad() override;
    void DoSave() override;

private:
    // The other-cart box follows the action: disabled for the actions that need no other
    // cart; else enabled, with iChooseFirst its first entry chosen when none is.
    void UpdateOtherItem(bool iChooseFirst);

    Ref<IActionList> fActions;
    Ref<ICartwallItemList> fOtherItems;
};
