#pragma once

// What a logical record device needs of its physical input: the reference-counted
// start and stop of the recording. The first client starts it, the last one stops it.

#include "core/Interface.h"

#include <cstdint>

class IRecordDeviceAccess : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{A6E4C1B8-3F27-4D90-8B5E-1C7A9F2D6E43}");

    // Starts the recording on the first call; the handle of the stream that receives the
    // recorded data. Raises when the recording cannot start; nothing is counted then.
    virtual std::uint32_t AcquireRecordDevice() = 0;
    // Stops the recording after the last client.
    virtual void ReleaseRecordDevice() = 0;
};
