#include "app/actions/ActionClasses.h"

#include "app/actions/ActionList.h"
#include "app/actions/ActionListAction.h"
#include "app/actions/DummyAction.h"
#include "app/actions/EmergencyActionListAction.h"

#include "core/FactoryIntf.h"
#include "core/InstanceAccess.h"

void RegisterActionClasses(IFactory& iFactory)
{
    for (const TClassInfo* info : { &TActionListAction::ClassInfo(),
             &TEmergencyActionListAction::ClassInfo(), &TDummyAction::ClassInfo() })
        iFactory.RegisterClass(IAction::IID, TInstanceObject::CreateAdapter(*info), 0);
}

Ref<IActionList> CreateTActionList(const Ref<IInstanceData>& iInstance)
{
    return Ref<IActionList>(NewObject<TActionList>(iInstance));
}

Ref<IActionList> NewActionList(const Ref<IInstanceData>& iInstance)
{
    if (Ref<IFactory> factory = InstanceFactory(iInstance)) {
        try {
            if (Ref<IActionList> list = factory->CreateActionList())
                return list;
        } catch (const Exception&) {
            // No creator installed: the plain list below.
        }
    }
    return CreateTActionList(iInstance);
}
