#pragma once

// TWebBrowserToolWindowConfigForm: the dialog of a web browser screen object: page
// "General" with the group "URL" holding the address it opens. Main thread only.

#include "gui/framework/BaseToolWindowConfigForm.h"

class QLineEdit;

class TWebBrowserToolWindowConfigForm : public TBaseToolWindowConfigForm {
    Q_OBJECT
public:
    static const TConfigFormClass& Class();
    static const TToolWindowConfigFormClass& ToolWindowClass();

    TWebBrowserToolWindowConfigForm(
        QWidget* iOwner, TBaseToolWindowForm* iForm, const Ref<IInstanceData>& iInstance);

    QLineEdit* URLEdit() const { return edURL; }

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    QLineEdit* edURL = nullptr;
};
