#include "app/InstanceServices.h"

#include "app/CommandServices.h"
#include "app/SimpleAuthManager.h"

#include "app/LogInterfaceList.h"
#include "app/Logger.h"
#include "app/SystemLog.h"
#include "app/SystemLogInterfaceList.h"
#include "app/actions/StandardActionList.h"

#include "playlist/StandInRecycleBin.h"

#include "core/ConfigurationIntf.h"
#include "core/InstanceDataIntf.h"

#include <QDir>

namespace {

// A configured list of outputs from its numbered sections of iCategory. The list replaces
// its outputs; outputs of an active list start at once.
void LoadOutputList(const Ref<IInstanceData>& iInstance, const Ref<IConfigObjectList>& iList,
    const QString& iCategory)
{
    Ref<IConfiguration> config = iInstance->GetConfig();
    if (!iList || !config)
        return;
    iList->SetConfig(config->ReadMultiSectionValues(iCategory, iList->GetSectionPrefix()));
}

// The system log's outputs (category "systemlog", active in the playout run mode; they
// stop when the system log goes) and the item logger's (category "logging", working once
// playout switches their list on).
void LoadLogOutputs(const Ref<IInstanceData>& iInstance)
{
    Ref<ISystemLogService> log = Supports<ISystemLogService>(iInstance->GetSystemLog());
    LoadOutputList(iInstance, log ? log->GetLogInterfaces() : nullptr,
        TSystemLogInterfaceList::kConfigCategory);
    Ref<ILogger> logger = iInstance->GetLogger();
    LoadOutputList(iInstance, logger ? logger->GetLogInterfaces() : nullptr,
        TLogInterfaceList::kConfigCategory);
}

} // namespace

TInstanceServices TInstanceServices::Defaults()
{
    TInstanceServices services;
    services.SystemLog
        = [](const Ref<IInstanceData>& iInstance, bool iPersistent) -> Ref<ISystemLog> {
        return Ref<ISystemLog>(
            NewObject<TSystemLog>(iInstance, iPersistent, iInstance->GetRootFolder()));
    };
    services.Logger = [](const Ref<IInstanceData>& iInstance) -> Ref<ILogger> {
        return Ref<ILogger>(NewObject<TLogger>(iInstance));
    };
    services.RecycleBin = [](const Ref<IInstanceData>& iInstance) -> Ref<IRecycleBinPlaylist> {
        return Ref<IRecycleBinPlaylist>(NewObject<TStandInRecycleBin>(iInstance));
    };
    // The instance's own user and token store, "auth.db" in the configuration folder.
    services.AuthDatabaseConnection = [](const Ref<IInstanceData>& iInstance) {
        return TSimpleAuthManager::CreateLocalAuthDB(
            QDir(iInstance->GetConfigFolder()).filePath(QStringLiteral("auth.db")));
    };
    // First of the configured lists; the others are chained after it.
    services.LoadConfiguredLists = &LoadLogOutputs;
    services.RunStandardActionList = &::RunStandardActionList;
    InstallCommandServices(services);
    return services;
}
