#pragma once

// TAdRegionContainerPlaylistItem: the advertising region container (class ID
// "AdRegionContainer"): a region container for a regionalised advertising block, one
// spot list per region, bound to the block it was built from (see AdContainerBinding.h).
//
// Threads: any thread, under the item's lock.

#include "playlist/AdContainerBinding.h"
#include "playlist/RegionContainerPlaylistItem.h"

class TAdRegionContainerPlaylistItem
    : public TAdContainerBinding<TRegionContainerPlaylistItem, IAdRegionContainerPlaylistItem> {
public:
    static const TClassInfo& ClassInfo();

    using TAdContainerBinding::TAdContainerBinding;

protected:
    ~TAdRegionContainerPlaylistItem() override = default;
};
