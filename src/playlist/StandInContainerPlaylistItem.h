#pragma once

// A small container item standing in for the playlist model's containers (class ID
// "Container") until the container kinds are built: an item that holds a content list of
// items and stores it as its "Playlist" (left out by the container-content filter). It
// plays nothing itself; traversing it visits its content.
//
// Threads: any thread, under the item's lock; the content list has its own.

#include "playlist/PlaylistItem.h"

class TStandInContainerPlaylistItem : public TPlaylistItem, public virtual IContainerPlaylistItem {
public:
    static const TClassInfo& ClassInfo();

    explicit TStandInContainerPlaylistItem(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    Ref<IPlaylist> GetPlaylist() override { return fPlaylist; }

protected:
    ~TStandInContainerPlaylistItem() override = default;

    void DoTraverse(const TItemCallback& iBefore, const TItemCallback& iAfter,
        const TSetOfByte& iRegions) override;

private:
    Ref<IPlaylist> fPlaylist;
};
