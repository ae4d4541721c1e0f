/*
 * Builds the instance, runs its services through their phases and takes everything apart again.
 * Build fills fSet entry by entry; Initialize then creates the modules and loads and activates the
 * services, and Finalize walks the table backwards before TearDown empties fSet. The getters copy
 * references out of fSet under fServicesLock, so a caller on another thread keeps its object alive
 * while the set is being swapped out. Messages from the remote controller and the network
 * synchronisation module arrive through fMessageQueue and go on to the instance commands;
 * Broadcast sends the instance's own messages out through the observe adapter.
 */
#include "app/InstanceData.h"

#include "app/CommandList.h"
#include "app/CommandServices.h"
#include "app/DatabaseListIntf.h"
#include "app/Factory.h"
#include "app/IniFileConfiguration.h"
#include "app/InstanceServiceIntf.h"
#include "app/RemoteControllerIntf.h"
#include "app/AppActionClasses.h"
#include "app/actions/ActionClasses.h"
#include "app/actions/ActionsIntf.h"

#include "playlist/intf/PlaylistListIntf.h"

#include "audio/intf/SerialPortIntf.h"
#include "audio/intf/AudioDeviceIntf.h"
#include "audio/intf/AudioRoutingIntf.h"
#include "core/BaseMessage.h"
#include "core/DefaultMessageQueue.h"
#include "core/FileRoutines.h"
#include "core/MessageDispatcher.h"
#include "core/ObserveAdapter.h"
#include "core/StandardAttribute.h"
#include "core/StringsIntf.h"
#include "core/SystemRoutines.h"
#include "core/TextRoutines.h"
#include "core/Translate.h"
#include "audio/intf/FileManagerIntf.h"

namespace {

// Every service the instance hands out: the table must have one for each.
const std::vector<std::pair<TGUID, const char*>>& HandedOutServices()
{
    // Each interface that a getter fetches with Service() belongs in this list. Without an entry,
    // a table lacking that service would pass the check in Create and the getter would just return
    // null.
    static const std::vector<std::pair<TGUID, const char*>> sServices = {
        { ISerialPortManager::IID, "ISerialPortManager" },
        { ISystemLog::IID, "ISystemLog" },
        { ILogger::IID, "ILogger" },
        { IRemoteController::IID, "IRemoteController" },
        { IDatabaseList::IID, "IDatabaseList" },
        { IFileManager::IID, "IFileManager" },
        { IRecycleBinPlaylist::IID, "IRecycleBinPlaylist" },
        { IStandardAttributeList::IID, "IStandardAttributeList" },
        { IPlaybackDeviceList::IID, "IPlaybackDeviceList" },
        { IRecordDeviceList::IID, "IRecordDeviceList" },
        { IPlaybackAudioRouting::IID, "IPlaybackAudioRouting" },
        { IRecordAudioRouting::IID, "IRecordAudioRouting" },
    };
    return sServices;
}

QString WithTrailingDelimiter(const QString& iPath)
{
    // Callers append a name directly to the result, so "/srv/radio" becomes "/srv/radio/", while a
    // path that ends in either separator stays as it is.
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
    // Checked before the instance exists, so an incomplete table needs no teardown.
    iServices.CheckComplete(HandedOutServices());
    Ref<TInstanceData> instance(new TInstanceData(iRootFolder, iInstanceName, iIconText, iRunMode,
        iConfigParts, std::move(iServices), TFactoryCreators(), std::move(iModuleClasses)));
    try {
        // Separate from the constructor because Build hands out references to the instance, which
        // must already be held by one here. It also lets a failure be cleaned up on a fully
        // constructed object.
        instance->Build(std::move(iFactoryCreators));
    } catch (...) {
        // The services made so far hold the instance; let them go before passing it on.
        instance->TearDown();
        throw;
    }
    return instance;
}

// fRootFolder must stay declared before fConfigFolder, which is built from it, because members are
// initialized in declaration order. The root "/srv/radio" gives "/srv/radio/" and
// "/srv/radio/config".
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
    // Does nothing when Finalize has already run.
    TearDown();
    // The dispatcher goes after the queue and the services, which TearDown has released by now.
    fMessageDispatcher.reset();
}

