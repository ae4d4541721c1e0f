#pragma once

// The interfaces through which logical playback devices, physical devices and the audio
// sources meet inside the audio engine:
// - IBassMixerProvider: whatever offers a mixer to play into (a physical device, the
//   no-audio clock);
// - IPlaybackDeviceAccess: the reference-counted opening of a device, used by lock
//   objects only;
// - IDeviceLocker: a lock object; holding a reference keeps the device acquired;
// - IBassPlaybackDevice: a logical playback device whose mixer sources add their
//   channels to.

#include "audio/intf/AudioDeviceIntf.h"
#include "core/EnumSet.h"
#include "core/Interface.h"
#include "audio/intf/PlaybackDeviceIntf.h"

#include <cstdint>

class IBassMixer;

class IBassMixerProvider : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{8E1C2A47-5B3D-4F69-A0E2-7C4B9D1F3A58}");

    // A mixer that keeps the provider open for as long as it lives.
    virtual Ref<IBassMixer> GetMixer() = 0;
    virtual bool IsMixerMuted() = 0;
};

class IPlaybackDeviceAccess : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{2F6B8D13-A4C7-4E95-B3D1-6A8E0C2F4B71}");

    // Opens the device on the first call; the handle of the mixer to feed. Raises when the
    // device cannot open; nothing is counted then.
    virtual std::uint32_t AcquirePlaybackDevice() = 0;
    // Closes it again after the last acquisition.
    virtual void ReleasePlaybackDevice() = 0;
};

class IDeviceLocker : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{C5A93E27-1D84-4B6F-9E0A-3F7B2C8D5E16}");
};

class IBassPlaybackDevice : public virtual IPlaybackDevice {
public:
    static constexpr TGUID IID = TGUID::FromString("{74D0B6E9-2C18-4A53-8F7E-9B1A5D3C6E02}");

    // A new mixer view on the device's sub-mixer; the device stays open while it lives.
    virtual Ref<IBassMixer> GetMixer() = 0;
};
