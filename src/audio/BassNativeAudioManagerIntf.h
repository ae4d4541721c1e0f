#pragma once

// The manager of the native outputs and inputs (the audio layer's own device list), as
// the configuration pages use it: open an output or input briefly to read its details,
// and show its level meter. Device numbers are those of the layer.

#include "core/UpdateObjectIntf.h"

#include <cstdint>

class ILevelInfo;

class IBassNativeAudioManager : public virtual IUpdateObject {
public:
    static constexpr TGUID IID = TGUID::FromString("{5B9E3D71-0A4C-4F28-96B3-E2D7C1A85F04}");

    // The four raise when the manager has no device with that number.
    virtual void InitPlaybackDevice(std::int32_t iIndex) = 0;
    virtual void FreePlaybackDevice(std::int32_t iIndex) = 0;
    // Null when there is no such device.
    virtual Ref<ILevelInfo> GetPlaybackLevelInfo(std::int32_t iIndex) = 0;
    virtual void InitRecordDevice(std::int32_t iIndex) = 0;
    virtual void FreeRecordDevice(std::int32_t iIndex) = 0;
    virtual Ref<ILevelInfo> GetRecordLevelInfo(std::int32_t iIndex) = 0;
};
