/*
 * Announces the logging forms and the logging page to the factory. Each class descriptor is
 * wrapped in an adapter object, and the adapter is registered under the interface for its kind,
 * form or page. The descriptors themselves are created on the way, by the first call to each
 * Class().
 */
#include "gui/config/logging/LoggingConfigClasses.h"

#include "gui/config/logging/BaseLogInterfaceConfigForm.h"
#include "gui/config/logging/BaseStreamingLogInterfaceConfigForm.h"
#include "gui/config/logging/DatabaseLogInterfaceConfigForm.h"
#include "gui/config/logging/EmailLogInterfaceConfigForm.h"
#include "gui/config/logging/EmailSystemLogInterfaceConfigForm.h"
#include "gui/config/logging/FileLogInterfaceConfigForm.h"
#include "gui/config/logging/FileSystemLogInterfaceConfigForm.h"
#include "gui/config/logging/HTTPLogInterfaceConfigForm.h"
#include "gui/config/logging/Icecast2LogInterfaceConfigForm.h"
#include "gui/config/logging/LogInterfacesConfigPageForm.h"
#include "gui/config/logging/Radioplayer2LogInterfaceConfigForm.h"
#include "gui/config/logging/RadioplayerLogInterfaceConfigForm.h"
#include "gui/config/logging/TuneInLogInterfaceConfigForm.h"
#include "gui/config/logging/XMLLogInterfaceConfigForm.h"

#include "gui/framework/ConfigFormAdapter.h"
#include "gui/framework/ConfigPageFormAdapter.h"

#include "core/FactoryIntf.h"

void RegisterLoggingConfigClasses(IFactory& iFactory)
{
    // A new form has to be added here, or the factory gets no adapter for it from this function.
    // The pointers refer to function-local statics and so outlive the loop. The shared base forms
    // are entered too, beside the forms for concrete outputs.
    for (const TConfigFormClass* form :
        { &TBaseLogInterfaceConfigForm::Class(), &THTTPLogInterfaceConfigForm::Class(),
            &TTuneInLogInterfaceConfigForm::Class(), &TRadioplayerLogInterfaceConfigForm::Class(),
            &TRadioplayer2LogInterfaceConfigForm::Class(),
            &TBaseFileLogInterfaceConfigForm::Class(), &TFileLogInterfaceConfigForm::Class(),
            &TXMLLogInterfaceConfigForm::Class(), &TDatabaseLogInterfaceConfigForm::Class(),
            &TEmailLogInterfaceConfigForm::Class(), &TBaseStreamingLogInterfaceConfigForm::Class(),
            &TIcecast2LogInterfaceConfigForm::Class(), &TBaseSystemLogInterfaceConfigForm::Class(),
            &TFileSystemLogInterfaceConfigForm::Class(),
            &TEmailSystemLogInterfaceConfigForm::Class() })
        iFactory.RegisterClass(
            IConfigFormAdapter::IID, Ref<IFactoryClass>(new TConfigFormAdapter(*form)), 0);
    // Forms are all registered with priority 0, while the page brings the priority stored in its
    // own descriptor.
    const TConfigPageClass& page = TLogInterfacesConfigPageForm::Class();
    iFactory.RegisterClass(IConfigPageAdapter::IID,
        Ref<IFactoryClass>(new TConfigPageFormAdapter(page)), page.Form.Priority);
}
