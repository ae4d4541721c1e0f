#pragma once

// TLocalAudioEncoderConnectionConfigForm: the local playback connection's dialog. Tab
// "General": the playback device, one of the instance's sound devices (the encoder's own
// devices are left out, they would feed the stream back into itself). A stored device
// that is not present now is listed as missing and stays chosen, so that saving keeps it
// until the user picks another. Main thread only.

#include "gui/config/encoder/BaseEncoderConnectionConfigForm.h"

#include <QStringList>

class QComboBox;

class TLocalAudioEncoderConnectionConfigForm : public TBaseEncoderConnectionConfigForm {
    Q_OBJECT
public:
    static const TConfigFormClass& Class();

    TLocalAudioEncoderConnectionConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext);

    QComboBox* DeviceBox() const { return cbDevice; }

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    QComboBox* cbDevice = nullptr;
    // The device IDs, parallel to the box's entries.
    QStringList fDeviceIDs;
};
