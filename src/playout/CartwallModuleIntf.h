#pragma once

// ICartwallModule: the module that makes the cartwall available, found in the instance's
// module list; the cartwall configuration page tells it the player count it shows, so
// that the audio device configuration lists the devices of that many cart players.

#include "core/ModuleListIntf.h"

class ICartwallModule : public virtual IModule {
public:
    static constexpr TGUID IID = TGUID::FromString("{5A8C2E71-3F94-4B06-9D1E-7C42A8B6F053}");

    // Rebuilds the cartwall's logical audio devices for iPlayerCount cart players.
    virtual void RecreateDeviceConfig(std::int32_t iPlayerCount) = 0;
};
