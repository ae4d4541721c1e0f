#include "playlist/AutoHookContainerPlaylistItem.h"

#include "playlist/Playlist.h"

#include "core/PersistentAttributes.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

const TClassInfo& TAutoHookContainerPlaylistItem::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TAutoHookContainerPlaylistItem, THookContainerPlaylistItem>(
            "TAutoHookContainerPlaylistItem",
            Attributes(ClassIDAttribute("AutoHookContainer"),
                ClassDescriptionAttribute("Automatic Hook Container"),
                PersistentFields(Field(&TAutoHookContainerPlaylistItem::fCount,
                    PersistentIntegerAttribute("Count", 3)))));
    return sInfo;
}

TAutoHookContainerPlaylistItem::TAutoHookContainerPlaylistItem(const Ref<IInstanceData>& iInstance)
    : THookContainerPlaylistItem(iInstance)
    , fCurrentItems(static_cast<IPlaylist*>(NewObject<TPlaylist>(iInstance)))
{
}

HRESULT TAutoHookContainerPlaylistItem::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IAutoHookContainerPlaylistItem>(this, iIID, oObject) == S_OK)
        return S_OK;
    return THookContainerPlaylistItem::QueryInterface(iIID, oObject);
}

void TAutoHookContainerPlaylistItem::InitDefaults()
{
    THookContainerPlaylistItem::InitDefaults();
    SetTitle(_("Automatic Hook Container"));
}

bool TAutoHookContainerPlaylistItem::DiffersFromCurrent(const Ref<IPlaylist>& iItems)
{
    const std::int32_t count = iItems ? iItems->GetCount() : 0;
    if (count != fCurrentItems->GetCount())
        return true;
    for (std::int32_t i = 0; i < count; ++i)
        if (iItems->GetItem(i).get() != fCurrentItems->GetItem(i).get())
            return true;
    return false;
}

void TAutoHookContainerPlaylistItem::SetCurrentItems(const Ref<IPlaylist>& iItems)
{
    TUpdateScope update(this);
    if (!DiffersFromCurrent(iItems))
        return;
    if (iItems)
        fCurrentItems->Assign(iItems);
    else
        fCurrentItems->Clear();
    Ref<IPlaylist> copies = Supports<IPlaylist>(fCurrentItems->Clone());
    fPlaylist->Assign(copies);
}
