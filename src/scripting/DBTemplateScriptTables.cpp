#include "scripting/DBScriptTables.h"

#include "scripting/QuorvaneScriptTables.h"
#include "scripting/ScriptSlotTable.h"

#include "scheduler/model/DBMusicTemplateIntf.h"
#include "scheduler/model/DBTemplateIntf.h"

#include "core/StringsIntf.h"
#include "playlist/storage/PlaylistImportSettings.h"
#include "playlist/intf/PlaylistListIntf.h"

template <>
struct TScriptConv<TSoftAttributeFilterValue>
    : TScriptRecord<TSoftAttributeFilterValue, &TSoftAttributeFilterValue::Value,
          &TSoftAttributeFilterValue::Modifier, &TSoftAttributeFilterValue::MaxCount,
          &TSoftAttributeFilterValue::Weight> {
};
template <>
struct TScriptConv<TSoftAttributeFilter>
    : TScriptRecord<TSoftAttributeFilter, &TSoftAttributeFilter::Name,
          &TSoftAttributeFilter::Priority, &TSoftAttributeFilter::Penalty,
          &TSoftAttributeFilter::Values> {
};

namespace dbscripttables {

namespace {

    using quorvanetables::MarkerTable;

    // The slots of the number, name and description that every kind of template begins with.
    template <class S> void BindTemplateNaming(TScriptSlotTable<S>& ioTable)
    {
        ioTable.template Bind<&S::GetID>("Function GetID : string")
            .template Bind<&S::SetID>("Procedure SetID( const iValue : string)")
            .template Bind<&S::GetName>("Function GetName : string")
            .template Bind<&S::SetName>("Procedure SetName( const iValue : string)")
            .template Bind<&S::GetDescription>("Function GetDescription : string")
            .template Bind<&S::SetDescription>("Procedure SetDescription( const iValue : string)");
    }

    // The slots of the title, artist and item type of the container a position makes.
    template <class S> void BindContainerNaming(TScriptSlotTable<S>& ioTable)
    {
        ioTable.template Bind<&S::GetTitle>("Function GetTitle : string")
            .template Bind<&S::SetTitle>("Procedure SetTitle( const iValue : string)")
            .template Bind<&S::GetArtist>("Function GetArtist : string")
            .template Bind<&S::SetArtist>("Procedure SetArtist( const iValue : string)")
            .template Bind<&S::GetItemType>("Function GetItemType : TPlaylistItemType")
            .template Bind<&S::SetItemType>("Procedure SetItemType( iValue : TPlaylistItemType)");
    }

    // The slots of the folder, its sub-folders and the item type that a pick draws from.
    template <class S> void BindFolderPick(TScriptSlotTable<S>& ioTable)
    {
        ioTable.template Bind<&S::GetFolder>("Function GetFolder : string")
            .template Bind<&S::SetFolder>("Procedure SetFolder( const iValue : string)")
            .template Bind<&S::GetRecursive>("Function GetRecursive : boolean")
            .template Bind<&S::SetRecursive>("Procedure SetRecursive( iValue : boolean)")
            .template Bind<&S::GetItemType>("Function GetItemType : TPlaylistItemType")
            .template Bind<&S::SetItemType>("Procedure SetItemType( iValue : TPlaylistItemType)");
    }

