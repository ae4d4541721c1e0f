#pragma once

// Lists of the object model: ordered lists of interface references with one metadata
// reference beside each place, the observable lists that report which items changed, and
// the batched item-change messages they send.
//
// Every change of a list runs inside its update and every read under its read lock (the
// re-entrant lock of the list, IUpdateObject). A list compares items by identity: two
// references to one object are one item.

#include "core/CoreTypes.h"
#include "core/Interface.h"
#include "core/MessageDispatcherIntf.h"
#include "core/SerializableIntf.h"
#include "core/UpdateObjectIntf.h"

#include <cstdint>
#include <vector>

class IBaseListEnumerator : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{FC07DCC2-B309-4275-BBB2-B1F33F80D145}");

    virtual Ref<IInterface> GetCurrent() = 0;
    // Steps to the next place; false past the list's current end.
    virtual bool MoveNext() = 0;
};

class IBaseList : public virtual ISerializable {
public:
    static constexpr TGUID IID = TGUID::FromString("{1D036867-4F01-4E2C-8F5E-B163BBE6B0D9}");

    // A new empty list of the same class with the same instance.
    virtual Ref<IBaseList> CreateEmpty() = 0;
    virtual std::int32_t GetCount() = 0;
    // Appends the item; the index of its place.
    virtual std::int32_t Add(const Ref<IInterface>& iItem) = 0;
    // The list makes the place's metadata itself; iMetadata is what the caller offers it.
    virtual std::int32_t AddWithMetadata(
        const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata)
        = 0;
    virtual void Insert(std::int32_t iIndex, const Ref<IInterface>& iItem) = 0;
    virtual void InsertWithMetadata(
        std::int32_t iIndex, const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata)
        = 0;
    // A target past either end is clamped to it.
    virtual void Move(std::int32_t iOldIndex, std::int32_t iNewIndex) = 0;
    // False when the list keeps the item.
    virtual bool Delete(std::int32_t iIndex) = 0;
    // Removes every place of the item, stopping at the first the list keeps.
    virtual void Remove(const Ref<IInterface>& iItem) = 0;
    virtual void Append(const Ref<IBaseList>& iValue, bool iWithMetadata) = 0;
    virtual void InsertList(std::int32_t iIndex, const Ref<IBaseList>& iValue, bool iWithMetadata)
        = 0;
    // Makes the list equal to iValue; the items both share keep their places and metadata.
    virtual void Sync(const Ref<IBaseList>& iValue, bool iWithMetadata) = 0;
    // The first place of the item, -1 when absent.
    virtual std::int32_t IndexOf(const Ref<IInterface>& iItem) = 0;
    virtual bool Contains(const Ref<IInterface>& iItem) = 0;
    virtual Ref<IInterface> GetListItem(std::int32_t iIndex) = 0;
    virtual Ref<IInterface> GetListItemMetadata(std::int32_t iIndex) = 0;
    // The iIndex-th item (from 0) that supports the interface; "No such item" when fewer do.
    virtual Ref<IInterface> FindItemByGUID(const TGUID& iGUID, std::int32_t iIndex) = 0;
    virtual void Shuffle() = 0;
    // Shuffles the places from iStart on; the places before it stay.
    virtual void ShuffleFrom(std::int32_t iStart) = 0;
    // Holds the list's read lock for as long as it lives.
    virtual Ref<IBaseListEnumerator> GetEnumerator() = 0;
};

// One changed object and how it changed.
struct TObjectChanges {
    TObjectID ObjectID = 0;
    std::uint32_t ChangedDetails = 0;

    friend bool operator==(const TObjectChanges&, const TObjectChanges&) = default;
};
using TObjectChangesArray = std::vector<TObjectChanges>;

// The changes of several objects in one message ("LIST_ITEMCHANGE", "LIST_METADATACHANGE").
class IObjectsChangeMessage : public virtual IBaseMessage {
public:
    static constexpr TGUID IID = TGUID::FromString("{65DA2B72-91CA-40C5-9A76-D10550455634}");

    // One entry per object, in no particular order.
    virtual TObjectChangesArray GetChanges() = 0;
    // The OR of every entry's flags.
    virtual std::uint32_t GetAllChangedDetails() = 0;
};

class IObservableList : public virtual IBaseList {
public:
    static constexpr TGUID IID = TGUID::FromString("{F41531F4-59C4-4F94-B24E-2C83242FDE20}");

    // The first place whose item has the object ID, -1 when none.
    virtual std::int32_t IndexOfID(TObjectID iID) = 0;
    // The item with the object ID; none when absent.
    virtual Ref<IObservable> FindByID(TObjectID iID) = 0;
    // The item whose place holds the metadata object with that ID; none when absent.
    virtual Ref<IObservable> FindByMetadataID(TObjectID iID) = 0;
};