// The order matters: settings come from the configuration, the state, priority and factory need
// the settings, and the services may ask the instance for all of these while they are created.
void TInstanceData::Build(TFactoryCreators iFactoryCreators)
{
    Ref<IInstanceData> self(this);
    fSet.Config = TIniFileConfiguration::Create(fConfigFolder);
    fSettings = ReadInstanceSettings(
        fSet.Config, fInstanceName, fIconText, GetComputerNameStr(), GetTempFolder());

    // Made before the instance is passed to the queue and the adapter, so GetMessageDispatcher
    // already has an answer for them.
    fMessageDispatcher = std::make_unique<TMessageDispatcher>();
    auto queue
        = std::make_unique<TDefaultMessageQueue>(self, QStringLiteral("TInstanceData"), false);
    // The handler holds a plain pointer to the instance, so the queue must not outlive it;
    // TearDown resets the queue first.
    queue->SetOnMessage([this](const Ref<IBaseMessage>& iMessage) { DoProcessMessage(iMessage); });
    fMessageQueue = std::move(queue);
    fSet.ObserveAdapter = Ref<IObserveAdapter>(NewObject<TObserveAdapter>(self));

    TInstanceState::TCallbacks callbacks;
    callbacks.Broadcast
        = [this](const QString& iType, const QVariantList& iData) { Broadcast(iType, iData); };
    // The function in the service table is optional; without it a standard action list is simply
    // not run.
    callbacks.RunActionList = [this](TStandardActionList iList) {
        if (fServices.RunStandardActionList)
            fServices.RunStandardActionList(Ref<IInstanceData>(this), iList);
    };
    callbacks.Warn = [this](const QString& iText) { Log(lcWarning, iText); };
    fState = std::make_unique<TInstanceState>(fSettings, std::move(callbacks));

    // No system log exists yet, so warnings from here are collected in fEarlyWarnings and logged
    // in the service loop below.
    ApplyPriorityClass();

    fFactory = std::make_unique<TFactory>(self, std::move(iFactoryCreators));
    for (const QString& extension : fSettings.ExtraFileExtensions)
        fFactory->RegisterAudioFileExtension(extension);
    // Registered before the first service is created, so the factory already knows these classes
    // when a service uses it.
    RegisterActionClasses(*fFactory);
    RegisterAppActionClasses(*fFactory);
    RegisterStandardAttributeClass(*fFactory);

    fSet.Modules = Ref<TModuleList>(new TModuleList);
    for (const Ref<IInstanceService>& service : fServices.Items()) {
        // Runs without the lock, because a service may call the getters, which take the same
        // non-recursive mutex. It can reach the services ahead of it in the table, but not those
        // after it, so the table's order is a dependency order.
        Ref<IInterface> object = service->Create(self);
        {
            std::lock_guard guard(fServicesLock);
            fSet.Services.push_back({ service->GetServiceIID(), object });
        }
        // What went wrong before the system log existed.
        if (!fEarlyWarnings.isEmpty() && GetSystemLog())
            for (const QString& warning : std::exchange(fEarlyWarnings, {}))
                Log(lcWarning, warning);
    }
    // A second pass, so that SetUp can reach every service whatever its place in the table.
    for (const Ref<IInstanceService>& service : fServices.Items())
        service->SetUp(self);

    Log(lcInfo,
        _("%1 Version %2 is starting...")
            .arg(GetProductName(), GetProgramVersionString(true, true)));
}

void TInstanceData::ApplyPriorityClass()
{
    // Index 7, for example, leaves the priority alone, keeps RequestedPriorityClass() at -1 and
    // adds a warning.
    int index = fSettings.PriorityClass;
    if (index < 0 || index > 5) {
        // Outside the table: keep the priority the process has.
        fRequestedPriorityClass = -1;
        fEarlyWarnings.append(
            QStringLiteral("Invalid process priority class %1, priority left unchanged")
                .arg(index));
        return;
    }
    // Records the request, not the outcome: the value stays even when setting the priority fails
    // below.
    fRequestedPriorityClass = index;
    // The system is not asked again when the process already has this priority.
    if (index != GetProcessPriorityIndex() && !SetProcessPriorityIndex(index))
        fEarlyWarnings.append(
            QStringLiteral("Could not set the process priority class %1").arg(index));
}

