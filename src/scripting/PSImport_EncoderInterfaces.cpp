/*
 * Builds the tables through which scripts reach the streaming encoder, its connections, the
 * encoder module and the switch-input action. A table pairs Pascal declarations with small
 * handlers that unpack the script's arguments, call the native method and pack the result. Tables
 * are created on first use, kept for the life of the program, and start from their parent's slots
 * where a parent table exists. CompileImport registers them with the compiler, parents first; at
 * run time EncoderValue and ConnectionValue wrap native objects over the same tables. The order of
 * the calls that fill a table is its slot order and must stay as it is.
 */
#include "scripting/PSImport_EncoderInterfaces.h"

#include "scripting/QuorvaneScriptTables.h"

#include "scripting/PSImport_QuorvaneInterfaces.h"
#include "scripting/ScriptSlotTable.h"

#include "encoder/BaseBassEncEncoderConnection.h"
#include "encoder/BaseShoutcastEncoderConnection.h"
#include "encoder/EncoderActions.h"
#include "encoder/EncoderIntf.h"
#include "encoder/EncoderModuleIntf.h"
#include "encoder/IcecastEncoderConnection.h"
#include "encoder/LocalAudioEncoderConnection.h"
#include "encoder/ShoutcastEncoderConnection.h"

#include "app/ConfigObjectListIntf.h"
#include "app/actions/ActionsIntf.h"
#include "audio/intf/AudioSourceIntf.h"
#include "audio/BassDSPPluginIntf.h"
#include "audio/BassMixerIntf.h"
#include "audio/BassPlaybackDeviceIntf.h"
#include "audio/BassRecordDeviceIntf.h"
#include "audio/intf/FileEncoderIntf.h"
#include "core/ConfigObjectIntf.h"
#include "core/ModuleListIntf.h"
#include "core/UpdateObjectIntf.h"
#include "playlist/intf/PlaylistItemIntf.h"

#include "platform/pascalscript/Environment.h"

#include <bitset>
#include <initializer_list>
#include <string>

using namespace scriptvalues;
using pascalscript::TValue;
using pascalscript::TValues;

