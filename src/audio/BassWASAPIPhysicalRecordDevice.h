#pragma once

// TBassWASAPIPhysicalRecordDevice: an endpoint input (a source of the sound server, a
// sink's monitor among them). The first acquisition makes the record mixer (the
// effective rate and channels), its master split, which the no-audio clock keeps
// moving, and starts the endpoint, which records into a push stream in the mixer; the
// clients split the record mixer. While the endpoint is gone the input is stopped and
// the clients read silence; when it comes back, it records again.
//
// Threads: any thread, inside the device's update lock; notifications from the
// manager's message thread.

#include "audio/BaseBassWASAPIPhysicalDevice.h"
#include "audio/BassRecordDeviceIntf.h"

class IBassMixer;
class ILevelInfo;

class TBassWASAPIPhysicalRecordDevice : public TBaseBassWASAPIPhysicalDevice,
                                        public IRecordDeviceAccess {
public:
    static const TClassInfo& ClassInfo();

    TBassWASAPIPhysicalRecordDevice(const Ref<IInstanceData>& iInstance, std::int32_t iDeviceIndex,
        const audiolib::TEndpointInfo& iInfo);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // The record mixer; raises EBassAudio when the endpoint cannot start (nothing is
    // counted then).
    std::uint32_t AcquireRecordDevice() override;
    void ReleaseRecordDevice() override;
    Ref<ILevelInfo> GetLevelInfo() override;

    std::int32_t GetUseCount();
    bool IsDeviceStarted();

protected:
    ~TBassWASAPIPhysicalRecordDevice() override;
    void DeviceEnabled() override;
    void DeviceDisabled() override;

private:
    void StartDevice();
    void StopDevice();
    void FreeMixer();

    std::int32_t fUseCount = 0;
    std::uint32_t fMixerChannel = 0;
    std::uint32_t fSplitChannel = 0;
    std::uint32_t fRecordChannel = 0;
    Ref<IBassMixer> fNoAudioMixer;
    Ref<ILevelInfo> fLevelInfo;
    bool fDeviceStarted = false;
};
