/*
 * Exposes the audio engine's native interfaces to scripts by pairing Pascal declaration strings
 * with C++ member functions. Apart from the two marker tables, each accessor builds its slot table
 * in a function-local static on first call and returns the same object afterwards. An accessor for
 * a derived interface calls its parent's accessor while building, so parents come into being on
 * demand, whatever the order of the functions. CompileImport then hands the tables to the
 * registrar, and there the order does matter, because declarations refer to other interfaces by
 * name. DSP plugin lists take a separate path: a wrapper queries the device at call time and
 * returns the list under its stream-specific type.
 */
#include "scripting/PSImport_BassInterfaces.h"

#include "scripting/QuorvaneScriptTables.h"
#include "scripting/ScriptRecordValues.h"

#include "audio/BassASIOManagerIntf.h"
#include "audio/BassAudioModuleIntf.h"
#include "audio/BassAudioSourceIntf.h"
#include "audio/BassDSPPluginIntf.h"
#include "audio/BassFileEncoderIntf.h"
#include "audio/BassFileEncoderSettingsIntf.h"
#include "audio/BassMixerIntf.h"
#include "audio/BassNativeAudioManagerIntf.h"
#include "audio/BassPeakAnalyzerIntf.h"
#include "audio/BassPlaybackDeviceIntf.h"
#include "audio/BassRecordDeviceIntf.h"
#include "audio/BassStreamDataIntf.h"
#include "audio/BassWASAPIManagerIntf.h"
#include "audio/intf/FileDataIntf.h"
#include "audio/intf/PeakAnalyzerIntf.h"
#include "core/ConfigIntf.h"
#include "core/ProgressIndicatorIntf.h"
#include "core/StringsIntf.h"

#include <cstring>

using pascalscript::TValue;
using pascalscript::TValues;

// Maps the native parameter description to the script record TDSPParameter. The template gets
// member pointers without field names, so their order has to match the record declared in the
// BassTypes import: Name, Description, ParamType, MinValue, MaxValue, DefaultValue. Swapping
// MinValue and MaxValue here alone would still compile, since both are Variant in the script
// record, yet scripts would read them reversed. The specialization has to stand before the first
// use that would instantiate TScriptConv for this type, which is why it precedes the tables.
template <>
struct TScriptConv<TDSPParameter>
    : TScriptRecord<TDSPParameter, &TDSPParameter::Name, &TDSPParameter::Description,
          &TDSPParameter::ParamType, &TDSPParameter::MinValue, &TDSPParameter::MaxValue,
          &TDSPParameter::DefaultValue> {
};

