#pragma once

// One sound-card mixer as scripts see it: the volume and mute switches of its lines. A
// destination is an output line of the device, a connection one of the source lines that
// feed it (-1: the destination line itself). Volumes are in the device control's units.

#include "core/Interface.h"

#include <QString>

#include <cstdint>

class IMixer : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{9C4E2A71-6B3D-4F05-8E1A-D7B02C5F6A93}");

    virtual QString GetProductName() = 0;
    virtual std::int32_t GetDestinationCount() = 0;
    virtual void Mute(std::int32_t iDestination, std::int32_t iConnection) = 0;
    virtual void Unmute(std::int32_t iDestination, std::int32_t iConnection) = 0;
    virtual bool IsMuted(std::int32_t iDestination, std::int32_t iConnection) = 0;
    virtual void GetVolume(std::int32_t iDestination, std::int32_t iConnection, std::int32_t& oLeft,
        std::int32_t& oRight)
        = 0;
    // Leaves the mute as it is.
    virtual void SetVolume(std::int32_t iDestination, std::int32_t iConnection, std::int32_t iLeft,
        std::int32_t iRight)
        = 0;
};
