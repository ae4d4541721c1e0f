#pragma once

// The base of every object the system stores.
//
// A class declares its persistent fields in a table in its class descriptor
// (core/PersistentAttributes.h); nothing writes or reads fields by hand. From the table
// every object can write itself to an XML element or a JSON value tree and read itself
// back, copy another object's fields, clone, compare and hash itself, and get or set a
// field by its key. A field that holds its default is not written; a field that is
// missing from the input takes its default; a save filter leaves out the fields whose
// filter bits it shares.
//
// Construction: NewObject runs the constructors, then InitDefaults (every field takes
// its default), then drops the preset count. A class that wants other first values
// overrides InitDefaults and calls the inherited one first. String lists, string maps
// and nested objects are created by the declaring class's constructor; no form creates
// them, or, for a list or nested object an object of the class may do without, on first
// use: the field holds none until then, which counts as an empty one, and loading or
// copying into it or reaching it by key asks the class for it (NestedList, NestedObject).
//
// Threads: readers (Save, the XML savers, GetField, GetValue, Equals, GetHash) hold the
// read lock, writers (Load, LoadFromXML, Assign, AssignCopy, SetField, SetValue, Clear)
// run inside an update. Assign reads the source without its lock: callers that copy from
// an object other threads change hold the source's read lock themselves; Clone holds it.

#include "core/PersistentAttributes.h"
#include "core/SerializableIntf.h"
#include "core/SerializableObjectClassConfig.h"
#include "core/UpdateObject.h"

#include <QString>
#include <QVariant>

#include <cstdint>

class IPersistentObject;
class TSerializableListMetadata;

class TSerializableObject : public TUpdateObject, public virtual ISerializable {
public:
    static const TClassInfo& ClassInfo();
    static TClassInfo::TConfigClass GetClassConfigClass();
    static const TSerializableObjectClassConfig& GetClassConfig(const TClassInfo& iClass);

    explicit TSerializableObject(const Ref<IInstanceData>& iInstance, Ref<IMutex> iMutex = {});

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    const TSerializableObjectClassConfig& ClassConfig() const { return *fConfig; }
    QString GetXMLNodeName() { return ClassConfig().XMLNodeName; }

    // ISerializable
    void HandleTranslatedClassName(const QString& iClassName) override;
    bool IsEmpty() override;
    void Load(const Ref<IPersistentStorage>& iSource) override;
    Ref<IPersistentStorage> Save(std::uint32_t iFilter = 0) override;
    void SaveXMLData(const Ref<ISXMLNode>& iParent, std::uint32_t iFilter = 0) override;
    Ref<ISXMLNode> SaveAsXML(
        const Ref<ISXMLDocument>& iDocument, std::uint32_t iFilter = 0) override;
    Ref<ISXMLNode> SaveAsXMLRenamed(const Ref<ISXMLDocument>& iDocument, const QString& iTagName,
        std::uint32_t iFilter = 0) override;
    void LoadFromXML(const Ref<ISXMLNode>& iXML) override;
    Ref<ISXMLDocument> GetXMLDoc() override;
    QString GetXML(bool iIndent = false) override;
    QVariant GetField(const QString& iName) override;
    void SetField(const QString& iName, const QVariant& iValue) override;
    QVariant GetValue(const QString& iName) override;
    void SetValue(const QString& iName, const QVariant& iValue) override;
    void Clear() override;
    void Assign(const Ref<ISerializable>& iSource) override;
    void AssignCopy(const Ref<ISerializable>& iSource) override;
    Ref<ISerializable> Clone() override;
    TSerializableObject* GetImplementor() override { return this; }
    // The object as the metadata of a list's place, or nullptr: asked for every place a
    // list takes over, where a cast through the interfaces would cost more than the move.
    virtual TSerializableListMetadata* AsListMetadata() { return nullptr; }
    QString GetHash(std::int32_t iFilter = 0) override;
    bool Equals(const Ref<ISerializable>& iOther, std::uint32_t iFilter = 0) override;

protected:
    ~TSerializableObject() override;

    // Runs InitDefaults before the inherited step.
    void AfterConstruction() override;
    // Every field of the table takes its default; lists and nested objects are left alone.
    virtual void InitDefaults();

    // Reads every field from the element; missing ones take their defaults.
    virtual void DoLoadFromXML(const Ref<ISXMLNode>& iNode);
    // Adds the fields the filter lets through, as attributes and child elements.
    virtual void DoSaveToXML(const Ref<ISXMLNode>& iNode, std::uint32_t iFilter);
    // Reads every field from the value-tree object; missing ones take their defaults.
    virtual void DoLoad(const Ref<IPersistentObject>& iObject);
    // A new value-tree object with the fields the filter lets through.
    virtual Ref<IPersistentObject> DoSave(std::uint32_t iFilter);
    // The work of Clear; nothing here.
    virtual void DoClear();
    // Copies the fields of the nearest class both objects are.
    virtual void DoAssign(const Ref<ISerializable>& iSource, bool iCopy);
    // After LoadFromXML, Load and Assign; nothing here.
    virtual void AfterLoad();
    // The nested object of a field made on first use, made now (under the update lock):
    // loading and copying ask for it when the field holds none and there is something to
    // store. A class with such fields answers for them and passes the others on; raises
    // here.
    virtual ISerializable* NestedObject(const TFieldInfo& iField);
    // The same for a list field.
    virtual IStrings* NestedList(const TFieldInfo& iField);

private:
    // The nested object of the field for loading and copying: the one it holds, else one
    // made by NestedObject.
    ISerializable* LoadedNested(const TFieldInfo& iField);
    IStrings* LoadedList(const TFieldInfo& iField);

    // GetField (iTyped false) and GetValue (iTyped true) under the read lock.
    QVariant ReadByKey(const QString& iName, bool iTyped);
    // SetField (iOnlyIfDiffers true) and SetValue under the update lock: stores the value
    // and ORs the field's change flags in.
    void WriteByKey(const QString& iName, const QVariant& iValue, bool iOnlyIfDiffers);

    // The config of the object's class, looked up once.
    const TSerializableObjectClassConfig* fConfig;
};
