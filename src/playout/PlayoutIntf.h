#pragma once

// The playout engine: the playback controls (each one the playlist that it plays, with its
// players, automation and background sources), the cartwall control, the scheduled events
// and the list of playing players; and the feature module that creates the engine when
// playout starts.
//
// A playback control posts, besides the playlist's change messages:
//   "PLAYBACKCONTROL_AUTOMATIONON", "PLAYBACKCONTROL_AUTOMATIONOFF",
//   "PLAYBACKCONTROL_PLAYLISTEMPTY" (each with the control's index) and
//   "PLAYBACKCONTROL_CONTENTINFOCHANGE".
// It observes the remote controller and acts on the PLAYLIST and AUTOMATION commands and on
// the player commands of its players when they arrive as "EXECUTE" messages.

#include "core/ModuleListIntf.h"
#include "core/EnumSet.h"
#include "core/UpdateObjectIntf.h"
#include "playlist/intf/PlaylistStorageIntf.h"

#include <QString>

#include <cstdint>
#include <vector>

class ICartwallControl;
class IEventList;
class IPlaylistContentInfo;
class IPlaylistImporter;
class IPlayerControl;
class IPlaylistPlayerControl;
class IProgressIndicator;
class ISourceControl;
struct TPlaybackDeviceSet;

// Configuration keys are the names less "plco". Default set 0x0C8F.
enum TPlaybackControlOption : std::uint8_t {
    plcoAllowAutomation,
    plcoAutomationSinglePlayer,
    plcoCleanUpHistory,
    plcoCleanUpHistoryTop,
    plcoCleanUpNonPlayables,
    plcoAutomationKeepNonPlayables,
    plcoLogNonPlayables,
    plcoUseRecycleBin,
    plcoAutoUnpackEmbeddedPlaylists,
    plcoUnpackEmbeddedPlaylistsDummy,
    plcoHandleFixedTime,
    plcoFixedTimeWaitHard,
    plcoFixedTimeWaitSoft,
    plcoLiveBacktiming,
    plcoAutoFloat,
    plcoRepeatMode,
};
using TPlaybackControlOptions = TSet<TPlaybackControlOption>;
inline constexpr TPlaybackControlOptions DefaultPlaybackControlOptions
    = TPlaybackControlOptions::FromBits(0x0C8F);

// How a place of a playback control is being played.
enum TPlaybackState : std::uint8_t {
    pbsNone,
    pbsBuffered,
    pbsPlaying,
    pbsPaused,
    pbsFading,
    pbsEOF,
    pbsError,
};

// The metadata of a place in a playback control: the prebuffered on-air source control.
class IPlaybackControlItemMetadata : public virtual IPlaylistItemMetadata {
public:
    static constexpr TGUID IID = TGUID::FromString("{E3B61A9D-2C47-4F08-8D5E-6A1F9C3B7D42}");

    virtual Ref<ISourceControl> GetSourceControl() = 0;
    virtual void SetSourceControl(const Ref<ISourceControl>& iValue) = 0;
};

class IPlaybackControl : public virtual IPlaylist {
public:
    static constexpr TGUID IID = TGUID::FromString("{7CDD7498-AC67-4F3A-8C93-4171984025E8}");

