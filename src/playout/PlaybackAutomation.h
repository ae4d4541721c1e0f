#pragma once

// TPlaybackAutomation: the update cycle of one playback control and its automation. The
// playback control owns it and hands it the cycle at the end of every outermost update
// that changed something or was forced, and the automation operations of its interface.
// It keeps the automation state (on or off, running, the single player, the fixed-time
// and underrun bookkeeping) and the update thread "PlaybackControl UpdateThread %d",
// which forces a cycle at least once a second in automation, after a change of the time
// correction, and jumps to fixed-time items when their time comes.
//
// The next item's start is placed in the mixer ahead of time where the way there is
// certain: with the next player loaded and the item on air playing steadily towards its
// Start Next point in the same mixer, the next source is armed to start at the frame where
// the mixer delivers the Start Next point of the item on air, so that it enters to the
// sample (through stalls and moves of the item on air as well); a fixed time that the
// update thread jumps to is armed at its frame, out of a playing item (which fades from
// there) as out of the silence that waits for it, and the first start after PLAY at a
// fixed lead after PLAY's moment (kPlayLead), whichever thread runs the cycle that arms it.
// In single-player
// automation the next item's source control is built ahead for it, and the automation
// player opens that one when Start Next comes. The Start Next
// notification then finds it sounding and the cycle starts the player as always, which
// only takes the running start over (the bookkeeping: the item started, the log, the next
// load). Every cycle checks the armed start against what it would do now and withdraws or
// moves it (the item on air paused or stopped, the next player closed, automation
// stopped); where nothing can be armed, the notification starts the next player as before.
//
// Threads: every operation runs under the playback control's lock (the caller holds it or
// it is taken here inside an update of the playback control), except Break, which only
// clears the running flag and withdraws an armed start by its channel, without a lock.
// Next on the GUI thread leaves its cycle to the end of the update, which hands it to the
// control's own thread.

#include "playout/PlayerControlIntf.h"

#include "playlist/intf/PlaylistItemIntf.h"

#include "core/Interface.h"

#include <atomic>
#include <cstdint>
#include <memory>

class IBassScheduledStart;
class IPlaylistItem;
class ISourceControl;
class TPlaybackControl;

// What FindNextItem looks for: a waiting item without an error that no player holds and
// that passes every test below.
struct TNextItemFilter {
    // The item has at least one of these; none named: no test.
    TPlaylistItemCapabilities Capabilities;
    TPlaylistItemTypes Types = TPlaylistItemTypes::FromBits(~0u);
    TPlaylistItemOptions ExcludedOptions;
    TPlaylistItemOptions RequiredOptions;
    TPlaylistItemFlags ExcludedFlags;
    TPlaylistItemFlags RequiredFlags;
    TPlaylistItemStatusFlags ExcludedStatusFlags;
    TPlaylistItemStatusFlags RequiredStatusFlags;
    // Items whose source control has been being built so long that their turn would skip
    // them are passed over.
    bool PassOverLate = false;
};

class TPlaybackAutomation {
public:
    // How long after PLAY the first item starts (seconds), when nothing holds the air: its
    // start is armed on the mixer's clock at the frame PLAY's moment plus this lead gives,
    // so that it lands on the same frame whichever thread gives PLAY and wherever the
    // cycle that arms it comes (the GUI's is handed to the control's thread). Two rounds
    // of the mixer at its usual update period of 10 ms: 960 frames at 48 kHz, 882 at
    // 44.1 kHz; short enough for a start the presenter hears at once.
    static constexpr double kPlayLead = 0.02;

    explicit TPlaybackAutomation(TPlaybackControl& iOwner);
    ~TPlaybackAutomation();
    TPlaybackAutomation(const TPlaybackAutomation&) = delete;
    TPlaybackAutomation& operator=(const TPlaybackAutomation&) = delete;

    // The update cycle, under the owner's lock. iTimesCalculated: the owner's times were
    // calculated just before, with nothing done since, so that its first pass needs no new
    // calculation when the base time has stayed the same.
    void DoUpdate(bool iTimesCalculated = false);

    bool GetAutomation() const { return fAutomation; }
    bool GetAutomationPlaying() const { return fAutomationPlaying.load(); }
    // Under an update of the owner.
    void SetAutomation(bool iValue);
    void Play();
    void Stop();
    // Lets the current items end and starts nothing new; takes no lock.
    void Break();
    void Next();
    void ForceNext();
    // "AutomationJump: Invalid item" for an item not in the list.
    void Jump(const Ref<IPlaylistItem>& iItem, bool iSoft);

    // The first item from the top that the filter lets through; none when there is none.
    // Under an update of the owner.
    Ref<IPlaylistItem> FindNextItem(const TNextItemFilter& iFilter);

    // The place starts playing: state, start time and pisfWasStarted.
    void MarkItemStarted(std::int32_t iIndex);

    // Whether single-player automation holds a source control for the item, taken for its
    // armed start. Under the owner's read lock.
    bool HoldsControlFor(const Ref<IPlaylistItem>& iItem) const
    {
        return fNextControl && fNextItem == iItem;
    }
    // The item whose start is armed in the mixer; none when none is. Under the owner's
    // read lock.
    Ref<IPlaylistItem> GetArmedItem() const { return fScheduledItem; }
    // The mixer has started the armed item, and the automation has yet to take it over.
    bool IsArmedStartTakenUp() const;
    // The player of single-player automation; -1 for none.
    std::int32_t GetAutomationPlayer() const { return fAutomationPlayer; }
    // An item was added: the next emptiness is reported again.
    void ResetPlaylistEmptyReport() { fPlaylistEmptySent = false; }

