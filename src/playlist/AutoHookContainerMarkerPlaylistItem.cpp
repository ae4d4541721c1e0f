/*
 * Describes the marker class to the factory and answers for its interfaces; CollectAutoHookItems
 * recognises a marker by IAutoHookContainerMarkerPlaylistItem, not by its title or item type.
 */
#include "playlist/AutoHookContainerMarkerPlaylistItem.h"

const TClassInfo& TAutoHookContainerMarkerPlaylistItem::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TAutoHookContainerMarkerPlaylistItem, TPlaylistItem>(
            "TAutoHookContainerMarkerPlaylistItem",
            Attributes(ClassIDAttribute("AutoHookContainerMarker"),
                ClassDescriptionAttribute("Automatic Hook Container Marker")));
    return sInfo;
}

TAutoHookContainerMarkerPlaylistItem::TAutoHookContainerMarkerPlaylistItem(
    const Ref<IInstanceData>& iInstance)
    : TPlaylistItem(iInstance)
{
}

HRESULT TAutoHookContainerMarkerPlaylistItem::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IAddablePlaylistItem>(this, iIID, oObject) == S_OK)
        return S_OK;
    if (QueryInterfaceOf<IAutoHookContainerMarkerPlaylistItem>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TPlaylistItem::QueryInterface(iIID, oObject);
}

void TAutoHookContainerMarkerPlaylistItem::InitDefaults()
{
    TPlaylistItem::InitDefaults();
    // Set after the base defaults so that they cannot overwrite it. As the type is not pitMusic,
    // the collecting loop passes over a marker instead of hooking it.
    SetItemType(pitDummy);
}
