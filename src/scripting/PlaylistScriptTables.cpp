// Playlist items, their metadata, playlists, content providers and the playout
// controls as scripts see them.

#include "scripting/QuorvaneScriptTables.h"
#include "scripting/ScriptRecordValues.h"

#include "app/actions/ActionsIntf.h"
#include "audio/intf/AudioSourceIntf.h"
#include "audio/intf/FileDataIntf.h"
#include "audio/intf/MetadataHandlerIntf.h"
#include "audio/intf/PlaybackDeviceSet.h"
#include "core/InstanceServicesIntf.h"
#include "core/ListIntf.h"
#include "core/ProgressIndicatorIntf.h"
#include "core/SerializableIntf.h"
#include "core/StringsIntf.h"
#include "core/UpdateObjectIntf.h"
#include "playlist/intf/ContainerItemIntf.h"
#include "playlist/intf/PlaylistVersionInfoIntf.h"
#include "playout/PlayerControlIntf.h"
#include "playout/PlaylistContentIntf.h"
#include "playout/PlayoutIntf.h"
#include "playout/SourceControlIntf.h"

#include <cstring>
#include <initializer_list>

using pascalscript::TValue;
using pascalscript::TValues;

namespace quorvanetables {

namespace {

    // Interfaces described by text alone: name, parent name, identifier and the names of their own
    // methods, with no C++ member bound to any of them. An empty list means the interface adds no
    // methods to its parent. The row order does not set the registration order, because
    // RegisterPlaylists asks for each row by name at the point where it is wanted.
    const TByName kPlaylistsByName[] = {
        { "IInlineFilePlaylistItem", "IPlaylistItem", "{95F03A06-F947-DC7D-36C1-54134D4E604F}",
            { "GetOriginalFilename", "SetOriginalFilename", "SaveToQIF" } },
        { "IPlaylistFilePlaylistItem", "IPlaylistItem", "{D588A521-9AF3-4AF8-6BAD-5A29709B9CF5}",
            {} },
        { "IStubPlaylistItem", "IUNKNOWN", "{4DFDA128-2EF0-2D5C-4C9F-3FBC53BC4B9F}", {} },
        { "IDatabasePlaylistContentProvider", "IPlaylistContentProvider",
            "{73CC7F1B-1B86-249C-EA5C-B92928EEF85D}",
            { "GetDatabase", "GetSlot", "GetSubPlaylist" } },
    };

