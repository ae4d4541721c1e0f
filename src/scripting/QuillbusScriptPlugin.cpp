#include "scripting/QuillbusScriptPlugin.h"

#include "scripting/PSImport_QuillbusInterfaces.h"
#include "scripting/PSImport_QuillbusTypes.h"
#include "scripting/intf/ScriptValues.h"

#include "remotes/QuillbusIntf.h"

#include "app/RemoteControllerIntf.h"
#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/InstanceObject.h"
#include "core/Translate.h"

#include <memory>

const TClassInfo& TQuillbusScriptPlugin::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TQuillbusScriptPlugin, TBaseScriptPlugin>("TQuillbusScriptPlugin");
    return sInfo;
}

TQuillbusScriptPlugin::TQuillbusScriptPlugin(const Ref<IInstanceData>& iInstance)
    : TBaseScriptPlugin(iInstance)
{
}

void TQuillbusScriptPlugin::OnCreate(IScript& iScript)
{
    iScript.AddPSPlugin(std::make_unique<TPSImport_QuillbusTypes>());
    iScript.AddPSPlugin(std::make_unique<TPSImport_QuillbusInterfaces>());
}

void TQuillbusScriptPlugin::OnCompile(IScript& iScript)
{
    const Ref<IInstanceData> instance = fInstance;
    iScript.AddMethod(this,
        QStringLiteral("function QuillbusRemote(iIndex: integer): IQuillbusRemote;"),
        [instance](pascalscript::TValues& a) {
            try {
                const Ref<IRemoteController> controller
                    = instance ? instance->GetRemoteController() : Ref<IRemoteController>();
                if (!controller)
                    throw Exception(QStringLiteral("No remote controller"));
                const Ref<IQuillbusRemote> remote
                    = Supports<IQuillbusRemote>(controller->FindItemByGUID(
                        IQuillbusRemote::IID, static_cast<std::int32_t>(scriptvalues::Int(a[0]))));
                if (!remote)
                    throw Exception(QStringLiteral("No such item"));
                return quillbusscript::RemoteValue(remote);
            } catch (const std::exception& e) {
                throw Exception(_("Unable to locate remote: %1").arg(QString::fromUtf8(e.what())));
            }
        });
}

void RegisterQuillbusScriptClasses(IFactory& iFactory)
{
    iFactory.RegisterClass(
        IScriptPlugin::IID, TInstanceObject::CreateAdapter(TQuillbusScriptPlugin::ClassInfo()), 0);
}
