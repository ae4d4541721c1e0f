/*
 * Describes one standard attribute to the serializer and stores its name, kind and options. The
 * class info ties each field to its XML name and default, and the enum table supplies the spelling
 * of the kinds. Getters and setters work through the base class's field helpers, and registration
 * hands the class to a factory under IStandardAttribute.
 */
#include "core/StandardAttribute.h"

#include "core/FactoryIntf.h"
#include "core/PersistentAttributes.h"
#include "core/StringsIntf.h"

template <> const TEnumTypeInfo& EnumTypeInfo<TAttributeKind>()
{
    // Both lists are positional and follow the order of TAttributeKind: akCheck is entry 4 in
    // each, "akCheck" and "Checkbox". A new kind needs its entry at the same position in both.
    static const TEnumTypeInfo kInfo {
        "TAttributeKind",
        "ak",
        { "akSingleLine", "akDropDown", "akDropDownList", "akMultiLine", "akCheck", "akDate",
            "akTime", "akDateTime", "akITunesTrackID" },
        { "Single-line text field", "Text field with drop-down option list", "Option list",
            "Multi-line text field", "Checkbox", "Date", "Time", "Date and time",
            "iTunes Track ID" },
        {},
    };
    return kInfo;
}

const TClassInfo& TStandardAttribute::ClassInfo()
{
    // The defaults given here have to match what a new object holds, an empty name and
    // akSingleLine, because a field at its default is left out of the XML.
    static const TClassInfo sInfo = TClassInfo::Of<TStandardAttribute, TSerializableObject>(
        "TStandardAttribute",
        Attributes(ClassIDAttribute("StandardAttribute"),
            ClassDescriptionAttribute("Standard Attribute"),
            ClassTypeDescriptionAttribute("Standard attribute"),
            PersistentXMLNodeNameAttribute("StandardAttribute"),
            PersistencyUseClassNameAttribute(false),
            PersistentFields(Field(&TStandardAttribute::fName, PersistentXMLAttributeAttribute(),
                                 PersistentStringAttribute("Name", "", 0)),
                Field(&TStandardAttribute::fKind, PersistentXMLAttributeAttribute(),
                    PersistentEnumAttribute("Kind", "SingleLine", 0)),
                Field(&TStandardAttribute::fValues,
                    PersistentStringsAttribute("Values", "Value", 0)))));
    return sInfo;
}

TStandardAttribute::TStandardAttribute(const Ref<IInstanceData>& iInstance)
    : TSerializableObject(iInstance)
    , fValues(CreateStrings())
{
}

HRESULT TStandardAttribute::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IStandardAttribute>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TSerializableObject::QueryInterface(iIID, oObject);
}

Ref<IStrings> TStandardAttribute::GetValues()
{
    // ReadField covers only the fetching of the reference; the caller then works on the
    // attribute's own list.
    return ReadField(fValues);
}

void RegisterStandardAttributeClass(IFactory& iFactory)
{
    iFactory.RegisterClass(IStandardAttribute::IID,
        TInstanceObject::CreateAdapter(TStandardAttribute::ClassInfo()), 0);
}