    // The control's index, counted from 0 (users see it counted from 1).
    virtual std::int32_t GetIndex() = 0;
    virtual std::int32_t GetPlayerCount() = 0;
    // An index outside 0 .. count - 1 raises ERangeError.
    virtual Ref<IPlaylistPlayerControl> GetPlayer(std::int32_t iIndex) = 0;
    // The first player holding the item; -1 when none or no item.
    virtual std::int32_t GetPlayerOfItem(const Ref<IPlaylistItem>& iItem) = 0;
    // True when any of its players is active.
    virtual bool IsPlaying() = 0;
    // Loads the next suitable item into an empty player; whether it loaded one.
    virtual bool PlayerAutoLoad(std::int32_t iPlayer, bool iAsync) = 0;
    // Starts the next loaded player (assist mode).
    virtual void AssistNext() = 0;
    virtual void AutomationJump(const Ref<IPlaylistItem>& iItem) = 0;
    virtual void AutomationJumpSoft(const Ref<IPlaylistItem>& iItem) = 0;
    // Lets the current items end and starts nothing new.
    virtual void AutomationBreak() = 0;
    virtual void SwapPlayers(std::int32_t iPlayer1, std::int32_t iPlayer2) = 0;
    // "Item is not playable." for an item that cannot play.
    virtual void PlayItemDetached(
        const Ref<IPlaylistItem>& iItem, const TPlaybackDeviceSet& iDevices)
        = 0;
    virtual void ReleaseBackgroundSources() = 0;
    virtual std::int32_t GetMaxHistoryCount() = 0;
    virtual void SetMaxHistoryCount(std::int32_t iValue) = 0;
    virtual double GetRemainingDuration() = 0;
    virtual TPlaybackControlOptions GetOptions() = 0;
    virtual void SetOptions(TPlaybackControlOptions iValue) = 0;
    // Where new items go: after the history and after every item a player holds, or the
    // place of the player marked as next.
    virtual std::int32_t GetNextIndex() = 0;
    virtual void SetItemState(const Ref<IPlaylistItem>& iItem, TPlaylistItemState iState) = 0;
    virtual void SkipTo(const Ref<IPlaylistItem>& iItem) = 0;
    virtual void RecycleFrom(const Ref<IPlaylistItem>& iItem) = 0;
    virtual void UnpackEmbeddedPlaylist(const Ref<IPlaylistItem>& iItem) = 0;
    // oPlayer -1 and oPosition -1 when no player holds the place.
    virtual TPlaybackState GetItemPlaybackState(
        std::int32_t iIndex, std::int32_t& oPlayer, double& oPosition)
        = 0;
    virtual bool GetAutomation() = 0;
    virtual void SetAutomation(bool iValue) = 0;
    virtual bool GetAutomationPlaying() = 0;
    virtual void AutomationPlay() = 0;
    virtual void AutomationStop() = 0;
    // Fades the playing items out and starts the next one.
    virtual void AutomationNext() = 0;
    // The same, without waiting for a fixed time.
    virtual void AutomationForceNext() = 0;
    // The prebuffered source control of the place.
    virtual Ref<ISourceControl> GetSourceControl(std::int32_t iIndex) = 0;
    virtual Ref<IPlaybackControlItemMetadata> GetActivePlaylistItemMetadata(std::int32_t iIndex)
        = 0;
    virtual Ref<IPlaylistContentInfo> GetContentInfo() = 0;
    // The file of a file content provider, else empty.
    virtual QString GetCurrentPlaylistFilename() = 0;
    // A new playlist of the items to play next (the same item objects), each place with the
    // expected start time of the place it came from.
    virtual Ref<IPlaylist> GetNextItems() = 0;
    virtual void ContentNew() = 0;
    virtual void ContentLoadDefault() = 0;
    virtual void ContentLoadFile(const QString& iFilename, const Ref<IPlaylistImporter>& iImporter)
        = 0;
    virtual void ContentLoadFileData(const QString& iFilename,
        const Ref<IPlaylistImporter>& iImporter, const Ref<IPlaylist>& iData)
        = 0;
    virtual void ContentSave() = 0;
    virtual void ContentSaveAsFile(const QString& iFilename,
        const Ref<IPlaylistExporter>& iExporter, const Ref<IProgressIndicator>& iProgressIndicator)
        = 0;
    virtual void ContentSaveDefault() = 0;
};

class IPlayoutEngine : public virtual IUpdateObject {
public:
    static constexpr TGUID IID = TGUID::FromString("{4BEBED80-93F5-49B0-AB69-148ED241607F}");

    virtual Ref<IEventList> GetEventList() = 0;
    // Writes the event list to events.qve in the configuration folder; errors go to the
    // system log.
    virtual void SaveEventList() = 0;
    // The number of playback controls.
    virtual std::int32_t GetPlaybackControlCount() = 0;
    // The control at iIndex; an index outside 0 .. count - 1 raises ERangeError.
    virtual Ref<IPlaybackControl> GetPlaybackControl(std::int32_t iIndex) = 0;
    // None when the cartwall is off.
    virtual Ref<ICartwallControl> GetCartwallControl() = 0;
    // The playing players, newest first: a copy taken under the engine's lock (the list
    // itself changes on the engine's queue).
    virtual std::vector<Ref<IPlayerControl>> GetActivePlayers() = 0;
};

class IPlayoutModule : public virtual IModule {
public:
    static constexpr TGUID IID = TGUID::FromString("{56884D77-D7D0-4442-B1D1-0573FE2867CD}");

    // Creates the engine, then switches active the item logger's outputs, the remote
    // controller and (connecting synchronously) the databases.
    virtual void InitializePlayout() = 0;
    // Switches the item logger's outputs, the remote controller and the databases inactive,
    // then releases the engine.
    virtual void FinalizePlayout() = 0;
    // The engine while playout is initialised; none before and after.
    virtual Ref<IPlayoutEngine> GetEngine() = 0;
};
