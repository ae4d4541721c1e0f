#include "gui/config/remotes/RemoteConfigClasses.h"

#include "gui/config/remotes/BaseComPortRemoteConfigForm.h"
#include "gui/config/remotes/TandriRemoteConfigForm.h"

#include "gui/framework/ConfigFormAdapter.h"

#include "core/FactoryIntf.h"

void RegisterRemoteConfigForms(IFactory& iFactory)
{
    for (const TConfigFormClass* form : { &TBaseRemoteConfigForm::Class(),
             &TBaseComPortRemoteConfigForm::Class(), &TTandriRemoteConfigForm::Class() })
        iFactory.RegisterClass(
            IConfigFormAdapter::IID, Ref<IFactoryClass>(new TConfigFormAdapter(*form)), 0);
}
