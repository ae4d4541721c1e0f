/*
 * Lets scripts reach the console remotes. OnCreate adds the imports that declare the types and
 * interfaces, and OnCompile then adds two lookup functions whose declarations name those
 * interfaces. Both functions go through FindRemote, which asks the instance's remote controller
 * and wraps the result as a script value.
 */
#include "scripting/ConsoleRemoteScriptPlugin.h"

#include "scripting/PSImport_ConsoleRemotes.h"
#include "scripting/intf/ScriptIntf.h"
#include "scripting/ScriptSlotTable.h"

#include "remotes/HalveroIntf.h"
#include "remotes/LumetraIntf.h"

#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/InstanceObject.h"

using pascalscript::TValue;
using pascalscript::TValues;

namespace {

// The iIndex-th remote of the controller that offers iIID, as the script sees it.
TValue FindRemote(
    const Ref<IInstanceData>& iInstance, const TGUID& iIID, const char* iName, const TValue& iIndex)
{
    // The index conversion and the wrapping are inside the try as well, so their failures reach
    // the script with the same prefix as a failed lookup.
    try {
        const Ref<IRemoteController> controller
            = iInstance ? iInstance->GetRemoteController() : Ref<IRemoteController>();
        // Covers both a null instance and an instance without a controller.
        if (!controller)
            throw Exception(QStringLiteral("No remote controller"));
        const Ref<IInterface> remote = controller->FindItemByGUID(
            iIID, static_cast<std::int32_t>(scriptvalues::Int(iIndex)));
        return scripttables::Value(iIID, iName, remote.get());
    } catch (const std::exception& e) {
        // The program's own exceptions carry a QString message; any other standard exception has
        // just what(), read here as UTF-8.
        const auto* own = dynamic_cast<const Exception*>(&e);
        throw Exception(QStringLiteral("Unable to locate remote: %1")
                            .arg(own ? own->Message() : QString::fromUtf8(e.what())));
    }
}

} // namespace

const TClassInfo& TConsoleRemoteScriptPlugin::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TConsoleRemoteScriptPlugin, TBaseScriptPlugin>(
        "TConsoleRemoteScriptPlugin");
    return sInfo;
}

void TConsoleRemoteScriptPlugin::OnCreate(IScript& iScript)
{
    // For each family the types go in before the interfaces that use them.
    iScript.AddPSPlugin(std::make_unique<TPSImport_LumetraTypes>());
    iScript.AddPSPlugin(std::make_unique<TPSImport_LumetraInterfaces>());
    iScript.AddPSPlugin(std::make_unique<TPSImport_HalveroTypes>());
    iScript.AddPSPlugin(std::make_unique<TPSImport_HalveroInterfaces>());
}

void TConsoleRemoteScriptPlugin::OnCompile(IScript& iScript)
{
    // The functions capture this reference by value and not the plugin, so they do not depend on
    // the plugin's lifetime.
    const Ref<IInstanceData> instance = fInstance;
    iScript.AddMethod(this,
        QStringLiteral("function LumetraRemote(iIndex: integer): ILumetraRemote;"),
        [instance](TValues& a) {
            return FindRemote(instance, ILumetraRemote::IID, "ILumetraRemote", a[0]);
        });
    iScript.AddMethod(this,
        QStringLiteral("function HalveroRemote(iIndex: integer): IHalveroRemote;"),
        [instance](TValues& a) {
            return FindRemote(instance, IHalveroRemote::IID, "IHalveroRemote", a[0]);
        });
}

void RegisterConsoleRemoteScriptClasses(IFactory& iFactory)
{
    iFactory.RegisterClass(IScriptPlugin::IID,
        TInstanceObject::CreateAdapter(TConsoleRemoteScriptPlugin::ClassInfo()), 0);
}
