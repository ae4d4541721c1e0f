#include "gui/cartwall/CartwallClasses.h"

#include "gui/cartwall/AudioCartwallItemConfigForm.h"
#include "gui/cartwall/CartwallForm.h"
#include "gui/cartwall/CartwallFavoritesConfigPageForm.h"
#include "gui/cartwall/CartwallGeneralConfigPageForm.h"
#include "gui/cartwall/CartwallOptionsConfigPageForm.h"
#include "gui/cartwall/CartwallTriggerConfigForm.h"

#include "gui/framework/ConfigFormAdapter.h"
#include "gui/framework/ConfigPageFormAdapter.h"

#include "core/FactoryIntf.h"

void RegisterCartwallClasses(IFactory& iFactory)
{
    iFactory.RegisterClass(IInstanceFormAdapter::IID,
        Ref<IFactoryClass>(CreateFormAdapter(TCartwallForm::Class()).get()), 0);
}

void RegisterCartwallModuleClasses(IFactory& iFactory)
{
    for (const TConfigFormClass* form : { &TCartwallTriggerConfigForm::Class(),
             &TBaseCartwallItemConfigForm::Class(), &TAudioCartwallItemConfigForm::Class() })
        iFactory.RegisterClass(
            IConfigFormAdapter::IID, Ref<IFactoryClass>(new TConfigFormAdapter(*form)), 0);
    for (const TConfigPageClass* page : { &TCartwallGeneralConfigPageForm::Class(),
             &TCartwallOptionsConfigPageForm::Class(), &TCartwallFavoritesConfigPageForm::Class() })
        iFactory.RegisterClass(IConfigPageAdapter::IID,
            Ref<IFactoryClass>(new TConfigPageFormAdapter(*page)), page->Form.Priority);
}
