/*
 * Gives scripts the core remotes and direct access to I/O ports. OnCreate adds the type and
 * interface imports, and OnCompile adds the functions that return them. The two remote functions
 * search the instance's remote controller through FindRemote, while IOPort makes a new port object
 * and needs no controller.
 */
#include "scripting/CoreRemoteScriptPlugin.h"

#include "scripting/PSImport_CoreRemoteInterfaces.h"
#include "scripting/PSImport_CoreRemoteTypes.h"
#include "scripting/intf/ScriptValues.h"

#include "remotes/CoreRemoteIntf.h"
#include "remotes/IOPort.h"
#include "remotes/K8055RemoteIntf.h"

#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/InstanceObject.h"
#include "core/ListIntf.h"
#include "core/Translate.h"

#include <memory>

using pascalscript::TValue;
using pascalscript::TValues;

namespace {

// The iIndex-th remote of the controller that offers T.
template <class T> Ref<T> FindRemote(const Ref<IInstanceData>& iInstance, std::int32_t iIndex)
{
    // Both the missing controller and a failed search are raised again with the translated prefix;
    // exceptions not derived from Exception pass through unchanged.
    try {
        // The controller is searched through its list interface, so a null instance, a null
        // controller and one that is no list all end in the same error.
        const Ref<IBaseList> remotes = Supports<IBaseList>(
            iInstance ? iInstance->GetRemoteController() : Ref<IRemoteController>());
        if (!remotes)
            throw Exception(QStringLiteral("No remote controller"));
        // The index counts among the remotes offering T, not among all remotes.
        return Supports<T>(remotes->FindItemByGUID(T::IID, iIndex));
    } catch (const Exception& e) {
        throw Exception(_("Unable to locate remote: %1").arg(e.Message()));
    }
}

} // namespace

const TClassInfo& TCoreRemoteScriptPlugin::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TCoreRemoteScriptPlugin, TBaseScriptPlugin>("TCoreRemoteScriptPlugin");
    return sInfo;
}

TCoreRemoteScriptPlugin::TCoreRemoteScriptPlugin(const Ref<IInstanceData>& iInstance)
    : TBaseScriptPlugin(iInstance)
{
}

void TCoreRemoteScriptPlugin::OnCreate(IScript& iScript)
{
    // Types go in before the interfaces that build on them.
    iScript.AddPSPlugin(std::make_unique<TPSImport_CoreRemoteTypes>());
    iScript.AddPSPlugin(std::make_unique<TPSImport_CoreRemoteInterfaces>());
}

void TCoreRemoteScriptPlugin::OnCompile(IScript& iScript)
{
    // Held by value in the two functions below, so they need no pointer to the plugin.
    const Ref<IInstanceData> instance = fInstance;
    iScript.AddMethod(this, QStringLiteral("function K8055Remote(iIndex: integer): IK8055Remote;"),
        [instance](TValues& a) {
            return coreremotescript::K8055RemoteValue(FindRemote<IK8055Remote>(
                instance, static_cast<std::int32_t>(scriptvalues::Int(a[0]))));
        });
    iScript.AddMethod(this,
        QStringLiteral("function IOWarriorRemote(iIndex: integer): IIOWarriorRemote;"),
        [instance](TValues& a) {
            return coreremotescript::IOWarriorRemoteValue(FindRemote<IIOWarriorRemote>(
                instance, static_cast<std::int32_t>(scriptvalues::Int(a[0]))));
        });
    iScript.AddMethod(
        this, QStringLiteral("function IOPort(iPort: word): IIOPort;"), [](TValues& a) {
            // Keeps the low 16 bits, the range of a script word: 65537 becomes port 1 and -1
            // becomes 65535.
            const auto port = static_cast<std::uint16_t>(scriptvalues::Int(a[0]) & 0xFFFF);
            // Each call makes its own port object, even for the same port number.
            return coreremotescript::IOPortValue(Ref<IIOPort>(new TIOPort(port)));
        });
}

void RegisterCoreRemoteScriptClasses(IFactory& iFactory)
{
    // Registered under the common plugin interface, through an adapter built from the class
    // information.
    iFactory.RegisterClass(IScriptPlugin::IID,
        TInstanceObject::CreateAdapter(TCoreRemoteScriptPlugin::ClassInfo()), 0);
}