    const TScriptSlotTable<IDBTemplateItem>& DBTemplateItemTable()
    {
        static const auto sTable = [] {
            using S = IDBTemplateItem;
            TScriptSlotTable<S> t("IDBTemplateItem", "ISerializable", S::IID);
            t.Inherit(quorvanetables::Serializable());
            t.Bind<&S::GetTiming>("Function GetTiming : TTiming")
                .Bind<&S::SetTiming>("Procedure SetTiming( iValue : TTiming)")
                .Bind<&S::GetDuration>("Function GetDuration : TTimeValue")
                .Bind<&S::SetDuration>("Procedure SetDuration( iValue : TTimeValue)")
                .Bind<&S::GetInfinite>("Function GetInfinite : boolean")
                .Bind<&S::SetInfinite>("Procedure SetInfinite( iValue : boolean)")
                .Bind<&S::GetExtraDuration>("Function GetExtraDuration : TTimeValue")
                .Bind<&S::SetExtraDuration>("Procedure SetExtraDuration( iValue : TTimeValue)")
                .Bind<&S::GetOpener>("Function GetOpener : string")
                .Bind<&S::SetOpener>("Procedure SetOpener( const iValue : string)")
                .Bind<&S::GetCloser>("Function GetCloser : string")
                .Bind<&S::SetCloser>("Procedure SetCloser( const iValue : string)")
                .Bind<&S::GetOptions>("Function GetOptions : TDBTemplateItemOptions")
                .Bind<&S::SetOptions>("Procedure SetOptions( iValue : TDBTemplateItemOptions)")
                .Bind<&S::GetFixTime>("Function GetFixTime : TDateTime")
                .Bind<&S::SetFixTime>("Procedure SetFixTime( iValue : TDateTime)")
                .Bind<&S::GetFixTimeFrame>("Function GetFixTimeFrame : integer")
                .Bind<&S::SetFixTimeFrame>("Procedure SetFixTimeFrame( iValue : integer)")
                .Bind<&S::GetHourRestrictions>("Function GetHourRestrictions : string")
                .Bind<&S::SetHourRestrictions>(
                    "Procedure SetHourRestrictions( const iValue : string)")
                .Bind<&S::GetCapabilities>("Function GetCapabilities : TDBTemplateItemCapabilities")
                .Bind<&S::GetSummary>("Function GetSummary : string");
            return t;
        }();
        return sTable;
    }

    const TScriptSlotTable<ISpecificDBTemplateItem>& SpecificDBTemplateItemTable()
    {
        static const auto sTable = [] {
            using S = ISpecificDBTemplateItem;
            TScriptSlotTable<S> t("ISpecificDBTemplateItem", "IDBTemplateItem", S::IID);
            t.Inherit(DBTemplateItemTable());
            t.Bind<&S::GetItem>("Function GetItem : string")
                .Bind<&S::SetItem>("Procedure SetItem( const iValue : string)");
            return t;
        }();
        return sTable;
    }

    const TScriptSlotTable<IExternalDBTemplateItem>& ExternalDBTemplateItemTable()
    {
        static const auto sTable = [] {
            using S = IExternalDBTemplateItem;
            TScriptSlotTable<S> t("IExternalDBTemplateItem", "IDBTemplateItem", S::IID);
            t.Inherit(DBTemplateItemTable());
            t.Bind<&S::GetItems>("Function GetItems : IPlaylist");
            return t;
        }();
        return sTable;
    }

    const TScriptSlotTable<IBaseRandomDBTemplateItem>& BaseRandomDBTemplateItemTable()
    {
        static const auto sTable = [] {
            using S = IBaseRandomDBTemplateItem;
            TScriptSlotTable<S> t("IBaseRandomDBTemplateItem", "IDBTemplateItem", S::IID);
            t.Inherit(DBTemplateItemTable());
            BindFolderPick(t);
            t.Bind<&S::GetAttributes>("Function GetAttributes : IStrings");
            return t;
        }();
        return sTable;
    }

    const TScriptSlotTable<ISubPlaylistDBTemplateItem>& SubPlaylistDBTemplateItemTable()
    {
        static const auto sTable = [] {
            using S = ISubPlaylistDBTemplateItem;
            TScriptSlotTable<S> t("ISubPlaylistDBTemplateItem", "IDBTemplateItem", S::IID);
            t.Inherit(DBTemplateItemTable());
            t.Bind<&S::GetSubPlaylist>("Function GetSubPlaylist : integer")
                .Bind<&S::SetSubPlaylist>("Procedure SetSubPlaylist( iValue : integer)")
                .Bind<&S::GetStation>("Function GetStation : string")
                .Bind<&S::SetStation>("Procedure SetStation( const iValue : string)")
                .Bind<&S::GetHourOffset>("Function GetHourOffset : integer")
                .Bind<&S::SetHourOffset>("Procedure SetHourOffset( iValue : integer)")
                .Bind<&S::GetRegionMapping>("Function GetRegionMapping : string")
                .Bind<&S::SetRegionMapping>("Procedure SetRegionMapping( const iValue : string)")
                .Bind<&S::GetReset>("Function GetReset : boolean")
                .Bind<&S::SetReset>("Procedure SetReset( iValue : boolean)");
            return t;
        }();
        return sTable;
    }

