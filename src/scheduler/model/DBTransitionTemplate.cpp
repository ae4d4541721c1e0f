/*
 * Builds a transition template around a rule list that is created with it and locks on the same
 * mutex. The constructor passes the template's mutex to the new list, and SetMutex passes on each
 * later replacement. Both steps are needed to keep template and list under one lock.
 */
#include "scheduler/model/DBTransitionTemplate.h"

#include "scheduler/model/DBTransitionRuleList.h"

#include "core/PersistentAttributes.h"

const TClassInfo& TDBTransitionTemplate::ClassInfo()
{
    using T = TDBTransitionTemplate;
    static const TClassInfo sInfo = TClassInfo::Of<T, TSerializableObject>("TDBTransitionTemplate",
        Attributes(ClassIDAttribute("TDBTransitionTemplate"),
            PersistentFields(Field(&T::fName, PersistentXMLAttributeAttribute(),
                                 PersistentStringAttribute("Name", "")),
                Field(&T::fDescription, PersistentXMLAttributeAttribute(),
                    PersistentStringAttribute("Description", "")),
                Field(
                    &T::fRules, PersistentSerializableAttribute("Rules", 0, kAllChanges, true)))));
    return sInfo;
}

// The base class is constructed before fRules, so fMutex is already initialised when it is handed
// to the list.
TDBTransitionTemplate::TDBTransitionTemplate(const Ref<IInstanceData>& iInstance)
    : TSerializableObject(iInstance)
    , fRules(NewTransitionRuleList(iInstance, fMutex))
{
}

HRESULT TDBTransitionTemplate::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IDBTransitionTemplate>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TSerializableObject::QueryInterface(iIID, oObject);
}

void TDBTransitionTemplate::SetMutex(const Ref<IMutex>& iValue)
{
    // Replacing the mutex in the base alone would leave the list on the old one, and the two would
    // no longer exclude each other. A null list is skipped.
    TSerializableObject::SetMutex(iValue);
    if (fRules)
        fRules->SetSharedLock(iValue);
}

Ref<IDBTransitionRuleList> NewTransitionRuleList(
    const Ref<IInstanceData>& iInstance, const Ref<IMutex>& iLock)
{
    Ref<IDBTransitionRuleList> list(
        static_cast<IDBTransitionRuleList*>(NewObject<TDBTransitionRuleList>(iInstance)));
    // The lock is set before the list is returned, so the caller receives it already sharing the
    // template's lock.
    list->SetSharedLock(iLock);
    return list;
}
