#pragma once

// A list of observable objects that tells its observers which of its items changed.
//
// The list observes each item (through its queue on the shared worker thread). Every
// "CHANGE" of an item, and every "METADATA_CHANGE" of a place's metadata, is folded into a
// pending table keyed by the item's object ID; with the last message of a batch the
// tables are forwarded as one "LIST_ITEMCHANGE" and one "LIST_METADATACHANGE"
// (TObjectsChangeMessage, one entry per item, flags ORed), and "LIST_CHANGE" carries
// ITEM_CHANGED / METADATA_CHANGED. Maps from object IDs to items let observers on any
// thread resolve the IDs of those messages (FindByID, FindByMetadataID, under the read
// lock); the tables and maps are touched only inside the list's update.

#include "core/BaseList.h"

#include "core/FlatHashMap.h"

// Object ID to change flags, collected since the last forwarding.
class TObjectChangesDict : public TFlatHashMap<TObjectID, std::uint32_t> {
public:
    // One entry per pair, in no particular order.
    TObjectChangesArray ToChangesArray() const;
    // Enters the flags, or ORs them into the entry there is.
    void Merge(TObjectID iID, std::uint32_t iChanges);
};

class TObservableList : public TBaseList, public virtual IObservableList {
public:
    static constexpr std::uint32_t ITEM_CHANGED = 0x00000002u;
    static constexpr std::uint32_t METADATA_CHANGED = 0x00000004u;

    static const TClassInfo& ClassInfo();

    explicit TObservableList(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // IObservableList
    std::int32_t IndexOfID(TObjectID iID) override;
    Ref<IObservable> FindByID(TObjectID iID) override;
    Ref<IObservable> FindByMetadataID(TObjectID iID) override;

    // The item at the index, without the lock (for callers that hold it).
    Ref<IObservable> DoGetItem(std::int32_t iIndex);

protected:
    ~TObservableList() override;

    virtual void QueueItemChange(std::uint32_t iChanges, TObjectID iItemID);
    // iMetadataID names the metadata object; its place's item is the key. iOfAPlace: the
    // caller knows the object to be a place's metadata (the map need not tell).
    virtual void QueueMetadataChange(
        std::uint32_t iChanges, bool iBroadcast, TObjectID iMetadataID, bool iOfAPlace);

    void HandleMessageEx(
        const Ref<IBaseMessage>& iMessage, std::int32_t iRemaining, bool iIsLast) override;
    void NotifyChange() override;
    // Every item of an observable list is an observable object (EIntfCastError else).
    void BeforeAdd(const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata,
        std::int32_t iIndex) override;
    void AfterAdd(const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata,
        std::int32_t iIndex) override;
    void AfterRemove(const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata,
        std::int32_t iIndex, bool iClearing) override;
    void Reserve(std::int32_t iCount) override;
    bool TakePlacesFrom(TBaseList& ioSource) override;

private:
    // Whether the forwarded metadata changes have a receiver, asked once until the next
    // forwarding.
    bool MetadataChangesHeard();

    enum class THeard : std::uint8_t { Unknown, Yes, No };
    THeard fMetadataChangesHeard = THeard::Unknown;

protected:
    QString fReceivedItemChangeMessage;
    QString fForwardedItemChangeMessage;
    QString fReceivedMetadataChangeMessage;
    QString fForwardedMetadataChangeMessage;
    bool fBroadcastPending = false;
    TObjectChangesDict fPendingItemChanges;
    TObjectChangesDict fPendingMetadataChanges;
    // Changes of metadata nobody would hear of (a list being loaded that nobody observes yet)
    // are not kept per place, only their flags ORed: should a receiver come before they are
    // forwarded, every place is named with them.
    std::uint32_t fUnheardMetadataChanges = 0;
    // (Flat tables: no allocation per entry, one cache line a look-up, when a long list is
    // loaded or dropped.) The items are held by their places: the map does not count them,
    // so that dropping a long list does not visit every item once more in the map's order.
    TFlatHashMap<TObjectID, IObservable*> fItemIDMap;
    TFlatHashMap<TObjectID, TObjectID> fMetadataIDMap;

private:
    // The place BeforeAdd checked and the observable interfaces of its objects, for its
    // AfterAdd.
    struct TAdding {
        IInterface* Item = nullptr;
        Ref<IObservable> Observable;
        IInterface* Metadata = nullptr;
        Ref<IObservable> ObservableMetadata;
    };
    TAdding fAdding;
};
