#pragma once

// TShoutcastEncoderConnectionConfigForm: the Shoutcast server's dialog: the stream ID of a version
// 2 server beside the streaming-server settings. Main thread only.

#include "gui/config/encoder/BaseShoutcastEncoderConnectionConfigForm.h"

class TShoutcastEncoderConnectionConfigForm : public TBaseShoutcastEncoderConnectionConfigForm {
    Q_OBJECT
public:
    static const TConfigFormClass& Class();

    TShoutcastEncoderConnectionConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext);

    QLineEdit* edStreamID;
};
