#pragma once

// THookContainerPlaylistItem (class ID "HookContainer"): plays a teaser of its content, one
// excerpt after the other: the station's opener, then the hook of every content item with
// the station's sweeper between two hooks, then the closer. Opener, sweeper and closer are
// the repository items "HookOpener", "HookSweeper" and "HookCloser" (section "Repository"),
// read once when the container is made and never stored with it; each place in the layout
// gets a copy of its own. With the global option goReverseHookContainers the hooks run in
// the reverse order of the content. Every build writes the titles of the hooked items, one
// per CR LF ended line, as the container's comment. The container is not reported as played
// (pioNoLogging).
//
// Threads: any thread, under the item's lock (shared with its content list).

#include "playlist/BaseContainerPlaylistItem.h"
#include "playlist/intf/ContainerItemIntf.h"

class THookContainerPlaylistItem : public TBaseContainerPlaylistItem,
                                   public virtual IHookContainerPlaylistItem,
                                   public virtual IAddablePlaylistItem {
public:
    static const TClassInfo& ClassInfo();

    explicit THookContainerPlaylistItem(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    Ref<IPlaylist> GetPlaylist() override { return fPlaylist; }
    TTimeValue GetInnerFadeDuration() override { return ReadField(fInnerFadeDuration); }
    void SetInnerFadeDuration(TTimeValue iValue) override
    {
        UpdateFieldDefault(fInnerFadeDuration, iValue);
    }

protected:
    ~THookContainerPlaylistItem() override = default;

    void InitDefaults() override;
    Ref<IMultiPlaylist> BuildMultiPlaylist(
        const Ref<IPlaylist>& iBlacklist, std::int32_t& oErrorCount) override;

private:
    // The repository item, or null when none is set or its file does not import (logged).
    Ref<IPlaylistItem> RepositoryItem(TRepositoryItem iItem);

    Ref<IPlaylistItem> fOpenerItem;
    Ref<IPlaylistItem> fSweeperItem;
    Ref<IPlaylistItem> fCloserItem;
};
