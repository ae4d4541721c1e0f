#pragma once

// TPlaybackControl: one on-air playlist with its players. It is itself the playlist it
// plays (the items, their places and start times) and also holds the players, the
// automation switch, the background sources (sources that keep sounding without a player)
// and the content info (where the content came from and what was last loaded or saved).
//
// The playout engine creates one per configured playlist with the index p (0, 1, ...);
// configuration sections, routing nodes and default playlist files use p, the command
// prefixes shown to users p + 1. The settings come from "Quorvane"/"Playlist%d" (the
// options, one on/off key each, MaxHistoryCount, GracePeriod, PrebufferCount, PlayerCount
// clamped to 1..8) and "Quorvane"/"Options" (NextLoggingLimit), read once at creation.
//
// The update cycle and the automation belong to TPlaybackAutomation, which the control
// owns: the end of every outermost update that changed something (or was forced) hands
// it the cycle, and the automation operations of IPlaybackControl go to it. The cycle
// uses the steps below that the control offers it (the recycle-bin hand-over, dropping
// finished background sources, the content-modified check) and those of the helpers:
// TPlaybackAssist (assist mode and the players' requests), TPlaybackLinks (linked items,
// auto hook containers) and TPlaylistUpkeep (repeat mode, history, next items). The
// control also owns TPlaybackPrebuffer (its prebuffer thread) and TPlaybackCommands (the
// command texts of "EXECUTE" messages).
//
// Removed items go to the instance's recycle bin at the end of the next cycle (with the
// option UseRecycleBin), except those removed by clearing the whole list. Removing an
// item that a busy player holds (playing, fading, at its end, stopped) is refused; one that
// a player only holds loaded closes the player first.
//
// Threads: the control, its players and its content info share one re-entrant lock. The
// GUI thread (through IPlaybackControl), the control's own message thread, its update
// thread and the players' handlers all take it; every change runs inside
// BeginUpdate/EndUpdate, every query inside BeginRead/EndRead, and the cycle runs at the
// end of the outermost update on whichever thread ends it, except the GUI thread: an
// update that the GUI thread ends (a window's call through IPlaybackControl) posts
// "PLAYBACKCONTROL_CYCLE" to the control's own message thread, which runs the cycle
// there (one message at a time: further updates before it is served post no more), so
// that the call returns without loading players or opening files.

#include "playout/PlaylistContentIntf.h"
#include "playout/PlayoutIntf.h"
#include "playout/SourceControlIntf.h"

#include "playlist/Playlist.h"

#include "core/QuorvaneTypes.h"
#include "core/SystemLogEntry.h"

#include <atomic>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class IPlaylistVersionInfo;
class TDetachedPlayback;
class TOrdinaryPlayerControl;
class TPlaybackAutomation;
class TPlaybackCommands;
class TPlaybackPrebuffer;
class TPlayerControl;
class TSourceControlReleases;

class TPlaybackControl : public TPlaylist, public virtual IPlaybackControl {
public:
    // Change flags it raises on itself.
    static constexpr std::uint32_t cdAutomation = 0x10;
    static constexpr std::uint32_t cdAutomationPlaying = 0x20;
    static constexpr std::uint32_t cdSettings = 0x200;
    // The item change that reports a place's new prebuffered source control.
    static constexpr std::uint32_t cdPIPrebuffered = 0x20;

    static constexpr std::int32_t MaxPlayerCount = 8;

    // Done places: played or skipped.
    static bool IsDone(TPlaylistItemState iState)
    {
        return iState == pisPlayed || iState == pisSkipped;
    }

    // A source control that keeps playing without a player; PlayerIndex -1 for detached
    // playback.
    struct TBackgroundSourceControlInfo {
        std::int32_t PlayerIndex = -1;
        Ref<ISourceControl> SourceControl;
    };

    static const TClassInfo& ClassInfo();

