#pragma once

// The instance's list of logical playback devices: the device list of type adtPlayback with
// typed access. Threads as TAudioDeviceList.

#include "audio/AudioDeviceList.h"

class TPlaybackDeviceList : public TAudioDeviceList, public virtual IPlaybackDeviceList {
public:
    static const TClassInfo& ClassInfo();

    explicit TPlaybackDeviceList(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // IPlaybackDeviceList; null for a device that is no playback device.
    Ref<IPlaybackDevice> GetItem(std::int32_t iIndex) override;
    Ref<IPlaybackDevice> GetNoAudioPlaybackDevice() override;

protected:
    ~TPlaybackDeviceList() override = default;
};
