/*
 * Keeps an ordered list of object references, with one metadata reference for each place, in two
 * parallel arrays that must change together. A change to a single place runs in an update scope: a
 * hook before it, the arrays, the place counts where a place comes or goes, then a hook after it.
 * The counts tell the after hooks when an object gains its first place or loses its last, which is
 * when observing it starts or ends. Those hooks also mark the lookup index of IndexOf as stale.
 * Append, Sync, Remove and ShuffleFrom are built from the single changes, while DoClear and
 * TakePlacesFrom work on the arrays directly.
 */
#include "core/BaseList.h"

#include "core/BaseListEnumerator.h"
#include "core/CoreErrors.h"
#include "core/ListDiff.h"
#include "core/MessageQueue.h"
#include "core/ShuffleEngine.h"
#include "core/UpdateScope.h"

#include <algorithm>
#include <utility>

const TClassInfo& TBaseList::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TBaseList, TSerializableObject>(
        "TBaseList", Attributes(MessageQueueTypeAttribute(mqtDefault)));
    return sInfo;
}

TBaseList::TBaseList(const Ref<IInstanceData>& iInstance)
    : TSerializableObject(iInstance)
{
    fChangeMessage = QStringLiteral("LIST_CHANGE");
}

TBaseList::~TBaseList()
{
    // No removal hook runs and nothing is posted: the places simply go.
    fMetadata.clear();
    fItems.clear();
    fItemsIndex.clear();
}

HRESULT TBaseList::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IBaseList>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TSerializableObject::QueryInterface(iIID, oObject);
}

// iLimit itself is out of range. Callers that insert pass the count plus one, so that the place
// just after the last item is accepted.
void TBaseList::CheckIndex(std::int32_t iIndex, std::int32_t iLimit)
{
    if (iIndex < 0 || iIndex >= iLimit)
        throw EListError(iIndex);
}

// The result refers to the slot in the array, so it holds only until the list next changes;
// GetListItem returns a reference of its own instead.
const Ref<IInterface>& TBaseList::DoGetListItem(std::int32_t iIndex) const
{
    CheckIndex(iIndex, DoGetCount());
    return fItems[static_cast<std::size_t>(iIndex)];
}

const Ref<IInterface>& TBaseList::DoGetListItemMetadata(std::int32_t iIndex) const
{
    CheckIndex(iIndex, DoGetCount());
    return fMetadata[static_cast<std::size_t>(iIndex)];
}

std::int32_t TBaseList::PlaceCount(IInterface* iItem) const
{
    return fPlaceCounts.value(iItem, 0);
}

void TBaseList::AddPlace(const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata)
{
    // The new count is remembered beside the object, so that ObserveAdded need not look it up
    // again. This must run before AfterAdd, which relies on the counts already including the new
    // place.
    fAddedPlaces = { iItem.get(), ++fPlaceCounts[iItem.get()] };
    if (fObserveMetadata && iMetadata)
        ++fMetadataPlaceCounts[iMetadata.get()];
}

void TBaseList::DropPlace(const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata)
{
    // The remembered count may no longer be right after a removal, so ObserveAdded must not use
    // it.
    fAddedPlaces = { nullptr, 0 };
    auto it = fPlaceCounts.find(iItem.get());
    // An entry goes when its count reaches zero, so the size of the table is the number of
    // distinct objects in the list. TakePlacesFrom and AfterRemove depend on that.
    if (it != fPlaceCounts.end() && --it.value() <= 0)
        fPlaceCounts.erase(it);
    if (fObserveMetadata && iMetadata) {
        auto m = fMetadataPlaceCounts.find(iMetadata.get());
        if (m != fMetadataPlaceCounts.end() && --m.value() <= 0)
            fMetadataPlaceCounts.erase(m);
    }
}

void TBaseList::Observe(const Ref<IInterface>& iObject, bool iObserve)
{
    // An object that does not support IObservable is passed over without an error, so a list may
    // mix both sorts.
    ObserveObservable(Supports<IObservable>(iObject), iObserve);
}

