/*
 * Adds the audio engine's script imports when a script is created, and has nothing to do at
 * compile time or at the end.
 */
#include "scripting/BassAudioScriptPlugin.h"

#include "scripting/PSImport_BassInterfaces.h"
#include "scripting/PSImport_BassTypes.h"
#include "scripting/intf/ScriptIntf.h"

const TClassInfo& TBassAudioScriptPlugin::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TBassAudioScriptPlugin, TBaseScriptPlugin>("TBassAudioScriptPlugin");
    return sInfo;
}

void TBassAudioScriptPlugin::OnCreate(IScript& iScript)
{
    // The types first: the interfaces' methods name them.
    iScript.AddPSPlugin(std::make_unique<TPSImport_BassTypes>());
    iScript.AddPSPlugin(std::make_unique<TPSImport_BassInterfaces>());
}

// No functions of its own to add: the imports from OnCreate are the whole contribution.
void TBassAudioScriptPlugin::OnCompile(IScript&) { }

void TBassAudioScriptPlugin::Finalize() { }
