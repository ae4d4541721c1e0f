#pragma once

// TBassNativeAudioManager: lists the audio layer's outputs (from 1; output 0 makes no
// sound and is never listed) and inputs (from 0) once, at construction, and owns one
// physical device object per output and input; those add the logical devices to the
// instance's device lists. Category "devices", section "IgnoreDevice", key "BASS:n" on
// leaves output n out. Freeing the manager removes every device of class "BASS" from
// both lists. Outputs plugged in later are not seen.
//
// Threads: created and freed on the thread that initializes the audio module; the
// operations from any thread.

#include "audio/BassNativeAudioManagerIntf.h"

#include "core/UpdateObject.h"

#include <cstdint>
#include <map>

class ILevelInfo;
class TBassNativePhysicalPlaybackDevice;
class TBassNativePhysicalRecordDevice;

class TBassNativeAudioManager : public TUpdateObject, public IBassNativeAudioManager {
public:
    static const TClassInfo& ClassInfo();

    explicit TBassNativeAudioManager(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    void InitPlaybackDevice(std::int32_t iIndex) override;
    void FreePlaybackDevice(std::int32_t iIndex) override;
    Ref<ILevelInfo> GetPlaybackLevelInfo(std::int32_t iIndex) override;
    void InitRecordDevice(std::int32_t iIndex) override;
    void FreeRecordDevice(std::int32_t iIndex) override;
    Ref<ILevelInfo> GetRecordLevelInfo(std::int32_t iIndex) override;

    // Null when there is no such device.
    Ref<TBassNativePhysicalPlaybackDevice> FindPlaybackDevice(std::int32_t iIndex);
    Ref<TBassNativePhysicalRecordDevice> FindRecordDevice(std::int32_t iIndex);

protected:
    ~TBassNativeAudioManager() override;

private:
    Ref<TBassNativePhysicalPlaybackDevice> PlaybackDevice(std::int32_t iIndex);
    Ref<TBassNativePhysicalRecordDevice> RecordDevice(std::int32_t iIndex);

    std::map<std::int32_t, Ref<TBassNativePhysicalPlaybackDevice>> fPlaybackDevices;
    std::map<std::int32_t, Ref<TBassNativePhysicalRecordDevice>> fRecordDevices;
};