    const TScriptSlotTable<ISubPlaylistContainerDBTemplateItem>&
    SubPlaylistContainerDBTemplateItemTable()
    {
        static const auto sTable = [] {
            using S = ISubPlaylistContainerDBTemplateItem;
            TScriptSlotTable<S> t(
                "ISubPlaylistContainerDBTemplateItem", "ISubPlaylistDBTemplateItem", S::IID);
            t.Inherit(SubPlaylistDBTemplateItemTable());
            BindContainerNaming(t);
            return t;
        }();
        return sTable;
    }

    const TScriptSlotTable<IRegionContainerDBTemplateItem>& RegionContainerDBTemplateItemTable()
    {
        static const auto sTable = [] {
            using S = IRegionContainerDBTemplateItem;
            TScriptSlotTable<S> t("IRegionContainerDBTemplateItem", "IDBTemplateItem", S::IID);
            t.Inherit(DBTemplateItemTable());
            t.Bind<&S::GetSubPlaylist>("Function GetSubPlaylist( iRegion : byte) : integer")
                .Bind<&S::SetSubPlaylist>(
                    "Procedure SetSubPlaylist( iRegion : byte; iValue : integer)");
            BindContainerNaming(t);
            t.Bind<&S::GetAutoFillMethod>("Function GetAutoFillMethod : TAutoFillMethod")
                .Bind<&S::SetAutoFillMethod>(
                    "Procedure SetAutoFillMethod( iValue : TAutoFillMethod)")
                .Bind<&S::GetFiller>("Function GetFiller : string")
                .Bind<&S::SetFiller>("Procedure SetFiller( const iValue : string)");
            return t;
        }();
        return sTable;
    }

    const TScriptSlotTable<IMusicDBTemplateItem>& MusicDBTemplateItemTable()
    {
        static const auto sTable = [] {
            using S = IMusicDBTemplateItem;
            TScriptSlotTable<S> t("IMusicDBTemplateItem", "IDBTemplateItem", S::IID);
            t.Inherit(DBTemplateItemTable());
            t.Bind<&S::GetBlock>("Function GetBlock : integer")
                .Bind<&S::SetBlock>("Procedure SetBlock( iValue : integer)");
            return t;
        }();
        return sTable;
    }

    const TScriptSlotTable<IBaseDummyDBTemplateItem>& BaseDummyDBTemplateItemTable()
    {
        static const auto sTable = [] {
            using S = IBaseDummyDBTemplateItem;
            TScriptSlotTable<S> t("IBaseDummyDBTemplateItem", "IDBTemplateItem", S::IID);
            t.Inherit(DBTemplateItemTable());
            t.Bind<&S::GetItemTitle>("Function GetItemTitle : string")
                .Bind<&S::SetItemTitle>("Procedure SetItemTitle( const iValue : string)")
                .Bind<&S::GetItemArtist>("Function GetItemArtist : string")
                .Bind<&S::SetItemArtist>("Procedure SetItemArtist( const iValue : string)")
                .Bind<&S::GetItemType>("Function GetItemType : TPlaylistItemType")
                .Bind<&S::SetItemType>("Procedure SetItemType( iValue : TPlaylistItemType)")
                .Bind<&S::GetItemColor>("Function GetItemColor : TColor")
                .Bind<&S::SetItemColor>("Procedure SetItemColor( iValue : TColor)");
            return t;
        }();
        return sTable;
    }

