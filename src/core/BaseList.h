#pragma once

// The list of the object model: an ordered list of interface references with one metadata
// reference beside each place. Playlists, action lists, event lists, configuration-object
// lists and the other lists of the system derive from it.
//
// Every change runs inside one update of the list and is framed by virtual hooks that
// descendants use to observe, own or keep their items, or to keep the list unique. Every
// structural change ORs LIST_CONTENT_CHANGED in; the end of the update posts "LIST_CHANGE"
// with the flags to the observers. The list observes its observable items (through its
// queue on the shared worker thread) for as long as at least one place holds them.
//
// Threads: any thread, under the list's re-entrant lock (hooks may call back into the
// list). Append, InsertList, Sync and AddAllFrom hold this list's update and then the
// source's read lock; never synchronise two lists into each other from two threads.

#include "core/ListIntf.h"
#include "core/FlatHashMap.h"
#include "core/SerializableObject.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

class TBaseList : public TSerializableObject, public virtual IBaseList {
public:
    // The places of one kind (items or metadata): a vector whose first slots may be
    // emptied and left behind while a clear runs, so that the clear drops a place at the
    // front without moving every place after it. Outside a clear no slot is left behind,
    // and the vector reads and changes like a plain one.
    class TPlaces {
    public:
        using value_type = Ref<IInterface>;
        using iterator = std::vector<Ref<IInterface>>::iterator;
        using const_iterator = std::vector<Ref<IInterface>>::const_iterator;

        std::size_t size() const { return fSlots.size() - fHead; }
        bool empty() const { return size() == 0; }
        Ref<IInterface>& operator[](std::size_t iIndex) { return fSlots[fHead + iIndex]; }
        const Ref<IInterface>& operator[](std::size_t iIndex) const
        {
            return fSlots[fHead + iIndex];
        }
        iterator begin() { return fSlots.begin() + static_cast<std::ptrdiff_t>(fHead); }
        iterator end() { return fSlots.end(); }
        const_iterator begin() const { return fSlots.begin() + static_cast<std::ptrdiff_t>(fHead); }
        const_iterator end() const { return fSlots.end(); }
        void push_back(const Ref<IInterface>& iValue) { fSlots.push_back(iValue); }
        iterator insert(const_iterator iAt, const Ref<IInterface>& iValue)
        {
            return fSlots.insert(iAt, iValue);
        }
        iterator erase(const_iterator iAt) { return fSlots.erase(iAt); }
        void reserve(std::size_t iCount) { fSlots.reserve(fHead + iCount); }
        void clear()
        {
            fSlots.clear();
            fHead = 0;
        }
        // Erases the place at iIndex by moving the iIndex places before it one slot on
        // and leaving the first slot behind.
        void EraseTowardsFront(std::size_t iIndex);
        // Gives back the slots left behind.
        void Compact();

    private:
        std::vector<Ref<IInterface>> fSlots;
        std::size_t fHead = 0;
    };

    static constexpr std::uint32_t LIST_CONTENT_CHANGED = 0x00000001u;

    static const TClassInfo& ClassInfo();

