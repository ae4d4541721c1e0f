/*
 * Feeds automatic hook containers from the playlist they stand in. UpdateAutoHookContainers walks
 * the playlist, lets CollectAutoHookItems pick the items for each container and passes the lists
 * on through SetCurrentItems. SetCurrentItems compares the new list with the last one by item
 * identity and rebuilds the content only on a difference, so repeated calls for an unchanged
 * playlist leave the content alone.
 */
#include "playlist/AutoHookContainerPlaylistItem.h"

#include "playlist/Playlist.h"

#include <QList>

#include <utility>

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

// fCurrentItems starts as an empty list, not as null, because DiffersFromCurrent calls it without
// a check.
TAutoHookContainerPlaylistItem::TAutoHookContainerPlaylistItem(const Ref<IInstanceData>& iInstance)
    : THookContainerPlaylistItem(iInstance)
    , fCurrentItems(static_cast<IPlaylist*>(NewObject<TPlaylist>(iInstance)))
{
}

HRESULT TAutoHookContainerPlaylistItem::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IAddablePlaylistItem>(this, iIID, oObject) == S_OK)
        return S_OK;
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
    // A null list counts as an empty one, so null after an empty list is no change.
    const std::int32_t count = iItems ? iItems->GetCount() : 0;
    if (count != fCurrentItems->GetCount())
        return true;
    // Order matters: A, B against B, A differs at index 0. An item edited in place is still the
    // same object and is not seen as a difference.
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
    // Only the content gets the clones. If fCurrentItems held them, the next comparison by
    // identity would take any non-empty list for a new one.
    Ref<IPlaylist> copies = Supports<IPlaylist>(fCurrentItems->Clone());
    fPlaylist->Assign(copies);
}

Ref<IPlaylist> CollectAutoHookItems(
    const Ref<IPlaylist>& iPlaylist, std::int32_t iIndex, std::int32_t iCount)
{
    TReadScope read(iPlaylist.get());
    Ref<IPlaylist> result = Supports<IPlaylist>(iPlaylist->CreateEmpty());
    const std::int32_t count = iPlaylist->GetCount();
    // For a container at 1 and a marker at 4, start becomes 5. With another automatic hook
    // container at 3 the search ends there and start stays 2.
    std::int32_t start = iIndex + 1;
    for (std::int32_t i = iIndex + 1; i < count; ++i) {
        Ref<IPlaylistItem> item = iPlaylist->GetItem(i);
        if (Supports<IAutoHookContainerPlaylistItem>(item))
            break;
        if (Supports<IAutoHookContainerMarkerPlaylistItem>(item)) {
            start = i + 1;
            break;
        }
    }
    // Items that do not qualify use up none of iCount. The list is shorter when the playlist ends
    // first, and empty when iCount is zero or negative.
    for (std::int32_t i = start; i < count && result->GetCount() < iCount; ++i) {
        Ref<IPlaylistItem> item = iPlaylist->GetItem(i);
        if (item->GetItemType() == pitMusic && iPlaylist->GetMetadata(i)->GetState() == pisNormal)
            result->Add(Ref<IInterface>(item));
    }
    return result;
}

void UpdateAutoHookContainers(const Ref<IPlaylist>& iPlaylist)
{
    // The lists are collected under the playlist's lock and handed to the containers after
    // it is released: a container takes its own lock only.
    QList<std::pair<Ref<IAutoHookContainerPlaylistItem>, Ref<IPlaylist>>> updates;
    {
        TReadScope read(iPlaylist.get());
        for (std::int32_t i = 0; i < iPlaylist->GetCount(); ++i) {
            Ref<IAutoHookContainerPlaylistItem> hook
                = Supports<IAutoHookContainerPlaylistItem>(iPlaylist->GetItem(i));
            // A container in another state is left out of the updates and keeps the content it
            // has.
            if (hook && iPlaylist->GetMetadata(i)->GetState() == pisNormal)
                updates.append({ hook, CollectAutoHookItems(iPlaylist, i, hook->GetCount()) });
        }
    }
    for (const auto& [hook, items] : updates)
        hook->SetCurrentItems(items);
}
