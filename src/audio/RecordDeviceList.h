#pragma once

// The instance's list of logical record devices: the device list of type adtRecording with
// typed access. Threads as TAudioDeviceList.

#include "audio/AudioDeviceList.h"

class TRecordDeviceList : public TAudioDeviceList, public virtual IRecordDeviceList {
public:
    static const TClassInfo& ClassInfo();

    explicit TRecordDeviceList(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // IRecordDeviceList; null for a device that is no record device.
    Ref<IRecordDevice> GetItem(std::int32_t iIndex) override;
    Ref<IRecordDevice> GetNoAudioRecordDevice() override;

protected:
    ~TRecordDeviceList() override = default;
};