    explicit TBaseList(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // IBaseList
    Ref<IBaseList> CreateEmpty() override;
    std::int32_t GetCount() override;
    std::int32_t Add(const Ref<IInterface>& iItem) override;
    std::int32_t AddWithMetadata(
        const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata) override;
    void Insert(std::int32_t iIndex, const Ref<IInterface>& iItem) override;
    void InsertWithMetadata(std::int32_t iIndex, const Ref<IInterface>& iItem,
        const Ref<IInterface>& iMetadata) override;
    void Move(std::int32_t iOldIndex, std::int32_t iNewIndex) override;
    bool Delete(std::int32_t iIndex) override;
    void Remove(const Ref<IInterface>& iItem) override;
    void Append(const Ref<IBaseList>& iValue, bool iWithMetadata) override;
    void InsertList(std::int32_t iIndex, const Ref<IBaseList>& iValue, bool iWithMetadata) override;
    void Sync(const Ref<IBaseList>& iValue, bool iWithMetadata) override;
    std::int32_t IndexOf(const Ref<IInterface>& iItem) override;
    bool Contains(const Ref<IInterface>& iItem) override;
    Ref<IInterface> GetListItem(std::int32_t iIndex) override;
    Ref<IInterface> GetListItemMetadata(std::int32_t iIndex) override;
    Ref<IInterface> FindItemByGUID(const TGUID& iGUID, std::int32_t iIndex) override;
    void Shuffle() override;
    void ShuffleFrom(std::int32_t iStart) override;
    Ref<IBaseListEnumerator> GetEnumerator() override;

    // ISerializable
    bool IsEmpty() override;

protected:
    ~TBaseList() override;

    // Before an item is added at iIndex; a unique list raises EListError "Item is not
    // unique" when it holds the item already.
    virtual void BeforeAdd(
        const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata, std::int32_t iIndex);
    // After it was added: the list observes the item (and, with fObserveMetadata, the
    // metadata) when this is the item's first place.
    virtual void AfterAdd(
        const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata, std::int32_t iIndex);
    // Before a removal; clear ioAllow to keep the item. iClearing: part of Clear.
    virtual void CanRemove(const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata,
        std::int32_t iIndex, bool iClearing, bool& ioAllow);
    virtual void BeforeRemove(const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata,
        std::int32_t iIndex, bool iClearing);
    // After the removal: the list stops observing the item when no place holds it any more.
    virtual void AfterRemove(const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata,
        std::int32_t iIndex, bool iClearing);
    virtual void BeforeMove(const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata,
        std::int32_t iOldIndex, std::int32_t iNewIndex);
    // iNewIndex is the target as applied.
    virtual void AfterMove(const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata,
        std::int32_t iOldIndex, std::int32_t iNewIndex);
    // Appends every place of iSource with its metadata; iCopy is for descendants.
    virtual void AddAllFrom(const Ref<IBaseList>& iSource, bool iCopy);
    // Makes room for iCount more places before many are added at once.
    virtual void Reserve(std::int32_t iCount);
    // Moves every place of ioSource (a list of this class) into this list, which must be
    // empty: the items and metadata objects themselves, with their counts; this list
    // observes them, ioSource stops. No hook runs and nothing is posted. False, with
    // nothing moved, where this list holds places.
    virtual bool TakePlacesFrom(TBaseList& ioSource);
    // The metadata object of a new place; none here.
    virtual Ref<IInterface> CreateMetadata(const Ref<IInterface>& iItem);
    // Lets the created metadata take over what the caller gave; nothing here.
    virtual void CheckMetadata(const Ref<IInterface>& iGiven, const Ref<IInterface>& iCreated);
    // The work of Clear, inside its update.
    void DoClear() override;
    // The fields of the class both share, then the source's places (AddAllFrom).
    void DoAssign(const Ref<ISerializable>& iSource, bool iCopy) override;

    // How many places hold the item (by identity).
    std::int32_t PlaceCount(IInterface* iItem) const;
    // Without the lock, for callers that hold it.
    std::int32_t DoGetCount() const { return static_cast<std::int32_t>(fItems.size()); }
    const Ref<IInterface>& DoGetListItem(std::int32_t iIndex) const;
    const Ref<IInterface>& DoGetListItemMetadata(std::int32_t iIndex) const;
    // For a walk over the places: asks for the objects of the place at iIndex (a few steps
    // ahead), so that in a list larger than the caches they arrive while the places before
    // it are handled.
    void PrefetchPlace(std::size_t iIndex) const
    {
        if (iIndex < fItems.size()) {
            __builtin_prefetch(fItems[iIndex].get());
            __builtin_prefetch(fMetadata[iIndex].get());
        }
    }
    static constexpr std::size_t kPrefetchDistance = 4;
    // Raises the list's index error unless 0 <= iIndex < iLimit.
    static void CheckIndex(std::int32_t iIndex, std::int32_t iLimit);
    // AfterAdd's work, with the item's observable interface where the caller asked for it
    // already (null: asked here when needed).
    void ObserveAdded(const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata,
        const Ref<IObservable>& iObservable);

    TPlaces fItems;
    TPlaces fMetadata;
    QString fListChangeMessage;
    bool fObserveMetadata = false;
    bool fUnique = false;
    bool fUseItemsIndex = false;
    bool fIndexValid = false;
    std::unordered_map<IInterface*, std::int32_t> fItemsIndex;

private:
    void AddPlace(const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata);
    void DropPlace(const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata);
    void Observe(const Ref<IInterface>& iObject, bool iObserve);
    void ObserveObservable(const Ref<IObservable>& iObservable, bool iObserve);
    // Ends ioFrom's observation of the object and begins this list's, asking once.
    void MoveObservation(TBaseList& ioFrom, const Ref<IInterface>& iObject);

    // Places per item and per metadata object (kept only with fObserveMetadata, which is
    // set in the constructor), so that an item standing twice stays observed until its
    // last place goes.
    // (Flat tables: no allocation per entry when a long list is loaded or dropped.)
    TFlatHashMap<IInterface*, std::int32_t> fPlaceCounts;
    TFlatHashMap<IInterface*, std::int32_t> fMetadataPlaceCounts;
    // The item AddPlace last counted and its count then, which spares AfterAdd a look-up.
    std::pair<IInterface*, std::int32_t> fAddedPlaces { nullptr, 0 };
};
