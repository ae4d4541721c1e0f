/*
 * Gives the general serializable list its cart-trigger form: the class description, the message
 * names, typed access and the creation of elements. Storage, loading and saving stay in the base
 * list, which gets each element it reads from CreateItemFromClassName.
 */
#include "playout/CartwallTriggerList.h"

#include "playout/CartwallTrigger.h"

const TClassInfo& TCartwallTriggerList::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TCartwallTriggerList, TSerializableList>("TCartwallTriggerList",
            Attributes(ClassIDAttribute("TCartwallTriggerList"),
                PersistentXMLNodeNameAttribute("CartwallTriggers"),
                PersistencyUseClassNameAttribute(true),
                SerializableListGUIDsAttribute(ICartwallTriggerList::IID, ICartwallTrigger::IID)));
    return sInfo;
}

TCartwallTriggerList::TCartwallTriggerList(const Ref<IInstanceData>& iInstance)
    : TCartwallTriggerList(iInstance, false)
{
}

TCartwallTriggerList::TCartwallTriggerList(const Ref<IInstanceData>& iInstance, bool iOwnsObjects)
    : TSerializableList(iInstance, iOwnsObjects)
{
    // Assigned in the constructor body because both fields belong to the base class and cannot
    // stand in this initializer list. The first names the message taken from a trigger, the second
    // the one sent on for it.
    fReceivedItemChangeMessage = QStringLiteral("CARTWALLTRIGGER_CHANGE");
    fForwardedItemChangeMessage = QStringLiteral("CARTWALLTRIGGERS_ITEMCHANGE");
}

HRESULT TCartwallTriggerList::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<ICartwallTriggerList>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TSerializableList::QueryInterface(iIID, oObject);
}

Ref<ICartwallTrigger> TCartwallTriggerList::GetItem(std::int32_t iIndex)
{
    return Supports<ICartwallTrigger>(GetListItem(iIndex));
}

Ref<ISerializable> TCartwallTriggerList::CreateItemFromClassName(
    const QList<Ref<IFactoryClass>>&, const QString&)
{
    // The new object is passed on through its ICartwallTrigger side, the interface that GetItem
    // asks for again.
    return Ref<ISerializable>(
        static_cast<ICartwallTrigger*>(NewObject<TCartwallTrigger>(fInstance)));
}
