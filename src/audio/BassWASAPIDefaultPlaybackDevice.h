#pragma once

// TBassWASAPIDefaultPlaybackDevice: the output behind "WASAPI:default", which follows
// the sound server's default sink. It owns a stereo mixer for its whole life; that
// mixer feeds the no-audio clock while nobody uses it or no default is known, and the
// target endpoint's mixer while in use, so that a change of the default moves the
// sound without interrupting its sources. When the target cannot be opened, the mixer
// stays on the no-audio clock and the failure is logged.
//
// Threads: any thread, inside the device's update lock (after a logical device's lock,
// before the physical device's); SetTargetDevice from the manager's message thread.

#include "audio/BassPlaybackDeviceIntf.h"

#include "core/UpdateObject.h"

#include <cstdint>

class IBassMixer;
class TBassWASAPIPhysicalPlaybackDevice;

class TBassWASAPIDefaultPlaybackDevice : public TUpdateObject,
                                         public IPlaybackDeviceAccess,
                                         public IBassMixerProvider {
public:
    static const TClassInfo& ClassInfo();

    explicit TBassWASAPIDefaultPlaybackDevice(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    std::uint32_t AcquirePlaybackDevice() override;
    void ReleasePlaybackDevice() override;
    Ref<IBassMixer> GetMixer() override;
    bool IsMixerMuted() override { return false; }

    // The endpoint to follow; null for none. Not owned.
    void SetTargetDevice(TBassWASAPIPhysicalPlaybackDevice* iDevice);
    TBassWASAPIPhysicalPlaybackDevice* GetTargetDevice();
    // Whether the mixer plays on the target (else on the no-audio clock).
    bool IsRoutedToTarget();
    std::uint32_t GetMixerChannel() const { return fMixerChannel; }

protected:
    ~TBassWASAPIDefaultPlaybackDevice() override;

private:
    void UpdateRouting();

    std::int32_t fUseCount = 0;
    std::uint32_t fMixerChannel = 0;
    Ref<IBassMixer> fMixerInterface;
    Ref<IBassMixer> fNoAudioMixer;
    TBassWASAPIPhysicalPlaybackDevice* fCurrentDevice = nullptr;
    Ref<IBassMixer> fCurrentDeviceMixer;
};
