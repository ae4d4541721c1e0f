#pragma once

// TBaseContainerPlaylistItem: an aggregated item with one content list of its own (a
// TContainerPlaylist that shares the item's lock), stored as its "Playlist" element
// (left out when empty or under the container-content filter) beside the time value
// "InnerFadeDuration" (2 s unless set). The item's queue observes the list: changes of
// the list and of its items ("PLAYLIST_CHANGE", "PLAYLIST_ITEMCHANGE") become the content
// change detail at the end of the message batch, and the layout follows, unless the kept
// layout was made at the list's present update state (a load lays the content out at its
// end, before the list's messages arrive). The content's regions and error check are the
// item's; traversing it visits the content.
//
// Threads: any thread, under the item's lock.

#include "playlist/AggregatedPlaylistItem.h"
#include "playlist/intf/ContainerItemIntf.h"

class TContainerPlaylist;

class TBaseContainerPlaylistItem : public TAggregatedPlaylistItem,
                                   public virtual ISinglePlaylistAggregatedPlaylistItem,
                                   public virtual IContainerLikePlaylistItem {
public:
    static const TClassInfo& ClassInfo();

    explicit TBaseContainerPlaylistItem(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    Ref<IPlaylist> GetPlaylist() override { return fPlaylist; }
    TSetOfByte GetRegions(std::uint8_t iDefault) override;

protected:
    ~TBaseContainerPlaylistItem() override;

    void InitDefaults() override;
    void HandleMessage(const Ref<IBaseMessage>& iMessage) override;
    void HandleMessageEx(
        const Ref<IBaseMessage>& iMessage, std::int32_t iRemaining, bool iIsLast) override;
    std::int64_t ContentUpdateState() override;
    QString DoErrorCheck() override;
    void DoTraverse(const TItemCallback& iBefore, const TItemCallback& iAfter,
        const TSetOfByte& iRegions) override;

private:
    // The content list, as its own class (fPlaylist holds it).
    TContainerPlaylist* fContent;

protected:
    Ref<IPlaylist> fPlaylist;
    double fInnerFadeDuration = 2.0;

private:
    TMessageHandle fContentObserver = 0;
};
