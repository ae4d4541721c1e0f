/*
 * Binds the generic serializable list to transition rules, so that loading, item access and the
 * stored node name all deal with one item type. When reading XML, the class name is a constant and
 * the factory method creates the same class for whatever name it is given.
 */
#include "scheduler/model/DBTransitionRuleList.h"

#include "scheduler/model/DBTransitionRule.h"

#include "core/PersistentAttributes.h"

const TClassInfo& TDBTransitionRuleList::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TDBTransitionRuleList, TSerializableList>(
        "TDBTransitionRuleList",
        Attributes(PersistentXMLNodeNameAttribute("TransitionRules"),
            PersistencyUseClassNameAttribute(false),
            SerializableListGUIDsAttribute(IDBTransitionRuleList::IID, IDBTransitionRule::IID)));
    return sInfo;
}

TDBTransitionRuleList::TDBTransitionRuleList(const Ref<IInstanceData>& iInstance)
    : TSerializableList(iInstance, false)
{
}

HRESULT TDBTransitionRuleList::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IDBTransitionRuleList>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TSerializableList::QueryInterface(iIID, oObject);
}

// The base list holds general serializable items; Supports asks the item for the rule interface,
// so callers need no cast.
Ref<IDBTransitionRule> TDBTransitionRuleList::GetItem(std::int32_t iIndex)
{
    return Supports<IDBTransitionRule>(GetSerializableListItem(iIndex));
}

// Both arguments are ignored, so no registered factory class is needed to create a rule.
Ref<ISerializable> TDBTransitionRuleList::CreateItemFromClassName(
    const QList<Ref<IFactoryClass>>&, const QString&)
{
    return Ref<ISerializable>(
        static_cast<IDBTransitionRule*>(NewObject<TDBTransitionRule>(fInstance)));
}

QString TDBTransitionRuleList::GetClassNameFromXML(const Ref<ISXMLNode>&)
{
    return QStringLiteral("TransitionRule");
}
