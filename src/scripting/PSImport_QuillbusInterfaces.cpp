#include "scripting/PSImport_QuillbusInterfaces.h"

#include "scripting/QuorvaneScriptTables.h"

#include "remotes/QuillbusIntf.h"

namespace {

const TScriptSlotTable<IQuillbusModule>& QuillbusModule()
{
    static const auto sTable = [] {
        using S = IQuillbusModule;
        TScriptSlotTable<S> t("IQuillbusModule", "IModule", S::IID);
        t.Inherit(quorvanetables::Module());
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<IQuillbusRemote>& QuillbusRemote()
{
    static const auto sTable = [] {
        using S = IQuillbusRemote;
        TScriptSlotTable<S> t("IQuillbusRemote", "IUnknown", S::IID);
        t.Uncallable("Procedure FilteredMethod_GetConfigData");
        t.Uncallable("Procedure FilteredMethod_SetConfigData");
        t.Bind<&S::SetSensor>("Procedure SetSensor( iIndex : integer; iState : boolean)");
        return t;
    }();
    return sTable;
}

} // namespace

void TPSImport_QuillbusInterfaces::CompileImport(TScriptRegistrar& ioRegistrar) const
{
    QuillbusModule().Register(ioRegistrar);
    QuillbusRemote().Register(ioRegistrar);
}

namespace quillbusscript {

pascalscript::TValue RemoteValue(const Ref<IQuillbusRemote>& iRemote)
{
    return ScriptHostValue(iRemote, QuillbusRemote());
}

} // namespace quillbusscript