    const TScriptSlotTable<IDBTemplateItemMetadata>& DBTemplateItemMetadataTable()
    {
        static const auto sTable = [] {
            using S = IDBTemplateItemMetadata;
            TScriptSlotTable<S> t("IDBTemplateItemMetadata", "ISerializable", S::IID);
            t.Inherit(quorvanetables::Serializable());
            t.Bind<&S::GetCalculatedDuration>("Function GetCalculatedDuration( iType : "
                                              "TDBTemplateItemDurationType) : double")
                .Bind<&S::SetCalculatedDuration>("Procedure SetCalculatedDuration( iType : "
                                                 "TDBTemplateItemDurationType; iValue : double)")
                .Bind<&S::GetStatusFlags>("Function GetStatusFlags : TDBTemplateItemStatusFlags")
                .Bind<&S::SetStatusFlags>(
                    "Procedure SetStatusFlags( iValue : TDBTemplateItemStatusFlags)");
            return t;
        }();
        return sTable;
    }

    const TScriptSlotTable<IDBTemplate>& DBTemplateTable()
    {
        static const auto sTable = [] {
            using S = IDBTemplate;
            TScriptSlotTable<S> t("IDBTemplate", "ISerializableList", S::IID);
            t.Inherit(quorvanetables::SerializableList());
            BindTemplateNaming(t);
            t.Bind<&S::GetPostprocessingScript>("Function GetPostprocessingScript : string")
                .Bind<&S::SetPostprocessingScript>(
                    "Procedure SetPostprocessingScript( const iValue : string)")
                .Bind<&S::GetOptions>("Function GetOptions : TDBTemplateOptions")
                .Bind<&S::SetOptions>("Procedure SetOptions( iValue : TDBTemplateOptions)")
                .Bind<&S::GetItem>("Function GetItem( iIndex : integer) : IDBTemplateItem")
                .Bind<&S::GetMetadata>(
                    "Function GetMetadata( iIndex : integer) : IDBTemplateItemMetadata");
            return t;
        }();
        return sTable;
    }

    const TScriptSlotTable<IDBMusicBlockConfigItem>& DBMusicBlockConfigItemTable()
    {
        static const auto sTable = [] {
            using S = IDBMusicBlockConfigItem;
            TScriptSlotTable<S> t("IDBMusicBlockConfigItem", "ISerializable", S::IID);
            t.Inherit(quorvanetables::Serializable());
            t.Bind<&S::GetMode>("Function GetMode : TDBMusicBlockConfigItemMode")
                .Bind<&S::SetMode>("Procedure SetMode( iValue : TDBMusicBlockConfigItemMode)");
            BindFolderPick(t);
            t.Bind<&S::GetAttributes>("Function GetAttributes : IStrings")
                .Bind<&S::SetAttributes>("Procedure SetAttributes( iValue : IStrings)")
                .Bind<&S::GetSoftAttributeFilters>(
                    "Function GetSoftAttributeFilters : TSoftAttributeFilterArray")
                .Bind<&S::SetSoftAttributeFilters>(
                    "Procedure SetSoftAttributeFilters( const iValue : TSoftAttributeFilterArray)")
                .Bind<&S::GetItem>("Function GetItem : string")
                .Bind<&S::SetItem>("Procedure SetItem( const iValue : string)")
                .Bind<&S::GetOpener>("Function GetOpener : string")
                .Bind<&S::SetOpener>("Procedure SetOpener( const iValue : string)")
                .Bind<&S::GetCloser>("Function GetCloser : string")
                .Bind<&S::SetCloser>("Procedure SetCloser( const iValue : string)");
            return t;
        }();
        return sTable;
    }

    const TScriptSlotTable<IDBMusicBlockConfig>& DBMusicBlockConfigTable()
    {
        static const auto sTable = [] {
            using S = IDBMusicBlockConfig;
            TScriptSlotTable<S> t("IDBMusicBlockConfig", "ISerializableList", S::IID);
            t.Inherit(quorvanetables::SerializableList());
            t.Bind<&S::GetSource>("Function GetSource : TDBMusicSource")
                .Bind<&S::SetSource>("Procedure SetSource( iValue : TDBMusicSource)")
                .Bind<&S::GetMode>("Function GetMode : TDBMusicBlockMode")
                .Bind<&S::SetMode>("Procedure SetMode( iValue : TDBMusicBlockMode)")
                .Bind<&S::GetItem>("Function GetItem( iIndex : integer) : IDBMusicBlockConfigItem");
            return t;
        }();
        return sTable;
    }

