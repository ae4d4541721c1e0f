#pragma once

// The base of configuration objects: derives the configuration form (key=value lines)
// from the class's persistent fields and makes the XML and JSON forms follow it. The XML
// form is the element with the attribute "Class" (the class ID) and one child element
// per configuration line; the JSON form an object with "Type" (the class ID) and one
// string member per line. Colours, bytes and plain string lists are part of none of them.
//
// Threads: as every serializable object (core/SerializableObject.h).

#include "core/ConfigObjectIntf.h"
#include "core/SerializableObject.h"

class TBaseConfigObject : public TSerializableObject, public virtual IBaseConfigObject {
public:
    static const TClassInfo& ClassInfo();

    using TSerializableObject::TSerializableObject;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // IBaseConfigObject
    Ref<IConfigValues> GetConfig() override;
    void SetConfig(const Ref<IConfigValues>& iConfig) override;

protected:
    ~TBaseConfigObject() override = default;

    // The fields in the class's storage order, one line (or several) per field.
    virtual Ref<IConfigValues> DoGetConfig();
    // Reads them back; a missing key keeps the field's value (an enumeration gets its
    // default).
    virtual void DoSetConfig(const Ref<IConfigValues>& iConfig);

    void DoLoadFromXML(const Ref<ISXMLNode>& iNode) override;
    void DoSaveToXML(const Ref<ISXMLNode>& iNode, std::uint32_t iFilter) override;
    void DoLoad(const Ref<IPersistentObject>& iObject) override;
    Ref<IPersistentObject> DoSave(std::uint32_t iFilter) override;
    // Takes the source's configuration form; the source must be a configuration object.
    void DoAssign(const Ref<ISerializable>& iSource, bool iCopy) override;
};