    // Registers a single row of kPlaylistsByName, which lets RegisterPlaylists place a text-only
    // interface between the typed tables, for instance IDatabasePlaylistContentProvider after the
    // IPlaylistContentProvider it names as parent. The name passed in has to match the first
    // string of a row, so a renamed row needs its call changed too.
    void RegisterPlaylistsByName(TScriptRegistrar& ioRegistrar, const char* iName)
    {
        // The whole array is handed over together with the name, so a new row needs no change
        // here, only one more call in RegisterPlaylists.
        scripttables::RegisterByName(
            ioRegistrar, std::begin(kPlaylistsByName), std::end(kPlaylistsByName), iName);
    }

} // namespace

// Base table of the playlist item family: the typed item tables below reach it through Inherit or
// MarkerTable, directly or by way of another item table. A slot added here therefore concerns
// file, stream, live feed and container items alike. The other table functions follow the same
// pattern of building once and handing out a reference.
const TScriptSlotTable<IPlaylistItem>& PlaylistItem()
{
    // The lambda is called on the spot, so the table can be filled while it is still modifiable
    // and is const from then on. A function-local static is initialised on the first call and just
    // once, even when several threads arrive together. It also avoids depending on the order in
    // which global objects are set up across source files.
    static const auto sTable = [] {
        using S = IPlaylistItem;
        // The arguments are the script name, the parent's script name and the identifier of the
        // C++ interface. The parent is given twice, as text here and as a table in the Inherit
        // call below, and nothing in this function compares the two, so change them together.
        TScriptSlotTable<S> t("IPlaylistItem", "ISerializable", S::IID);
        // Calling the parent's function builds the parent table first if it does not exist yet. In
        // the tables that use Inherit it comes before the first Bind, so keep that order in a new
        // one. A table function must not reach itself through its parents, since re-entering the
        // initialisation of a local static is undefined behaviour.
        t.Inherit(Serializable());
        // Each Bind pairs a member pointer, which the compiler resolves, with a Pascal declaration
        // held as text, so a changed C++ signature needs its text changed by hand. Uncallable
        // takes a declaration without a member and keeps its place between its neighbours.
        // Interfaces in signatures are mere names: AsFile mentions IFilePlaylistItem as text,
        // whereas a call to FilePlaylistItem() here would come back into this initialiser through
        // its Inherit. Getters and setters are not always adjacent; SetVolumeEnvelope stands far
        // below GetVolumeEnvelope.
        t.Bind<&S::GetTitle>("Function GetTitle : string")
            .Bind<&S::SetTitle>("Procedure SetTitle( const iValue : string)")
            .Bind<&S::GetArtist>("Function GetArtist : string")
            .Bind<&S::SetArtist>("Procedure SetArtist( const iValue : string)")
            .Bind<&S::GetComment>("Function GetComment : string")
            .Bind<&S::SetComment>("Procedure SetComment( const iValue : string)")
            .Bind<&S::GetItemType>("Function GetItemType : TPlaylistItemType")
            .Bind<&S::SetItemType>("Procedure SetItemType( iValue : TPlaylistItemType)")
            .Bind<&S::GetDuration>("Function GetDuration : double")
            .Bind<&S::SetDuration>("Procedure SetDuration( iValue : double)")
            .Bind<&S::GetEffectivePlaybackDuration>(
                "Function GetEffectivePlaybackDuration : double")
            .Bind<&S::GetEffectivePlaybackEnd>("Function GetEffectivePlaybackEnd : double")
            .Bind<&S::GetEffectiveDisplayDuration>("Function GetEffectiveDisplayDuration : double")
            .Bind<&S::GetEffectiveDisplayEnd>("Function GetEffectiveDisplayEnd : double")
            .Bind<&S::GetEffectivePreroll>("Function GetEffectivePreroll : double")
            .Bind<&S::GetAudibleDuration>("Function GetAudibleDuration : double")
            .Bind<&S::GetEndType>("Function GetEndType : string")
            .Bind<&S::SetEndType>("Procedure SetEndType( const iValue : string)")
            .Bind<&S::GetColor>("Function GetColor : TColor")
            .Bind<&S::SetColor>("Procedure SetColor( iValue : TColor)")
            .Bind<&S::GetDatabase>("Function GetDatabase : string")
            .Bind<&S::SetDatabase>("Procedure SetDatabase( const iValue : string)")
            .Bind<&S::GetDatabaseID>("Function GetDatabaseID : string")
            .Bind<&S::SetDatabaseID>("Procedure SetDatabaseID( const iValue : string)")
            .Bind<&S::GetExternalID>("Function GetExternalID : string")
            .Bind<&S::SetExternalID>("Procedure SetExternalID( const iValue : string)")
            .Bind<&S::GetAttributes>("Function GetAttributes : IStrings")
            .Bind<&S::GetCapabilities>("Function GetCapabilities : TPlaylistItemCapabilities")
            .Bind<&S::GetOptions>("Function GetOptions : TPlaylistItemOptions")
            .Bind<&S::SetOptions>("Procedure SetOptions( iValue : TPlaylistItemOptions)")
            .Bind<&S::GetCustomized>("Function GetCustomized : boolean")
            .Bind<&S::SetCustomized>("Procedure SetCustomized( iValue : boolean)")
            .Bind<&S::GetTiming>("Function GetTiming : TTiming")
            .Bind<&S::SetTiming>("Procedure SetTiming( iValue : TTiming)")
            .Bind<&S::GetFixTime>("Function GetFixTime : TDateTime")
            .Bind<&S::SetFixTime>("Procedure SetFixTime( iValue : TDateTime)")
            .Bind<&S::GetFixTimeFrame>("Function GetFixTimeFrame : integer")
            .Bind<&S::SetFixTimeFrame>("Procedure SetFixTimeFrame( iValue : integer)")
            .Bind<&S::GetFilteredXML>("Function GetFilteredXML( iFilter : cardinal) : string")
            .Bind<&S::ErrorCheck>("Function ErrorCheck : string")
            .Bind<&S::ConsistencyCheck>("Function ConsistencyCheck : IStrings")
            .Bind<&S::GetVolumeEnvelope>("Function GetVolumeEnvelope : IEnvelope")
            .Bind<&S::GetIconFilename>("Function GetIconFilename : string")
            .Bind<&S::SetIconFilename>("Procedure SetIconFilename( const iValue : string)")
            .Bind<&S::GetIconData>("Function GetIconData : TBytes")
            .Bind<&S::SetIconData>("Procedure SetIconData( const iValue : TBytes)")
            .Bind<&S::GetSummary>("Function GetSummary : string")
            .Bind<&S::CheckMaxAge>("Procedure CheckMaxAge")
            .Uncallable("Procedure FilteredMethod_FBD14DCB6DEC6D8A1BF706917E0AD6DD")
            .Uncallable("Procedure FilteredMethod_B926B1E093A71AA5284E673EBFA6B681")
            .Bind<&S::IsPlayable>("Function IsPlayable : boolean")
            .Bind<&S::IsCueable>("Function IsCueable : boolean")
            .Bind<&S::IsFile>("Function IsFile : boolean")
            .Bind<&S::AsFile>("Function AsFile : IFilePlaylistItem")
            .Bind<&S::GetRegions>("Function GetRegions( iDefault : byte) : TSetOfByte")
            .Bind<&S::GetStartActions>("Function GetStartActions : IActionList")
            .Bind<&S::GetStopActions>("Function GetStopActions : IActionList")
            .Bind<&S::GetFadeDuration>("Function GetFadeDuration : double")
            .Bind<&S::SetFadeDuration>("Procedure SetFadeDuration( iValue : double)")
            .Bind<&S::GetAmplification>("Function GetAmplification : double")
            .Bind<&S::SetAmplification>("Procedure SetAmplification( iValue : double)")
            .Bind<&S::GetPadding>("Function GetPadding : double")
            .Bind<&S::SetPadding>("Procedure SetPadding( iValue : double)")
            .Bind<&S::BuildSource>("Function BuildSource( iDevices : TPlaybackDeviceSet; iPurpose "
                                   ": TAudioPurpose) : IAudioSource")
            .Bind<&S::GetCuePosition>("Function GetCuePosition( iType : TCuePositionType) : double")
            .Bind<&S::SetCuePosition>(
                "Procedure SetCuePosition( iType : TCuePositionType; iValue : double)")
            .Bind<&S::GetEffectiveCuePosition>(
                "Function GetEffectiveCuePosition( iType : TCuePositionType) : double")
            .Uncallable("Function GetEffectiveCuePositions : TCuePositions")
            .Bind<&S::GetCueData>("Function GetCueData : ICueData")
            .Bind<&S::GetPitch>("Function GetPitch : double")
            .Bind<&S::SetPitch>("Procedure SetPitch( iValue : double)")
            .Bind<&S::GetTempo>("Function GetTempo : double")
            .Bind<&S::SetTempo>("Procedure SetTempo( iValue : double)")
            .Bind<&S::SetVolumeEnvelope>("Procedure SetVolumeEnvelope( iValue : IEnvelope)")
            .Bind<&S::GetFadeEnd>("Function GetFadeEnd : double")
            .Bind<&S::AutoSearchPosition>("Procedure AutoSearchPosition( iType : TCuePositionType)")
            .Bind<&S::AutoSearchPositions>(
                "Procedure AutoSearchPositions( iTypes : TCuePositionTypes)");
        // The Bind chain has changed t in place and its result is dropped, so t itself is the
        // finished table that initialises the static.
        return t;
    }();
    // Callers share this one object, be it a child table passing it to Inherit or
    // RegisterPlaylists calling Register. It exists until the program ends, so the reference stays
    // usable after the call.
    return sTable;
}

// File items extend the general item. A first call here runs the initialisers from the inside out:
// Serializable(), then PlaylistItem(), then this table. Later calls return the finished table at
// once.
const TScriptSlotTable<IFilePlaylistItem>& FilePlaylistItem()
{
    static const auto sTable = [] {
        using S = IFilePlaylistItem;
        TScriptSlotTable<S> t("IFilePlaylistItem", "IPlaylistItem", S::IID);
        t.Inherit(PlaylistItem());
        // GetFileDate gives a script two answers, the date through its out parameter and a boolean
        // as the function result, and a plain Bind handles that. CreateFileData declares its
        // purpose as an integer, whereas BuildSource in the item table names TAudioPurpose for its
        // own, so the two declarations are not interchangeable.
        t.Bind<&S::GetFilename>("Function GetFilename : string")
            .Bind<&S::SetFilename>("Procedure SetFilename( const iValue : string)")
            .Bind<&S::GetBackupFilename>("Function GetBackupFilename : string")
            .Bind<&S::SetBackupFilename>("Procedure SetBackupFilename( const iValue : string)")
            .Bind<&S::GetCacheFilename>("Function GetCacheFilename : string")
            .Bind<&S::SetCacheFilename>("Procedure SetCacheFilename( const iValue : string)")
            .Bind<&S::GetMaxAge>("Function GetMaxAge : integer")
            .Bind<&S::SetMaxAge>("Procedure SetMaxAge( iValue : integer)")
            .Bind<&S::GetMaxAgeFilename>("Function GetMaxAgeFilename : string")
            .Bind<&S::SetMaxAgeFilename>("Procedure SetMaxAgeFilename( const iValue : string)")
            .Bind<&S::GetRAMFileData>("Function GetRAMFileData : IFileData")
            .Bind<&S::SetRAMFileData>("Procedure SetRAMFileData( iValue : IFileData)")
            .Bind<&S::GetLevel>("Function GetLevel( iType : TLevelType) : double")
            .Bind<&S::SetLevel>("Procedure SetLevel( iType : TLevelType; iValue : double)")
            .Bind<&S::GetFileTagData>("Function GetFileTagData( const iTag : string) : string")
            .Bind<&S::LoadQMD>("Function LoadQMD : boolean")
            .Bind<&S::SaveQMD>("Procedure SaveQMD")
            .Bind<&S::CreateFileData>("Function CreateFileData( iPurpose : integer) : IFileData")
            .Bind<&S::GetFileDate>("Function GetFileDate( out oDate : TDateTime) : boolean")
            .Bind<&S::Normalize>("Procedure Normalize( iMethod : TNormalizationMethod; "
                                 "iProgressIndicator : IProgressIndicator)");
        return t;
    }();
    return sTable;
}

// Tag and metadata access for an item. It descends from IUpdateObject, not from IPlaylistItem, so
// a script cannot use a handler where an item is expected; the item is passed in through SetItem.
const TScriptSlotTable<IMetadataHandler>& MetadataHandler()
{
    static const auto sTable = [] {
        using S = IMetadataHandler;
        TScriptSlotTable<S> t("IMetadataHandler", "IUpdateObject", S::IID);
        t.Inherit(UpdateObject());
        // The four Ex readers declare both sets as var, so a script has to pass variables, and the
        // handler can hand back altered sets through them. The same four names without Ex take no
        // arguments and report nothing back through parameters. ReadAlbumArt returns its type and
        // its bytes through out parameters and a boolean as its result.
        t.Bind<&S::SetItem>("Procedure SetItem( iItem : IPlaylistItem)")
            .Bind<&S::ReadQMDEx>("Procedure ReadQMDEx( var iWantedParts : TMetadataParts; var "
                                 "iWantedCueMarkers : TCuePositionTypes)")
            .Bind<&S::ReadDurationEx>("Procedure ReadDurationEx( var iWantedParts : "
                                      "TMetadataParts; var iWantedCueMarkers : TCuePositionTypes)")
            .Bind<&S::ReadCustomTagEx>("Procedure ReadCustomTagEx( var iWantedParts : "
                                       "TMetadataParts; var iWantedCueMarkers : TCuePositionTypes)")
            .Bind<&S::ReadNativeTagsEx>(
                "Procedure ReadNativeTagsEx( var iWantedParts : TMetadataParts; var "
                "iWantedCueMarkers : TCuePositionTypes)")
            .Bind<&S::ReadAlbumArt>(
                "Function ReadAlbumArt( out oMimeType : string; out oData : TBytes) : boolean")
            .Bind<&S::ReadQMD>("Procedure ReadQMD")
            .Bind<&S::ReadDuration>("Procedure ReadDuration")
            .Bind<&S::ReadCustomTag>("Procedure ReadCustomTag")
            .Bind<&S::ReadNativeTags>("Procedure ReadNativeTags")
            .Bind<&S::GetTagData>("Function GetTagData( const iTagName : string) : string")
            .Bind<&S::WriteQMD>("Procedure WriteQMD")
            .Bind<&S::WriteCustomTag>("Procedure WriteCustomTag");
        return t;
    }();
    return sTable;
}

// Shared parent of the infinite and finite stream items, which add no methods of their own.
// Whatever both kinds should offer belongs here.
const TScriptSlotTable<IStreamPlaylistItem>& StreamPlaylistItem()
{
    static const auto sTable = [] {
        using S = IStreamPlaylistItem;
        TScriptSlotTable<S> t("IStreamPlaylistItem", "IPlaylistItem", S::IID);
        t.Inherit(PlaylistItem());
        // Timeout and fade-in are whole numbers in the script declarations, while the durations
        // inherited from the item table are doubles. A script that mixes the two has to convert.
        t.Bind<&S::GetURL>("Function GetURL : string")
            .Bind<&S::SetURL>("Procedure SetURL( const iValue : string)")
            .Bind<&S::GetTimeout>("Function GetTimeout : integer")
            .Bind<&S::SetTimeout>("Procedure SetTimeout( iValue : integer)")
            .Bind<&S::GetFadeIn>("Function GetFadeIn : integer")
            .Bind<&S::SetFadeIn>("Procedure SetFadeIn( iValue : integer)");
        return t;
    }();
    return sTable;
}

// MarkerTable gets the interface type, its script name, its parent's name and the parent table,
// but no Bind follows. The interface therefore offers the methods of IStreamPlaylistItem and
// differs from it by name and type only. The template argument and the first string have to name
// the same interface, as the compiler does not compare them.
const TScriptSlotTable<IInfiniteStreamPlaylistItem>& InfiniteStreamPlaylistItem()
{
    return MarkerTable<IInfiniteStreamPlaylistItem>(
        "IInfiniteStreamPlaylistItem", "IStreamPlaylistItem", StreamPlaylistItem());
}

// Sibling of the infinite stream item, not a descendant: both name IStreamPlaylistItem as parent,
// so neither can stand in for the other in a script.
const TScriptSlotTable<IFiniteStreamPlaylistItem>& FiniteStreamPlaylistItem()
{
    return MarkerTable<IFiniteStreamPlaylistItem>(
        "IFiniteStreamPlaylistItem", "IStreamPlaylistItem", StreamPlaylistItem());
}

// Live feeds hang directly below the general item and share nothing with the stream items beyond
// it. That is why GetFadeIn and SetFadeIn are bound here again: a change to the stream table's
// pair does not reach this one.
const TScriptSlotTable<ILiveFeedPlaylistItem>& LiveFeedPlaylistItem()
{
    static const auto sTable = [] {
        using S = ILiveFeedPlaylistItem;
        TScriptSlotTable<S> t("ILiveFeedPlaylistItem", "IPlaylistItem", S::IID);
        t.Inherit(PlaylistItem());
        // The delay is a double, but the device index and the fade-in are integers. The three
        // settings each have a getter and a setter, so a script can read a value back after
        // changing it.
        t.Bind<&S::GetRecordDeviceIndex>("Function GetRecordDeviceIndex : integer")
            .Bind<&S::SetRecordDeviceIndex>("Procedure SetRecordDeviceIndex( iValue : integer)")
            .Bind<&S::GetDelay>("Function GetDelay : double")
            .Bind<&S::SetDelay>("Procedure SetDelay( iValue : double)")
            .Bind<&S::GetFadeIn>("Function GetFadeIn : integer")
            .Bind<&S::SetFadeIn>("Procedure SetFadeIn( iValue : integer)");
        return t;
    }();
    return sTable;
}

// Adds a type name without methods, as the infinite stream item does, but with the live feed table
// as parent. The recording device, delay and fade-in slots come from there.
const TScriptSlotTable<IInfiniteLiveFeedPlaylistItem>& InfiniteLiveFeedPlaylistItem()
{
    return MarkerTable<IInfiniteLiveFeedPlaylistItem>(
        "IInfiniteLiveFeedPlaylistItem", "ILiveFeedPlaylistItem", LiveFeedPlaylistItem());
}

// Finite counterpart with the same parent. The length of such an item is handled through the
// duration methods inherited from IPlaylistItem, because this level declares none.
const TScriptSlotTable<IFiniteLiveFeedPlaylistItem>& FiniteLiveFeedPlaylistItem()
{
    return MarkerTable<IFiniteLiveFeedPlaylistItem>(
        "IFiniteLiveFeedPlaylistItem", "ILiveFeedPlaylistItem", LiveFeedPlaylistItem());
}

// Items that expose a single inner playlist. Having this method is no proof of this parent: the
// single-playlist aggregate and the container item offer a GetPlaylist too, yet name
// IAggregatedPlaylistItem as their parent in scripts.
const TScriptSlotTable<IContainerLikePlaylistItem>& ContainerLikePlaylistItem()
{
    static const auto sTable = [] {
        using S = IContainerLikePlaylistItem;
        TScriptSlotTable<S> t("IContainerLikePlaylistItem", "IPlaylistItem", S::IID);
        t.Inherit(PlaylistItem());
        // Only a getter is declared, so a script changes the content through the IPlaylist it
        // receives and cannot put another list in its place.
        t.Bind<&S::GetPlaylist>("Function GetPlaylist : IPlaylist");
        return t;
    }();
    return sTable;
}

// Methodless type below IContainerLikePlaylistItem and the one table here that takes that table as
// its parent. GetPlaylist therefore reaches scripts from the parent.
const TScriptSlotTable<IEmbeddedPlaylistPlaylistItem>& EmbeddedPlaylistPlaylistItem()
{
    return MarkerTable<IEmbeddedPlaylistPlaylistItem>(
        "IEmbeddedPlaylistPlaylistItem", "IContainerLikePlaylistItem", ContainerLikePlaylistItem());
}

// Common parent of the single-playlist, container and region container items. At this level the
// content is seen as an IMultiPlaylist; the children add their own access to plain playlists.
const TScriptSlotTable<IAggregatedPlaylistItem>& AggregatedPlaylistItem()
{
    static const auto sTable = [] {
        using S = IAggregatedPlaylistItem;
        TScriptSlotTable<S> t("IAggregatedPlaylistItem", "IPlaylistItem", S::IID);
        t.Inherit(PlaylistItem());
        // GetMultiPlaylist takes a blacklist, returns the list as its result and reports the
        // number of errors through an out parameter, so a script has to supply an integer variable
        // for it. GetCachedMultiPlaylist takes no arguments and has no error count to give.
        t.Bind<&S::GetMultiPlaylist>("Function GetMultiPlaylist( iBlacklist : IPlaylist; out "
                                     "oErrorCount : integer) : IMultiPlaylist")
            .Bind<&S::GetCachedMultiPlaylist>("Function GetCachedMultiPlaylist : IMultiPlaylist")
            .Bind<&S::IsContentEmpty>("Function IsContentEmpty : boolean");
        return t;
    }();
    return sTable;
}

// Aggregated item with one plain playlist behind it. Scripts can read it either as that IPlaylist
// or, through the inherited methods, as an IMultiPlaylist.
const TScriptSlotTable<ISinglePlaylistAggregatedPlaylistItem>&
SinglePlaylistAggregatedPlaylistItem()
{
    static const auto sTable = [] {
        using S = ISinglePlaylistAggregatedPlaylistItem;
        TScriptSlotTable<S> t(
            "ISinglePlaylistAggregatedPlaylistItem", "IAggregatedPlaylistItem", S::IID);
        t.Inherit(AggregatedPlaylistItem());
        // Declared again at this level because the parent is the aggregated table, which binds no
        // GetPlaylist, and not the container-like one, which does.
        t.Bind<&S::GetPlaylist>("Function GetPlaylist : IPlaylist");
        return t;
    }();
    return sTable;
}

// Container items sit below IAggregatedPlaylistItem for scripts, although their GetPlaylist is
// bound through IContainerLikePlaylistItem on the C++ side. Hook, automatic hook and advertising
// containers build on this table, so a slot added here shows up in those as well.
const TScriptSlotTable<IContainerPlaylistItem>& ContainerPlaylistItem()
{
    static const auto sTable = [] {
        using S = IContainerPlaylistItem;
        TScriptSlotTable<S> t("IContainerPlaylistItem", "IAggregatedPlaylistItem", S::IID);
        t.Inherit(AggregatedPlaylistItem());
        // The cast fixes both the class and the signature of the member: GetPlaylist of
        // IContainerLikePlaylistItem, without arguments, returning Ref<IPlaylist>. Its script text
        // equals the one in ContainerLikePlaylistItem(), so the call looks the same to a script
        // although the script parent differs. The inner fade duration is a TTimeValue, set apart
        // from the item's own fade duration, which is inherited as a double.
        t.Bind<static_cast<Ref<IPlaylist> (IContainerLikePlaylistItem::*)()>(
            &IContainerLikePlaylistItem::GetPlaylist)>("Function GetPlaylist : IPlaylist")
            .Bind<&S::GetInnerFadeDuration>("Function GetInnerFadeDuration : TTimeValue")
            .Bind<&S::SetInnerFadeDuration>("Procedure SetInnerFadeDuration( iValue : TTimeValue)");
        return t;
    }();
    return sTable;
}

// Type name only, with the full set of container methods from its parent. It is not the parent of
// the automatic hook container, which names IContainerPlaylistItem directly.
const TScriptSlotTable<IHookContainerPlaylistItem>& HookContainerPlaylistItem()
{
    return MarkerTable<IHookContainerPlaylistItem>(
        "IHookContainerPlaylistItem", "IContainerPlaylistItem", ContainerPlaylistItem());
}

// The deepest chains of item tables have this length. A first call builds Serializable(),
// PlaylistItem(), AggregatedPlaylistItem(), ContainerPlaylistItem() and then this table, each one
// finished before the next begins its own binds.
const TScriptSlotTable<IAutoHookContainerPlaylistItem>& AutoHookContainerPlaylistItem()
{
    static const auto sTable = [] {
        using S = IAutoHookContainerPlaylistItem;
        TScriptSlotTable<S> t("IAutoHookContainerPlaylistItem", "IContainerPlaylistItem", S::IID);
        t.Inherit(ContainerPlaylistItem());
        // SetCurrentItems has no matching getter in this table, so a script reads the content
        // through the inherited GetPlaylist. The count can be both read and set.
        t.Bind<&S::GetCount>("Function GetCount : integer")
            .Bind<&S::SetCount>("Procedure SetCount( iValue : integer)")
            .Bind<&S::SetCurrentItems>("Procedure SetCurrentItems( iItems : IPlaylist)");
        return t;
    }();
    return sTable;
}

// Despite the similar name this is no container: its parent is IPlaylistItem, so neither
// GetPlaylist nor the count of the automatic hook container is available on it.
const TScriptSlotTable<IAutoHookContainerMarkerPlaylistItem>& AutoHookContainerMarkerPlaylistItem()
{
    return MarkerTable<IAutoHookContainerMarkerPlaylistItem>(
        "IAutoHookContainerMarkerPlaylistItem", "IPlaylistItem", PlaylistItem());
}

// Container whose content is kept per region. As its parent is the aggregated table and not the
// container table, it has no GetPlaylist; a script asks for the playlist of one region instead.
const TScriptSlotTable<IRegionContainerPlaylistItem>& RegionContainerPlaylistItem()
{
    static const auto sTable = [] {
        using S = IRegionContainerPlaylistItem;
        TScriptSlotTable<S> t("IRegionContainerPlaylistItem", "IAggregatedPlaylistItem", S::IID);
        t.Inherit(AggregatedPlaylistItem());
        // A region is a byte, 0 to 255, which is also the range of elements a TSetOfByte can hold,
        // the type the inherited GetRegions returns. A script can thus walk that set and pass each
        // member to HasContent or GetContent. Content has no setter here; what can be assigned is
        // the fill method and the filler item.
        t.Bind<&S::HasContent>("Function HasContent( iRegion : byte) : boolean")
            .Bind<&S::GetContent>("Function GetContent( iRegion : byte) : IPlaylist")
            .Bind<&S::GetAutoFillMethod>("Function GetAutoFillMethod : TAutoFillMethod")
            .Bind<&S::SetAutoFillMethod>("Procedure SetAutoFillMethod( iValue : TAutoFillMethod)")
            .Bind<&S::GetFiller>("Function GetFiller : IPlaylistItem")
            .Bind<&S::SetFiller>("Procedure SetFiller( iValue : IPlaylistItem)");
        return t;
    }();
    return sTable;
}

// The advertising block's slots, which the advertising containers and IAdContainer share.
template <class S> TScriptSlotTable<S>& AdContainerSlots(TScriptSlotTable<S>& ioTable)
{
    // The template keyword is required because the type of ioTable depends on S; without it the
    // compiler would read the < after Bind as a comparison. Each S must have the eight members
    // itself or by inheritance, since &S:: is resolved anew for each interface. The table comes
    // back as a reference, so a caller can go on chaining its own slots.
    return ioTable.template Bind<&S::GetAdDatabase>("Function GetAdDatabase : string")
        .template Bind<&S::SetAdDatabase>("Procedure SetAdDatabase( const iValue : string)")
        .template Bind<&S::GetAdStation>("Function GetAdStation : string")
        .template Bind<&S::SetAdStation>("Procedure SetAdStation( const iValue : string)")
        .template Bind<&S::GetAdSlot>("Function GetAdSlot : TDateTime")
        .template Bind<&S::SetAdSlot>("Procedure SetAdSlot( iValue : TDateTime)")
        .template Bind<&S::GetAdBlock>("Function GetAdBlock : integer")
        .template Bind<&S::SetAdBlock>("Procedure SetAdBlock( iValue : integer)");
}

// Advertising block stored as an ordinary container. Its inner list is available through the
// GetPlaylist inherited from the container table, in contrast to the region variant below.
const TScriptSlotTable<IAdContainerPlaylistItem>& AdContainerPlaylistItem()
{
    static const auto sTable = [] {
        using S = IAdContainerPlaylistItem;
        TScriptSlotTable<S> t("IAdContainerPlaylistItem", "IContainerPlaylistItem", S::IID);
        t.Inherit(ContainerPlaylistItem());
        // The eight shared slots go in first, followed by the region mapping. The mapping is bound
        // separately here and in AdRegionContainerPlaylistItem() because IAdContainer also uses
        // the helper and gets just the eight. No template keyword is needed on these binds, as S
        // is a concrete type in this function.
        AdContainerSlots(t)
            .Bind<&S::GetRegionMapping>("Function GetRegionMapping : string")
            .Bind<&S::SetRegionMapping>("Procedure SetRegionMapping( const iValue : string)");
        return t;
    }();
    return sTable;
}

// Advertising block with content per region. It carries the same ten own slots as the plain
// advertising container, but its parent is the region container, so content is read with
// GetContent and a region number.
const TScriptSlotTable<IAdRegionContainerPlaylistItem>& AdRegionContainerPlaylistItem()
{
    static const auto sTable = [] {
        using S = IAdRegionContainerPlaylistItem;
        TScriptSlotTable<S> t(
            "IAdRegionContainerPlaylistItem", "IRegionContainerPlaylistItem", S::IID);
        t.Inherit(RegionContainerPlaylistItem());
        // Same order as in the plain advertising container: shared slots, then the mapping. A slot
        // meant for both kinds but not for IAdContainer has to be added in both places.
        AdContainerSlots(t)
            .Bind<&S::GetRegionMapping>("Function GetRegionMapping : string")
            .Bind<&S::SetRegionMapping>("Procedure SetRegionMapping( const iValue : string)");
        return t;
    }();
    return sTable;
}

// The advertising settings on their own, outside the item family. The parent is IUNKNOWN and there
// is no Inherit call, so this table binds the eight shared slots and no title, duration or
// playlist methods.
const TScriptSlotTable<IAdContainer>& AdContainer()
{
    static const auto sTable = [] {
        using S = IAdContainer;
        TScriptSlotTable<S> t("IAdContainer", "IUNKNOWN", S::IID);
        // The returned reference can be ignored, because the helper fills t itself and nothing
        // more is chained here.
        AdContainerSlots(t);
        return t;
    }();
    return sTable;
}

// Its GetPlaylist returns an IMultiPlaylist, while the method of the same name on the container
// items returns an IPlaylist. The parent is the general item, so the aggregated methods such as
// IsContentEmpty are not offered.
const TScriptSlotTable<IMultiTrackContainerPlaylistItem>& MultiTrackContainerPlaylistItem()
{
    static const auto sTable = [] {
        using S = IMultiTrackContainerPlaylistItem;
        TScriptSlotTable<S> t("IMultiTrackContainerPlaylistItem", "IPlaylistItem", S::IID);
        t.Inherit(PlaylistItem());
        t.Bind<&S::GetPlaylist>("Function GetPlaylist : IMultiPlaylist");
        return t;
    }();
    return sTable;
}

// News blocks address their parts by role and not by position.
const TScriptSlotTable<INewsContainerPlaylistItem>& NewsContainerPlaylistItem()
{
    static const auto sTable = [] {
        using S = INewsContainerPlaylistItem;
        TScriptSlotTable<S> t("INewsContainerPlaylistItem", "IPlaylistItem", S::IID);
        t.Inherit(PlaylistItem());
        // GetContent gives the block as one playlist and has no setter. Single parts are exchanged
        // through SetItem, with the same TNewsContainerItemRole value that GetItem takes.
        t.Bind<&S::GetContent>("Function GetContent : IPlaylist")
            .Bind<&S::GetItem>("Function GetItem( iRole : TNewsContainerItemRole) : IPlaylistItem")
            .Bind<&S::SetItem>(
                "Procedure SetItem( iRole : TNewsContainerItemRole; iItem : IPlaylistItem)");
        return t;
    }();
    return sTable;
}

// Holds the rules for picking files from a folder. It is a container by name only as far as
// scripts are concerned: the parent is the general item and no method here returns a playlist.
const TScriptSlotTable<IAutoFileContainerPlaylistItem>& AutoFileContainerPlaylistItem()
{
    static const auto sTable = [] {
        using S = IAutoFileContainerPlaylistItem;
        TScriptSlotTable<S> t("IAutoFileContainerPlaylistItem", "IPlaylistItem", S::IID);
        t.Inherit(PlaylistItem());
        // Six settings, each as a getter and setter pair. The import tasks use TFileImportTasks,
        // the type that InsertFile and its relatives on IPlaylist expect, so a script can pass the
        // value on unchanged.
        t.Bind<&S::GetFolder>("Function GetFolder : string")
            .Bind<&S::SetFolder>("Procedure SetFolder( const iValue : string)")
            .Bind<&S::GetPattern>("Function GetPattern : string")
            .Bind<&S::SetPattern>("Procedure SetPattern( const iValue : string)")
            .Bind<&S::GetItemCount>("Function GetItemCount : integer")
            .Bind<&S::SetItemCount>("Procedure SetItemCount( iValue : integer)")
            .Bind<&S::GetSortKey>("Function GetSortKey : TFileSortKey")
            .Bind<&S::SetSortKey>("Procedure SetSortKey( iValue : TFileSortKey)")
            .Bind<&S::GetSortOrder>("Function GetSortOrder : TFileSortOrder")
            .Bind<&S::SetSortOrder>("Procedure SetSortOrder( iValue : TFileSortOrder)")
            .Bind<&S::GetImportTasks>("Function GetImportTasks : TFileImportTasks")
            .Bind<&S::SetImportTasks>("Procedure SetImportTasks( iValue : TFileImportTasks)");
        return t;
    }();
    return sTable;
}

// Placeholder type with the plain item methods. Scripts can tell it from other items by its
// interface alone, because it adds nothing that could be called.
const TScriptSlotTable<IDummyPlaylistItem>& DummyPlaylistItem()
{
    return MarkerTable<IDummyPlaylistItem>("IDummyPlaylistItem", "IPlaylistItem", PlaylistItem());
}

// Methodless as well; a script that wants a description of a problem can call ErrorCheck, which
// comes from the general item table and returns a string.
const TScriptSlotTable<IErrorPlaylistItem>& ErrorPlaylistItem()
{
    return MarkerTable<IErrorPlaylistItem>("IErrorPlaylistItem", "IPlaylistItem", PlaylistItem());
}

// Item that carries a command as text.
const TScriptSlotTable<ICommandPlaylistItem>& CommandPlaylistItem()
{
    static const auto sTable = [] {
        using S = ICommandPlaylistItem;
        TScriptSlotTable<S> t("ICommandPlaylistItem", "IPlaylistItem", S::IID);
        t.Inherit(PlaylistItem());
        // The command is a string in both directions, so giving it a structure means changing
        // these two declarations and the C++ members together.
        t.Bind<&S::GetCommand>("Function GetCommand : string")
            .Bind<&S::SetCommand>("Procedure SetCommand( const iValue : string)");
        return t;
    }();
    return sTable;
}

// Adds the type name alone. A first call still builds the item table, because PlaylistItem() is
// evaluated as an argument before MarkerTable runs.
const TScriptSlotTable<IBreakPlaylistItem>& BreakPlaylistItem()
{
    return MarkerTable<IBreakPlaylistItem>("IBreakPlaylistItem", "IPlaylistItem", PlaylistItem());
}

// Silence has no length setting of its own; GetDuration and SetDuration from the general item are
// what a script uses.
const TScriptSlotTable<ISilencePlaylistItem>& SilencePlaylistItem()
{
    return MarkerTable<ISilencePlaylistItem>(
        "ISilencePlaylistItem", "IPlaylistItem", PlaylistItem());
}

// Its parent is IPlaylistItem and not ISilencePlaylistItem, so a script test for ordinary silence
// does not cover this type through the declared parents. The infinite stream differs in this,
// since it shares a specific parent with its finite sibling.
const TScriptSlotTable<IInfiniteSilencePlaylistItem>& InfiniteSilencePlaylistItem()
{
    return MarkerTable<IInfiniteSilencePlaylistItem>(
        "IInfiniteSilencePlaylistItem", "IPlaylistItem", PlaylistItem());
}

// Another methodless child of the general item. RegisterPlaylists places it after the text-only
// rows and before the metadata tables.
const TScriptSlotTable<IAddablePlaylistItem>& AddablePlaylistItem()
{
    return MarkerTable<IAddablePlaylistItem>(
        "IAddablePlaylistItem", "IPlaylistItem", PlaylistItem());
}

// Starts a second family, separate from the items: data about an item's place in a list. Item,
// multi-playlist and playback metadata all descend from it, so the unique ID, state and flags are
// available on each of them.
const TScriptSlotTable<IPersistentPlaylistItemMetadata>& PersistentPlaylistItemMetadata()
{
    static const auto sTable = [] {
        using S = IPersistentPlaylistItemMetadata;
        TScriptSlotTable<S> t(
            "IPersistentPlaylistItemMetadata", "ISerializableListMetadata", S::IID);
        t.Inherit(SerializableListMetadata());
        // The unique ID is a string and is the kind of value that IndexOfUniqueID on IPlaylist
        // looks up. State is a single enumeration value with its own setter, and the flags are a
        // separate property, so changing one through these slots needs no call for the other.
        t.Bind<&S::GetUniqueID>("Function GetUniqueID : string")
            .Bind<&S::SetUniqueID>("Procedure SetUniqueID( const iValue : string)")
            .Bind<&S::GetState>("Function GetState : TPlaylistItemState")
            .Bind<&S::SetState>("Procedure SetState( iValue : TPlaylistItemState)")
            .Bind<&S::GetFlags>("Function GetFlags : TPlaylistItemFlags")
            .Bind<&S::SetFlags>("Procedure SetFlags( iValue : TPlaylistItemFlags)");
        return t;
    }();
    return sTable;
}

// Adds the timing data to the persistent part. MultiPlaylistItemMetadata() and
// PlaybackControlItemMetadata() both build on this table, but not on each other.
const TScriptSlotTable<IPlaylistItemMetadata>& PlaylistItemMetadata()
{
    static const auto sTable = [] {
        using S = IPlaylistItemMetadata;
        TScriptSlotTable<S> t("IPlaylistItemMetadata", "IPersistentPlaylistItemMetadata", S::IID);
        t.Inherit(PersistentPlaylistItemMetadata());
        // TPlaylistItemStatusFlags is a different type from the TPlaylistItemFlags inherited from
        // the parent, so the two flag properties cannot be swapped in a script. Start times and
        // calculated durations exist once per type value: both getter and setter take the type
        // first, and a value written for one type has to be read with that same type.
        t.Bind<&S::GetStatusFlags>("Function GetStatusFlags : TPlaylistItemStatusFlags")
            .Bind<&S::SetStatusFlags>(
                "Procedure SetStatusFlags( iValue : TPlaylistItemStatusFlags)")
            .Bind<&S::GetStartTime>("Function GetStartTime( iType : TStartTimeType) : TDateTime")
            .Bind<&S::SetStartTime>(
                "Procedure SetStartTime( iType : TStartTimeType; iValue : TDateTime)")
            .Bind<&S::GetCalculatedDuration>(
                "Function GetCalculatedDuration( iType : TCalculatedDurationType) : double")
            .Bind<&S::SetCalculatedDuration>("Procedure SetCalculatedDuration( iType : "
                                             "TCalculatedDurationType; iValue : double)");
        return t;
    }();
    return sTable;
}

// Steps through a playlist with typed items. Scripts obtain it from GetEnumerator, which
// Playlist() declares.
const TScriptSlotTable<IPlaylistEnumerator>& PlaylistEnumerator()
{
    static const auto sTable = [] {
        using S = IPlaylistEnumerator;
        TScriptSlotTable<S> t("IPlaylistEnumerator", "IBaseListEnumerator", S::IID);
        t.Inherit(BaseListEnumerator());
        // The C++ member is GetCurrentPlaylistItem, but the script name is GetCurrent, the name
        // Pascal's enumerator pattern uses together with MoveNext. Renaming the text would break
        // that pattern even though the C++ side would still compile.
        t.Bind<&S::GetCurrentPlaylistItem>("Function GetCurrent : IPlaylistItem")
            .Bind<&S::MoveNext>("Function MoveNext : boolean");
        return t;
    }();
    return sTable;
}

// The list type that most container getters and the playback control deal in. IMultiPlaylist and
// IPlaybackControl inherit from it, so a slot added here also concerns those two tables, including
// the names they declare again.
const TScriptSlotTable<IPlaylist>& Playlist()
{
    static const auto sTable = [] {
        using S = IPlaylist;
        TScriptSlotTable<S> t("IPlaylist", "ISerializableList", S::IID);
        t.Inherit(SerializableList());
        // Entries are addressed in two ways, by index as in GetItem and GetMetadata, or by the
        // item itself as in GetMetadataOfItem and GetNext, and the declarations do not mix them.
        // InsertFilesEx is InsertFiles with a progress indicator as an extra last parameter.
        // GetRegions takes a default region here, while IMultiPlaylist declares one without
        // arguments. The last entry binds GetPlaylistEnumerator under the script name
        // GetEnumerator, the counterpart to GetCurrent in PlaylistEnumerator().
        t.Bind<&S::GetItem>("Function GetItem( iIndex : integer) : IPlaylistItem")
            .Bind<&S::GetMetadata>(
                "Function GetMetadata( iIndex : integer) : IPlaylistItemMetadata")
            .Bind<&S::GetMetadataOfItem>(
                "Function GetMetadataOfItem( iItem : IPlaylistItem) : IPlaylistItemMetadata")
            .Bind<&S::GetItemPlaybackInfo>(
                "Function GetItemPlaybackInfo( iIndex : integer) : TItemPlaybackInfo")
            .Bind<&S::GetHistoryCount>("Function GetHistoryCount : integer")
            .Bind<&S::GetDuration>("Function GetDuration : double")
            .Bind<&S::GetEffectiveDuration>("Function GetEffectiveDuration : double")
            .Bind<&S::GetActiveDuration>("Function GetActiveDuration : double")
            .Bind<&S::InsertFile>("Function InsertFile( iIndex : integer; const iFilename : "
                                  "string; iTasks : TFileImportTasks) : integer")
            .Bind<&S::InsertDirectory>("Function InsertDirectory( iIndex : integer; const "
                                       "iDirectory : string; iTasks : TFileImportTasks) : integer")
            .Bind<&S::InsertFiles>("Function InsertFiles( iIndex : integer; iFiles : IStrings; "
                                   "iTasks : TFileImportTasks) : integer")
            .Bind<&S::InsertFilesEx>(
                "Function InsertFilesEx( iIndex : integer; iFiles : IStrings; iTasks : "
                "TFileImportTasks; iProgressIndicator : IProgressIndicator) : integer")
            .Bind<&S::ErrorCheckItem>("Function ErrorCheckItem( iIndex : integer) : string")
            .Bind<&S::ErrorCheck>("Function ErrorCheck( iMessages : IStrings; iProgressIndicator : "
                                  "IProgressIndicator) : integer")
            .Bind<&S::SkipToTime>("Procedure SkipToTime( iTime : TDateTime)")
            .Bind<&S::GetNext>("Function GetNext( iItem : IPlaylistItem) : IPlaylistItem")
            .Bind<&S::GetStartTime>(
                "Function GetStartTime( iIndex : integer; iType : TStartTimeType) : TDateTime")
            .Bind<&S::GetBaseTime>("Function GetBaseTime : TDateTime")
            .Bind<&S::SetBaseTime>("Procedure SetBaseTime( iValue : TDateTime)")
            .Bind<&S::GetBacktimingBaseTime>("Function GetBacktimingBaseTime : TDateTime")
            .Bind<&S::GetEndTime>("Function GetEndTime : TDateTime")
            .Bind<&S::GetErrorCount>("Function GetErrorCount : integer")
            .Bind<&S::GetUnderrunCount>("Function GetUnderrunCount : integer")
            .Bind<&S::IndexOfUniqueID>("Function IndexOfUniqueID( const iID : string) : integer")
            .Bind<&S::GetTitle>("Function GetTitle : string")
            .Bind<&S::SetTitle>("Procedure SetTitle( const iValue : string)")
            .Bind<&S::GetRemainingCount>("Function GetRemainingCount : integer")
            .Bind<&S::GetRegions>("Function GetRegions( iDefault : byte) : TSetOfByte")
            .Bind<&S::LoadFromFileEx>("Procedure LoadFromFileEx( const iFilename : string; iLookup "
                                      ": IItemLookup; iProgressIndicator : IProgressIndicator)")
            .Bind<&S::SaveToFileWithFilter>(
                "Procedure SaveToFileWithFilter( const iFilename : string; const iFilter : string)")
            .Bind<&S::UpdateBacktiming>("Procedure UpdateBacktiming")
            .Bind<&S::BalanceFixTimes>("Procedure BalanceFixTimes")
            .Bind<&S::GetNextFixedTime>("Function GetNextFixedTime : TDateTime")
            .Bind<&S::GetNextFixedTimeItem>("Function GetNextFixedTimeItem : IPlaylistItem")
            .Uncallable("Procedure FilteredMethod_D65A7B7950F455C25E1DA4137C71757B")
            .Uncallable("Procedure FilteredMethod_CF62E1876092B7C50BAAF00B46738E71")
            .Bind<&S::GetPlaylistEnumerator>("Function GetEnumerator : IPlaylistEnumerator");
        return t;
    }();
    return sTable;
}

// Metadata for entries of a multi-playlist: where an entry sits in time, region and nesting, in
// addition to the state, flags and times it inherits.
const TScriptSlotTable<IMultiPlaylistItemMetadata>& MultiPlaylistItemMetadata()
{
    static const auto sTable = [] {
        using S = IMultiPlaylistItemMetadata;
        TScriptSlotTable<S> t("IMultiPlaylistItemMetadata", "IPlaylistItemMetadata", S::IID);
        t.Inherit(PlaylistItemMetadata());
        // These properties mirror parameters of AddItem on IMultiPlaylist: level, region, expand
        // and offset. The region is an integer here but a byte there, so a script that copies an
        // entry has to stay within 0 to 255 when passing it on.
        t.Bind<&S::GetLevel>("Function GetLevel : integer")
            .Bind<&S::SetLevel>("Procedure SetLevel( iValue : integer)")
            .Bind<&S::GetRegion>("Function GetRegion : integer")
            .Bind<&S::SetRegion>("Procedure SetRegion( iValue : integer)")
            .Bind<&S::GetExpanded>("Function GetExpanded : boolean")
            .Bind<&S::SetExpanded>("Procedure SetExpanded( iValue : boolean)")
            .Bind<&S::GetOffset>("Function GetOffset : TTimeValue")
            .Bind<&S::SetOffset>("Procedure SetOffset( iValue : TTimeValue)");
        return t;
    }();
    return sTable;
}

// A playlist whose entries also carry an offset, a region and a level. For scripts it is a full
// IPlaylist, with two methods declared again in a form that suits it.
const TScriptSlotTable<IMultiPlaylist>& MultiPlaylist()
{
    static const auto sTable = [] {
        using S = IMultiPlaylist;
        TScriptSlotTable<S> t("IMultiPlaylist", "IPlaylist", S::IID);
        t.Inherit(Playlist());
        // GetMultiMetadata gets the script name GetMetadata, which the inherited table already
        // uses, so that a script sees the richer metadata type on this interface. GetRegions is
        // cast to the form without arguments, since the one bound in Playlist() takes a default
        // byte and the bare name would not say which is meant. Of the three adding methods
        // AddPlaylist alone has an extra offset, placed before the blacklist, so its seven
        // arguments do not line up with the six of the others.
        t.Bind<&S::GetMultiMetadata>(
             "Function GetMetadata( iIndex : integer) : IMultiPlaylistItemMetadata")
            .Bind<static_cast<TSetOfByte (IMultiPlaylist::*)()>(&IMultiPlaylist::GetRegions)>(
                "Function GetRegions : TSetOfByte")
            .Bind<&S::AddItem>(
                "Procedure AddItem( iItem : IPlaylistItem; iOffset : TTimeValue; iExpand : "
                "boolean; iRegion : byte; iLevel : integer; iBlacklist : IPlaylist)")
            .Bind<&S::AddPlaylist>("Procedure AddPlaylist( iList : IPlaylist; iOffset : "
                                   "TTimeValue; iExpand : boolean; iRegion : byte; iLevel : "
                                   "integer; iExtraOffset : TTimeValue; iBlacklist : IPlaylist)")
            .Bind<&S::AddMultiPlaylist>(
                "Procedure AddMultiPlaylist( iList : IMultiPlaylist; iOffset : TTimeValue; iExpand "
                ": boolean; iRegion : byte; iLevel : integer; iBlacklist : IPlaylist)")
            .Bind<&S::CreateCueSheet>(
                "Function CreateCueSheet( const iFilename : string; iMinCueIn : TTimeValue; "
                "iRegions : TSetOfByte; iItemTypes : TPlaylistItemTypes) : IStrings");
        return t;
    }();
    return sTable;
}

// Stands for the place a playlist's content comes from and can be saved to. Untitled, file and
// database providers name it as parent.
const TScriptSlotTable<IPlaylistContentProvider>& PlaylistContentProvider()
{
    static const auto sTable = [] {
        using S = IPlaylistContentProvider;
        TScriptSlotTable<S> t("IPlaylistContentProvider", "IUpdateObject", S::IID);
        t.Inherit(UpdateObject());
        // In SaveContent the first two parameters share one type, so the call takes three
        // arguments: the content, the base content and the version info. The version info is var,
        // which lets the provider hand back another one after saving. GetCurrentContent is a
        // procedure with two out parameters, so a script needs a variable for the playlist and one
        // for its version info.
        t.Bind<&S::GetShortCaption>("Function GetShortCaption : string")
            .Bind<&S::GetLongCaption>("Function GetLongCaption : string")
            .Bind<&S::Equals>("Function Equals( iOther : IPlaylistContentProvider) : boolean")
            .Bind<&S::CanSaveContent>("Function CanSaveContent : boolean")
            .Bind<&S::SaveContent>("Procedure SaveContent( iContent, IBaseContent : IPlaylist; var "
                                   "iVersionInfo : IPlaylistVersionInfo)")
            .Bind<&S::GetCurrentContent>("Procedure GetCurrentContent( out oContent : IPlaylist; "
                                         "out oVersionInfo : IPlaylistVersionInfo)");
        return t;
    }();
    return sTable;
}

// Provider type without additions. A script still has the captions, Equals and CanSaveContent from
// the parent to work with.
const TScriptSlotTable<IUntitledPlaylistContentProvider>& UntitledPlaylistContentProvider()
{
    return MarkerTable<IUntitledPlaylistContentProvider>(
        "IUntitledPlaylistContentProvider", "IPlaylistContentProvider", PlaylistContentProvider());
}

// Provider backed by a file. The database provider has the same parent, but is described in
// kPlaylistsByName and not by a typed table.
const TScriptSlotTable<IFilePlaylistContentProvider>& FilePlaylistContentProvider()
{
    static const auto sTable = [] {
        using S = IFilePlaylistContentProvider;
        TScriptSlotTable<S> t("IFilePlaylistContentProvider", "IPlaylistContentProvider", S::IID);
        t.Inherit(PlaylistContentProvider());
        // Both slots are getters, so through this interface a script can learn the file name and
        // exporter but cannot redirect the provider to another file. Doing that takes a different
        // provider, for example through SetProvider on IPlaylistContentInfo.
        t.Bind<&S::GetFilename>("Function GetFilename : string")
            .Bind<&S::GetExporter>("Function GetExporter : IPlaylistExporter");
        return t;
    }();
    return sTable;
}

// Links a loaded playlist with its provider. Scripts get it from GetContentInfo on the playback
// control.
const TScriptSlotTable<IPlaylistContentInfo>& PlaylistContentInfo()
{
    static const auto sTable = [] {
        using S = IPlaylistContentInfo;
        TScriptSlotTable<S> t("IPlaylistContentInfo", "IUpdateObject", S::IID);
        t.Inherit(UpdateObject());
        // The base content and base version info can only be read here. They have the same types
        // as the second and third arguments of SaveContent on the provider, while the provider and
        // the status flags can be replaced by a script.
        t.Bind<&S::GetProvider>("Function GetProvider : IPlaylistContentProvider")
            .Bind<&S::SetProvider>("Procedure SetProvider( iValue : IPlaylistContentProvider)")
            .Bind<&S::GetBaseContent>("Function GetBaseContent : IPlaylist")
            .Bind<&S::GetBaseVersionInfo>("Function GetBaseVersionInfo : IPlaylistVersionInfo")
            .Bind<&S::GetStatusFlags>("Function GetStatusFlags : TPlaylistContentStatusFlags")
            .Bind<&S::SetStatusFlags>(
                "Procedure SetStatusFlags( iValue : TPlaylistContentStatusFlags)");
        return t;
    }();
    return sTable;
}

// Controls one playing source. Players hand out two of these, for on-air and for PFL, and the
// playback metadata stores one per entry.
const TScriptSlotTable<ISourceControl>& SourceControl()
{
    static const auto sTable = [] {
        using S = ISourceControl;
        TScriptSlotTable<S> t("ISourceControl", "IUpdateObject", S::IID);
        t.Inherit(UpdateObject());
        // The state has no setter; a script influences playback through Play, Pause, Stop and
        // FadeOut and then reads the state again. Times and positions are doubles, but the volume
        // is a single, so a volume read back may differ slightly from the double a script
        // computed. The start is available as a date and time, as a position and as an int64 tick
        // count, three separate values with different types.
        t.Bind<&S::GetItem>("Function GetItem : IPlaylistItem")
            .Bind<&S::GetSource>("Function GetSource : IAudioSource")
            .Bind<&S::GetLevelInfo>("Function GetLevelInfo : ILevelInfo")
            .Bind<&S::IsCueable>("Function IsCueable : boolean")
            .Bind<&S::IsPlaying>("Function IsPlaying : boolean")
            .Bind<&S::GetDuration>("Function GetDuration : double")
            .Bind<&S::GetPosition>("Function GetPosition : double")
            .Bind<&S::SetPosition>("Procedure SetPosition( iValue : double)")
            .Bind<&S::GetState>("Function GetState : TSourceControlState")
            .Bind<&S::GetOptions>("Function GetOptions : TSourceControlOptions")
            .Bind<&S::SetOptions>("Procedure SetOptions( iValue : TSourceControlOptions)")
            .Bind<&S::GetStartTime>("Function GetStartTime : TDateTime")
            .Bind<&S::GetStartPosition>("Function GetStartPosition : double")
            .Bind<&S::GetStartTickCount>("Function GetStartTickCount : int64")
            .Bind<&S::GetVolume>("Function GetVolume : single")
            .Bind<&S::SetVolume>("Procedure SetVolume( iValue : single)")
            .Bind<&S::GetEOFWarning>("Function GetEOFWarning : double")
            .Bind<&S::SetEOFWarning>("Procedure SetEOFWarning( iValue : double)")
            .Bind<&S::GetFadeDuration>("Function GetFadeDuration : double")
            .Bind<&S::SetFadeDuration>("Procedure SetFadeDuration( iValue : double)")
            .Bind<&S::GetPreroll>("Function GetPreroll : double")
            .Bind<&S::SetPreroll>("Procedure SetPreroll( iValue : double)")
            .Bind<&S::GetPlaybackDuration>("Function GetPlaybackDuration : double")
            .Bind<&S::IsAfterStartNext>("Function IsAfterStartNext : boolean")
            .Bind<&S::IsAfterEOFWarning>("Function IsAfterEOFWarning : boolean")
            .Bind<&S::Play>("Procedure Play")
            .Bind<&S::Pause>("Procedure Pause")
            .Bind<&S::Stop>("Procedure Stop")
            .Bind<&S::FadeOut>("Procedure FadeOut")
            .Bind<&S::EndMon>("Procedure EndMon( iDuration : double)");
        return t;
    }();
    return sTable;
}

// Controls a player, which holds an item and the sources playing it. It has several names in
// common with ISourceControl, such as GetVolume and FadeOut, but neither interface inherits from
// the other, so a change to one table has to be repeated in the other by hand.
const TScriptSlotTable<IPlayerControl>& PlayerControl()
{
    static const auto sTable = [] {
        using S = IPlayerControl;
        TScriptSlotTable<S> t("IPlayerControl", "IUpdateObject", S::IID);
        t.Inherit(UpdateObject());
        // CanOpen is a procedure that answers through the var parameter Accept, so a script passes
        // a boolean variable and reads it after the call. Open and OpenSync take the same three
        // arguments. The colour is a cardinal, while the item table uses TColor, declared to
        // scripts as integer: the bits FF000000 read as 4278190080 here and as -16777216 there, so
        // comparing the two needs a conversion first.
        t.Bind<&S::GetState>("Function GetState : TPlayerState")
            .Bind<&S::GetItem>("Function GetItem : IPlaylistItem")
            .Bind<&S::GetCaption>("Function GetCaption : string")
            .Bind<&S::SetCaption>("Procedure SetCaption( const iValue : string)")
            .Bind<&S::GetColor>("Function GetColor : cardinal")
            .Bind<&S::SetColor>("Procedure SetColor( iValue : cardinal)")
            .Bind<&S::GetPFL>("Function GetPFL : boolean")
            .Bind<&S::SetPFL>("Procedure SetPFL( iValue : boolean)")
            .Bind<&S::GetPosition>("Function GetPosition : double")
            .Bind<&S::GetIsNext>("Function GetIsNext : boolean")
            .Bind<&S::SetIsNext>("Procedure SetIsNext( iValue : boolean)")
            .Bind<&S::GetAutoFadeOut>("Function GetAutoFadeOut : boolean")
            .Bind<&S::SetAutoFadeOut>("Procedure SetAutoFadeOut( iValue : boolean)")
            .Bind<&S::GetDisableLoop>("Function GetDisableLoop : boolean")
            .Bind<&S::SetDisableLoop>("Procedure SetDisableLoop( iValue : boolean)")
            .Bind<&S::GetIndex>("Function GetIndex : integer")
            .Bind<&S::GetPlaybackControlIndex>("Function GetPlaybackControlIndex : integer")
            .Bind<&S::GetCommandID>("Function GetCommandID : string")
            .Bind<&S::GetDeviceConfigID>("Function GetDeviceConfigID : string")
            .Bind<&S::GetSource>("Function GetSource : IAudioSource")
            .Bind<&S::GetOnAirSourceControl>("Function GetOnAirSourceControl : ISourceControl")
            .Bind<&S::GetPFLSourceControl>("Function GetPFLSourceControl : ISourceControl")
            .Bind<&S::GetPFLSource>("Function GetPFLSource : IAudioSource")
            .Bind<&S::GetEOFWarning>("Function GetEOFWarning : double")
            .Bind<&S::SetEOFWarning>("Procedure SetEOFWarning( iValue : double)")
            .Bind<&S::GetFadeDuration>("Function GetFadeDuration : double")
            .Bind<&S::SetFadeDuration>("Procedure SetFadeDuration( iValue : double)")
            .Bind<&S::GetPreroll>("Function GetPreroll : double")
            .Bind<&S::SetPreroll>("Procedure SetPreroll( iValue : double)")
            .Bind<&S::GetVolume>("Function GetVolume : single")
            .Bind<&S::SetVolume>("Procedure SetVolume( iValue : single)")
            .Bind<&S::GetOptions>("Function GetOptions : TPlayerControlOptions")
            .Bind<&S::SetOptions>("Procedure SetOptions( iValue : TPlayerControlOptions)")
            .Bind<&S::IsActive>("Function IsActive : boolean")
            .Bind<&S::IsAfterStartNext>("Function IsAfterStartNext : boolean")
            .Bind<&S::IsAfterEOFWarning>("Function IsAfterEOFWarning : boolean")
            .Bind<&S::GetLevelInfo>("Function GetLevelInfo : ILevelInfo")
            .Bind<&S::Open>("Procedure Open( iItem : IPlaylistItem; iMetadata : "
                            "IPlaylistItemMetadata; iPrebufferSourceControl : ISourceControl)")
            .Bind<&S::OpenSync>("Procedure OpenSync( iItem : IPlaylistItem; iMetadata : "
                                "IPlaylistItemMetadata; iPrebufferSourceControl : ISourceControl)")
            .Bind<&S::Close>("Procedure Close")
            .Bind<&S::ReleaseItem>("Procedure ReleaseItem")
            .Bind<&S::Start>("Procedure Start")
            .Bind<&S::Stop>("Procedure Stop")
            .Bind<&S::Pause>("Procedure Pause")
            .Bind<&S::Reset>("Procedure Reset")
            .Bind<&S::FadeOut>("Procedure FadeOut")
            .Bind<&S::CanOpen>("Procedure CanOpen( iItem : IPlaylistItem; var Accept : boolean)")
            .Bind<&S::GetErrorMessage>("Function GetErrorMessage : string")
            .Bind<&S::ExecutePlayerCommand>(
                "Procedure ExecutePlayerCommand( iCommand : TPlayerCommand)");
        return t;
    }();
    return sTable;
}

// Player that belongs to a playback control, which returns this type from GetPlayer. All the
// player methods are inherited.
const TScriptSlotTable<IPlaylistPlayerControl>& PlaylistPlayerControl()
{
    static const auto sTable = [] {
        using S = IPlaylistPlayerControl;
        TScriptSlotTable<S> t("IPlaylistPlayerControl", "IPlayerControl", S::IID);
        t.Inherit(PlayerControl());
        // The item types form a set, TPlaylistItemTypes, the same type CreateCueSheet on
        // IMultiPlaylist takes as a filter. A script that wants to add one type has to read the
        // set, extend it and write the whole set back.
        t.Bind<&S::GetAutoLoadItemTypes>("Function GetAutoLoadItemTypes : TPlaylistItemTypes")
            .Bind<&S::SetAutoLoadItemTypes>(
                "Procedure SetAutoLoadItemTypes( iValue : TPlaylistItemTypes)");
        return t;
    }();
    return sTable;
}

// Metadata of an entry in a playback control. It extends the ordinary item metadata, not the
// multi-playlist kind, so it has no level, region or offset.
const TScriptSlotTable<IPlaybackControlItemMetadata>& PlaybackControlItemMetadata()
{
    static const auto sTable = [] {
        using S = IPlaybackControlItemMetadata;
        TScriptSlotTable<S> t("IPlaybackControlItemMetadata", "IPlaylistItemMetadata", S::IID);
        t.Inherit(PlaylistItemMetadata());
        // Ties an entry to the source control that plays it. GetActivePlaylistItemMetadata on the
        // playback control returns this type, which spares a script a cast from the plain
        // metadata.
        t.Bind<&S::GetSourceControl>("Function GetSourceControl : ISourceControl")
            .Bind<&S::SetSourceControl>("Procedure SetSourceControl( iValue : ISourceControl)");
        return t;
    }();
    return sTable;
}

// The playout list itself. Because its script parent is IPlaylist, a script can insert, find and
// enumerate entries on it as on any other playlist, and the slots here add players, automation and
// loading and saving of content.
const TScriptSlotTable<IPlaybackControl>& PlaybackControl()
{
    static const auto sTable = [] {
        using S = IPlaybackControl;
        TScriptSlotTable<S> t("IPlaybackControl", "IPlaylist", S::IID);
        t.Inherit(Playlist());
        // GetPlayerOfItem returns a player's number, not the player, so its result has to go
        // through GetPlayer to reach the object. GetRemainingDuration is cast to pick the form
        // without arguments. GetItemPlaybackState alone uses Method with a hand-written body,
        // since the C++ function returns the state as its result while the script declaration
        // expects it in a var parameter.
        t.Bind<&S::GetIndex>("Function GetIndex : integer")
            .Bind<&S::GetPlayerCount>("Function GetPlayerCount : integer")
            .Bind<&S::GetPlayer>("Function GetPlayer( iIndex : integer) : IPlaylistPlayerControl")
            .Bind<&S::GetPlayerOfItem>("Function GetPlayerOfItem( iItem : IPlaylistItem) : integer")
            .Bind<&S::IsPlaying>("Function IsPlaying : boolean")
            .Bind<&S::PlayerAutoLoad>(
                "Function PlayerAutoLoad( iPlayer : integer; iAsync : boolean) : boolean")
            .Bind<&S::AssistNext>("Procedure AssistNext")
            .Bind<&S::AutomationJump>("Procedure AutomationJump( iItem : IPlaylistItem)")
            .Bind<&S::AutomationJumpSoft>("Procedure AutomationJumpSoft( iItem : IPlaylistItem)")
            .Bind<&S::AutomationBreak>("Procedure AutomationBreak")
            .Bind<&S::SwapPlayers>("Procedure SwapPlayers( iPlayer1 : integer; iPlayer2 : integer)")
            .Bind<&S::PlayItemDetached>(
                "Procedure PlayItemDetached( iItem : IPlaylistItem; iDevices : TPlaybackDeviceSet)")
            .Bind<&S::ReleaseBackgroundSources>("Procedure ReleaseBackgroundSources")
            .Bind<&S::GetMaxHistoryCount>("Function GetMaxHistoryCount : integer")
            .Bind<&S::SetMaxHistoryCount>("Procedure SetMaxHistoryCount( iValue : integer)")
            .Bind<static_cast<double (IPlaybackControl::*)()>(
                &IPlaybackControl::GetRemainingDuration)>("Function GetRemainingDuration : double")
            .Bind<&S::GetOptions>("Function GetOptions : TPlaybackControlOptions")
            .Bind<&S::SetOptions>("Procedure SetOptions( iValue : TPlaybackControlOptions)")
            .Bind<&S::GetNextIndex>("Function GetNextIndex : integer")
            .Bind<&S::SetItemState>(
                "Procedure SetItemState( iItem : IPlaylistItem; iState : TPlaylistItemState)")
            .Bind<&S::SkipTo>("Procedure SkipTo( iItem : IPlaylistItem)")
            .Bind<&S::RecycleFrom>("Procedure RecycleFrom( iItem : IPlaylistItem)")
            .Bind<&S::UnpackEmbeddedPlaylist>(
                "Procedure UnpackEmbeddedPlaylist( iItem : IPlaylistItem)")
            .Method(
                "Procedure GetItemPlaybackState( iIndex : integer; var oState : TPlaybackState; "
                "var oPlayerIndex : integer; var oPosition : TTimeValue)",
                [](S& s, TValues& a) {
                    // Both start at 0, so a call that leaves them alone gives the script 0 and not
                    // an indeterminate value.
                    std::int32_t player = 0;
                    double position = 0;
                    // Argument 0 is the entry's index. The call finishes before anything is
                    // stored, so if it throws, the script's three variables keep their old values.
                    const TPlaybackState state = s.GetItemPlaybackState(
                        TScriptConv<std::int32_t>::From(a[0]), player, position);
                    // The results go to arguments 1 to 3 in the order of the declaration. If a
                    // script asks for index 2 and the call returns a state with player 1 and
                    // position 12.5, then a[1] receives the state, a[2] the 1 and a[3] the 12.5.
                    // Reordering the declaration means changing these indices as well.
                    scriptvalues::Store(a[1], TScriptConv<TPlaybackState>::To(state));
                    scriptvalues::Store(a[2], TScriptConv<std::int32_t>::To(player));
                    // The declaration says TTimeValue, and the value is converted as a double, the
                    // type of the local variable.
                    scriptvalues::Store(a[3], TScriptConv<double>::To(position));
                    // An empty value, because the script declares a procedure and has no result to
                    // read.
                    return TValue();
                })
            .Bind<&S::GetAutomation>("Function GetAutomation : boolean")
            .Bind<&S::SetAutomation>("Procedure SetAutomation( iValue : boolean)")
            .Bind<&S::GetAutomationPlaying>("Function GetAutomationPlaying : boolean")
            .Bind<&S::AutomationPlay>("Procedure AutomationPlay")
            .Bind<&S::AutomationStop>("Procedure AutomationStop")
            .Bind<&S::AutomationNext>("Procedure AutomationNext")
            .Bind<&S::AutomationForceNext>("Procedure AutomationForceNext")
            .Bind<&S::GetSourceControl>(
                "Function GetSourceControl( iIndex : integer) : ISourceControl")
            .Bind<&S::GetActivePlaylistItemMetadata>(
                "Function GetActivePlaylistItemMetadata( iIndex : integer) : "
                "IPlaybackControlItemMetadata")
            .Bind<&S::GetContentInfo>("Function GetContentInfo : IPlaylistContentInfo")
            .Bind<&S::GetCurrentPlaylistFilename>("Function GetCurrentPlaylistFilename : string")
            .Bind<&S::GetNextItems>("Function GetNextItems : IPlaylist")
            .Bind<&S::ContentNew>("Procedure ContentNew")
            .Bind<&S::ContentLoadDefault>("Procedure ContentLoadDefault")
            .Bind<&S::ContentLoadFile>("Procedure ContentLoadFile( const iFilename : string; "
                                       "iImporter : IPlaylistImporter)")
            .Bind<&S::ContentLoadFileData>(
                "Procedure ContentLoadFileData( const iFilename : string; iImporter : "
                "IPlaylistImporter; iData : IPlaylist)")
            .Bind<&S::ContentSave>("Procedure ContentSave")
            .Bind<&S::ContentSaveAsFile>(
                "Procedure ContentSaveAsFile( const iFilename : string; iExporter : "
                "IPlaylistExporter; iProgressIndicator : IProgressIndicator)")
            .Bind<&S::ContentSaveDefault>("Procedure ContentSaveDefault");
        return t;
    }();
    return sTable;
}

// Registers the playlist interfaces in a fixed order, parents ahead of children. The parents that
// lie outside this function, such as ISerializable, IUpdateObject and ISerializableList, are named
// by the tables but not registered here. Each table is built at this point unless an earlier call
// has already done so.
void RegisterPlaylists(TScriptRegistrar& ioRegistrar)
{
    // First because the item types below name it as parent. The order covers parents only, not
    // types mentioned in signatures: AsFile in this table already names IFilePlaylistItem, which
    // is registered next.
    PlaylistItem().Register(ioRegistrar);
    FilePlaylistItem().Register(ioRegistrar);
    MetadataHandler().Register(ioRegistrar);
    // A text-only row placed among the typed tables; its parent IPlaylistItem is already
    // registered.
    RegisterPlaylistsByName(ioRegistrar, "IInlineFilePlaylistItem");
    StreamPlaylistItem().Register(ioRegistrar);
    InfiniteStreamPlaylistItem().Register(ioRegistrar);
    FiniteStreamPlaylistItem().Register(ioRegistrar);
    LiveFeedPlaylistItem().Register(ioRegistrar);
    InfiniteLiveFeedPlaylistItem().Register(ioRegistrar);
    FiniteLiveFeedPlaylistItem().Register(ioRegistrar);
    ContainerLikePlaylistItem().Register(ioRegistrar);
    EmbeddedPlaylistPlaylistItem().Register(ioRegistrar);
    AggregatedPlaylistItem().Register(ioRegistrar);
    SinglePlaylistAggregatedPlaylistItem().Register(ioRegistrar);
    // Has to stay ahead of the hook, automatic hook and advertising containers, which name it as
    // parent, and after IAggregatedPlaylistItem, its own parent.
    ContainerPlaylistItem().Register(ioRegistrar);
    HookContainerPlaylistItem().Register(ioRegistrar);
    AutoHookContainerPlaylistItem().Register(ioRegistrar);
    AutoHookContainerMarkerPlaylistItem().Register(ioRegistrar);
    RegionContainerPlaylistItem().Register(ioRegistrar);
    AdContainerPlaylistItem().Register(ioRegistrar);
    // Follows both the region container, its parent, and the plain advertising container, its
    // sibling.
    AdRegionContainerPlaylistItem().Register(ioRegistrar);
    AdContainer().Register(ioRegistrar);
    MultiTrackContainerPlaylistItem().Register(ioRegistrar);
    NewsContainerPlaylistItem().Register(ioRegistrar);
    AutoFileContainerPlaylistItem().Register(ioRegistrar);
    DummyPlaylistItem().Register(ioRegistrar);
    ErrorPlaylistItem().Register(ioRegistrar);
    CommandPlaylistItem().Register(ioRegistrar);
    BreakPlaylistItem().Register(ioRegistrar);
    SilencePlaylistItem().Register(ioRegistrar);
    InfiniteSilencePlaylistItem().Register(ioRegistrar);
    RegisterPlaylistsByName(ioRegistrar, "IPlaylistFilePlaylistItem");
    RegisterPlaylistsByName(ioRegistrar, "IStubPlaylistItem");
    AddablePlaylistItem().Register(ioRegistrar);
    // The metadata chain runs from here: persistent metadata, item metadata, then the
    // multi-playlist and playback control kinds further down, each after its parent.
    PersistentPlaylistItemMetadata().Register(ioRegistrar);
    PlaylistItemMetadata().Register(ioRegistrar);
    PlaylistEnumerator().Register(ioRegistrar);
    Playlist().Register(ioRegistrar);
    MultiPlaylistItemMetadata().Register(ioRegistrar);
    MultiPlaylist().Register(ioRegistrar);
    PlaylistContentProvider().Register(ioRegistrar);
    UntitledPlaylistContentProvider().Register(ioRegistrar);
    FilePlaylistContentProvider().Register(ioRegistrar);
    // Comes after IPlaylistContentProvider, the parent named in its row.
    RegisterPlaylistsByName(ioRegistrar, "IDatabasePlaylistContentProvider");
    PlaylistContentInfo().Register(ioRegistrar);
    SourceControl().Register(ioRegistrar);
    PlayerControl().Register(ioRegistrar);
    PlaylistPlayerControl().Register(ioRegistrar);
    PlaybackControlItemMetadata().Register(ioRegistrar);
    // Last, with its parent IPlaylist registered well above and the player, source control and
    // content info types it returns already in place. A new interface derived from this one
    // belongs after this line.
    PlaybackControl().Register(ioRegistrar);
}

} // namespace quorvanetables
