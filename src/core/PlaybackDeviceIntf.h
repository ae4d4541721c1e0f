#pragma once

// What the shared types need of a playback device: its lock object and its mute state.
// The audio engine's devices implement it.

#include "core/Interface.h"

class IPlaybackDevice : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{E8F2C3A0-069F-4E51-91F1-060BDB0CB9F4}");

    // The device's lock object, held by callers while they use the device.
    virtual Ref<IInterface> GetLocker() = 0;
    virtual bool IsMuted() = 0;
};
