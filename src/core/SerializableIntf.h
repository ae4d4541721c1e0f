#pragma once

// Serializable objects: program objects whose persistent fields are written to and read
// from an XML element and a JSON value tree, copied, compared and reached by key.
//
// Every reading operation holds the object's read lock; every writing operation runs
// inside an update, so observers hear of it once, at the end of the outermost update.

#include "core/UpdateObjectIntf.h"

#include <QString>
#include <QVariant>

#include <cstdint>

class IPersistentStorage;
class ISXMLDocument;
class ISXMLNode;
class TSerializableObject;

class ISerializable : public virtual IUpdateObject {
public:
    static constexpr TGUID IID = TGUID::FromString("{5D12D032-E1A3-46EE-B215-212689C21E4B}");

    // Called when a list made this object under a newer class name than the stored one.
    virtual void HandleTranslatedClassName(const QString& iClassName) = 0;
    // True for a list without items; false for a plain object.
    virtual bool IsEmpty() = 0;
    // Replaces every persistent field from the value-tree object; no source changes nothing.
    virtual void Load(const Ref<IPersistentStorage>& iSource) = 0;
    // A new value-tree object with the fields the filter lets through, and "Class".
    virtual Ref<IPersistentStorage> Save(std::uint32_t iFilter = 0) = 0;
    // Writes the fields the filter lets through into the given element.
    virtual void SaveXMLData(const Ref<ISXMLNode>& iParent, std::uint32_t iFilter = 0) = 0;
    // A new element of the document (not attached) named by the class's XML node name.
    virtual Ref<ISXMLNode> SaveAsXML(const Ref<ISXMLDocument>& iDocument, std::uint32_t iFilter = 0)
        = 0;
    // The same under the given element name.
    virtual Ref<ISXMLNode> SaveAsXMLRenamed(
        const Ref<ISXMLDocument>& iDocument, const QString& iTagName, std::uint32_t iFilter = 0)
        = 0;
    // Replaces every persistent field from the element.
    virtual void LoadFromXML(const Ref<ISXMLNode>& iXML) = 0;
    // A new document whose root element is SaveAsXML with filter 0.
    virtual Ref<ISXMLDocument> GetXMLDoc() = 0;
    virtual QString GetXML(bool iIndent = false) = 0;
    // Fields by key; "Unknown field: %s" for a key that names none.
    virtual QVariant GetField(const QString& iName) = 0;
    // Stores the value when it differs and ORs the field's change flags in.
    virtual void SetField(const QString& iName, const QVariant& iValue) = 0;
    // The field's typed value: enumerations as ordinals, sets as bit masks.
    virtual QVariant GetValue(const QString& iName) = 0;
    // Stores the value without comparing and ORs the field's change flags in.
    virtual void SetValue(const QString& iName, const QVariant& iValue) = 0;
    virtual void Clear() = 0;
    // Copies the fields of the class both objects share; nested objects by Assign.
    virtual void Assign(const Ref<ISerializable>& iSource) = 0;
    // The same, nested objects by AssignCopy, without the after-load step.
    virtual void AssignCopy(const Ref<ISerializable>& iSource) = 0;
    // A new object of the same class holding a copy of this one.
    virtual Ref<ISerializable> Clone() = 0;
    virtual TSerializableObject* GetImplementor() = 0;
    // The MD5 of the compact JSON form as 32 upper-case hexadecimal digits.
    virtual QString GetHash(std::int32_t iFilter = 0) = 0;
    // Whether both objects give equal value trees under the filter.
    virtual bool Equals(const Ref<ISerializable>& iOther, std::uint32_t iFilter = 0) = 0;
};
