#include "app/InstanceServices.h"

#include "app/CommandServices.h"
#include "app/SimpleAuthManager.h"

#include "app/SystemLog.h"
#include "app/SystemLogInterfaceList.h"

#include "playlist/StandInRecycleBin.h"

#include "core/ConfigurationIntf.h"
#include "core/InstanceDataIntf.h"

#include <QDir>

namespace {

// The system log's outputs from the sections "SystemLogInterface0", "SystemLogInterface1"
// ... of category "systemlog". The list replaces its outputs; outputs of an active list
// (the playout run mode) start at once. They stop when the system log goes.
void LoadSystemLogOutputs(const Ref<IInstanceData>& iInstance)
{
    Ref<ISystemLogService> log = Supports<ISystemLogService>(iInstance->GetSystemLog());
    Ref<IConfiguration> config = iInstance->GetConfig();
    Ref<ISystemLogInterfaceList> list = log ? log->GetLogInterfaces() : nullptr;
    if (!list || !config)
        return;
    list->SetConfig(config->ReadMultiSectionValues(
        TSystemLogInterfaceList::kConfigCategory, list->GetSectionPrefix()));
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
    services.RecycleBin = [](const Ref<IInstanceData>& iInstance) -> Ref<IRecycleBinPlaylist> {
        return Ref<IRecycleBinPlaylist>(NewObject<TStandInRecycleBin>(iInstance));
    };
    // The instance's own user and token store, "auth.db" in the configuration folder.
    services.AuthDatabaseConnection = [](const Ref<IInstanceData>& iInstance) {
        return TSimpleAuthManager::CreateLocalAuthDB(
            QDir(iInstance->GetConfigFolder()).filePath(QStringLiteral("auth.db")));
    };
    // First of the configured lists; the others are chained after it.
    services.LoadConfiguredLists = &LoadSystemLogOutputs;
    InstallCommandServices(services);
    return services;
}
