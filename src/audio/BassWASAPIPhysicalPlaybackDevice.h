#pragma once

// TBassWASAPIPhysicalPlaybackDevice: an endpoint output (a sink of the sound server).
// The first acquisition makes the device mixer (the effective rate and channels) and
// starts the endpoint, which pulls the mixer; the last release stops and frees both.
// A start that fails leaves the device closed and is not passed on: the acquisition
// returns 0 and GetMixer raises. When the endpoint goes away while it plays, the mixer
// moves to the no-audio clock, so that its sources keep their timing; when it comes
// back, the mixer plays on it again.
//
// Threads: any thread, inside the device's update lock (after a logical device's lock
// and the default device's, before the audio layer's); notifications from the
// manager's message thread.

#include "audio/BaseBassWASAPIPhysicalDevice.h"
#include "audio/BassPlaybackDeviceIntf.h"

class IBassMixer;
class ILevelInfo;

class TBassWASAPIPhysicalPlaybackDevice : public TBaseBassWASAPIPhysicalDevice,
                                          public IPlaybackDeviceAccess,
                                          public IBassMixerProvider {
public:
    static const TClassInfo& ClassInfo();

    TBassWASAPIPhysicalPlaybackDevice(const Ref<IInstanceData>& iInstance,
        std::int32_t iDeviceIndex, const audiolib::TEndpointInfo& iInfo);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    std::uint32_t AcquirePlaybackDevice() override;
    void ReleasePlaybackDevice() override;
    // Raises "Audio device %s could not be opened" when the endpoint did not start.
    Ref<IBassMixer> GetMixer() override;
    bool IsMixerMuted() override { return false; }
    Ref<ILevelInfo> GetLevelInfo() override;

    std::int32_t GetUseCount();
    bool IsDeviceStarted();
    // Whether the mixer plays on the no-audio clock (the endpoint is gone).
    bool IsParked();

protected:
    ~TBassWASAPIPhysicalPlaybackDevice() override;
    void DeviceEnabled() override;
    void DeviceDisabled() override;

private:
    void StartDevice();
    void StopDevice();
    void FreeMixer();

    std::int32_t fUseCount = 0;
    std::uint32_t fMixerChannel = 0;
    Ref<IBassMixer> fMixerInterface;
    Ref<ILevelInfo> fLevelInfo;
    bool fDeviceStarted = false;
    Ref<IBassMixer> fNoAudioMixer;
};
