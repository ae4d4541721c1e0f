#pragma once

// TCartwallTriggerList: the triggers of one cart, owned by the cart and under its lock.
// Every element read yields a TCartwallTrigger, whatever class it names. Trigger changes
// reach its observers as "CARTWALLTRIGGERS_ITEMCHANGE".

#include "playout/CartwallIntf.h"

#include "core/SerializableList.h"

class TCartwallTriggerList : public TSerializableList, public virtual ICartwallTriggerList {
public:
    static const TClassInfo& ClassInfo();

    explicit TCartwallTriggerList(const Ref<IInstanceData>& iInstance);
    TCartwallTriggerList(const Ref<IInstanceData>& iInstance, bool iOwnsObjects);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    Ref<ICartwallTrigger> GetItem(std::int32_t iIndex) override;

protected:
    Ref<ISerializable> CreateItemFromClassName(
        const QList<Ref<IFactoryClass>>& iClasses, const QString& iClassName) override;
    QList<Ref<IFactoryClass>> GetItemClasses() override { return {}; }
};
