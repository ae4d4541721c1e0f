#pragma once

// TCartwallTrigger: what a page does when one of its carts reaches a condition (started,
// stopped or paused, past START NEXT): an action on one other cart of the page or on all
// others, then the trigger's additional actions. Stored as the element "CartwallTrigger"
// without "Class"; the Action attribute is always written (a missing or unknown one reads
// as StartItem), the other fields only when they differ from their defaults.
//
// Threads: any thread, under the lock of the cart that holds it (its list passes it on).

#include "playout/CartwallIntf.h"

#include "core/SerializableObject.h"

class TCartwallTrigger : public TSerializableObject, public virtual ICartwallTrigger {
public:
    static const TClassInfo& ClassInfo();

    explicit TCartwallTrigger(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    TCartwallTriggerCondition GetCondition() override { return ReadField(fCondition); }
    void SetCondition(TCartwallTriggerCondition iValue) override
    {
        UpdateFieldDefault(fCondition, iValue);
    }
    TCartwallTriggerAction GetAction() override { return ReadField(fAction); }
    void SetAction(TCartwallTriggerAction iValue) override { UpdateFieldDefault(fAction, iValue); }
    QString GetOtherItem() override { return ReadField(fOtherItem); }
    void SetOtherItem(const QString& iValue) override { UpdateFieldDefault(fOtherItem, iValue); }
    Ref<IActionList> GetAdditionalActions() override;

protected:
    void SetMutex(const Ref<IMutex>& iValue) override;
    void DoSaveToXML(const Ref<ISXMLNode>& iNode, std::uint32_t iFilter) override;
    Ref<IPersistentObject> DoSave(std::uint32_t iFilter) override;

private:
    TCartwallTriggerCondition fCondition = tcOnStart;
    TCartwallTriggerAction fAction = taStartItem;
    QString fOtherItem;
    Ref<IActionList> fAdditionalActions;
};
