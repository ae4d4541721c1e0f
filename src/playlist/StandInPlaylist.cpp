/*
 * Implements an in-memory item list that also answers as a recycle bin. Reads and changes are
 * bracketed by the update object's lock, and a change is flagged inside the bracket, before
 * EndUpdate closes it. Loading from a file ends in an exception and leaves the items untouched.
 */
#include "playlist/StandInPlaylist.h"

#include "core/CoreErrors.h"
#include "core/Translate.h"

const TClassInfo& TStandInPlaylist::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TStandInPlaylist, TUpdateObject>("TStandInPlaylist",
            Attributes(ClassIDAttribute("Playlist"), ClassDescriptionAttribute("Playlist")));
    return sInfo;
}

TStandInPlaylist::TStandInPlaylist(const Ref<IInstanceData>& iInstance)
    : TUpdateObject(iInstance)
{
}

HRESULT TStandInPlaylist::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IRecycleBinPlaylist, IPlaylist>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TUpdateObject::QueryInterface(iIID, oObject);
}

std::int32_t TStandInPlaylist::GetCount()
{
    BeginRead();
    auto count = static_cast<std::int32_t>(fItems.size());
    EndRead();
    return count;
}

Ref<IPlaylistItem> TStandInPlaylist::GetItem(std::int32_t iIndex)
{
    BeginRead();
    if (iIndex < 0 || iIndex >= fItems.size()) {
        // The lock is released by hand before the throw, as no scope object does it. With three
        // items, indexes 0 to 2 pass and 3 raises EListError.
        EndRead();
        throw EListError(iIndex);
    }
    // The reference is taken under the lock, so the item stays alive even if the list is cleared
    // right afterwards.
    Ref<IPlaylistItem> item = fItems[iIndex];
    EndRead();
    return item;
}

void TStandInPlaylist::Add(const Ref<IPlaylistItem>& iItem)
{
    BeginUpdate();
    fItems.append(iItem);
    fChanged |= fDefaultChangedDetails;
    EndUpdate();
}

void TStandInPlaylist::Clear()
{
    BeginUpdate();
    // Clearing an empty list flags no change.
    if (!fItems.isEmpty()) {
        fItems.clear();
        fChanged |= fDefaultChangedDetails;
    }
    EndUpdate();
}

void TStandInPlaylist::LoadFromFile(const QString& iFilename)
{
    LoadFromFileEx(iFilename, {}, 0);
}

void TStandInPlaylist::LoadFromFileEx(
    const QString& iFilename, const Ref<IItemLookup>&, std::int32_t)
{
    throw Exception(
        _("Cannot read the playlist file %1: no playlist importer is available").arg(iFilename));
}

Ref<IPlaylistItemMetadata> TStandInPlaylist::GetMetadata(std::int32_t iIndex)
{
    // Called only for its range check: a bad index raises EListError, a valid one gives null
    // metadata.
    GetItem(iIndex);
    return {};
}