void TBaseList::ObserveObservable(const Ref<IObservable>& iObservable, bool iObserve)
{
    if (!iObservable)
        return;
    // Ending needs no queue where none was ever made.
    TMessageQueue* queue = iObserve || HasMessageQueue() ? MessageQueue() : nullptr;
    if (!queue)
        return;
    if (iObserve)
        queue->BeginObserve(iObservable);
    else
        queue->EndObserve(iObservable);
}

void TBaseList::MoveObservation(TBaseList& ioFrom, const Ref<IInterface>& iObject)
{
    Ref<IObservable> observable = Supports<IObservable>(iObject);
    if (!observable)
        return;
    TMessageQueue* from = ioFrom.HasMessageQueue() ? ioFrom.MessageQueue() : nullptr;
    TMessageQueue* to = MessageQueue();
    // With a queue on both sides the observer is exchanged in one call. With only one, the
    // observation either ends at the old list or starts at this one.
    if (from && to)
        observable->ReplaceObserver(from->GetHandle(), to->GetHandle());
    else if (from)
        from->EndObserve(observable);
    else if (to)
        to->BeginObserve(observable);
}

Ref<IBaseList> TBaseList::CreateEmpty()
{
    return Supports<IBaseList>(CreateInstance(ClassType(), fInstance));
}

std::int32_t TBaseList::GetCount()
{
    TReadScope read(this);
    return DoGetCount();
}

std::int32_t TBaseList::Add(const Ref<IInterface>& iItem)
{
    return AddWithMetadata(iItem, nullptr);
}

std::int32_t TBaseList::AddWithMetadata(
    const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata)
{
    TUpdateScope update(this);
    fPlaceCounts.Prefetch(iItem.get());
    // What is stored is the object CreateMetadata makes, not iMetadata, which is only shown to
    // CheckMetadata together with the new one. In this class the stored metadata is therefore
    // null; a derived class overrides the two methods to have some.
    Ref<IInterface> metadata = CreateMetadata(iItem);
    CheckMetadata(iMetadata, metadata);
    // This hook may refuse the item by throwing. Nothing has been stored yet, so the list stays as
    // it was.
    BeforeAdd(iItem, metadata, DoGetCount());
    fItems.push_back(iItem);
    fMetadata.push_back(metadata);
    AddPlace(iItem, metadata);
    // Worked out after the push and not before BeforeAdd, as that hook may have changed the number
    // of items.
    const std::int32_t index = DoGetCount() - 1;
    AfterAdd(iItem, metadata, index);
    fChanged |= LIST_CONTENT_CHANGED;
    update.End();
    return index;
}

void TBaseList::Insert(std::int32_t iIndex, const Ref<IInterface>& iItem)
{
    InsertWithMetadata(iIndex, iItem, nullptr);
}

void TBaseList::InsertWithMetadata(
    std::int32_t iIndex, const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata)
{
    TUpdateScope update(this);
    // With three items the indexes 0 to 3 are accepted, and 3 adds at the end.
    CheckIndex(iIndex, DoGetCount() + 1);
    fPlaceCounts.Prefetch(iItem.get());
    Ref<IInterface> metadata = CreateMetadata(iItem);
    CheckMetadata(iMetadata, metadata);
    BeforeAdd(iItem, metadata, iIndex);
    CheckIndex(iIndex, DoGetCount() + 1); // the hook may have changed the list
    fItems.insert(fItems.begin() + iIndex, iItem);
    fMetadata.insert(fMetadata.begin() + iIndex, metadata);
    AddPlace(iItem, metadata);
    AfterAdd(iItem, metadata, iIndex);
    fChanged |= LIST_CONTENT_CHANGED;
    update.End();
}

