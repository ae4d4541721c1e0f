/*
 * Registers the content list without attributes of its own and switches off storing the metadata
 * of its places.
 */
#include "playlist/ContainerPlaylist.h"

const TClassInfo& TContainerPlaylist::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TContainerPlaylist, TOnlyCueablePlaylist>(
        "TContainerPlaylist", Attributes());
    return sInfo;
}

TContainerPlaylist::TContainerPlaylist(const Ref<IInstanceData>& iInstance, bool iOwnsObjects)
    : TOnlyCueablePlaylist(iInstance, iOwnsObjects)
{
    fSerializeMetadata = false;
}
