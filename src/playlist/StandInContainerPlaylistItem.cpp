/*
 * Implements a container item around one content list, which is made with the item and registered
 * as a persistent field. Traversal passes through that list to its items; the list's own lock, not
 * the item's, guards the walk.
 */
#include "playlist/StandInContainerPlaylistItem.h"

#include "playlist/Playlist.h"

#include "core/UpdateScope.h"

const TClassInfo& TStandInContainerPlaylistItem::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TStandInContainerPlaylistItem, TPlaylistItem>(
        "TStandInContainerPlaylistItem",
        Attributes(ClassIDAttribute("Container"), ClassDescriptionAttribute("Container"),
            PersistentFields(Field(&TStandInContainerPlaylistItem::fPlaylist,
                PersistentSerializableAttribute(
                    "Playlist", pidContainerContent, cdPIContent, true)))));
    return sInfo;
}

// The list exists from construction on, so GetPlaylist and DoTraverse can use it at once.
TStandInContainerPlaylistItem::TStandInContainerPlaylistItem(const Ref<IInstanceData>& iInstance)
    : TPlaylistItem(iInstance)
    , fPlaylist(static_cast<IPlaylist*>(NewObject<TPlaylist>(iInstance, true)))
{
}

HRESULT TStandInContainerPlaylistItem::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IContainerPlaylistItem>(this, iIID, oObject) == S_OK)
        return S_OK;
    if (QueryInterfaceOf<IContainerLikePlaylistItem>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TPlaylistItem::QueryInterface(iIID, oObject);
}

void TStandInContainerPlaylistItem::DoTraverse(
    const TItemCallback& iBefore, const TItemCallback& iAfter, const TSetOfByte& iRegions)
{
    // The read scope spans the whole loop, so the count and the indexes stay in step. The
    // callbacks therefore run while the list is held for reading.
    TReadScope read(fPlaylist.get());
    for (int i = 0; i < fPlaylist->GetCount(); ++i)
        if (Ref<IPlaylistItem> item = fPlaylist->GetItem(i))
            item->TraverseEx(iBefore, iAfter, iRegions, true);
}
