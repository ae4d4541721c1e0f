#pragma once

// TBaseStreamingLogInterfaceConfigForm: the form of the outputs that set a streaming
// server's title (the Shoutcast one as it is, the Icecast one adds its mount and user).
// Tab "General": the server address (scheme, host and port), the password (hidden as it
// is typed) and the title template. Main thread only.

#include "gui/config/logging/BaseLogInterfaceConfigForm.h"

class QLineEdit;

class TBaseStreamingLogInterfaceConfigForm : public TBaseLogInterfaceConfigForm {
    Q_OBJECT
public:
    // Supports IBaseStreamingLogInterface.
    static const TConfigFormClass& Class();

    TBaseStreamingLogInterfaceConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext,
        const TConfigFormClass* iClass = nullptr);

    QLineEdit* edURL;
    QLineEdit* edPassword;
    QLineEdit* edLogFormat;

protected:
    QWidget* tsGeneral;
    QFormLayout* loStream;
};
