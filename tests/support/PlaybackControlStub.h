/*
 * Combines a real TPlaylist with a player side that is permanently empty, so items and durations
 * come from the playlist while player, source and metadata queries return fixed empty answers.
 * State beyond the playlist is held in three public fields: an index fixed at construction, an
 * automation flag that is written and read back, and the playlist returned as the next items.
 * Commands to play, jump, skip or load change nothing, so calling them leaves the list's contents
 * as they were.
 */
#pragma once

// A playback control for tests that need one without players: a plain playlist whose
// playback-control operations do nothing, with the index, the automation switch and the
// list of next items a test sets.

#include "playlist/Playlist.h"
#include "playout/CartwallIntf.h"
#include "playout/PlayerControlIntf.h"
#include "playout/PlaylistContentIntf.h"
#include "playout/PlayoutIntf.h"
#include "playout/SourceControlIntf.h"

#include "audio/intf/PlaybackDeviceSet.h"

#include <atomic>

class TPlaybackControlStub : public TPlaylist, public virtual IPlaybackControl {
public:
    TPlaybackControlStub(
        const Ref<IInstanceData>& iInstance, std::int32_t iIndex = 0, Ref<IPlaylist> iNext = {})
        : TPlaylist(iInstance)
        , fIndex(iIndex)
        , fNext(std::move(iNext))
    {
    }
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        // The playback control is tried first. On any result but S_OK the same request goes on to
        // TPlaylist, whose answer is final, so the playlist's own interfaces stay reachable
        // through this object.
        if (QueryInterfaceOf<IPlaybackControl>(this, iIID, oObject) == S_OK)
            return S_OK;
        return TPlaylist::QueryInterface(iIID, oObject);
    }
    std::int32_t GetIndex() override { return fIndex; }
    std::int32_t GetPlayerCount() override { return 0; }
    Ref<IPlaylistPlayerControl> GetPlayer(std::int32_t) override { return {}; }
    // -1 says that no player holds the item, in line with a player count of 0.
    std::int32_t GetPlayerOfItem(const Ref<IPlaylistItem>&) override { return -1; }
    bool IsPlaying() override { return false; }
    bool PlayerAutoLoad(std::int32_t, bool) override { return false; }
    void AssistNext() override { }
    void AutomationJump(const Ref<IPlaylistItem>&) override { }
    void AutomationJumpSoft(const Ref<IPlaylistItem>&) override { }
    void AutomationBreak() override { }
    void SwapPlayers(std::int32_t, std::int32_t) override { }
    void PlayItemDetached(const Ref<IPlaylistItem>&, const TPlaybackDeviceSet&) override { }
    void ReleaseBackgroundSources() override { }
    std::int32_t GetMaxHistoryCount() override { return 0; }
    void SetMaxHistoryCount(std::int32_t) override { }
    // The call must stay qualified: a plain GetRemainingDuration() would resolve to this override
    // and recurse without end.
    double GetRemainingDuration() override { return TPlaylist::GetRemainingDuration(); }
    TPlaybackControlOptions GetOptions() override { return {}; }
    void SetOptions(TPlaybackControlOptions) override { }
    std::int32_t GetNextIndex() override { return 0; }
    void SetItemState(const Ref<IPlaylistItem>&, TPlaylistItemState) override { }
    void SkipTo(const Ref<IPlaylistItem>&) override { }
    void RecycleFrom(const Ref<IPlaylistItem>&) override { }
    void UnpackEmbeddedPlaylist(const Ref<IPlaylistItem>&) override { }
    TPlaybackState GetItemPlaybackState(
        std::int32_t, std::int32_t& oPlayer, double& oPosition) override
    {
        // Both outputs are set whatever the index, so a caller never reads them uninitialised:
        // asking for item 5 gives player -1, position -1 and pbsNone.
        oPlayer = -1;
        oPosition = -1;
        return pbsNone;
    }
    bool GetAutomation() override { return fAutomation; }
    // Only the flag changes: after SetAutomation(true), GetAutomation returns true while
    // GetAutomationPlaying still returns false.
    void SetAutomation(bool iValue) override { fAutomation = iValue; }
    bool GetAutomationPlaying() override { return false; }
    void AutomationPlay() override { }
    void AutomationStop() override { }
    void AutomationNext() override { }
    void AutomationForceNext() override { }
    Ref<ISourceControl> GetSourceControl(std::int32_t) override { return {}; }
    Ref<IPlaybackControlItemMetadata> GetActivePlaylistItemMetadata(std::int32_t) override
    {
        return {};
    }
    Ref<IPlaylistContentInfo> GetContentInfo() override { return {}; }
    QString GetCurrentPlaylistFilename() override { return {}; }
    // Empty unless a playlist was given to the constructor or assigned to fNext.
    Ref<IPlaylist> GetNextItems() override { return fNext; }
    void ContentNew() override { }
    void ContentLoadDefault() override { }
    void ContentLoadFile(const QString&, const Ref<IPlaylistImporter>&) override { }
    void ContentLoadFileData(
        const QString&, const Ref<IPlaylistImporter>&, const Ref<IPlaylist>&) override
    {
    }
    void ContentSave() override { }
    void ContentSaveAsFile(
        const QString&, const Ref<IPlaylistExporter>&, const Ref<IProgressIndicator>&) override
    {
    }
    void ContentSaveDefault() override { }

    const std::int32_t fIndex;
    // Atomic, so one thread may switch automation while another reads it. fNext has no such
    // protection: replace it only while no other thread calls GetNextItems.
    std::atomic<bool> fAutomation { false };
    Ref<IPlaylist> fNext;
};
