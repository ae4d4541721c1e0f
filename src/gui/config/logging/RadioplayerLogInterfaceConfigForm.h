#pragma once

// TRadioplayerLogInterfaceConfigForm: the form of the Radioplayer version 1 output, its
// host box offering the service's ingest hosts. Main thread only.

#include "gui/config/logging/BaseRadioplayerLogInterfaceConfigForm.h"

class TRadioplayerLogInterfaceConfigForm : public TBaseRadioplayerLogInterfaceConfigForm {
    Q_OBJECT
public:
    // Supports IRadioplayerLogInterface.
    static const TConfigFormClass& Class();

    TRadioplayerLogInterfaceConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext);
};
