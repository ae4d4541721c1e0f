/*
 * Gathers what changed in the items and their metadata and sends it on in one go. HandleMessageEx
 * sorts incoming messages by type into the pending tables, through QueueItemChange or
 * QueueMetadataChange, and NotifyChange empties the tables into messages once fBroadcastPending is
 * set. AfterAdd fills the ID maps and AfterRemove thins them; a metadata ID leads to an item ID
 * and that to the item, so the two maps have to be kept in step.
 */
#include "core/ObservableList.h"

#include "core/CoreErrors.h"
#include "core/ObjectsChangeMessage.h"
#include "core/UpdateScope.h"

#include <utility>

TObjectChangesArray TObjectChangesDict::ToChangesArray() const
{
    TObjectChangesArray result;
    result.reserve(size());
    for (auto it = cbegin(); it != cend(); ++it)
        result.push_back(TObjectChanges { it.key(), it.value() });
    return result;
}

// A new entry starts without flags, so 0x1 followed by 0x4 for the same ID leaves one entry with
// 0x5.
void TObjectChangesDict::Merge(TObjectID iID, std::uint32_t iChanges)
{
    (*this)[iID] |= iChanges;
}

const TClassInfo& TObservableList::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TObservableList, TBaseList>("TObservableList", Attributes());
    return sInfo;
}

TObservableList::TObservableList(const Ref<IInstanceData>& iInstance)
    : TBaseList(iInstance)
    , fReceivedItemChangeMessage(QStringLiteral("CHANGE"))
    , fForwardedItemChangeMessage(QStringLiteral("LIST_ITEMCHANGE"))
    , fReceivedMetadataChangeMessage(QStringLiteral("METADATA_CHANGE"))
    , fForwardedMetadataChangeMessage(QStringLiteral("LIST_METADATACHANGE"))
{
}

TObservableList::~TObservableList()
{
    // Changes still pending are dropped.
    fPendingItemChanges.clear();
    fPendingMetadataChanges.clear();
    fItemIDMap.clear();
    fMetadataIDMap.clear();
}

HRESULT TObservableList::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IObservableList>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseList::QueryInterface(iIID, oObject);
}

// Walks the places in order, as the ID map knows no indexes; an item with several places gives the
// first one.
std::int32_t TObservableList::IndexOfID(TObjectID iID)
{
    TReadScope read(this);
    for (std::size_t i = 0; i < fItems.size(); ++i) {
        Ref<IObservable> item = Supports<IObservable>(fItems[i]);
        if (item && item->GetObjectID() == iID)
            return static_cast<std::int32_t>(i);
    }
    return -1;
}

Ref<IObservable> TObservableList::FindByID(TObjectID iID)
{
    TReadScope read(this);
    // The map holds bare pointers, so the reference is made while the read lock is still held; an
    // unknown ID gives null.
    return Ref<IObservable>(fItemIDMap.value(iID, nullptr));
}

Ref<IObservable> TObservableList::FindByMetadataID(TObjectID iID)
{
    TReadScope read(this);
    auto m = fMetadataIDMap.constFind(iID);
    if (m == fMetadataIDMap.cend())
        return {};
    return Ref<IObservable>(fItemIDMap.value(m.value(), nullptr));
}

Ref<IObservable> TObservableList::DoGetItem(std::int32_t iIndex)
{
    return Supports<IObservable>(DoGetListItem(iIndex));
}

void TObservableList::QueueItemChange(std::uint32_t iChanges, TObjectID iItemID)
{
    fPendingItemChanges.Merge(iItemID, iChanges);
    fDeferChanged |= ITEM_CHANGED;
}

void TObservableList::QueueMetadataChange(
    std::uint32_t iChanges, bool iBroadcast, TObjectID iMetadataID, bool iOfAPlace)
{
    // Changes nobody hears keep only their flags: then a place's own metadata needs no
    // look-up (in a long list each one would read a cold part of the map).
    const bool heard = MetadataChangesHeard();
    // Heard changes need the map for the item's ID, unheard ones only to check that the metadata
    // still belongs to a place. An unknown ID returns before any flag is set, so it causes no
    // notification by itself.
    if (heard || !iOfAPlace) {
        auto it = fMetadataIDMap.constFind(iMetadataID);
        if (it == fMetadataIDMap.cend())
            return; // not the metadata of a place (any more)
        if (heard)
            fPendingMetadataChanges.Merge(it.value(), iChanges);
    }
    if (!heard)
        fUnheardMetadataChanges |= iChanges;
    fBroadcastPending = fBroadcastPending || iBroadcast;
    fDeferChanged |= METADATA_CHANGED;
}

bool TObservableList::MetadataChangesHeard()
{
    if (fMetadataChangesHeard == THeard::Unknown)
        fMetadataChangesHeard
            = HasReceivers(fForwardedMetadataChangeMessage) ? THeard::Yes : THeard::No;
    return fMetadataChangesHeard == THeard::Yes;
}

void TObservableList::HandleMessageEx(
    const Ref<IBaseMessage>& iMessage, std::int32_t iRemaining, bool iIsLast)
{
    TBaseList::HandleMessageEx(iMessage, iRemaining, iIsLast);
    const QString type = iMessage->GetMessageType();
    // A message without data gives 0; its sender still gets an entry, so observers learn which
    // item changed but not what.
    auto flags = [&iMessage]() -> std::uint32_t {
        return iMessage->GetDataCount() > 0
            ? static_cast<std::uint32_t>(iMessage->GetData(0).toLongLong())
            : 0u;
    };
    if (type == fReceivedItemChangeMessage)
        QueueItemChange(flags(), iMessage->GetSender());
    else if (type == fReceivedMetadataChangeMessage)
        QueueMetadataChange(flags(), false, iMessage->GetSender(), false);
    // Of three messages with iIsLast false, false and true, the first two only fill the tables;
    // the third lets NotifyChange forward everything gathered.
    fBroadcastPending = iIsLast;
}

