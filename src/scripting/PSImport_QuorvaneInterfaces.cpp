#include "scripting/PSImport_QuorvaneInterfaces.h"

#include "scripting/MixerIntf.h"
#include "scripting/QuorvaneScriptTables.h"
#include "scripting/ScriptSlotTable.h"

#include "app/DatabaseIntf.h"
#include "app/EventListIntf.h"
#include "app/actions/ActionsIntf.h"
#include "audio/intf/AudioDeviceIntf.h"
#include "audio/intf/AudioSourceIntf.h"
#include "audio/intf/PlaybackDeviceIntf.h"
#include "audio/intf/SerialPortIntf.h"
#include "core/ConfigIntf.h"
#include "core/ConfigurationIntf.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/ListIntf.h"
#include "core/LoggerIntf.h"
#include "core/MessageDispatcherIntf.h"
#include "core/SerializableIntf.h"
#include "core/StandardAttributeIntf.h"
#include "core/StringsIntf.h"
#include "core/UpdateObjectIntf.h"
#include "playlist/intf/ContainerItemIntf.h"
#include "playlist/intf/PlaylistStorageIntf.h"
#include "playout/CartwallIntf.h"
#include "playout/PlayerControlIntf.h"
#include "playout/PlayoutIntf.h"

#include "platform/pascalscript/Interpreter.h"

#include <initializer_list>
#include <memory>
#include <mutex>

using namespace scriptvalues;
using namespace quorvanetables;
using pascalscript::TValue;
using pascalscript::TValues;

namespace {

TValue NoValue()
{
    return TValue();
}

const TScriptSlotTable<IStringsEnumerator>& StringsEnumeratorTable()
{
    static const auto sTable = [] {
        using S = IStringsEnumerator;
        TScriptSlotTable<S> t("IStringsEnumerator", "IUNKNOWN", S::IID);
        t.Method("Function GetCurrent : string", [](S& s, TValues&) {
             return Of(s.GetCurrent());
         }).Method("Function MoveNext : boolean", [](S& s, TValues&) { return Of(s.MoveNext()); });
        return t;
    }();
    return sTable;
}

} // namespace