void TBaseList::Move(std::int32_t iOldIndex, std::int32_t iNewIndex)
{
    TUpdateScope update(this);
    CheckIndex(iOldIndex, DoGetCount());
    Ref<IInterface> item = fItems[static_cast<std::size_t>(iOldIndex)];
    Ref<IInterface> metadata = fMetadata[static_cast<std::size_t>(iOldIndex)];
    BeforeMove(item, metadata, iOldIndex, iNewIndex);
    CheckIndex(iOldIndex, DoGetCount());
    fItems.erase(fItems.begin() + iOldIndex);
    fMetadata.erase(fMetadata.begin() + iOldIndex);
    // iNewIndex is a place in the list without the item. Move(0, 2) on [A, B, C, D] first leaves
    // [B, C, D] and then gives [B, C, A, D]; Move(0, 9) is limited to 3 and puts A last.
    // BeforeMove gets the index as asked for, AfterMove the one used.
    const std::int32_t target = std::clamp(iNewIndex, 0, DoGetCount());
    fItems.insert(fItems.begin() + target, item);
    fMetadata.insert(fMetadata.begin() + target, metadata);
    AfterMove(item, metadata, iOldIndex, target);
    fChanged |= LIST_CONTENT_CHANGED;
    update.End();
}

bool TBaseList::Delete(std::int32_t iIndex)
{
    TUpdateScope update(this);
    CheckIndex(iIndex, DoGetCount());
    bool removed = false;
    if (!IsDeleting()) {
        // These references keep both objects alive after their slots are erased, as DropPlace and
        // AfterRemove still need them.
        Ref<IInterface> item = fItems[static_cast<std::size_t>(iIndex)];
        Ref<IInterface> metadata = fMetadata[static_cast<std::size_t>(iIndex)];
        bool allow = true;
        // The hook can refuse by setting allow to false; Delete then returns false and the place
        // stays. Remove and Sync rely on that result to avoid trying the same place for ever.
        CanRemove(item, metadata, iIndex, false, allow);
        if (allow) {
            BeforeRemove(item, metadata, iIndex, false);
            CheckIndex(iIndex, DoGetCount());
            fItems.erase(fItems.begin() + iIndex);
            fMetadata.erase(fMetadata.begin() + iIndex);
            // Must come before AfterRemove, which ends the observation only if the count shows no
            // place left.
            DropPlace(item, metadata);
            AfterRemove(item, metadata, iIndex, false);
            removed = true;
        }
    }
    fChanged |= LIST_CONTENT_CHANGED;
    update.End();
    return removed;
}

void TBaseList::Remove(const Ref<IInterface>& iItem)
{
    TUpdateScope update(this);
    for (;;) {
        // Searches from the start each time, since the hooks run by Delete may have changed the
        // list. On [A, B, A] removing A takes two rounds and leaves [B].
        auto it = std::find(fItems.begin(), fItems.end(), iItem);
        if (it == fItems.end())
            break;
        if (!Delete(static_cast<std::int32_t>(it - fItems.begin())))
            break; // the list keeps this place and those after it
    }
    update.End();
}

void TBaseList::TPlaces::EraseTowardsFront(std::size_t iIndex)
{
    const auto head = fSlots.begin() + static_cast<std::ptrdiff_t>(fHead);
    // Lets go of the reference, then the places before it move up by one slot and the head
    // follows. Erasing index 1 of [A, B, C, D] moves only A and leaves [A, C, D] starting at slot
    // 1; erasing index 0 moves nothing.
    head[static_cast<std::ptrdiff_t>(iIndex)] = nullptr;
    std::move_backward(head, head + static_cast<std::ptrdiff_t>(iIndex),
        head + static_cast<std::ptrdiff_t>(iIndex) + 1);
    ++fHead;
    if (fHead == fSlots.size())
        clear();
}

void TBaseList::TPlaces::Compact()
{
    // Moves all the live places down, so it is meant to run once after a series of removals and
    // not after each one.
    fSlots.erase(fSlots.begin(), fSlots.begin() + static_cast<std::ptrdiff_t>(fHead));
    fHead = 0;
}

