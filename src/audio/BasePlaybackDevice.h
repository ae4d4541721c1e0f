#pragma once

// TBasePlaybackDevice: the base of the logical playback devices. GetLocker never fails:
// a device that cannot open logs the warning "Error opening audio device %s: %s" and
// hands out a lock object that holds nothing.
//
// Threads: any thread.

#include "audio/BaseAudioDevice.h"
#include "audio/BassPlaybackDeviceIntf.h"

class TBasePlaybackDevice : public TBaseAudioDevice, public virtual IPlaybackDevice {
public:
    static const TClassInfo& ClassInfo();

    using TBaseAudioDevice::TBaseAudioDevice;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // Both interfaces name the identifier.
    QString GetID() override { return fID; }
    // CreateLocker inside the read lock; on failure the logged warning and a plain object.
    Ref<IInterface> GetLocker() override;
    bool IsMuted() override { return false; }
    TPlaybackDeviceCapabilities GetCapabilities() override { return {}; }

protected:
    // A new lock object; here one that holds nothing.
    virtual Ref<IInterface> CreateLocker();
};
