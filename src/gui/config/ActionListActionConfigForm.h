#pragma once

// TActionListActionConfigForm: the form of an action that runs a nested list: an embedded
// action list editor over a copy of the nested list, which goes back into the action only
// on OK or Apply (Cancel leaves the action's list as it was). Main thread only.

#include "gui/framework/BaseActionConfigForm.h"

class IActionList;
class TEditActionListForm;

class TActionListActionConfigForm : public TBaseActionConfigForm {
    Q_OBJECT
public:
    // Supports IActionListAction.
    static const TConfigFormClass& Class();

    TActionListActionConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext);
    ~TActionListActionConfigForm() override;

    TEditActionListForm* ActionEditor() const { return fActionForm; }
    // The copy being edited.
    const Ref<IActionList>& EditedActions() const;

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    TEditActionListForm* fActionForm;
    Ref<IActionList> fActions;
};
