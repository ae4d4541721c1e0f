#pragma once

// TAggregatedPlaylistItem: the base of the items whose audio is made of other items
// (containers). A subclass lays its content out on one timeline (BuildMultiPlaylist);
// this class keeps that layout cached, follows content changes (cdPIContent) by
// rebuilding it and taking the item's duration and effective duration from it, makes an
// unset StartNext the content's effective end (with fAutoStartNext), and builds the
// item's source: every content item's own source first (for its real length; with
// pioFailsafeContainerPlayback a content item that fails is logged and left out), then one
// source per region of the layout on the region's device, driven by one slave clock when
// there are several. An empty layout raises EContainerIsEmpty "Container is empty.".
//
// Threads: any thread, under the item's lock (which a container shares with its content
// list); BuildSource holds the read lock for its whole run. The cached layout is handed
// out by reference and is read-only for its readers.

#include "playlist/CueablePlaylistItem.h"

class TAggregatedPlaylistItem : public TCueablePlaylistItem,
                                public virtual IAggregatedPlaylistItem {
public:
    static const TClassInfo& ClassInfo();

    using TCueablePlaylistItem::TCueablePlaylistItem;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // IAggregatedPlaylistItem
    Ref<IMultiPlaylist> GetMultiPlaylist(
        const Ref<IPlaylist>& iBlacklist, std::int32_t& oErrorCount) override;
    Ref<IMultiPlaylist> GetCachedMultiPlaylist() override;
    bool IsContentEmpty() override;

    Ref<IAudioSource> BuildSource(
        const TPlaybackDeviceSet& iDevices, TAudioPurpose iPurpose) override;

    // The effective duration of the content as last computed.
    double GetContentEffectiveDuration() { return ReadField(fEffectiveDuration); }

protected:
    ~TAggregatedPlaylistItem() override = default;

    // The change step of the outermost update: rebuilds the layout after a content change.
    void DoEndUpdate() override;
    // The stored positions as they are; an unset StartNext is the content's effective end
    // when fAutoStartNext is set.
    TCuePositions DoGetEffectiveCuePositions() override;
    // A new timeline of the content without the items in iBlacklist (may be null);
    // oErrorCount: the content items that carry errors (0 when not counted).
    virtual Ref<IMultiPlaylist> BuildMultiPlaylist(
        const Ref<IPlaylist>& iBlacklist, std::int32_t& oErrorCount)
        = 0;

    // Takes the item's duration and effective duration from a layout of the whole content
    // (under the lock).
    virtual void TakeDurations(const Ref<IMultiPlaylist>& iLayout);

    bool fAutoStartNext = false;
    double fEffectiveDuration = 0;
    Ref<IMultiPlaylist> fCachedMultiplaylist;

private:
    // Builds the cache when there is none (under the lock).
    void EnsureCache();
    // Drops and rebuilds the cache and takes the durations from it.
    void Recalculate();
    // Builds the sources of every content item once; the items that fail (with the
    // fail-safe option) go to the blacklist.
    void TryContentSources(const TPlaybackDeviceSet& iDevices, TAudioPurpose iPurpose,
        const Ref<IPlaylist>& ioBlacklist);
    // The playing source of the layout on the devices.
    Ref<IAudioSource> BuildLayoutSource(const Ref<IMultiPlaylist>& iLayout,
        const TPlaybackDeviceSet& iDevices, TAudioPurpose iPurpose);

    bool fRecalculating = false;
};
