#pragma once

// TActionsCueDataItemConfigForm: the form of a cue entry that runs actions: its position
// and an embedded action list editor over the form's own copy of the entry's actions,
// which goes back into the entry on OK or Apply; Cancel leaves them as they were. Main
// thread only.

#include "gui/editors/BaseCueDataItemConfigForm.h"

class IActionList;
class TEditActionListForm;

class TActionsCueDataItemConfigForm : public TBaseCueDataItemConfigForm {
    Q_OBJECT
public:
    // Supports IActionsCueDataItem.
    static const TConfigFormClass& Class();

    TActionsCueDataItemConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext);
    ~TActionsCueDataItemConfigForm() override;

    TEditActionListForm* ActionEditor() const { return fActionForm; }
    const Ref<IActionList>& EditedActions() const;

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    TEditActionListForm* fActionForm;
    Ref<IActionList> fActions;
};
