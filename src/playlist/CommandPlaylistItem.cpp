/*
 * Registers the command item with its single stored field, adds two interfaces to those of the
 * base item and gives a new item its defaults.
 */
#include "playlist/CommandPlaylistItem.h"

#include "core/Translate.h"

const TClassInfo& TCommandPlaylistItem::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TCommandPlaylistItem, TPlaylistItem>("TCommandPlaylistItem",
            Attributes(ClassIDAttribute("Command"), ClassDescriptionAttribute("Command"),
                PersistentFields(Field(&TCommandPlaylistItem::fCommand,
                    PersistentStringAttribute("Command", "", 0, cdPIItemData)))));
    return sInfo;
}

TCommandPlaylistItem::TCommandPlaylistItem(const Ref<IInstanceData>& iInstance)
    : TPlaylistItem(iInstance)
{
}

HRESULT TCommandPlaylistItem::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IAddablePlaylistItem>(this, iIID, oObject) == S_OK)
        return S_OK;
    if (QueryInterfaceOf<ICommandPlaylistItem>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TPlaylistItem::QueryInterface(iIID, oObject);
}

// The base defaults are set first, so the title, timing and type given here are the ones that
// remain. timExcluded goes with an item that plays nothing.
void TCommandPlaylistItem::InitDefaults()
{
    TPlaylistItem::InitDefaults();
    SetTitle(QStringLiteral("COMMAND"));
    SetTiming(timExcluded);
    SetItemType(pitCommand);
}
