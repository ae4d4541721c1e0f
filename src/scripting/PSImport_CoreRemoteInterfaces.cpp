#include "scripting/PSImport_CoreRemoteInterfaces.h"

#include "scripting/QuorvaneScriptTables.h"
#include "scripting/ScriptSlotTable.h"

#include "remotes/CoreRemoteIntf.h"
#include "remotes/JoystickRemoteIntf.h"
#include "remotes/K8055RemoteIntf.h"

namespace {

const TScriptSlotTable<IJoystickRemote>& JoystickRemote()
{
    static const auto sTable = [] {
        using S = IJoystickRemote;
        TScriptSlotTable<S> t("IJoystickRemote", "IUNKNOWN", S::IID);
        t.Bind<&S::GetGUID>("Function GetGUID : string");
        t.Bind<&S::SetGUID>("Procedure SetGUID( const iValue : string)");
        t.Missing("GetConfigData");
        t.Missing("SetConfigData");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<IHIDRemote>& HIDRemote()
{
    static const auto sTable = [] {
        using S = IHIDRemote;
        TScriptSlotTable<S> t("IHIDRemote", "IRemote", S::IID);
        t.Inherit(quorvanetables::Remote());
        t.Bind<&S::GetVendorID>("Function GetVendorID : integer");
        t.Bind<&S::SetVendorID>("Procedure SetVendorID( iValue : integer)");
        t.Bind<&S::GetProductID>("Function GetProductID : integer");
        t.Bind<&S::SetProductID>("Procedure SetProductID( iValue : integer)");
        t.Bind<&S::GetSerial>("Function GetSerial : string");
        t.Bind<&S::SetSerial>("Procedure SetSerial( const iValue : string)");
        t.Bind<&S::GetPath>("Function GetPath : string");
        t.Bind<&S::SetPath>("Procedure SetPath( const iValue : string)");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<IIOWarriorRemote>& IOWarriorRemote()
{
    static const auto sTable = [] {
        using S = IIOWarriorRemote;
        TScriptSlotTable<S> t("IIOWarriorRemote", "IHIDRemote", S::IID);
        t.Inherit(HIDRemote());
        // The command table's slots.
        t.Method("Procedure FilteredMethod_216395D6BE7109DAF2E48F231BE4BE64", nullptr);
        t.Method("Procedure FilteredMethod_EA4DB6747086E2800DCA778A2F0AC60B", nullptr);
        t.Bind<&S::GetPort>("Function GetPort( iPort : integer) : boolean");
        t.Bind<&S::SetPort>("Procedure SetPort( iPort : integer; iValue : boolean)");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<IK8055Remote>& K8055Remote()
{
    static const auto sTable = [] {
        using S = IK8055Remote;
        TScriptSlotTable<S> t("IK8055Remote", "IRemote", S::IID);
        t.Inherit(quorvanetables::Remote());
        t.Missing("GetConfigData");
        t.Missing("SetConfigData");
        t.Bind<&S::ClearDigitalChannel>("Procedure ClearDigitalChannel( Channel : integer)");
        t.Bind<&S::ClearAllDigital>("Procedure ClearAllDigital");
        t.Bind<&S::SetDigitalChannel>("Procedure SetDigitalChannel( Channel : integer)");
        t.Bind<&S::OutputAnalogChannel>("Procedure OutputAnalogChannel( Channel, Value : integer)");
        t.Bind<&S::ReadDigitalChannel>("Function ReadDigitalChannel( Channel : integer) : boolean");
        t.Bind<&S::ReadAllDigital>("Function ReadAllDigital : integer");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<IIOPort>& IOPort()
{
    static const auto sTable = [] {
        using S = IIOPort;
        TScriptSlotTable<S> t("IIOPort", "IUNKNOWN", S::IID);
        t.Bind<&S::Read>("Function Read : byte");
        t.Bind<&S::Write>("Procedure Write( iValue : byte)");
        t.Bind<&S::WriteAND>("Procedure WriteAND( iValue : byte)");
        t.Bind<&S::WriteOR>("Procedure WriteOR( iValue : byte)");
        t.Bind<&S::WriteXOR>("Procedure WriteXOR( iValue : byte)");
        return t;
    }();
    return sTable;
}

} // namespace

void TPSImport_CoreRemoteInterfaces::CompileImport(TScriptRegistrar& ioRegistrar) const
{
    JoystickRemote().Register(ioRegistrar);
    HIDRemote().Register(ioRegistrar);
    IOWarriorRemote().Register(ioRegistrar);
    K8055Remote().Register(ioRegistrar);
    IOPort().Register(ioRegistrar);
}

namespace coreremotescript {

pascalscript::TValue K8055RemoteValue(const Ref<IK8055Remote>& iRemote)
{
    return ScriptHostValue(iRemote, K8055Remote());
}

pascalscript::TValue IOWarriorRemoteValue(const Ref<IIOWarriorRemote>& iRemote)
{
    return ScriptHostValue(iRemote, IOWarriorRemote());
}

pascalscript::TValue IOPortValue(const Ref<IIOPort>& iPort)
{
    return ScriptHostValue(iPort, IOPort());
}

} // namespace coreremotescript
