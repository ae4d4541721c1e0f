#pragma once

// TRadioplayer2LogInterfaceConfigForm: the form of the Radioplayer version 2 output: the
// ingest address in place of the host, and the station UID beside the station ID. Main
// thread only.

#include "gui/config/logging/BaseRadioplayerLogInterfaceConfigForm.h"

class TRadioplayer2LogInterfaceConfigForm : public TBaseRadioplayerLogInterfaceConfigForm {
    Q_OBJECT
public:
    // Supports IRadioplayer2LogInterface.
    static const TConfigFormClass& Class();

    TRadioplayer2LogInterfaceConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext);

    QLineEdit* edStationUID;
};