namespace encoderbindings {

// Handlers return a TValue even when they stand for a Pascal procedure; this empty one is what
// those return.
TValue NoValue()
{
    return TValue();
}

// Turns a bit mask into a script set, where bit n stands for the member of ordinal n: 5 becomes
// the set of members 0 and 2. A mask reaches ordinals 0 to 63, so wider sets have to be assigned
// to the storage directly, as GetRegions does. The storage is allocated anew on each call, so two
// results do not share their members.
TValue SetOf(std::uint64_t iBits)
{
    TValue value;
    value.Kind = TValue::TKind::Set;
    value.Set = std::make_shared<std::bitset<256>>(iBits);
    return value;
}

// Gives a copy of the set's members, so changing the result leaves the script's variable alone.
// Deref comes first because the argument may be a reference to the value, and a value without set
// storage counts as the empty set.
std::bitset<256> Bits(const TValue& iValue)
{
    const TValue& v = iValue.Deref();
    return v.Set ? *v.Set : std::bitset<256>();
}

// Narrows a script set to the 32-bit mask that the native option sets take. The mask is applied
// before to_ulong because that call throws when a bit lies beyond unsigned long, which has 32 bits
// on Windows. Members from 32 upwards are dropped: a set of 0, 3 and 40 gives 9.
std::uint32_t LowBits(const TValue& iValue)
{
    return static_cast<std::uint32_t>((Bits(iValue) & std::bitset<256>(0xFFFFFFFFu)).to_ulong());
}

// Declarations whose values scripts cannot take or give yet: the slot is kept, the call
// refused.
template <class T>
void Declared(TScriptSlotTable<T>& ioTable, std::initializer_list<const char*> iDeclarations)
{
    // A declaration without a handler still takes the next slot. The calls to this helper
    // therefore stand between their neighbours at the exact place the slots belong, and cannot be
    // gathered at the end of a table.
    for (const char* declaration : iDeclarations)
        ioTable.Method(declaration, nullptr);
}

// A string property's pair.
template <class T>
void TextPair(TScriptSlotTable<T>& ioTable, const char* iName, QString (T::*iGet)(),
    void (T::*iSet)(const QString&))
{
    // Adds two slots, getter first. The name "Title" yields GetTitle and SetTitle in the
    // declarations. The member pointers are captured by value because the handlers live on in the
    // table long after this function has returned. Callers name T explicitly, which also lets a
    // pointer to a member inherited from a base convert to one of T.
    ioTable.Method(std::string("Function Get") + iName + " : string",
        [iGet](T& s, TValues&) { return Of((s.*iGet)()); });
    ioTable.Method(std::string("Procedure Set") + iName + "( const iValue : string)",
        [iSet](T& s, TValues& a) {
            (s.*iSet)(Text(a[0]));
            return NoValue();
        });
}

// The title and item events, which a connection and the list declare alike.
template <class T> void TitleAndItemEvents(TScriptSlotTable<T>& ioTable)
{
    // Takes three slots, in this order. Both tables that use it call it last, so a slot added to
    // either one ahead of the call moves these three.
    ioTable.Method(
        "Procedure SetStreamTitle( iTitle : string; iImmediately : boolean)", [](T& s, TValues& a) {
            s.SetStreamTitle(Text(a[0]), Bool(a[1]));
            return NoValue();
        });
    ioTable.Method(
        "Procedure ItemStarted( iItem : IPlaylistItem; iRegion : byte)", [](T& s, TValues& a) {
            // The region is narrowed to eight bits, so it wraps outside 0 to 255: a script passing
            // 257 reaches region 1. ItemCurrentTitle below treats its region the same way.
            s.ItemStarted(ScriptNative<IPlaylistItem>(a[0]), static_cast<std::uint8_t>(Int(a[1])));
            return NoValue();
        });
    ioTable.Method(
        "Procedure ItemCurrentTitle( iItem : IPlaylistItem; iTitle : string; iRegion : byte)",
        [](T& s, TValues& a) {
            s.ItemCurrentTitle(ScriptNative<IPlaylistItem>(a[0]), Text(a[1]),
                static_cast<std::uint8_t>(Int(a[2])));
            return NoValue();
        });
}

// The parents from other areas that scripts know by name only.
template <class T> void DeclareByName(TScriptRegistrar& ioRegistrar, const char* iName)
{
    // Skipping a known name keeps a fuller declaration from another import in place. Otherwise the
    // interface is declared without methods, directly under IUNKNOWN, with the identity read from
    // the native type, which is enough to use it as a parent or in a signature. The text passed
    // for the identity is a temporary that lives until the call ends.
    if (!ioRegistrar.Environment().FindInterface(iName))
        ioRegistrar.Interface(
            "IUNKNOWN", T::IID.ToString().toUpper().toLatin1().constData(), iName);
}

// The base of the connection tables: the more specific ones copy these slots and add their own
// behind them. A slot inserted here therefore shifts the later slots of the derived tables too.
// The function-local static is built at the first call, so a derived table can ask for its parent
// without caring about initialisation order.
const TScriptSlotTable<IEncoderConnection>& ConnectionTable()
{
    static const auto sTable = [] {
        TScriptSlotTable<IEncoderConnection> t(
            "IEncoderConnection", "IConfigObject", "{FA54A2F5-EB50-43D1-ABCE-91782E7DD920}");
        t.Inherit(quorvanetables::ConfigObject());
        Declared(t,
            { "Function GetEncoderStream : IBassMixer",
                "Procedure SetEncoderStream( iValue : IBassMixer)" });
        TextPair<IEncoderConnection>(t, "CustomCaption", &IEncoderConnection::GetCustomCaption,
            &IEncoderConnection::SetCustomCaption);
        t.Method("Function GetRegions : TSetOfByte", [](IEncoderConnection& s, TValues&) {
            // SetOf(0) serves to allocate the storage, and the next line assigns the regions
            // whole. Going through a 64-bit mask would lose regions 64 to 255, which TSetOfByte
            // can hold.
            TValue value = SetOf(0);
            *value.Set = s.GetRegions();
            return value;
        });
        t.Method(
            "Procedure SetRegions( iValue : TSetOfByte)", [](IEncoderConnection& s, TValues& a) {
                s.SetRegions(Bits(a[0]));
                return NoValue();
            });
        t.Method("Function GetSamplerate : integer", [](IEncoderConnection& s, TValues&) {
            return Of(static_cast<int>(s.GetSamplerate()));
        });
        t.Method(
            "Procedure SetSamplerate( iValue : integer)", [](IEncoderConnection& s, TValues& a) {
                s.SetSamplerate(static_cast<std::int32_t>(Int(a[0])));
                return NoValue();
            });
        // A single refused slot between the sample rate and the state. Moving it to the other
        // refused ones above would shift the slots that follow.
        Declared(t, { "Function GetDSPPlugins : IBassDSPPluginList" });
        // Enumerations cross to scripts as plain ordinals, here and in the tables below, so the
        // script's enumeration must list its members in the native order.
        t.Method("Function GetState : TEncoderConnectionState",
            [](IEncoderConnection& s, TValues&) { return TValue::OfInt(s.GetState()); });
        t.Method("Function GetListeners : integer",
            [](IEncoderConnection& s, TValues&) { return Of(static_cast<int>(s.GetListeners())); });
        t.Method("Function GetListenersOffset : integer", [](IEncoderConnection& s, TValues&) {
            return Of(static_cast<int>(s.GetListenersOffset()));
        });
        t.Method("Procedure SetListenersOffset( const iValue : integer)",
            [](IEncoderConnection& s, TValues& a) {
                s.SetListenersOffset(static_cast<std::int32_t>(Int(a[0])));
                return NoValue();
            });
        TitleAndItemEvents(t);
        return t;
    }();
    return sTable;
}

// The list as scripts walk it. Its items do not share one fixed table: GetItem hands each
// connection to ConnectionValue, which looks for the interface that fits the object, so a script
// can receive an Icecast connection from a method declared as returning IEncoderConnection.
const TScriptSlotTable<IEncoderConnectionList>& ConnectionListTable()
{
    static const auto sTable = [] {
        TScriptSlotTable<IEncoderConnectionList> t("IEncoderConnectionList", "IConfigObjectList",
            "{61DA99D4-48CF-4F25-BF6A-8E632F637FD7}");
        t.Inherit(quorvanetables::ConfigObjectList());
        t.Method("Function GetItem( iIndex : integer) : IEncoderConnection",
            [](IEncoderConnectionList& s, TValues& a) {
                return encoderscript::ConnectionValue(
                    s.GetItem(static_cast<std::int32_t>(Int(a[0]))));
            });
        Declared(t,
            { "Function GetEncoderStream : IBassMixer",
                "Procedure SetEncoderStream( iValue : IBassMixer)" });
        TitleAndItemEvents(t);
        return t;
    }();
    return sTable;
}

using IBassEnc = IBassEncEncoderConnection;

// Adds the server settings shared by the streaming connections: address, format, bitrate and the
// descriptive texts. The shoutcast tables and the internal server's table grow from this one, so
// its slots come before theirs.
const TScriptSlotTable<IBassEnc>& BassEncConnectionTable()
{
    static const auto sTable = [] {
        TScriptSlotTable<IBassEnc> t("IBassEncEncoderConnection", "IEncoderConnection",
            "{CC741C76-F7DB-45F0-92FB-2901DA6968EC}");
        t.Inherit(ConnectionTable());
        TextPair<IBassEnc>(t, "Hostname", &IBassEnc::GetHostname, &IBassEnc::SetHostname);
        t.Method("Function GetPort : integer",
            [](IBassEnc& s, TValues&) { return Of(static_cast<int>(s.GetPort())); });
        t.Method("Procedure SetPort( iValue : integer)", [](IBassEnc& s, TValues& a) {
            s.SetPort(static_cast<std::int32_t>(Int(a[0])));
            return NoValue();
        });
        t.Method("Function GetAudioFormat : TBassStreamingFormat",
            [](IBassEnc& s, TValues&) { return TValue::OfInt(s.GetAudioFormat()); });
        t.Method("Procedure SetAudioFormat( iValue : TBassStreamingFormat)",
            [](IBassEnc& s, TValues& a) {
                // The script's ordinal is cast as it stands. The formats that a connection accepts
                // can be read from GetAllowedAudioFormats, the last slot of this table.
                s.SetAudioFormat(static_cast<TBassStreamingFormat>(Int(a[0])));
                return NoValue();
            });
        t.Method("Function GetBitrate : integer",
            [](IBassEnc& s, TValues&) { return Of(static_cast<int>(s.GetBitrate())); });
        t.Method("Procedure SetBitrate( iValue : integer)", [](IBassEnc& s, TValues& a) {
            s.SetBitrate(static_cast<std::int32_t>(Int(a[0])));
            return NoValue();
        });
        t.Method("Function GetMode : TAudioMode",
            [](IBassEnc& s, TValues&) { return TValue::OfInt(s.GetMode()); });
        t.Method("Procedure SetMode( iValue : TAudioMode)", [](IBassEnc& s, TValues& a) {
            s.SetMode(static_cast<TAudioMode>(Int(a[0])));
            return NoValue();
        });
        TextPair<IBassEnc>(
            t, "EncoderOptions", &IBassEnc::GetEncoderOptions, &IBassEnc::SetEncoderOptions);
        TextPair<IBassEnc>(t, "MimeType", &IBassEnc::GetMimeType, &IBassEnc::SetMimeType);
        TextPair<IBassEnc>(t, "Title", &IBassEnc::GetTitle, &IBassEnc::SetTitle);
        TextPair<IBassEnc>(t, "URL", &IBassEnc::GetURL, &IBassEnc::SetURL);
        TextPair<IBassEnc>(t, "Genre", &IBassEnc::GetGenre, &IBassEnc::SetGenre);
        TextPair<IBassEnc>(t, "AIM", &IBassEnc::GetAIM, &IBassEnc::SetAIM);
        TextPair<IBassEnc>(t, "IRC", &IBassEnc::GetIRC, &IBassEnc::SetIRC);
        TextPair<IBassEnc>(t, "ICQ", &IBassEnc::GetICQ, &IBassEnc::SetICQ);
        TextPair<IBassEnc>(t, "Description", &IBassEnc::GetDescription, &IBassEnc::SetDescription);
        t.Method("Function GetCountListeners : boolean",
            [](IBassEnc& s, TValues&) { return Of(s.GetCountListeners()); });
        t.Method("Procedure SetCountListeners( iValue : boolean)", [](IBassEnc& s, TValues& a) {
            s.SetCountListeners(Bool(a[0]));
            return NoValue();
        });
        // Read-only, hence no setter beside it. The native flag set is passed on as its bits, so a
        // format of ordinal n appears as member n of the script's set.
        t.Method("Function GetAllowedAudioFormats : TBassStreamingFormats",
            [](IBassEnc& s, TValues&) { return SetOf(s.GetAllowedAudioFormats().Bits()); });
        return t;
    }();
    return sTable;
}

// The item type filter has its two slots but no handlers, so a call to them is refused. They still
// count, and the tables built on this one start after them.
const TScriptSlotTable<IBaseShoutcastEncoderConnection>& BaseShoutcastTable()
{
    static const auto sTable = [] {
        TScriptSlotTable<IBaseShoutcastEncoderConnection> t("IBaseShoutcastEncoderConnection",
            "IBassEncEncoderConnection", "{BBF70F7E-308E-4480-ADA8-3F9EF34382DA}");
        t.Inherit(BassEncConnectionTable());
        Declared(t,
            { "Function GetIncludeItemTypes : TPlaylistItemTypes",
                "Procedure SetIncludeItemTypes( iValue : TPlaylistItemTypes)" });
        return t;
    }();
    return sTable;
}

// For interfaces that add an identity but no slots. The static exists once for each pair of T and
// Base, and the name, parent and identity matter at the first call alone, so a pair may serve one
// interface. The three users below keep to that: two differ in T, and the third has IBassEnc on
// both sides.
template <class T, class Base>
const TScriptSlotTable<T>& LeafTable(
    const char* iName, const char* iParent, const char* iGuid, const TScriptSlotTable<Base>& iBase)
{
    static const auto sTable = [&] {
        TScriptSlotTable<T> t(iName, iParent, iGuid);
        t.Inherit(iBase);
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<IShoutcastEncoderConnection>& ShoutcastTable()
{
    return LeafTable<IShoutcastEncoderConnection>("IShoutcastEncoderConnection",
        "IBaseShoutcastEncoderConnection", "{1CF51524-B20E-41D1-9FC9-E2870E470311}",
        BaseShoutcastTable());
}

const TScriptSlotTable<IIcecastEncoderConnection>& IcecastTable()
{
    return LeafTable<IIcecastEncoderConnection>("IIcecastEncoderConnection",
        "IBaseShoutcastEncoderConnection", "{6DE960F5-9A89-448C-88CE-47C2A2BDA1F7}",
        BaseShoutcastTable());
}

// The internal server has its own name and identity for scripts, while natively it is handled
// through IBassEnc. That is enough because the table brings no slots beyond the inherited ones.
const TScriptSlotTable<IBassEnc>& InternalServerTable()
{
    return LeafTable<IBassEnc>("IInternalServerEncoderConnection", "IBassEncEncoderConnection",
        "{87AF6923-7651-46DF-89F7-4E9F5438DBDF}", BassEncConnectionTable());
}

// The native side of this table is the general IEncoderConnection, which gives handlers nothing to
// call for the directory, file name, split and cue sheet settings. Those slots are declared and
// refuse the call, while the inherited ones, such as the caption, the regions and the state, work
// as for other connections.
const TScriptSlotTable<IEncoderConnection>& AircheckTable()
{
    static const auto sTable = [] {
        TScriptSlotTable<IEncoderConnection> t("IAircheckEncoderConnection", "IEncoderConnection",
            "{5DB3EEFC-A63E-42D3-9CD6-2C11C3528DB9}");
        t.Inherit(ConnectionTable());
        Declared(t,
            { "Function GetDirectory : string", "Procedure SetDirectory( const iValue : string)",
                "Function GetFilenameFormat : string",
                "Procedure SetFilenameFormat( const iValue : string)",
                "Function GetSplitDuration : integer",
                "Procedure SetSplitDuration( const iValue : integer)",
                "Function GetEncoderSettings : IFileEncoderSettings",
                "Function GetCueSheetEnabled : boolean",
                "Procedure SetCueSheetEnabled( const iValue : boolean)",
                "Function GetCueSheetItemTypes : TPlaylistItemTypes",
                "Procedure SetCueSheetItemTypes( const iValue : TPlaylistItemTypes)" });
        return t;
    }();
    return sTable;
}

// A connection that plays on a local device instead of a server, so it grows from the general
// table and not from the streaming one. The device is passed as text in both directions.
const TScriptSlotTable<ILocalAudioEncoderConnection>& LocalAudioTable()
{
    static const auto sTable = [] {
        using L = ILocalAudioEncoderConnection;
        TScriptSlotTable<L> t("ILocalAudioEncoderConnection", "IEncoderConnection",
            "{E5B7E65D-867B-4BC6-82E7-1C92040C7D22}");
        t.Inherit(ConnectionTable());
        TextPair<L>(t, "PlaybackDevice", &L::GetPlaybackDevice, &L::SetPlaybackDevice);
        return t;
    }();
    return sTable;
}

// The encoder itself, the root object from which a script reaches the connections. It mixes
// working slots with refused ones for mixers, level meters and plug-in lists, and the refused
// groups sit in the middle because their slots do.
const TScriptSlotTable<IBassStreamingEncoder>& EncoderTable()
{
    static const auto sTable = [] {
        using E = IBassStreamingEncoder;
        TScriptSlotTable<E> t(
            "IBassStreamingEncoder", "IUpdateObject", "{E761031C-4833-41C7-918A-858FF6194692}");
        // The update object's slots as the shared binding declares them.
        t.Inherit(quorvanetables::UpdateObject());
        // Adds a getter and a setter slot for an integer property: "DuckLevel" gives GetDuckLevel
        // and SetDuckLevel. The table is captured by reference, which is fine while it is being
        // built, whereas the handlers copy the member pointers because they outlive this helper.
        auto integer
            = [&t](const char* iName, std::int32_t (E::*iGet)(), void (E::*iSet)(std::int32_t)) {
                  t.Method(std::string("Function Get") + iName + " : integer",
                      [iGet](E& s, TValues&) { return Of(static_cast<int>((s.*iGet)())); });
                  t.Method(std::string("Procedure Set") + iName + "( iValue : integer)",
                      [iSet](E& s, TValues& a) {
                          (s.*iSet)(static_cast<std::int32_t>(Int(a[0])));
                          return NoValue();
                      });
              };
        // Five pairs, ten slots, in the interface's order. Sorting or regrouping these calls would
        // connect script calls to other methods.
        integer("Samplerate", &E::GetSamplerate, &E::SetSamplerate);
        integer("DuckLevel", &E::GetDuckLevel, &E::SetDuckLevel);
        integer("DuckSpeed", &E::GetDuckSpeed, &E::SetDuckSpeed);
        integer("SilenceLevel", &E::GetSilenceLevel, &E::SetSilenceLevel);
        integer("HighPriorityFadeDuration", &E::GetHighPriorityFadeDuration,
            &E::SetHighPriorityFadeDuration);
        // Inputs are addressed by the ordinal of TEncoderInput, which precedes the value in the
        // setter below.
        t.Method(
            "Function GetInputEnabled( iInput : TEncoderInput) : boolean", [](E& s, TValues& a) {
                return Of(s.GetInputEnabled(static_cast<TEncoderInput>(Int(a[0]))));
            });
        t.Method("Procedure SetInputEnabled( iInput : TEncoderInput; iValue : boolean)",
            [](E& s, TValues& a) {
                s.SetInputEnabled(static_cast<TEncoderInput>(Int(a[0])), Bool(a[1]));
                return NoValue();
            });
        t.Method("Function GetLocalOutputEnabled : boolean",
            [](E& s, TValues&) { return Of(s.GetLocalOutputEnabled()); });
        t.Method("Procedure SetLocalOutputEnabled( iValue : boolean)", [](E& s, TValues& a) {
            s.SetLocalOutputEnabled(Bool(a[0]));
            return NoValue();
        });
        // Options make the round trip as a mask: SetOf widens the bits into a script set, and
        // LowBits in the setter folds them back. A script that reads the set, includes member 2
        // and writes it back changes bit 2, worth 4, and leaves the others as they were.
        t.Method("Function GetOptions : TEncoderOptions",
            [](E& s, TValues&) { return SetOf(s.GetOptions().Bits()); });
        t.Method("Procedure SetOptions( iValue : TEncoderOptions)", [](E& s, TValues& a) {
            s.SetOptions(TEncoderOptions::FromBits(LowBits(a[0])));
            return NoValue();
        });
        t.Method("Function GetState : TEncoderState",
            [](E& s, TValues&) { return TValue::OfInt(s.GetState()); });
        t.Method("Procedure Connect( iAsync : boolean)", [](E& s, TValues& a) {
            s.Connect(Bool(a[0]));
            return NoValue();
        });
        t.Method("Procedure Disconnect", [](E& s, TValues&) {
            s.Disconnect();
            return NoValue();
        });
        // The list is wrapped over its own table, so a script goes on from here with GetItem to
        // the single connections.
        t.Method("Function GetConnections : IEncoderConnectionList", [](E& s, TValues&) {
            return ScriptHostValue(s.GetConnections(), ConnectionListTable());
        });
        t.Method("Function GetChannelCount : integer",
            [](E& s, TValues&) { return Of(static_cast<int>(s.GetChannelCount())); });
        t.Method("Function GetEffectiveRegionCount : integer",
            [](E& s, TValues&) { return Of(static_cast<int>(s.GetEffectiveRegionCount())); });
        t.Method("Function GetRegionCount : integer",
            [](E& s, TValues&) { return Of(static_cast<int>(s.GetRegionCount())); });
        Declared(t,
            { "Function GetMixerInterface( iStage : TBassStreamingMixer) : IBassMixer",
                "Function GetMixerLevelInfo( iStage : TBassStreamingMixer) : ILevelInfo",
                "Function GetInputLevelInfo( iInput : TEncoderInput) : ILevelInfo",
                "Function GetDSPPlugins( iHook : TEncoderDSPHook) : IBassDSPPluginList",
                "Function GetInputDSPPlugins( iInput : TEncoderInput) : IBassDSPPluginList",
                "Function GetInputMixerProvider( iInput : TEncoderInput) : IBassMixerProvider",
                "Function GetInputMixer( iInput : TEncoderInput) : IBassMixer" });
        // Stands between two groups of refused slots and keeps its place there; joining the groups
        // would move it.
        t.Method("Function IsInputMuted( iInput : TEncoderInput) : boolean", [](E& s, TValues& a) {
            return Of(s.IsInputMuted(static_cast<TEncoderInput>(Int(a[0]))));
        });
        Declared(t,
            { "Function GetRecordDeviceAccess( iStage : TBassStreamingMixer) : "
              "IRecordDeviceAccess" });
        t.Method("Function GetListeners : integer",
            [](E& s, TValues&) { return Of(static_cast<int>(s.GetListeners())); });
        t.Method("Function GetSilenceDuration : TTimeValue",
            [](E& s, TValues&) { return Of(s.GetSilenceDuration()); });
        return t;
    }();
    return sTable;
}

// IModule is known by name here and no parent table is inherited, so GetEncoder is the first slot
// this table fills. The module gives its encoder under a more general type, and Supports asks that
// object for IBassStreamingEncoder before it is wrapped over the encoder's table.
const TScriptSlotTable<IEncoderModule>& ModuleTable()
{
    static const auto sTable = [] {
        TScriptSlotTable<IEncoderModule> t(
            "IEncoderModule", "IModule", "{B8F6249C-A028-4401-8486-967B42DC0645}");
        t.Method("Function GetEncoder : IBassStreamingEncoder", [](IEncoderModule& s, TValues&) {
            return encoderscript::EncoderValue(
                Supports<IBassStreamingEncoder>(s.GetStreamingEncoder()));
        });
        return t;
    }();
    return sTable;
}

// Lets a script read or change what the action will do: which input it addresses and the state it
// gives it. As with the module, the parent is known by name and contributes no slots to the table.
const TScriptSlotTable<IEncoderSwitchInputAction>& SwitchInputActionTable()
{
    static const auto sTable = [] {
        using A = IEncoderSwitchInputAction;
        TScriptSlotTable<A> t(
            "IEncoderSwitchInputAction", "IAction", "{9B46A944-9871-4269-9339-9A74114B7FE8}");
        t.Method("Function GetInput : TEncoderInput",
            [](A& s, TValues&) { return TValue::OfInt(s.GetInput()); });
        t.Method("Procedure SetInput( iValue : TEncoderInput)", [](A& s, TValues& a) {
            s.SetInput(static_cast<TEncoderInput>(Int(a[0])));
            return NoValue();
        });
        t.Method(
            "Function GetNewState : boolean", [](A& s, TValues&) { return Of(s.GetNewState()); });
        t.Method("Procedure SetNewState( iValue : boolean)", [](A& s, TValues& a) {
            s.SetNewState(Bool(a[0]));
            return NoValue();
        });
        return t;
    }();
    return sTable;
}

template <class T>
const TScriptSlotTable<T>& EmptyTable(const char* iName, const char* iParent, const char* iGuid)
{
    static const TScriptSlotTable<T> sTable(iName, iParent, iGuid);
    return sTable;
}

} // namespace encoderbindings

// Declares the interfaces to the script compiler, names from other areas first because the tables
// use them as parents or in signatures. The enumerations and sets in those signatures, such as
// TEncoderInput and TSetOfByte, are not declared here, and neither is IUpdateObject, so the
// imports that bring them have to run earlier.
void TPSImport_EncoderInterfaces::CompileImport(TScriptRegistrar& ioRegistrar) const
{
    pascalscript::TEnvironment& environment = ioRegistrar.Environment();
    encoderbindings::DeclareByName<IBassPlaybackDevice>(ioRegistrar, "IBassPlaybackDevice");
    encoderbindings::DeclareByName<IModule>(ioRegistrar, "IModule");
    encoderbindings::DeclareByName<IAction>(ioRegistrar, "IAction");
    encoderbindings::DeclareByName<IBassMixer>(ioRegistrar, "IBassMixer");
    encoderbindings::DeclareByName<IBassDSPPluginList>(ioRegistrar, "IBassDSPPluginList");
    encoderbindings::DeclareByName<IFileEncoderSettings>(ioRegistrar, "IFileEncoderSettings");
    encoderbindings::DeclareByName<IBassMixerProvider>(ioRegistrar, "IBassMixerProvider");
    encoderbindings::DeclareByName<IRecordDeviceAccess>(ioRegistrar, "IRecordDeviceAccess");
    encoderbindings::DeclareByName<ILevelInfo>(ioRegistrar, "ILevelInfo");
    // These two are registered from their full shared tables and not by name alone, since the
    // connection and list tables inherit their slots. The test avoids a second declaration when
    // another import has already made one.
    if (!environment.FindInterface("IConfigObject"))
        quorvanetables::ConfigObject().Register(ioRegistrar);
    if (!environment.FindInterface("IConfigObjectList"))
        quorvanetables::ConfigObjectList().Register(ioRegistrar);

    encoderbindings::EmptyTable<IInterface>("IBassEncoderPlaybackDevice", "IBassPlaybackDevice",
        "{75DC2E4D-917D-4996-B4F7-E3A0B6C6B3F9}")
        .Register(ioRegistrar);
    // Parents come before children and an interface before those whose signatures return it: the
    // connection before its list, the list before the encoder, the encoder before the module. A
    // new table has to be placed by the same rule.
    encoderbindings::ConnectionTable().Register(ioRegistrar);
    encoderbindings::ConnectionListTable().Register(ioRegistrar);
    encoderbindings::BassEncConnectionTable().Register(ioRegistrar);
    encoderbindings::BaseShoutcastTable().Register(ioRegistrar);
    encoderbindings::ShoutcastTable().Register(ioRegistrar);
    encoderbindings::IcecastTable().Register(ioRegistrar);
    encoderbindings::InternalServerTable().Register(ioRegistrar);
    encoderbindings::AircheckTable().Register(ioRegistrar);
    encoderbindings::LocalAudioTable().Register(ioRegistrar);
    encoderbindings::EncoderTable().Register(ioRegistrar);
    encoderbindings::ModuleTable().Register(ioRegistrar);
    encoderbindings::SwitchInputActionTable().Register(ioRegistrar);
    encoderbindings::EmptyTable<IInterface>(
        "IEncoderConfigPage", "IUNKNOWN", "{86889DEB-D38E-4618-B53C-199C8B5EE25C}")
        .Register(ioRegistrar);
}

namespace encoderscript {

// The common way for an encoder to reach a script: the module's GetEncoder uses it, so changing
// the table here changes what scripts see there too.
TValue EncoderValue(const Ref<IBassStreamingEncoder>& iEncoder)
{
    return ScriptHostValue(iEncoder, encoderbindings::EncoderTable());
}

// Picks the table by asking the object for its interfaces, from the most specific to the most
// general. An Icecast connection also answers to the shoutcast base and to IBassEnc, so testing
// those first would hand it to scripts under the wrong identity. A new connection kind belongs
// above the interfaces it derives from.
TValue ConnectionValue(const Ref<IEncoderConnection>& iConnection)
{
    if (const auto icecast = Supports<IIcecastEncoderConnection>(iConnection))
        return ScriptHostValue(icecast, encoderbindings::IcecastTable());
    if (const auto shoutcast = Supports<IShoutcastEncoderConnection>(iConnection))
        return ScriptHostValue(shoutcast, encoderbindings::ShoutcastTable());
    // Reached by a connection that offers the shared shoutcast interface but neither of the two
    // leaf interfaces tested above.
    if (const auto server = Supports<IBaseShoutcastEncoderConnection>(iConnection))
        return ScriptHostValue(server, encoderbindings::BaseShoutcastTable());
    if (const auto bassEnc = Supports<IBassEncEncoderConnection>(iConnection))
        return ScriptHostValue(bassEnc, encoderbindings::BassEncConnectionTable());
    // Local audio does not descend from the streaming interface in these tables, so its place
    // after that test is free; it has to stay above the general fallback.
    if (const auto local = Supports<ILocalAudioEncoderConnection>(iConnection))
        return ScriptHostValue(local, encoderbindings::LocalAudioTable());
    // Whatever matched no test still gets the general table, so its caption, regions, sample rate,
    // state and listeners remain within a script's reach.
    return ScriptHostValue(iConnection, encoderbindings::ConnectionTable());
}

} // namespace encoderscript