namespace quorvanetables {

const TScriptSlotTable<IStrings>& Strings()
{
    static const auto sTable = [] {
        using S = IStrings;
        auto strings
            = [](const Ref<IStrings>& iValue) { return scriptinterfaces::StringsValue(iValue); };
        auto index = [](const TValue& iValue) { return static_cast<int>(Int(iValue)); };
        TScriptSlotTable<S> t("IStrings", "IUNKNOWN", S::IID);
        t.Method("Function GetCount : integer", [](S& s, TValues&) { return Of(s.GetCount()); })
            .Method("Function GetItem( iIndex : integer) : string",
                [index](S& s, TValues& a) { return Of(s.GetItem(index(a[0]))); })
            .Method("Procedure SetItem( iIndex : integer; const iValue : string)",
                [index](S& s, TValues& a) {
                    s.SetItem(index(a[0]), Text(a[1]));
                    return NoValue();
                })
            .Method("Procedure Delete( iIndex : integer)",
                [index](S& s, TValues& a) {
                    s.Delete(index(a[0]));
                    return NoValue();
                })
            .Method("Procedure Clear",
                [](S& s, TValues&) {
                    s.Clear();
                    return NoValue();
                })
            .Method("Procedure Assign( iValue : IStrings)",
                [](S& s, TValues& a) {
                    s.Assign(ScriptNative<IStrings>(a[0]));
                    return NoValue();
                })
            .Method("Function Add( const iValue : string) : IStrings",
                [strings](S& s, TValues& a) { return strings(s.Add(Text(a[0]))); })
            .Method("Function AddValue( const iName, iValue : string) : IStrings",
                [strings](S& s, TValues& a) { return strings(s.AddValue(Text(a[0]), Text(a[1]))); })
            .Method("Function AddValueOrEmpty( const iName, iValue : string) : IStrings",
                [strings](S& s, TValues& a) {
                    return strings(s.AddValueOrEmpty(Text(a[0]), Text(a[1])));
                })
            .Method("Procedure AddObject( const iValue : string; iData : cardinal)",
                [](S& s, TValues& a) {
                    s.AddObject(Text(a[0]), static_cast<std::uint32_t>(Int(a[1])));
                    return NoValue();
                })
            .Method("Procedure AddStrings( iValues : IStrings)",
                [](S& s, TValues& a) {
                    s.AddStrings(ScriptNative<IStrings>(a[0]));
                    return NoValue();
                })
            // Takes an array of the native language.
            .Method("Procedure FilteredMethod_0619E290F238D15D2782A0CCE9E76877", nullptr)
            .Method("Procedure Insert( iIndex : integer; const iValue : string)",
                [index](S& s, TValues& a) {
                    s.Insert(index(a[0]), Text(a[1]));
                    return NoValue();
                })
            .Method("Function GetValue( const iKey : string) : string",
                [](S& s, TValues& a) { return Of(s.GetValue(Text(a[0]))); })
            .Method("Procedure SetValue( const iKey, iValue : string)",
                [](S& s, TValues& a) {
                    s.SetValue(Text(a[0]), Text(a[1]));
                    return NoValue();
                })
            .Method("Function GetValueFromIndex( iIndex : integer) : string",
                [index](S& s, TValues& a) { return Of(s.GetValueFromIndex(index(a[0]))); })
            .Method("Function GetAllValues : IStrings",
                [strings](S& s, TValues&) { return strings(s.GetAllValues()); })
            .Method("Function GetName( iIndex : integer) : string",
                [index](S& s, TValues& a) { return Of(s.GetName(index(a[0]))); })
            .Method("Function IndexOf( const iValue : string) : integer",
                [](S& s, TValues& a) { return Of(s.IndexOf(Text(a[0]))); })
            .Method("Function IndexOfName( const iValue : string) : integer",
                [](S& s, TValues& a) { return Of(s.IndexOfName(Text(a[0]))); })
            .Method("Function Contains( const iValue : string) : boolean",
                [](S& s, TValues& a) { return Of(s.Contains(Text(a[0]))); })
            .Method(
                "Function GetSorted : boolean", [](S& s, TValues&) { return Of(s.GetSorted()); })
            .Method("Procedure SetSorted( iValue : boolean)",
                [](S& s, TValues& a) {
                    s.SetSorted(Bool(a[0]));
                    return NoValue();
                })
            .Method("Function Clone : IStrings",
                [strings](S& s, TValues&) { return strings(s.Clone()); })
            .Method("Function GetText : string", [](S& s, TValues&) { return Of(s.GetText()); })
            .Method("Procedure SetText( const iValue : string)",
                [](S& s, TValues& a) {
                    s.SetText(Text(a[0]));
                    return NoValue();
                })
            .Method("Function GetCommaText : string",
                [](S& s, TValues&) { return Of(s.GetCommaText()); })
            .Method("Procedure SetCommaText( const iValue : string)",
                [](S& s, TValues& a) {
                    s.SetCommaText(Text(a[0]));
                    return NoValue();
                })
            .Method("Function Join( const iDelimiter : string) : string",
                [](S& s, TValues& a) { return Of(s.Join(Text(a[0]))); })
            .Method("Procedure MergeValues( iOther : IStrings)",
                [](S& s, TValues& a) {
                    s.MergeValues(ScriptNative<IStrings>(a[0]));
                    return NoValue();
                })
            .Method("Function GetData( iIndex : integer) : cardinal",
                [index](S& s, TValues& a) {
                    return TValue::OfInt(static_cast<std::int64_t>(s.GetData(index(a[0]))));
                })
            .Method("Procedure LoadFromFile( const iFilename : string)",
                [](S& s, TValues& a) {
                    s.LoadFromFile(Text(a[0]));
                    return NoValue();
                })
            .Method("Procedure SaveToFile( const iFilename : string)",
                [](S& s, TValues& a) {
                    s.SaveToFile(Text(a[0]));
                    return NoValue();
                })
            .Method("Procedure Shuffle",
                [](S& s, TValues&) {
                    s.Shuffle();
                    return NoValue();
                })
            .Method("Procedure SortNatural",
                [](S& s, TValues&) {
                    s.SortNatural();
                    return NoValue();
                })
            // Takes a comparison function that scripts cannot supply.
            .Method("Procedure FilteredMethod_E8775A9AA031C0FB29A64E039A49332E", nullptr)
            .Method("Function Union( iOther : IStrings) : IStrings",
                [strings](
                    S& s, TValues& a) { return strings(s.Union(ScriptNative<IStrings>(a[0]))); })
            .Method(
                "Function Intersect( iOther : IStrings) : IStrings", [strings](S& s, TValues& a) {
                    return strings(s.Intersect(ScriptNative<IStrings>(a[0])));
                });
        t.Bind<&S::BeginRead>("Procedure BeginRead")
            .Bind<&S::EndRead>("Procedure EndRead")
            .Bind<&S::BeginWrite>("Function BeginWrite : boolean")
            .Bind<&S::EndWrite>("Procedure EndWrite")
            .Bind<&S::Load>("Procedure Load( iSource : IPersistentStorage)")
            .Bind<&S::Save>("Function Save : IPersistentStorage")
            .Bind<&S::LoadMap>("Procedure LoadMap( iSource : IPersistentStorage)")
            .Bind<&S::SaveMap>("Function SaveMap : IPersistentObject")
            .Bind<&S::LoadFromXML>(
                "Procedure LoadFromXML( iXML : ISXMLNode; const iItemTag : string)")
            .Bind<&S::SaveToXML>(
                "Function SaveToXML( iDocument : ISXMLDocument; const iElementName, "
                "iItemTag : string) : ISXMLNode")
            .Bind<&S::LoadMapFromXML>("Procedure LoadMapFromXML( iXML : ISXMLNode; const iItemTag, "
                                      "iNameTag, iValueTag : string; iUseAttributes : boolean)")
            .Bind<&S::SaveMapAsXML>("Function SaveMapAsXML( iDocument : ISXMLDocument; const "
                                    "iNodeName, iItemTag, iNameTag, iValueTag : string; "
                                    "iUseAttributes : boolean) : ISXMLNode");
        // Returns an array of the native language.
        t.Method("Procedure FilteredMethod_B15ABAF1AB7BE5E879668FF664986A55", nullptr)
            .Method("Function GetEnumerator : IStringsEnumerator", [](S& s, TValues&) {
                return ScriptHostValue(s.GetEnumerator(), StringsEnumeratorTable());
            });
        return t;
    }();
    return sTable;
}

} // namespace quorvanetables

