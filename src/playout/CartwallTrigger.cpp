/*
 * Stores one cartwall trigger: a condition, an action, the name of another item and a nested list
 * of additional actions. The field table in ClassInfo drives loading and saving, and both save
 * methods then make sure the action is present in the result. The trigger and its nested list
 * share one lock, set in the constructor and renewed whenever the trigger's mutex changes.
 */
#include "playout/CartwallTrigger.h"

#include "app/actions/ActionClasses.h"
#include "app/actions/ActionsIntf.h"

#include "core/PersistentAttributes.h"
#include "core/PersistentStorageIntf.h"
#include "core/SimpleXMLIntf.h"

namespace {

// Must equal the name given to fAction in ClassInfo, or the presence checks in the save methods
// would miss the value the base class wrote.
const QString kAction = QStringLiteral("Action");

QString ActionKey(TCartwallTriggerAction iAction)
{
    return EnumValueToKey(&EnumTypeInfo<TCartwallTriggerAction>(), iAction);
}

} // namespace

const TClassInfo& TCartwallTrigger::ClassInfo()
{
    using T = TCartwallTrigger;
    static const TClassInfo sInfo = TClassInfo::Of<TCartwallTrigger, TSerializableObject>(
        "TCartwallTrigger",
        Attributes(ClassIDAttribute("TCartwallTrigger"),
            PersistentXMLNodeNameAttribute("CartwallTrigger"),
            PersistencyUseClassNameAttribute(false),
            PersistentFields(Field(&T::fCondition, PersistentXMLAttributeAttribute(),
                                 PersistentEnumAttribute("Condition", "OnStart")),
                Field(&T::fAction, PersistentXMLAttributeAttribute(),
                    PersistentEnumAttribute("Action", "StartItem")),
                Field(&T::fOtherItem, PersistentXMLAttributeAttribute(),
                    PersistentStringAttribute("OtherItem", "")),
                Field(&T::fAdditionalActions,
                    PersistentSerializableAttribute("AdditionalActions", 0, kAllChanges, true)))));
    return sInfo;
}

// The nested list is created before the body runs, so it can be put under the trigger's own mutex
// here.
TCartwallTrigger::TCartwallTrigger(const Ref<IInstanceData>& iInstance)
    : TSerializableObject(iInstance)
    , fAdditionalActions(NewActionList(iInstance))
{
    fChangeMessage = QStringLiteral("CARTWALLTRIGGER_CHANGE");
    if (Ref<IUpdateObject> actions = Supports<IUpdateObject>(fAdditionalActions))
        actions->SetSharedLock(fMutex);
}

HRESULT TCartwallTrigger::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<ICartwallTrigger>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TSerializableObject::QueryInterface(iIID, oObject);
}

Ref<IActionList> TCartwallTrigger::GetAdditionalActions()
{
    return ReadField(fAdditionalActions);
}

// The nested list has to follow to the new mutex; otherwise trigger and list would be guarded by
// different locks.
void TCartwallTrigger::SetMutex(const Ref<IMutex>& iValue)
{
    TSerializableObject::SetMutex(iValue);
    if (Ref<IUpdateObject> actions = Supports<IUpdateObject>(fAdditionalActions))
        actions->SetSharedLock(iValue);
}

// For a trigger whose action is the default StartItem, the base class leaves the attribute out and
// it is added here. An attribute already written stays untouched.
void TCartwallTrigger::DoSaveToXML(const Ref<ISXMLNode>& iNode, std::uint32_t iFilter)
{
    TSerializableObject::DoSaveToXML(iNode, iFilter);
    // The action is written even when it is the default one.
    if (!iNode->HasAttribute(kAction))
        iNode->SetAttribute(kAction, ActionKey(fAction));
}

Ref<IPersistentObject> TCartwallTrigger::DoSave(std::uint32_t iFilter)
{
    Ref<IPersistentObject> object = TSerializableObject::DoSave(iFilter);
    // Same rule as for XML, but the base class may return no object, and that null is passed on
    // unchanged.
    if (object && !object->HasName(kAction))
        object->SetString(kAction, ActionKey(fAction));
    return object;
}
