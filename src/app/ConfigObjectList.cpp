/*
 * Keeps a list of configurable objects, converts it to and from configuration sections and passes
 * its active state on to its items. SetConfig rebuilds the list section by section:
 * CreateItemFromConfig picks a class by "Type", creates and configures the item, and Add then
 * leads to AfterAdd, which gives it the list's state. GetConfig goes the other way and writes the
 * "Type" that SetConfig reads. A list made by CreateEmpty is passive: adding or removing items
 * there does not switch them.
 */
#include "app/ConfigObjectList.h"

#include "core/ConfigStringListList.h"
#include "core/CoreErrors.h"
#include "core/InstanceAccess.h"
#include "core/InstanceObjectIntf.h"
#include "core/SystemLogIntf.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

const TClassInfo& TConfigObjectList::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TConfigObjectList, TSerializableList>("TConfigObjectList",
            Attributes(SerializableListGUIDsAttribute(IConfigObjectList::IID, IConfigObject::IID)));
    return sInfo;
}

TConfigObjectList::TConfigObjectList(const Ref<IInstanceData>& iInstance)
    : TSerializableList(iInstance)
{
}

TConfigObjectList::TConfigObjectList(const Ref<IInstanceData>& iInstance, bool iOwnsObjects)
    : TSerializableList(iInstance, iOwnsObjects)
{
}

HRESULT TConfigObjectList::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IConfigObjectList>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TSerializableList::QueryInterface(iIID, oObject);
}

// The new list may hold items that still belong to another list. Marking it passive keeps AfterAdd
// and BeforeRemove from switching those items on or off.
Ref<IBaseList> TConfigObjectList::CreateEmpty()
{
    Ref<IBaseList> list = TSerializableList::CreateEmpty();
    if (auto* configList = dynamic_cast<TConfigObjectList*>(list.get()))
        configList->fPassive = true;
    return list;
}

bool TConfigObjectList::GetActive()
{
    return ReadField(fActive);
}

void TConfigObjectList::SetActive(bool iValue)
{
    TUpdateScope update(this);
    // Setting the value the list already has leaves the items alone, even one whose own state was
    // changed separately.
    if (fActive != iValue) {
        fActive = iValue;
        for (std::int32_t i = 0; i < DoGetCount(); ++i)
            if (Ref<IConfigObject> item = Supports<IConfigObject>(DoGetListItem(i)))
                item->SetActive(iValue);
    }
    update.End();
}

Ref<IConfigValuesList> TConfigObjectList::GetConfig()
{
    TReadScope read(this);
    Ref<IConfigValuesList> result(TConfigStringListList::Create());
    for (std::int32_t i = 0; i < DoGetCount(); ++i) {
        Ref<IConfigObject> item = Supports<IConfigObject>(DoGetListItem(i));
        // Items without IConfigObject are left out, so positions in the result can differ from
        // those in the list.
        if (!item)
            continue;
        Ref<IConfigValues> values = item->GetConfig();
        const QString classID = Supports<IUpdateObject>(item)
            ? Supports<IUpdateObject>(item)->GetObjectClassID()
            : QString();
        // An item without a class ID gets no "Type" line; it can be read back only if the list has
        // exactly one item class.
        if (!classID.isEmpty())
            values->Insert(0, QStringLiteral("Type=%1").arg(classID));
        result->Add(values);
    }
    return result;
}

// A given "Type" must match one of the classes, and the first that supports it wins. Without a
// "Type" the class is clear only when there is a single one; with none or several the method
// raises.
Ref<IConfigObject> TConfigObjectList::CreateItemFromConfig(
    const QList<Ref<IFactoryClass>>& iClasses, const Ref<IConfigValues>& iConfig)
{
    const QString type = iConfig->ReadString(QStringLiteral("Type"), QString());
    Ref<IFactoryClass> itemClass;
    if (!type.isEmpty()) {
        for (const Ref<IFactoryClass>& candidate : iClasses)
            if (candidate && candidate->SupportsClassID(type)) {
                itemClass = candidate;
                break;
            }
        if (!itemClass)
            throw Exception(QStringLiteral("Unknown class: %1").arg(type));
    } else if (iClasses.size() == 1)
        itemClass = iClasses.first();
    else
        throw Exception(_("Type is not specified."));
    Ref<IConfigObject> item = Supports<IConfigObject>(itemClass->CreateInstance(fInstance));
    if (!item)
        throw EIntfCastError();
    // The settings are applied before the item is returned, and so before SetConfig adds it: in an
    // active list it is switched on with its configuration already in place.
    item->SetConfig(iConfig);
    return item;
}

void TConfigObjectList::SetConfig(const Ref<IConfigValuesList>& iConfig)
{
    TUpdateScope update(this);
    // The new configuration replaces the old items instead of merging with them; a null iConfig
    // leaves the list empty.
    Clear();
    const QList<Ref<IFactoryClass>> classes = GetItemClasses();
    const int count = iConfig ? iConfig->GetCount() : 0;
    for (int i = 0; i < count; ++i) {
        Ref<IConfigValues> values = iConfig->GetItem(i);
        if (!values)
            continue;
        // Read outside the try block so that both handlers can name the type in their message.
        const QString type = values->ReadString(QStringLiteral("Type"), QString());
        // Each section has its own try block: one with an unknown type or bad settings is logged
        // and skipped, and the rest still load.
        try {
            Ref<IConfigObject> item = CreateItemFromConfig(classes, values);
            Add(item);
        } catch (const Exception& e) {
            LogError(_("Error creating object %1: %2").arg(type, e.Message()));
        } catch (const std::exception& e) {
            LogError(_("Error creating object %1: %2").arg(type, QString::fromUtf8(e.what())));
        }
    }
    update.End();
}

// The class attribute takes precedence. Otherwise the prefix is the XML node name without its
// final "s", so "Databases" would give "Database"; a name with another ending gives "Item".
QString TConfigObjectList::GetSectionPrefix()
{
    if (const auto* attribute = FindClassAttribute<SectionPrefixAttribute>(ClassType()))
        return attribute->fValue;
    const QString nodeName = GetXMLNodeName();
    if (nodeName.endsWith(u's'))
        return nodeName.left(nodeName.size() - 1);
    return QStringLiteral("Item");
}

Ref<IConfigObject> TConfigObjectList::GetConfigObject(std::int32_t iIndex)
{
    TReadScope read(this);
    CheckIndex(iIndex, DoGetCount());
    // Null if the item at this index does not offer IConfigObject.
    return Supports<IConfigObject>(DoGetListItem(iIndex));
}

void TConfigObjectList::AfterAdd(
    const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata, std::int32_t iIndex)
{
    TSerializableList::AfterAdd(iItem, iMetadata, iIndex);
    if (fPassive)
        return;
    // The item takes over the list's state in both directions: an item that is already active is
    // switched off when added to an inactive list.
    if (Ref<IConfigObject> item = Supports<IConfigObject>(iItem))
        item->SetActive(fActive);
}

// Switches the item off before it leaves, so it does not go on working outside the list that
// controlled it.
void TConfigObjectList::BeforeRemove(const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata,
    std::int32_t iIndex, bool iClearing)
{
    TSerializableList::BeforeRemove(iItem, iMetadata, iIndex, iClearing);
    if (fPassive)
        return;
    if (Ref<IConfigObject> item = Supports<IConfigObject>(iItem))
        item->SetActive(false);
}

void TConfigObjectList::LogError(const QString& iMessage)
{
    // Without a system log the message is lost, but loading continues.
    if (Ref<ISystemLog> log = InstanceSystemLog(fInstance))
        log->Log(lcError, iMessage, {}, false);
}
