/*
 * Describes the break point to the factory, answers for its interfaces and sets its title and
 * type.
 */
#include "playlist/BreakPlaylistItem.h"

const TClassInfo& TBreakPlaylistItem::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TBreakPlaylistItem, TPlaylistItem>(
        "TBreakPlaylistItem",
        Attributes(ClassIDAttribute("Break"), ClassDescriptionAttribute("Automation Break Point")));
    return sInfo;
}

TBreakPlaylistItem::TBreakPlaylistItem(const Ref<IInstanceData>& iInstance)
    : TPlaylistItem(iInstance)
{
}

HRESULT TBreakPlaylistItem::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IAddablePlaylistItem>(this, iIID, oObject) == S_OK)
        return S_OK;
    if (QueryInterfaceOf<IBreakPlaylistItem>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TPlaylistItem::QueryInterface(iIID, oObject);
}

void TBreakPlaylistItem::InitDefaults()
{
    // The base defaults come first so that the title and type set below remain.
    TPlaylistItem::InitDefaults();
    // A fixed text that does not go through translation, so it is the same in every language.
    SetTitle(QStringLiteral("BREAK"));
    SetItemType(pitBreak);
}
