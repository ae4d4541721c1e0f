#pragma once

// TEditCartwallTriggersForm: the "Edit Triggers" page of the cart settings dialog: the
// cart's trigger list in a TCartwallTriggerListTreeView, with Add (a new trigger of the
// registered trigger class, configured before it is added), Remove and Configure; the
// trigger forms get the dialog's edit context. Main thread only.

#include "gui/framework/BaseListConfigPageForm.h"

class TCartwallTriggerListTreeView;

class TEditCartwallTriggersForm : public TBaseListConfigPageForm {
    Q_OBJECT
public:
    static const TConfigPageClass& Class();

    TEditCartwallTriggersForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance);

    TCartwallTriggerListTreeView* TriggerView() const { return fTriggerView; }
    // The context is a TCartwallConfigData (or none).
    void SetEditContext(TEditContext iContext) override;

protected:
    void FormCreate() override;

private:
    TCartwallTriggerListTreeView* fTriggerView = nullptr;
};
