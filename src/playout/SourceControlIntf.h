#pragma once

// A source control gives one audio source the behaviour of a player deck: it builds the
// item's source for a purpose on a device set, keeps its play state and start data,
// applies the item's amplification, cue data, tempo, pitch and envelope and a player's
// volume, fade and end-of-file warning, and turns the source's notifications into its own
// messages. Posted to its observers, after the update that caused them:
//   "SOURCECONTROL_CHANGE" (change flags), "SOURCECONTROL_FADE", "SOURCECONTROL_STARTNEXT",
//   "SOURCECONTROL_EOF" (playback duration, seconds), "SOURCECONTROL_EOFWARNING",
//   "SOURCECONTROL_CONTENTCHANGE"; on-air controls "ONAIRSOURCECONTROL_MARKER" (item, cue
//   position type); PFL controls "PFLSOURCECONTROL_START"/"_STOP" (item, PFL count) and
//   external PFL controls "EXTPFLSOURCECONTROL_START"/"_STOP" (item, count).
//
// Times and positions are seconds; the volume is in dB (0 unity).

#include "core/DateTimeRoutines.h"
#include "core/EnumSet.h"
#include "core/UpdateObjectIntf.h"

#include <cstdint>

class IAudioSource;
class IInstanceData;
class ILevelInfo;
class IPlaylistItem;
struct TPlaybackDeviceSet;

enum TSourceControlState : std::uint8_t { scsStopped, scsPlaying, scsPaused, scsFading, scsEOF };

enum TSourceControlOption : std::uint8_t {
    scoAutoFadeOut, // fade to the item's fade end when the Fade Out marker passes
    scoAutoCueOut, // the Cue Out marker ends playback as end of file
    scoAutoRewind, // stop and rewind at end of file instead of holding in scsEOF
    scoLoop, // Loop In .. Loop Out repeats; mirrored to the source's asoLoop
    scoLogging, // mirrored to asoLogging
    scoWorkActionLists, // mirrored to asoWorkActionLists
};
using TSourceControlOptions = TSet<TSourceControlOption>;

class ISourceControl : public virtual IUpdateObject {
public:
    static constexpr TGUID IID = TGUID::FromString("{0E1C7F58-3A52-4D7B-9E0B-6C1D52F4A8B3}");

    virtual Ref<IPlaylistItem> GetItem() = 0;
    virtual Ref<IAudioSource> GetSource() = 0;
    // The control itself as level meter: the source's levels, empty without a meter.
    virtual Ref<ILevelInfo> GetLevelInfo() = 0;
    virtual bool IsCueable() = 0;
    virtual bool IsPlaying() = 0;
    virtual double GetDuration() = 0;
    virtual double GetPosition() = 0;
    virtual void SetPosition(double iValue) = 0;
    virtual TSourceControlState GetState() = 0;
    virtual TSourceControlOptions GetOptions() = 0;
    virtual void SetOptions(TSourceControlOptions iValue) = 0;
    // The instance time of the last start.
    virtual TDateTime GetStartTime() = 0;
    virtual double GetStartPosition() = 0;
    // The millisecond tick counter at the last start.
    virtual std::int64_t GetStartTickCount() = 0;
    virtual float GetVolume() = 0;
    virtual void SetVolume(float iValue) = 0;
    virtual double GetEOFWarning() = 0;
    virtual void SetEOFWarning(double iValue) = 0;
    virtual double GetFadeDuration() = 0;
    virtual void SetFadeDuration(double iValue) = 0;
    virtual double GetPreroll() = 0;
    virtual void SetPreroll(double iValue) = 0;
    // Seconds since the last start, whatever the state.
    virtual double GetPlaybackDuration() = 0;
    virtual bool IsAfterStartNext() = 0;
    virtual bool IsAfterEOFWarning() = 0;
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void Stop() = 0;
    virtual void FadeOut() = 0;
    // Arms a fade-out that the source begins by itself where it plays item position
    // iPosition (where a jump to a fixed time cuts the item short), in place of the
    // marker's fade; a fade by hand or the marker's from that position on takes the running
    // fade over. False when the source cannot arm it. DisarmCut puts the marker's back.
    virtual bool ArmCut(double iPosition) = 0;
    virtual void DisarmCut() = 0;
    // Plays the last iDuration seconds (below 0: the instance's end-monitor duration).
    virtual void EndMon(double iDuration) = 0;
    // Its owner lets go of the control: unless it still sounds (playing or fading), its
    // source gives back its channel, decoder and read-ahead at once, whoever else still
    // holds the control or the source.
    virtual void ReleaseIfFinished() = 0;
};

// An external pre-listen control (the extra PFL windows): a PFL control that also counts
// the instance's external PFL playbacks. The item builds its source on the device set; an
// exception from the item (no device, a missing file) passes to the caller.
Ref<ISourceControl> CreateExtPFLSourceControl(const Ref<IInstanceData>& iInstance,
    const Ref<IPlaylistItem>& iItem, const TPlaybackDeviceSet& iDevices);
