/*
 * Stores and loads a region container, chiefly its table of one sub-playlist number per region.
 * The plain fields go through the class description, but the table does not, so each load, save,
 * clear and assign override calls the base class and then handles the table itself. Regions count
 * from 1 in the interface and in storage and from 0 in the array. Zero entries are left out when
 * saving, and both loaders reset the table first, so a missing region reads back as 0.
 */
#include "scheduler/model/RegionContainerDBTemplateItem.h"

#include "core/CoreErrors.h"
#include "core/PersistentAttributes.h"
#include "core/PersistentStorageIntf.h"
#include "core/RuntimeExceptions.h"
#include "core/SimpleXMLIntf.h"
#include "core/UpdateScope.h"

#include <algorithm>
#include <limits>

namespace {

// A decimal attribute, iDefault when missing or not a number.
int DecimalAttribute(const Ref<ISXMLNode>& iNode, const QString& iName, int iDefault)
{
    // toInt returns 0 on failure, so ok is needed to tell a real "0" from bad text: "12x" gives
    // iDefault, "0" gives 0.
    bool ok = false;
    const int value = iNode->GetAttribute(iName).toInt(&ok);
    return ok ? value : iDefault;
}

} // namespace

// fSubPlaylist is missing from these fields on purpose of storage layout: the Do... overrides
// below read and write it.
const TClassInfo& TRegionContainerDBTemplateItem::ClassInfo()
{
    using T = TRegionContainerDBTemplateItem;
    static const TClassInfo sInfo
        = TClassInfo::Of<T, TBaseDBTemplateItem>("TRegionContainerDBTemplateItem",
            Attributes(ClassIDAttribute("RegionContainer"),
                ClassDescriptionAttribute("Region Container"),
                PersistentFields(Field(&T::fTitle, PersistentXMLAttributeAttribute(),
                                     PersistentStringAttribute("Title", "")),
                    Field(&T::fArtist, PersistentXMLAttributeAttribute(),
                        PersistentStringAttribute("Artist", "")),
                    Field(&T::fItemType, PersistentXMLAttributeAttribute(),
                        PersistentEnumAttribute("ItemType", "Unknown")),
                    Field(&T::fAutoFillMethod, PersistentEnumAttribute("AutoFill", "Silence")),
                    Field(&T::fFiller, PersistentStringAttribute("Filler", "")))));
    return sInfo;
}

HRESULT TRegionContainerDBTemplateItem::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IRegionContainerDBTemplateItem>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseDBTemplateItem::QueryInterface(iIID, oObject);
}

// The uint8_t parameter caps the region at 255, so 0 is the one value to reject. Region 1 reads
// index 0 and region 255 reads index 254, the last.
std::int32_t TRegionContainerDBTemplateItem::GetSubPlaylist(std::uint8_t iRegion)
{
    if (iRegion == 0)
        throw ERangeError();
    return ReadField(fSubPlaylist[iRegion - 1]);
}

void TRegionContainerDBTemplateItem::SetSubPlaylist(std::uint8_t iRegion, std::int32_t iValue)
{
    if (iRegion == 0)
        throw ERangeError();
    UpdateFieldDefault(fSubPlaylist[iRegion - 1], iValue);
}

// iElement and iValue name the element and its attribute, so one routine reads both the current
// and the older form.
bool TRegionContainerDBTemplateItem::LoadMappings(
    const Ref<ISXMLNode>& iNode, const QString& iElement, const QString& iValue)
{
    Ref<ISXMLNodeList> mappings = iNode->SelectNodes(iElement);
    if (!mappings || mappings->GetCount() == 0)
        return false;
    for (int i = 0; i < mappings->GetCount(); ++i) {
        Ref<ISXMLNode> mapping = mappings->GetItem(i);
        const int index = DecimalAttribute(mapping, iValue, 0);
        // A missing or unreadable region counts as 1, and others are pulled into range: -3 becomes
        // 1 and 300 becomes 255. This keeps the index below valid. If two elements name the same
        // region, the later one wins.
        const int region
            = std::clamp(DecimalAttribute(mapping, QStringLiteral("Region"), 1), 1, 255);
        fSubPlaylist[static_cast<std::size_t>(region - 1)] = index;
    }
    // True even if the entries were all 0, because the caller asks whether this form was present,
    // not whether it held anything.
    return true;
}

