#pragma once

// TBassWASAPIDefaultRecordDevice: the input behind "WASAPI:default", which follows the
// sound server's default source. While in use it owns a stereo mixer whose master split
// the no-audio clock keeps moving; a split of the target endpoint's record mixer plays
// into it, and moves to the new target when the default changes.
//
// Threads: any thread, inside the device's update lock (after a logical device's lock,
// before the physical device's); SetTargetDevice from the manager's message thread.

#include "audio/BassRecordDeviceIntf.h"

#include "core/UpdateObject.h"

#include <cstdint>

class IBassMixer;
class TBassWASAPIPhysicalRecordDevice;

class TBassWASAPIDefaultRecordDevice : public TUpdateObject, public IRecordDeviceAccess {
public:
    static const TClassInfo& ClassInfo();

    explicit TBassWASAPIDefaultRecordDevice(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    std::uint32_t AcquireRecordDevice() override;
    void ReleaseRecordDevice() override;

    // The endpoint to follow; null for none. Not owned.
    void SetTargetDevice(TBassWASAPIPhysicalRecordDevice* iDevice);
    TBassWASAPIPhysicalRecordDevice* GetTargetDevice();

protected:
    ~TBassWASAPIDefaultRecordDevice() override;

private:
    void Connect();
    void Disconnect();
    void FreeMixer();

    std::int32_t fUseCount = 0;
    std::uint32_t fMixerChannel = 0;
    std::uint32_t fSplitChannel = 0;
    std::uint32_t fRecordChannel = 0;
    Ref<IBassMixer> fNoAudioMixer;
    bool fDeviceStarted = false;
    TBassWASAPIPhysicalRecordDevice* fCurrentDevice = nullptr;
};
