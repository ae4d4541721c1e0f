#include "app/EventListItem.h"

#include "app/actions/ActionClasses.h"
#include "app/actions/ActionsIntf.h"

#include "core/InstanceAccess.h"
#include "core/InstanceTypes.h"
#include "core/PersistentAttributes.h"

const TClassInfo& TEventListItem::ClassInfo()
{
    using T = TEventListItem;
    static const TClassInfo sInfo = TClassInfo::Of<TEventListItem, TSerializableObject>(
        "TEventListItem",
        Attributes(ClassIDAttribute("Event"), PersistentXMLNodeNameAttribute("Event"),
            PersistencyUseClassNameAttribute(false),
            PersistentFields(Field(&T::fYear, PersistentIntegerAttribute("Year", 0)),
                Field(&T::fMonth, PersistentStringAttribute("Month", "1-12")),
                Field(&T::fDay, PersistentStringAttribute("Day", "1-31")),
                Field(&T::fWeekDay, PersistentStringAttribute("Weekday", "1-7")),
                Field(&T::fHour, PersistentStringAttribute("Hour", "0")),
                Field(&T::fMinute, PersistentStringAttribute("Minute", "0")),
                Field(&T::fSecond, PersistentStringAttribute("Second", "0")),
                Field(&T::fDescription, PersistentStringAttribute("Description", "")),
                Field(&T::fLastExecution, PersistentDateTimeAttribute("LastExecution", 0)),
                Field(&T::fExpiration, PersistentDateTimeAttribute("Expiration", 0)),
                Field(&T::fRunInAutomation, PersistentBooleanAttribute("RunInAutomation", true)),
                Field(&T::fRunInAssist, PersistentBooleanAttribute("RunInAssist", false)),
                Field(&T::fRunOnAir, PersistentBooleanAttribute("RunOnAir", true)),
                Field(&T::fRunOffAir, PersistentBooleanAttribute("RunOffAir", true)),
                Field(&T::fPlaylist, PersistentIntegerAttribute("Playlist", 0)),
                Field(&T::fActions, PersistentSerializableAttribute("ActionList")),
                Field(&T::fEnabled, PersistentXMLAttributeAttribute(),
                    PersistentOnOffAttribute("Enabled", true)),
                Field(&T::fNoLogging, PersistentOnOffAttribute("NoLogging", false)))));
    return sInfo;
}

TEventListItem::TEventListItem(const Ref<IInstanceData>& iInstance)
    : TSerializableObject(iInstance)
    , fActions(NewActionList(iInstance))
{
}

HRESULT TEventListItem::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IEventListItem>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TSerializableObject::QueryInterface(iIID, oObject);
}

Ref<IActionList> TEventListItem::GetActions()
{
    return ReadField(fActions);
}

const TEventPattern& TEventListItem::Pattern()
{
    const QString key = QString::number(fYear) + u'|' + fMonth + u'|' + fDay + u'|' + fWeekDay
        + u'|' + fHour + u'|' + fMinute + u'|' + fSecond;
    if (!fPattern || key != fPatternKey) {
        fPattern.emplace(fYear, fMonth, fDay, fWeekDay, fHour, fMinute, fSecond);
        fPatternKey = key;
    }
    return *fPattern;
}

TDateTime TEventListItem::ComputeNextExecution(TDateTime iNow)
{
    if (!fEnabled || (fExpiration > 0 && fExpiration <= iNow))
        return -1;
    const bool skipAmbiguous
        = fInstance && InstanceOptions(fInstance).Contains(goNoEventsDuringTimeSwitch);
    const TDateTime next = Pattern().NextExecution(iNow, skipAmbiguous);
    // An execution past the expiration would run the event once more after it expired.
    if (fExpiration > 0 && next > fExpiration)
        return -1;
    return next;
}

void TEventListItem::IncUpdateState()
{
    TSerializableObject::IncUpdateState();
    fNextExecution = ComputeNextExecution(InstanceNow(fInstance));
}

void TEventListItem::InitDefaults()
{
    TSerializableObject::InitDefaults();
    fNextExecution = ComputeNextExecution(InstanceNow(fInstance));
}
