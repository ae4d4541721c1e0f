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

#include <QList>
#include <QString>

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

class IFactoryClass;
class ISerializableList;

// What a list of serializable items needs of the class factory: the classes registered
// under an item kind (the GUID of the interface they implement), in registry order. The
// instance's factory answers it; until it does, lists of that instance load no items.
class IFactoryClassSource : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{B5708093-D92B-4322-951B-8DA72BC9F142}");

    virtual QList<Ref<IFactoryClass>> GetClasses(const TGUID& iGUID) = 0;
};

// The per-place data a serializable list keeps beside an item; it shares the list's lock
// and reports its changes to the list.
class ISerializableListMetadata : public virtual ISerializable {
public:
    static constexpr TGUID IID = TGUID::FromString("{7C767A9C-81A7-49A8-A9A3-3329E4CE6F69}");

    // A free tag for the list's users; not stored.
    virtual std::int32_t GetTag() = 0;
    virtual void SetTag(std::int32_t iValue) = 0;
    // Forgets the owning list.
    virtual void ReleaseOwner() = 0;
};

// A list of serializable items of one kind that stores itself with its items and their
// metadata: an XML element with one child element per item, or a value-tree object with
// the array "Items".
class ISerializableList : public virtual IObservableList {
public:
    static constexpr TGUID IID = TGUID::FromString("{15A241C9-FC00-4146-B850-A5CDE7D025A2}");

    virtual Ref<ISerializable> GetSerializableListItem(std::int32_t iIndex) = 0;
    // None when the place has no metadata.
    virtual Ref<ISerializableListMetadata> GetSerializableListMetadata(std::int32_t iIndex) = 0;
    // Becomes a deep copy of iValue: its own fields, and clones of its items with their
    // metadata.
    virtual void Copy(const Ref<ISerializableList>& iValue) = 0;
    // A new list of the same class holding clones of the items.
    virtual Ref<ISerializableList> CloneList() = 0;
    virtual void LoadFromFile(const QString& iFilename) = 0;
    // UTF-8 XML with a declaration, indented by two spaces.
    virtual void SaveToFile(const QString& iFilename) = 0;
    // The interface of the list kind and that of its items (the factory kind of the item
    // classes); "Cannot determine PersistentList GUIDs for %s" for a class without them.
    virtual TGUID GetGUID() = 0;
    virtual TGUID GetItemGUID() = 0;
    // "Quorvane " and the list's element name.
    virtual QString GetClipboardFormatName() = 0;
};
