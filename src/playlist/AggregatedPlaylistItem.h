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
// The cached layout takes the cached layouts of the aggregated items inside it where they
// were made at their content's present state (a change deep inside reaches each level in
// turn), so that nesting costs each level its own layout only; others are laid out anew,
// which also finds a container that now contains itself. A layout handed to a caller
// (GetMultiPlaylist) and the one BuildSource plays lay the whole content out anew.
//
// Threads: any thread, under the item's lock (which a container shares with its content
// list); BuildSource opens the content items and builds its source without it, and takes
// it only to keep the layout and the durations. After a content change that comes as a
// message (the worker), the layout is built outside the lock. The cached layout is
// handed out by reference and is read-only for its readers.

#include "playlist/intf/ContainerItemIntf.h"
#include "playlist/CueablePlaylistItem.h"

class IAudioSource;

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
    // The kept layout where it was made at the content's present update state; null where
    // none is kept or the content changed since.
    Ref<IMultiPlaylist> GetCurrentLayout();

protected:
    ~TAggregatedPlaylistItem() override = default;

    // The change step of the outermost update: rebuilds the layout after a content change;
    // while the item handles a message, it leaves the rebuilding to UnlockAfterMessage.
    void DoEndUpdate() override;
    bool LockForMessage() override;
    // After a message that changed the content, the layout is rebuilt with the item's lock
    // let go: the content items' locks are taken while it is built, and a container inside
    // itself is one of them, whose own lock users take before the container's.
    void UnlockAfterMessage() override;
    // The stored positions as they are; an unset StartNext is the content's effective end
    // when fAutoStartNext is set.
    TCuePositions DoGetEffectiveCuePositions() override;
    // A new timeline of the content without the items in iBlacklist (may be null);
    // oErrorCount: the content items that carry errors (0 when not counted). Called with or
    // without the item's lock; the content list is read under its own lock only while its
    // items are taken, so that no content item's lock is waited for under it.
    virtual Ref<IMultiPlaylist> BuildMultiPlaylist(
        const Ref<IPlaylist>& iBlacklist, std::int32_t& oErrorCount)
        = 0;

    // Takes the item's duration and effective duration from a layout of the whole content
    // (under the lock).
    virtual void TakeDurations(const Ref<IMultiPlaylist>& iLayout);

    // The update state of the content, where one list holds all of it; -1 (unknown) here.
    // A layout made at a state covers every change the content announces at it.
    virtual std::int64_t ContentUpdateState() { return -1; }
    // Whether the kept layout was made after the content's last change (under the lock): a
    // content message that announces no later change needs no new layout.
    bool IsLayoutCurrent();

    // Loads note that the content is new until the end of their update lays it out.
    void DoLoadFromXML(const Ref<ISXMLNode>& iNode) override;
    void DoLoad(const Ref<IPersistentObject>& iObject) override;

    bool fAutoStartNext = false;
    double fEffectiveDuration = 0;
    Ref<IMultiPlaylist> fCachedMultiplaylist;

private:
    // Builds the cache when there is none (under the lock).
    void EnsureCache();
    // Drops and rebuilds the cache and takes the durations from it; iLoaded: after a load.
    void Recalculate(bool iLoaded = false);
    // A new layout of the whole content; null (and a warning logged) when it cannot be
    // laid out. iLoaded: the content was made by the load that ends.
    Ref<IMultiPlaylist> TryBuildLayout(bool iLoaded = false);
    // Builds the sources of every content item once; the items that fail (with the
    // fail-safe option) go to the blacklist.
    void TryContentSources(const TPlaybackDeviceSet& iDevices, TAudioPurpose iPurpose,
        const Ref<IPlaylist>& ioBlacklist);
    // The playing source of the layout on the devices.
    Ref<IAudioSource> BuildLayoutSource(const Ref<IMultiPlaylist>& iLayout,
        const TPlaybackDeviceSet& iDevices, TAudioPurpose iPurpose);

    // Keeps the layout, made at the content's update state iContentState.
    void KeepLayout(const Ref<IMultiPlaylist>& iLayout, std::int64_t iContentState);

    bool fRecalculating = false;
    // A content change while a message was handled waits for UnlockAfterMessage.
    bool fLayoutStale = false;
    // The content's update state when the kept layout was made; -1: unknown.
    std::int64_t fLayoutContentState = -1;
    // Set by a load until the end of its update.
    bool fContentLoaded = false;
};