namespace {

const TScriptSlotTable<IMixer>& MixerTable()
{
    static const auto sTable = [] {
        using S = IMixer;
        auto line = [](const TValues& a, size_t i) { return static_cast<std::int32_t>(Int(a[i])); };
        TScriptSlotTable<S> t("IMixer", "IUNKNOWN", S::IID);
        t.Method("Function GetProductName : string",
             [](S& s, TValues&) { return Of(s.GetProductName()); })
            .Method("Function GetDestinationCount : integer",
                [](S& s, TValues&) { return Of(static_cast<int>(s.GetDestinationCount())); })
            .Method("Procedure Mute( iDestination, iConnection : integer)",
                [line](S& s, TValues& a) {
                    s.Mute(line(a, 0), line(a, 1));
                    return NoValue();
                })
            .Method("Procedure Unmute( iDestination, iConnection : integer)",
                [line](S& s, TValues& a) {
                    s.Unmute(line(a, 0), line(a, 1));
                    return NoValue();
                })
            .Method("Function IsMuted( iDestination, iConnection : integer) : Boolean",
                [line](S& s, TValues& a) { return Of(s.IsMuted(line(a, 0), line(a, 1))); })
            .Method("Procedure GetVolume( iDestination, iConnection : integer; var oLeft, oRight "
                    ": integer)",
                [line](S& s, TValues& a) {
                    std::int32_t left = 0, right = 0;
                    s.GetVolume(line(a, 0), line(a, 1), left, right);
                    Store(a[2], Of(static_cast<int>(left)));
                    Store(a[3], Of(static_cast<int>(right)));
                    return NoValue();
                })
            .Method("Procedure SetVolume( iDestination, iConnection, iLeft, iRight : integer)",
                [line](S& s, TValues& a) {
                    s.SetVolume(line(a, 0), line(a, 1), line(a, 2), line(a, 3));
                    return NoValue();
                });
        return t;
    }();
    return sTable;
}

std::mutex gAlbumArtLock;
TAlbumArtLookup gAlbumArtLookup;

struct TAlbumArtHandle {
    TAlbumArtExtractor Extract;
};

const TScriptSlotTable<TAlbumArtHandle>& AlbumArtServiceTable()
{
    static const auto sTable = [] {
        // The interface identifier of the core GUI module's IAlbumArtService.
        TScriptSlotTable<TAlbumArtHandle> t(
            "IAlbumArtService", "IUNKNOWN", "{5E0C7A44-91B3-4F6E-A1D2-3B8C6F0E9A17}");
        t.Method("Function ExtractArtwork( const iFilename : string; out oMimeType : string; out "
                 "oData : TBytes) : boolean",
            [](TAlbumArtHandle& s, TValues& a) {
                QString mimeType;
                QByteArray data;
                const bool found = s.Extract(Text(a[0]), mimeType, data);
                TValue bytes;
                bytes.Kind = TValue::TKind::DynamicArray;
                bytes.Items = std::make_shared<TValues>();
                for (char c : data)
                    bytes.Items->push_back(TValue::OfInt(static_cast<unsigned char>(c)));
                Store(a[1], Of(mimeType));
                Store(a[2], std::move(bytes));
                return Of(found);
            });
        return t;
    }();
    return sTable;
}

template <class T> void Forward(TScriptRegistrar& ioRegistrar, const char* iName)
{
    ioRegistrar.Interface("IUNKNOWN", T::IID.ToString().toUpper().toLatin1().constData(), iName);
}

} // namespace

