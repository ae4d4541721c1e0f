#pragma once

// TSelectRecordDeviceForm: the device selection for a record node; its Test box opens
// the highlighted input and shows its levels in a meter under the list. Main thread only.

#include "gui/config/audio/BaseSelectAudioDeviceForm.h"

class IInstanceData;
class TPeakmeter;
class TRecordDeviceTest;

class TSelectRecordDeviceForm : public TBaseSelectAudioDeviceForm {
    Q_OBJECT
public:
    TSelectRecordDeviceForm(QWidget* iOwner, const QStringList& iBlockClasses,
        const QString& iSelectedDeviceID, const Ref<IAudioDeviceList>& iDeviceList,
        const Ref<IInstanceData>& iInstance);

    TRecordDeviceTest& Test() { return *fTest; }
    TPeakmeter* Peakmeter() const { return fPeakmeter; }
    // Shows an error; a message box unless a test replaces it.
    std::function<void(const QString& iText)> ShowError;

private:
    TPeakmeter* fPeakmeter;
    TRecordDeviceTest* fTest;
};
