#include "app/InstanceData.h"

#include "app/CommandList.h"
#include "app/CommandServices.h"
#include "app/DatabaseListIntf.h"
#include "app/IniFileConfiguration.h"
#include "app/RemoteControllerIntf.h"
#include "app/actions/ActionClasses.h"
#include "app/actions/ActionsIntf.h"

#include "playlist/PlaylistIntf.h"

#include "core/AudioDeviceIntf.h"
#include "core/AudioRoutingIntf.h"
#include "core/BaseMessage.h"
#include "core/DefaultMessageQueue.h"
#include "core/FileRoutines.h"
#include "core/MessageDispatcher.h"
#include "core/ObserveAdapter.h"
#include "core/StringsIntf.h"
#include "core/SystemRoutines.h"
#include "core/TextRoutines.h"
#include "core/Translate.h"

namespace {

QString WithTrailingDelimiter(const QString& iPath)
{
    if (iPath.endsWith(QLatin1Char('/')) || iPath.endsWith(QLatin1Char('\\')))
        return iPath;
    return iPath + QLatin1Char('/');
}

} // namespace

Ref<TInstanceData> TInstanceData::Create(const QString& iRootFolder, const QString& iInstanceName,
    const QString& iIconText, TInstanceRunMode iRunMode, TInstanceConfigParts iConfigParts,
    TInstanceServices iServices, TFactoryCreators iFactoryCreators,
    QList<TModuleClass> iModuleClasses)
{
    Ref<TInstanceData> instance(new TInstanceData(iRootFolder, iInstanceName, iIconText, iRunMode,
        iConfigParts, std::move(iServices), TFactoryCreators(), std::move(iModuleClasses)));
    try {
        instance->Build(std::move(iFactoryCreators));
    } catch (...) {
        // The services made so far hold the instance; let them go before passing it on.
        instance->TearDown();
        throw;
    }
    return instance;
}

TInstanceData::TInstanceData(const QString& iRootFolder, const QString& iInstanceName,
    const QString& iIconText, TInstanceRunMode iRunMode, TInstanceConfigParts iConfigParts,
    TInstanceServices iServices, TFactoryCreators, QList<TModuleClass> iModuleClasses)
    : fRootFolder(WithTrailingDelimiter(iRootFolder))
    , fConfigFolder(fRootFolder + QStringLiteral("config"))
    , fInstanceName(iInstanceName)
    , fIconText(iIconText)
    , fRunMode(iRunMode)
    , fConfigParts(iConfigParts)
    , fServices(std::move(iServices))
    , fModuleClasses(std::move(iModuleClasses))
{
}

TInstanceData::~TInstanceData()
{
    TearDown();
    fMessageDispatcher.reset();
}

void TInstanceData::Build(TFactoryCreators iFactoryCreators)
{
    Ref<IInstanceData> self(this);
    fSet.Config = TIniFileConfiguration::Create(fConfigFolder);
    fSettings = ReadInstanceSettings(
        fSet.Config, fInstanceName, fIconText, GetComputerNameStr(), GetTempFolder());

    fMessageDispatcher = std::make_unique<TMessageDispatcher>();
    auto queue
        = std::make_unique<TDefaultMessageQueue>(self, QStringLiteral("TInstanceData"), false);
    queue->SetOnMessage([this](const Ref<IBaseMessage>& iMessage) { DoProcessMessage(iMessage); });
    fMessageQueue = std::move(queue);
    fSet.ObserveAdapter = Ref<IObserveAdapter>(NewObject<TObserveAdapter>(self));

    TInstanceState::TCallbacks callbacks;
    callbacks.Broadcast
        = [this](const QString& iType, const QVariantList& iData) { Broadcast(iType, iData); };
    callbacks.RunActionList = [this](TStandardActionList iList) {
        if (fServices.RunStandardActionList)
            fServices.RunStandardActionList(Ref<IInstanceData>(this), iList);
    };
    callbacks.Warn = [this](const QString& iText) { Log(lcWarning, iText); };
    fState = std::make_unique<TInstanceState>(fSettings, std::move(callbacks));

    if (fServices.SerialPortManager)
        fSet.SerialPortManager = fServices.SerialPortManager(self);
    ApplyPriorityClass();

    fFactory = std::make_unique<TFactory>(self, std::move(iFactoryCreators));
    for (const QString& extension : fSettings.ExtraFileExtensions)
        fFactory->RegisterAudioFileExtension(extension);
    RegisterActionClasses(*fFactory);

    fSet.Modules = Ref<TModuleList>(new TModuleList);
    if (fServices.SystemLog)
        fSet.SystemLog = fServices.SystemLog(self, fRunMode == rmPlayout);
    // What went wrong before the system log existed.
    for (const QString& warning : std::exchange(fEarlyWarnings, {}))
        Log(lcWarning, warning);
    auto make = [&self](const auto& iCreator, auto& oService) {
        if (iCreator)
            oService = iCreator(self);
    };
    make(fServices.Logger, fSet.Logger);
    make(fServices.RemoteController, fSet.RemoteController);
    make(fServices.Databases, fSet.Databases);
    make(fServices.FileManager, fSet.FileManager);
    make(fServices.RecycleBin, fSet.RecycleBin);
    make(fServices.StandardAttributes, fSet.StandardAttributes);
    make(fServices.PlaybackDevices, fSet.PlaybackDevices);
    make(fServices.RecordDevices, fSet.RecordDevices);
    make(fServices.PlaybackRouting, fSet.PlaybackRouting);
    make(fServices.RecordRouting, fSet.RecordRouting);
    if (fServices.SetUpRoutings)
        fServices.SetUpRoutings(self);

    Log(lcInfo,
        _("%1 Version %2 is starting...")
            .arg(GetProductName(), GetProgramVersionString(true, true)));
}

