#pragma once

// TSendEmailActionConfigForm: the form of the action that sends an e-mail: recipients, subject and
// body. Main thread only.

#include "gui/config/LinkedActionConfigForm.h"

class QPlainTextEdit;

class TSendEmailActionConfigForm : public TLinkedActionConfigForm {
    Q_OBJECT
public:
    // Supports ISendEmailAction.
    static const TConfigFormClass& Class();

    TSendEmailActionConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext,
        const TConfigFormClass* iClass = nullptr);

    QLineEdit* edRecipient;
    QLineEdit* edSubject;
    QPlainTextEdit* memBody;
};
