#pragma once

// TEmailLogInterfaceConfigForm: the e-mail output's form. Tab "General": the recipients,
// the subject and the body (text templates of the played item). Main thread only.

#include "gui/config/logging/BaseLogInterfaceConfigForm.h"

class QLineEdit;
class QPlainTextEdit;

class TEmailLogInterfaceConfigForm : public TBaseLogInterfaceConfigForm {
    Q_OBJECT
public:
    // Supports IEmailLogInterface.
    static const TConfigFormClass& Class();

    TEmailLogInterfaceConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext);

    QLineEdit* edRecipient;
    QLineEdit* edSubject;
    QPlainTextEdit* mmBody;
};