void TInstanceData::ApplyPriorityClass()
{
    int index = fSettings.PriorityClass;
    if (index < 0 || index > 5) {
        // Outside the table: keep the priority the process has.
        fRequestedPriorityClass = -1;
        fEarlyWarnings.append(
            QStringLiteral("Invalid process priority class %1, priority left unchanged")
                .arg(index));
        return;
    }
    fRequestedPriorityClass = index;
    if (index != GetProcessPriorityIndex() && !SetProcessPriorityIndex(index))
        fEarlyWarnings.append(
            QStringLiteral("Could not set the process priority class %1").arg(index));
}

HRESULT TInstanceData::QueryInterface(const TGUID& iIID, void** oObject)
{
    return QueryInterfaceOf<IInstanceData, IObservable>(this, iIID, oObject);
}

template <class T> Ref<T> TInstanceData::Get(const Ref<T> TServiceSet::*iMember)
{
    std::lock_guard guard(fServicesLock);
    return fSet.*iMember;
}

void TInstanceData::AddObserver(TMessageHandle iHandle)
{
    if (Ref<IObserveAdapter> adapter = Get(&TServiceSet::ObserveAdapter))
        adapter->AddObserver(iHandle);
}

void TInstanceData::RemoveObserver(TMessageHandle iHandle)
{
    if (Ref<IObserveAdapter> adapter = Get(&TServiceSet::ObserveAdapter))
        adapter->RemoveObserver(iHandle);
}

TObjectID TInstanceData::GetObjectID()
{
    Ref<IObserveAdapter> adapter = Get(&TServiceSet::ObserveAdapter);
    return adapter ? adapter->GetObjectID() : 0;
}

void TInstanceData::Broadcast(
    const QString& iType, const QVariantList& iData, const Ref<IInterface>& iExtData)
{
    Ref<IObserveAdapter> adapter = Get(&TServiceSet::ObserveAdapter);
    if (adapter)
        adapter->BroadcastMessage(NewMessage(adapter->GetObjectID(), iType, iData, iExtData));
}

void TInstanceData::Log(TLogCategory iCategory, const QString& iText)
{
    if (Ref<ISystemLog> log = Get(&TServiceSet::SystemLog))
        log->Log(iCategory, iText, {}, false);
}

void TInstanceData::DoProcessMessage(const Ref<IBaseMessage>& iMessage)
{
    TInstanceCommandHost host(*this,
        [this](const QString& iType, const QVariantList& iData) { Broadcast(iType, iData); });
    ProcessInstanceMessage(host, iMessage);
}

Ref<IConfiguration> TInstanceData::GetConfig()
{
    return Get(&TServiceSet::Config);
}

Ref<IFactory> TInstanceData::GetFactory()
{
    std::lock_guard guard(fServicesLock);
    return Ref<IFactory>(fFactory.get());
}

Ref<ISystemLog> TInstanceData::GetSystemLog()
{
    return Get(&TServiceSet::SystemLog);
}

