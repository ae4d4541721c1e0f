#pragma once

// TInternalServerEncoderConnectionConfigForm: the built-in streaming server's dialog. The
// server group reads "Server Parameters" and the host "Local IP:", the address listened
// on (empty: this computer only; 0.0.0.0: every address), and "MaxListeners", the most
// listeners served at once. Main thread only.

#include "gui/config/encoder/BaseBassEncEncoderConnectionConfigForm.h"

class TInternalServerEncoderConnectionConfigForm : public TBaseBassEncEncoderConnectionConfigForm {
    Q_OBJECT
public:
    static const TConfigFormClass& Class();

    TInternalServerEncoderConnectionConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext,
        const TConfigFormClass* iClass = nullptr);

protected:
    QLineEdit* edMaxListeners = nullptr;
};
