#pragma once

// TIcecast2LogInterfaceConfigForm: the Icecast title output's form: the streaming
// server's settings with the mount point and the user name. Main thread only.

#include "gui/config/logging/BaseStreamingLogInterfaceConfigForm.h"

class TIcecast2LogInterfaceConfigForm : public TBaseStreamingLogInterfaceConfigForm {
    Q_OBJECT
public:
    // Supports IIcecast2LogInterface.
    static const TConfigFormClass& Class();

    TIcecast2LogInterfaceConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext);

    QLineEdit* edMount;
    QLineEdit* edUser;
};
