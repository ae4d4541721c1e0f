/*
 * Makes the encoder reachable from scripts in two steps: the type and interface bindings are
 * attached when a script is created, and the function Encoder is added when it is compiled.
 * Encoder looks the module up anew at each call, so nothing about the encoder is kept between
 * calls. The registration at the end gives the factory both plugin classes, each under its own
 * plugin kind.
 */
#include "scripting/EncoderScriptPlugin.h"

#include "scripting/EncoderNotificationScriptPlugin.h"
#include "scripting/PSImport_EncoderInterfaces.h"
#include "scripting/PSImport_EncoderTypes.h"

#include "encoder/EncoderIntf.h"
#include "encoder/EncoderModuleIntf.h"

#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/InstanceObject.h"
#include "core/ModuleListIntf.h"

#include <memory>

const TClassInfo& TEncoderScriptPlugin::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TEncoderScriptPlugin, TBaseScriptPlugin>("TEncoderScriptPlugin");
    return sInfo;
}

TEncoderScriptPlugin::TEncoderScriptPlugin(const Ref<IInstanceData>& iInstance)
    : TBaseScriptPlugin(iInstance)
{
}

void TEncoderScriptPlugin::OnCreate(IScript& iScript)
{
    iScript.AddPSPlugin(std::make_unique<TPSImport_EncoderTypes>());
    iScript.AddPSPlugin(std::make_unique<TPSImport_EncoderInterfaces>());
}

void TEncoderScriptPlugin::OnCompile(IScript& iScript)
{
    // The lambda captures this local reference, so it does not reach through the plugin's field
    // when the script calls it later.
    const Ref<IInstanceData> instance = fInstance;
    iScript.AddMethod(this, QStringLiteral("function Encoder: IBassStreamingEncoder;"),
        [instance](pascalscript::TValues&) {
            // A null instance, a null module list and a failed lookup all lead to a null module,
            // and so to the one exception below.
            const Ref<IModuleList> modules = instance ? instance->GetModules() : Ref<IModuleList>();
            const Ref<IEncoderModule> module = Supports<IEncoderModule>(
                modules ? modules->Find(IEncoderModule::IID, false) : Ref<IModule>());
            if (!module)
                throw Exception(QStringLiteral("BassStreaming module not found."));
            return encoderscript::EncoderValue(
                Supports<IBassStreamingEncoder>(module->GetStreamingEncoder()));
        });
}

void RegisterEncoderScriptClasses(IFactory& iFactory)
{
    iFactory.RegisterClass(
        IScriptPlugin::IID, TInstanceObject::CreateAdapter(TEncoderScriptPlugin::ClassInfo()), 0);
    iFactory.RegisterClass(INotificationScriptPlugin::IID,
        TInstanceObject::CreateAdapter(TEncoderNotificationScriptPlugin::ClassInfo()), 0);
}