void TPSImport_QuorvaneInterfaces::CompileImport(TScriptRegistrar& ioRegistrar) const
{
    ioRegistrar.Type("RawByteString", "AnsiString");
    Forward<IPlaylistItem>(ioRegistrar, "IPlaylistItem");
    Forward<IFilePlaylistItem>(ioRegistrar, "IFilePlaylistItem");
    Forward<IPlayerControl>(ioRegistrar, "IPlayerControl");
    Forward<IPlaybackControl>(ioRegistrar, "IPlaybackControl");
    Forward<IPlaylist>(ioRegistrar, "IPlaylist");
    Forward<IEventList>(ioRegistrar, "IEventList");
    Forward<IEventListItem>(ioRegistrar, "IEventListItem");
    Forward<IActionList>(ioRegistrar, "IActionList");
    Forward<IAudioSource>(ioRegistrar, "IAudioSource");
    Forward<IDatabase>(ioRegistrar, "IDatabase");
    Forward<IComPort>(ioRegistrar, "IComPort");
    Forward<IConfiguration>(ioRegistrar, "IConfiguration");
    Forward<IPlaybackDevice>(ioRegistrar, "IPlaybackDevice");
    Forward<IRecordDevice>(ioRegistrar, "IRecordDevice");
    Forward<IPlaybackDeviceList>(ioRegistrar, "IPlaybackDeviceList");
    Forward<IInstanceData>(ioRegistrar, "IInstanceData");
    Forward<IStrings>(ioRegistrar, "IStrings");
    Forward<IBaseMessage>(ioRegistrar, "IBaseMessage");
    Forward<IPersistentPlaylistItemMetadata>(ioRegistrar, "IPersistentPlaylistItemMetadata");
    Forward<IMultiPlaylist>(ioRegistrar, "IMultiPlaylist");
    Forward<IContainerPlaylistItem>(ioRegistrar, "IContainerPlaylistItem");
    Forward<IConfigValues>(ioRegistrar, "IConfigValues");
    Forward<IConfigValuesList>(ioRegistrar, "IConfigValuesList");
    Forward<IStandardAttributeList>(ioRegistrar, "IStandardAttributeList");
    Forward<ICartwallControl>(ioRegistrar, "ICartwallControl");
    Forward<IPlaylistImporter>(ioRegistrar, "IPlaylistImporter");
    Forward<IPlaylistExporter>(ioRegistrar, "IPlaylistExporter");
    Forward<ILoggingTicketList>(ioRegistrar, "ILoggingTicketList");
    Forward<ILevelInfo>(ioRegistrar, "ILevelInfo");
    Forward<IFactory>(ioRegistrar, "IFactory");
    ioRegistrar.Type("TMessageProc", "Procedure ( iMessage : IBaseMessage)");
    ioRegistrar.Type("TPlaybackDeviceArray", "array of IPlaybackDevice");
    ioRegistrar.Type("TRegionPlaybackDeviceArray", "array [  1 ..  MAX_REGION] of IPlaybackDevice");
    ioRegistrar.Type("IUnknownArray", "array of IUnknown");
    ioRegistrar.Type("TPlaylistItemArray", "array of IPlaylistItem");
    ioRegistrar.Type("TSyncChangeEvent",
        "Procedure ( Sender : TObject; ObjectID : TObjectID; const ChangeMessage : string; Changes "
        ": cardinal)");
    ioRegistrar.Type("TPlaybackDeviceSet",
        "record Device : IPlaybackDevice; RegionDevices : TRegionPlaybackDeviceArray; end");
    ioRegistrar.Type("TTraversePlaylistCallback", "Procedure ( iItem : IPlaylistItem)");

    RegisterObjectModel(ioRegistrar);
    StringsEnumeratorTable().Register(ioRegistrar);
    quorvanetables::Strings().Register(ioRegistrar);
    RegisterPlaylists(ioRegistrar);
    RegisterServices(ioRegistrar);
    MixerTable().Register(ioRegistrar);
    AlbumArtServiceTable().Register(ioRegistrar);
}

