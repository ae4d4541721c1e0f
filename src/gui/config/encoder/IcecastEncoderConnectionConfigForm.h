#pragma once

// TIcecastEncoderConnectionConfigForm: the Icecast server's dialog: the mount point beside the
// streaming-server settings. Main thread only.

#include "gui/config/encoder/BaseShoutcastEncoderConnectionConfigForm.h"

class TIcecastEncoderConnectionConfigForm : public TBaseShoutcastEncoderConnectionConfigForm {
    Q_OBJECT
public:
    static const TConfigFormClass& Class();

    TIcecastEncoderConnectionConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext);

    QLineEdit* edMount;
};
