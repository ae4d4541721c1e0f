#pragma once

// TAdContainerPlaylistItem: the advertising container (class ID "AdContainer"): a plain
// container for an advertising block that is not regionalised, bound to the block it was
// built from (see AdContainerBinding.h).
//
// Threads: any thread, under the item's lock.

#include "playlist/AdContainerBinding.h"
#include "playlist/ContainerPlaylistItem.h"

class TAdContainerPlaylistItem
    : public TAdContainerBinding<TContainerPlaylistItem, IAdContainerPlaylistItem> {
public:
    static const TClassInfo& ClassInfo();

    using TAdContainerBinding::TAdContainerBinding;

    // The container's content list (both parents name it).
    Ref<IPlaylist> GetPlaylist() override { return fPlaylist; }

protected:
    ~TAdContainerPlaylistItem() override = default;
};