void TRegionContainerDBTemplateItem::DoLoadFromXML(const Ref<ISXMLNode>& iNode)
{
    TBaseDBTemplateItem::DoLoadFromXML(iNode);
    fSubPlaylist.fill(0);
    // The older form is read only when there is no "Mapping" element, so the two are never mixed.
    if (!LoadMappings(iNode, QStringLiteral("Mapping"), QStringLiteral("SubPlaylist")))
        LoadMappings(iNode, QStringLiteral("CategoryMapping"), QStringLiteral("Category"));
}

void TRegionContainerDBTemplateItem::DoSaveToXML(const Ref<ISXMLNode>& iNode, std::uint32_t iFilter)
{
    TBaseDBTemplateItem::DoSaveToXML(iNode, iFilter);
    for (std::size_t r = 0; r < fSubPlaylist.size(); ++r) {
        if (fSubPlaylist[r] == 0)
            continue;
        Ref<ISXMLNode> mapping
            = iNode->GetOwnerDocument()->CreateElement(QStringLiteral("Mapping"));
        // Stores the region number, not the index: index 4 is written as Region "5".
        mapping->SetAttribute(QStringLiteral("Region"), QString::number(r + 1));
        mapping->SetAttribute(QStringLiteral("SubPlaylist"), QString::number(fSubPlaylist[r]));
        iNode->AppendChild(mapping);
    }
}

void TRegionContainerDBTemplateItem::DoLoad(const Ref<IPersistentObject>& iObject)
{
    TBaseDBTemplateItem::DoLoad(iObject);
    // Done before the early return, so an object without "Mapping" leaves the table at 0 and not
    // at its previous contents.
    fSubPlaylist.fill(0);
    Ref<IPersistentObject> mapping;
    if (!iObject->FindObject(QStringLiteral("Mapping"), mapping))
        return;
    for (std::size_t r = 0; r < fSubPlaylist.size(); ++r) {
        const std::int64_t value = mapping->FindInteger(QString::number(r + 1), 0);
        // The stored number is 64 bits wide; one that does not fit the 32-bit entry raises an
        // error instead of being cut down by the cast.
        if (value < std::numeric_limits<std::int32_t>::min()
            || value > std::numeric_limits<std::int32_t>::max())
            throw ERangeError();
        fSubPlaylist[r] = static_cast<std::int32_t>(value);
    }
}

// The keys of the "Mapping" object are region numbers as text, as DoLoad expects. The object is
// created even when the table is all 0, and iFilter affects the base part alone.
Ref<IPersistentObject> TRegionContainerDBTemplateItem::DoSave(std::uint32_t iFilter)
{
    Ref<IPersistentObject> result = TBaseDBTemplateItem::DoSave(iFilter);
    Ref<IPersistentObject> mapping = result->CreateObject(QStringLiteral("Mapping"));
    for (std::size_t r = 0; r < fSubPlaylist.size(); ++r)
        if (fSubPlaylist[r] != 0)
            mapping->SetNumber(QString::number(r + 1), fSubPlaylist[r]);
    return result;
}

void TRegionContainerDBTemplateItem::DoClear()
{
    TBaseDBTemplateItem::DoClear();
    fSubPlaylist.fill(0);
}

void TRegionContainerDBTemplateItem::DoAssign(const Ref<ISerializable>& iSource, bool iCopy)
{
    TBaseDBTemplateItem::DoAssign(iSource, iCopy);
    Ref<IRegionContainerDBTemplateItem> source = Supports<IRegionContainerDBTemplateItem>(iSource);
    // A source of another kind is rejected here, after the base part has already been assigned.
    if (!source)
        throw EIntfCastError();
    // r is an int because a uint8_t would wrap from 255 to 0 and the loop would never end.
    for (int r = 1; r <= 255; ++r)
        fSubPlaylist[static_cast<std::size_t>(r - 1)]
            = source->GetSubPlaylist(static_cast<std::uint8_t>(r));
    // The loop writes the entries directly, without UpdateFieldDefault, so the change bits are
    // added by hand; |= keeps bits that are already set.
    fChanged |= fDefaultChangedDetails;
}