void TBaseList::DoClear()
{
    if (IsDeleting())
        return;
    const std::int32_t before = DoGetCount();
    // A place goes from the front, moving only the places kept before it; the slots left
    // behind are given back when the walk ends, also when a hook throws.
    struct TCompact {
        TBaseList& fList;
        ~TCompact()
        {
            fList.fItems.Compact();
            fList.fMetadata.Compact();
        }
    } compact { *this };
    std::int32_t index = 0;
    // index is also the number of places kept so far. It advances only on a refusal, as a removal
    // brings the next place to the same index. If B is refused in [A, B, C], A goes at 0, B stays,
    // and C goes at 1.
    while (index < DoGetCount()) {
        Ref<IInterface> item = fItems[static_cast<std::size_t>(index)];
        Ref<IInterface> metadata = fMetadata[static_cast<std::size_t>(index)];
        bool allow = true;
        CanRemove(item, metadata, index, true, allow);
        if (!allow) {
            ++index;
            continue;
        }
        BeforeRemove(item, metadata, index, true);
        CheckIndex(index, DoGetCount());
        fItems.EraseTowardsFront(static_cast<std::size_t>(index));
        fMetadata.EraseTowardsFront(static_cast<std::size_t>(index));
        DropPlace(item, metadata);
        AfterRemove(item, metadata, index, true);
    }
    // Compares the counts, so a walk in which every place was refused does not report a change.
    if (DoGetCount() != before)
        fChanged |= LIST_CONTENT_CHANGED;
}

void TBaseList::Append(const Ref<IBaseList>& iValue, bool iWithMetadata)
{
    TUpdateScope update(this);
    {
        Ref<IUpdateObject> source = Supports<IUpdateObject>(iValue);
        TReadScope read(source.get());
        // Read once, so that the loop has a fixed end even when iValue is this list and grows with
        // each Add.
        const std::int32_t count = iValue->GetCount();
        for (std::int32_t i = 0; i < count; ++i) {
            if (iWithMetadata)
                AddWithMetadata(iValue->GetListItem(i), iValue->GetListItemMetadata(i));
            else
                Add(iValue->GetListItem(i));
        }
    }
    update.End();
}

void TBaseList::InsertList(std::int32_t iIndex, const Ref<IBaseList>& iValue, bool iWithMetadata)
{
    TUpdateScope update(this);
    // An index at or past the end appends instead of throwing, which differs from Insert. Below
    // that, iIndex + i keeps the order of the source: [X, Y] put at 1 into [A, B] gives [A, X, Y,
    // B].
    if (iIndex < DoGetCount()) {
        Ref<IUpdateObject> source = Supports<IUpdateObject>(iValue);
        TReadScope read(source.get());
        const std::int32_t count = iValue->GetCount();
        for (std::int32_t i = 0; i < count; ++i) {
            if (iWithMetadata)
                InsertWithMetadata(
                    iIndex + i, iValue->GetListItem(i), iValue->GetListItemMetadata(i));
            else
                Insert(iIndex + i, iValue->GetListItem(i));
        }
    } else {
        Append(iValue, iWithMetadata);
    }
    update.End();
}

