/*
 * Stores one entry of a music block and carries its soft attribute filters through XML and JSON.
 * The plain fields are covered by the class description and handled by the base class. The filters
 * are a nested list outside that description, so each override for loading, saving, clearing and
 * assigning calls the base first and then treats the filters itself. Setters change state inside
 * an update scope, and GetAttributes copies under the read lock.
 */
#include "scheduler/model/DBMusicBlockConfigItem.h"

#include "core/EnumRoutines.h"
#include "core/PersistentAttributes.h"
#include "core/PersistentStorageIntf.h"
#include "core/RuntimeExceptions.h"
#include "core/SimpleXMLIntf.h"
#include "core/StringsIntf.h"
#include "core/UpdateScope.h"

#include <limits>

namespace {

// Names both the XML node and the JSON array, for reading as well as writing.
const QString kFilters = QStringLiteral("SoftAttributeFilters");

// Text that is empty, not a number or too large for an int gives iDefault: "12" gives 12, "12a"
// the default. A bad number in XML therefore never stops a load, unlike in JSON.
int XMLNumber(const Ref<ISXMLNode>& iNode, const QString& iName, int iDefault)
{
    bool ok = false;
    const int value = iNode->GetAttribute(iName).toInt(&ok);
    return ok ? value : iDefault;
}

// A JSON number that must fit 32 bits; iDefault when missing.
std::int32_t JSONNumber(const Ref<IPersistentObject>& iObject, const QString& iName, int iDefault)
{
    // The value is read in 64 bits so that the check can come before narrowing. 3000000000 raises
    // ERangeError instead of turning into -1294967296.
    const std::int64_t value = iObject->FindInteger(iName, iDefault);
    if (value < std::numeric_limits<std::int32_t>::min()
        || value > std::numeric_limits<std::int32_t>::max())
        throw ERangeError();
    return static_cast<std::int32_t>(value);
}

} // namespace

template <> const TEnumTypeInfo& EnumTypeInfo<TDBMusicBlockConfigItemMode>()
{
    // Names and captions are paired by position.
    static const TEnumTypeInfo kInfo {
        "TDBMusicBlockConfigItemMode",
        "im",
        { "imFolder", "imSpecificItem" },
        { "Random item from folder", "Specific item" },
        {},
    };
    return kInfo;
}

const TClassInfo& TDBMusicBlockConfigItem::ClassInfo()
{
    using T = TDBMusicBlockConfigItem;
    // fSoftAttributeFilters is not among these fields. A new member of a filter or filter value
    // therefore has to be added by hand to DoLoadFromXML, DoSaveToXML, DoLoad and DoSave, or it is
    // lost in storage.
    static const TClassInfo sInfo = TClassInfo::Of<T, TSerializableObject>(
        "TDBMusicBlockConfigItem",
        Attributes(PersistentXMLNodeNameAttribute("BlockConfigItem"),
            PersistencyUseClassNameAttribute(false),
            PersistentFields(Field(&T::fMode, PersistentEnumAttribute("Mode", "Folder")),
                Field(&T::fFolder, PersistentXMLAttributeAttribute(),
                    PersistentStringAttribute("Folder", "")),
                Field(&T::fRecursive, PersistentXMLAttributeAttribute(),
                    PersistentBooleanAttribute("Recursive", false)),
                Field(&T::fItemType, PersistentXMLAttributeAttribute(),
                    PersistentEnumAttribute("ItemType", "Unknown")),
                Field(&T::fAttributes,
                    PersistentStringsMapAttribute("Attributes", "Item", "Name", "Value", false)),
                Field(&T::fItem, PersistentStringAttribute("Item", "")),
                Field(&T::fOpener, PersistentStringAttribute("Opener", "")),
                Field(&T::fCloser, PersistentStringAttribute("Closer", "")))));
    return sInfo;
}

// The attribute list exists from the start, so the methods here use it without a null check.
TDBMusicBlockConfigItem::TDBMusicBlockConfigItem(const Ref<IInstanceData>& iInstance)
    : TSerializableObject(iInstance)
    , fAttributes(CreateStrings())
{
}

HRESULT TDBMusicBlockConfigItem::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IDBMusicBlockConfigItem>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TSerializableObject::QueryInterface(iIID, oObject);
}

