#pragma once

// TComPortActionConfigForm: the form of the action that sends data to a serial port: the port,
// typed or picked from the serial port manager's ports, and the data. Main thread only.

#include "gui/config/LinkedActionConfigForm.h"

class TComPortActionConfigForm : public TLinkedActionConfigForm {
    Q_OBJECT
public:
    // Supports IComPortAction.
    static const TConfigFormClass& Class();

    TComPortActionConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext,
        const TConfigFormClass* iClass = nullptr);

    QComboBox* cbPort;
    QLineEdit* edData;
};