// Brings the list to the content of iValue while leaving common items in place, so they keep their
// metadata and observation. For [A, B, C] and the source [B, D, C] the common part is [B, C]: the
// first pass deletes A, the second inserts D at 1.
void TBaseList::Sync(const Ref<IBaseList>& iValue, bool iWithMetadata)
{
    TUpdateScope update(this);
    {
        Ref<IUpdateObject> source = Supports<IUpdateObject>(iValue);
        TReadScope read(source.get());
        const std::int32_t sourceCount = iValue->GetCount();
        // Holds the source's items for the whole method, so the plain pointers in b stay valid
        // while hooks run.
        std::vector<Ref<IInterface>> sourceItems;
        sourceItems.reserve(static_cast<std::size_t>(sourceCount));
        std::vector<IInterface*> a;
        std::vector<IInterface*> b;
        a.reserve(fItems.size());
        b.reserve(static_cast<std::size_t>(sourceCount));
        for (const Ref<IInterface>& item : fItems)
            a.push_back(item.get());
        for (std::int32_t k = 0; k < sourceCount; ++k) {
            sourceItems.push_back(iValue->GetListItem(k));
            b.push_back(sourceItems.back().get());
        }
        const std::vector<IInterface*> common = ListDiffLCS(a, b);

        // Deletion pass. A place the list keeps (CanRemove refused it) stays and is left
        // out of the comparison from now on, in both passes; where iValue holds that item
        // too, the kept place stands for it and the item is not inserted a second time.
        std::vector<bool> kept; // per place of the list after this pass
        kept.reserve(fItems.size());
        std::unordered_map<IInterface*, std::int32_t> keptItems;
        std::size_t c = 0;
        std::int32_t i = 0;
        while (i < DoGetCount()) {
            // Places are matched with the common items in order; anything between two matches has
            // to go.
            if (c < common.size() && fItems[static_cast<std::size_t>(i)].get() == common[c]) {
                ++c;
                ++i;
                kept.push_back(false);
            } else if (Delete(i)) {
                // the next place moved up to i
            } else {
                // A count and not a flag, because the list may keep the same object at several
                // places and each stands for one occurrence in the source.
                ++keptItems[fItems[static_cast<std::size_t>(i)].get()];
                ++i;
                kept.push_back(true);
            }
        }

        // Insertion pass: p walks the list, skipping the kept places.
        std::size_t j = 0;
        std::int32_t p = 0;
        for (std::int32_t k = 0; k < sourceCount; ++k) {
            while (static_cast<std::size_t>(p) < kept.size() && kept[static_cast<std::size_t>(p)])
                ++p;
            // The item is already at p, so both walks just step past it.
            if (j < common.size() && b[static_cast<std::size_t>(k)] == common[j]) {
                ++j;
                ++p;
                continue;
            }
            if (!keptItems.empty()) {
                auto it = keptItems.find(b[static_cast<std::size_t>(k)]);
                // Uses up one kept place for this occurrence. If [X, A] is synchronized with [A,
                // X], the common part is [A] and X is refused, X is not inserted again and the
                // list stays [X, A].
                if (it != keptItems.end() && it->second > 0) {
                    --it->second;
                    continue;
                }
            }
            if (iWithMetadata)
                InsertWithMetadata(
                    p, sourceItems[static_cast<std::size_t>(k)], iValue->GetListItemMetadata(k));
            else
                Insert(p, sourceItems[static_cast<std::size_t>(k)]);
            // The flags must shift with the list, or the skipping above would look at the wrong
            // places.
            kept.insert(kept.begin() + p, false);
            ++p;
        }
    }
    update.End();
}

std::int32_t TBaseList::IndexOf(const Ref<IInterface>& iItem)
{
    TReadScope read(this);
    if (fUseItemsIndex) {
        // The index is rebuilt at the first lookup after a change, so a run of additions pays for
        // it once at most.
        if (!fIndexValid) {
            fItemsIndex.clear();
            // try_emplace keeps the first entry, so an object with several places is found at its
            // lowest index, as with the linear search below: A in [A, B, A] gives 0.
            for (std::size_t i = 0; i < fItems.size(); ++i)
                fItemsIndex.try_emplace(fItems[i].get(), static_cast<std::int32_t>(i));
            fIndexValid = true;
        }
        auto it = fItemsIndex.find(iItem.get());
        return it == fItemsIndex.end() ? -1 : it->second;
    }
    auto it = std::find(fItems.begin(), fItems.end(), iItem);
    return it == fItems.end() ? -1 : static_cast<std::int32_t>(it - fItems.begin());
}

bool TBaseList::Contains(const Ref<IInterface>& iItem)
{
    return IndexOf(iItem) >= 0;
}

Ref<IInterface> TBaseList::GetListItem(std::int32_t iIndex)
{
    TReadScope read(this);
    return DoGetListItem(iIndex);
}

Ref<IInterface> TBaseList::GetListItemMetadata(std::int32_t iIndex)
{
    TReadScope read(this);
    return DoGetListItemMetadata(iIndex);
}