    TPlaybackControl(const Ref<IInstanceData>& iInstance, std::int32_t iIndex);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // IPlaybackControl
    std::int32_t GetIndex() override { return fIndex; }
    std::int32_t GetPlayerCount() override { return fPlayerCount; }
    Ref<IPlaylistPlayerControl> GetPlayer(std::int32_t iIndex) override;
    std::int32_t GetPlayerOfItem(const Ref<IPlaylistItem>& iItem) override;
    bool IsPlaying() override;
    bool PlayerAutoLoad(std::int32_t iPlayer, bool iAsync) override;
    void AssistNext() override;
    void AutomationJump(const Ref<IPlaylistItem>& iItem) override;
    void AutomationJumpSoft(const Ref<IPlaylistItem>& iItem) override;
    void AutomationBreak() override;
    void SwapPlayers(std::int32_t iPlayer1, std::int32_t iPlayer2) override;
    void PlayItemDetached(
        const Ref<IPlaylistItem>& iItem, const TPlaybackDeviceSet& iDevices) override;
    void ReleaseBackgroundSources() override;
    std::int32_t GetMaxHistoryCount() override { return ReadField(fMaxHistoryCount); }
    void SetMaxHistoryCount(std::int32_t iValue) override;
    double GetRemainingDuration() override { return TPlaylist::GetRemainingDuration(); }
    TPlaybackControlOptions GetOptions() override { return ReadField(fOptions); }
    void SetOptions(TPlaybackControlOptions iValue) override;
    std::int32_t GetNextIndex() override;
    void SetItemState(const Ref<IPlaylistItem>& iItem, TPlaylistItemState iState) override;
    void SkipTo(const Ref<IPlaylistItem>& iItem) override;
    void RecycleFrom(const Ref<IPlaylistItem>& iItem) override;
    void UnpackEmbeddedPlaylist(const Ref<IPlaylistItem>& iItem) override;
    TPlaybackState GetItemPlaybackState(
        std::int32_t iIndex, std::int32_t& oPlayer, double& oPosition) override;
    bool GetAutomation() override;
    void SetAutomation(bool iValue) override;
    bool GetAutomationPlaying() override;
    void AutomationPlay() override;
    void AutomationStop() override;
    void AutomationNext() override;
    void AutomationForceNext() override;
    Ref<ISourceControl> GetSourceControl(std::int32_t iIndex) override;
    Ref<IPlaybackControlItemMetadata> GetActivePlaylistItemMetadata(std::int32_t iIndex) override;
    Ref<IPlaylistContentInfo> GetContentInfo() override { return fContentInfo; }
    QString GetCurrentPlaylistFilename() override;
    Ref<IPlaylist> GetNextItems() override;
    void ContentNew() override;
    void ContentLoadDefault() override;
    void ContentLoadFile(
        const QString& iFilename, const Ref<IPlaylistImporter>& iImporter) override;
    void ContentLoadFileData(const QString& iFilename, const Ref<IPlaylistImporter>& iImporter,
        const Ref<IPlaylist>& iData) override;
    void ContentSave() override;
    void ContentSaveAsFile(const QString& iFilename, const Ref<IPlaylistExporter>& iExporter,
        const Ref<IProgressIndicator>& iProgressIndicator) override;
    void ContentSaveDefault() override;

    // The default playlist file: "default%d.qvp" with p in the configuration folder.
    QString GetDefaultPlaylistFilename();

    // For the update cycle and the player handlers, under the control's lock.

