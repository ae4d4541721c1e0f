#include "gui/cartwall/CartwallClasses.h"

#include "gui/cartwall/CartwallForm.h"

#include "core/FactoryIntf.h"

void RegisterCartwallClasses(IFactory& iFactory)
{
    iFactory.RegisterClass(IInstanceFormAdapter::IID,
        Ref<IFactoryClass>(CreateFormAdapter(TCartwallForm::Class()).get()), 0);
}