Ref<IMessageDispatcher> TInstanceData::GetMessageDispatcher()
{
    return Ref<IMessageDispatcher>(fMessageDispatcher.get());
}

QString TInstanceData::GetProductName()
{
    return QStringLiteral("K&V STROVEL");
}

void TInstanceData::GetProductVersion(std::int32_t& oMajor, std::int32_t& oMinor,
    std::int32_t& oRelease, std::int32_t& oBuild, QString& oBetaname)
{
    int major = 0, minor = 0, release = 0, build = 0;
    GetProgramVersion(major, minor, release, build, oBetaname);
    oMajor = major;
    oMinor = minor;
    oRelease = release;
    oBuild = build;
    oBetaname.clear();
}

Ref<IStrings> TInstanceData::GetRegionNames()
{
    Ref<IStrings> names = CreateStrings();
    names->AddStringArray(fSettings.RegionNames);
    return names;
}

Ref<IStrings> TInstanceData::GetEffectiveRegionNames(bool iAll)
{
    Ref<IStrings> names = CreateStrings();
    int count = iAll ? MAX_REGION : fSettings.ActiveRegionCount;
    for (int i = 0; i < count; ++i)
        names->Add(i < fSettings.RegionNames.size() ? fSettings.RegionNames[i]
                                                    : QStringLiteral("Region %1").arg(i + 1));
    return names;
}

Ref<IPlaylistItem> TInstanceData::GetRepositoryItem(TRepositoryItem iItem)
{
    Ref<IConfiguration> config = GetConfig();
    Ref<IFactory> factory = GetFactory();
    if (!config || !factory)
        return {};
    QString filename = config->ReadString(QStringLiteral("Quorvane"), QStringLiteral("Repository"),
        TEnum<TRepositoryItem>::ToKey(iItem), QString());
    if (filename.isEmpty())
        return {};
    TFileImportTasks tasks = factory->GetDefaultImportTasks();
    tasks.Exclude(fitDatabaseLookup);
    return factory->CreatePlaylistItemFromFile(filename, tasks, {});
}

Ref<ISerialPortManager> TInstanceData::GetSerialPortManager()
{
    return Get(&TServiceSet::SerialPortManager);
}

Ref<IModuleList> TInstanceData::GetModules()
{
    return Ref<IModuleList>(Get(&TServiceSet::Modules));
}

Ref<IRemoteController> TInstanceData::GetRemoteController()
{
    return Get(&TServiceSet::RemoteController);
}

Ref<IDatabaseList> TInstanceData::GetDatabases()
{
    return Get(&TServiceSet::Databases);
}

Ref<IFileManager> TInstanceData::GetFileManager()
{
    return Get(&TServiceSet::FileManager);
}

Ref<IRecycleBinPlaylist> TInstanceData::GetRecycleBin()
{
    return Get(&TServiceSet::RecycleBin);
}

Ref<IStandardAttributeList> TInstanceData::GetStandardAttributes()
{
    return Get(&TServiceSet::StandardAttributes);
}

Ref<IAudioDeviceList> TInstanceData::GetAudioDevices(TAudioDeviceType iDeviceType)
{
    switch (iDeviceType) {
    case adtPlayback:
        return Ref<IAudioDeviceList>(GetPlaybackDevices());
    case adtRecording:
        return Ref<IAudioDeviceList>(GetRecordDevices());
    }
    return {};
}

Ref<IPlaybackDeviceList> TInstanceData::GetPlaybackDevices()
{
    return Get(&TServiceSet::PlaybackDevices);
}

Ref<IRecordDeviceList> TInstanceData::GetRecordDevices()
{
    return Get(&TServiceSet::RecordDevices);
}

Ref<IPlaybackAudioRouting> TInstanceData::GetPlaybackRouting()
{
    return Get(&TServiceSet::PlaybackRouting);
}

Ref<IRecordAudioRouting> TInstanceData::GetRecordRouting()
{
    return Get(&TServiceSet::RecordRouting);
}

Ref<ILogger> TInstanceData::GetLogger()
{
    return Get(&TServiceSet::Logger);
}

std::shared_ptr<ISQLConnection> TInstanceData::GetAuthDatabaseConnection()
{
    if (!fServices.AuthDatabaseConnection)
        return {};
    return fServices.AuthDatabaseConnection(Ref<IInstanceData>(this));
}

