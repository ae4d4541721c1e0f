/*
 * Supplies the runtime class descriptions, interface lookup and starting values of the dummy
 * kinds. The stored fields are declared once, in the base class description; the concrete kinds
 * name that class as their parent and add their own class ID. An interface request is tried on the
 * concrete class first and then handed down the base chain. The two hour markers differ from the
 * plain dummy in their defaults, which both set through InitMarker.
 */
#include "scheduler/model/DummyDBTemplateItem.h"

#include "core/PersistentAttributes.h"
#include "core/Translate.h"

// The static is built on the first call and shared after that. Defaults named here, such as clNone
// for the colour, mirror the member initialisers in the class, so change both together.
const TClassInfo& TBaseDummyDBTemplateItem::ClassInfo()
{
    using T = TBaseDummyDBTemplateItem;
    static const TClassInfo sInfo
        = TClassInfo::Of<T, TBaseDBTemplateItem>("TBaseDummyDBTemplateItem",
            Attributes(PersistentFields(Field(&T::fItemTitle, PersistentXMLAttributeAttribute(),
                                            PersistentStringAttribute("ItemTitle", "")),
                Field(&T::fItemArtist, PersistentXMLAttributeAttribute(),
                    PersistentStringAttribute("ItemArtist", "")),
                Field(&T::fItemType, PersistentXMLAttributeAttribute(),
                    PersistentEnumAttribute("ItemType", "Unknown")),
                Field(&T::fItemColor, PersistentXMLAttributeAttribute(),
                    PersistentColorAttribute("ItemColor", clNone)))));
    return sInfo;
}

HRESULT TBaseDummyDBTemplateItem::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IBaseDummyDBTemplateItem>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseDBTemplateItem::QueryInterface(iIID, oObject);
}

// Writes the fields directly instead of going through the setters. iFixTime is a fraction of a
// day, counted from the top of the hour.
void TBaseDummyDBTemplateItem::InitMarker(const QString& iTitle, TDateTime iFixTime)
{
    fItemTitle = iTitle;
    fTiming = timHard;
    fFixTime = iFixTime;
    // Include adds one flag, so options set by the base defaults stay.
    fOptions.Include(tioPreventFloat);
}

const TClassInfo& TDummyDBTemplateItem::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TDummyDBTemplateItem, TBaseDummyDBTemplateItem>("TDummyDBTemplateItem",
            Attributes(ClassIDAttribute("Dummy"), ClassDescriptionAttribute("Dummy")));
    return sInfo;
}

HRESULT TDummyDBTemplateItem::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IDummyDBTemplateItem>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseDummyDBTemplateItem::QueryInterface(iIID, oObject);
}

const TClassInfo& TStartOfHourDBTemplateItem::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TStartOfHourDBTemplateItem, TBaseDummyDBTemplateItem>(
            "TStartOfHourDBTemplateItem",
            Attributes(ClassIDAttribute("StartOfHour"),
                ClassDescriptionAttribute("Start of hour marker"),
                ClassColorAttribute("TemplateItemMarker")));
    return sInfo;
}

HRESULT TStartOfHourDBTemplateItem::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IStartOfHourDBTemplateItem>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseDummyDBTemplateItem::QueryInterface(iIID, oObject);
}

void TStartOfHourDBTemplateItem::InitDefaults()
{
    // The base defaults come first; run after InitMarker, they could overwrite the marker's
    // values.
    TBaseDummyDBTemplateItem::InitDefaults();
    InitMarker(_("Start of hour"), 0);
}

const TClassInfo& TEndOfHourDBTemplateItem::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TEndOfHourDBTemplateItem, TBaseDummyDBTemplateItem>(
            "TEndOfHourDBTemplateItem",
            Attributes(ClassIDAttribute("EndOfHour"),
                ClassDescriptionAttribute("End of hour marker"),
                ClassColorAttribute("TemplateItemMarker")));
    return sInfo;
}

HRESULT TEndOfHourDBTemplateItem::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IEndOfHourDBTemplateItem>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseDummyDBTemplateItem::QueryInterface(iIID, oObject);
}

void TEndOfHourDBTemplateItem::InitDefaults()
{
    TBaseDummyDBTemplateItem::InitDefaults();
    // TDateTime counts days, so 1.0 / 24 is one hour. The 1.0 matters: the integer division 1 / 24
    // gives 0, the fix time of the start marker.
    InitMarker(_("End of hour"), 1.0 / 24);
}