void TObservableList::NotifyChange()
{
    TBaseList::NotifyChange();
    if (fBroadcastPending) {
        // Asked anew: a receiver may have come since the question was asked.
        fMetadataChangesHeard = THeard::Unknown;
        // Unheard flags were kept without their places, so a receiver that came late gets them for
        // every place: with 0x4 unheard and places of items 7 and 9 in the map, both entries gain
        // 0x4. Without a receiver they are dropped below.
        if (fUnheardMetadataChanges != 0 && MetadataChangesHeard())
            for (auto it = fMetadataIDMap.cbegin(); it != fMetadataIDMap.cend(); ++it)
                fPendingMetadataChanges.Merge(it.value(), fUnheardMetadataChanges);
        fUnheardMetadataChanges = 0;
        if (!fPendingItemChanges.empty()) {
            TObjectChangesArray changes = fPendingItemChanges.ToChangesArray();
            fPendingItemChanges.clear();
            PostToObservers(TObjectsChangeMessage::New(
                fObjectID, fForwardedItemChangeMessage, std::move(changes)));
        }
        if (!fPendingMetadataChanges.empty()) {
            TObjectChangesArray changes = fPendingMetadataChanges.ToChangesArray();
            fPendingMetadataChanges.clear();
            PostToObservers(TObjectsChangeMessage::New(
                fObjectID, fForwardedMetadataChangeMessage, std::move(changes)));
        }
        fBroadcastPending = false;
    }
    fMetadataChangesHeard = THeard::Unknown;
}

void TObservableList::BeforeAdd(
    const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata, std::int32_t iIndex)
{
    // Checked before the base class is called, so an item that is refused leaves neither its state
    // nor fAdding changed.
    Ref<IObservable> observable = Supports<IObservable>(iItem);
    if (!observable)
        throw EIntfCastError();
    TBaseList::BeforeAdd(iItem, iMetadata, iIndex);
    // The slots AfterAdd fills are asked for now, together.
    Ref<IObservable> metadata = Supports<IObservable>(iMetadata);
    fItemIDMap.Prefetch(observable->GetObjectID());
    if (metadata)
        fMetadataIDMap.Prefetch(metadata->GetObjectID());
    fAdding = { iItem.get(), std::move(observable), iMetadata.get(), std::move(metadata) };
}

void TObservableList::AfterAdd(
    const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata, std::int32_t)
{
    // The interfaces BeforeAdd asked for, unless a hook has added another item since.
    const bool asked = fAdding.Item == iItem.get() && fAdding.Metadata == iMetadata.get();
    // If a hook adds another item in between, that item's own AfterAdd resets fAdding, so this
    // call finds no match and queries both interfaces again.
    Ref<IObservable> item = asked ? std::move(fAdding.Observable) : Supports<IObservable>(iItem);
    Ref<IObservable> metadata
        = asked ? std::move(fAdding.ObservableMetadata) : Supports<IObservable>(iMetadata);
    fAdding = {};
    if (!item)
        throw EIntfCastError();
    ObserveAdded(iItem, iMetadata, item);
    fItemIDMap[item->GetObjectID()] = item.get();
    if (metadata)
        fMetadataIDMap[metadata->GetObjectID()] = item->GetObjectID();
}

void TObservableList::Reserve(std::int32_t iCount)
{
    TBaseList::Reserve(iCount);
    if (iCount <= 0)
        return;
    fItemIDMap.reserve(fItemIDMap.size() + iCount);
    fMetadataIDMap.reserve(fMetadataIDMap.size() + iCount);
    // Places added in an update (a load) announce a change of their metadata each.
    if (MetadataChangesHeard())
        fPendingMetadataChanges.reserve(fPendingMetadataChanges.size() + iCount);
}

bool TObservableList::TakePlacesFrom(TBaseList& ioSource)
{
    auto* source = dynamic_cast<TObservableList*>(&ioSource);
    // The order of the tests matters: the base class is asked to move the places only after the
    // other two pass. A filled item map rules the move out, because the exchanges below replace
    // the maps whole instead of merging them.
    if (!source || !fItemIDMap.empty() || !TBaseList::TakePlacesFrom(ioSource))
        return false;
    fItemIDMap = std::exchange(source->fItemIDMap, {});
    fMetadataIDMap = std::exchange(source->fMetadataIDMap, {});
    return true;
}

void TObservableList::AfterRemove(const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata,
    std::int32_t iIndex, bool iClearing)
{
    TBaseList::AfterRemove(iItem, iMetadata, iIndex, iClearing);
    // The item leaves the map with its last place only.
    if (PlaceCount(iItem.get()) == 0)
        if (Ref<IObservable> item = Supports<IObservable>(iItem))
            fItemIDMap.remove(item->GetObjectID());
    // Unlike the item's entry, this one goes with each removal: an item in two places, each with
    // its own metadata, loses one metadata entry now and keeps its item entry until the second
    // removal.
    if (Ref<IObservable> metadata = Supports<IObservable>(iMetadata))
        fMetadataIDMap.remove(metadata->GetObjectID());
}
