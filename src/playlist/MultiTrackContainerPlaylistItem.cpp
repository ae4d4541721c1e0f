/*
 * Keeps one timeline as the container's content and hands out copies of it for playback. The
 * timeline shares the item's mutex and reports its changes to the item through an observer, which
 * marks the content as changed for deferred handling. Blacklisted tracks are removed from the copy
 * only, so the edited timeline stays complete.
 */
#include "playlist/MultiTrackContainerPlaylistItem.h"

#include "playlist/intf/ContainerItemIntf.h"
#include "playlist/ItemRoutines.h"
#include "playlist/PlaylistContentMessages.h"
#include "playlist/MultiPlaylist.h"

#include "core/PersistentAttributes.h"
#include "core/UpdateScope.h"

const TClassInfo& TMultiTrackContainerPlaylistItem::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TMultiTrackContainerPlaylistItem, TAggregatedPlaylistItem>(
            "TMultiTrackContainerPlaylistItem",
            Attributes(ClassIDAttribute("MultiTrackContainer"),
                ClassDescriptionAttribute("Multi-Track Container"),
                PersistentFields(Field(&TMultiTrackContainerPlaylistItem::fPlaylist,
                    PersistentSerializableAttribute("Items", 0, kAllChanges, true)))));
    return sInfo;
}

TMultiTrackContainerPlaylistItem::TMultiTrackContainerPlaylistItem(
    const Ref<IInstanceData>& iInstance)
    : TAggregatedPlaylistItem(iInstance)
    , fPlaylist(static_cast<IMultiPlaylist*>(NewObject<TMultiPlaylist>(iInstance)))
{
    // From here on one mutex guards both item and timeline, so code that holds one lock holds the
    // other as well.
    fPlaylist->SetSharedLock(fMutex);
    // Kept in a field because the destructor needs the same handle to unregister.
    fContentObserver = GetMessageHandle();
    fPlaylist->AddObserver(fContentObserver);
}

TMultiTrackContainerPlaylistItem::~TMultiTrackContainerPlaylistItem()
{
    // The timeline is reference counted and may outlive this item if someone still holds it; left
    // registered, it would go on notifying a handle whose item is gone.
    fPlaylist->RemoveObserver(fContentObserver);
}

HRESULT TMultiTrackContainerPlaylistItem::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IAddablePlaylistItem>(this, iIID, oObject) == S_OK)
        return S_OK;
    if (QueryInterfaceOf<IMultiTrackContainerPlaylistItem>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TAggregatedPlaylistItem::QueryInterface(iIID, oObject);
}

void TMultiTrackContainerPlaylistItem::InitDefaults()
{
    TAggregatedPlaylistItem::InitDefaults();
    // Set after the base defaults, so that it is the value that remains.
    SetItemType(pitContainer);
}

void TMultiTrackContainerPlaylistItem::HandleMessageEx(
    const Ref<IBaseMessage>& iMessage, std::int32_t iRemaining, bool iIsLast)
{
    TAggregatedPlaylistItem::HandleMessageEx(iMessage, iRemaining, iIsLast);
    if (IsPlaylistContentMessage(iMessage))
        fDeferChanged |= cdPIContent;
}

void TMultiTrackContainerPlaylistItem::DoTraverse(
    const TItemCallback& iBefore, const TItemCallback& iAfter, const TSetOfByte& iRegions)
{
    TAggregatedPlaylistItem::DoTraverse(iBefore, iAfter, iRegions);
    fPlaylist->TraverseEx(iBefore, iAfter, iRegions);
}

Ref<IMultiPlaylist> TMultiTrackContainerPlaylistItem::BuildMultiPlaylist(
    const Ref<IPlaylist>& iBlacklist, std::int32_t& oErrorCount)
{
    oErrorCount = 0;
    Ref<IMultiPlaylist> layout(
        static_cast<IMultiPlaylist*>(NewObject<TMultiPlaylist>(fInstance, false)));
    layout->Assign(fPlaylist);
    // Tracks that failed to open (fail-safe playback) are left out; the others keep their
    // places on the time line.
    if (iBlacklist && iBlacklist->GetCount() > 0) {
        TUpdateScope update(layout.get());
        // Runs backwards because a deletion moves the later entries down. Deleting index 2 of 0 to
        // 3 moves entry 3 to index 2, which has already been checked; counting upwards would skip
        // it.
        for (std::int32_t i = layout->GetCount() - 1; i >= 0; --i)
            if (iBlacklist->Contains(Ref<IInterface>(layout->GetItem(i))))
                layout->Delete(i);
    }
    return layout;
}
