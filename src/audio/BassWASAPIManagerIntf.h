#pragma once

// The manager of the endpoint devices (the sound server's sinks and sources, shared or
// exclusive), as the configuration pages use it: the level meter of an endpoint by its
// number in the audio layer's endpoint list.

#include "core/UpdateObjectIntf.h"

#include <cstdint>

class ILevelInfo;

class IBassWASAPIManager : public virtual IUpdateObject {
public:
    static constexpr TGUID IID = TGUID::FromString("{9C4E7A12-5D3B-4F81-A6E0-2B8D1F7C3E59}");

    // The meter of endpoint iDeviceIndex while it is open, else null; null for a number
    // not below the count of known endpoints.
    virtual Ref<ILevelInfo> GetLevelInfo(std::int32_t iDeviceIndex) = 0;
};