    // Started by the owner once it is built, stopped (terminated, woken, joined) before
    // it is taken apart.
    void StartUpdateThread();
    void StopUpdateThread();
    // The turns the update thread has ended (0 without it), for tests that let it go
    // round before they check what it did not do. // any thread while the control stands
    std::uint64_t GetUpdateTurns() const;

private:
    class TUpdateThread;

    bool CloseFinishedAutomationPlayers();
    void AutoLoadAutomationPlayers();
    bool RunAutomation();
    // The item the automation starts next, from the top: the first waiting item that no
    // player holds or that a loaded, paused or loading player holds; none when the list ran
    // empty. With iPassOverLate, one whose open has taken so long that its turn would
    // skip it, or whose prebuffering failed, is passed over.
    Ref<IPlaylistItem> NextAutomationItem(std::int32_t& oIndex, bool iPassOverLate = false);
    // The item's prebuffering failed, and nothing holds a source control for it: its own
    // open at its turn would come late. The start after it is armed in its stead.
    bool PrebufferFailed(const Ref<IPlaylistItem>& iItem);
    // How long the item's source control has been being built (by its player or by the
    // prebuffering), in milliseconds; -1 when none is being built (it is ready, or its
    // open has not been asked for).
    std::int64_t OpeningMs(const Ref<IPlaylistItem>& iItem);
    // The first start after PLAY, of iItem, waits for its frame (fPlayStartAt), where it
    // is armed on the mixer's clock; the update thread forces the cycle then. One that
    // cannot be armed starts at once.
    bool WaitsForPlayLead(const Ref<IPlaylistItem>& iItem);
    // The update thread forces a cycle once iTime (instance time) has come, or sooner if
    // one is due sooner.
    void ForceCycleBy(TDateTime iTime);
    // The item's turn has come while its start is armed in the mixer and not taken up
    // yet: the mixer starts it at its frame, and the cycle takes it over after that
    // (within a short grace, unless the start was asked for).
    bool LeavesStartToMixer(const Ref<IPlaylistItem>& iItem);
    // The place has no parked source control, and the prebuffering builds one for it or
    // will.
    bool WaitsForPrebuffer(
        const Ref<IPlaylistItem>& iItem, const Ref<IPlaylistItemMetadata>& iMetadata);
    // Arms, moves or withdraws the next player's start in the mixer.
    void ScheduleNextStart();
    // Cancels the armed start and drops a source control built ahead.
    void WithdrawScheduledStart();
    // The source control built ahead for iItem (none: nullptr), observed by the owner.
    void HoldNextControl(const Ref<IPlaylistItem>& iItem, const Ref<ISourceControl>& iControl);
    // Cancels the armed start only.
    void CancelScheduledStart();
    // The armed start was taken over by the player: only the record goes.
    void ForgetScheduledStart();
    void FadeOutAll(const Ref<IPlaylistItem>& iItem);
    void DoAutomationJump(const Ref<IPlaylistItem>& iItem, bool iSoft);
    // The standard list for an empty playlist, started on a thread of its own.
    void RunPlaylistEmptyActions();
    void UpdateThreadBody(TUpdateThread& iThread);

    TPlaybackControl& fOwner;
    bool fAutomation = false;
    std::atomic<bool> fAutomationPlaying { false };
    std::int32_t fAutomationPlayer = -1;
    bool fForceNext = false;
    std::int32_t fIgnoreOverflowCount = 0;
    // Next ran on the GUI thread: the next cycle is the one it would have run.
    bool fNextCycleHandedOver = false;
    bool fPlaylistEmptySent = false;
    // An item was started since the automation last began to play: a later one that is
    // not ready at its turn is skipped.
    bool fHandingOver = false;
    // When the first item after PLAY starts (instance time, PLAY's moment plus kPlayLead);
    // below 0 when no PLAY waits for its start.
    TDateTime fPlayStartAt = -1;
    Ref<IPlaylistItem> fLastUnderrunActionItem;
    // The armed start: the next source, its player, the channel and byte of the item on
    // air it is tied to, and its own channel for Break.
    Ref<IBassScheduledStart> fScheduledSource;
    Ref<IPlaylistItem> fScheduledItem;
    std::int32_t fScheduledPlayer = -1;
    std::uint32_t fScheduledLeader = 0;
    std::int64_t fScheduledBytes = -1;
    double fScheduledNotBefore = -1;
    std::atomic<std::uint32_t> fScheduledChannel { 0 };
    // The cycle left the armed start of fLeftToMixerItem to the mixer, since
    // fLeftToMixerSince (instance time).
    bool fLeftToMixer = false;
    Ref<IPlaylistItem> fLeftToMixerItem;
    TDateTime fLeftToMixerSince = -1;
    // The control on air whose fade a jump's armed start cuts it with (ArmCut).
    Ref<ISourceControl> fCutControl;
    // Single-player automation: the next item's on-air source control, built ahead for
    // the armed start, which the automation player opens when Start Next comes (a failed
    // build is not tried again for the same item).
    Ref<IPlaylistItem> fNextItem;
    Ref<ISourceControl> fNextControl;
    std::unique_ptr<TUpdateThread> fUpdateThread;
};