Ref<IInterface> TBaseList::FindItemByGUID(const TGUID& iGUID, std::int32_t iIndex)
{
    TReadScope read(this);
    std::int32_t found = 0;
    for (const Ref<IInterface>& item : fItems) {
        void* p = nullptr;
        if (item && item->QueryInterface(iGUID, &p) == S_OK && p) {
            item->_Release(); // the query took a reference
            // iIndex counts only the items that support the interface: 0 is the first of them
            // wherever it stands in the list. With too few matches the method throws and does not
            // return null.
            if (found++ == iIndex)
                return item;
        }
    }
    throw Exception(QStringLiteral("No such item"));
}

void TBaseList::Shuffle()
{
    ShuffleFrom(0);
}

void TBaseList::ShuffleFrom(std::int32_t iStart)
{
    TUpdateScope update(this);
    const std::int32_t start = std::max(iStart, 0);
    const std::int32_t n = DoGetCount();
    // Step i moves the place start + i to a drawn position counted from start. With five items and
    // a start of 2, i runs over 1 and 2 and moves the places 3 and 4. A negative start counts as
    // 0, and with fewer than two places from start on nothing moves.
    for (std::int32_t i = 1; i < n - start; ++i)
        Move(start + i, start + TShuffleEngine::Draw(i));
    update.End();
}

Ref<IBaseListEnumerator> TBaseList::GetEnumerator()
{
    return Ref<IBaseListEnumerator>(new TBaseListEnumerator(Ref<IBaseList>(this)));
}

bool TBaseList::IsEmpty()
{
    return GetCount() == 0;
}

void TBaseList::BeforeAdd(const Ref<IInterface>& iItem, const Ref<IInterface>&, std::int32_t)
{
    // Both adding methods call this before storing, so any match is an earlier place. The search
    // is linear and makes each addition to a unique list slower as the list grows.
    if (fUnique && std::find(fItems.begin(), fItems.end(), iItem) != fItems.end())
        throw EListError(QStringLiteral("Item is not unique"));
}

void TBaseList::AfterAdd(
    const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata, std::int32_t)
{
    // The empty last argument makes ObserveAdded query the item for IObservable itself.
    ObserveAdded(iItem, iMetadata, {});
}

void TBaseList::ObserveAdded(const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata,
    const Ref<IObservable>& iObservable)
{
    // The count AddPlace left, unless a hook has added another item since.
    const std::int32_t places
        = fAddedPlaces.first == iItem.get() ? fAddedPlaces.second : PlaceCount(iItem.get());
    // Only the first place starts an observation; adding the same object again brings the count to
    // 2 and does nothing here. A caller that already has the observable interface can pass it to
    // spare the query.
    if (places == 1) {
        if (iObservable)
            ObserveObservable(iObservable, true);
        else
            Observe(iItem, true);
    }
    if (fObserveMetadata && iMetadata) {
        if (fMetadataPlaceCounts.value(iMetadata.get(), 0) == 1)
            Observe(iMetadata, true);
    }
    fIndexValid = false;
}

// Leaves the last argument as it is, and the callers set it to true beforehand, so this class
// refuses nothing.
void TBaseList::CanRemove(const Ref<IInterface>&, const Ref<IInterface>&, std::int32_t, bool, bool&)
{
}

void TBaseList::BeforeRemove(const Ref<IInterface>&, const Ref<IInterface>&, std::int32_t, bool) { }

void TBaseList::AfterRemove(
    const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata, std::int32_t, bool)
{
    // DropPlace has already run, so zero means that the last place is gone. While the object has
    // another place it must stay observed.
    if (PlaceCount(iItem.get()) == 0)
        Observe(iItem, false);
    if (fObserveMetadata && iMetadata && !fMetadataPlaceCounts.contains(iMetadata.get()))
        Observe(iMetadata, false);
    fIndexValid = false;
}

void TBaseList::BeforeMove(
    const Ref<IInterface>&, const Ref<IInterface>&, std::int32_t, std::int32_t)
{
}

void TBaseList::AfterMove(
    const Ref<IInterface>&, const Ref<IInterface>&, std::int32_t, std::int32_t)
{
    // A move changes positions but not the number of places, so the observations stand and only
    // the index is out of date.
    fIndexValid = false;
}

