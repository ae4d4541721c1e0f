#pragma once

// A player control is one player deck: the loaded item, its on-air source control and, on
// demand, a PFL source control for the same item. It keeps the player's settings, runs the
// player's state machine and hands its public commands to its owner (the playback
// control), which applies the playout rules and then calls the player's Do operations.
// Posted to its observers, after the update that caused them (type, parent and index are
// the player type as a byte, the owner's index and the player's index):
//   "CHANGE" (change flags: 1 general, 2 volume, 8 settings, 0x10 level source),
//   "PLAYERCONTROL_CHANGE" (type, parent, index), "LEVELINFO_CHANGE",
//   "PLAYERCONTROL_STATECHANGE" (type, parent, index, old state, new state, item, past the
//   end-of-file warning), "PLAYERCONTROL_START" (type, parent, index, item),
//   "PLAYERCONTROL_STOP" (type, parent, index, playback duration, item),
//   "PLAYERCONTROL_EOFWARNING", "PLAYERCONTROL_PFLON", "PLAYERCONTROL_PFLOFF" (type, parent,
//   index), "PLAYERCONTROL_ITEMCHANGE", "PLAYERCONTROL_RELOADING".

#include "core/EnumSet.h"
#include "core/InstanceTypes.h"
#include "core/QuorvaneTypes.h"
#include "core/UpdateObjectIntf.h"

#include <QString>

#include <cstdint>
#include <initializer_list>

class IAudioSource;
class ILevelInfo;
class IPlaylistItem;
class IPlaylistItemMetadata;
class ISourceControl;

// A player control takes only the first nine; the others are display states of player
// panels and playlist rows.
enum TPlayerState : std::uint8_t {
    psEmpty,
    psLoading,
    psLoaded,
    psPlaying,
    psFading,
    psEOF,
    psError,
    psPaused,
    psStopped,
    psPFL,
    psFlashEOF,
    psNext,
    psPlayed,
    psSkipped,
    psOverflow,
    psRegion,
    psOffAir,
};

// Playing or fading out: the player is on air.
inline bool IsPlayingState(TPlayerState iState)
{
    return iState == psPlaying || iState == psFading;
}

// Whether iState is one of iStates.
inline bool InStates(TPlayerState iState, std::initializer_list<TPlayerState> iStates)
{
    for (TPlayerState s : iStates)
        if (s == iState)
            return true;
    return false;
}

enum TPlayerType : std::uint8_t { ptOrdinaryPlayer, ptPFLPlayer, ptErrorCheck };

// Configuration keys are the names less "po".
enum TPlayerControlOption : std::uint8_t {
    poAutoLoad,
    poAutoLoadOnDemand,
    poAutoLoadSingle,
    poAutoUnloadSTOP,
    poAutoUnloadError,
    poAutoUnloadEOF,
    poAutoStopOnEOF,
    poAutoReleasePause,
    poAutoPFLOff,
    poAutoStopPFL,
    poAutoFadeOut,
    poUseInAutomation,
    poHistoryOnClose,
    poHistoryOnCloseLoaded,
    poLogging,
    poIndependentPFL,
    poPFLOutputPlayback,
    poIndependentPFLEndMon,
    poLoopAudio,
    poResetLoop,
};
using TPlayerControlOptions = TSet<TPlayerControlOption>;
inline constexpr TPlayerControlOptions DefaultPlayerControlOptions
    = TPlayerControlOptions::FromBits(0x258E9);

class IPlayerControl : public virtual IUpdateObject {
public:
    static constexpr TGUID IID = TGUID::FromString("{B5A3E2D4-7F16-4C0B-8D9A-2E4F61C3B7A5}");

    virtual TPlayerState GetState() = 0;
    virtual Ref<IPlaylistItem> GetItem() = 0;
    virtual QString GetCaption() = 0;
    virtual void SetCaption(const QString& iValue) = 0;
    // BGR.
    virtual std::uint32_t GetColor() = 0;
    virtual void SetColor(std::uint32_t iValue) = 0;
    virtual bool GetPFL() = 0;
    virtual void SetPFL(bool iValue) = 0;
    // The on-air source control's position; 0 without one.
    virtual double GetPosition() = 0;
    virtual bool GetIsNext() = 0;
    virtual void SetIsNext(bool iValue) = 0;
    virtual bool GetAutoFadeOut() = 0;
    virtual void SetAutoFadeOut(bool iValue) = 0;
    virtual bool GetDisableLoop() = 0;
    virtual void SetDisableLoop(bool iValue) = 0;
    virtual std::int32_t GetIndex() = 0;
    virtual std::int32_t GetPlaybackControlIndex() = 0;
    virtual QString GetCommandID() = 0;
    // The player's routing node ID.
    virtual QString GetDeviceConfigID() = 0;
    virtual Ref<IAudioSource> GetSource() = 0;
    virtual Ref<ISourceControl> GetOnAirSourceControl() = 0;
    // Made on demand: "No item", "Error opening PFL source: %s".
    virtual Ref<ISourceControl> GetPFLSourceControl() = 0;
    virtual Ref<IAudioSource> GetPFLSource() = 0;
    virtual double GetEOFWarning() = 0;
    virtual void SetEOFWarning(double iValue) = 0;
    virtual double GetFadeDuration() = 0;
    virtual void SetFadeDuration(double iValue) = 0;
    virtual double GetPreroll() = 0;
    virtual void SetPreroll(double iValue) = 0;
    virtual float GetVolume() = 0;
    virtual void SetVolume(float iValue) = 0;
    virtual TPlayerControlOptions GetOptions() = 0;
    virtual void SetOptions(TPlayerControlOptions iValue) = 0;
    // Whether the player still holds the air for automation.
    virtual bool IsActive() = 0;
    virtual bool IsAfterStartNext() = 0;
    virtual bool IsAfterEOFWarning() = 0;
    virtual Ref<ILevelInfo> GetLevelInfo() = 0;
    // Hand the item (with an optional prebuffered on-air source control) to the owner's
    // open handler, to load in the background or at once.
    virtual void Open(const Ref<IPlaylistItem>& iItem, const Ref<IPlaylistItemMetadata>& iMetadata,
        const Ref<ISourceControl>& iPrebufferSourceControl)
        = 0;
    virtual void OpenSync(const Ref<IPlaylistItem>& iItem,
        const Ref<IPlaylistItemMetadata>& iMetadata,
        const Ref<ISourceControl>& iPrebufferSourceControl)
        = 0;
    virtual void Close() = 0;
    virtual void ReleaseItem() = 0;
    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual void Pause() = 0;
    virtual void Reset() = 0;
    // Acts at once (not through the owner).
    virtual void FadeOut() = 0;
    // The owner's verdict; oAccept is left as the caller set it without an owner.
    virtual void CanOpen(const Ref<IPlaylistItem>& iItem, bool& oAccept) = 0;
    virtual QString GetErrorMessage() = 0;
    // Resolves compound commands against the state and hands the result to the owner.
    virtual void ExecutePlayerCommand(TPlayerCommand iCommand) = 0;
};

// The player of a playlist.
class IPlaylistPlayerControl : public virtual IPlayerControl {
public:
    static constexpr TGUID IID = TGUID::FromString("{3C8E1F7A-52D9-4B6E-A0C4-9F7B2D15E6C8}");

    // The item types the owner's auto-load may put into this player.
    virtual TPlaylistItemTypes GetAutoLoadItemTypes() = 0;
    virtual void SetAutoLoadItemTypes(TPlaylistItemTypes iValue) = 0;
};
