/*
 * Registers the framework's own window classes with the factory it is handed: a table supplies the
 * configuration forms, and the helper window follows through a call of its own.
 */
#include "gui/framework/CoreGUIClasses.h"

#include "gui/framework/BaseActionConfigForm.h"
#include "gui/framework/ConfigFormAdapter.h"
#include "gui/framework/BaseHelperWindowForm.h"
#include "gui/framework/RemoteControlConsoleForm.h"

#include "core/FactoryIntf.h"

namespace {

struct TConfigFormRegistration {
    // An accessor instead of the class itself, so building the table calls nothing;
    // RegisterCoreGUIClasses calls it.
    const TConfigFormClass& (*Class)();
    std::int32_t Priority;
};

// Configuration forms of single objects (kind IConfigFormAdapter).
const TConfigFormRegistration kConfigForms[] = {
    { &TBaseActionConfigForm::Class, 0 },
};

} // namespace

void RegisterCoreGUIClasses(IFactory& iFactory)
{
    for (const TConfigFormRegistration& form : kConfigForms)
        iFactory.RegisterClass(IConfigFormAdapter::IID,
            Ref<IFactoryClass>(new TConfigFormAdapter(form.Class())), form.Priority);
    iFactory.RegisterClass(kHelperWindowKind,
        Ref<IFactoryClass>(CreateHelperFormAdapter(TRemoteControlConsoleForm::HelperClass()).get()),
        0);
}