HRESULT TInstanceData::QueryInterface(const TGUID& iIID, void** oObject)
{
    return QueryInterfaceOf<IInstanceData, IObservable>(this, iIID, oObject);
}

// Copies one reference of the set under the lock. The copy keeps the object alive after TearDown
// has swapped the set out; from then on the result is null.
template <class T> Ref<T> TInstanceData::Get(const Ref<T> TServiceSet::*iMember)
{
    std::lock_guard guard(fServicesLock);
    return fSet.*iMember;
}

// Finds the first slot with T's IID. The result is null before that service is created, after
// TearDown, and when the stored object does not implement T, since the cast then fails.
template <class T> Ref<T> TInstanceData::Service()
{
    std::lock_guard guard(fServicesLock);
    for (const TServiceSlot& slot : fSet.Services)
        if (slot.IID == T::IID)
            return Ref<T>(dynamic_cast<T*>(slot.Object.get()));
    return {};
}

void TInstanceData::AddObserver(TMessageHandle iHandle)
{
    // After TearDown there is no adapter and the call has no effect; the same goes for the two
    // methods below.
    if (Ref<IObserveAdapter> adapter = Get(&TServiceSet::ObserveAdapter))
        adapter->AddObserver(iHandle);
}

void TInstanceData::RemoveObserver(TMessageHandle iHandle)
{
    if (Ref<IObserveAdapter> adapter = Get(&TServiceSet::ObserveAdapter))
        adapter->RemoveObserver(iHandle);
}

void TInstanceData::ReplaceObserver(TMessageHandle iFormer, TMessageHandle iNext)
{
    if (Ref<IObserveAdapter> adapter = Get(&TServiceSet::ObserveAdapter))
        adapter->ReplaceObserver(iFormer, iNext);
}

TObjectID TInstanceData::GetObjectID()
{
    Ref<IObserveAdapter> adapter = Get(&TServiceSet::ObserveAdapter);
    // 0 means that the adapter is gone.
    return adapter ? adapter->GetObjectID() : 0;
}

void TInstanceData::Broadcast(
    const QString& iType, const QVariantList& iData, const Ref<IInterface>& iExtData)
{
    Ref<IObserveAdapter> adapter = Get(&TServiceSet::ObserveAdapter);
    // The message carries the adapter's ID, the one GetObjectID returns, so observers can tell
    // that the instance sent it.
    if (adapter)
        adapter->BroadcastMessage(NewMessage(adapter->GetObjectID(), iType, iData, iExtData));
}

void TInstanceData::Log(TLogCategory iCategory, const QString& iText)
{
    // Text logged while no system log exists is dropped, which is why Build keeps its early
    // warnings in a list.
    if (Ref<ISystemLog> log = Service<ISystemLog>())
        log->Log(iCategory, iText, {}, false);
}

void TInstanceData::DoProcessMessage(const Ref<IBaseMessage>& iMessage)
{
    // Made anew for each message. Broadcast is private, so the host gets it as a function.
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
    // TearDown moves the factory out under this lock; afterwards the result is null.
    std::lock_guard guard(fServicesLock);
    return Ref<IFactory>(fFactory.get());
}

Ref<ISystemLog> TInstanceData::GetSystemLog()
{
    return Service<ISystemLog>();
}

Ref<IMessageDispatcher> TInstanceData::GetMessageDispatcher()
{
    // Needs no lock: the pointer is set once in Build and reset only in the destructor.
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
    // A new list for each call, so a caller that changes it leaves the settings untouched.
    Ref<IStrings> names = CreateStrings();
    names->AddStringArray(fSettings.RegionNames);
    return names;
}

Ref<IStrings> TInstanceData::GetEffectiveRegionNames(bool iAll)
{
    Ref<IStrings> names = CreateStrings();
    int count = iAll ? MAX_REGION : fSettings.ActiveRegionCount;
    // Fills gaps with numbered names: with three active regions and only "North" configured, the
    // list is "North", "Region 2", "Region 3". Names beyond the count are left out.
    for (int i = 0; i < count; ++i)
        names->Add(i < fSettings.RegionNames.size() ? fSettings.RegionNames[i]
                                                    : QStringLiteral("Region %1").arg(i + 1));
    return names;
}

