#include "scripting/CoreScriptPlugin.h"

#include "scripting/PSImport_ExportInterfaces.h"
#include "scripting/PSImport_PersistentStorageInterface.h"
#include "scripting/PSImport_QuorvaneTypes.h"
#include "scripting/PSImport_SimpleSQLInterface.h"
#include "scripting/PSImport_SimpleXMLInterface.h"
#include "scripting/PSImport_StandardTypes.h"

const TClassInfo& TCoreScriptPlugin::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TCoreScriptPlugin, TBaseScriptPlugin>("TCoreScriptPlugin");
    return sInfo;
}

void TCoreScriptPlugin::OnCreate(IScript& iScript)
{
    iScript.AddPSPlugin(std::make_unique<TPSImport_StandardTypes>());
    iScript.AddPSPlugin(std::make_unique<TPSImport_ExportInterfaces>());
    iScript.AddPSPlugin(std::make_unique<TPSImport_SimpleXMLInterface>());
    iScript.AddPSPlugin(std::make_unique<TPSImport_SimpleSQLInterface>());
    iScript.AddPSPlugin(std::make_unique<TPSImport_PersistentStorageInterface>());
    iScript.AddPSPlugin(std::make_unique<TPSImport_QuorvaneTypes>());
}
