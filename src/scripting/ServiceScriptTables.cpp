// Services, logging, configuration, the instance, the playout engine, encoder settings
// and the cartwall as scripts see them.

#include "scripting/QuorvaneScriptTables.h"
#include "scripting/ScriptRecordValues.h"

#include "app/ConfigObjectListIntf.h"
#include "app/DatabaseListIntf.h"
#include "app/EventListIntf.h"
#include "app/LogInterfaceIntf.h"
#include "app/RemoteControllerIntf.h"
#include "app/SystemLogIntf.h"
#include "app/actions/ActionsIntf.h"
#include "audio/intf/AudioDeviceIntf.h"
#include "audio/intf/AudioRoutingIntf.h"
#include "audio/intf/AudioSourceIntf.h"
#include "audio/intf/FileDataIntf.h"
#include "audio/intf/FileEncoderIntf.h"
#include "audio/intf/FileManagerIntf.h"
#include "audio/intf/MetadataHandlerIntf.h"
#include "audio/intf/PeakAnalyzerIntf.h"
#include "audio/intf/SerialPortIntf.h"
#include "core/ConfigIntf.h"
#include "core/ConfigObjectIntf.h"
#include "core/ConfigurationIntf.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/InstanceObjectIntf.h"
#include "core/InstanceServicesIntf.h"
#include "core/ListIntf.h"
#include "core/LoggerIntf.h"
#include "core/MessageDispatcherIntf.h"
#include "core/ModuleListIntf.h"
#include "core/PersistentStorageIntf.h"
#include "core/ProgressIndicatorIntf.h"
#include "core/SerializableIntf.h"
#include "core/SimpleXMLIntf.h"
#include "core/StandardAttributeIntf.h"
#include "core/StringsIntf.h"
#include "core/SystemLogIntf.h"
#include "core/UpdateObjectIntf.h"
#include "playlist/intf/ContainerItemIntf.h"
#include "playlist/intf/PlaylistStorageIntf.h"
#include "playlist/storage/PlaylistImportSettings.h"
#include "playout/CartwallIntf.h"
#include "playout/CartwallModuleIntf.h"
#include "playout/PlayerControlIntf.h"
#include "playout/PlayoutIntf.h"
#include "playout/SourceControlIntf.h"
#include "remotes/RemotesIntf.h"

#include <cstring>
#include <initializer_list>

using pascalscript::TValue;
using pascalscript::TValues;

namespace quorvanetables {

namespace {

    const TByName kServicesByName[] = {
        { "IHiddenModule", "IModule", "{42D1AEF1-5FC7-1B10-1230-1EEAB00C623C}", {} },
        { "INotifiedMessageReceiver", "IUNKNOWN", "{951A1522-E1C9-F733-ECC1-9DFA43391EA6}",
            { "BeginProcessMessages", "EndProcessMessages" } },
        { "IDummyObject", "IUNKNOWN", "{F899E722-4083-CC11-24B0-AFE4E2FBFDD2}", {} },
        { "IRunnable", "IUNKNOWN", "{893820A9-F50E-56BD-71DE-2DD89582CBCC}", { "Run" } },
    };