Ref<IPlaylistItem> TInstanceData::GetRepositoryItem(TRepositoryItem iItem)
{
    Ref<IConfiguration> config = GetConfig();
    Ref<IFactory> factory = GetFactory();
    // Both are null after TearDown, and the item is then null, as it is when no file is configured
    // for it.
    if (!config || !factory)
        return {};
    QString filename = config->ReadString(QStringLiteral("Quorvane"), QStringLiteral("Repository"),
        TEnum<TRepositoryItem>::ToKey(iItem), QString());
    if (filename.isEmpty())
        return {};
    TFileImportTasks tasks = factory->GetDefaultImportTasks();
    // The item is made with the default import tasks except the database lookup.
    tasks.Exclude(fitDatabaseLookup);
    return factory->CreatePlaylistItemFromFile(filename, tasks, {});
}

Ref<ISerialPortManager> TInstanceData::GetSerialPortManager()
{
    return Service<ISerialPortManager>();
}

Ref<IModuleList> TInstanceData::GetModules()
{
    return Ref<IModuleList>(Get(&TServiceSet::Modules));
}

Ref<IModuleList> TInstanceData::GetDisabledModules()
{
    return Ref<IModuleList>(new TModuleList);
}

Ref<IRemoteController> TInstanceData::GetRemoteController()
{
    return Service<IRemoteController>();
}

Ref<IDatabaseList> TInstanceData::GetDatabases()
{
    return Service<IDatabaseList>();
}

Ref<IFileManager> TInstanceData::GetFileManager()
{
    return Service<IFileManager>();
}

Ref<IRecycleBinPlaylist> TInstanceData::GetRecycleBin()
{
    return Service<IRecycleBinPlaylist>();
}

Ref<IStandardAttributeList> TInstanceData::GetStandardAttributes()
{
    return Service<IStandardAttributeList>();
}

Ref<IAudioDeviceList> TInstanceData::GetAudioDevices(TAudioDeviceType iDeviceType)
{
    switch (iDeviceType) {
    case adtPlayback:
        return Ref<IAudioDeviceList>(GetPlaybackDevices());
    case adtRecording:
        return Ref<IAudioDeviceList>(GetRecordDevices());
    }
    // Reached for a value that is neither playback nor recording.
    return {};
}

Ref<IPlaybackDeviceList> TInstanceData::GetPlaybackDevices()
{
    return Service<IPlaybackDeviceList>();
}

Ref<IRecordDeviceList> TInstanceData::GetRecordDevices()
{
    return Service<IRecordDeviceList>();
}

Ref<IPlaybackAudioRouting> TInstanceData::GetPlaybackRouting()
{
    return Service<IPlaybackAudioRouting>();
}

Ref<IRecordAudioRouting> TInstanceData::GetRecordRouting()
{
    return Service<IRecordAudioRouting>();
}

Ref<ILogger> TInstanceData::GetLogger()
{
    return Service<ILogger>();
}

std::shared_ptr<ISQLConnection> TInstanceData::GetAuthDatabaseConnection()
{
    // The function is optional; a null connection means that the table has none.
    if (!fServices.AuthDatabaseConnection)
        return {};
    return fServices.AuthDatabaseConnection(Ref<IInstanceData>(this));
}

Ref<IStrings> TInstanceData::GetCommandList()
{
    // Initialize holds the same mutex while the services load, so a call from another thread waits
    // until loading is done.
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
    // Only a name is made, no file. The GUID keeps names apart, and iExtension must bring its own
    // dot, as in ".tmp".
    return WithTrailingDelimiter(fSettings.TempDir) + QStringLiteral("Quorvane-")
        + CreateGUIDString() + iExtension;
}

void TInstanceData::SendNetworkMessage(const QString& iType, const Ref<IPersistentStorage>& iData)
{
    // Local observers get the message under the same type that ProcessInstanceMessage uses for
    // messages received from the network, so one handler can serve both.
    Broadcast(QStringLiteral("NETWORKMSG"), { iType, QString() }, iData);
    // Null until Initialize has found such a module, and again once TearDown has begun; the
    // message then stays local.
    if (Ref<INetworkSyncModule> sync = Get(&TServiceSet::NetworkSyncModule))
        sync->SendNetworkMessage(iType, iData);
}