namespace {

using namespace quorvanetables;

// Interfaces described by text alone: name, parent name, IID string and method names, with no C++
// member or parameter list behind them. A method listed here therefore gets no compile-time check
// against a native class, unlike the Bind calls below.
const TByName kBassByName[] = {
    { "IBassFileEncoderHandler", "IUpdateObject", "{C84F2A19-3B7E-4D51-9A06-E2D5B8C17F3A}",
        { "GetFilename", "GetStartTS", "GetDuration", "GetLevelInfo" } },
};

// Registers the entry of kBassByName selected by iName. The bounds come from std::begin and
// std::end, so a new row needs no count changed here, but it does need its own call in
// CompileImport with the same spelling.
void RegisterBassByName(TScriptRegistrar& ioRegistrar, const char* iName)
{
    scripttables::RegisterByName(
        ioRegistrar, std::begin(kBassByName), std::end(kBassByName), iName);
}

// Declared ahead because StreamDSPPlugins needs this table, while its definition has to follow
// BassDSPPluginList, from which it inherits.
const TScriptSlotTable<IBassStreamDSPPluginList>& BassStreamDSPPluginList();

// The DSP plugins of a device that has a chain of its own (a playback or record device),
// as the stream plugins' list.
TValue StreamDSPPlugins(IInterface* iDevice)
{
    // The device is asked at run time whether it also implements the provider interface, so
    // neither device interface has to derive from it. The Ref holds the provider for the duration
    // of the call.
    const Ref<IBassStreamDSPPluginProvider> provider
        = Supports<IBassStreamDSPPluginProvider>(iDevice);
    // A device without the provider interface raises an exception with a readable message instead
    // of giving the script an empty list.
    if (!provider)
        throw Exception(QStringLiteral("The device has no DSP plugins"));
    // The provider's result is held as the general plugin list, so a second query is needed to
    // reach the stream-specific interface that the script declaration promises.
    const Ref<IBassDSPPluginList> list = provider->GetDSPPlugins();
    // The table passed along is that of the stream list, so a script calling GetItem on the result
    // gets an IBassStreamDSPPlugin rather than the base plugin type.
    return ScriptHostValue(
        Supports<IBassStreamDSPPluginList>(list.get()), BassStreamDSPPluginList());
}

// Adapts StreamDSPPlugins to the callback shape that Method takes. The argument list is unnamed
// because GetDSPPlugins has no parameters. One template serves the provider, the playback device
// and the record device; the cast to IInterface brings these different types down to the common
// pointer that the query needs.
template <class S> TValue StreamDSPPluginsOf(S& iSelf, TValues&)
{
    return StreamDSPPlugins(static_cast<IInterface*>(&iSelf));
}

const TScriptSlotTable<IBassStreamDSPPluginProvider>& BassStreamDSPPluginProvider()
{
    // The lambda is called at once, so the table is completely filled before the const static is
    // initialised. C++ runs this initialisation once, even with concurrent first callers, and the
    // returned reference stays valid until program exit. The other static tables follow the same
    // pattern.
    static const auto sTable = [] {
        using S = IBassStreamDSPPluginProvider;
        TScriptSlotTable<S> t("IBassStreamDSPPluginProvider", "IUNKNOWN", S::IID);
        // Method takes a hand-written function where Bind would take the native member. It is
        // needed because the list must be converted to IBassStreamDSPPluginList first. Only the
        // function is stored here; the list's table is fetched when a script makes the call, so
        // building this table does not depend on it.
        t.Method("Function GetDSPPlugins : IBassStreamDSPPluginList", StreamDSPPluginsOf<S>);
        return t;
    }();
    return sTable;
}

// A marker interface: it binds no methods of its own and serves to be recognised by its type.
const TScriptSlotTable<IDeviceLocker>& DeviceLocker()
{
    return quorvanetables::MarkerTable<IDeviceLocker>("IDeviceLocker");
}

const TScriptSlotTable<IBassMixer>& BassMixer()
{
    static const auto sTable = [] {
        using S = IBassMixer;
        TScriptSlotTable<S> t("IBassMixer", "IUpdateObject", S::IID);
        // Inherit comes before the first Bind so that the parent's slots precede the new ones. The
        // parent is given twice, as text in the constructor and as a table here, and the two must
        // name the same interface. Changing one alone would leave the declared ancestry and the
        // slots in disagreement.
        t.Inherit(quorvanetables::UpdateObject());
        // Bind takes the native member as a template argument and the Pascal declaration as plain
        // text. The C++ compiler checks that the member exists, but not that the text agrees with
        // it, so a changed native signature has to be carried over by hand.
        t.Bind<&S::GetChannel>("Function GetChannel : cardinal")
            .Bind<&S::GetChannelCount>("Function GetChannelCount : integer")
            .Bind<&S::GetSamplerate>("Function GetSamplerate : integer")
            .Bind<&S::GetRegionCount>("Function GetRegionCount : integer")
            .Bind<&S::SourceAdded>("Procedure SourceAdded( iHandle : cardinal)")
            .Bind<&S::SourceRemoved>("Procedure SourceRemoved( iHandle : cardinal)");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<IBassMixerProvider>& BassMixerProvider()
{
    static const auto sTable = [] {
        using S = IBassMixerProvider;
        // With IUNKNOWN as the parent there is no table to inherit, so the slots bound below are
        // the first ones this table adds.
        TScriptSlotTable<S> t("IBassMixerProvider", "IUNKNOWN", S::IID);
        t.Bind<&S::GetMixer>("Function GetMixer : IBassMixer")
            .Bind<&S::IsMixerMuted>("Function IsMixerMuted : boolean");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<IPlaybackDeviceAccess>& PlaybackDeviceAccess()
{
    static const auto sTable = [] {
        using S = IPlaybackDeviceAccess;
        TScriptSlotTable<S> t("IPlaybackDeviceAccess", "IUNKNOWN", S::IID);
        // Acquire returns a cardinal, but the release takes no argument: a script cannot say which
        // acquisition it is giving back.
        t.Bind<&S::AcquirePlaybackDevice>("Function AcquirePlaybackDevice : cardinal")
            .Bind<&S::ReleasePlaybackDevice>("Procedure ReleasePlaybackDevice");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<IRecordDeviceAccess>& RecordDeviceAccess()
{
    static const auto sTable = [] {
        using S = IRecordDeviceAccess;
        TScriptSlotTable<S> t("IRecordDeviceAccess", "IUNKNOWN", S::IID);
        t.Bind<&S::AcquireRecordDevice>("Function AcquireRecordDevice : cardinal")
            .Bind<&S::ReleaseRecordDevice>("Procedure ReleaseRecordDevice");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<IBassPlaybackDevice>& BassPlaybackDevice()
{
    static const auto sTable = [] {
        using S = IBassPlaybackDevice;
        TScriptSlotTable<S> t("IBassPlaybackDevice", "IPlaybackDevice", S::IID);
        t.Inherit(quorvanetables::PlaybackDevice());
        // GetMixer binds straight to the native member, while GetDSPPlugins goes through the
        // wrapper. A playback device that does not support IBassStreamDSPPluginProvider still has
        // the method in scripts, but calling it raises the exception from StreamDSPPlugins.
        t.Bind<&S::GetMixer>("Function GetMixer : IBassMixer")
            .Method("Function GetDSPPlugins : IBassStreamDSPPluginList", StreamDSPPluginsOf<S>);
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<IBassFileEncoderSettings>& BassFileEncoderSettings()
{
    static const auto sTable = [] {
        using S = IBassFileEncoderSettings;
        TScriptSlotTable<S> t("IBassFileEncoderSettings", "IFileEncoderSettings", S::IID);
        t.Inherit(quorvanetables::FileEncoderSettings());
        t.Bind<&S::GetEmbeddedConfig>("Function GetEmbeddedConfig : IConfigValues");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<IBassStreamData>& BassStreamData()
{
    static const auto sTable = [] {
        using S = IBassStreamData;
        TScriptSlotTable<S> t("IBassStreamData", "IUpdateObject", S::IID);
        t.Inherit(quorvanetables::UpdateObject());
        // The cardinal from CreateClientStream is the handle that FreeClientStream expects back.
        // It reaches the script as a plain number, not as a reference-counted interface, so the
        // script has to pass it on itself.
        t.Bind<&S::GetDescription>("Function GetDescription : string")
            .Bind<&S::CreateClientStream>("Function CreateClientStream : cardinal")
            .Bind<&S::FreeClientStream>("Procedure FreeClientStream( iHandle : cardinal)")
            .Bind<&S::HasDynamicTitle>("Function HasDynamicTitle : boolean")
            .Bind<&S::GetDynamicTitle>("Function GetDynamicTitle : string");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<IBassHTTPStreamData>& BassHTTPStreamData()
{
    static const auto sTable = [] {
        using S = IBassHTTPStreamData;
        TScriptSlotTable<S> t("IBassHTTPStreamData", "IBassStreamData", S::IID);
        // Calling the accessor builds the stream data table if it does not exist yet. GetURL then
        // follows the five methods bound there, which in turn follow those of IUpdateObject.
        // Adding a method to BassStreamData therefore moves GetURL back by one.
        t.Inherit(BassStreamData());
        t.Bind<&S::GetURL>("Function GetURL : string");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<IBassWASAPIManager>& BassWASAPIManager()
{
    static const auto sTable = [] {
        using S = IBassWASAPIManager;
        TScriptSlotTable<S> t("IBassWASAPIManager", "IUpdateObject", S::IID);
        t.Inherit(quorvanetables::UpdateObject());
        t.Bind<&S::GetLevelInfo>("Function GetLevelInfo( iDeviceIndex : integer) : ILevelInfo");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<IBassNativeAudioManager>& BassNativeAudioManager()
{
    static const auto sTable = [] {
        using S = IBassNativeAudioManager;
        TScriptSlotTable<S> t("IBassNativeAudioManager", "IUpdateObject", S::IID);
        t.Inherit(quorvanetables::UpdateObject());
        // Playback and record devices have separate init, free and level methods here, so an index
        // is meaningful only together with the side it is used for.
        t.Bind<&S::InitPlaybackDevice>("Procedure InitPlaybackDevice( iIndex : integer)")
            .Bind<&S::FreePlaybackDevice>("Procedure FreePlaybackDevice( iIndex : integer)")
            .Bind<&S::GetPlaybackLevelInfo>(
                "Function GetPlaybackLevelInfo( iIndex : integer) : ILevelInfo")
            .Bind<&S::InitRecordDevice>("Procedure InitRecordDevice( iIndex : integer)")
            .Bind<&S::FreeRecordDevice>("Procedure FreeRecordDevice( iIndex : integer)")
            .Bind<&S::GetRecordLevelInfo>(
                "Function GetRecordLevelInfo( iIndex : integer) : ILevelInfo");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<IBassASIOManager>& BassASIOManager()
{
    static const auto sTable = [] {
        using S = IBassASIOManager;
        TScriptSlotTable<S> t("IBassASIOManager", "IUpdateObject", S::IID);
        t.Inherit(quorvanetables::UpdateObject());
        // In contrast to the native audio manager, one InitDevice and FreeDevice pair covers a
        // device as a whole, and only the level getters distinguish playback from recording.
        t.Bind<&S::IsDeviceEnabled>("Function IsDeviceEnabled( iIndex : integer) : boolean")
            .Bind<&S::InitDevice>("Procedure InitDevice( iIndex : integer)")
            .Bind<&S::FreeDevice>("Procedure FreeDevice( iIndex : integer)")
            .Bind<&S::GetPlaybackLevelInfo>(
                "Function GetPlaybackLevelInfo( iIndex : integer) : ILevelInfo")
            .Bind<&S::GetRecordLevelInfo>(
                "Function GetRecordLevelInfo( iIndex : integer) : ILevelInfo");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<IBassAudioModule>& BassAudioModule()
{
    static const auto sTable = [] {
        using S = IBassAudioModule;
        TScriptSlotTable<S> t("IBassAudioModule", "IModule", S::IID);
        t.Inherit(quorvanetables::Module());
        // The declarations name many other types. TBassOptions comes from the BassTypes import,
        // and the Bass interfaces returned here are registered before this table in CompileImport.
        // A new method returning another interface needs that interface registered or forwarded
        // earlier too.
        t.Bind<&S::GetOptions>("Function GetOptions : TBassOptions")
            .Bind<&S::SetOptions>("Procedure SetOptions( iValue : TBassOptions)")
            .Bind<&S::GetDefaultRecordingPrebufferLength>(
                "Function GetDefaultRecordingPrebufferLength : integer")
            .Bind<&S::SetDefaultRecordingPrebufferLength>(
                "Procedure SetDefaultRecordingPrebufferLength( iValue : integer)")
            .Bind<&S::GetPlugins>("Function GetPlugins : IStrings")
            .Bind<&S::GetNoAudioMixerProvider>(
                "Function GetNoAudioMixerProvider : IBassMixerProvider")
            .Bind<&S::GetNoAudioMixer>("Function GetNoAudioMixer : IBassMixer")
            .Bind<&S::GetNoPlaybackDevice>("Function GetNoPlaybackDevice : IBassPlaybackDevice")
            .Bind<&S::GetWASAPIManager>("Function GetWASAPIManager : IBassWASAPIManager")
            .Bind<&S::GetNativeAudioManager>(
                "Function GetNativeAudioManager : IBassNativeAudioManager")
            .Bind<&S::GetASIOManager>("Function GetASIOManager : IBassASIOManager")
            .Bind<&S::GetCreateFlags>("Function GetCreateFlags( iItem : IPlaylistItem) : cardinal")
            .Bind<&S::GetDefaultFileEncoderSettings>(
                "Function GetDefaultFileEncoderSettings : IBassFileEncoderSettings")
            .Bind<&S::CreateStreamData>("Function CreateStreamData( iURL : string; "
                                        "iPreferredSamplerate : integer) : IBassStreamData");
        return t;
    }();
    return sTable;
}

// Parent of the stream, file and parameterized plugin tables. A method added or moved here shifts
// the slots of all three, so the native interfaces must change in step.
const TScriptSlotTable<IBassDSPPlugin>& BassDSPPlugin()
{
    static const auto sTable = [] {
        using S = IBassDSPPlugin;
        TScriptSlotTable<S> t("IBassDSPPlugin", "IConfigObject", S::IID);
        t.Inherit(quorvanetables::ConfigObject());
        t.Bind<&S::GetCapabilities>("Function GetCapabilities : TBassDSPPluginCapabilities")
            .Bind<&S::Attach>("Procedure Attach( iChannel : cardinal; iPriority : integer)")
            .Bind<&S::Detach>("Procedure Detach")
            .Bind<&S::GetLevelBefore>("Function GetLevelBefore : ILevelInfo")
            .Bind<&S::GetLevelAfter>("Function GetLevelAfter : ILevelInfo");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<IBassDSPPluginList>& BassDSPPluginList()
{
    static const auto sTable = [] {
        using S = IBassDSPPluginList;
        TScriptSlotTable<S> t("IBassDSPPluginList", "IConfigObjectList", S::IID);
        t.Inherit(quorvanetables::ConfigObjectList());
        // The list's Attach takes just a channel, whereas the Attach of a single plugin also takes
        // a priority.
        t.Bind<&S::Attach>("Procedure Attach( iChannel : cardinal)")
            .Bind<&S::Detach>("Procedure Detach")
            .Bind<&S::GetLevelBefore>("Function GetLevelBefore : ILevelInfo")
            .Bind<&S::GetLevelAfter>("Function GetLevelAfter : ILevelInfo")
            .Bind<&S::GetItem>("Function GetItem( iIndex : integer) : IBassDSPPlugin");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<IBassStreamDSPPlugin>& BassStreamDSPPlugin()
{
    // Adds a name and an IID but no methods: in scripts a stream plugin offers what IBassDSPPlugin
    // does, and the separate type lets declarations ask for stream plugins specifically.
    return quorvanetables::MarkerTable<IBassStreamDSPPlugin>(
        "IBassStreamDSPPlugin", "IBassDSPPlugin", BassDSPPlugin());
}

const TScriptSlotTable<IBassStreamDSPPluginList>& BassStreamDSPPluginList()
{
    static const auto sTable = [] {
        using S = IBassStreamDSPPluginList;
        TScriptSlotTable<S> t("IBassStreamDSPPluginList", "IBassDSPPluginList", S::IID);
        t.Inherit(BassDSPPluginList());
        // The native member is GetStreamItem, but scripts see GetItem, the name already used by
        // the base list, now with the narrower result type. The binding follows the member
        // pointer, so the two names may differ. Binding GetItem here instead would return the base
        // type under a declaration that promises the derived one.
        t.Bind<&S::GetStreamItem>("Function GetItem( iIndex : integer) : IBassStreamDSPPlugin");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<IBassFileDSPPlugin>& BassFileDSPPlugin()
{
    static const auto sTable = [] {
        using S = IBassFileDSPPlugin;
        TScriptSlotTable<S> t("IBassFileDSPPlugin", "IBassDSPPlugin", S::IID);
        t.Inherit(BassDSPPlugin());
        t.Bind<&S::Preprocess>(
            "Procedure Preprocess( iChannel : cardinal; iProgressIndicator : IProgressIndicator)");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<IBassFileDSPPluginList>& BassFileDSPPluginList()
{
    static const auto sTable = [] {
        using S = IBassFileDSPPluginList;
        TScriptSlotTable<S> t("IBassFileDSPPluginList", "IBassDSPPluginList", S::IID);
        t.Inherit(BassDSPPluginList());
        // As in the stream list, a differently named native member stands behind the script name
        // GetItem, here to return file plugins.
        t.Bind<&S::GetFileItem>("Function GetItem( iIndex : integer) : IBassFileDSPPlugin")
            .Bind<&S::ProcessFile>("Function ProcessFile( iFile : IFileData; iProgressIndicator : "
                                   "IProgressIndicator) : IFileData");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<IParameterizedDSPPlugin>& ParameterizedDSPPlugin()
{
    static const auto sTable = [] {
        using S = IParameterizedDSPPlugin;
        TScriptSlotTable<S> t("IParameterizedDSPPlugin", "IBassDSPPlugin", S::IID);
        t.Inherit(BassDSPPlugin());
        // The elements of the returned TDSPParameterList are TDSPParameter records, converted by
        // the TScriptConv specialization at the top. The list describes the parameters, whereas
        // the methods after it carry bare Variant values, singly by index or as one
        // TDSPParameterValues array.
        t.Bind<&S::GetParameterList>("Function GetParameterList : TDSPParameterList")
            .Bind<&S::GetParameter>("Function GetParameter( iIndex : integer) : Variant")
            .Bind<&S::SetParameter>("Procedure SetParameter( iIndex : integer; iValue : Variant)")
            .Bind<&S::GetAllParameters>("Function GetAllParameters : TDSPParameterValues")
            .Bind<&S::SetAllParameters>(
                "Procedure SetAllParameters( iValue : TDSPParameterValues)");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<IBassRecordDevice>& BassRecordDevice()
{
    static const auto sTable = [] {
        using S = IBassRecordDevice;
        TScriptSlotTable<S> t("IBassRecordDevice", "IRecordDevice", S::IID);
        t.Inherit(quorvanetables::RecordDevice());
        // Here too the stream handle is a bare cardinal that the script must hand back to
        // FreeClientStream. GetDSPPlugins uses the same run-time query as on playback devices,
        // with the same exception if the provider interface is absent.
        t.Bind<&S::CreateClientStream>("Function CreateClientStream : cardinal")
            .Bind<&S::FreeClientStream>("Procedure FreeClientStream( iStream : cardinal)")
            .Method("Function GetDSPPlugins : IBassStreamDSPPluginList", StreamDSPPluginsOf<S>);
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<IBassAudioSource>& BassAudioSource()
{
    static const auto sTable = [] {
        using S = IBassAudioSource;
        TScriptSlotTable<S> t("IBassAudioSource", "IAudioSource", S::IID);
        t.Inherit(quorvanetables::AudioSource());
        // HSTREAM is the alias for cardinal declared by the BassTypes import, so that import's
        // types have to be known before this declaration is used.
        t.Bind<&S::GetChannel>("Function GetChannel : HSTREAM");
        return t;
    }();
    return sTable;
}

// The program starts its encoders on sample blocks, not on an audio library channel with
// a callback: scripts, which cannot pass a pointer, cannot call SetupEncoder either way.
const TScriptSlotTable<IBassFileEncoder>& BassFileEncoder()
{
    static const auto sTable = [] {
        using S = IBassFileEncoder;
        TScriptSlotTable<S> t("IBassFileEncoder", "IFileEncoder", S::IID);
        t.Inherit(quorvanetables::FileEncoder());
        // Uncallable receives the declaration without a native member. The method thus keeps its
        // place in the interface, ahead of GetBytesPerSecond.
        t.Uncallable("Function SetupEncoder( iSettings : IFileEncoderSettings; iStream : "
                     "cardinal; var Filename : string; iLimit : TTimeValue; iPaused : boolean; "
                     "iEncodeProc : pointer; iUser : pointer) : cardinal")
            .Bind<&S::GetBytesPerSecond>("Function GetBytesPerSecond : integer");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<IBassPeakAnalyzer>& BassPeakAnalyzer()
{
    static const auto sTable = [] {
        using S = IBassPeakAnalyzer;
        TScriptSlotTable<S> t("IBassPeakAnalyzer", "IPeakAnalyzer", S::IID);
        t.Inherit(quorvanetables::PeakAnalyzer());
        // In Pascal, iLevel and iIndex share one type annotation, so this declaration has three
        // parameters: two integers and the peak data.
        t.Bind<&S::SetCacheData>(
            "Procedure SetCacheData( iLevel, iIndex : integer; iData : TPeakData)");
        return t;
    }();
    return sTable;
}

} // namespace

// Registers in dependency order: a parent goes before the interfaces derived from it, and an
// interface goes before the declarations that name it. For example, BassMixer precedes
// BassMixerProvider, whose GetMixer returns it, and BassDSPPlugin precedes its three descendants.
void TPSImport_BassInterfaces::CompileImport(TScriptRegistrar& ioRegistrar) const
{
    // The playback device and the provider both declare GetDSPPlugins with this list as the
    // result, yet the list itself can be registered only after its parent, much further down. The
    // forward declaration makes the name known until then.
    BassStreamDSPPluginList().Forward(ioRegistrar);
    DeviceLocker().Register(ioRegistrar);
    BassMixer().Register(ioRegistrar);
    BassMixerProvider().Register(ioRegistrar);
    PlaybackDeviceAccess().Register(ioRegistrar);
    RecordDeviceAccess().Register(ioRegistrar);
    BassPlaybackDevice().Register(ioRegistrar);
    BassFileEncoderSettings().Register(ioRegistrar);
    BassStreamDSPPluginProvider().Register(ioRegistrar);
    BassStreamData().Register(ioRegistrar);
    BassHTTPStreamData().Register(ioRegistrar);
    BassWASAPIManager().Register(ioRegistrar);
    BassNativeAudioManager().Register(ioRegistrar);
    BassASIOManager().Register(ioRegistrar);
    // Placed after the mixers, playback device, encoder settings, stream data and the three
    // managers, since its methods return all of these.
    BassAudioModule().Register(ioRegistrar);
    BassDSPPlugin().Register(ioRegistrar);
    BassDSPPluginList().Register(ioRegistrar);
    BassStreamDSPPlugin().Register(ioRegistrar);
    // Completes the interface forwarded at the start. By now both its parent list and the
    // IBassStreamDSPPlugin returned by its GetItem are registered.
    BassStreamDSPPluginList().Register(ioRegistrar);
    BassFileDSPPlugin().Register(ioRegistrar);
    BassFileDSPPluginList().Register(ioRegistrar);
    ParameterizedDSPPlugin().Register(ioRegistrar);
    BassFileEncoder().Register(ioRegistrar);
    BassRecordDevice().Register(ioRegistrar);
    BassAudioSource().Register(ioRegistrar);
    BassPeakAnalyzer().Register(ioRegistrar);
    RegisterBassByName(ioRegistrar, "IBassFileEncoderHandler");
}
