/*
 * Adds one stored setting, the text "Filename", to a plain playlist item and gives the item its
 * own type; nothing here opens or checks the file.
 */
#include "playlist/CartwallPagePlaylistItem.h"

#include "core/PersistentAttributes.h"

const TClassInfo& TCartwallPagePlaylistItem::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TCartwallPagePlaylistItem, TPlaylistItem>("TCartwallPagePlaylistItem",
            Attributes(ClassIDAttribute("CartwallPage"), ClassDescriptionAttribute("Cartwall Page"),
                PersistentFields(Field(&TCartwallPagePlaylistItem::fFilename,
                    PersistentStringAttribute("Filename", "")))));
    return sInfo;
}

TCartwallPagePlaylistItem::TCartwallPagePlaylistItem(const Ref<IInstanceData>& iInstance)
    : TPlaylistItem(iInstance)
{
}

HRESULT TCartwallPagePlaylistItem::QueryInterface(const TGUID& iIID, void** oObject)
{
    // Interfaces added by this class are tried first; any other identifier is left to the base
    // class, whose result is returned.
    if (QueryInterfaceOf<IAddablePlaylistItem>(this, iIID, oObject) == S_OK)
        return S_OK;
    if (QueryInterfaceOf<ICartwallPagePlaylistItem>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TPlaylistItem::QueryInterface(iIID, oObject);
}

void TCartwallPagePlaylistItem::InitDefaults()
{
    TPlaylistItem::InitDefaults();
    // Follows the base defaults so that they cannot replace the type.
    SetItemType(pitCartwallPage);
}