    const TScriptSlotTable<IDBTransitionRule>& DBTransitionRuleTable()
    {
        static const auto sTable = [] {
            using S = IDBTransitionRule;
            TScriptSlotTable<S> t("IDBTransitionRule", "ISerializable", S::IID);
            t.Inherit(quorvanetables::Serializable());
            t.Bind<&S::GetMusicItemCount>("Function GetMusicItemCount : integer")
                .Bind<&S::SetMusicItemCount>("Procedure SetMusicItemCount( iValue : integer)")
                .Bind<&S::GetMinAheadCount>("Function GetMinAheadCount : integer")
                .Bind<&S::SetMinAheadCount>("Procedure SetMinAheadCount( iValue : integer)")
                .Bind<&S::GetItem1AttributeName>("Function GetItem1AttributeName : string")
                .Bind<&S::SetItem1AttributeName>(
                    "Procedure SetItem1AttributeName( const iValue : string)")
                .Bind<&S::GetItem1AttributeValue>("Function GetItem1AttributeValue : string")
                .Bind<&S::SetItem1AttributeValue>(
                    "Procedure SetItem1AttributeValue( const iValue : string)")
                .Bind<&S::GetItem2AttributeName>("Function GetItem2AttributeName : string")
                .Bind<&S::SetItem2AttributeName>(
                    "Procedure SetItem2AttributeName( const iValue : string)")
                .Bind<&S::GetItem2AttributeValue>("Function GetItem2AttributeValue : string")
                .Bind<&S::SetItem2AttributeValue>(
                    "Procedure SetItem2AttributeValue( const iValue : string)")
                .Bind<&S::GetFolder>("Function GetFolder : string")
                .Bind<&S::SetFolder>("Procedure SetFolder( const iValue : string)")
                .Bind<&S::GetRecursive>("Function GetRecursive : boolean")
                .Bind<&S::SetRecursive>("Procedure SetRecursive( iValue : boolean)")
                .Bind<&S::GetMatchArtist>("Function GetMatchArtist : boolean")
                .Bind<&S::SetMatchArtist>("Procedure SetMatchArtist( iValue : boolean)");
            return t;
        }();
        return sTable;
    }

    const TScriptSlotTable<IDBTransitionRuleList>& DBTransitionRuleListTable()
    {
        static const auto sTable = [] {
            using S = IDBTransitionRuleList;
            TScriptSlotTable<S> t("IDBTransitionRuleList", "ISerializableList", S::IID);
            t.Inherit(quorvanetables::SerializableList());
            t.Bind<&S::GetItem>("Function GetItem( iIndex : integer) : IDBTransitionRule");
            return t;
        }();
        return sTable;
    }

    const TScriptSlotTable<IDBMusicTemplate>& DBMusicTemplateTable()
    {
        static const auto sTable = [] {
            using S = IDBMusicTemplate;
            TScriptSlotTable<S> t("IDBMusicTemplate", "ISerializable", S::IID);
            t.Inherit(quorvanetables::Serializable());
            BindTemplateNaming(t);
            t.Bind<&S::GetImportSettings>("Function GetImportSettings : IPlaylistImportSettings")
                .Bind<&S::GetTransitionRules>("Function GetTransitionRules : IDBTransitionRuleList")
                .Bind<&S::GetBlockConfig>(
                    "Function GetBlockConfig( iBlock : integer) : IDBMusicBlockConfig");
            return t;
        }();
        return sTable;
    }

    const TScriptSlotTable<IDBTransitionTemplate>& DBTransitionTemplateTable()
    {
        static const auto sTable = [] {
            using S = IDBTransitionTemplate;
            TScriptSlotTable<S> t("IDBTransitionTemplate", "ISerializable", S::IID);
            t.Inherit(quorvanetables::Serializable());
            BindTemplateNaming(t);
            t.Bind<&S::GetRules>("Function GetRules : IDBTransitionRuleList");
            return t;
        }();
        return sTable;
    }

