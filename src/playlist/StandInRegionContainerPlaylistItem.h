#pragma once

// A small region container standing in for the playlist model's region containers (class
// ID "RegionContainer") until they are built: a content list per region (1 to 255, made
// on first use) and a filler item. Copies take the content and the filler along; the
// stored forms carry neither yet (the database keeps them in its own rows). It plays
// nothing itself; traversing it visits the filler and the content of the regions asked
// for.
//
// Threads: any thread, under the item's lock; the content lists have their own.

#include "playlist/PlaylistItem.h"

#include <array>

class TStandInRegionContainerPlaylistItem : public TPlaylistItem,
                                            public virtual IRegionContainerPlaylistItem {
public:
    static const TClassInfo& ClassInfo();

    explicit TStandInRegionContainerPlaylistItem(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // Region 0 has no content list: none.
    Ref<IPlaylist> GetContent(std::uint8_t iRegion) override;
    Ref<IPlaylistItem> GetFiller() override;
    void SetFiller(const Ref<IPlaylistItem>& iValue) override;

protected:
    ~TStandInRegionContainerPlaylistItem() override = default;

    void DoAssign(const Ref<ISerializable>& iSource, bool iCopy) override;
    void DoTraverse(const TItemCallback& iBefore, const TItemCallback& iAfter,
        const TSetOfByte& iRegions) override;

private:
    Ref<IPlaylistItem> fFiller;
    std::array<Ref<IPlaylist>, 256> fRegions;
};
