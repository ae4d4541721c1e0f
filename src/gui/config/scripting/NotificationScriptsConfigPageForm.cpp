/*
 * Puts the scripting module's background scripts on a list page of the configuration program. The
 * page's class record carries a creation function that looks up the script list and hands it to
 * the base page; fScripts keeps a reference to that same list, so saving writes what the base page
 * was given to edit. A registration function enters the page and two object forms into the class
 * factory. The list is fetched only when the creation function runs, not at registration.
 */
#include "gui/config/scripting/NotificationScriptsConfigPageForm.h"

#include "gui/config/scripting/NotificationScriptConfigForm.h"
#include "gui/config/scripting/ScriptDatabaseConfigForm.h"
#include "gui/framework/ConfigFormAdapter.h"
#include "gui/framework/ConfigPageFormAdapter.h"

#include "scripting/intf/ScriptingModuleIntf.h"

#include "core/ConfigurationIntf.h"
#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/ModuleListIntf.h"

namespace {

const QString kScriptCategory = QStringLiteral("scripting");
const QString kScriptSectionPrefix = QStringLiteral("NotificationScript");

// Carries a null along from instance to module list to module, so a null instance, a null module
// list and a module that is not found all end in the one exception below.
Ref<IConfigObjectList> ModuleScripts(const Ref<IInstanceData>& iInstance)
{
    const Ref<IModuleList> modules = iInstance ? iInstance->GetModules() : Ref<IModuleList>();
    const Ref<IScriptingModule> module = modules
        ? Supports<IScriptingModule>(modules->Find(IScriptingModule::IID, true))
        : Ref<IScriptingModule>();
    if (!module)
        throw Exception(QStringLiteral("Module not found"));
    return module->GetNotificationScripts();
}

} // namespace

const TConfigPageClass& TNotificationScriptsConfigPageForm::Class()
{
    static const TConfigPageClass sClass = [] {
        TConfigPageClass c;
        c.Form.ID = QStringLiteral("TNotificationScriptsConfigPageForm");
        c.Form.Description = QStringLiteral("Background Scripts");
        c.Form.Priority = 110;
        c.Form.Parent = &TBaseConfigPageForm::Class().Form;
        c.Parent = &TBaseConfigPageForm::Class();
        c.ConfigPath = QStringLiteral("Background Scripts");
        // ModuleScripts is evaluated as an argument, before New is entered, so a missing module
        // throws here and no page object is made.
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance,
                       bool iRuntime) -> TBaseConfigPageForm* {
            return TBaseConfigPageForm::New<TNotificationScriptsConfigPageForm>(
                iOwner, iRuntime, iInstance, ModuleScripts(iInstance));
        };
        return c;
    }();
    return sClass;
}

TNotificationScriptsConfigPageForm::TNotificationScriptsConfigPageForm(QWidget* iOwner,
    bool iRuntime, const Ref<IInstanceData>& iInstance, const Ref<IConfigObjectList>& iList)
    : TConfigObjectListConfigPageForm(iOwner, iRuntime, iInstance, &Class(), iList)
    , fScripts(iList)
{
    setWindowTitle(QStringLiteral("Background Scripts"));
}

void TNotificationScriptsConfigPageForm::SaveSettings()
{
    // The base saves first, so GetConfig below reads the list after that step. Without an instance
    // or a configuration the write is skipped and only the base's part is done.
    TConfigObjectListConfigPageForm::SaveSettings();
    if (const Ref<IConfiguration> config = Instance() ? Instance()->GetConfig() : nullptr)
        config->WriteMultiSectionValues(
            kScriptCategory, kScriptSectionPrefix, fScripts->GetConfig());
}

void RegisterScriptingConfigClasses(IFactory& iFactory)
{
    // After the forms of the core GUI module, which the program lists first.
    iFactory.RegisterClass(IConfigFormAdapter::IID,
        Ref<IFactoryClass>(new TConfigFormAdapter(TNotificationScriptConfigForm::Class())), -1);
    iFactory.RegisterClass(IConfigFormAdapter::IID,
        Ref<IFactoryClass>(new TConfigFormAdapter(TScriptDatabaseConfigForm::Class())), -1);
    // The priority comes from the class record, so the number 110 is kept in one place for the
    // record and the factory.
    const TConfigPageClass& page = TNotificationScriptsConfigPageForm::Class();
    iFactory.RegisterClass(IConfigPageAdapter::IID,
        Ref<IFactoryClass>(new TConfigPageFormAdapter(page)), page.Form.Priority);
}
