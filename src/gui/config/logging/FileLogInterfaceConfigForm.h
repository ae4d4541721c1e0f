#pragma once

// TFileLogInterfaceConfigForm: the text file output's form: the file settings and, in
// group "Line Format", the template of each line. Main thread only.

#include "gui/config/logging/BaseFileLogInterfaceConfigForm.h"

class TFileLogInterfaceConfigForm : public TBaseFileLogInterfaceConfigForm {
    Q_OBJECT
public:
    // Supports IFileLogInterface.
    static const TConfigFormClass& Class();

    TFileLogInterfaceConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext);

    QLineEdit* edFormat;
};
