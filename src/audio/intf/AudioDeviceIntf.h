#pragma once

// The logical audio devices of a run and the two lists that hold them. The device
// families of the audio engine create the devices and add them to the instance's
// playback and record lists; every stored device choice (the routing assignments, the
// configuration program's choosers) is resolved against these lists by identifier, and,
// when the identifier is gone, by the display name the device history remembers for it.
//
// Identifiers are opaque, case-sensitive keys chosen by the families ("BASS:3",
// "BASS:1:3/4", "WASAPI:default" ...); "NOAUDIO" names the device that plays to no sound
// card. Threads: any thread; every operation takes the list's own lock (lock order:
// routing, then device list).

#include "core/Interface.h"
#include "core/InstanceTypes.h"
#include "core/ListIntf.h"
#include "audio/intf/PlaybackDeviceIntf.h"

#include <QString>

#include <cstdint>

class IStrings;

// The identifier of the device that plays to no sound card.
inline constexpr const char* NOAUDIO_DEVICE_ID = "NOAUDIO";

class IAudioDevice : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{5C3F1E0B-8C52-4C6B-9B1B-7D6A0E2F4A11}");

    // The family word: "BASS", "WASAPI", "ASIO", "NOAUDIO" ...
    virtual QString GetDeviceClass() = 0;
    // Unique within its list.
    virtual QString GetID() = 0;
    // The name shown to users; several devices may share one.
    virtual QString GetDisplayName() = 0;
    virtual QString GetSummary() = 0;
    virtual std::int32_t GetSortOrder() = 0;
};

class IRecordDevice : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{9A4D6C2E-31F7-4E58-A0C9-2B7E5D8F1C36}");
};

// The result of a lookup. Not found: both texts empty and both flags false.
struct TAudioDeviceLookupResult {
    bool Found = false;
    // Found through the device history, not by identifier.
    bool Fuzzy = false;
    // The identifier of the device found.
    QString Device;
    QString DeviceCaption;

    friend bool operator==(const TAudioDeviceLookupResult&, const TAudioDeviceLookupResult&)
        = default;
};

class IAudioDeviceList : public virtual IBaseList {
public:
    static constexpr TGUID IID = TGUID::FromString("{D98DD8CE-1608-4BDC-9395-AB6A2974C16C}");

    // The first device with the identifier, -1 when none.
    virtual std::int32_t IndexOfID(const QString& iID) = 0;
    virtual bool TryFindByID(const QString& iID, Ref<IAudioDevice>& oDevice) = 0;
    // Of two devices with one display name, the one added last.
    virtual bool TryFindByDisplayName(const QString& iName, Ref<IAudioDevice>& oDevice) = 0;
    virtual Ref<IAudioDevice> FindByID(const QString& iID) = 0;
    virtual Ref<IAudioDevice> FindByDisplayName(const QString& iName) = 0;
    // By identifier, else through the history by display name; never raises. Results are
    // cached per identifier until the list changes.
    virtual TAudioDeviceLookupResult Lookup(const QString& iID) = 0;
    // Raises the list's index error outside the list.
    virtual Ref<IAudioDevice> GetAudioDevice(std::int32_t iIndex) = 0;
    // The same device objects at every index.
    using ISerializable::Equals;
    virtual bool Equals(const Ref<IAudioDeviceList>& iOther) = 0;
    // Removes every device whose class is iClass (case-sensitive).
    virtual void DeleteByDeviceClass(const QString& iClass) = 0;
    // The first device that is not the no-audio device; the no-audio device when there is
    // no other; null while the list is empty.
    virtual Ref<IAudioDevice> GetDefaultDevice() = 0;
    // The device "NOAUDIO"; null when none was added.
    virtual Ref<IAudioDevice> GetNoAudioDevice() = 0;
    // A copy of the history (history key "=" display name) as read at creation.
    virtual Ref<IStrings> GetHistory() = 0;
    // Writes every present device's display name under its history key into the
    // configuration ("devicehistory", the list's type key); other keys stay.
    virtual void SaveHistory() = 0;
    virtual TAudioDeviceType GetDeviceType() = 0;
};

class IPlaybackDeviceList : public virtual IAudioDeviceList {
public:
    static constexpr TGUID IID = TGUID::FromString("{410CB69F-CAED-4CB5-9952-50B357D23DF4}");

    virtual Ref<IPlaybackDevice> GetItem(std::int32_t iIndex) = 0;
    // GetNoAudioDevice as a playback device.
    virtual Ref<IPlaybackDevice> GetNoAudioPlaybackDevice() = 0;
};

class IRecordDeviceList : public virtual IAudioDeviceList {
public:
    static constexpr TGUID IID = TGUID::FromString("{100B4160-809D-4746-9A9B-30C720827606}");

    virtual Ref<IRecordDevice> GetItem(std::int32_t iIndex) = 0;
    // GetNoAudioDevice as a record device.
    virtual Ref<IRecordDevice> GetNoAudioRecordDevice() = 0;
};
