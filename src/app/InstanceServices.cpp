#include "app/InstanceServices.h"

#include "app/CommandServices.h"
#include "app/DatabaseClients.h"
#include "app/InstanceService.h"
#include "app/LogInterfaceList.h"
#include "app/Logger.h"
#include "app/SimpleAuthManager.h"
#include "app/SystemLog.h"
#include "app/SystemLogInterfaceList.h"
#include "app/StandardAttributeServices.h"
#include "app/actions/StandardActionList.h"

#include "playlist/intf/PlaylistListIntf.h"

#include "audio/intf/SerialPortIntf.h"
#include "audio/intf/AudioDeviceIntf.h"
#include "audio/intf/AudioRoutingIntf.h"
#include "core/ConfigurationIntf.h"
#include "core/Exception.h"
#include "core/InstanceDataIntf.h"
#include "audio/intf/FileManagerIntf.h"

#include <QDir>

namespace {

// An output list from its own numbered sections of iCategory.
void LoadOutputList(const Ref<IInstanceData>& iInstance, const Ref<IConfigObjectList>& iList,
    const QString& iCategory)
{
    if (iList)
        LoadConfiguredList(iInstance, iList, iCategory, iList->GetSectionPrefix());
}

// The system log, persistent in the playout run mode (entries reach the daily files and
// the outputs). Its outputs come from the sections "SystemLogInterface0",
// "SystemLogInterface1" ... of category "systemlog"; the list replaces its outputs, and
// outputs of an active list start at once. They stop when the system log goes.
class TSystemLogService : public TInstanceService<ISystemLog> {
public:
    TSystemLogService()
        : TInstanceService("ISystemLog", [](const Ref<IInstanceData>& iInstance) {
            return Ref<ISystemLog>(NewObject<TSystemLog>(
                iInstance, iInstance->GetRunMode() == rmPlayout, iInstance->GetRootFolder()));
        })
    {
    }

    void Load(const Ref<IInstanceData>& iInstance) override
    {
        Ref<ISystemLogService> log = Supports<ISystemLogService>(iInstance->GetSystemLog());
        LoadOutputList(iInstance, log ? log->GetLogInterfaces() : nullptr,
            TSystemLogInterfaceList::kConfigCategory);
    }
};

// The item logger. Its outputs come from the numbered sections of category "logging";
// they work once playout switches their list on, and are switched off and cleared at the
// end.
class TLoggerService : public TInstanceService<ILogger> {
public:
    TLoggerService()
        : TInstanceService("ILogger", [](const Ref<IInstanceData>& iInstance) {
            return Ref<ILogger>(NewObject<TLogger>(iInstance));
        })
    {
    }

    void Load(const Ref<IInstanceData>& iInstance) override
    {
        LoadOutputList(iInstance, Outputs(iInstance), TLogInterfaceList::kConfigCategory);
    }
    void Deactivate(const Ref<IInstanceData>& iInstance) override
    {
        if (Ref<ILogInterfaceList> list = Outputs(iInstance))
            list->SetActive(false);
    }
    void Free(const Ref<IInstanceData>& iInstance) override
    {
        if (Ref<ILogInterfaceList> list = Outputs(iInstance))
            list->Clear();
    }

private:
    static Ref<ILogInterfaceList> Outputs(const Ref<IInstanceData>& iInstance)
    {
        Ref<ILogger> logger = iInstance->GetLogger();
        return logger ? logger->GetLogInterfaces() : nullptr;
    }
};

// A place the audio unit fills (InstallSerialPortService, InstallFileManagerService): an
// instance whose table still holds it could neither reach a port nor open a file, so its
// creation stops here with the reason.
template <class T> Ref<IInstanceService> UnitService(const char* iName, const char* iInstaller)
{
    return MakeInstanceService<T>(iName, [iName, iInstaller](const Ref<IInstanceData>&) -> Ref<T> {
        throw Exception(QStringLiteral("The central instance has no %1: its unit's service is not "
                                       "installed (%2)")
                            .arg(QLatin1String(iName), QLatin1String(iInstaller)));
    });
}

} // namespace

void LoadConfiguredList(const Ref<IInstanceData>& iInstance, const Ref<IConfigObjectList>& iList,
    const QString& iCategory, const QString& iPrefix)
{
    Ref<IConfiguration> config = iInstance->GetConfig();
    if (!iList || !config)
        return;
    iList->SetConfig(config->ReadMultiSectionValues(iCategory, iPrefix));
}

void TInstanceServices::Install(const Ref<IInstanceService>& iService)
{
    const TGUID iid = iService->GetServiceIID();
    for (Ref<IInstanceService>& item : fItems)
        if (item->GetServiceIID() == iid) {
            item = iService;
            return;
        }
    fItems.push_back(iService);
}

Ref<IInstanceService> TInstanceServices::Find(const TGUID& iIID) const
{
    for (const Ref<IInstanceService>& item : fItems)
        if (item->GetServiceIID() == iIID)
            return item;
    return {};
}

void TInstanceServices::CheckComplete(
    const std::vector<std::pair<TGUID, const char*>>& iRequired) const
{
    for (const auto& [iid, name] : iRequired)
        if (!Find(iid))
            throw Exception(QStringLiteral("The central instance's service table lacks %1")
                                .arg(QLatin1String(name)));
}

TInstanceServices TInstanceServices::Defaults()
{
    TInstanceServices services;
    services.Install(
        UnitService<ISerialPortManager>("ISerialPortManager", "InstallSerialPortService"));
    services.Install(Ref<IInstanceService>(new TSystemLogService));
    services.Install(Ref<IInstanceService>(new TLoggerService));
    InstallCommandServices(services);
    // The file manager and the items ask the database-server clients of the list.
    InstallDatabaseClientWalk();
    services.Install(UnitService<IFileManager>("IFileManager", "InstallFileManagerService"));
    // The playlist model fills it (InstallPlaylistServices).
    services.Install(MakeInstanceService<IRecycleBinPlaylist>("IRecycleBinPlaylist"));
    InstallStandardAttributeService(services);
    services.Install(MakeInstanceService<IPlaybackDeviceList>("IPlaybackDeviceList"));
    services.Install(MakeInstanceService<IRecordDeviceList>("IRecordDeviceList"));
    services.Install(MakeInstanceService<IPlaybackAudioRouting>("IPlaybackAudioRouting"));
    services.Install(MakeInstanceService<IRecordAudioRouting>("IRecordAudioRouting"));
    services.RunStandardActionList = &::RunStandardActionList;
    // The instance's own user and token store, "auth.db" in the configuration folder.
    services.AuthDatabaseConnection = [](const Ref<IInstanceData>& iInstance) {
        return TSimpleAuthManager::CreateLocalAuthDB(
            QDir(iInstance->GetConfigFolder()).filePath(QStringLiteral("auth.db")));
    };
    return services;
}
