/*
 * Supplies the class registration, interface lookup and default type of an item that can be added
 * to a playlist and whose sole capability is an editable duration.
 */
#include "playlist/DummyPlaylistItem.h"

#include "playlist/intf/ContainerItemIntf.h"

const TClassInfo& TDummyPlaylistItem::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TDummyPlaylistItem, TPlaylistItem>("TDummyPlaylistItem",
            Attributes(ClassIDAttribute("Dummy"), ClassDescriptionAttribute("Dummy")));
    return sInfo;
}

TDummyPlaylistItem::TDummyPlaylistItem(const Ref<IInstanceData>& iInstance)
    : TPlaylistItem(iInstance)
{
}

HRESULT TDummyPlaylistItem::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IAddablePlaylistItem>(this, iIID, oObject) == S_OK)
        return S_OK;
    if (QueryInterfaceOf<IDummyPlaylistItem>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TPlaylistItem::QueryInterface(iIID, oObject);
}

void TDummyPlaylistItem::InitDefaults()
{
    TPlaylistItem::InitDefaults();
    // Set after the base defaults so that they cannot overwrite the type.
    SetItemType(pitDummy);
}
