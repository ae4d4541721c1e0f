#include "gui/framework/CoreGUIClasses.h"

#include "gui/framework/BaseActionConfigForm.h"
#include "gui/framework/ConfigFormAdapter.h"
#include "gui/framework/HelperWindowIntf.h"
#include "gui/framework/RemoteControlConsoleForm.h"

#include "core/FactoryIntf.h"

namespace {

struct TConfigFormRegistration {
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
    iFactory.RegisterClass(IHelperWindow::IID,
        Ref<IFactoryClass>(CreateFormAdapter(TRemoteControlConsoleForm::Class()).get()), 0);
}
