#include "scripting/QuorvaneNotificationScript.h"

#include "scripting/CoreNotificationScriptPlugin.h"
#include "scripting/PSImport_RESTTypes.h"

#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/InstanceObject.h"
#include "core/StringsIntf.h"
#include "playlist/intf/PlaylistListIntf.h"

TQuorvaneNotificationScript::TQuorvaneNotificationScript(
    const Ref<IInstanceData>& iInstance, TMessageHandle iMessageHandle)
    : TQuorvaneScript(iInstance, Ref<IPlaylist>())
    , fMessageHandle(iMessageHandle)
    , fSubscribedMessages(CreateStrings())
    , fExistingCachedMethods(CreateStrings())
{
    auto add = [this](const Ref<INotificationScriptPlugin>& iPlugin) {
        iPlugin->SubscribeToMessages(fSubscribedMessages);
        fNotificationScriptPlugins.append(iPlugin);
    };
    // The records of the REST hooks, which only background scripts have.
    AddPSPlugin(std::make_unique<TPSImport_RESTTypes>());
    try {
        add(Ref<INotificationScriptPlugin>(
            NewObject<TCoreNotificationScriptPlugin>(iInstance, iMessageHandle)));
        if (Ref<IFactory> factory = iInstance ? iInstance->GetFactory() : Ref<IFactory>())
            for (const auto& pluginClass : factory->GetClasses(INotificationScriptPlugin::IID))
                if (Ref<INotificationScriptPlugin> plugin
                    = Supports<INotificationScriptPlugin>(pluginClass->CreateInstance(iInstance)))
                    add(plugin);
    } catch (...) {
        FinalizePlugins();
        throw;
    }
}

TQuorvaneNotificationScript::~TQuorvaneNotificationScript()
{
    fNotificationScriptPlugins.clear();
}

void TQuorvaneNotificationScript::DeclareFunctions()
{
    TQuorvaneScript::DeclareFunctions();
    for (const auto& plugin : fNotificationScriptPlugins)
        plugin->OnCompile(*this);
}

void TQuorvaneNotificationScript::Compile()
{
    TQuorvaneScript::Compile();
    fExistingCachedMethods->Clear();
    for (const auto& plugin : fNotificationScriptPlugins) {
        plugin->AfterCompile(*this);
        plugin->GetCachedMethodNames(fExistingCachedMethods);
    }
}

void TQuorvaneNotificationScript::ProcessMessage(const Ref<IBaseMessage>& iMessage)
{
    for (const auto& plugin : fNotificationScriptPlugins)
        plugin->ProcessMessage(iMessage);
}
