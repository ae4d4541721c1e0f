#pragma once

// A logical playback device as the shared types and the playlist items need it: its lock
// object, its mute state, its identifier and the sources it builds for an item. The audio
// engine's devices implement it.

#include "audio/intf/AudioPurpose.h"
#include "core/EnumSet.h"
#include "core/Interface.h"
#include "core/QuorvaneTypes.h"

#include <QString>

#include <cstdint>

class IAudioSource;
class IFileData;
class IMultiPlaylist;
class IPlaylistItem;
class IRecordDevice;

// pdcMultiRegion: the device plays every region on channels of its own, so one source
// serves all regions of a container.
enum TPlaybackDeviceCapability : std::uint8_t { pdcMultiRegion };
using TPlaybackDeviceCapabilities = TSet<TPlaybackDeviceCapability>;

class IPlaybackDevice : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{E8F2C3A0-069F-4E51-91F1-060BDB0CB9F4}");

    // The device's lock object, held by callers while they use the device.
    virtual Ref<IInterface> GetLocker() = 0;
    virtual bool IsMuted() = 0;
    // The device's identifier ("BASS:1", "NOAUDIO" ...).
    virtual QString GetID() = 0;
    virtual TPlaybackDeviceCapabilities GetCapabilities() = 0;
    // A source playing a local file for the item on this device.
    virtual Ref<IAudioSource> BuildFileSource(const Ref<IPlaylistItem>& iItem, const QString& iPath)
        = 0;
    // A source playing the bytes of the file data.
    virtual Ref<IAudioSource> BuildFileDataSource(
        const Ref<IPlaylistItem>& iItem, const Ref<IFileData>& iFileData)
        = 0;
    // An internet stream; it fades in over iFadeIn seconds when started and gives up a lost
    // connection after iTimeout seconds.
    virtual Ref<IAudioSource> BuildNetworkStreamSource(const Ref<IPlaylistItem>& iItem,
        const QString& iURL, double iDelay, double iFadeIn, std::int32_t iTimeout)
        = 0;
    // A record input; "The record device is not compatible with this output device" for an
    // input the device cannot use.
    virtual Ref<IAudioSource> BuildRecordDeviceSource(const Ref<IPlaylistItem>& iItem,
        const Ref<IRecordDevice>& iRecordDevice, double iDelay, double iFadeIn,
        std::int32_t iTimeout)
        = 0;
    // A source that plays the entries of the regions iRegions of the timeline as one
    // cueable source (a container's content); with iFailsafe an entry that cannot be
    // opened plays as silence of its length.
    virtual Ref<IAudioSource> BuildMultiSource(const Ref<IPlaylistItem>& iItem,
        const Ref<IMultiPlaylist>& iItems, const TSetOfByte& iRegions, TAudioPurpose iPurpose,
        bool iFailsafe)
        = 0;
    // The same for every region (0 to 255), each on its own channels of the device.
    virtual Ref<IAudioSource> BuildMultiRegionSource(const Ref<IPlaylistItem>& iItem,
        const Ref<IMultiPlaylist>& iItems, TAudioPurpose iPurpose, bool iFailsafe)
        = 0;
};