void TBaseList::DoAssign(const Ref<ISerializable>& iSource, bool iCopy)
{
    if (!iSource || iSource->GetImplementor() == this)
        return;
    TSerializableObject::DoAssign(iSource, iCopy);
    // Comes before the query below, so a source that is not a list still leaves this one cleared.
    // Places that survive the clearing stay ahead of the added ones.
    Clear();
    if (Ref<IBaseList> source = Supports<IBaseList>(iSource))
        AddAllFrom(source, iCopy);
}

// The flag is not used here: the new places refer to the same objects as the source, which are not
// cloned. A derived class can override this to treat copies differently.
void TBaseList::AddAllFrom(const Ref<IBaseList>& iSource, bool)
{
    Ref<IUpdateObject> source = Supports<IUpdateObject>(iSource);
    TReadScope read(source.get());
    const std::int32_t count = iSource->GetCount();
    Reserve(count);
    for (std::int32_t i = 0; i < count; ++i)
        AddWithMetadata(iSource->GetListItem(i), iSource->GetListItemMetadata(i));
}

bool TBaseList::TakePlacesFrom(TBaseList& ioSource)
{
    // Merging with existing places is not supported. On false both lists are untouched, and the
    // caller has to add the items in another way.
    if (!fItems.empty())
        return false;
    // The places change hands without any add or remove hook and without setting fChanged, so a
    // caller that needs either must see to it. The source is left empty.
    fItems = std::exchange(ioSource.fItems, {});
    fMetadata = std::exchange(ioSource.fMetadata, {});
    fPlaceCounts = std::exchange(ioSource.fPlaceCounts, {});
    fAddedPlaces = ioSource.fAddedPlaces = { nullptr, 0 };
    fMetadataPlaceCounts = std::exchange(ioSource.fMetadataPlaceCounts, {});
    ioSource.fItemsIndex.clear();
    ioSource.fIndexValid = false;
    fIndexValid = false;
    // Each object once, however many places hold it (the counts tell whether any place
    // shares its object with another).
    const bool repeated = static_cast<std::size_t>(fPlaceCounts.size()) != fItems.size();
    bool repeatedMetadata = false;
    if (fObserveMetadata) {
        // Places without metadata are not in the counts, so the comparison is with the places that
        // have some. Metadata [M, null, M] has two present but one count, hence it repeats.
        const auto present = std::count_if(fMetadata.begin(), fMetadata.end(),
            [](const Ref<IInterface>& iMetadata) { return static_cast<bool>(iMetadata); });
        repeatedMetadata = fMetadataPlaceCounts.size() != present;
    }
    std::unordered_map<IInterface*, bool> seen;
    for (std::size_t i = 0; i < fItems.size(); ++i) {
        PrefetchPlace(i + kPrefetchDistance);
        // The set is consulted only when something repeats, which spares a list of distinct
        // objects one hash insertion for each place.
        if (!repeated || seen.try_emplace(fItems[i].get(), true).second) {
            MoveObservation(ioSource, fItems[i]);
        }
        const Ref<IInterface>& metadata = fMetadata[i];
        if (fObserveMetadata && metadata
            && (!repeatedMetadata || seen.try_emplace(metadata.get(), true).second)) {
            MoveObservation(ioSource, metadata);
        }
    }
    return true;
}

void TBaseList::Reserve(std::int32_t iCount)
{
    if (iCount <= 0)
        return;
    // iCount is the number of places to come, not the total: with 10 items Reserve(5) makes room
    // for 15.
    const std::size_t size = fItems.size() + static_cast<std::size_t>(iCount);
    fItems.reserve(size);
    fMetadata.reserve(size);
    fPlaceCounts.reserve(static_cast<std::ptrdiff_t>(size));
    if (fObserveMetadata)
        fMetadataPlaceCounts.reserve(static_cast<std::ptrdiff_t>(size));
}

Ref<IInterface> TBaseList::CreateMetadata(const Ref<IInterface>&)
{
    // Null means no metadata; the counting and observing of metadata skip such places.
    return {};
}

void TBaseList::CheckMetadata(const Ref<IInterface>&, const Ref<IInterface>&) { }
