#pragma once

// TTuneInLogInterfaceConfigForm: the TuneIn output's form. Tab "TuneIn", group "API Keys":
// the partner ID, the partner key (hidden as it is typed) and the station ID the service
// issued. Main thread only.

#include "gui/config/logging/BaseLogInterfaceConfigForm.h"

class QLineEdit;

class TTuneInLogInterfaceConfigForm : public TBaseLogInterfaceConfigForm {
    Q_OBJECT
public:
    // Supports ITuneInLogInterface.
    static const TConfigFormClass& Class();

    TTuneInLogInterfaceConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext);

    QLineEdit* edPartnerID;
    QLineEdit* edPartnerKey;
    QLineEdit* edStationID;
};
