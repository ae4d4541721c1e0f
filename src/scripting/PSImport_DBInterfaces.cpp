#include "scripting/PSImport_DBInterfaces.h"

#include "scripting/DBScriptTables.h"
#include "scripting/QuorvaneScriptTables.h"
#include "scripting/ScriptSlotTable.h"

#include "db/BaseDBConnection.h"
#include "db/intf/DBAccessIntf.h"
#include "db/intf/DBAuthClientIntf.h"
#include "db/intf/DBImportSettings.h"
#include "db/DBLiteModule.h"
#include "db/intf/DatabaseIntf.h"
#include "db/LocalSQLDBConnection.h"
#include "db/NetworkSQLDBConnection.h"
#include "db/intf/SQLDBAccessIntf.h"
#include "db/intf/SQLDBConnectionIntf.h"

#include "core/ConfigIntf.h"
#include "core/PersistentStorageIntf.h"
#include "core/ProgressIndicatorIntf.h"
#include "core/StandardAttributeIntf.h"
#include "core/StringsIntf.h"
#include "playlist/intf/PlaylistIntf.h"
#include "playlist/intf/PlaylistItemIntf.h"
#include "playlist/intf/PlaylistVersionInfoIntf.h"

template <>
struct TScriptConv<TDBStationInfo>
    : TScriptRecord<TDBStationInfo, &TDBStationInfo::ID, &TDBStationInfo::Name> {
};
template <>
struct TScriptConv<TDBStorageInfo>
    : TScriptRecord<TDBStorageInfo, &TDBStorageInfo::ID, &TDBStorageInfo::Name,
          &TDBStorageInfo::Description, &TDBStorageInfo::Location, &TDBStorageInfo::BackupLocation,
          &TDBStorageInfo::CacheLocation> {
};
template <>
struct TScriptConv<TDBSubPlaylistInfo>
    : TScriptRecord<TDBSubPlaylistInfo, &TDBSubPlaylistInfo::Name,
          &TDBSubPlaylistInfo::TargetDuration> {
};
template <>
struct TScriptConv<TDBAuthData>
    : TScriptRecord<TDBAuthData, &TDBAuthData::Method, &TDBAuthData::User, &TDBAuthData::Password,
          &TDBAuthData::Token> {
};