    // The player with index iIndex (0 .. count - 1; ERangeError else).
    TOrdinaryPlayerControl& DoGetPlayer(std::int32_t iIndex);
    // The ID of the playback device routed to the first player (node "Player%d_0").
    QString GetFirstPlayerDeviceID() const { return fFirstPlayerDeviceID; }
    TPlaybackControlOptions DoGetOptions() const { return fOptions; }
    std::int32_t DoGetMaxHistoryCount() const { return fMaxHistoryCount; }
    double GetGracePeriod() const { return fGracePeriod; }
    std::int32_t GetPrebufferCount() const { return fPrebufferCount; }
    std::int32_t GetNextItemsLimit() const { return fNextItemsLimit; }
    // Keeps a player's still-sounding source playing without the player (its loop option
    // cleared).
    void AddBackgroundSource(std::int32_t iPlayerIndex, const Ref<ISourceControl>& iSource);
    // Stops every background source of the player.
    void StopBackgroundSourcesOfPlayer(const TPlayerControl& iPlayer);
    // Drops the background sources that neither play nor fade any more.
    void DropFinishedBackgroundSources();
    std::vector<TBackgroundSourceControlInfo> GetBackgroundSources() const
    {
        return fBackgroundSourceControls;
    }
    // Plays the item detached on the devices from inside the lock: its source opens on a
    // worker and plays from the moment it is built ("PLAYBACKCONTROL_DETACHEDREADY"); one
    // that fails is logged. "Item is not playable." for an item that cannot play.
    void PlayItemDetachedLater(const Ref<IPlaylistItem>& iItem, const TPlaybackDeviceSet& iDevices);
    // Plays a clone of the item in a container, detached on the devices of player n (as
    // PlayItemDetachedLater), and marks the item played.
    void PlayPaddedItem(const Ref<IPlaylistItem>& iItem, std::int32_t iPlayer);
    // Closes every player that is neither in PFL nor playing or fading, that belongs to
    // automation (or has AutoLoad) and whose item stands at or after iIndex.
    void CloseLoadedPlayersFrom(std::int32_t iIndex);
    // Hands the items removed since the last cycle to the recycle bin (at its top).
    void FlushToRecycleBin();
    // Marks the content modified once it differs from the base content.
    void CheckContentModified();
    // The same with the content's hash as it stands now, made elsewhere (on the thread
    // that read a list the content was just replaced with), so that the lock is not held
    // while the whole content is hashed.
    void CheckContentModified(const QString& iHash);
    // The items waiting for the recycle bin.
    Ref<IPlaylist> GetToRecycleBin() const { return fToRecycleBin; }
    TPlaybackAutomation& Automation() { return *fAutomation; }
    TPlaybackPrebuffer& Prebuffer() { return *fPrebuffer; }
    // Whether an embedded playlist item came or the options were set since the last call.
    bool TakeEmbeddedPlaylistsCheck() { return std::exchange(fEmbeddedPlaylistsCheck, false); }
    // The list of the next items itself (GetNextItems hands out copies).
    Ref<IPlaylist> GetNextItemsList() const { return fNextItems; }
    // The place's prebuffered source control, which the caller takes over: the place
    // holds it no longer.
    Ref<ISourceControl> TakePrebuffered(const Ref<IPlaylistItemMetadata>& iMetadata);
    // A place got its prebuffered source control: the next item change reports it.
    void NotifyItemPrebuffered(const Ref<IPlaylistItem>& iItem);
    // What becomes of an item that does not play: the item log (with LogNonPlayables),
    // then its start and its stop actions, run asynchronously.
    void PlayNonPlayable(const Ref<IPlaylistItem>& iItem);
    // Into the instance's system log.
    void Log(TLogCategory iCategory, const QString& iText);

    // The three handlers the players hand their commands to.
    void PlayerPlayerCommand(TPlayerControl& iSender, TPlayerCommand iCommand);
    void PlayerCanOpen(TPlayerControl& iSender, const Ref<IPlaylistItem>& iItem, bool& oAccept);
    void PlayerOpen(TPlayerControl& iSender, const Ref<IPlaylistItem>& iItem,
        const Ref<IPlaylistItemMetadata>& iMetadata, const Ref<ISourceControl>& iSourceControl,
        bool iAsync);

    // ORs change flags in (cdAutomation, cdAutomationPlaying ...), inside an update.
    void AddChanges(std::uint32_t iChanges) { fChanged |= iChanges; }
    // Posts one of the control's own messages ("PLAYBACKCONTROL_AUTOMATIONON" ...) to its
    // observers.
    void PostControlMessage(const QString& iType, const QVariantList& iData)
    {
        NotifyObserversWithData(iType, iData);
    }
    // What the link flags were last worked out from when no item of the list was linked, so
    // that they were all cleared: while no item has changed since and no place has come or
    // had its link flags written, they stay so.
    struct TUnlinkedMark {
        bool Valid = false;
        std::uint64_t ItemChanges = 0;
        std::uint64_t PlacesAdded = 0;
        std::uint64_t LinkFlagWrites = 0;
    };
    TUnlinkedMark& UnlinkedMark() { return fUnlinkedMark; }
    // Recalculates the start times from iBase, for the cycle; iDeferClockShifts: a full
    // pass follows before the update ends (see TPlaylist::SetDeferClockShifts).
    void DoCalculateTimes(TDateTime iBase, bool iDeferClockShifts = false);
    using TPlaylist::HasDeferredClockShifts;

    // The time-calculation hooks, public for the cycle.
    TDateTime GetCalculationBaseTime() override;

    // IUpdateObject: the end of the outermost update also gives back the source controls
    // the players let go of in it, once the lock is free.
    void EndUpdate() override;

protected:
    ~TPlaybackControl() override;

