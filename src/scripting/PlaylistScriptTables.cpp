// Playlist items, their metadata, playlists and the playback controls as scripts see
// them.

#include "scripting/QuorvaneScriptTables.h"
#include "scripting/ScriptRecordValues.h"

#include "app/actions/ActionsIntf.h"
#include "audio/AudioSourceIntf.h"
#include "audio/FileDataIntf.h"
#include "audio/PlaybackDeviceSet.h"
#include "core/ProgressIndicatorIntf.h"
#include "core/InstanceServicesIntf.h"
#include "core/StringsIntf.h"
#include "playlist/PlaylistIntf.h"
#include "playout/PlayerControlIntf.h"
#include "playout/PlaylistContentIntf.h"
#include "playout/PlayoutIntf.h"
#include "playout/SourceControlIntf.h"

using pascalscript::TValue;
using pascalscript::TValues;

namespace quorvanetables {

const TScriptSlotTable<IPlaylistItem>& PlaylistItem()
{
    static const auto sTable = [] {
        using S = IPlaylistItem;
        TScriptSlotTable<S> t("IPlaylistItem", "ISerializable", S::IID);
        t.Inherit(Serializable());
        t.Bind<&S::GetTitle>("Function GetTitle : string")
            .Bind<&S::SetTitle>("Procedure SetTitle( const iValue : string)")
            .Bind<&S::GetArtist>("Function GetArtist : string")
            .Bind<&S::SetArtist>("Procedure SetArtist( const iValue : string)")
            .Bind<&S::GetComment>("Function GetComment : string")
            .Bind<&S::SetComment>("Procedure SetComment( const iValue : string)")
            .Bind<&S::GetItemType>("Function GetItemType : TPlaylistItemType")
            .Bind<&S::SetItemType>("Procedure SetItemType( iValue : TPlaylistItemType)")
            .Bind<&S::GetDuration>("Function GetDuration : TTimeValue")
            .Bind<&S::SetDuration>("Procedure SetDuration( iValue : TTimeValue)")
            .Bind<&S::GetEffectivePlaybackDuration>(
                "Function GetEffectivePlaybackDuration : TTimeValue")
            .Bind<&S::GetEffectivePlaybackEnd>("Function GetEffectivePlaybackEnd : TTimeValue")
            .Bind<&S::GetEffectiveDisplayDuration>(
                "Function GetEffectiveDisplayDuration : TTimeValue")
            .Bind<&S::GetEffectiveDisplayEnd>("Function GetEffectiveDisplayEnd : TTimeValue")
            .Bind<&S::GetEffectivePreroll>("Function GetEffectivePreroll : TTimeValue")
            .Bind<&S::GetAudibleDuration>("Function GetAudibleDuration : TTimeValue")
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
            // The traversals take native callbacks.
            .Uncallable("Procedure FilteredMethod_FBD14DCB6DEC6D8A1BF706917E0AD6DD")
            .Uncallable("Procedure FilteredMethod_B926B1E093A71AA5284E673EBFA6B681")
            .Bind<&S::IsPlayable>("Function IsPlayable : boolean")
            .Bind<&S::IsCueable>("Function IsCueable : boolean")
            .Bind<&S::IsFile>("Function IsFile : boolean")
            .Bind<&S::AsFile>("Function AsFile : IFilePlaylistItem")
            .Bind<&S::GetRegions>("Function GetRegions( iDefault : byte) : TSetOfByte")
            .Bind<&S::GetStartActions>("Function GetStartActions : IActionList")
            .Bind<&S::GetStopActions>("Function GetStopActions : IActionList")
            .Bind<&S::GetFadeDuration>("Function GetFadeDuration : TTimeValue")
            .Bind<&S::SetFadeDuration>("Procedure SetFadeDuration( iValue : TTimeValue)")
            .Bind<&S::GetAmplification>("Function GetAmplification : double")
            .Bind<&S::SetAmplification>("Procedure SetAmplification( iValue : double)")
            .Bind<&S::GetPadding>("Function GetPadding : TTimeValue")
            .Bind<&S::SetPadding>("Procedure SetPadding( iValue : TTimeValue)")
            .Bind<&S::BuildSource>(
                "Function BuildSource( iDevices : TPlaybackDeviceSet; iPurpose : "
                "TAudioPurpose) : IAudioSource")
            .Bind<&S::GetCuePosition>(
                "Function GetCuePosition( iType : TCuePositionType) : TTimeValue")
            .Bind<&S::SetCuePosition>(
                "Procedure SetCuePosition( iType : TCuePositionType; iValue : TTimeValue)")
            .Bind<&S::GetEffectiveCuePosition>(
                "Function GetEffectiveCuePosition( iType : TCuePositionType) : TTimeValue")
            // TCuePositions is no script type.
            .Uncallable("Function GetEffectiveCuePositions : TCuePositions")
            .Bind<&S::GetCueData>("Function GetCueData : ICueData")
            .Bind<&S::GetPitch>("Function GetPitch : double")
            .Bind<&S::SetPitch>("Procedure SetPitch( iValue : double)")
            .Bind<&S::GetTempo>("Function GetTempo : double")
            .Bind<&S::SetTempo>("Procedure SetTempo( iValue : double)")
            .Bind<&S::SetVolumeEnvelope>("Procedure SetVolumeEnvelope( iValue : IEnvelope)")
            .Bind<&S::GetFadeEnd>("Function GetFadeEnd : TTimeValue")
            .Bind<&S::AutoSearchPosition>("Procedure AutoSearchPosition( iType : TCuePositionType)")
            .Bind<&S::AutoSearchPositions>(
                "Procedure AutoSearchPositions( iTypes : TCuePositionTypes)");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<IFilePlaylistItem>& FilePlaylistItem()
{
    static const auto sTable = [] {
        using S = IFilePlaylistItem;
        TScriptSlotTable<S> t("IFilePlaylistItem", "IPlaylistItem", S::IID);
        t.Inherit(PlaylistItem());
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
            .Bind<&S::CreateFileData>(
                "Function CreateFileData( iPurpose : TAudioPurpose) : IFileData")
            .Bind<&S::GetFileDate>("Function GetFileDate( out oDate : TDateTime) : boolean")
            .Bind<&S::Normalize>("Procedure Normalize( iMethod : TNormalizationMethod; "
                                 "iProgressIndicator : IProgressIndicator)");
        return t;
    }();
    return sTable;
}

// An item interface that adds no methods: scripts cast to it to test an item's kind.
template <class T> const TScriptSlotTable<T>& MarkerItem(const char* iName, const char* iParentName)
{
    static const auto sTable = [&] {
        TScriptSlotTable<T> t(iName, iParentName, T::IID);
        t.Inherit(PlaylistItem());
        return t;
    }();
    return sTable;
}

// An interface declared with its parent chain whose own methods scripts do not reach
// yet: its values travel through scripts and answer casts.
template <class T, class Base>
const TScriptSlotTable<T>& Declared(
    const char* iName, const char* iParentName, const TScriptSlotTable<Base>& iParent)
{
    static const auto sTable = [&] {
        TScriptSlotTable<T> t(iName, iParentName, T::IID);
        t.Inherit(iParent);
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<IPersistentPlaylistItemMetadata>& PersistentPlaylistItemMetadata()
{
    static const auto sTable = [] {
        using S = IPersistentPlaylistItemMetadata;
        TScriptSlotTable<S> t(
            "IPersistentPlaylistItemMetadata", "ISerializableListMetadata", S::IID);
        t.Inherit(SerializableListMetadata());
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

const TScriptSlotTable<IPlaylistItemMetadata>& PlaylistItemMetadata()
{
    static const auto sTable = [] {
        using S = IPlaylistItemMetadata;
        TScriptSlotTable<S> t("IPlaylistItemMetadata", "IPersistentPlaylistItemMetadata", S::IID);
        t.Inherit(PersistentPlaylistItemMetadata());
        t.Bind<&S::GetStatusFlags>("Function GetStatusFlags : TPlaylistItemStatusFlags")
            .Bind<&S::SetStatusFlags>(
                "Procedure SetStatusFlags( iValue : TPlaylistItemStatusFlags)")
            .Bind<&S::GetStartTime>("Function GetStartTime( iType : TStartTimeType) : TDateTime")
            .Bind<&S::SetStartTime>(
                "Procedure SetStartTime( iType : TStartTimeType; iValue : TDateTime)")
            .Bind<&S::GetCalculatedDuration>(
                "Function GetCalculatedDuration( iType : TCalculatedDurationType) : TTimeValue")
            .Bind<&S::SetCalculatedDuration>("Procedure SetCalculatedDuration( iType : "
                                             "TCalculatedDurationType; iValue : TTimeValue)");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<IPlaylistEnumerator>& PlaylistEnumerator()
{
    static const auto sTable = [] {
        using S = IPlaylistEnumerator;
        TScriptSlotTable<S> t("IPlaylistEnumerator", "IBaseListEnumerator", S::IID);
        t.Inherit(BaseListEnumerator());
        t.Bind<&S::GetCurrentPlaylistItem>("Function GetCurrent : IPlaylistItem")
            .Bind<&S::MoveNext>("Function MoveNext : boolean");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<IPlaylist>& Playlist()
{
    static const auto sTable = [] {
        using S = IPlaylist;
        TScriptSlotTable<S> t("IPlaylist", "ISerializableList", S::IID);
        t.Inherit(SerializableList());
        t.Bind<&S::GetItem>("Function GetItem( iIndex : integer) : IPlaylistItem")
            .Bind<&S::GetMetadata>(
                "Function GetMetadata( iIndex : integer) : IPlaylistItemMetadata")
            .Bind<&S::GetMetadataOfItem>(
                "Function GetMetadataOfItem( iItem : IPlaylistItem) : IPlaylistItemMetadata")
            .Bind<&S::GetItemPlaybackInfo>(
                "Function GetItemPlaybackInfo( iIndex : integer) : TItemPlaybackInfo")
            .Bind<&S::GetHistoryCount>("Function GetHistoryCount : integer")
            .Bind<&S::GetDuration>("Function GetDuration : TTimeValue")
            .Bind<&S::GetEffectiveDuration>("Function GetEffectiveDuration : TTimeValue")
            .Bind<&S::GetActiveDuration>("Function GetActiveDuration : TTimeValue")
            .Bind<&S::InsertFile>(
                "Function InsertFile( iIndex : integer; const iFilename : string; "
                "iTasks : TFileImportTasks) : integer")
            .Bind<&S::InsertDirectory>("Function InsertDirectory( iIndex : integer; const "
                                       "iDirectory : string; iTasks : TFileImportTasks) : integer")
            .Bind<&S::InsertFiles>("Function InsertFiles( iIndex : integer; iFiles : IStrings; "
                                   "iTasks : TFileImportTasks) : integer")
            .Bind<&S::InsertFilesEx>("Function InsertFilesEx( iIndex : integer; iFiles : IStrings; "
                                     "iTasks : TFileImportTasks; iProgressIndicator : "
                                     "IProgressIndicator) : integer")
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
                "Procedure SaveToFileWithFilter( const iFilename, iFilter : string)")
            .Bind<&S::UpdateBacktiming>("Procedure UpdateBacktiming")
            .Bind<&S::BalanceFixTimes>("Procedure BalanceFixTimes")
            .Bind<&S::GetNextFixedTime>("Function GetNextFixedTime : TDateTime")
            .Bind<&S::GetNextFixedTimeItem>("Function GetNextFixedTimeItem : IPlaylistItem")
            // The traversals take native callbacks.
            .Uncallable("Procedure FilteredMethod_D65A7B7950F455C25E1DA4137C71757B")
            .Uncallable("Procedure FilteredMethod_CF62E1876092B7C50BAAF00B46738E71")
            .Bind<&S::GetPlaylistEnumerator>("Function GetEnumerator : IPlaylistEnumerator");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<IPlaybackControl>& PlaybackControl()
{
    static const auto sTable = [] {
        using S = IPlaybackControl;
        TScriptSlotTable<S> t("IPlaybackControl", "IPlaylist", S::IID);
        t.Inherit(Playlist());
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
            .Bind<&S::SwapPlayers>("Procedure SwapPlayers( iPlayer1, iPlayer2 : integer)")
            .Bind<&S::PlayItemDetached>(
                "Procedure PlayItemDetached( iItem : IPlaylistItem; iDevices : TPlaybackDeviceSet)")
            .Bind<&S::ReleaseBackgroundSources>("Procedure ReleaseBackgroundSources")
            .Bind<&S::GetMaxHistoryCount>("Function GetMaxHistoryCount : integer")
            .Bind<&S::SetMaxHistoryCount>("Procedure SetMaxHistoryCount( iValue : integer)")
            .Bind<&S::GetRemainingDuration>("Function GetRemainingDuration : TTimeValue")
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
                    std::int32_t player = 0;
                    double position = 0;
                    const TPlaybackState state = s.GetItemPlaybackState(
                        static_cast<std::int32_t>(scriptvalues::Int(a[0])), player, position);
                    scriptvalues::Store(a[1], TScriptConv<TPlaybackState>::To(state));
                    scriptvalues::Store(a[2], scriptvalues::Of(static_cast<int>(player)));
                    scriptvalues::Store(a[3], scriptvalues::Of(position));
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
                "Function GetActivePlaylistItemMetadata( iIndex "
                ": integer) : IPlaybackControlItemMetadata")
            .Bind<&S::GetContentInfo>("Function GetContentInfo : IPlaylistContentInfo")
            .Bind<&S::GetCurrentPlaylistFilename>("Function GetCurrentPlaylistFilename : string")
            .Bind<&S::GetNextItems>("Function GetNextItems : IPlaylist")
            .Bind<&S::ContentNew>("Procedure ContentNew")
            .Bind<&S::ContentLoadDefault>("Procedure ContentLoadDefault")
            .Bind<&S::ContentLoadFile>("Procedure ContentLoadFile( const iFilename : string; "
                                       "iImporter : IPlaylistImporter)")
            .Bind<&S::ContentLoadFileData>(
                "Procedure ContentLoadFileData( const iFilename : string; "
                "iImporter : IPlaylistImporter; iData : IPlaylist)")
            .Bind<&S::ContentSave>("Procedure ContentSave")
            .Bind<&S::ContentSaveAsFile>("Procedure ContentSaveAsFile( const iFilename : string; "
                                         "iExporter : IPlaylistExporter; iProgressIndicator : "
                                         "IProgressIndicator)")
            .Bind<&S::ContentSaveDefault>("Procedure ContentSaveDefault");
        return t;
    }();
    return sTable;
}

void RegisterPlaylists(TScriptRegistrar& ioRegistrar)
{
    static const TScriptSlotTable<IInterface> sRoot("IUnknown", "", IInterface::IID);
    Declared<IProgressIndicator>("IProgressIndicator", "IUNKNOWN", sRoot).Register(ioRegistrar);
    Declared<IItemLookup>("IItemLookup", "IUNKNOWN", sRoot).Register(ioRegistrar);
    Declared<IFileData>("IFileData", "IUpdateObject", UpdateObject()).Register(ioRegistrar);
    Declared<IEnvelope>("IEnvelope", "ISerializableList", SerializableList()).Register(ioRegistrar);
    Declared<ICueData>("ICueData", "ISerializableList", SerializableList()).Register(ioRegistrar);
    Declared<IActionList>("IActionList", "ISerializableList", SerializableList())
        .Register(ioRegistrar);
    Declared<IAudioSource>("IAudioSource", "IUpdateObject", UpdateObject()).Register(ioRegistrar);
    Declared<ISourceControl>("ISourceControl", "IUpdateObject", UpdateObject())
        .Register(ioRegistrar);
    Declared<IPlaylistContentInfo>("IPlaylistContentInfo", "IUpdateObject", UpdateObject())
        .Register(ioRegistrar);
    const auto& playerControl
        = Declared<IPlayerControl>("IPlayerControl", "IUpdateObject", UpdateObject());
    playerControl.Register(ioRegistrar);
    Declared<IPlaylistPlayerControl>("IPlaylistPlayerControl", "IPlayerControl", playerControl)
        .Register(ioRegistrar);
    PlaylistItem().Register(ioRegistrar);
    FilePlaylistItem().Register(ioRegistrar);
    MarkerItem<IDummyPlaylistItem>("IDummyPlaylistItem", "IPlaylistItem").Register(ioRegistrar);
    MarkerItem<IErrorPlaylistItem>("IErrorPlaylistItem", "IPlaylistItem").Register(ioRegistrar);
    MarkerItem<IBreakPlaylistItem>("IBreakPlaylistItem", "IPlaylistItem").Register(ioRegistrar);
    MarkerItem<ISilencePlaylistItem>("ISilencePlaylistItem", "IPlaylistItem").Register(ioRegistrar);
    MarkerItem<IInfiniteSilencePlaylistItem>("IInfiniteSilencePlaylistItem", "IPlaylistItem")
        .Register(ioRegistrar);
    PersistentPlaylistItemMetadata().Register(ioRegistrar);
    PlaylistItemMetadata().Register(ioRegistrar);
    Declared<IPlaybackControlItemMetadata>(
        "IPlaybackControlItemMetadata", "IPlaylistItemMetadata", PlaylistItemMetadata())
        .Register(ioRegistrar);
    PlaylistEnumerator().Register(ioRegistrar);
    Playlist().Register(ioRegistrar);
    PlaybackControl().Register(ioRegistrar);
}

} // namespace quorvanetables
