#pragma once

// The list whose items are serializable objects of one kind and which stores itself with
// them: playlists, action lists, event lists, configuration-object lists and the other
// stored lists of the system derive from it.
//
// XML form: the list's element (its class's XML node name) with the list's own fields as
// attributes and one child element per item, each holding the item's fields and, beside
// them, the fields of its place's metadata. Value-tree form: the list's own members and
// the array "Items", one object per item with its place's metadata members merged in.
// Items are made on load by class name through the factory classes of the item kind
// (the second GUID of SerializableListGUIDsAttribute); XML loads translate retired class
// names first (TranslateClassName).
//
// An owning list makes itself the owner of its items and gives them its lock, so that an
// item, its metadata and its list form one unit under one lock.
//
// Threads: as for every list (core/BaseList.h). The GUID-pair cache is program-wide and
// has a monitor of its own, never held while anything else is locked.

#include "core/ClassAttributes.h"
#include "core/ObservableList.h"

#include <QList>

class IFactoryClass;
class TSerializableListMetadata;

// On every concrete list class: the interface of the list kind, then that of its items.
class SerializableListGUIDsAttribute : public TBinaryAttribute<TGUID, TGUID> {
public:
    using TBinaryAttribute::TBinaryAttribute;
};

class TSerializableList : public TObservableList, public virtual ISerializableList {
public:
    static const TClassInfo& ClassInfo();

    // With the instance only (the path of CreateEmpty and of the factory): the list
    // neither owns its items nor writes their metadata.
    explicit TSerializableList(const Ref<IInstanceData>& iInstance);
    TSerializableList(const Ref<IInstanceData>& iInstance, bool iOwnsObjects);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // ISerializableList
    Ref<ISerializable> GetSerializableListItem(std::int32_t iIndex) override;
    Ref<ISerializableListMetadata> GetSerializableListMetadata(std::int32_t iIndex) override;
    void Copy(const Ref<ISerializableList>& iValue) override;
    Ref<ISerializableList> CloneList() override;
    void LoadFromFile(const QString& iFilename) override;
    void SaveToFile(const QString& iFilename) override;
    TGUID GetGUID() override;
    TGUID GetItemGUID() override;
    QString GetClipboardFormatName() override;

    // ISerializable: a list clones as a list.
    Ref<ISerializable> Clone() override;

    // A metadata object of a place reports a change; forwarded as "LIST_METADATACHANGE"
    // at the end of this update.
    void MetadataChange(TSerializableListMetadata* iSender, std::uint32_t iDetails);

    // Without the lock, for callers that hold it.
    Ref<ISerializable> DoGetSerializableListItem(std::int32_t iIndex);
    Ref<ISerializableListMetadata> DoGetSerializableMetadata(std::int32_t iIndex);

    // Takes over the content of iSource, a list of exactly this class whose one reference
    // is iSource: the fields as Assign copies them and the places themselves (items and
    // metadata objects) instead of copies, then AfterLoad, in one update like Assign.
    // False, with nothing changed, for any other source; the caller assigns instead.
    bool TakeOver(const Ref<ISerializable>& iSource);

    // The list's lock, which its metadata objects share.
    const Ref<IMutex>& Mutex() const { return fMutex; }
    bool OwnsObjects() const { return fOwnsObjects; }

protected:
    ~TSerializableList() override;

    // The item of the class name, made by the first factory class that supports the name
    // (with the list's instance); "Unknown class: %s" when none does. A descendant may
    // answer none to have the XML load skip the element.
    virtual Ref<ISerializable> CreateItemFromClassName(
        const QList<Ref<IFactoryClass>>& iClasses, const QString& iClassName);
    // After an item and its place's metadata were read; nothing here.
    virtual void AfterLoadItem(
        const Ref<ISerializable>& iItem, const Ref<ISerializableListMetadata>& iMetadata);
    // The class name of an item element: its attribute "Class".
    virtual QString GetClassNameFromXML(const Ref<ISXMLNode>& iNode);
    // Maps a retired class name read from a file to the current one; unchanged here.
    virtual void TranslateClassName(QString& ioClassName);
    // The factory classes of the item kind, in registry order.
    virtual QList<Ref<IFactoryClass>> GetItemClasses();

    void SetMutex(const Ref<IMutex>& iValue) override;
    void DoLoadFromXML(const Ref<ISXMLNode>& iNode) override;
    void DoSaveToXML(const Ref<ISXMLNode>& iNode, std::uint32_t iFilter) override;
    void DoLoad(const Ref<IPersistentObject>& iObject) override;
    Ref<IPersistentObject> DoSave(std::uint32_t iFilter) override;
    void AfterAdd(const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata,
        std::int32_t iIndex) override;
    void BeforeRemove(const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata,
        std::int32_t iIndex, bool iClearing) override;
    void AddAllFrom(const Ref<IBaseList>& iSource, bool iCopy) override;
    bool TakePlacesFrom(TBaseList& ioSource) override;
    void CheckMetadata(const Ref<IInterface>& iGiven, const Ref<IInterface>& iCreated) override;

    bool fOwnsObjects = false;
    bool fSerializeMetadata = false;

private:
    // Adds a loaded item and lets its place's metadata read the same source.
    template <class LoadMetadata>
    void AddLoadedItem(const Ref<ISerializable>& iItem, LoadMetadata iLoad);
};
