/*
 * Supplies the shared part of all hour template positions: the persistent field table, the names
 * of the option set, the summary and the weekday/hour test. The summary is a fixed frame around a
 * virtual method, so a derived kind changes the text without handling the lock. The hour test is a
 * free function that works on the restriction text alone and needs no item.
 */
#include "scheduler/model/BaseDBTemplateItem.h"

#include "core/PersistentAttributes.h"
#include "core/TextRoutines.h"

template <> const TEnumTypeInfo& EnumTypeInfo<TDBTemplateItemOption>()
{
    // Keys and captions are parallel lists of four: the third key, tioPreventFloat, belongs to the
    // third caption, "Prevent auto float around this item". A new option needs an entry at the
    // same position in both.
    static const TEnumTypeInfo kInfo {
        "TDBTemplateItemOption",
        "tio",
        { "tioContainerIfMany", "tioContainerAlways", "tioPreventFloat", "tioResetTiming" },
        { "Create a container if more than one item", "Always create a container",
            "Prevent auto float around this item", "Reset timing to Normal after scheduling" },
        {},
    };
    return kInfo;
}

const TClassInfo& TBaseDBTemplateItem::ClassInfo()
{
    using T = TBaseDBTemplateItem;
    // The defaults repeat the initial values in the class, such as "Normal" for timNormal. Options
    // and HourRestrictions are the two fields without the XML attribute marker.
    static const TClassInfo sInfo = TClassInfo::Of<T, TSerializableObject>("TBaseDBTemplateItem",
        Attributes(ClassTypeDescriptionAttribute("Hour template item"),
            PersistentXMLNodeNameAttribute("DBTemplateItem"),
            PersistentFields(Field(&T::fTiming, PersistentXMLAttributeAttribute(),
                                 PersistentEnumAttribute("Timing", "Normal")),
                Field(&T::fDuration, PersistentXMLAttributeAttribute(),
                    PersistentTimeValueAttribute("Duration", 0)),
                Field(&T::fInfinite, PersistentXMLAttributeAttribute(),
                    PersistentBooleanAttribute("Infinite", false)),
                Field(&T::fExtraDuration, PersistentXMLAttributeAttribute(),
                    PersistentTimeValueAttribute("ExtraDuration", 0)),
                Field(&T::fOpener, PersistentXMLAttributeAttribute(),
                    PersistentStringAttribute("Opener", "")),
                Field(&T::fCloser, PersistentXMLAttributeAttribute(),
                    PersistentStringAttribute("Closer", "")),
                Field(&T::fOptions, PersistentEnumSetAttribute("Options", "Option", "")),
                Field(&T::fFixTime, PersistentXMLAttributeAttribute(),
                    PersistentTimeAttribute("FixTime", 0)),
                Field(&T::fFixTimeFrame, PersistentXMLAttributeAttribute(),
                    PersistentIntegerAttribute("FixTimeFrame", 0)),
                Field(&T::fHourRestrictions, PersistentStringAttribute("HourRestrictions", "")))));
    return sInfo;
}

TBaseDBTemplateItem::TBaseDBTemplateItem(const Ref<IInstanceData>& iInstance)
    : TSerializableObject(iInstance)
{
}

HRESULT TBaseDBTemplateItem::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IDBTemplateItem>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TSerializableObject::QueryInterface(iIID, oObject);
}

QString TBaseDBTemplateItem::GetSummary()
{
    // Stands before the try block so that EndRead runs only after a BeginRead that succeeded.
    BeginRead();
    QString summary;
    try {
        summary = DoGetSummary();
    } catch (...) {
        // An override of DoGetSummary may throw; without this call the read lock would stay held.
        EndRead();
        throw;
    }
    EndRead();
    return summary;
}

QString TBaseDBTemplateItem::DoGetSummary()
{
    return GetObjectClassDescription();
}

bool TemplateItemAllowedAt(const QString& iHourRestrictions, int iWeekday, int iHour)
{
    // Must precede the lookup, whose indexes are not checked: weekday 0 would turn into index -1,
    // cast to a huge unsigned number.
    if (iWeekday < 1 || iWeekday > 7 || iHour < 0 || iHour > 23)
        return false;
    // Days count from 1 but the table from 0: Monday at 0 hours reads [0][0], Sunday at 23 hours
    // reads [6][23].
    return StrToWeekdayHourFilter(iHourRestrictions,
        true)[static_cast<std::size_t>(iWeekday - 1)][static_cast<std::size_t>(iHour)];
}
