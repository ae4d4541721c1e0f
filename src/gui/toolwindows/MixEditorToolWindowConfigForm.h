#pragma once

// TMixEditorToolWindowConfigForm: the dialog of the mix editor screen object: page
// "General" with the number of items shown when it follows a selection (0 to 100) and
// its two options. Main thread only.

#include "gui/framework/BaseToolWindowConfigForm.h"

class QListWidget;
class QSpinBox;

class TMixEditorToolWindowConfigForm : public TBaseToolWindowConfigForm {
    Q_OBJECT
public:
    static const TConfigFormClass& Class();
    static const TToolWindowConfigFormClass& ToolWindowClass();

    TMixEditorToolWindowConfigForm(
        QWidget* iOwner, TBaseToolWindowForm* iForm, const Ref<IInstanceData>& iInstance);

    QSpinBox* ItemCountEdit() const { return edItemCount; }
    QListWidget* OptionsList() const { return clbOptions; }

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    QSpinBox* edItemCount = nullptr;
    QListWidget* clbOptions = nullptr;
};