Ref<IStrings> TDBMusicBlockConfigItem::GetAttributes()
{
    // The caller gets a copy, so editing it does not alter this entry; changes have to come back
    // through SetAttributes, which records them.
    Ref<IStrings> copy = CreateStrings();
    BeginRead();
    copy->Assign(fAttributes);
    EndRead();
    return copy;
}

void TDBMusicBlockConfigItem::SetAttributes(const Ref<IStrings>& iValue)
{
    // The scope is opened before the first change and lasts to the end of the method, so the new
    // content and the change flags fall into the same update.
    TUpdateScope update(this);
    // Clearing first means that a null list leaves the entry without attributes.
    fAttributes->Clear();
    if (iValue)
        fAttributes->Assign(iValue);
    fChanged |= kAllChanges;
}

void TDBMusicBlockConfigItem::SetSoftAttributeFilters(const TSoftAttributeFilterArray& iValue)
{
    TUpdateScope update(this);
    // Replaces the whole list; filters are not merged by name.
    fSoftAttributeFilters = iValue;
    fChanged |= kAllChanges;
}

void TDBMusicBlockConfigItem::DoLoadFromXML(const Ref<ISXMLNode>& iNode)
{
    TSerializableObject::DoLoadFromXML(iNode);
    // Filters from an earlier load must go, since the loop only appends and a node without filters
    // would otherwise keep them.
    fSoftAttributeFilters.clear();
    Ref<ISXMLNodeList> filters = iNode->SelectNodes(kFilters + QStringLiteral("/Filter"));
    // A null node list counts as no filters; the same holds for the values below.
    for (int i = 0; filters && i < filters->GetCount(); ++i) {
        Ref<ISXMLNode> node = filters->GetItem(i);
        TSoftAttributeFilter filter;
        filter.Name = node->GetAttribute(QStringLiteral("Name"));
        filter.Priority = XMLNumber(node, QStringLiteral("Priority"), 0);
        filter.Penalty = XMLNumber(node, QStringLiteral("Penalty"), 0);
        // In XML the values are direct children of the filter node, whereas JSON puts them into a
        // "Values" array.
        Ref<ISXMLNodeList> values = node->SelectNodes(QStringLiteral("FilterValue"));
        for (int v = 0; values && v < values->GetCount(); ++v) {
            Ref<ISXMLNode> valueNode = values->GetItem(v);
            filter.Values.push_back({ valueNode->GetAttribute(QStringLiteral("Value")),
                valueNode->GetAttribute(QStringLiteral("Modifier")),
                XMLNumber(valueNode, QStringLiteral("MaxCount"), 0),
                XMLNumber(valueNode, QStringLiteral("Weight"), 100) });
        }
        // The filter is local to this pass of the loop, so its strings and values can be moved out
        // instead of copied.
        fSoftAttributeFilters.push_back(std::move(filter));
    }
}

void TDBMusicBlockConfigItem::DoSaveToXML(const Ref<ISXMLNode>& iNode, std::uint32_t iFilter)
{
    TSerializableObject::DoSaveToXML(iNode, iFilter);
    // Without filters no node is written, and loading reads the missing node as an empty list.
    if (fSoftAttributeFilters.empty())
        return;
    Ref<ISXMLNode> filters = iNode->AddChild(kFilters);
    for (const TSoftAttributeFilter& filter : fSoftAttributeFilters) {
        Ref<ISXMLNode> node = filters->AddChild(QStringLiteral("Filter"));
        node->SetAttribute(QStringLiteral("Name"), filter.Name);
        node->SetAttribute(QStringLiteral("Priority"), QString::number(filter.Priority));
        node->SetAttribute(QStringLiteral("Penalty"), QString::number(filter.Penalty));
        for (const TSoftAttributeFilterValue& value : filter.Values) {
            Ref<ISXMLNode> valueNode = node->AddChild(QStringLiteral("FilterValue"));
            valueNode->SetAttribute(QStringLiteral("Value"), value.Value);
            valueNode->SetAttribute(QStringLiteral("Modifier"), value.Modifier);
            valueNode->SetAttribute(QStringLiteral("MaxCount"), QString::number(value.MaxCount));
            valueNode->SetAttribute(QStringLiteral("Weight"), QString::number(value.Weight));
        }
    }
}

