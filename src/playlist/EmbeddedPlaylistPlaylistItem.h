#pragma once

// TEmbeddedPlaylistPlaylistItem (class ID "EmbeddedPlaylist"): a whole playlist in one
// playlist place, as made from a playlist file; the playback control can unpack it into
// its items. It plays nothing itself. The playlist is the item's own for its whole life
// (reading and copying fill it in place), shares the item's lock and is stored as the
// "Playlist" element, left out when empty or under the container-content filter. Every
// change of the playlist or of one of its items sets the item's duration to the
// playlist's effective duration, at once and not at the end of a message batch. The error
// check gives "<summary>: <error>" for every item with an error, joined by ", ".
//
// Threads: any thread, under the item's lock.

#include "playlist/intf/ContainerItemIntf.h"
#include "playlist/PlaylistItem.h"

class TEmbeddedPlaylistPlaylistItem : public TPlaylistItem,
                                      public virtual IEmbeddedPlaylistPlaylistItem,
                                      public virtual IAddablePlaylistItem {
public:
    static const TClassInfo& ClassInfo();

    explicit TEmbeddedPlaylistPlaylistItem(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    Ref<IPlaylist> GetPlaylist() override { return fPlaylist; }

protected:
    ~TEmbeddedPlaylistPlaylistItem() override;

    void InitDefaults() override;
    void HandleMessage(const Ref<IBaseMessage>& iMessage) override;
    void DoEndUpdate() override;
    QString DoErrorCheck() override;
    void DoTraverse(const TItemCallback& iBefore, const TItemCallback& iAfter,
        const TSetOfByte& iRegions) override;

private:
    Ref<IPlaylist> fPlaylist;
    TMessageHandle fContentObserver = 0;
};