void TInstanceData::Initialize()
{
    Ref<IInstanceData> self(this);
    Ref<TModuleList> modules = Get(&TServiceSet::Modules);
    // All modules are created before the first one is initialized, so a module can find the others
    // while it initializes.
    modules->CreateModules(fModuleClasses, self, [this](TModuleClass iClass) {
        Log(lcStatus, _("Loading module %1...").arg(TInstanceObject::GetClassConfig(*iClass).ID));
    });
    modules->InitializeModules();

    {
        // Held over the whole loading pass, so users of the state mutex on other threads do not
        // see half-loaded services. It is released before Activate.
        std::lock_guard guard(fState->Mutex());
        for (const Ref<IInstanceService>& service : fServices.Items())
            service->Load(self);
    }
    // Starts only after every service has loaded, so an active service can rely on the data of the
    // others.
    for (const Ref<IInstanceService>& service : fServices.Items())
        service->Activate(self);

    // Observed last, after loading and activation, so that remote commands meet services that are
    // ready.
    if (Ref<IObservable> remotes = Supports<IObservable>(GetRemoteController()))
        fMessageQueue->BeginObserve(remotes);

    Ref<INetworkSyncModule> sync
        = Supports<INetworkSyncModule>(modules->Find(INetworkSyncModule::IID, false));
    if (sync) {
        {
            std::lock_guard guard(fServicesLock);
            // The getters read the set from other threads, so even this single assignment takes
            // the lock.
            fSet.NetworkSyncModule = sync;
        }
        fMessageQueue->BeginObserve(Ref<IObservable>(sync));
    }
}

void TInstanceData::Finalize()
{
    // Keeps the instance alive to the end of the method, although the services release their
    // references to it on the way.
    Ref<IInstanceData> self(this);
    if (fFinalized)
        return;
    const std::vector<Ref<IInstanceService>>& services = fServices.Items();
    // Backwards, so a service is deactivated before the ones ahead of it, which it may depend on.
    for (auto service = services.rbegin(); service != services.rend(); ++service)
        (*service)->Deactivate(self);
    // The queue goes between the two passes: no instance command can reach a service that is being
    // freed.
    if (fMessageQueue) {
        if (Ref<IObservable> remotes = Supports<IObservable>(GetRemoteController()))
            fMessageQueue->EndObserve(remotes);
        fMessageQueue.reset();
    }
    // The objects are still in fSet here, so the getters keep working during Free; TearDown drops
    // them afterwards.
    for (auto service = services.rbegin(); service != services.rend(); ++service)
        (*service)->Free(self);
    TearDown();
}

// Reached from a failed Create, from Finalize and from the destructor. After a failed Create the
// services get no Deactivate or Free; their objects are just released.
void TInstanceData::TearDown()
{
    if (fFinalized)
        return;
    // Set before anything is released, so a call that comes back in meanwhile returns at once.
    fFinalized = true;
    fMessageQueue.reset();

    Ref<INetworkSyncModule> sync;
    Ref<TModuleList> modules;
    {
        std::lock_guard guard(fServicesLock);
        // Taken out first, so SendNetworkMessage stops using the module before it is finalized.
        std::swap(sync, fSet.NetworkSyncModule);
        // Copied, not taken out: GetModules still answers while the modules finalize.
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
        // From here on the getters return null, also to destructors that run below.
        std::swap(released, fSet);
        factory = std::move(fFactory);
    }
    // The factory lets go of the instance first, but the object itself stays until the services
    // are gone.
    if (factory)
        factory->ReleaseInstance();
    // The service table's objects backwards: the system log is among the last to go.
    while (!released.Services.empty())
        released.Services.pop_back();
    // Only now, after the last service has been popped. The explicit loop above fixes the reverse
    // order, which a vector's own clean-up does not promise.
    factory.reset();
    released.Modules = nullptr;
    released.Config = nullptr;
    released.ObserveAdapter = nullptr;
}

void TInstanceData::Startup()
{
    // Goes out through the observe adapter, so observers must be registered before this call to
    // hear it.
    Broadcast(QStringLiteral("INSTANCE_STARTUP"));
}

void TInstanceData::Shutdown()
{
    // Must come before Finalize; afterwards the adapter is gone and nothing is sent.
    Broadcast(QStringLiteral("INSTANCE_SHUTDOWN"));
}