    void RegisterServicesByName(TScriptRegistrar& ioRegistrar, const char* iName)
    {
        scripttables::RegisterByName(
            ioRegistrar, std::begin(kServicesByName), std::end(kServicesByName), iName);
    }

} // namespace

const TScriptSlotTable<IBaseComPortRemote>& BaseComPortRemote()
{
    static const auto sTable = [] {
        using S = IBaseComPortRemote;
        TScriptSlotTable<S> t("IBaseComPortRemote", "IUNKNOWN", S::IID);
        t.Bind<&S::GetPort>("Function GetPort : string")
            .Bind<&S::SetPort>("Procedure SetPort( const iValue : string)");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<ITCPRemote>& TCPRemote()
{
    static const auto sTable = [] {
        using S = ITCPRemote;
        TScriptSlotTable<S> t("ITCPRemote", "IRemote", S::IID);
        t.Inherit(Remote());
        t.Bind<&S::GetHost>("Function GetHost : string")
            .Bind<&S::SetHost>("Procedure SetHost( const iValue : string)")
            .Bind<&S::GetPort>("Function GetPort : integer")
            .Bind<&S::SetPort>("Procedure SetPort( iValue : integer)")
            .Bind<&S::SendString>("Procedure SendString( const iValue : string)")
            .Bind<&S::WriteLine>("Procedure WriteLine( const iValue : string)");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<IExtPlaylistImporter>& ExtPlaylistImporter()
{
    static const auto sTable = [] {
        using S = IExtPlaylistImporter;
        TScriptSlotTable<S> t("IExtPlaylistImporter", "IBaseConfigObject", S::IID);
        t.Inherit(BaseConfigObject());
        t.Bind<&S::GetPlaylist>("Function GetPlaylist( iSlot : TDateTime; iBlock : integer; "
                                "iRegion : integer; iLookup : IItemLookup; iImportTasks : "
                                "TFileImportTasks) : IPlaylist");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<IEventListItem>& EventListItem()
{
    static const auto sTable = [] {
        using S = IEventListItem;
        TScriptSlotTable<S> t("IEventListItem", "ISerializable", S::IID);
        t.Inherit(Serializable());
        t.Bind<&S::GetYear>("Function GetYear : integer")
            .Bind<&S::SetYear>("Procedure SetYear( iValue : integer)")
            .Bind<&S::GetMonth>("Function GetMonth : string")
            .Bind<&S::SetMonth>("Procedure SetMonth( const iValue : string)")
            .Bind<&S::GetDay>("Function GetDay : string")
            .Bind<&S::SetDay>("Procedure SetDay( const iValue : string)")
            .Bind<&S::GetWeekday>("Function GetWeekday : string")
            .Bind<&S::SetWeekday>("Procedure SetWeekday( const iValue : string)")
            .Bind<&S::GetHour>("Function GetHour : string")
            .Bind<&S::SetHour>("Procedure SetHour( const iValue : string)")
            .Bind<&S::GetMinute>("Function GetMinute : string")
            .Bind<&S::SetMinute>("Procedure SetMinute( const iValue : string)")
            .Bind<&S::GetSecond>("Function GetSecond : string")
            .Bind<&S::SetSecond>("Procedure SetSecond( const iValue : string)")
            .Bind<&S::GetExpiration>("Function GetExpiration : TDateTime")
            .Bind<&S::SetExpiration>("Procedure SetExpiration( iValue : TDateTime)")
            .Bind<&S::GetLastExecution>("Function GetLastExecution : TDateTime")
            .Bind<&S::SetLastExecution>("Procedure SetLastExecution( iValue : TDateTime)")
            .Bind<&S::GetActions>("Function GetActions : IActionList")
            .Bind<&S::GetDescription>("Function GetDescription : string")
            .Bind<&S::SetDescription>("Procedure SetDescription( const iValue : string)")
            .Bind<&S::GetNextExecution>("Function GetNextExecution : TDateTime")
            .Bind<&S::GetRunInAutomation>("Function GetRunInAutomation : boolean")
            .Bind<&S::SetRunInAutomation>("Procedure SetRunInAutomation( iValue : boolean)")
            .Bind<&S::GetRunInAssist>("Function GetRunInAssist : boolean")
            .Bind<&S::SetRunInAssist>("Procedure SetRunInAssist( iValue : boolean)")
            .Bind<&S::GetRunOnAir>("Function GetRunOnAir : boolean")
            .Bind<&S::SetRunOnAir>("Procedure SetRunOnAir( iValue : boolean)")
            .Bind<&S::GetRunOffAir>("Function GetRunOffAir : boolean")
            .Bind<&S::SetRunOffAir>("Procedure SetRunOffAir( iValue : boolean)")
            .Bind<&S::GetPlaylist>("Function GetPlaylist : integer")
            .Bind<&S::SetPlaylist>("Procedure SetPlaylist( iValue : integer)")
            .Bind<&S::GetEnabled>("Function GetEnabled : boolean")
            .Bind<&S::SetEnabled>("Procedure SetEnabled( iValue : boolean)")
            .Bind<&S::GetNoLogging>("Function GetNoLogging : boolean")
            .Bind<&S::SetNoLogging>("Procedure SetNoLogging( iValue : boolean)");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<IEventList>& EventList()
{
    static const auto sTable = [] {
        using S = IEventList;
        TScriptSlotTable<S> t("IEventList", "ISerializableList", S::IID);
        t.Inherit(SerializableList());
        t.Bind<&S::GetItem>("Function GetItem( iIndex : integer) : IEventListItem")
            .Bind<&S::GetNextExecution>("Function GetNextExecution : TDateTime")
            .Bind<&S::GetNextItem>("Function GetNextItem : IEventListItem")
            .Bind<&S::GetEnabled>("Function GetEnabled : boolean")
            .Bind<&S::SetEnabled>("Procedure SetEnabled( iValue : boolean)");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<IRemote>& Remote()
{
    return MarkerTable<IRemote>("IRemote", "IConfigObject", ConfigObject());
}

const TScriptSlotTable<IRemoteList>& RemoteList()
{
    static const auto sTable = [] {
        using S = IRemoteList;
        TScriptSlotTable<S> t("IRemoteList", "IConfigObjectList", S::IID);
        t.Inherit(ConfigObjectList());
        t.Bind<&S::GetItem>("Function GetItem( iIndex : integer) : IRemote");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<IRemoteController>& RemoteController()
{
    static const auto sTable = [] {
        using S = IRemoteController;
        TScriptSlotTable<S> t("IRemoteController", "IRemoteList", S::IID);
        t.Inherit(RemoteList());
        t.Bind<&S::BeginPFL>("Procedure BeginPFL")
            .Bind<&S::EndPFL>("Procedure EndPFL")
            .Bind<&S::GetPFLCount>("Function GetPFLCount : integer")
            .Bind<&S::ExecuteCommand>("Procedure ExecuteCommand( const iCommand : string)");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<ILogInterface>& LogInterface()
{
    static const auto sTable = [] {
        using S = ILogInterface;
        TScriptSlotTable<S> t("ILogInterface", "IConfigObject", S::IID);
        t.Inherit(ConfigObject());
        t.Bind<&S::GetScope>("Function GetScope : TLoggingScopeOptions")
            .Bind<&S::SetScope>("Procedure SetScope( iValue : TLoggingScopeOptions)")
            .Bind<&S::GetIncludeItemTypes>("Function GetIncludeItemTypes : TPlaylistItemTypes")
            .Bind<&S::SetIncludeItemTypes>(
                "Procedure SetIncludeItemTypes( iValue : TPlaylistItemTypes)")
            .Bind<&S::GetRegions>("Function GetRegions : TSetOfByte")
            .Bind<&S::SetRegions>("Procedure SetRegions( iValue : TSetOfByte)")
            .Bind<&S::GetOptions>("Function GetOptions : TLogInterfaceOptions")
            .Bind<&S::SetOptions>("Procedure SetOptions( iValue : TLogInterfaceOptions)")
            .Bind<&S::Log>("Procedure Log( const iEvent : TLoggingEvent)");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<ISystemLogInterface>& SystemLogInterface()
{
    static const auto sTable = [] {
        using S = ISystemLogInterface;
        TScriptSlotTable<S> t("ISystemLogInterface", "IConfigObject", S::IID);
        t.Inherit(ConfigObject());
        t.Bind<&S::GetCategories>("Function GetCategories : TLogCategories")
            .Bind<&S::SetCategories>("Procedure SetCategories( iValue : TLogCategories)")
            .Bind<&S::Log>("Procedure Log( const iEntry : TSystemLogEntry)");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<ISerialPortManager>& SerialPortManager()
{
    static const auto sTable = [] {
        using S = ISerialPortManager;
        TScriptSlotTable<S> t("ISerialPortManager", "IUNKNOWN", S::IID);
        t.Bind<&S::GetPortList>("Function GetPortList : IStrings")
            .Bind<&S::GetPort>("Function GetPort( const iName : string) : IComPort");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<IComPort>& ComPort()
{
    static const auto sTable = [] {
        using S = IComPort;
        TScriptSlotTable<S> t("IComPort", "IObservable", S::IID);
        t.Inherit(Observable());
        t.Bind<&S::SetParameters>("Procedure SetParameters( iBaudRate : integer; iByteSize : byte; "
                                  "iParity : char; iStopBits : single)")
            .Bind<&S::SetRxBuffer>("Procedure SetRxBuffer( iSize : integer)")
            .Bind<&S::SetTxBuffer>("Procedure SetTxBuffer( iSize : integer)")
            .Bind<&S::Open>("Procedure Open")
            .Bind<&S::Close>("Procedure Close")
            .Bind<&S::SendStr>("Procedure SendStr( const iData : TBytes)")
            .Bind<&S::GetPort>("Function GetPort : integer")
            .Bind<&S::SetDTR>("Procedure SetDTR( iValue : boolean)");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<IFilePlaylistItemClass>& FilePlaylistItemClass()
{
    static const auto sTable = [] {
        using S = IFilePlaylistItemClass;
        TScriptSlotTable<S> t("IFilePlaylistItemClass", "IUNKNOWN", S::IID);
        t.Bind<&S::SupportsExtension>(
            "Function SupportsExtension( const iExtension : string) : boolean");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<IFactory>& Factory()
{
    static const auto sTable = [] {
        using S = IFactory;
        TScriptSlotTable<S> t("IFactory", "IUNKNOWN", S::IID);
        t.Bind<&S::CreatePlaylist>("Function CreatePlaylist : IPlaylist")
            .Bind<&S::CreateTemporaryPlaylist>("Function CreateTemporaryPlaylist : IPlaylist")
            .Bind<&S::CreateMultiPlaylist>("Function CreateMultiPlaylist : IMultiPlaylist")
            .Bind<&S::CreateActionList>("Function CreateActionList : IActionList")
            .Bind<&S::CreateEventList>("Function CreateEventList : IEventList")
            .Bind<&S::CreateStrings>("Function CreateStrings : IStrings")
            .Bind<&S::CreateLoggingTicketList>(
                "Function CreateLoggingTicketList : ILoggingTicketList")
            .Bind<&S::CreateFilePlaylistItem>(
                "Function CreateFilePlaylistItem( const iFilename : string; iTasks : "
                "TFileImportTasks) : IFilePlaylistItem")
            .Bind<&S::CreatePlaylistItemFromFile>(
                "Function CreatePlaylistItemFromFile( const iFilename : string; iTasks : "
                "TFileImportTasks; iLookup : IItemLookup) : IPlaylistItem")
            .Bind<&S::CreatePlaylistItemFromXML>(
                "Function CreatePlaylistItemFromXML( iNode : ISXMLNode) : IPlaylistItem")
            .Bind<&S::CreatePlaylistItemFromXMLString>(
                "Function CreatePlaylistItemFromXMLString( const iXML : string) : IPlaylistItem")
            .Bind<&S::CreatePlaylistItemFromPersistentObject>(
                "Function CreatePlaylistItemFromPersistentObject( iValue : IPersistentObject) : "
                "IPlaylistItem")
            .Bind<&S::CreateBreakPlaylistItem>("Function CreateBreakPlaylistItem : IPlaylistItem")
            .Bind<&S::CreateCommandPlaylistItem>(
                "Function CreateCommandPlaylistItem : IPlaylistItem")
            .Bind<&S::CreateContainerPlaylistItem>(
                "Function CreateContainerPlaylistItem : IPlaylistItem")
            .Bind<&S::CreateRegionContainerPlaylistItem>(
                "Function CreateRegionContainerPlaylistItem : IPlaylistItem")
            .Bind<&S::CreateAdContainerPlaylistItem>(
                "Function CreateAdContainerPlaylistItem : IPlaylistItem")
            .Bind<&S::CreateAdRegionContainerPlaylistItem>(
                "Function CreateAdRegionContainerPlaylistItem : IPlaylistItem")
            .Bind<&S::CreateNewsContainerPlaylistItem>(
                "Function CreateNewsContainerPlaylistItem : IPlaylistItem")
            .Bind<&S::CreateDummyPlaylistItem>("Function CreateDummyPlaylistItem : IPlaylistItem")
            .Bind<&S::CreateSilencePlaylistItem>(
                "Function CreateSilencePlaylistItem : IPlaylistItem")
            .Bind<&S::CreateStreamPlaylistItem>(
                "Function CreateStreamPlaylistItem : IStreamPlaylistItem")
            .Bind<&S::CreatePlaylistFromFile>(
                "Function CreatePlaylistFromFile( const iFilename : string) : IPlaylist")
            .Bind<&S::CreateHookContainer>(
                "Function CreateHookContainer( iItems : IPlaylist) : IHookContainerPlaylistItem")
            .Bind<&S::CreateMetadataHandler>(
                "Function CreateMetadataHandler( iItem : IPlaylistItem) : IMetadataHandler")
            .Bind<&S::CreateEventListItem>("Function CreateEventListItem : IEventListItem")
            .Bind<&S::CreatePersistentNull>("Function CreatePersistentNull : IPersistentNull")
            .Bind<&S::CreatePersistentNumber>(
                "Function CreatePersistentNumber( iValue : double) : IPersistentNumber")
            .Bind<&S::CreatePersistentString>(
                "Function CreatePersistentString( const iValue : string) : IPersistentString")
            .Bind<&S::CreatePersistentBoolean>(
                "Function CreatePersistentBoolean( iValue : boolean) : IPersistentBoolean")
            .Bind<&S::CreatePersistentObject>("Function CreatePersistentObject : IPersistentObject")
            .Bind<&S::CreatePersistentArray>("Function CreatePersistentArray : IPersistentArray")
            .Uncallable("Function GetClasses( iGUID : TGUID) : IInterfaceList")
            .Bind<&S::CreateObject>(
                "Function CreateObject( iGUID : TGUID; iIndex : integer) : IUnknown")
            .Bind<&S::CreateObjectByClassID>(
                "Function CreateObjectByClassID( iGUID : TGUID; iClassID : string) : IInterface")
            .Bind<&S::TryCreateObject>(
                "Function TryCreateObject( iGUID : TGUID; iIndex : integer) : IInterface")
            .Bind<&S::CreateXMLDocument>("Function CreateXMLDocument : ISXMLDocument")
            .Bind<&S::CreateXMLDocumentFromString>(
                "Function CreateXMLDocumentFromString( const iString : string) : ISXMLDocument")
            .Bind<&S::RegisterClass>("Procedure RegisterClass( iGUID : TGUID; iClass : "
                                     "IFactoryClass; iPriority : integer)")
            .Bind<&S::GetFileImportOptions>("Function GetFileImportOptions : TFileImportOptions")
            .Bind<&S::SetFileImportOptions>(
                "Procedure SetFileImportOptions( iValue : TFileImportOptions)")
            .Bind<&S::GetDefaultImportTasks>("Function GetDefaultImportTasks : TFileImportTasks")
            .Bind<&S::SetDefaultImportTasks>(
                "Procedure SetDefaultImportTasks( iValue : TFileImportTasks)")
            .Bind<&S::GetDefaultItemType>("Function GetDefaultItemType : TPlaylistItemType")
            .Bind<&S::SetDefaultItemType>(
                "Procedure SetDefaultItemType( iValue : TPlaylistItemType)")
            .Bind<&S::GetDefaultTrackCueDataItemType>(
                "Function GetDefaultTrackCueDataItemType : TPlaylistItemType")
            .Bind<&S::SetDefaultTrackCueDataItemType>(
                "Procedure SetDefaultTrackCueDataItemType( iValue : TPlaylistItemType)")
            .Bind<&S::GetQMDFolder>("Function GetQMDFolder : string")
            .Bind<&S::SetQMDFolder>("Procedure SetQMDFolder( const iValue : string)")
            .Bind<&S::RegisterAudioFileExtension>(
                "Procedure RegisterAudioFileExtension( const iExtension : string)")
            .Bind<&S::GetAudioFileExtensions>("Function GetAudioFileExtensions : IStrings")
            .Bind<&S::IsAudioFile>("Function IsAudioFile( const iFilename : string) : boolean")
            .Bind<&S::IsPlaylistFile>(
                "Function IsPlaylistFile( const iFilename : string) : boolean");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<IConfigValuesList>& ConfigValuesList()
{
    static const auto sTable = [] {
        using S = IConfigValuesList;
        TScriptSlotTable<S> t("IConfigValuesList", "IInterfaceList", S::IID);
        t.BindInherited<&S::Get>("Function Get( Index : Integer) : IInterface")
            .BindInherited<&S::GetCapacity>("Function GetCapacity : Integer")
            .BindInherited<&S::GetCount>("Function GetCount : Integer")
            .BindInherited<&S::Put>("Procedure Put( Index : Integer; const Item : IInterface)")
            .BindInherited<&S::SetCapacity>("Procedure SetCapacity( NewCapacity : Integer)")
            .BindInherited<&S::SetCount>("Procedure SetCount( NewCount : Integer)")
            .BindInherited<&S::Clear>("Procedure Clear")
            .BindInherited<&S::Delete>("Procedure Delete( Index : Integer)")
            .BindInherited<&S::Exchange>("Procedure Exchange( Index1, Index2 : Integer)")
            .BindInherited<&S::First>("Function First : IInterface")
            .BindInherited<&S::IndexOf>("Function IndexOf( const Item : IInterface) : Integer")
            .BindInherited<&S::Add>("Function Add( const Item : IInterface) : Integer")
            .BindInherited<&S::Insert>(
                "Procedure Insert( Index : Integer; const Item : IInterface)")
            .BindInherited<&S::Last>("Function Last : IInterface")
            .BindInherited<&S::Remove>("Function Remove( const Item : IInterface) : Integer")
            .BindInherited<&S::Lock>("Procedure Lock")
            .BindInherited<&S::Unlock>("Procedure Unlock")
            .Bind<&S::GetItem>("Function GetItem( iIndex : integer) : IConfigValues");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<IConfigValues>& ConfigValues()
{
    static const auto sTable = [] {
        using S = IConfigValues;
        TScriptSlotTable<S> t("IConfigValues", "IStrings", S::IID);
        t.Inherit(Strings());
        t.Bind<&S::ReadString>(
             "Function ReadString( const iKey : string; const iDefault : string) : string")
            .Bind<&S::ReadPassword>(
                "Function ReadPassword( const iKey : string; const iDefault : string) : string")
            .Bind<&S::ReadInteger>(
                "Function ReadInteger( const iKey : string; iDefault : integer) : integer")
            .Bind<&S::ReadFloat>(
                "Function ReadFloat( const iKey : string; iDefault : double) : double")
            .Bind<&S::ReadOnOff>(
                "Function ReadOnOff( const iKey : string; iDefault : boolean) : boolean")
            .Bind<&S::ReadColor>(
                "Function ReadColor( const iKey : string; iDefault : TColor) : TColor")
            .Uncallable("Procedure ReadFont( iFontID : string; iFont : TFont)")
            .Bind<&S::ReadList>("Function ReadList( const iKey : string) : IStrings")
            .Uncallable("Procedure FilteredMethod_488F74D22531FF9D3C2E3F4852A07ABC")
            .Bind<&S::ReadNameValueList>("Function ReadNameValueList( const iKey1 : string; const "
                                         "iKey2 : string) : IStrings")
            .Bind<&S::ReadValues>("Function ReadValues( const iPrefix : string) : IConfigValues")
            .Bind<&S::ReadSubSection>(
                "Function ReadSubSection( const iPrefix : string) : IConfigValuesList")
            .Bind<&S::WriteString>(
                "Procedure WriteString( const iKey : string; const iValue : string)")
            .Bind<&S::WritePassword>(
                "Procedure WritePassword( const iKey : string; const iValue : string)")
            .Bind<&S::WriteInteger>(
                "Procedure WriteInteger( const iKey : string; iValue : integer)")
            .Bind<&S::WriteFloat>("Procedure WriteFloat( const iKey : string; iValue : double)")
            .Bind<&S::WriteOnOff>("Procedure WriteOnOff( const iKey : string; iValue : boolean)")
            .Bind<&S::WriteColor>("Procedure WriteColor( const iKey : string; iValue : TColor)")
            .Uncallable(
                "Procedure WriteFont( iFontID : string; iFont : TFont; iIncludeColor : boolean)")
            .Bind<&S::WriteList>("Procedure WriteList( const iKey : string; iList : IStrings)")
            .Uncallable("Procedure FilteredMethod_E0EB03C98FBD7F5B029DA7E6D361F0A4")
            .Bind<&S::WriteNameValueList>("Procedure WriteNameValueList( const iKey1 : string; "
                                          "const iKey2 : string; iList : IStrings)")
            .Bind<&S::WriteValues>(
                "Procedure WriteValues( const iPrefix : string; iValues : IStrings)")
            .Bind<&S::WriteSubSection>(
                "Procedure WriteSubSection( const iPrefix : string; iValues : IConfigValuesList)")
            .Bind<&S::DeleteKey>("Procedure DeleteKey( const iKey : string)")
            .Bind<&S::Merge>("Procedure Merge( iOther : IStrings)")
            .Bind<&S::AsStrings>("Function AsStrings : IStrings")
            .Bind<&S::This>("Function This : IConfigValues");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<IConfiguration>& Configuration()
{
    static const auto sTable = [] {
        using S = IConfiguration;
        TScriptSlotTable<S> t("IConfiguration", "IUNKNOWN", S::IID);
        t.Bind<&S::ConfigExists>("Function ConfigExists( const iCategory : string) : boolean")
            .Bind<&S::SectionExists>("Function SectionExists( const iCategory : string; const "
                                     "iSection : string) : boolean")
            .Bind<&S::ReadString>("Function ReadString( const iCategory : string; const iSection : "
                                  "string; const iKey : string; const iDefault : string) : string")
            .Bind<&S::ReadStringEx>(
                "Function ReadStringEx( const iCategory : string; const iSections : TStringArray; "
                "const iKey : string; const iDefault : string) : string")
            .Bind<&S::ReadStringSafe>(
                "Function ReadStringSafe( const iCategory : string; const iSection : string; const "
                "iKey : string; const iDefault : string) : string")
            .Bind<&S::WriteString>("Procedure WriteString( const iCategory : string; const "
                                   "iSection : string; const iKey : string; const iValue : string)")
            .Bind<&S::ReadInteger>("Function ReadInteger( const iCategory : string; const iSection "
                                   ": string; const iKey : string; iDefault : integer) : integer")
            .Bind<&S::ReadIntegerEx>(
                "Function ReadIntegerEx( const iCategory : string; const iSections : TStringArray; "
                "const iKey : string; iDefault : integer) : integer")
            .Bind<&S::WriteInteger>("Procedure WriteInteger( const iCategory : string; const "
                                    "iSection : string; const iKey : string; iValue : integer)")
            .Bind<&S::ReadPassword>(
                "Function ReadPassword( const iCategory : string; const iSection : string; const "
                "iKey : string; const iDefault : string) : string")
            .Bind<&S::WritePassword>(
                "Procedure WritePassword( const iCategory : string; const iSection : string; const "
                "iKey : string; const iValue : string)")
            .Bind<&S::ReadFloat>("Function ReadFloat( const iCategory : string; const iSection : "
                                 "string; const iKey : string; iDefault : double) : double")
            .Bind<&S::ReadFloatEx>(
                "Function ReadFloatEx( const iCategory : string; const iSections : TStringArray; "
                "const iKey : string; iDefault : double) : double")
            .Bind<&S::WriteFloat>("Procedure WriteFloat( const iCategory : string; const iSection "
                                  ": string; const iKey : string; iValue : double)")
            .Bind<&S::ReadOnOff>("Function ReadOnOff( const iCategory : string; const iSection : "
                                 "string; const iKey : string; iDefault : boolean) : boolean")
            .Bind<&S::ReadOnOffEx>(
                "Function ReadOnOffEx( const iCategory : string; const iSections : TStringArray; "
                "const iKey : string; iDefault : boolean) : boolean")
            .Bind<&S::WriteOnOff>("Procedure WriteOnOff( const iCategory : string; const iSection "
                                  ": string; const iKey : string; iValue : boolean)")
            .Bind<&S::ReadColor>("Function ReadColor( const iCategory : string; const iSection : "
                                 "string; const iKey : string; iDefault : TColor) : TColor")
            .Bind<&S::ReadColorEx>(
                "Function ReadColorEx( const iCategory : string; const iSections : TStringArray; "
                "const iKey : string; iDefault : TColor) : TColor")
            .Bind<&S::WriteColor>("Procedure WriteColor( const iCategory : string; const iSection "
                                  ": string; const iKey : string; iValue : TColor)")
            .Uncallable("Procedure ReadFont( iCategory : string; iSection, iFontID : string; iFont "
                        ": TFont)")
            .Uncallable("Procedure ReadFontEx( iCategory : string; iSections : array of string; "
                        "iFontID : string; iFont : TFont)")
            .Uncallable("Procedure WriteFont( iCategory : string; iSection, iFontID : string; "
                        "iFont : TFont; iIncludeColor : boolean)")
            .Bind<&S::ReadSectionValues>("Function ReadSectionValues( const iCategory : string; "
                                         "const iSection : string) : IConfigValues")
            .Bind<&S::WriteSectionValues>("Procedure WriteSectionValues( const iCategory : string; "
                                          "const iSection : string; iValues : IStrings)")
            .Bind<&S::AppendSectionValues>("Procedure AppendSectionValues( const iCategory : "
                                           "string; const iSection : string; iValues : IStrings)")
            .Bind<&S::ReadSectionValuesEx>(
                "Function ReadSectionValuesEx( const iCategory : string; const iSections : "
                "TStringArray) : IConfigValues")
            .Bind<&S::ReadSectionItems>("Function ReadSectionItems( const iCategory : string; "
                                        "const iSection : string) : IStrings")
            .Bind<&S::WriteSectionItems>("Procedure WriteSectionItems( const iCategory : string; "
                                         "const iSection : string; iValues : IStrings)")
            .Bind<&S::GetSections>("Function GetSections( const iCategory : string) : IStrings")
            .Bind<&S::EraseSection>(
                "Procedure EraseSection( const iCategory : string; const iSection : string)")
            .Bind<&S::EraseCategory>("Procedure EraseCategory( const iCategory : string)")
            .Bind<&S::ReadMultiSectionValues>("Function ReadMultiSectionValues( const iCategory : "
                                              "string; const iPrefix : string) : IConfigValuesList")
            .Bind<&S::WriteMultiSectionValues>(
                "Procedure WriteMultiSectionValues( const iCategory : string; const iPrefix : "
                "string; iValues : IConfigValuesList)")
            .Bind<&S::DeleteKey>("Procedure DeleteKey( const iCategory : string; const iSection : "
                                 "string; const iKey : string)")
            .Bind<&S::Flush>("Procedure Flush")
            .Bind<&S::ReleaseFile>("Procedure ReleaseFile( const iCategory : string)")
            .Bind<&S::ReleaseAllFiles>("Procedure ReleaseAllFiles");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<IFileStorage>& FileStorage()
{
    static const auto sTable = [] {
        using S = IFileStorage;
        TScriptSlotTable<S> t("IFileStorage", "IUpdateObject", S::IID);
        t.Inherit(UpdateObject());
        t.Bind<&S::GetWarnings>("Function GetWarnings : IStrings");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<IPlaylistStorage>& PlaylistStorage()
{
    return MarkerTable<IPlaylistStorage>("IPlaylistStorage", "IFileStorage", FileStorage());
}

const TScriptSlotTable<IPlaylistExporter>& PlaylistExporter()
{
    static const auto sTable = [] {
        using S = IPlaylistExporter;
        TScriptSlotTable<S> t("IPlaylistExporter", "IPlaylistStorage", S::IID);
        t.Inherit(PlaylistStorage());
        t.Bind<&S::SavePlaylist>("Procedure SavePlaylist( iPlaylist : IPlaylist; const iFilename : "
                                 "string; iProgressIndicator : IProgressIndicator)");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<IPlaylistImporter>& PlaylistImporter()
{
    static const auto sTable = [] {
        using S = IPlaylistImporter;
        TScriptSlotTable<S> t("IPlaylistImporter", "IPlaylistStorage", S::IID);
        t.Inherit(PlaylistStorage());
        t.Bind<&S::FilenameToSlot>(
             "Function FilenameToSlot( const iFilename : string; iStyle : TPlaylistImportStyle; "
             "out oSlot : TDateTime; out oBlock : integer) : boolean")
            .Bind<&S::LoadPlaylist>("Function LoadPlaylist( const iFilename : string; iLookup : "
                                    "IItemLookup; iFileImportTasks : TFileImportTasks; "
                                    "iProgressIndicator : IProgressIndicator) : IPlaylist")
            .Bind<&S::LoadPlaylistHour>(
                "Function LoadPlaylistHour( const iFilename : string; iHour : integer; "
                "iHourSplitMode : TPlaylistSplitMode; const iHourSplitParameter : string; iLookup "
                ": IItemLookup; iFileImportTasks : TFileImportTasks; iProgressIndicator : "
                "IProgressIndicator) : IPlaylist")
            .Bind<&S::LoadPlaylistBlock>(
                "Function LoadPlaylistBlock( const iFilename : string; iHour : integer; iBlock : "
                "integer; iHourSplitMode : TPlaylistSplitMode; const iHourSplitParameter : string; "
                "iBlockSplitMode : TPlaylistSplitMode; const iBlockSplitParameter : string; "
                "iLookup : IItemLookup; iFileImportTasks : TFileImportTasks; iProgressIndicator : "
                "IProgressIndicator) : IPlaylist")
            .Bind<&S::CreateExporter>("Function CreateExporter : IPlaylistExporter");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<IFileStorageClass>& FileStorageClass()
{
    static const auto sTable = [] {
        using S = IFileStorageClass;
        TScriptSlotTable<S> t("IFileStorageClass", "IFactoryClass", S::IID);
        t.Inherit(FactoryClass());
        t.Bind<&S::SupportsExtension>(
             "Function SupportsExtension( const iExtension : string) : boolean")
            .Bind<&S::GetFileFilter>("Function GetFileFilter : IStrings")
            .Bind<&S::GetExtensions>("Function GetExtensions : IStrings")
            .Bind<&S::GetDefaultExtension>("Function GetDefaultExtension : string");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<IAutoCueEngine>& AutoCueEngine()
{
    static const auto sTable = [] {
        using S = IAutoCueEngine;
        TScriptSlotTable<S> t("IAutoCueEngine", "IUNKNOWN", S::IID);
        t.Bind<&S::PerformAutoCue>("Procedure PerformAutoCue( iItem : IPlaylistItem)")
            .Bind<&S::PerformAutoCueSelective>(
                "Procedure PerformAutoCueSelective( iItem : IPlaylistItem; iTypes : "
                "TCuePositionTypes; iForce : boolean)");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<ILoudnessAnalyzer>& LoudnessAnalyzer()
{
    static const auto sTable = [] {
        using S = ILoudnessAnalyzer;
        TScriptSlotTable<S> t("ILoudnessAnalyzer", "IUNKNOWN", S::IID);
        t.Uncallable("Procedure AnalyzeChannel( iChannel : cardinal; var oResult : TLoudnessInfo; "
                     "iPIndicator : IProgressIndicator)")
            .Uncallable("Procedure AnalyzeFile( iFileData : IFileData; var oResult : "
                        "TLoudnessInfo; iPIndicator : IProgressIndicator)");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<IModule>& Module()
{
    static const auto sTable = [] {
        using S = IModule;
        TScriptSlotTable<S> t("IModule", "IUpdateObject", S::IID);
        t.Inherit(UpdateObject());
        t.Bind<&S::GetCommandList>("Function GetCommandList : IStrings")
            .Bind<&S::InitializeClasses>("Procedure InitializeClasses")
            .Bind<&S::Initialize>("Procedure Initialize")
            .Bind<&S::Finalize>("Procedure Finalize")
            .Bind<&S::IsHidden>("Function IsHidden : boolean");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<IModuleList>& ModuleList()
{
    static const auto sTable = [] {
        using S = IModuleList;
        TScriptSlotTable<S> t("IModuleList", "IUNKNOWN", S::IID);
        t.Bind<&S::Add>("Procedure Add( iModule : IModule)")
            .Bind<&S::GetCount>("Function GetCount : integer")
            .Bind<&S::GetItem>("Function GetItem( iIndex : integer) : IModule")
            .Bind<&S::Find>("Function Find( iGUID : TGUID; iForce : boolean) : IModule")
            .Bind<&S::Contains>("Function Contains( iGUID : TGUID) : boolean");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<IFileManager>& FileManager()
{
    static const auto sTable = [] {
        using S = IFileManager;
        TScriptSlotTable<S> t("IFileManager", "IUpdateObject", S::IID);
        t.Inherit(UpdateObject());
        t.Bind<&S::GetEnabled>("Function GetEnabled : boolean")
            .Bind<&S::SetEnabled>("Procedure SetEnabled( iValue : boolean)")
            .Bind<&S::GetOptions>("Function GetOptions : TFileManagementOptions")
            .Bind<&S::SetOptions>("Procedure SetOptions( iValue : TFileManagementOptions)")
            .Bind<&S::GetMemoryFileLimit>("Function GetMemoryFileLimit : integer")
            .Bind<&S::SetMemoryFileLimit>("Procedure SetMemoryFileLimit( iValue : integer)")
            .Bind<&S::CreateFileDataForFile>(
                "Function CreateFileDataForFile( const iFilename : string; iPurpose : "
                "TAudioPurpose; iMonitor : boolean) : IFileData");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<ILogInterfaceList>& LogInterfaceList()
{
    static const auto sTable = [] {
        using S = ILogInterfaceList;
        TScriptSlotTable<S> t("ILogInterfaceList", "IConfigObjectList", S::IID);
        t.Inherit(ConfigObjectList());
        t.Bind<&S::GetItem>("Function GetItem( iIndex : integer) : ILogInterface");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<ILoggingTicket>& LoggingTicket()
{
    static const auto sTable = [] {
        using S = ILoggingTicket;
        TScriptSlotTable<S> t("ILoggingTicket", "IUNKNOWN", S::IID);
        t.Bind<&S::GetItem>("Function GetItem : IPlaylistItem")
            .Bind<&S::GetUniqueID>("Function GetUniqueID : string");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<ILoggingTicketList>& LoggingTicketList()
{
    static const auto sTable = [] {
        using S = ILoggingTicketList;
        TScriptSlotTable<S> t("ILoggingTicketList", "IUpdateObject", S::IID);
        t.Inherit(UpdateObject());
        t.Bind<&S::Add>("Procedure Add( iTicket : ILoggingTicket)")
            .Bind<&S::RemoveByUniqueID>("Procedure RemoveByUniqueID( const iID : string)");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<ISystemLogInterfaceList>& SystemLogInterfaceList()
{
    static const auto sTable = [] {
        using S = ISystemLogInterfaceList;
        TScriptSlotTable<S> t("ISystemLogInterfaceList", "IConfigObjectList", S::IID);
        t.Inherit(ConfigObjectList());
        t.Bind<&S::GetItem>("Function GetItem( iIndex : integer) : ISystemLogInterface");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<ISystemLog>& SystemLog()
{
    static const auto sTable = [] {
        using S = ISystemLog;
        TScriptSlotTable<S> t("ISystemLog", "IUpdateObject", S::IID);
        t.Inherit(UpdateObject());
        t.Bind<&S::Log>("Procedure Log( iCategory : TLogCategory; const iMessage : string; iData : "
                        "IUnknown; iLocalOnly : boolean)")
            .BindVia<ISystemLogService, &ISystemLogService::LogFmt>(
                "Procedure LogFmt( iCategory : TLogCategory; const iMessage : string; iArgs : "
                "array of const; iData : IPersistentObject; iLocalOnly : boolean)")
            .BindVia<ISystemLogService, &ISystemLogService::GetSettings>(
                "Function GetSettings : TSystemLogSettings")
            .BindVia<ISystemLogService, &ISystemLogService::SetSettings>(
                "Procedure SetSettings( const iSettings : TSystemLogSettings)")
            .BindVia<ISystemLogService, &ISystemLogService::GetLogInterfaces>(
                "Function GetLogInterfaces : ISystemLogInterfaceList")
            .BindVia<ISystemLogService, &ISystemLogService::GetDefaultFileLogFolder>(
                "Function GetDefaultFileLogFolder : string")
            .BindVia<ISystemLogService, &ISystemLogService::GetEffectiveFileLogFolder>(
                "Function GetEffectiveFileLogFolder : string")
            .BindVia<ISystemLogService, &ISystemLogService::GetEntries>(
                "Function GetEntries( const iStartSeq : int64) : TSystemLogEntryArray")
            .BindVia<ISystemLogService, &ISystemLogService::GetFirstSeqNo>(
                "Function GetFirstSeqNo : int64")
            .BindVia<ISystemLogService, &ISystemLogService::GetLastSeqNo>(
                "Function GetLastSeqNo : int64");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<ILogger>& Logger()
{
    static const auto sTable = [] {
        using S = ILogger;
        TScriptSlotTable<S> t("ILogger", "IUpdateObject", S::IID);
        t.Inherit(UpdateObject());
        t.Bind<&S::GetLogInterfaces>("Function GetLogInterfaces : ILogInterfaceList")
            .Bind<&S::StartLog>("Function StartLog( iItem : IPlaylistItem; iRegion : byte; const "
                                "iPlaybackDeviceID : string) : ILoggingTicket")
            .Bind<&S::StartLogEx>(
                "Function StartLogEx( iItem : IPlaylistItem; iRegion : byte; const "
                "iPlaybackDeviceID : string; iOnAir : boolean) : ILoggingTicket")
            .Bind<&S::CurrentTitleLog>(
                "Procedure CurrentTitleLog( iItem : IPlaylistItem; const iPlaybackDeviceID : "
                "string; iRegion : byte; const iTitle : string)")
            .Bind<&S::InternalLog>("Procedure InternalLog( const iEvent : TLoggingEvent)");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<IMessageDispatcher>& MessageDispatcher()
{
    static const auto sTable = [] {
        using S = IMessageDispatcher;
        TScriptSlotTable<S> t("IMessageDispatcher", "IUNKNOWN", S::IID);
        t.Uncallable(
             "Function CreateQueue( iProc : TMessageProc; iCatchAll : boolean) : TMessageHandle")
            .Bind<&S::DeleteQueue>("Procedure DeleteQueue( iHandle : TMessageHandle)")
            .Bind<&S::SubscribeToMessage>(
                "Procedure SubscribeToMessage( iHandle : TMessageHandle; const iMessage : string)")
            .Bind<&S::PostMessage>("Function PostMessage( iHandle : TMessageHandle; iMessage : "
                                   "IBaseMessage) : boolean")
            .Bind<&S::PostMessageDelayed>("Procedure PostMessageDelayed( iHandle : TMessageHandle; "
                                          "iDelay : integer; iMessage : IBaseMessage)")
            .Bind<&S::BroadcastMessage>("Procedure BroadcastMessage( iMessage : IBaseMessage)");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<IRecycleBinPlaylist>& RecycleBinPlaylist()
{
    static const auto sTable = [] {
        using S = IRecycleBinPlaylist;
        TScriptSlotTable<S> t("IRecycleBinPlaylist", "IPlaylist", S::IID);
        t.Inherit(Playlist());
        t.Bind<&S::GetMaxSize>("Function GetMaxSize : integer")
            .Bind<&S::SetMaxSize>("Procedure SetMaxSize( iValue : integer)");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<IStandardAttribute>& StandardAttribute()
{
    static const auto sTable = [] {
        using S = IStandardAttribute;
        TScriptSlotTable<S> t("IStandardAttribute", "ISerializable", S::IID);
        t.Inherit(Serializable());
        t.Bind<&S::GetName>("Function GetName : string")
            .Bind<&S::SetName>("Procedure SetName( const iValue : string)")
            .Bind<&S::GetKind>("Function GetKind : TAttributeKind")
            .Bind<&S::SetKind>("Procedure SetKind( iValue : TAttributeKind)")
            .Bind<&S::GetValues>("Function GetValues : IStrings");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<IStandardAttributeList>& StandardAttributeList()
{
    static const auto sTable = [] {
        using S = IStandardAttributeList;
        TScriptSlotTable<S> t("IStandardAttributeList", "ISerializableList", S::IID);
        t.Inherit(SerializableList());
        t.Bind<&S::GetItem>("Function GetItem( iIndex : integer) : IStandardAttribute")
            .Bind<&S::GetNames>("Function GetNames : IStrings")
            .Bind<&S::FindByName>("Function FindByName( const iName : string) : IStandardAttribute")
            .Bind<&S::Merge>("Procedure Merge( iOtherList : IStandardAttributeList)");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<IInstanceData>& InstanceData()
{
    static const auto sTable = [] {
        using S = IInstanceData;
        TScriptSlotTable<S> t("IInstanceData", "IUNKNOWN", S::IID);
        t.Bind<&S::GetProductName>("Function GetProductName : string")
            .Bind<&S::GetProductVersion>("Procedure GetProductVersion( out oMajor, oMinor, "
                                         "oRelease, oBuild : integer; var oBetaname : string)")
            .Bind<&S::GetName>("Function GetName : string")
            .Bind<&S::SetName>("Procedure SetName( const iValue : string)")
            .Bind<&S::GetDescription>("Function GetDescription : string")
            .Bind<&S::SetDescription>("Procedure SetDescription( const iValue : string)")
            .Bind<&S::GetRunMode>("Function GetRunMode : TInstanceRunMode")
            .Bind<&S::GetConfigParts>("Function GetConfigParts : TInstanceConfigParts")
            .Bind<&S::GetPlayoutConfig>("Function GetPlayoutConfig : TPlayoutConfig")
            .Bind<&S::GetRootFolder>("Function GetRootFolder : string")
            .Bind<&S::GetConfigFolder>("Function GetConfigFolder : string")
            .Bind<&S::GetInstanceName>("Function GetInstanceName : string")
            .Bind<&S::GetIconText>("Function GetIconText : string")
            .Bind<&S::GetConfig>("Function GetConfig : IConfiguration")
            .Bind<&S::GetFactory>("Function GetFactory : IFactory")
            .Bind<&S::GetIconFolder>("Function GetIconFolder : string")
            .Bind<&S::GetOptions>("Function GetOptions : TGlobalOptions")
            .Bind<&S::SetOptions>("Procedure SetOptions( iValue : TGlobalOptions)")
            .Bind<&S::GetRepositoryItem>(
                "Function GetRepositoryItem( iItem : TRepositoryItem) : IPlaylistItem")
            .Bind<&S::GetSerialPortManager>("Function GetSerialPortManager : ISerialPortManager")
            .Bind<&S::GetModules>("Function GetModules : IModuleList")
            .Bind<&S::GetDisabledModules>("Function GetDisabledModules : IModuleList")
            .Bind<&S::GetRemoteController>("Function GetRemoteController : IRemoteController")
            .Bind<&S::GetDatabases>("Function GetDatabases : IDatabaseList")
            .Bind<&S::GetFileManager>("Function GetFileManager : IFileManager")
            .Bind<&S::GetActiveRegionCount>("Function GetActiveRegionCount : integer")
            .Bind<&S::GetRegionNames>("Function GetRegionNames : IStrings")
            .Bind<&S::GetEffectiveRegionNames>(
                "Function GetEffectiveRegionNames( iAll : boolean) : IStrings")
            .Bind<&S::GetRegionMapping>("Function GetRegionMapping : TRegionMappingArray")
            .Bind<&S::GetFeatures>("Function GetFeatures : TQuorvaneFeatures")
            .Bind<&S::GetRecycleBin>("Function GetRecycleBin : IRecycleBinPlaylist")
            .Bind<&S::GetStandardAttributes>(
                "Function GetStandardAttributes : IStandardAttributeList")
            .Bind<&S::GetRuntimeData>("Function GetRuntimeData( const iKey : string) : string")
            .Bind<&S::SetRuntimeData>(
                "Procedure SetRuntimeData( const iKey : string; const iValue : string)")
            .Bind<&S::GetTimeCorrection>("Function GetTimeCorrection : TDateTime")
            .Bind<&S::SetTimeCorrection>("Procedure SetTimeCorrection( iValue : TDateTime)")
            .Bind<&S::FakeNow>("Function FakeNow : TDateTime")
            .Bind<&S::GetTempDir>("Function GetTempDir : string")
            .Bind<&S::GetTempFilename>(
                "Function GetTempFilename( const iExtension : string) : string")
            .Bind<&S::GetCommandList>("Function GetCommandList : IStrings")
            .Bind<&S::GetAudioDevices>(
                "Function GetAudioDevices( iDeviceType : TAudioDeviceType) : IAudioDeviceList")
            .Bind<&S::GetPlaybackDevices>("Function GetPlaybackDevices : IPlaybackDeviceList")
            .Bind<&S::GetRecordDevices>("Function GetRecordDevices : IRecordDeviceList")
            .Bind<&S::GetPlaybackRouting>("Function GetPlaybackRouting : IPlaybackAudioRouting")
            .Bind<&S::GetRecordRouting>("Function GetRecordRouting : IRecordAudioRouting")
            .Bind<&S::GetSystemLog>("Function GetSystemLog : ISystemLog")
            .Bind<&S::GetLogger>("Function GetLogger : ILogger")
            .Bind<&S::GetMessageDispatcher>("Function GetMessageDispatcher : IMessageDispatcher")
            .Bind<&S::GetAuthDatabaseConnection>(
                "Function GetAuthDatabaseConnection : ISQLConnection")
            .Bind<&S::GetOnAir>("Function GetOnAir : boolean")
            .Bind<&S::SetOnAir>("Procedure SetOnAir( iValue : boolean)")
            .Bind<&S::SetOnAirEx>("Procedure SetOnAirEx( iValue : boolean; const iSource : string)")
            .Bind<&S::Initialize>("Procedure Initialize")
            .Bind<&S::Finalize>("Procedure Finalize")
            .Bind<&S::Startup>("Procedure Startup")
            .Bind<&S::Shutdown>("Procedure Shutdown")
            .Bind<&S::GetSystemSampleRate>("Function GetSystemSampleRate : integer")
            .Bind<&S::GetDefaultFadeDuration>("Function GetDefaultFadeDuration : double")
            .Bind<&S::SetDefaultFadeDuration>("Procedure SetDefaultFadeDuration( iValue : double)")
            .Bind<&S::GetEndMonDuration>("Function GetEndMonDuration : double")
            .Bind<&S::SetEndMonDuration>("Procedure SetEndMonDuration( iValue : double)")
            .Bind<&S::IncPFLCount>("Function IncPFLCount : integer")
            .Bind<&S::DecPFLCount>("Function DecPFLCount : integer")
            .Bind<&S::GetPFLCount>("Function GetPFLCount : integer")
            .Bind<&S::IncExtPFLCount>("Function IncExtPFLCount : integer")
            .Bind<&S::DecExtPFLCount>("Function DecExtPFLCount : integer")
            .Bind<&S::GetExtPFLCount>("Function GetExtPFLCount : integer")
            .Bind<&S::SendNetworkMessage>(
                "Procedure SendNetworkMessage( const iType : string; iData : IPersistentStorage)");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<INotifyItemStarted>& NotifyItemStarted()
{
    static const auto sTable = [] {
        using S = INotifyItemStarted;
        TScriptSlotTable<S> t("INotifyItemStarted", "IUNKNOWN", S::IID);
        t.Bind<&S::ItemStarted>("Procedure ItemStarted( iSource : IAudioSource)");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<IDebugObject>& DebugObject()
{
    static const auto sTable = [] {
        using S = IDebugObject;
        TScriptSlotTable<S> t("IDebugObject", "IUNKNOWN", S::IID);
        t.Bind<&S::GetObjectInfo>("Function GetObjectInfo : string");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<IPeakAnalyzer>& PeakAnalyzer()
{
    static const auto sTable = [] {
        using S = IPeakAnalyzer;
        TScriptSlotTable<S> t("IPeakAnalyzer", "IUpdateObject", S::IID);
        t.Inherit(UpdateObject());
        t.Bind<&S::Initialize>("Procedure Initialize( iItem : IPlaylistItem)")
            .Bind<&S::GetData>("Function GetData( iOffset : TTimeValue; iResolution : Extended; "
                               "var oData : TSingleArray) : boolean")
            .Bind<&S::SetCacheData>(
                "Procedure SetCacheData( iLevel, iIndex : integer; iData : TPeakData)")
            .Bind<&S::ClearCache>("Procedure ClearCache");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<IPlayoutEngine>& PlayoutEngine()
{
    static const auto sTable = [] {
        using S = IPlayoutEngine;
        TScriptSlotTable<S> t("IPlayoutEngine", "IUpdateObject", S::IID);
        t.Inherit(UpdateObject());
        t.Bind<&S::GetEventList>("Function GetEventList : IEventList")
            .Bind<&S::SaveEventList>("Procedure SaveEventList")
            .Bind<&S::GetPlaybackControlCount>("Function GetPlaybackControlCount : integer")
            .Bind<&S::GetPlaybackControl>(
                "Function GetPlaybackControl( iIndex : integer) : IPlaybackControl")
            .Bind<&S::GetCartwallControl>("Function GetCartwallControl : ICartwallControl")
            .Bind<&S::GetActivePlayers>("Function GetActivePlayers : IUnknownArray");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<IPlayoutModule>& PlayoutModule()
{
    static const auto sTable = [] {
        using S = IPlayoutModule;
        TScriptSlotTable<S> t("IPlayoutModule", "IModule", S::IID);
        t.Inherit(Module());
        t.Bind<&S::InitializePlayout>("Procedure InitializePlayout")
            .Bind<&S::FinalizePlayout>("Procedure FinalizePlayout")
            .Bind<&S::GetEngine>("Function GetEngine : IPlayoutEngine");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<IFileEncoderSettings>& FileEncoderSettings()
{
    static const auto sTable = [] {
        using S = IFileEncoderSettings;
        TScriptSlotTable<S> t("IFileEncoderSettings", "IBaseConfigObject", S::IID);
        t.Inherit(BaseConfigObject());
        t.Bind<&S::GetAudioFormat>("Function GetAudioFormat : TEncoderFileFormat")
            .Bind<&S::SetAudioFormat>("Procedure SetAudioFormat( iValue : TEncoderFileFormat)")
            .Bind<&S::GetBitrate>("Function GetBitrate : integer")
            .Bind<&S::SetBitrate>("Procedure SetBitrate( iValue : integer)")
            .Bind<&S::GetMode>("Function GetMode : TEncoderStereoMode")
            .Bind<&S::SetMode>("Procedure SetMode( iValue : TEncoderStereoMode)")
            .Bind<&S::GetEncoderOptions>("Function GetEncoderOptions : string")
            .Bind<&S::SetEncoderOptions>("Procedure SetEncoderOptions( const iValue : string)")
            .Bind<&S::GetFileExtension>("Function GetFileExtension : string")
            .Bind<&S::SetFileExtension>("Procedure SetFileExtension( const iValue : string)")
            .Bind<&S::GetMimeType>("Function GetMimeType : string")
            .Bind<&S::SetMimeType>("Procedure SetMimeType( const iValue : string)")
            .Bind<&S::GetEffectiveExtension>("Function GetEffectiveExtension : string")
            .Bind<&S::GetEffectiveMimeType>("Function GetEffectiveMimeType : string")
            .Bind<&S::GetSummary>("Function GetSummary : string")
            .Bind<&S::PreferLinear>("Procedure PreferLinear");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<IFileEncoder>& FileEncoder()
{
    static const auto sTable = [] {
        using S = IFileEncoder;
        TScriptSlotTable<S> t("IFileEncoder", "IUpdateObject", S::IID);
        t.Inherit(UpdateObject());
        t.Bind<&S::MustTranscode>("Function MustTranscode( iSettings : IFileEncoderSettings; iData "
                                  ": IFileData; iCondition : TTranscodeCondition) : boolean")
            .Bind<&S::EncodeFileData>(
                "Procedure EncodeFileData( iSettings : IFileEncoderSettings; iData : IFileData; "
                "var oFilename : string; iProgressIndicator : IProgressIndicator)")
            .Bind<&S::EncodeFileDataToStream>(
                "Procedure EncodeFileDataToStream( iSettings : IFileEncoderSettings; iData : "
                "IFileData; iStream : IWritableStream; iProgress : IProgressIndicator)")
            .Uncallable("Procedure FilteredMethod_18C84D31EFF4FED365FE1900B1DC1561");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<IPlaylistImportSettings>& PlaylistImportSettings()
{
    static const auto sTable = [] {
        using S = IPlaylistImportSettings;
        TScriptSlotTable<S> t("IPlaylistImportSettings", "IBaseConfigObject", S::IID);
        t.Inherit(BaseConfigObject());
        t.Bind<&S::GetExtSource>("Function GetExtSource : string")
            .Bind<&S::SetExtSource>("Procedure SetExtSource( const iValue : string)")
            .Bind<&S::GetExtConfig>("Function GetExtConfig : IConfigValues")
            .Bind<&S::SetExtConfig>("Procedure SetExtConfig( iValue : IConfigValues)")
            .Bind<&S::GetImportStyle>("Function GetImportStyle : TPlaylistImportStyle")
            .Bind<&S::SetImportStyle>("Procedure SetImportStyle( iValue : TPlaylistImportStyle)")
            .Bind<&S::GetHourSplitMode>("Function GetHourSplitMode : TPlaylistSplitMode")
            .Bind<&S::SetHourSplitMode>("Procedure SetHourSplitMode( iValue : TPlaylistSplitMode)")
            .Bind<&S::GetHourSplitParameter>("Function GetHourSplitParameter : string")
            .Bind<&S::SetHourSplitParameter>(
                "Procedure SetHourSplitParameter( const iValue : string)")
            .Bind<&S::GetBlockSplitMode>("Function GetBlockSplitMode : TPlaylistSplitMode")
            .Bind<&S::SetBlockSplitMode>(
                "Procedure SetBlockSplitMode( iValue : TPlaylistSplitMode)")
            .Bind<&S::GetBlockSplitParameter>("Function GetBlockSplitParameter : string")
            .Bind<&S::SetBlockSplitParameter>(
                "Procedure SetBlockSplitParameter( const iValue : string)")
            .Bind<&S::GetFileFormat>("Function GetFileFormat : string")
            .Bind<&S::SetFileFormat>("Procedure SetFileFormat( const iValue : string)")
            .Bind<&S::GetSourceFolder>("Function GetSourceFolder : string")
            .Bind<&S::SetSourceFolder>("Procedure SetSourceFolder( const iValue : string)")
            .Bind<&S::GetFilenameFormat>("Function GetFilenameFormat : string")
            .Bind<&S::SetFilenameFormat>("Procedure SetFilenameFormat( const iValue : string)")
            .Bind<&S::GetFileImportTasks>("Function GetFileImportTasks : TFileImportTasks")
            .Bind<&S::SetFileImportTasks>(
                "Procedure SetFileImportTasks( iValue : TFileImportTasks)")
            .Bind<&S::GetSummary>("Function GetSummary : string");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<ICartwallTrigger>& CartwallTrigger()
{
    static const auto sTable = [] {
        using S = ICartwallTrigger;
        TScriptSlotTable<S> t("ICartwallTrigger", "ISerializable", S::IID);
        t.Inherit(Serializable());
        t.Bind<&S::GetCondition>("Function GetCondition : TCartwallTriggerCondition")
            .Bind<&S::SetCondition>("Procedure SetCondition( iValue : TCartwallTriggerCondition)")
            .Bind<&S::GetAction>("Function GetAction : TCartwallTriggerAction")
            .Bind<&S::SetAction>("Procedure SetAction( iValue : TCartwallTriggerAction)")
            .Bind<&S::GetOtherItem>("Function GetOtherItem : string")
            .Bind<&S::SetOtherItem>("Procedure SetOtherItem( const iValue : string)")
            .Bind<&S::GetAdditionalActions>("Function GetAdditionalActions : IActionList");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<ICartwallTriggerList>& CartwallTriggerList()
{
    static const auto sTable = [] {
        using S = ICartwallTriggerList;
        TScriptSlotTable<S> t("ICartwallTriggerList", "ISerializableList", S::IID);
        t.Inherit(SerializableList());
        t.Bind<&S::GetItem>("Function GetItem( iIndex : integer) : ICartwallTrigger");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<ICartwallItem>& CartwallItem()
{
    static const auto sTable = [] {
        using S = ICartwallItem;
        TScriptSlotTable<S> t("ICartwallItem", "ISerializable", S::IID);
        t.Inherit(Serializable());
        t.Bind<&S::GetIndex>("Function GetIndex : integer")
            .Bind<&S::SetIndex>("Procedure SetIndex( iValue : integer)")
            .Bind<&S::GetID>("Function GetID : string")
            .Bind<&S::SetID>("Procedure SetID( const iValue : string)")
            .Bind<&S::GetLeft>("Function GetLeft : integer")
            .Bind<&S::SetLeft>("Procedure SetLeft( iValue : integer)")
            .Bind<&S::GetTop>("Function GetTop : integer")
            .Bind<&S::SetTop>("Procedure SetTop( iValue : integer)")
            .Bind<&S::GetWidth>("Function GetWidth : integer")
            .Bind<&S::SetWidth>("Procedure SetWidth( iValue : integer)")
            .Bind<&S::GetHeight>("Function GetHeight : integer")
            .Bind<&S::SetHeight>("Procedure SetHeight( iValue : integer)")
            .Bind<&S::GetRect>("Function GetRect : TRect")
            .Bind<&S::SetRect>("Procedure SetRect( iValue : TRect)")
            .Bind<&S::GetOptions>("Function GetOptions : TCartwallItemOptions")
            .Bind<&S::SetOptions>("Procedure SetOptions( iValue : TCartwallItemOptions)")
            .Bind<&S::GetTriggers>("Function GetTriggers : ICartwallTriggerList")
            .Bind<&S::GetCaption>("Function GetCaption : string")
            .Bind<&S::GetSelected>("Function GetSelected : boolean")
            .Bind<&S::SetSelected>("Procedure SetSelected( iValue : boolean)");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<IAudioCartwallItem>& AudioCartwallItem()
{
    static const auto sTable = [] {
        using S = IAudioCartwallItem;
        TScriptSlotTable<S> t("IAudioCartwallItem", "ICartwallItem", S::IID);
        t.Inherit(CartwallItem());
        t.Bind<&S::GetPlaylistItem>("Function GetPlaylistItem : IPlaylistItem");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<ICartwallItemList>& CartwallItemList()
{
    static const auto sTable = [] {
        using S = ICartwallItemList;
        TScriptSlotTable<S> t("ICartwallItemList", "ISerializableList", S::IID);
        t.Inherit(SerializableList());
        t.Bind<&S::GetItem>("Function GetItem( iIndex : integer) : ICartwallItem")
            .Bind<&S::IndexOfUniqueID>("Function IndexOfUniqueID( const iID : string) : integer")
            .Bind<&S::FindByUniqueID>(
                "Function FindByUniqueID( const iID : string) : ICartwallItem")
            .Bind<&S::FindByIndex>("Function FindByIndex( iIndex : integer) : ICartwallItem")
            .Bind<&S::GetOtherItems>(
                "Function GetOtherItems( iThisItem : ICartwallItem) : ICartwallItemList");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<ICartPlayerControl>& CartPlayerControl()
{
    static const auto sTable = [] {
        using S = ICartPlayerControl;
        TScriptSlotTable<S> t("ICartPlayerControl", "IUpdateObject", S::IID);
        t.Inherit(UpdateObject());
        t.Bind<&S::GetItem>("Function GetItem : IAudioCartwallItem")
            .Bind<&S::GetState>("Function GetState : TPlayerState")
            .Bind<&S::GetCurrentSourceControl>("Function GetCurrentSourceControl : ISourceControl")
            .Bind<&S::GetErrorMessage>("Function GetErrorMessage : string")
            .Bind<&S::GetVolume>("Function GetVolume : single")
            .Bind<&S::SetVolume>("Procedure SetVolume( iValue : single)")
            .Bind<&S::GetLevelInfo>("Function GetLevelInfo : ILevelInfo")
            .Bind<&S::Play>("Procedure Play")
            .Bind<&S::Pause>("Procedure Pause")
            .Bind<&S::Stop>("Procedure Stop")
            .Bind<&S::FadeOut>("Procedure FadeOut")
            .Bind<&S::StopOrFadeOut>("Procedure StopOrFadeOut")
            .Bind<&S::Click>("Procedure Click")
            .Bind<&S::ExecuteCommand>("Procedure ExecuteCommand( const iCommand : string)")
            .Bind<&S::ExecuteItemCommand>(
                "Procedure ExecuteItemCommand( iCommand : TCartwallItemCommand)");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<ICartwallPageControl>& CartwallPageControl()
{
    static const auto sTable = [] {
        using S = ICartwallPageControl;
        TScriptSlotTable<S> t("ICartwallPageControl", "ISerializable", S::IID);
        t.Inherit(Serializable());
        t.Bind<&S::GetCartwallControl>("Function GetCartwallControl : ICartwallControl")
            .Bind<&S::GetCaption>("Function GetCaption : string")
            .Bind<&S::SetCaption>("Procedure SetCaption( const iValue : string)")
            .Bind<&S::GetFilename>("Function GetFilename : string")
            .Bind<&S::SetFilename>("Procedure SetFilename( const iValue : string)")
            .Bind<&S::GetModified>("Function GetModified : boolean")
            .Bind<&S::SetModified>("Procedure SetModified( iValue : boolean)")
            .Bind<&S::GetItems>("Function GetItems : ICartwallItemList")
            .Bind<&S::GetSequence>("Function GetSequence : IStrings")
            .Bind<&S::SetSequence>("Procedure SetSequence( iValue : IStrings)")
            .Bind<&S::GetPlayerControl>(
                "Function GetPlayerControl( iIndex : integer) : ICartPlayerControl")
            .Bind<&S::GetPlayerControlOfItem>(
                "Function GetPlayerControlOfItem( iItem : ICartwallItem) : ICartPlayerControl")
            .Bind<&S::GetCurrentItem>("Function GetCurrentItem : ICartwallItem")
            .Bind<&S::GetCurrentItemEx>("Procedure GetCurrentItemEx( out oItem : ICartwallItem; "
                                        "out oStartTickCount : int64)")
            .Bind<&S::PositionItem>(
                "Function PositionItem( iItem : ICartwallItem; iNewRect : TRect) : boolean")
            .Bind<&S::GetItemAtPos>("Function GetItemAtPos( iPosition : TPoint) : ICartwallItem")
            .Bind<&S::GetFirstFreeSpot>(
                "Function GetFirstFreeSpot( iFrom : TPoint; out oResult : TPoint) : boolean")
            .Bind<&S::AddPlaylistItems>("Function AddPlaylistItems( iItems : IPlaylist; iPoint : "
                                        "TPoint; iAllowReplaceForFirst : boolean) : boolean")
            .Bind<&S::GetActiveItemCount>("Function GetActiveItemCount : integer")
            .Bind<&S::GetCurrentInSequence>("Function GetCurrentInSequence : ICartwallItem")
            .Bind<&S::GetNextInSequence>("Function GetNextInSequence : ICartwallItem")
            .Bind<&S::StartNext>("Procedure StartNext")
            .Bind<&S::StopAll>("Procedure StopAll")
            .Bind<&S::FadeOutAll>("Procedure FadeOutAll")
            .Bind<&S::CanCloseItem>("Function CanCloseItem( iItem : ICartwallItem) : boolean")
            .Bind<&S::SelectItem>("Procedure SelectItem( iItem : ICartwallItem)")
            .Bind<&S::UnselectItem>("Procedure UnselectItem( iItem : ICartwallItem)")
            .Bind<&S::LoadFromFile>("Procedure LoadFromFile( const iFilename : string)")
            .Bind<&S::LoadFromV4XML>("Procedure LoadFromV4XML( iXML : ISXMLNode)")
            .Bind<&S::SaveToFile>("Procedure SaveToFile( const iFilename : string)");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<ICartwallPageControlList>& CartwallPageControlList()
{
    static const auto sTable = [] {
        using S = ICartwallPageControlList;
        TScriptSlotTable<S> t("ICartwallPageControlList", "ISerializableList", S::IID);
        t.Inherit(SerializableList());
        t.Bind<&S::GetItem>("Function GetItem( iIndex : integer) : ICartwallPageControl");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<ICartwallControl>& CartwallControl()
{
    static const auto sTable = [] {
        using S = ICartwallControl;
        TScriptSlotTable<S> t("ICartwallControl", "IUpdateObject", S::IID);
        t.Inherit(UpdateObject());
        t.Bind<&S::GetPages>("Function GetPages : ICartwallPageControlList")
            .Bind<&S::GetGridWidth>("Function GetGridWidth : integer")
            .Bind<&S::GetGridHeight>("Function GetGridHeight : integer")
            .Bind<&S::GetPlayerCount>("Function GetPlayerCount : integer")
            .Bind<&S::GetPadding>("Function GetPadding : integer")
            .Bind<&S::SetPadding>("Procedure SetPadding( iValue : integer)")
            .Bind<&S::GetDefaultWidth>("Function GetDefaultWidth : integer")
            .Bind<&S::SetDefaultWidth>("Procedure SetDefaultWidth( iValue : integer)")
            .Bind<&S::GetDefaultHeight>("Function GetDefaultHeight : integer")
            .Bind<&S::SetDefaultHeight>("Procedure SetDefaultHeight( iValue : integer)")
            .Bind<&S::GetOptions>("Function GetOptions : TCartwallOptions")
            .Bind<&S::SetOptions>("Procedure SetOptions( iValue : TCartwallOptions)")
            .Bind<&S::GetEOFWarning>("Function GetEOFWarning : double")
            .Bind<&S::SetEOFWarning>("Procedure SetEOFWarning( iValue : double)")
            .Bind<&S::GetNumbering>("Function GetNumbering : TCartwallNumbering")
            .Bind<&S::SetNumbering>("Procedure SetNumbering( iValue : TCartwallNumbering)")
            .Bind<&S::GetOnAirMode>("Function GetOnAirMode : TCartwallOnAirMode")
            .Bind<&S::SetOnAirMode>("Procedure SetOnAirMode( iValue : TCartwallOnAirMode)")
            .Bind<&S::SetOnAirModeEx>(
                "Procedure SetOnAirModeEx( iValue : TCartwallOnAirMode; iForce : boolean)")
            .Bind<&S::GetActivePageIndex>("Function GetActivePageIndex : integer")
            .Bind<&S::SetActivePageIndex>("Procedure SetActivePageIndex( iValue : integer)")
            .Bind<&S::GetActivePage>("Function GetActivePage : ICartwallPageControl")
            .Bind<&S::GetActivePagePlayerStates>(
                "Procedure GetActivePagePlayerStates( var oStates : TPlayerStateArray)")
            .Bind<&S::GetActiveItemCount>("Function GetActiveItemCount : integer")
            .Bind<&S::IndexToPosition>("Function IndexToPosition( iIndex : integer) : TPoint")
            .Bind<&S::AddPage>("Function AddPage( iMakeActive : boolean) : ICartwallPageControl")
            .Bind<&S::DeletePage>("Procedure DeletePage( iIndex : integer)")
            .Bind<&S::MovePage>("Procedure MovePage( iOldIndex : integer; iNewIndex : integer)")
            .Bind<&S::LoadPageListFromXML>("Procedure LoadPageListFromXML( iXML : ISXMLNode)")
            .Bind<&S::SavePageListAsXML>(
                "Function SavePageListAsXML( iDocument : ISXMLDocument) : ISXMLNode")
            .Bind<&S::LoadPageListFromFile>(
                "Procedure LoadPageListFromFile( const iFilename : string)")
            .Bind<&S::SavePageListToFile>("Procedure SavePageListToFile( const iFilename : string)")
            .Bind<&S::StopAllPlayers>("Procedure StopAllPlayers")
            .Bind<&S::AddPlaylistItems>("Procedure AddPlaylistItems( iItems : IPlaylist)");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<ICartwallPagePlaylistItem>& CartwallPagePlaylistItem()
{
    static const auto sTable = [] {
        using S = ICartwallPagePlaylistItem;
        TScriptSlotTable<S> t("ICartwallPagePlaylistItem", "IPlaylistItem", S::IID);
        t.Inherit(PlaylistItem());
        t.Bind<&S::GetFilename>("Function GetFilename : string")
            .Bind<&S::SetFilename>("Procedure SetFilename( const iValue : string)");
        return t;
    }();
    return sTable;
}

const TScriptSlotTable<ICartwallModule>& CartwallModule()
{
    static const auto sTable = [] {
        using S = ICartwallModule;
        TScriptSlotTable<S> t("ICartwallModule", "IModule", S::IID);
        t.Inherit(Module());
        t.Bind<&S::RecreateDeviceConfig>("Procedure RecreateDeviceConfig( iPlayerCount : integer)");
        return t;
    }();
    return sTable;
}

void RegisterServices(TScriptRegistrar& ioRegistrar)
{
    EventListItem().Register(ioRegistrar);
    EventList().Register(ioRegistrar);
    Remote().Register(ioRegistrar);
    BaseComPortRemote().Register(ioRegistrar);
    TCPRemote().Register(ioRegistrar);
    RemoteList().Register(ioRegistrar);
    RemoteController().Register(ioRegistrar);
    ioRegistrar.Type("TLoggingEvent",
        "record Timestamp : TDateTime; Scope : TLoggingScopeOption; Item : IPlaylistItem; Region : "
        "byte; OnAir : boolean; UniqueID : string; Duration : TTimeValue; end");
    LogInterface().Register(ioRegistrar);
    SystemLogInterface().Register(ioRegistrar);
    SerialPortManager().Register(ioRegistrar);
    ComPort().Register(ioRegistrar);
    FilePlaylistItemClass().Register(ioRegistrar);
    Factory().Register(ioRegistrar);
    ConfigValuesList().Register(ioRegistrar);
    ConfigValues().Register(ioRegistrar);
    Configuration().Register(ioRegistrar);
    FileStorage().Register(ioRegistrar);
    PlaylistStorage().Register(ioRegistrar);
    PlaylistExporter().Register(ioRegistrar);
    PlaylistImporter().Register(ioRegistrar);
    FileStorageClass().Register(ioRegistrar);
    ExtPlaylistImporter().Register(ioRegistrar);
    AutoCueEngine().Register(ioRegistrar);
    LoudnessAnalyzer().Register(ioRegistrar);
    Module().Register(ioRegistrar);
    RegisterServicesByName(ioRegistrar, "IHiddenModule");
    ModuleList().Register(ioRegistrar);
    FileManager().Register(ioRegistrar);
    RegisterServicesByName(ioRegistrar, "INotifiedMessageReceiver");
    LogInterfaceList().Register(ioRegistrar);
    LoggingTicket().Register(ioRegistrar);
    LoggingTicketList().Register(ioRegistrar);
    SystemLogInterfaceList().Register(ioRegistrar);
    SystemLog().Register(ioRegistrar);
    Logger().Register(ioRegistrar);
    MessageDispatcher().Register(ioRegistrar);
    RecycleBinPlaylist().Register(ioRegistrar);
    StandardAttribute().Register(ioRegistrar);
    StandardAttributeList().Register(ioRegistrar);
    InstanceData().Register(ioRegistrar);
    NotifyItemStarted().Register(ioRegistrar);
    RegisterServicesByName(ioRegistrar, "IDummyObject");
    DebugObject().Register(ioRegistrar);
    RegisterServicesByName(ioRegistrar, "IRunnable");
    PeakAnalyzer().Register(ioRegistrar);
    PlayoutEngine().Register(ioRegistrar);
    PlayoutModule().Register(ioRegistrar);
    FileEncoderSettings().Register(ioRegistrar);
    FileEncoder().Register(ioRegistrar);
    PlaylistImportSettings().Register(ioRegistrar);
    CartwallTrigger().Register(ioRegistrar);
    CartwallTriggerList().Register(ioRegistrar);
    CartwallItem().Register(ioRegistrar);
    AudioCartwallItem().Register(ioRegistrar);
    CartwallItemList().Register(ioRegistrar);
    CartPlayerControl().Register(ioRegistrar);
    CartwallPageControl().Register(ioRegistrar);
    CartwallPageControlList().Register(ioRegistrar);
    CartwallControl().Register(ioRegistrar);
    CartwallPagePlaylistItem().Register(ioRegistrar);
    CartwallModule().Register(ioRegistrar);
}

} // namespace quorvanetables
