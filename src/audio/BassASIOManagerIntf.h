#pragma once

// The manager of the channel-level drivers, as the configuration pages use it: whether a
// driver is in use by the configuration, opening it briefly to show its channels and
// meters, and its level meters. Driver numbers are those of the audio layer.

#include "core/UpdateObjectIntf.h"

#include <cstdint>

class ILevelInfo;

class IBassASIOManager : public virtual IUpdateObject {
public:
    static constexpr TGUID IID = TGUID::FromString("{E2B7D4A9-6C15-4F3E-8A90-5D1C7B3E2F64}");

    // The first three raise for a driver number outside the list.
    virtual bool IsDeviceEnabled(std::int32_t iIndex) = 0;
    virtual void InitDevice(std::int32_t iIndex) = 0;
    virtual void FreeDevice(std::int32_t iIndex) = 0;
    // Null while closed and for a number not below the count of drivers.
    virtual Ref<ILevelInfo> GetPlaybackLevelInfo(std::int32_t iIndex) = 0;
    virtual Ref<ILevelInfo> GetRecordLevelInfo(std::int32_t iIndex) = 0;
};
