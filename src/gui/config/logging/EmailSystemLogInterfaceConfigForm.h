#pragma once

// TEmailSystemLogInterfaceConfigForm: the system log's e-mail destination. Tab "General":
// the recipients, the subject and the body ($LEVEL, $TIME and $MESSAGE stand for the
// entry). Main thread only.

#include "gui/config/logging/BaseSystemLogInterfaceConfigForm.h"

class QLineEdit;
class QPlainTextEdit;

class TEmailSystemLogInterfaceConfigForm : public TBaseSystemLogInterfaceConfigForm {
    Q_OBJECT
public:
    // Supports IEmailSystemLogInterface.
    static const TConfigFormClass& Class();

    TEmailSystemLogInterfaceConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext);

    QLineEdit* edRecipient;
    QLineEdit* edSubject;
    QPlainTextEdit* mmBody;
};
