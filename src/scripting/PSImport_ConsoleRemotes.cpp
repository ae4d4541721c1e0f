#include "scripting/PSImport_ConsoleRemotes.h"

#include "scripting/QuorvaneScriptTables.h"
#include "scripting/ScriptSlotTable.h"

#include "remotes/HalveroIntf.h"
#include "remotes/LumetraIntf.h"

template <>
struct TScriptConv<TLumetraModelConfig>
    : TScriptRecord<TLumetraModelConfig, &TLumetraModelConfig::ModuleCount,
          &TLumetraModelConfig::USBModuleCount, &TLumetraModelConfig::USBModuleOffset,
          &TLumetraModelConfig::ButtonRows, &TLumetraModelConfig::Switches> {
};

namespace {

// "( lucNone, lucRed, lucGreen )" from the enumeration's own names.
template <class T> void Enumeration(TScriptRegistrar& ioRegistrar)
{
    const TEnumTypeInfo& info = EnumTypeInfo<T>();
    const QByteArray declaration = ("( " + info.Names.join(QStringLiteral(", ")) + " )").toLatin1();
    const QByteArray name = info.TypeName.toLatin1();
    ioRegistrar.Type(name.constData(), declaration.constData());
}

const TScriptSlotTable<ILumetraRemote>& LumetraRemote()
{
    static const auto sTable = [] {
        using S = ILumetraRemote;
        TScriptSlotTable<S> t("ILumetraRemote", "IRemote", S::IID);
        t.Inherit(quorvanetables::Remote());
        t.Bind<&S::GetModelConfig>("Function GetModelConfig : TLumetraModelConfig")
            .Method(NoNativeMethod("GetConfigData"), {})
            .Method(NoNativeMethod("SetConfigData"), {})
            .Bind<&S::SetLED>("Procedure SetLED( iNumber : integer; iColor : TLumetraColor)")
            .Bind<&S::SetLEDBlink>("Procedure SetLEDBlink( iNumber : integer; iOnColor, "
                                   "iOffColor : TLumetraColor; iSpeed : TLumetraBlinkSpeed)")
            .Bind<&S::RemoteOn>("Function RemoteOn( iModule : TLumetraModuleType; iAction : "
                                "TLumetraAction) : integer")
            .Bind<&S::RemoteCue>("Function RemoteCue( iCueType : TLumetraCueType; iAction : "
                                 "TLumetraAction) : integer")
            .Bind<&S::RemoteCueReset>("Function RemoteCueReset : integer")
            .Bind<&S::RemoteAutoCueAnnouncer>(
                "Function RemoteAutoCueAnnouncer( iAction : TLumetraAction) : integer")
            .Bind<&S::RemoteAutoCueCRM>(
                "Function RemoteAutoCueCRM( iAction : TLumetraAction) : integer")
            .Bind<&S::RemoteNonStop>("Function RemoteNonStop( iAction : TLumetraAction) : integer")
            .Bind<&S::RemoteComm>("Function RemoteComm( iModule : TLumetraModuleType; iAction : "
                                  "TLumetraAction) : integer")
            .Bind<&S::RemoteCough>("Function RemoteCough( iModule : TLumetraModuleType; iAction "
                                   ": TLumetraAction) : integer")
            .Bind<&S::RemoteVT>("Function RemoteVT( iModule : TLumetraModuleType; iAction : "
                                "TLumetraAction) : integer");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<IHalveroRemote>& HalveroRemote()
{
    static const auto sTable = [] {
        using S = IHalveroRemote;
        TScriptSlotTable<S> t("IHalveroRemote", "IRemote", S::IID);
        t.Inherit(quorvanetables::Remote());
        t.Method(NoNativeMethod("GetConfigData"), {})
            .Method(NoNativeMethod("SetConfigData"), {})
            .Bind<&S::SetLED>("Procedure SetLED( iNumber : integer; iColor : THalveroColor)")
            .Bind<&S::SetLEDBlink>("Procedure SetLEDBlink( iNumber : integer; iOnColor, "
                                   "iOffColor : THalveroColor; iSpeed : THalveroBlinkSpeed)");
        return t;
    }();
    return sTable;
}

} // namespace

void TPSImport_LumetraTypes::CompileImport(TScriptRegistrar& ioRegistrar) const
{
    Enumeration<TLumetraColor>(ioRegistrar);
    Enumeration<TLumetraBlinkSpeed>(ioRegistrar);
    Enumeration<TLumetraSwitch>(ioRegistrar);
    ioRegistrar.Type("TLumetraSwitches", "set of TLumetraSwitch");
    Enumeration<TLumetraModuleType>(ioRegistrar);
    Enumeration<TLumetraCueType>(ioRegistrar);
    Enumeration<TLumetraAction>(ioRegistrar);
    Enumeration<TLumetraPlayerOption>(ioRegistrar);
    ioRegistrar.Type("TLumetraPlayerOptions", "set of TLumetraPlayerOption");
    Enumeration<TLumetraCartwallButtons>(ioRegistrar);
    Enumeration<TLumetraModuleCommand>(ioRegistrar);
    ioRegistrar.Type("TLumetraModelConfig",
        "record ModuleCount : integer; USBModuleCount : integer; USBModuleOffset : integer; "
        "ButtonRows : integer; Switches : TLumetraSwitches; end");
    // The set constants as the scripts have always known them.
    ioRegistrar.Constant("DefaultLumetraPlayerOptions", "LongInt", 1);
    ioRegistrar.Constant("TLumetraPlayerStates", "LongInt", 15);
    ioRegistrar.Constant("LumetraSwitches", "LongInt", 31);
    ioRegistrar.Constant("MirapostelSwitches", "LongInt", 31);
}

void TPSImport_LumetraInterfaces::CompileImport(TScriptRegistrar& ioRegistrar) const
{
    LumetraRemote().Register(ioRegistrar);
}

void TPSImport_HalveroTypes::CompileImport(TScriptRegistrar& ioRegistrar) const
{
    for (int n = 1; n <= HalveroLEDCount; ++n)
        ioRegistrar.Constant(
            QStringLiteral("HALVERO_SW_LED_%1").arg(n).toLatin1().constData(), "LongInt", n);
    ioRegistrar.Constant("HALVERO_SW_ENCODER", "LongInt", 25);
    ioRegistrar.Constant("HALVERO_SW_NONSTOP", "LongInt", 26);
    for (int c = 1; c <= HalveroUSBChannelCount; ++c) {
        const int first = HalveroFirstChannelSignal + 3 * (c - 1);
        int part = 0;
        for (const char* name : { "FADERSTART", "ON", "CUE" })
            ioRegistrar.Constant(QStringLiteral("HALVERO_SW_USB%1_%2")
                                     .arg(c)
                                     .arg(QLatin1String(name))
                                     .toLatin1()
                                     .constData(),
                "LongInt", first + part++);
    }
    ioRegistrar.Constant("HALVERO_SW_ENCODER_TURN", "LongInt", HalveroEncoderTurnSignal);
    ioRegistrar.Constant("HALVERO_LED_ALL", "LongWord", HalveroAllLEDs);
    ioRegistrar.Constant("HALVERO_SW_MIN", "LongInt", 1);
    ioRegistrar.Constant("HALVERO_SW_MAX", "LongInt", HalveroSignalCount);
    Enumeration<THalveroColor>(ioRegistrar);
    Enumeration<THalveroBlinkSpeed>(ioRegistrar);
    // The desk's player options and layouts are the consoles' (it knows the first two
    // options), so their value names mean one thing in every script.
    ioRegistrar.Type("THalveroPlayerOption", "TLumetraPlayerOption");
    ioRegistrar.Type("THalveroCartwallButtons", "TLumetraCartwallButtons");
    ioRegistrar.Type("THalveroPlayerOptions", "TLumetraPlayerOptions");
    ioRegistrar.Constant("DefaultHalveroPlayerOptions", "LongInt", 1);
    ioRegistrar.Constant("THalveroPlayerStates", "LongInt", 15);
}

void TPSImport_HalveroInterfaces::CompileImport(TScriptRegistrar& ioRegistrar) const
{
    HalveroRemote().Register(ioRegistrar);
}
