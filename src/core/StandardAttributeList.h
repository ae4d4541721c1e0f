#pragma once

// The list of standard attributes (core/StandardAttributeIntf.h), stored as the element
// "StandardAttributes" with one "StandardAttribute" element per attribute in list order.
// Every child element is read as a standard attribute, whatever its attributes say. Names
// need not be unique; lookups take the first.
//
// Threads: as for every list; Merge takes this list's update before the other list's read
// lock, so two lists must not be merged into each other from two threads at once.

#include "core/SerializableList.h"
#include "core/StandardAttributeIntf.h"

class TStandardAttributeList : public TSerializableList, public IStandardAttributeList {
public:
    static const TClassInfo& ClassInfo();

    explicit TStandardAttributeList(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    Ref<IStandardAttribute> GetItem(std::int32_t iIndex) override;
    Ref<IStrings> GetNames() override;
    Ref<IStandardAttribute> FindByName(const QString& iName) override;
    void Merge(const Ref<IStandardAttributeList>& iOtherList) override;

    Ref<IBaseList> CreateEmpty() override;

protected:
    ~TStandardAttributeList() override = default;

    // A standard attribute, made by the registered class when there is one.
    Ref<ISerializable> CreateItemFromClassName(
        const QList<Ref<IFactoryClass>>& iClasses, const QString& iClassName) override;
    QString GetClassNameFromXML(const Ref<ISXMLNode>& iNode) override;
};

Ref<IStandardAttributeList> CreateStandardAttributeList(const Ref<IInstanceData>& iInstance);

// Fills the list from the older form: one name=value line per attribute, in order. The
// value "check:" is a checkbox; "select:" + options split at ";" an option list; any
// other non-empty value a text field with those options split at ";"; an empty value a
// single-line text field. The list's earlier attributes are kept.
void AddLegacyStandardAttributes(const Ref<IInstanceData>& iInstance,
    const Ref<IStandardAttributeList>& iList, const Ref<IStrings>& iLines);

// The display text of an attribute value: a date (read in the locale's short form) in the
// locale's short date form, an ISO 8601 date-time as short date and long time; any other
// kind, and a value that does not read, unchanged.
QString FormatAttributeValue(TAttributeKind iKind, const QString& iValue);
