#pragma once

// One standard attribute (core/StandardAttributeIntf.h). Stored as the element
// "StandardAttribute" with "Name" and "Kind" as attributes (each left out while it holds
// its default: empty, "SingleLine") and the options as "Values"/"Value" children; no
// "Class". A new attribute has no name, is a single-line text field and has an empty
// option list of its own.

#include "core/SerializableObject.h"
#include "core/StandardAttributeIntf.h"

class IFactory;

class TStandardAttribute : public TSerializableObject, public IStandardAttribute {
public:
    static const TClassInfo& ClassInfo();

    explicit TStandardAttribute(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    QString GetName() override { return ReadField(fName); }
    void SetName(const QString& iValue) override { UpdateFieldDefault(fName, iValue); }
    TAttributeKind GetKind() override { return ReadField(fKind); }
    void SetKind(TAttributeKind iValue) override { UpdateFieldDefault(fKind, iValue); }
    Ref<IStrings> GetValues() override;

protected:
    ~TStandardAttribute() override = default;

private:
    QString fName;
    TAttributeKind fKind = akSingleLine;
    Ref<IStrings> fValues;
};

// Registers the attribute class under IStandardAttribute with priority 0; the lists make
// their attributes through it.
void RegisterStandardAttributeClass(IFactory& iFactory);
