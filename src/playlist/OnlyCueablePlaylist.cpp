/*
 * Guards a container's content list against uncueable items and against containers that end up
 * inside themselves. While a container is set, BeforeAdd records in TContainerNesting that it
 * holds an aggregated item and AfterRemove gives that record back, so the two must stay paired.
 * SetContainer moves the records when the container changes, and DoAssign tests a whole source
 * before the base touches the present content.
 */
#include "playlist/OnlyCueablePlaylist.h"

#include "playlist/intf/ContainerItemIntf.h"
#include "playlist/ContainerNesting.h"

#include "core/Translate.h"
#include "core/UpdateScope.h"

const TClassInfo& TOnlyCueablePlaylist::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TOnlyCueablePlaylist, TPlaylist>("TOnlyCueablePlaylist", Attributes());
    return sInfo;
}

void TOnlyCueablePlaylist::SetContainer(IPlaylistItem* iContainer)
{
    TReadScope read(this);
    // Items that came in while no container was set have no record yet, so once the old
    // container's records are dropped the whole list is walked for the new one; with null the
    // records just go.
    if (fContainer)
        TContainerNesting::ReleaseAll(fContainer);
    fContainer = iContainer;
    if (fContainer)
        for (std::int32_t i = 0; i < DoGetCount(); ++i)
            if (IInterface* nested = Nested(DoGetListItem(i)))
                TContainerNesting::TryHold(fContainer, nested);
}

IInterface* TOnlyCueablePlaylist::Nested(const Ref<IInterface>& iItem)
{
    Ref<IAggregatedPlaylistItem> aggregated = Supports<IAggregatedPlaylistItem>(iItem);
    // fContainer converts to IInterface from IPlaylistItem too, so one object gives the same
    // pointer on both sides of the nesting.
    return aggregated ? static_cast<IInterface*>(static_cast<IPlaylistItem*>(aggregated.get()))
                      : nullptr;
}

void TOnlyCueablePlaylist::CheckNotHoldingContainer(const Ref<IInterface>& iItem)
{
    IInterface* nested = Nested(iItem);
    if (fContainer && nested && TContainerNesting::Reaches(nested, fContainer))
        // Named by the container alone: the item's lock may be held by a thread that waits
        // for the container's.
        throw EMessage(_("The container '%1' cannot be put inside itself, nor can an item "
                         "that holds it.")
                           .arg(fContainer->GetSummary()));
}

void TOnlyCueablePlaylist::BeforeAdd(
    const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata, std::int32_t iIndex)
{
    Ref<IPlaylistItem> item = Supports<IPlaylistItem>(iItem);
    // An error item passes even when it is not cueable.
    if (item && !item->IsCueable() && !Supports<IErrorPlaylistItem>(iItem))
        throw EMessage(QStringLiteral(
            "The item '%1' has an invalid type and cannot be added to this playlist.")
                           .arg(item->GetSummary()));
    CheckNotHoldingContainer(iItem);
    TPlaylist::BeforeAdd(iItem, iMetadata, iIndex);
    // Checked and recorded in one step: two lists taking each other's container at once
    // cannot both pass.
    if (IInterface* nested = Nested(iItem); fContainer && nested)
        if (!TContainerNesting::TryHold(fContainer, nested))
            CheckNotHoldingContainer(iItem);
}

void TOnlyCueablePlaylist::AfterRemove(const Ref<IInterface>& iItem,
    const Ref<IInterface>& iMetadata, std::int32_t iIndex, bool iClearing)
{
    if (IInterface* nested = Nested(iItem); fContainer && nested)
        TContainerNesting::Release(fContainer, nested);
    TPlaylist::AfterRemove(iItem, iMetadata, iIndex, iClearing);
}

void TOnlyCueablePlaylist::DoAssign(const Ref<ISerializable>& iSource, bool iCopy)
{
    // Copies are new items, which hold no container of ours.
    if (Ref<IBaseList> source = iCopy ? nullptr : Supports<IBaseList>(iSource)) {
        // Held over the loop so that count and index belong to one state of the source.
        TReadScope read(Supports<IUpdateObject>(source).get());
        for (std::int32_t i = 0; i < source->GetCount(); ++i)
            CheckNotHoldingContainer(source->GetListItem(i));
    }
    TPlaylist::DoAssign(iSource, iCopy);
}
