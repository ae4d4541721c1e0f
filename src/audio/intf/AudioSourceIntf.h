#pragma once

// Audio sources: the object that plays one playlist item on one logical playback device.
// Items build their source on demand; the players then drive it (start, pause, stop, fade
// out, position) and observe it. A source posts to its observers, after the update that
// caused them: "AUDIOSOURCE_EOF" (the end of the item), "AUDIOSOURCE_ENDOFFADE" (a fade-out
// has finished), "AUDIOSOURCE_MARKER" (data: the ordinal of the cue position type passed)
// and "AUDIOSOURCE_CUEDATA_EOFWARNING" (an end-of-file warning marker was reached).
//
// Units: volume and amplification in dB (0 unchanged, -999 and below silent); tempo and
// pitch are changes with 0 = unchanged; positions and durations in seconds.
//
// Threads: any thread; every operation takes the source's re-entrant lock.

#include "audio/intf/AudioPurpose.h"
#include "audio/intf/LevelInfoIntf.h"
#include "core/EnumSet.h"
#include "core/Interface.h"
#include "core/UpdateObjectIntf.h"

#include <QString>

#include <cstdint>
#include <vector>

class ICueData;
class IEnvelope;
class IPlaylistItem;
struct TPlaybackDeviceSet;

enum TAudioSourceOption {
    asoLogging, // the source logs what it plays
    asoWorkActionLists, // the source runs the item's start and stop actions and action markers
    asoLoop, // loop playback
    asoWarning, // built although some of its content failed
};
using TAudioSourceOptions = TSet<TAudioSourceOption>;

enum TAudioSourceCapability { ascCueable, ascDynamicTitle, ascCueMode, ascLoop };
using TAudioSourceCapabilities = TSet<TAudioSourceCapability>;

class IAudioSource : public virtual IUpdateObject {
public:
    static constexpr TGUID IID = TGUID::FromString("{53E41ECF-0338-4441-8699-6D2A13CB1C8D}");

    virtual Ref<IPlaylistItem> GetItem() = 0;
    virtual std::uint8_t GetRegion() = 0;
    virtual void SetRegion(std::uint8_t iValue) = 0;
    virtual TAudioSourceCapabilities GetCapabilities() = 0;
    virtual TAudioSourceOptions GetOptions() = 0;
    virtual void SetOptions(TAudioSourceOptions iValue) = 0;
    virtual float GetAmplification() = 0;
    virtual void SetAmplification(float iValue) = 0;
    virtual float GetVolume() = 0;
    virtual void SetVolume(float iValue) = 0;
    virtual double GetPreroll() = 0;
    virtual void SetPreroll(double iValue) = 0;
    virtual bool GetIsPlaying() = 0;
    // Nothing happens when already playing (Start) or not playing (Pause, Stop). A paused
    // source counts as stopped for the log: a later Start logs the item again.
    virtual void Start() = 0;
    virtual void Pause() = 0;
    virtual void Stop() = 0;
    // Only while playing.
    virtual void FadeOut(double iDuration) = 0;
    virtual void Reset() = 0;
    virtual bool CanChangeDevices(const TPlaybackDeviceSet& iDevices) = 0;
    // "ChangeDevices: not supported" for a source that cannot move.
    virtual void ChangeDevices(const TPlaybackDeviceSet& iDevices) = 0;
    // Makes the source's own markers equal to the given ones.
    virtual void SetCueData(const Ref<ICueData>& iValue) = 0;
    // "Source is not cueable" for a source without a timeline.
    virtual double GetDuration() = 0;
    virtual double GetPosition() = 0;
    virtual void SetPosition(double iValue) = 0;
    virtual float GetPitch() = 0;
    virtual void SetPitch(float iValue) = 0;
    virtual float GetTempo() = 0;
    virtual void SetTempo(float iValue) = 0;
    virtual void SetVolumeEnvelope(const Ref<IEnvelope>& iValue) = 0;
    // Null for a source without a level meter.
    virtual Ref<ILevelInfo> GetLevelInfo() = 0;
    // "Source does not support dynamic titles." unless the source has ascDynamicTitle.
    virtual QString GetDynamicTitle() = 0;
    virtual bool IsCueable() = 0;
    // The file behind the source is still growing.
    virtual bool IsGrowing() = 0;
    virtual void CueModeOn(double iPosition) = 0;
    virtual void CueModeOff() = 0;
};

// Offered by an item that wants to know when a logging source starts playing it.
class INotifyItemStarted : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{E4DB6131-5E63-4F86-AD19-664746B75840}");

    virtual void ItemStarted(const Ref<IAudioSource>& iSource) = 0;
};
