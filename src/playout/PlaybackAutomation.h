#pragma once

// TPlaybackAutomation: the update cycle of one playback control and its automation. The
// playback control owns it and hands it the cycle at the end of every outermost update
// that changed something or was forced, and the automation operations of its interface.
// It keeps the automation state (on or off, running, the single player, the fixed-time
// and underrun bookkeeping) and the update thread "PlaybackControl UpdateThread %d",
// which forces a cycle at least once a second in automation, after a change of the time
// correction, and jumps to fixed-time items when their time comes.
//
// Threads: every operation runs under the playback control's lock (the caller holds it or
// it is taken here inside an update of the playback control), except Break, which only
// clears the running flag.

#include "playout/PlayerControlIntf.h"

#include "playlist/PlaylistIntf.h"

#include "core/Interface.h"

#include <atomic>
#include <cstdint>
#include <memory>

class IPlaylistItem;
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
};

class TPlaybackAutomation {
public:
    explicit TPlaybackAutomation(TPlaybackControl& iOwner);
    ~TPlaybackAutomation();
    TPlaybackAutomation(const TPlaybackAutomation&) = delete;
    TPlaybackAutomation& operator=(const TPlaybackAutomation&) = delete;

    // The update cycle, under the owner's lock.
    void DoUpdate();

    bool GetAutomation() const { return fAutomation; }
    bool GetAutomationPlaying() const { return fAutomationPlaying.load(); }
    // Under an update of the owner.
    void SetAutomation(bool iValue);
    void Play();
    void Stop();
    // Lets the current items end and starts nothing new; takes no lock.
    void Break() { fAutomationPlaying.store(false); }
    void Next();
    void ForceNext();
    // "AutomationJump: Invalid item" for an item not in the list.
    void Jump(const Ref<IPlaylistItem>& iItem, bool iSoft);

    // The first item from the top that the filter lets through; none when there is none.
    // Under an update of the owner.
    Ref<IPlaylistItem> FindNextItem(const TNextItemFilter& iFilter);

    // The place starts playing: state, start time and pisfWasStarted.
    void MarkItemStarted(std::int32_t iIndex);

    // The player of single-player automation; -1 for none.
    std::int32_t GetAutomationPlayer() const { return fAutomationPlayer; }
    // An item was added: the next emptiness is reported again.
    void ResetPlaylistEmptyReport() { fPlaylistEmptySent = false; }

    // Started by the owner once it is built, stopped (terminated, woken, joined) before
    // it is taken apart.
    void StartUpdateThread();
    void StopUpdateThread();

private:
    class TUpdateThread;

    bool CloseFinishedAutomationPlayers();
    void AutoLoadAutomationPlayers();
    bool RunAutomation();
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
    bool fPlaylistEmptySent = false;
    Ref<IPlaylistItem> fLastUnderrunActionItem;
    std::unique_ptr<TUpdateThread> fUpdateThread;
};