namespace {

const TScriptSlotTable<IDBLiteModule>& DBLiteModuleTable()
{
    static const auto sTable = [] {
        TScriptSlotTable<IDBLiteModule> t("IDBLiteModule", "IModule", IDBLiteModule::IID);
        t.Inherit(quorvanetables::Module());
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<IDBPermissions>& DBPermissionsTable()
{
    static const auto sTable = [] {
        using S = IDBPermissions;
        TScriptSlotTable<S> t("IDBPermissions", "ISerializable", S::IID);
        t.Inherit(quorvanetables::Serializable());
        t.Bind<&S::GetUserLevel>("Function GetUserLevel : TDBUserLevel")
            .Bind<&S::SetUserLevel>("Procedure SetUserLevel( iValue : TDBUserLevel)")
            .Bind<&S::GetGeneralPermissions>(
                "Function GetGeneralPermissions : TDBGeneralPermissions")
            .Bind<&S::SetGeneralPermissions>(
                "Procedure SetGeneralPermissions( iValue : TDBGeneralPermissions)")
            .Bind<&S::GetLibraryPermissions>(
                "Function GetLibraryPermissions : TDBLibraryPermissions")
            .Bind<&S::SetLibraryPermissions>(
                "Procedure SetLibraryPermissions( iValue : TDBLibraryPermissions)")
            .Bind<&S::GetStations>("Function GetStations : IStrings")
            .Bind<&S::SetStations>("Procedure SetStations( iValue : IStrings)")
            .Bind<&S::GetSubPlaylists>("Function GetSubPlaylists : IStrings")
            .Bind<&S::SetSubPlaylists>("Procedure SetSubPlaylists( iValue : IStrings)")
            .Bind<&S::RequireUserLevel>("Procedure RequireUserLevel( const iStation : string; "
                                        "iLevel : TDBUserLevel; const iSubPlaylist : string)")
            .Bind<&S::RequireGeneralPermission>(
                "Procedure RequireGeneralPermission( iPermission : TDBGeneralPermission)")
            .Bind<&S::RequireLibraryPermission>(
                "Procedure RequireLibraryPermission( iPermission : TDBLibraryPermission)");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<IDBBackend>& DBBackendTable()
{
    static const auto sTable = [] {
        using S = IDBBackend;
        TScriptSlotTable<S> t("IDBBackend", "IUNKNOWN", S::IID);
        t.Bind<&S::GetPermissions>("Function GetPermissions : IDBPermissions")
            .Uncallable("Function ProcessRequest( const iRequest : TDBRequest; iProgressIndicator "
                        ": IProgressIndicator) : IPersistentStorage")
            .Bind<&S::ProcessRequest2>("Function ProcessRequest2( const iMethod, iURL, iStation : "
                                       "string) : IPersistentStorage")
            .Bind<&S::IsConnectionAlive>("Function IsConnectionAlive : boolean");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<ISQLDBBackend>& SQLDBBackendTable()
{
    static const auto sTable = [] {
        TScriptSlotTable<ISQLDBBackend> t("ISQLDBBackend", "IDBBackend", ISQLDBBackend::IID);
        t.Inherit(DBBackendTable());
        t.Uncallable("Function GetConnection : ISQLConnection");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<IDBAccess>& DBAccessTable()
{
    static const auto sTable = [] {
        using S = IDBAccess;
        TScriptSlotTable<S> t("IDBAccess", "IUNKNOWN", S::IID);
        t.Bind<&S::CreateBackend>("Function CreateBackend : IDBBackend")
            .Bind<&S::GetBackend>("Function GetBackend : IDBBackend")
            .Bind<&S::ProcessRequest>(
                "Function ProcessRequest( const iMethod, iURL : string; iParameters : IStrings; "
                "iUploadDocument : IPersistentStorage; iProgressIndicator : IProgressIndicator) : "
                "IPersistentStorage")
            .Bind<&S::ProcessRequestForStation>(
                "Function ProcessRequestForStation( const iMethod, iURL, iStation : string; "
                "iParameters : IStrings; iUploadDocument : IPersistentStorage; iProgressIndicator "
                ": IProgressIndicator) : IPersistentStorage")
            .Bind<&S::GetDatabaseCaption>("Function GetDatabaseCaption : string")
            .Bind<&S::GetDatabaseID>("Function GetDatabaseID : string")
            .Bind<&S::GetDatabaseUniqueID>("Function GetDatabaseUniqueID : string")
            .Bind<&S::GetDefaultStation>("Function GetDefaultStation : string")
            .Bind<&S::GetInboxFolder>("Function GetInboxFolder : string")
            .Bind<&S::GetStations>("Function GetStations : TDBStationInfoArray")
            .Bind<&S::GetStorages>("Function GetStorages : TDBStorageInfoArray")
            .Bind<&S::GetStandardAttributes>(
                "Function GetStandardAttributes : IStandardAttributeList")
            .Bind<&S::GetPlaylistStandardAttributes>(
                "Function GetPlaylistStandardAttributes : IStandardAttributeList")
            .Bind<&S::GetSubPlaylists>("Function GetSubPlaylists : TDBSubPlaylistInfoArray")
            .Bind<&S::GetPermissions>("Function GetPermissions : IDBPermissions")
            .Bind<&S::GetOptions>("Function GetOptions : TDBOptions")
            .Bind<&S::GetFirstDayOfWeek>("Function GetFirstDayOfWeek : integer")
            .Bind<&S::AdjustSingleFilenameForward>(
                "Function AdjustSingleFilenameForward( const iFilename : string) : string")
            .Bind<&S::AdjustSingleFilenameBackward>(
                "Function AdjustSingleFilenameBackward( const iFilename : string) : string")
            .Bind<&S::TranslateFilenamesForward>(
                "Procedure TranslateFilenamesForward( iItem : IPlaylistItem)")
            .Bind<&S::TranslateFilenamesBackwards>(
                "Procedure TranslateFilenamesBackwards( iItem : IPlaylistItem)")
            .Bind<&S::DeserializePlaylistItem>(
                "Function DeserializePlaylistItem( iObject : IPersistentObject) : IPlaylistItem")
            .Bind<&S::GetStorageLocation>(
                "Function GetStorageLocation( const iStorageID : string) : string")
            .Bind<&S::ReverseLookup>(
                "Function ReverseLookup( const iFilename : string) : IPlaylistItem")
            .Bind<&S::GetAllConfigValues>("Function GetAllConfigValues : IConfigValues")
            .Bind<&S::GetConfigValue>(
                "Function GetConfigValue( const iName : string; const iDefault : string) : string")
            .Bind<&S::SetConfigValue>(
                "Procedure SetConfigValue( const iName : string; const iValue : string)")
            .Bind<&S::GetAllStationConfigValues>(
                "Function GetAllStationConfigValues( iStation : string) : IConfigValues")
            .Bind<&S::GetStationConfigValue>("Function GetStationConfigValue( iStation : string; "
                                             "iName : string; iDefault : string) : string")
            .Bind<&S::SetStationConfigValue>("Procedure SetStationConfigValue( iStation : string; "
                                             "iName : string; iValue : string)")
            .Bind<&S::GetPlaylistItemDataMulti>(
                "Function GetPlaylistItemDataMulti( iIDs : TStringArray; iWithIcons : boolean; "
                "iProgressIndicator : IProgressIndicator) : IPersistentArray")
            .Bind<&S::GetPlaylistItemDataAll>("Function GetPlaylistItemDataAll( iWithIcons : "
                                              "boolean; iProgressIndicator : IProgressIndicator) "
                                              ": IPersistentArray")
            .Bind<&S::CreatePlaylistItem>(
                "Function CreatePlaylistItem( const iID : string; iExternal : boolean) : "
                "IPlaylistItem")
            .Bind<&S::CreatePlaylistItemMulti>(
                "Function CreatePlaylistItemMulti( iIDs : TStringArray; iWithIcons : boolean; "
                "iProgressIndicator : IProgressIndicator) : IPlaylist")
            .Bind<&S::CreatePlaylistItemAll>("Function CreatePlaylistItemAll( iWithIcons : "
                                             "boolean; iProgressIndicator : IProgressIndicator) : "
                                             "IPlaylist")
            .Bind<&S::AddPlaylistItem>(
                "Function AddPlaylistItem( iItem : IPlaylistItem; const iFolder : string) : string")
            .Bind<&S::UpdatePlaylistItem>("Procedure UpdatePlaylistItem( iItem : IPlaylistItem)")
            .Bind<&S::UpdatePlaylistItems>("Procedure UpdatePlaylistItems( iPlaylist : IPlaylist; "
                                           "iProgressIndicator : IProgressIndicator)")
            .Bind<&S::DeletePlaylistItem>(
                "Function DeletePlaylistItem( const iID : string) : string")
            .Bind<&S::GetPlaylist>("Function GetPlaylist( iSlot : TDateTime; const iStation : "
                                   "string; iSubPlaylist : integer; var oVersionInfo : "
                                   "IPlaylistVersionInfo) : IPlaylist")
            .Bind<&S::GetPlaylistVersionInfo>(
                "Function GetPlaylistVersionInfo( const iStation : string; iSlot : TDateTime; "
                "iSubPlaylist : integer) : IPlaylistVersionInfo")
            .Bind<&S::SavePlaylistEx>(
                "Procedure SavePlaylistEx( const iStation : string; iSlot : TDateTime; "
                "iSubPlaylist : integer; iData : IPlaylist; iVersionInfo : IPlaylistVersionInfo; "
                "iForce : boolean)")
            .Bind<&S::SavePlaylist>("Procedure SavePlaylist( const iStation : string; iSlot : "
                                    "TDateTime; iSubPlaylist : integer; iData : IPlaylist)")
            .Bind<&S::GetPlaylistAttributes>("Function GetPlaylistAttributes( const iStation : "
                                             "string; iSlot : TDateTime) : IStrings")
            .Bind<&S::SavePlaylistAttributes>(
                "Procedure SavePlaylistAttributes( const iStation : string; iSlot : TDateTime; "
                "iAttributes : IStrings)")
            .Bind<&S::GetFolders>("Function GetFolders( const iParent : string) : IPersistentArray")
            .Bind<&S::CreateFolder>(
                "Function CreateFolder( const iName : string; const iParent : string) : string")
            .Bind<&S::GetFolderContent>(
                "Function GetFolderContent( const iFolderID : string) : IPlaylist")
            .Bind<&S::AddItemToFolder>(
                "Procedure AddItemToFolder( const iItemID : string; const iFolderID : string)")
            .Bind<&S::MoveItemToFolder>(
                "Procedure MoveItemToFolder( const iItemID : string; const iFolderID : string)")
            .Bind<&S::DeleteAllItemsFromFolder>(
                "Procedure DeleteAllItemsFromFolder( const iFolderID : string)")
            .Bind<&S::GeneratePlaylist>(
                "Function GeneratePlaylist( iStation : string; iTemplateID : string; "
                "iMusicTemplateID : string; iTransitionTemplateID : string; iTargetDuration : "
                "TTimeValue) : IPlaylist")
            .Bind<&S::ImportFile>(
                "Function ImportFile( const iLocalFilename : string; iItem : IFilePlaylistItem; "
                "const iStation : string; const iFolder : string; const iReplaceID : string; "
                "iImportSettings : IDBImportSettings; iProgressIndicator : IProgressIndicator) : "
                "IFilePlaylistItem")
            .Bind<&S::UploadFile>(
                "Function UploadFile( const iLocalFilename : string; iItem : IFilePlaylistItem; "
                "const iStorage : string; const iTargetFilename : string; const iFolder : "
                "string; const iReplaceID : string; iOverwritePolicy : TDBOverwritePolicy; "
                "iProgressIndicator : IProgressIndicator) : IFilePlaylistItem")
            .Uncallable(
                "Function UploadFileFromStream( iStream : TStream; iLength : Int64; iItem : "
                "IFilePlaylistItem; const iStorage : string; const iTargetFilename : string; "
                "const iFolder : string; const iReplaceID : string; iOverwritePolicy : "
                "TDBOverwritePolicy; iProgressIndicator : IProgressIndicator) : IFilePlaylistItem")
            .Bind<&S::DeleteFile>("Procedure DeleteFile( const iFilename : string)")
            .Bind<&S::GetFileDate>(
                "Function GetFileDate( const iFilename : string; out oDate : TDateTime) : boolean")
            .Bind<&S::LookupByID>("Function LookupByID( const iID : string) : IPlaylistItem")
            .Bind<&S::LookupByInternalID>(
                "Function LookupByInternalID( const iID : string) : IPlaylistItem")
            .Bind<&S::LookupByExternalID>(
                "Function LookupByExternalID( const iID : string) : IPlaylistItem")
            .Bind<&S::LookupByFilename>(
                "Function LookupByFilename( const iFilename : string) : IPlaylistItem");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<ISQLDBAccess>& SQLDBAccessTable()
{
    static const auto sTable = [] {
        TScriptSlotTable<ISQLDBAccess> t("ISQLDBAccess", "IDBAccess", ISQLDBAccess::IID);
        t.Inherit(DBAccessTable());
        t.Uncallable("Function CreateSQLConnection : ISQLConnection");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<IDBAuthClient>& DBAuthClientTable()
{
    static const auto sTable = [] {
        using S = IDBAuthClient;
        TScriptSlotTable<S> t("IDBAuthClient", "IUNKNOWN", S::IID);
        t.Bind<&S::RequestToken>("Procedure RequestToken( const iUser : string; const iPassword "
                                 ": string; out oRefreshToken : string; out oToken : string)");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<IDBConnection>& DBConnectionTable()
{
    static const auto sTable = [] {
        using B = TBaseDBConnection;
        TScriptSlotTable<IDBConnection> t("IDBConnection", "IDatabase", IDBConnection::IID);
        t.Inherit(quorvanetables::Database());
        t.BindClass<B, &B::GetDatabaseID>("Function GetDatabaseID : string")
            .BindClass<B, &B::SetDatabaseID>("Procedure SetDatabaseID( const iValue : string)")
            .BindClass<B, &B::GetDefaultStation>("Function GetDefaultStation : string")
            .BindClass<B, &B::SetDefaultStation>(
                "Procedure SetDefaultStation( const iValue : string)")
            .BindClass<B, &B::GetInboxFolder>("Function GetInboxFolder : string")
            .BindClass<B, &B::SetInboxFolder>("Procedure SetInboxFolder( const iValue : string)")
            .BindClass<B, &B::GetOptions>("Function GetOptions : TDBOptions")
            .BindClass<B, &B::SetOptions>("Procedure SetOptions( iValue : TDBOptions)")
            .BindClass<B, &B::GetAuthMethod>("Function GetAuthMethod : TDBAuthenticationMethod")
            .BindClass<B, &B::SetAuthMethod>(
                "Procedure SetAuthMethod( iValue : TDBAuthenticationMethod)")
            .BindClass<B, &B::GetAuthUser>("Function GetAuthUser : string")
            .BindClass<B, &B::SetAuthUser>("Procedure SetAuthUser( const iValue : string)")
            // Secrets stay with the program.
            .Uncallable("Function GetAuthPassword : string")
            .BindClass<B, &B::SetAuthPassword>("Procedure SetAuthPassword( const iValue : string)")
            .Uncallable("Function GetAuthToken : string")
            .BindClass<B, &B::SetAuthToken>("Procedure SetAuthToken( const iValue : string)")
            .BindClass<B, &B::GetPlaylistCacheHours>("Function GetPlaylistCacheHours : integer")
            .BindClass<B, &B::SetPlaylistCacheHours>(
                "Procedure SetPlaylistCacheHours( iValue : integer)")
            .BindClass<B, &B::GetPlaylistCacheInterval>(
                "Function GetPlaylistCacheInterval : integer")
            .BindClass<B, &B::SetPlaylistCacheInterval>(
                "Procedure SetPlaylistCacheInterval( iValue : integer)")
            .Uncallable("Function GetDefaultAuthData : TDBAuthData")
            .Uncallable("Function CreateAuthClient : IDBAuthClient")
            .BindClass<B, &B::CreateAccess>(
                "Function CreateAccess( iPersistentBackend : boolean) : IDBAccess")
            .BindClass<B, &B::CreateOrReuseAccess>(
                "Function CreateOrReuseAccess( iPersistentBackend : boolean) : IDBAccess")
            .BindClass<B, &B::CreateAccessWithAuthentication>(
                "Function CreateAccessWithAuthentication( const iAuthData : TDBAuthData; "
                "iPersistentBackend : boolean) : IDBAccess")
            .BindClass<B, &B::GetOverrideLocations>("Function GetOverrideLocations : IStrings")
            .BindClass<B, &B::SetOverrideLocations>(
                "Procedure SetOverrideLocations( iValue : IStrings)")
            .BindClass<B, &B::GetBackupLocations>("Function GetBackupLocations : IStrings")
            .BindClass<B, &B::SetBackupLocations>(
                "Procedure SetBackupLocations( iValue : IStrings)")
            .BindClass<B, &B::GetCacheLocations>("Function GetCacheLocations : IStrings")
            .BindClass<B, &B::SetCacheLocations>("Procedure SetCacheLocations( iValue : IStrings)")
            .BindClass<B, &B::ConnectSync>(
                "Procedure ConnectSync( iMethod : TDBAuthenticationMethod; const iUser : string; "
                "const iPassword : string)");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<ISQLDBConnection>& SQLDBConnectionTable()
{
    static const auto sTable = [] {
        TScriptSlotTable<ISQLDBConnection> t(
            "ISQLDBConnection", "IDBConnection", ISQLDBConnection::IID);
        t.Inherit(DBConnectionTable());
        t.Uncallable("Function CreateSQLConnection : ISQLConnection");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<INetworkSQLDBConnection>& NetworkSQLDBConnectionTable()
{
    static const auto sTable = [] {
        using N = TNetworkSQLDBConnection;
        TScriptSlotTable<INetworkSQLDBConnection> t(
            "INetworkSQLDBConnection", "ISQLDBConnection", INetworkSQLDBConnection::IID);
        t.Inherit(SQLDBConnectionTable());
        t.BindClass<N, &N::GetServerType>("Function GetServerType : TDBSQLServerType")
            .BindClass<N, &N::SetServerType>("Procedure SetServerType( iValue : TDBSQLServerType)")
            .BindClass<N, &N::GetHost>("Function GetHost : string")
            .BindClass<N, &N::SetHost>("Procedure SetHost( const iValue : string)")
            .BindClass<N, &N::GetPort>("Function GetPort : string")
            .BindClass<N, &N::SetPort>("Procedure SetPort( const iValue : string)")
            .BindClass<N, &N::GetDatabase>("Function GetDatabase : string")
            .BindClass<N, &N::SetDatabase>("Procedure SetDatabase( const iValue : string)")
            .BindClass<N, &N::GetUser>("Function GetUser : string")
            .BindClass<N, &N::SetUser>("Procedure SetUser( const iValue : string)")
            .Uncallable("Function GetPassword : string")
            .BindClass<N, &N::SetPassword>("Procedure SetPassword( const iValue : string)");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<ILocalSQLDBConnection>& LocalSQLDBConnectionTable()
{
    static const auto sTable = [] {
        using L = TLocalSQLDBConnection;
        TScriptSlotTable<ILocalSQLDBConnection> t(
            "ILocalSQLDBConnection", "ISQLDBConnection", ILocalSQLDBConnection::IID);
        t.Inherit(SQLDBConnectionTable());
        t.BindClass<L, &L::GetFilename>("Function GetFilename : string")
            .BindClass<L, &L::SetFilename>("Procedure SetFilename( const iValue : string)")
            .BindClass<L, &L::GetSynchronousMode>("Function GetSynchronousMode : string")
            .BindClass<L, &L::SetSynchronousMode>(
                "Procedure SetSynchronousMode( const iValue : string)");
        return t;
    }();
    return sTable;
}

template <class T> void DBForward(TScriptRegistrar& ioRegistrar, const char* iName)
{
    ioRegistrar.Interface("IUNKNOWN", scripttables::GuidText(T::IID).c_str(), iName);
}

} // namespace

void TPSImport_DBInterfaces::CompileImport(TScriptRegistrar& ioRegistrar) const
{
    DBForward<IDBPermissions>(ioRegistrar, "IDBPermissions");
    DBForward<IDBImportSettings>(ioRegistrar, "IDBImportSettings");

    ioRegistrar.Type("TDBRequest",
        "record APIVersion : integer; Method : string; Document : string; Station : string; "
        "Parameters : IStrings; UploadDocument : IPersistentStorage; end");
    ioRegistrar.Type("TDBStationInfo", "record ID : string; Name : string; end");
    ioRegistrar.Type("TDBStationInfoArray", "array of TDBStationInfo");
    ioRegistrar.Type("TDBStorageInfo",
        "record ID : string; Name : string; Description : string; Location : string; "
        "BackupLocation : string; CacheLocation : string; end");
    ioRegistrar.Type("TDBStorageInfoArray", "array of TDBStorageInfo");
    ioRegistrar.Type(
        "TDBSubPlaylistInfo", "record Name : string; TargetDuration : TTimeValue; end");
    ioRegistrar.Type("TDBSubPlaylistInfoArray", "array of TDBSubPlaylistInfo");

    DBLiteModuleTable().Register(ioRegistrar);
    DBPermissionsTable().Register(ioRegistrar);
    dbscripttables::RegisterTemplates(ioRegistrar);
    DBBackendTable().Register(ioRegistrar);
    SQLDBBackendTable().Register(ioRegistrar);
    DBAccessTable().Register(ioRegistrar);
    SQLDBAccessTable().Register(ioRegistrar);
    DBAuthClientTable().Register(ioRegistrar);
    DBConnectionTable().Register(ioRegistrar);
    SQLDBConnectionTable().Register(ioRegistrar);
    NetworkSQLDBConnectionTable().Register(ioRegistrar);
    LocalSQLDBConnectionTable().Register(ioRegistrar);
    dbscripttables::RegisterTransfer(ioRegistrar);
}

namespace dbscript {

pascalscript::TValue ConnectionValue(const Ref<IDBConnection>& iConnection)
{
    return ScriptHostValue(iConnection, DBConnectionTable());
}

} // namespace dbscript
