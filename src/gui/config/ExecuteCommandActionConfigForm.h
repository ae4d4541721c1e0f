#pragma once

// TExecuteCommandActionConfigForm: the form of the action that runs a command: the command, typed
// or picked from the instance's command vocabulary. Main thread only.

#include "gui/config/LinkedActionConfigForm.h"

class TExecuteCommandActionConfigForm : public TLinkedActionConfigForm {
    Q_OBJECT
public:
    // Supports IExecuteCommandAction.
    static const TConfigFormClass& Class();

    TExecuteCommandActionConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext,
        const TConfigFormClass* iClass = nullptr);

    QComboBox* cbCommand;
};
