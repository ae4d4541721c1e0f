#include "playlist/ErrorPlaylistItem.h"

#include "core/Translate.h"

const TClassInfo& TErrorPlaylistItem::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TErrorPlaylistItem, TPlaylistItem>("TErrorPlaylistItem",
            Attributes(ClassIDAttribute("Error"), ClassDescriptionAttribute("Error")));
    return sInfo;
}

TErrorPlaylistItem::TErrorPlaylistItem(const Ref<IInstanceData>& iInstance)
    : TPlaylistItem(iInstance)
{
}

HRESULT TErrorPlaylistItem::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IErrorPlaylistItem>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TPlaylistItem::QueryInterface(iIID, oObject);
}

void TErrorPlaylistItem::InitDefaults()
{
    // The base defaults come first: the options below are extended from them, and artist and type
    // would otherwise be open to being overwritten.
    TPlaylistItem::InitDefaults();
    SetArtist(_("ERROR"));
    // Adds the flag to the options already set instead of replacing them.
    SetOptions(GetOptions() | TPlaylistItemOptions { pioErrorCheckError });
    SetItemType(pitError);
}

Ref<IErrorPlaylistItem> TErrorPlaylistItem::CreateWithMessage(
    const Ref<IInstanceData>& iInstance, const QString& iMessage)
{
    Ref<IErrorPlaylistItem> item(NewObject<TErrorPlaylistItem>(iInstance));
    item->SetTitle(iMessage);
    return item;
}
