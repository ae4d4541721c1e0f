#pragma once

// TURLActionConfigForm: the form of the actions that build their item from a URL: the URL
// and the title the item gets, on a General tab beside the common action options. Main
// thread only.

#include "gui/framework/BaseActionConfigForm.h"

class QFormLayout;

class TURLActionConfigForm : public TBaseActionConfigForm {
    Q_OBJECT
public:
    // Supports IURLAction.
    static const TConfigFormClass& Class();

    TURLActionConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext,
        const TConfigFormClass* iClass = nullptr);

    QLineEdit* edURL;
    QLineEdit* edItemTitle;

protected:
    void DoLoad() override;
    void DoSave() override;

    QWidget* tsGeneral;
    QFormLayout* loGeneral;
};