TAlbumArtLookup SetAlbumArtLookup(TAlbumArtLookup iLookup)
{
    std::lock_guard guard(gAlbumArtLock);
    std::swap(gAlbumArtLookup, iLookup);
    return iLookup;
}

namespace scriptinterfaces {

TValue StringsValue(const Ref<IStrings>& iValue)
{
    return ScriptHostValue(iValue, quorvanetables::Strings());
}
TValue PlaylistValue(const Ref<IPlaylist>& iValue)
{
    return ScriptHostValue(iValue, Playlist());
}
TValue PlaylistItemValue(const Ref<IPlaylistItem>& iValue)
{
    return ScriptHostValue(iValue, PlaylistItem());
}
TValue PlaybackControlValue(const Ref<IPlaybackControl>& iValue)
{
    return ScriptHostValue(iValue, PlaybackControl());
}
TValue CartwallControlValue(const Ref<ICartwallControl>& iValue)
{
    return TScriptConv<Ref<ICartwallControl>>::To(iValue);
}
TValue DatabaseValue(const Ref<IDatabase>& iValue)
{
    return TScriptConv<Ref<IDatabase>>::To(iValue);
}
TValue ComPortValue(const Ref<IComPort>& iValue)
{
    return TScriptConv<Ref<IComPort>>::To(iValue);
}
TValue FactoryValue(const Ref<IFactory>& iValue)
{
    return TScriptConv<Ref<IFactory>>::To(iValue);
}
TValue ConfigurationValue(const Ref<IConfiguration>& iValue)
{
    return TScriptConv<Ref<IConfiguration>>::To(iValue);
}
TValue InstanceValue(const Ref<IInstanceData>& iValue)
{
    return TScriptConv<Ref<IInstanceData>>::To(iValue);
}
TValue MixerValue(const Ref<IMixer>& iValue)
{
    return ScriptHostValue(iValue, MixerTable());
}
TValue AlbumArtServiceValue(const Ref<IInstanceData>& iInstance)
{
    TAlbumArtLookup lookup;
    {
        std::lock_guard guard(gAlbumArtLock);
        lookup = gAlbumArtLookup;
    }
    TAlbumArtExtractor extract = lookup ? lookup(iInstance) : TAlbumArtExtractor();
    if (!extract)
        throw Exception(QStringLiteral("Module not found"));
    return ScriptHostValue(
        std::make_shared<TAlbumArtHandle>(TAlbumArtHandle { std::move(extract) }),
        AlbumArtServiceTable());
}

} // namespace scriptinterfaces
