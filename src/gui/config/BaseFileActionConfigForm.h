#pragma once

// TBaseFileActionConfigForm: the form of the actions on a file a user picks: the file name, typed
// or chosen in a file dialog with the action's own filter. Main thread only.

#include "gui/config/LinkedActionConfigForm.h"

class TBaseFileActionConfigForm : public TLinkedActionConfigForm {
    Q_OBJECT
public:
    // Supports IBaseFileAction.
    static const TConfigFormClass& Class();

    TBaseFileActionConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext,
        const TConfigFormClass* iClass = nullptr);

    QLineEdit* edFilename;
};