    // The program keeps no list of templates as an object: scripts list them with the
    // database's requests. The name stays known to the compiler.
    const TByName kDBTemplatesByName[] = {
        { "IDBTemplateList", "ISerializableList", "{53D2F82F-D6A3-4880-BE4F-5A71BC73FBA4}",
            { "GetItem" } },
    };

} // namespace

void RegisterTemplates(TScriptRegistrar& ioRegistrar)
{
    DBTemplateItemTable().Register(ioRegistrar);
    SpecificDBTemplateItemTable().Register(ioRegistrar);
    ExternalDBTemplateItemTable().Register(ioRegistrar);
    BaseRandomDBTemplateItemTable().Register(ioRegistrar);
    MarkerTable<IRandomDBTemplateItem>(
        "IRandomDBTemplateItem", "IBaseRandomDBTemplateItem", BaseRandomDBTemplateItemTable())
        .Register(ioRegistrar);
    MarkerTable<IRandomFillDBTemplateItem>(
        "IRandomFillDBTemplateItem", "IBaseRandomDBTemplateItem", BaseRandomDBTemplateItemTable())
        .Register(ioRegistrar);
    SubPlaylistDBTemplateItemTable().Register(ioRegistrar);
    SubPlaylistContainerDBTemplateItemTable().Register(ioRegistrar);
    MarkerTable<INextFromSubPlaylistDBTemplateItem>("INextFromSubPlaylistDBTemplateItem",
        "ISubPlaylistDBTemplateItem", SubPlaylistDBTemplateItemTable())
        .Register(ioRegistrar);
    MarkerTable<IAllFromSubPlaylistDBTemplateItem>("IAllFromSubPlaylistDBTemplateItem",
        "ISubPlaylistDBTemplateItem", SubPlaylistDBTemplateItemTable())
        .Register(ioRegistrar);
    RegionContainerDBTemplateItemTable().Register(ioRegistrar);
    MusicDBTemplateItemTable().Register(ioRegistrar);
    MarkerTable<IMusicOneSongDBTemplateItem>(
        "IMusicOneSongDBTemplateItem", "IMusicDBTemplateItem", MusicDBTemplateItemTable())
        .Register(ioRegistrar);
    MarkerTable<IMusicFillDBTemplateItem>(
        "IMusicFillDBTemplateItem", "IMusicDBTemplateItem", MusicDBTemplateItemTable())
        .Register(ioRegistrar);
    MarkerTable<IMusicBlockDBTemplateItem>(
        "IMusicBlockDBTemplateItem", "IMusicDBTemplateItem", MusicDBTemplateItemTable())
        .Register(ioRegistrar);
    BaseDummyDBTemplateItemTable().Register(ioRegistrar);
    MarkerTable<IDummyDBTemplateItem>(
        "IDummyDBTemplateItem", "IBaseDummyDBTemplateItem", BaseDummyDBTemplateItemTable())
        .Register(ioRegistrar);
    MarkerTable<IStartOfHourDBTemplateItem>(
        "IStartOfHourDBTemplateItem", "IBaseDummyDBTemplateItem", BaseDummyDBTemplateItemTable())
        .Register(ioRegistrar);
    MarkerTable<IEndOfHourDBTemplateItem>(
        "IEndOfHourDBTemplateItem", "IBaseDummyDBTemplateItem", BaseDummyDBTemplateItemTable())
        .Register(ioRegistrar);
    DBTemplateItemMetadataTable().Register(ioRegistrar);
    DBTemplateTable().Register(ioRegistrar);
    DBMusicBlockConfigItemTable().Register(ioRegistrar);
    DBMusicBlockConfigTable().Register(ioRegistrar);
    DBTransitionRuleTable().Register(ioRegistrar);
    DBTransitionRuleListTable().Register(ioRegistrar);
    DBMusicTemplateTable().Register(ioRegistrar);
    DBTransitionTemplateTable().Register(ioRegistrar);
    scripttables::RegisterByName(ioRegistrar, std::begin(kDBTemplatesByName),
        std::end(kDBTemplatesByName), "IDBTemplateList");
}

} // namespace dbscripttables