    // The playlist's own step (time calculation and counts), then, when something changed,
    // the update cycle (TPlaybackAutomation).
    void DoEndUpdate() override;
    void SetMutex(const Ref<IMutex>& iValue) override;
    // After the message's update has ended and let the lock go: frees what a command's
    // list read left behind.
    void UnlockAfterMessage() override;
    void HandleMessageEx(
        const Ref<IBaseMessage>& iMessage, std::int32_t iRemaining, bool iIsLast) override;

    // Time-calculation hooks.
    TBacktimingOptions CalculationBacktimingOptions() override;
    TPlaylistItemOptions GetSkippedItemOptions() override;
    TItemPlaybackInfo DoGetItemPlaybackInfo(std::int32_t iIndex) override;
    bool ListItemsInPlay(std::vector<const IPlaylistItem*>& oItems) override;

    // List hooks.
    void BeforeAdd(const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata,
        std::int32_t iIndex) override;
    void AfterAdd(const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata,
        std::int32_t iIndex) override;
    void CanRemove(const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata,
        std::int32_t iIndex, bool iClearing, bool& ioAllow) override;
    void AfterRemove(const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata,
        std::int32_t iIndex, bool iClearing) override;
    void BeforeMove(const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata,
        std::int32_t iOldIndex, std::int32_t iNewIndex) override;
    void QueueItemChange(std::uint32_t iChanges, TObjectID iItemID) override;
    Ref<IInterface> CreateMetadata(const Ref<IInterface>& iItem) override;

private:
    void ReadConfig();
    void CreatePlayers();
    // Whether the player may be closed to follow the list (not in PFL, not playing or
    // fading, and used by automation or auto-loading).
    bool IsClosablePlayer(TOrdinaryPlayerControl& iPlayer);
    // Index of the player's item in the list, -1 when it holds none or one not listed.
    std::int32_t DoIndexOfPlayerItem(TOrdinaryPlayerControl& iPlayer);
    // The last steps of a content operation: base content, version record, hash, flag.
    void SetNewBase(const Ref<IPlaylist>& iBase, const Ref<IPlaylistVersionInfo>& iVersion);
    // A new playlist from the factory holding this control's items.
    Ref<IPlaylist> CopyContent();
    // Runs iStep inside an update; an exception passes on with the update closed.
    template <class TStep> void InUpdate(TStep iStep);
    // The end of an update on the GUI thread: the cycle goes to the message thread.
    void PostCycle();

    std::int32_t fIndex;
    // The queue's handle, kept for the observations ended after destruction freed the queue.
    TMessageHandle fMessageHandle = 0;
    // A "PLAYBACKCONTROL_CYCLE" message is waiting in the queue (any thread).
    std::atomic<bool> fCyclePosted { false };
    Ref<IPlaylist> fToRecycleBin;
    std::int32_t fPlayerCount = 0;
    // Owned; the players count no references.
    std::vector<TOrdinaryPlayerControl*> fPlayer;
    std::vector<TBackgroundSourceControlInfo> fBackgroundSourceControls;
    TPlaybackControlOptions fOptions = DefaultPlaybackControlOptions;
    bool fEmbeddedPlaylistsCheck = false;
    QString fFirstPlayerDeviceID;
    Ref<IPlaylistContentInfo> fContentInfo;
    QString fBaseContentHash;
    // The list's stored version and TPlaylistItem::ChangeCount when the content was last
    // compared with the base; none since the base was set.
    using TContentStamp = std::pair<std::uint64_t, std::uint64_t>;
    std::optional<TContentStamp> fCheckedContent;
    std::int32_t fMaxHistoryCount = 3;
    double fGracePeriod = 0;
    std::int32_t fPrebufferCount = 5;
    Ref<IPlaylist> fNextItems;
    std::int32_t fNextItemsLimit = 3;
    std::unique_ptr<TPlaybackAutomation> fAutomation;
    std::unique_ptr<TPlaybackCommands> fCommands;
    std::unique_ptr<TPlaybackPrebuffer> fPrebuffer;
    std::unique_ptr<TDetachedPlayback> fDetached;
    std::unique_ptr<TSourceControlReleases> fSourceControlReleases;
    TUnlinkedMark fUnlinkedMark;
};
