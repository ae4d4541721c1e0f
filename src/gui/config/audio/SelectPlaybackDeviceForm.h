#pragma once

// TSelectPlaybackDeviceForm: the device selection for a playback node; its Test box
// plays a 1000 Hz tone on the highlighted output. Main thread only.

#include "gui/config/audio/BaseSelectAudioDeviceForm.h"

class IInstanceData;
class TPlaybackDeviceTest;

class TSelectPlaybackDeviceForm : public TBaseSelectAudioDeviceForm {
    Q_OBJECT
public:
    TSelectPlaybackDeviceForm(QWidget* iOwner, const QStringList& iBlockClasses,
        const QString& iSelectedDeviceID, const Ref<IAudioDeviceList>& iDeviceList,
        const Ref<IInstanceData>& iInstance);

    TPlaybackDeviceTest& Test() { return *fTest; }

private:
    TPlaybackDeviceTest* fTest;
};