void TDBMusicBlockConfigItem::DoLoad(const Ref<IPersistentObject>& iObject)
{
    TSerializableObject::DoLoad(iObject);
    // This has to precede the early return below, otherwise an object without filters would leave
    // the old ones in place.
    fSoftAttributeFilters.clear();
    Ref<IPersistentArray> filters;
    if (!iObject->FindArray(kFilters, filters))
        return;
    for (int i = 0; i < filters->GetCount(); ++i) {
        Ref<IPersistentStorage> entry = filters->GetItem(i);
        // Elements that are not objects are skipped, but a number beyond 32 bits in a filter
        // throws and ends the load.
        if (entry->GetType() != ptObject)
            continue;
        Ref<IPersistentObject> object = entry->AsObject();
        TSoftAttributeFilter filter;
        filter.Name = object->FindString(QStringLiteral("Name"), QString());
        filter.Priority = JSONNumber(object, QStringLiteral("Priority"), 0);
        filter.Penalty = JSONNumber(object, QStringLiteral("Penalty"), 0);
        Ref<IPersistentArray> values;
        // A filter without a "Values" array is kept with an empty value list.
        if (object->FindArray(QStringLiteral("Values"), values)) {
            for (int v = 0; v < values->GetCount(); ++v) {
                Ref<IPersistentStorage> valueEntry = values->GetItem(v);
                if (valueEntry->GetType() != ptObject)
                    continue;
                Ref<IPersistentObject> value = valueEntry->AsObject();
                filter.Values.push_back({ value->FindString(QStringLiteral("Value"), QString()),
                    value->FindString(QStringLiteral("Modifier"), QString()),
                    JSONNumber(value, QStringLiteral("MaxCount"), 0),
                    JSONNumber(value, QStringLiteral("Weight"), 100) });
            }
        }
        fSoftAttributeFilters.push_back(std::move(filter));
    }
}

Ref<IPersistentObject> TDBMusicBlockConfigItem::DoSave(std::uint32_t iFilter)
{
    Ref<IPersistentObject> result = TSerializableObject::DoSave(iFilter);
    // The key is left out when there are no filters, which DoLoad accepts.
    if (fSoftAttributeFilters.empty())
        return result;
    Ref<IPersistentArray> filters = result->CreateArray(kFilters);
    for (const TSoftAttributeFilter& filter : fSoftAttributeFilters) {
        Ref<IPersistentObject> object = filters->AddObject();
        object->SetString(QStringLiteral("Name"), filter.Name);
        object->SetNumber(QStringLiteral("Priority"), filter.Priority);
        object->SetNumber(QStringLiteral("Penalty"), filter.Penalty);
        // The array is created even for a filter without values, so a saved filter has the key in
        // any case.
        Ref<IPersistentArray> values = object->CreateArray(QStringLiteral("Values"));
        for (const TSoftAttributeFilterValue& value : filter.Values) {
            Ref<IPersistentObject> valueObject = values->AddObject();
            valueObject->SetString(QStringLiteral("Value"), value.Value);
            valueObject->SetString(QStringLiteral("Modifier"), value.Modifier);
            valueObject->SetNumber(QStringLiteral("MaxCount"), value.MaxCount);
            valueObject->SetNumber(QStringLiteral("Weight"), value.Weight);
        }
    }
    return result;
}

void TDBMusicBlockConfigItem::DoClear()
{
    TSerializableObject::DoClear();
    // The base class does not know the filters, so they are emptied here.
    fSoftAttributeFilters.clear();
}

void TDBMusicBlockConfigItem::DoAssign(const Ref<ISerializable>& iSource, bool iCopy)
{
    TSerializableObject::DoAssign(iSource, iCopy);
    // The filters are taken over only from a source that offers this interface; with another
    // source this step leaves the present ones alone. The setter opens its own update scope and
    // marks the change.
    if (Ref<IDBMusicBlockConfigItem> source = Supports<IDBMusicBlockConfigItem>(iSource))
        SetSoftAttributeFilters(source->GetSoftAttributeFilters());
}
