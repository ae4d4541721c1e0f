/*
 * Ties a content list to the item that owns it. The constructor gives the list a pointer back to
 * the item, the item's mutex and an observer; the destructor takes back the pointer and the
 * observer. Messages from the list arrive in HandleMessage and HandleMessageEx, which mark the
 * content as changed, while regions, error check and traversal are passed on to the list.
 */
#include "playlist/BaseContainerPlaylistItem.h"

#include "playlist/ContainerPlaylist.h"
#include "playlist/PlaylistContentMessages.h"

#include "core/BaseMessage.h"
#include "core/FactoryIntf.h"
#include "core/InstanceAccess.h"
#include "core/PersistentAttributes.h"
#include "core/StringsIntf.h"
#include "core/UpdateScope.h"

const TClassInfo& TBaseContainerPlaylistItem::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TBaseContainerPlaylistItem, TAggregatedPlaylistItem>(
            "TBaseContainerPlaylistItem",
            Attributes(
                PersistentFields(Field(&TBaseContainerPlaylistItem::fPlaylist,
                                     PersistentSerializableAttribute("Playlist",
                                         pidContainerContent, AllPlaylistItemChangedDetails, true)),
                    Field(&TBaseContainerPlaylistItem::fInnerFadeDuration,
                        PersistentTimeValueAttribute("InnerFadeDuration", 2.0)))));
    return sInfo;
}

// fContent has to stay declared before fPlaylist: members are initialised in declaration order,
// and fPlaylist is set from it. fContent is a plain pointer and holds no reference of its own.
TBaseContainerPlaylistItem::TBaseContainerPlaylistItem(const Ref<IInstanceData>& iInstance)
    : TAggregatedPlaylistItem(iInstance)
    , fContent(NewObject<TContainerPlaylist>(iInstance, false))
    , fPlaylist(static_cast<IPlaylist*>(fContent))
{
    fAutoStartNext = true;
    fContent->SetContainer(this);
    fPlaylist->SetSharedLock(fMutex);
    // Kept in a member so that the destructor removes the same observer that is added here.
    fContentObserver = GetMessageHandle();
    fPlaylist->AddObserver(fContentObserver);
}

TBaseContainerPlaylistItem::~TBaseContainerPlaylistItem()
{
    // The list is reference counted, so a caller that kept the result of GetPlaylist can hold it
    // longer than the item lives. Its pointer back must not remain set then.
    fContent->SetContainer(nullptr);
    fPlaylist->RemoveObserver(fContentObserver);
}

HRESULT TBaseContainerPlaylistItem::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<ISinglePlaylistAggregatedPlaylistItem, IContainerLikePlaylistItem>(
            this, iIID, oObject)
        == S_OK)
        return S_OK;
    return TAggregatedPlaylistItem::QueryInterface(iIID, oObject);
}

void TBaseContainerPlaylistItem::InitDefaults()
{
    TAggregatedPlaylistItem::InitDefaults();
    SetItemType(pitContainer);
}

TSetOfByte TBaseContainerPlaylistItem::GetRegions(std::uint8_t iDefault)
{
    TReadScope read(this);
    return fPlaylist->GetRegions(iDefault);
}

void TBaseContainerPlaylistItem::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    TAggregatedPlaylistItem::HandleMessage(iMessage);
    // Added with |= so that details already recorded, such as those from the base class call
    // above, are kept.
    if (IsPlaylistContentMessage(iMessage) && !IsLayoutCurrent())
        fChanged |= cdPIContent;
}

void TBaseContainerPlaylistItem::HandleMessageEx(
    const Ref<IBaseMessage>& iMessage, std::int32_t iRemaining, bool iIsLast)
{
    TAggregatedPlaylistItem::HandleMessageEx(iMessage, iRemaining, iIsLast);
    // The same test as in HandleMessage, but the detail is collected in fDeferChanged.
    if (IsPlaylistContentMessage(iMessage) && !IsLayoutCurrent())
        fDeferChanged |= cdPIContent;
}

std::int64_t TBaseContainerPlaylistItem::ContentUpdateState()
{
    return fPlaylist->GetUpdateState();
}

QString TBaseContainerPlaylistItem::DoErrorCheck()
{
    Ref<IStrings> messages = InstanceFactory(fInstance)->CreateStrings();
    fPlaylist->ErrorCheck(messages, {});
    QString result;
    // Each message ends in a line break, the last one too: "A" and "B" give "A\r\nB\r\n". No
    // messages give an empty string.
    for (std::int32_t i = 0; i < messages->GetCount(); ++i)
        result += messages->GetItem(i) + QStringLiteral("\r\n");
    return result;
}

void TBaseContainerPlaylistItem::DoTraverse(
    const TItemCallback& iBefore, const TItemCallback& iAfter, const TSetOfByte& iRegions)
{
    TAggregatedPlaylistItem::DoTraverse(iBefore, iAfter, iRegions);
    fPlaylist->TraverseEx(iBefore, iAfter, iRegions);
}
