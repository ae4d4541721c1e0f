/*
 * Describes the positions that take their content from a sub-playlist and answers requests for
 * their interfaces. The base class declares the fields that say where the content comes from, and
 * the three concrete kinds inherit them through the parent named in their class descriptions. The
 * container kind adds fields for its own title, artist and type, while the other two add nothing
 * but an identity. No kind here sets defaults of its own.
 */
#include "scheduler/model/SubPlaylistDBTemplateItem.h"

#include "core/PersistentAttributes.h"

// Has no class ID; the concrete kinds supply theirs. A field added here becomes part of the stored
// form of all three, so its default should suit each of them.
const TClassInfo& TBaseSubPlaylistDBTemplateItem::ClassInfo()
{
    using T = TBaseSubPlaylistDBTemplateItem;
    // Built once, on the first call, and then returned by reference. The names in quotes are the
    // stored ones, so renaming one would leave values saved under the old name unread.
    static const TClassInfo sInfo
        = TClassInfo::Of<T, TBaseDBTemplateItem>("TBaseSubPlaylistDBTemplateItem",
            Attributes(PersistentFields(Field(&T::fSubPlaylist, PersistentXMLAttributeAttribute(),
                                            PersistentIntegerAttribute("SubPlaylist", 0)),
                Field(&T::fStation, PersistentXMLAttributeAttribute(),
                    PersistentStringAttribute("Station", "")),
                Field(&T::fHourOffset, PersistentXMLAttributeAttribute(),
                    PersistentIntegerAttribute("HourOffset", 0)),
                Field(&T::fRegionMapping, PersistentXMLAttributeAttribute(),
                    PersistentStringAttribute("RegionMapping", "")),
                Field(&T::fReset, PersistentXMLAttributeAttribute(),
                    PersistentBooleanAttribute("Reset", false)))));
    return sInfo;
}

// Answers for the interface shared by the kinds below, whose own lookups end up here when their
// specific interface is not the one asked for.
HRESULT TBaseSubPlaylistDBTemplateItem::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<ISubPlaylistDBTemplateItem>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseDBTemplateItem::QueryInterface(iIID, oObject);
}

const TClassInfo& TSubPlaylistContainerDBTemplateItem::ClassInfo()
{
    using T = TSubPlaylistContainerDBTemplateItem;
    // Only the three extra fields are listed, because naming TBaseSubPlaylistDBTemplateItem as the
    // parent brings in the sub-playlist fields.
    static const TClassInfo sInfo
        = TClassInfo::Of<T, TBaseSubPlaylistDBTemplateItem>("TSubPlaylistContainerDBTemplateItem",
            Attributes(ClassIDAttribute("SubPlaylistContainer"),
                ClassDescriptionAttribute("Sub-playlist as container"),
                PersistentFields(Field(&T::fTitle, PersistentXMLAttributeAttribute(),
                                     PersistentStringAttribute("Title", "")),
                    Field(&T::fArtist, PersistentXMLAttributeAttribute(),
                        PersistentStringAttribute("Artist", "")),
                    Field(&T::fItemType, PersistentXMLAttributeAttribute(),
                        PersistentEnumAttribute("ItemType", "Unknown")))));
    return sInfo;
}

// Three steps: the container interface here, then ISubPlaylistDBTemplateItem in the base, then
// whatever TBaseDBTemplateItem answers. Calling TBaseDBTemplateItem directly would skip the middle
// one.
HRESULT TSubPlaylistContainerDBTemplateItem::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<ISubPlaylistContainerDBTemplateItem>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseSubPlaylistDBTemplateItem::QueryInterface(iIID, oObject);
}

// Carries the same stored fields as the kind that takes all items, so the class ID is what tells
// the two apart.
const TClassInfo& TNextFromSubPlaylistDBTemplateItem::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TNextFromSubPlaylistDBTemplateItem, TBaseSubPlaylistDBTemplateItem>(
            "TNextFromSubPlaylistDBTemplateItem",
            Attributes(ClassIDAttribute("NextFromSubPlaylist"),
                ClassDescriptionAttribute("Next from sub-playlist")));
    return sInfo;
}

HRESULT TNextFromSubPlaylistDBTemplateItem::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<INextFromSubPlaylistDBTemplateItem>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseSubPlaylistDBTemplateItem::QueryInterface(iIID, oObject);
}

const TClassInfo& TAllFromSubPlaylistDBTemplateItem::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TAllFromSubPlaylistDBTemplateItem, TBaseSubPlaylistDBTemplateItem>(
            "TAllFromSubPlaylistDBTemplateItem",
            Attributes(ClassIDAttribute("AllFromSubPlaylist"),
                ClassDescriptionAttribute("All from sub-playlist")));
    return sInfo;
}

HRESULT TAllFromSubPlaylistDBTemplateItem::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IAllFromSubPlaylistDBTemplateItem>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseSubPlaylistDBTemplateItem::QueryInterface(iIID, oObject);
}
