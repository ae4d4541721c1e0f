/*
 * Registers the plain container, answers its two own interfaces before the base's, and supplies
 * the layout the base class asks for through BuildMultiPlaylist.
 */
#include "playlist/ContainerPlaylistItem.h"

#include "playlist/MultiPlaylist.h"

const TClassInfo& TContainerPlaylistItem::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TContainerPlaylistItem, TBaseContainerPlaylistItem>(
            "TContainerPlaylistItem",
            Attributes(ClassIDAttribute("Container"), ClassDescriptionAttribute("Container")));
    return sInfo;
}

TContainerPlaylistItem::TContainerPlaylistItem(const Ref<IInstanceData>& iInstance)
    : TBaseContainerPlaylistItem(iInstance)
{
}

HRESULT TContainerPlaylistItem::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IAddablePlaylistItem>(this, iIID, oObject) == S_OK)
        return S_OK;
    if (QueryInterfaceOf<IContainerPlaylistItem>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseContainerPlaylistItem::QueryInterface(iIID, oObject);
}

Ref<IMultiPlaylist> TContainerPlaylistItem::BuildMultiPlaylist(
    const Ref<IPlaylist>& iBlacklist, std::int32_t& oErrorCount)
{
    // The layout is a new object on each call, while the content list in it is the container's own
    // and is not copied.
    Ref<IMultiPlaylist> layout(
        static_cast<IMultiPlaylist*>(NewObject<TMultiPlaylist>(fInstance, false)));
    layout->AddPlaylist(fPlaylist, 0, true, 0, 0, 0, iBlacklist);
    // With a single list in the layout, that list's error count is the count for the whole
    // container.
    oErrorCount = fPlaylist->GetErrorCount();
    return layout;
}
