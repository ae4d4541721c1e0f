/*
 * Wraps a playlist as one item whose duration follows the content. The item observes its own
 * playlist: HandleMessage turns a content message into the cdPIContent flag in fChanged, and
 * DoEndUpdate reads that flag and takes over the playlist's effective duration. Error checks and
 * traversals are passed on to the contained items.
 */
#include "playlist/EmbeddedPlaylistPlaylistItem.h"

#include "playlist/intf/ContainerItemIntf.h"
#include "playlist/ItemRoutines.h"
#include "playlist/PlaylistContentMessages.h"
#include "playlist/Playlist.h"

#include "core/PersistentAttributes.h"
#include "core/Translate.h"

#include <QStringList>

const TClassInfo& TEmbeddedPlaylistPlaylistItem::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TEmbeddedPlaylistPlaylistItem, TPlaylistItem>(
        "TEmbeddedPlaylistPlaylistItem",
        Attributes(ClassIDAttribute("EmbeddedPlaylist"),
            ClassDescriptionAttribute("Embedded Playlist"),
            PersistentFields(Field(&TEmbeddedPlaylistPlaylistItem::fPlaylist,
                PersistentSerializableAttribute(
                    "Playlist", pidContainerContent, AllPlaylistItemChangedDetails, true)))));
    return sInfo;
}

TEmbeddedPlaylistPlaylistItem::TEmbeddedPlaylistPlaylistItem(const Ref<IInstanceData>& iInstance)
    : TPlaylistItem(iInstance)
    , fPlaylist(static_cast<IPlaylist*>(NewObject<TPlaylist>(iInstance)))
{
    fPlaylist->SetSharedLock(fMutex);
    // The handle is kept because the destructor has to remove the observer with the same one.
    fContentObserver = GetMessageHandle();
    fPlaylist->AddObserver(fContentObserver);
}

TEmbeddedPlaylistPlaylistItem::~TEmbeddedPlaylistPlaylistItem()
{
    // GetPlaylist hands out references, so the playlist can outlive the item and must not keep its
    // handle.
    fPlaylist->RemoveObserver(fContentObserver);
}

HRESULT TEmbeddedPlaylistPlaylistItem::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IAddablePlaylistItem>(this, iIID, oObject) == S_OK)
        return S_OK;
    if (QueryInterfaceOf<IEmbeddedPlaylistPlaylistItem, IContainerLikePlaylistItem>(
            this, iIID, oObject)
        == S_OK)
        return S_OK;
    return TPlaylistItem::QueryInterface(iIID, oObject);
}

void TEmbeddedPlaylistPlaylistItem::InitDefaults()
{
    TPlaylistItem::InitDefaults();
    SetTitle(_("Embedded Playlist"));
    SetItemType(pitPlaylist);
}

void TEmbeddedPlaylistPlaylistItem::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    TPlaylistItem::HandleMessage(iMessage);
    if (IsPlaylistContentMessage(iMessage))
        fChanged |= cdPIContent;
}

void TEmbeddedPlaylistPlaylistItem::DoEndUpdate()
{
    TPlaylistItem::DoEndUpdate();
    // Without this test an update that changes only the title, for example, would also set the
    // duration again.
    if ((fChanged & cdPIContent) != 0)
        SetDuration(fPlaylist->GetEffectiveDuration());
}

QString TEmbeddedPlaylistPlaylistItem::DoErrorCheck()
{
    QStringList lines;
    for (std::int32_t i = 0; i < fPlaylist->GetCount(); ++i) {
        Ref<IPlaylistItem> item = fPlaylist->GetItem(i);
        const QString error = item->ErrorCheck();
        // Items without an error add no entry, so a playlist without errors gives an empty string.
        if (!error.isEmpty())
            lines << QStringLiteral("%1: %2").arg(item->GetSummary(), error);
    }
    return lines.join(QStringLiteral(", "));
}

void TEmbeddedPlaylistPlaylistItem::DoTraverse(
    const TItemCallback& iBefore, const TItemCallback& iAfter, const TSetOfByte& iRegions)
{
    TPlaylistItem::DoTraverse(iBefore, iAfter, iRegions);
    // The same callbacks and regions go on to the playlist, so a walk that reaches this item also
    // reaches the items inside it.
    fPlaylist->TraverseEx(iBefore, iAfter, iRegions);
}