Ref<IStrings> TInstanceData::GetCommandList()
{
    std::lock_guard guard(fState->Mutex());
    QList<Ref<IStrings>> moduleCommands;
    if (Ref<TModuleList> modules = Get(&TServiceSet::Modules))
        for (std::int32_t i = 0; i < modules->GetCount(); ++i)
            moduleCommands.append(modules->GetItem(i)->GetCommandList());
    const TPlayoutConfig playout = GetPlayoutConfig();
    return CreateCommandList(playout.PlaybackControlCount, playout.PlayerCount, moduleCommands);
}

QString TInstanceData::GetTempFilename(const QString& iExtension)
{
    return WithTrailingDelimiter(fSettings.TempDir) + QStringLiteral("Quorvane-")
        + CreateGUIDString() + iExtension;
}

void TInstanceData::SendNetworkMessage(const QString& iType, const Ref<IPersistentStorage>& iData)
{
    Broadcast(QStringLiteral("NETWORKMSG"), { iType, QString() }, iData);
    if (Ref<INetworkSyncModule> sync = Get(&TServiceSet::NetworkSyncModule))
        sync->SendNetworkMessage(iType, iData);
}

void TInstanceData::Initialize()
{
    Ref<IInstanceData> self(this);
    Ref<TModuleList> modules = Get(&TServiceSet::Modules);
    modules->CreateModules(fModuleClasses, self, [this](TModuleClass iClass) {
        Log(lcStatus, _("Loading module %1...").arg(TInstanceObject::GetClassConfig(*iClass).ID));
    });
    modules->InitializeModules();

    {
        std::lock_guard guard(fState->Mutex());
        if (fServices.LoadConfiguredLists)
            fServices.LoadConfiguredLists(self);
    }
    if (fServices.LoadStandardAttributes)
        fServices.LoadStandardAttributes(self);

    if (Ref<IObservable> remotes = Supports<IObservable>(GetRemoteController()))
        fMessageQueue->BeginObserve(remotes);

    Ref<INetworkSyncModule> sync
        = Supports<INetworkSyncModule>(modules->Find(INetworkSyncModule::IID, false));
    if (sync) {
        {
            std::lock_guard guard(fServicesLock);
            fSet.NetworkSyncModule = sync;
        }
        fMessageQueue->BeginObserve(Ref<IObservable>(sync));
    }
}

void TInstanceData::Finalize()
{
    Ref<IInstanceData> self(this);
    if (fFinalized)
        return;
    if (fServices.DeactivateConfiguredLists)
        fServices.DeactivateConfiguredLists(self);
    if (fMessageQueue) {
        if (Ref<IObservable> remotes = Supports<IObservable>(GetRemoteController()))
            fMessageQueue->EndObserve(remotes);
        fMessageQueue.reset();
    }
    if (fServices.ClearConfiguredLists)
        fServices.ClearConfiguredLists(self);
    TearDown();
}

void TInstanceData::TearDown()
{
    if (fFinalized)
        return;
    fFinalized = true;
    fMessageQueue.reset();

    Ref<INetworkSyncModule> sync;
    Ref<TModuleList> modules;
    {
        std::lock_guard guard(fServicesLock);
        std::swap(sync, fSet.NetworkSyncModule);
        modules = fSet.Modules;
    }
    sync = nullptr;
    if (modules) {
        modules->FinalizeModules();
        modules->Clear();
    }

    // Swapped out under the lock, released outside it: a service's destructor may call
    // back into the instance's getters.
    TServiceSet released;
    std::unique_ptr<TFactory> factory;
    {
        std::lock_guard guard(fServicesLock);
        std::swap(released, fSet);
        factory = std::move(fFactory);
    }
    if (factory)
        factory->ReleaseInstance();
    released.Databases = nullptr;
    released.RemoteController = nullptr;
    released.PlaybackRouting = nullptr;
    released.RecordRouting = nullptr;
    released.PlaybackDevices = nullptr;
    released.RecordDevices = nullptr;
    released.FileManager = nullptr;
    released.RecycleBin = nullptr;
    released.StandardAttributes = nullptr;
    factory.reset();
    released.Modules = nullptr;
    released.Config = nullptr;
    released.SerialPortManager = nullptr;
    released.Logger = nullptr;
    released.SystemLog = nullptr;
    released.ObserveAdapter = nullptr;
}

void TInstanceData::Startup()
{
    Broadcast(QStringLiteral("INSTANCE_STARTUP"));
}

void TInstanceData::Shutdown()
{
    Broadcast(QStringLiteral("INSTANCE_SHUTDOWN"));
}
