#include "gui/config/logging/LoggingConfigClasses.h"

#include "gui/config/logging/BaseLogInterfaceConfigForm.h"
#include "gui/config/logging/HTTPLogInterfaceConfigForm.h"
#include "gui/config/logging/Radioplayer2LogInterfaceConfigForm.h"
#include "gui/config/logging/RadioplayerLogInterfaceConfigForm.h"
#include "gui/config/logging/TuneInLogInterfaceConfigForm.h"

#include "gui/framework/ConfigFormAdapter.h"

#include "core/FactoryIntf.h"

void RegisterLoggingConfigClasses(IFactory& iFactory)
{
    for (const TConfigFormClass* form :
        { &TBaseLogInterfaceConfigForm::Class(), &THTTPLogInterfaceConfigForm::Class(),
            &TTuneInLogInterfaceConfigForm::Class(), &TRadioplayerLogInterfaceConfigForm::Class(),
            &TRadioplayer2LogInterfaceConfigForm::Class() })
        iFactory.RegisterClass(
            IConfigFormAdapter::IID, Ref<IFactoryClass>(new TConfigFormAdapter(*form)), 0);
}
