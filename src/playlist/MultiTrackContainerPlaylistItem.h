#pragma once

// TMultiTrackContainerPlaylistItem (class ID "MultiTrackContainer"): a container whose
// content is a timeline kept exactly as edited (in the mix editor): every item with its
// own offset from the container's start, its region and its level, so that items overlap
// freely. Playing it plays a copy of the stored timeline, blacklist or not. The timeline is
// the item's own for its life (reading and copying fill it in place), shares the item's
// lock and is stored as "Items" with each entry's offset, region, level and expansion, left
// out when empty. Its changes are taken in once at the end of a message batch: the
// container's duration is the timeline's latest fade end, its effective duration the
// latest playback end. Unlike the other containers it does not start the next item at the
// end of its content by itself.
//
// Threads: any thread, under the item's lock.

#include "playlist/AggregatedPlaylistItem.h"
#include "playlist/intf/ContainerItemIntf.h"

class TMultiTrackContainerPlaylistItem : public TAggregatedPlaylistItem,
                                         public virtual IMultiTrackContainerPlaylistItem,
                                         public virtual IAddablePlaylistItem {
public:
    static const TClassInfo& ClassInfo();

    explicit TMultiTrackContainerPlaylistItem(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    Ref<IMultiPlaylist> GetPlaylist() override { return fPlaylist; }

protected:
    ~TMultiTrackContainerPlaylistItem() override;

    void InitDefaults() override;
    void HandleMessageEx(
        const Ref<IBaseMessage>& iMessage, std::int32_t iRemaining, bool iIsLast) override;
    void DoTraverse(const TItemCallback& iBefore, const TItemCallback& iAfter,
        const TSetOfByte& iRegions) override;
    Ref<IMultiPlaylist> BuildMultiPlaylist(
        const Ref<IPlaylist>& iBlacklist, std::int32_t& oErrorCount) override;

private:
    Ref<IMultiPlaylist> fPlaylist;
    TMessageHandle fContentObserver = 0;
};
