/*
 * Keeps the standard attributes of an installation or database, and fills such a list from XML,
 * from another list or from the older name=value lines. Items read from XML are forced to one
 * class, whatever the element says. Lookups hold the read lock over their whole loop, while
 * merging and the conversion of old lines put their additions into one update. Apart from the
 * list, FormatAttributeValue turns a stored value into display text according to its kind.
 */
#include "core/StandardAttributeList.h"

#include "core/DateTimeRoutines.h"
#include "core/FactoryIntf.h"
#include "core/RuntimeExceptions.h"
#include "core/SimpleXMLIntf.h"
#include "core/StandardAttribute.h"
#include "core/StringsIntf.h"
#include "core/UpdateScope.h"

#include <QLocale>

namespace {

// Has to be spelled like the class ID in TStandardAttribute::ClassInfo, since registered classes
// are looked up by it.
const QString kAttributeClass = QStringLiteral("StandardAttribute");

} // namespace

const TClassInfo& TStandardAttributeList::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TStandardAttributeList, TSerializableList>(
        "TStandardAttributeList",
        Attributes(PersistentXMLNodeNameAttribute("StandardAttributes"),
            SerializableListGUIDsAttribute(IStandardAttributeList::IID, IStandardAttribute::IID)));
    return sInfo;
}

TStandardAttributeList::TStandardAttributeList(const Ref<IInstanceData>& iInstance)
    : TSerializableList(iInstance, true)
{
}

HRESULT TStandardAttributeList::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IStandardAttributeList>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TSerializableList::QueryInterface(iIID, oObject);
}

Ref<IBaseList> TStandardAttributeList::CreateEmpty()
{
    return Ref<IBaseList>(
        static_cast<IStandardAttributeList*>(NewObject<TStandardAttributeList>(fInstance)));
}

// The class name passed in is ignored. When one of the factory classes answers to kAttributeClass,
// the base class creates the item under that name; otherwise the attribute is built directly, so
// reading also works with no registered class.
Ref<ISerializable> TStandardAttributeList::CreateItemFromClassName(
    const QList<Ref<IFactoryClass>>& iClasses, const QString&)
{
    for (const Ref<IFactoryClass>& factoryClass : iClasses)
        if (factoryClass && factoryClass->SupportsClassID(kAttributeClass))
            return TSerializableList::CreateItemFromClassName(iClasses, kAttributeClass);
    return Ref<ISerializable>(
        static_cast<IStandardAttribute*>(NewObject<TStandardAttribute>(fInstance)));
}

QString TStandardAttributeList::GetClassNameFromXML(const Ref<ISXMLNode>&)
{
    return kAttributeClass;
}

Ref<IStandardAttribute> TStandardAttributeList::GetItem(std::int32_t iIndex)
{
    return Supports<IStandardAttribute>(GetListItem(iIndex));
}

Ref<IStrings> TStandardAttributeList::GetNames()
{
    // One lock spans count and items, so the index stays valid while fItems is read directly.
    TReadScope read(this);
    Ref<IStrings> names = CreateStrings();
    for (std::int32_t i = 0; i < DoGetCount(); ++i)
        if (Ref<IStandardAttribute> item
            = Supports<IStandardAttribute>(fItems[static_cast<std::size_t>(i)]))
            names->Add(item->GetName());
    return names;
}

Ref<IStandardAttribute> TStandardAttributeList::FindByName(const QString& iName)
{
    TReadScope read(this);
    for (std::int32_t i = 0; i < DoGetCount(); ++i) {
        Ref<IStandardAttribute> item
            = Supports<IStandardAttribute>(fItems[static_cast<std::size_t>(i)]);
        // Letter case counts here, whereas Merge treats names differing only in case as the same.
        if (item && item->GetName() == iName)
            return item;
    }
    return {};
}

void TStandardAttributeList::Merge(const Ref<IStandardAttributeList>& iOtherList)
{
    // Merging a list into itself could add nothing, as every name is already held.
    if (!iOtherList || iOtherList.get() == static_cast<IStandardAttributeList*>(this))
        return;
    TUpdateScope update(this);
    TReadScope readOther(iOtherList.get());
    // Taken once, inside this list's own update, and then extended by hand, which saves collecting
    // the names again for each item.
    QStringList names = GetNames()->ToStringArray();
    const std::int32_t count = iOtherList->GetCount();
    for (std::int32_t i = 0; i < count; ++i) {
        Ref<IStandardAttribute> item = iOtherList->GetItem(i);
        const QString name = item->GetName();
        // With "Color" here and "color", "Size", "SIZE" in the other list, only "Size" is added:
        // "color" meets the existing name, and "SIZE" meets the one appended a round earlier.
        if (names.contains(name, Qt::CaseInsensitive))
            continue;
        // A clone keeps the two lists from sharing an attribute, so a later edit in one does not
        // show in the other.
        Add(item->Clone());
        names.append(name);
    }
    update.End();
}

Ref<IStandardAttributeList> CreateStandardAttributeList(const Ref<IInstanceData>& iInstance)
{
    return Ref<IStandardAttributeList>(
        static_cast<IStandardAttributeList*>(NewObject<TStandardAttributeList>(iInstance)));
}

void AddLegacyStandardAttributes(const Ref<IInstanceData>& iInstance,
    const Ref<IStandardAttributeList>& iList, const Ref<IStrings>& iLines)
{
    static const QString kCheck = QStringLiteral("check:");
    static const QString kSelect = QStringLiteral("select:");
    TUpdateScope update(iList.get());
    for (int i = 0; i < iLines->GetCount(); ++i) {
        const QString line = iLines->GetItem(i);
        // Only the first equals sign separates, so a value may contain more of them.
        // "Genre=select:Rock;Pop" gives the name "Genre" and the options "Rock" and "Pop"; a line
        // without the sign is all name and becomes a single-line field.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        const QString name = equals < 0 ? line : line.left(equals);
        const QString value = equals < 0 ? QString() : line.mid(equals + 1);
        Ref<IStandardAttribute> attribute(
            static_cast<IStandardAttribute*>(NewObject<TStandardAttribute>(iInstance)));
        attribute->SetName(name);
        // The whole value has to match here, while "select:" is tested as a prefix. Empty parts
        // survive the split, so "A;;B" yields three options, the middle one empty.
        if (value == kCheck) {
            attribute->SetKind(akCheck);
        } else if (value.startsWith(kSelect)) {
            attribute->SetKind(akDropDownList);
            attribute->GetValues()->AddStringArray(value.mid(kSelect.size()).split(u';'));
        } else if (!value.isEmpty()) {
            attribute->SetKind(akDropDown);
            attribute->GetValues()->AddStringArray(value.split(u';'));
        }
        iList->Add(attribute);
    }
    update.End();
}

QString FormatAttributeValue(TAttributeKind iKind, const QString& iValue)
{
    switch (iKind) {
    case akDate: {
        const QDate date = QLocale().toDate(iValue, QLocale::ShortFormat);
        if (!date.isValid())
            return iValue;
        return FormatDateTime(QStringLiteral("ddddd"), DateFromQDate(date));
    }
    case akDateTime: {
        // The 0 passed in doubles as the mark for a text that could not be read, which is then
        // shown as it stands.
        const TDateTime value = ISO8601ToDateTime(iValue, 0);
        if (value == 0)
            return iValue;
        return FormatDateTime(QStringLiteral("ddddd tt"), value);
    }
    default:
        return iValue;
    }
}
