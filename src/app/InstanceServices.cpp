#include "app/InstanceServices.h"

#include "app/CommandServices.h"
#include "app/InstanceService.h"
#include "app/SystemLog.h"
#include "app/SystemLogInterfaceList.h"

#include "playlist/StandInRecycleBin.h"

#include "core/AudioDeviceIntf.h"
#include "core/AudioRoutingIntf.h"
#include "core/ConfigurationIntf.h"
#include "core/Exception.h"
#include "core/InstanceDataIntf.h"

namespace {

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
        Ref<IConfiguration> config = iInstance->GetConfig();
        Ref<ISystemLogInterfaceList> list = log ? log->GetLogInterfaces() : nullptr;
        if (!list || !config)
            return;
        list->SetConfig(config->ReadMultiSectionValues(
            TSystemLogInterfaceList::kConfigCategory, list->GetSectionPrefix()));
    }
};

} // namespace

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
    services.Install(MakeInstanceService<ISerialPortManager>("ISerialPortManager"));
    services.Install(Ref<IInstanceService>(new TSystemLogService));
    services.Install(MakeInstanceService<ILogger>("ILogger"));
    InstallCommandServices(services);
    services.Install(MakeInstanceService<IFileManager>("IFileManager"));
    services.Install(MakeInstanceService<IRecycleBinPlaylist>(
        "IRecycleBinPlaylist", [](const Ref<IInstanceData>& iInstance) {
            return Ref<IRecycleBinPlaylist>(NewObject<TStandInRecycleBin>(iInstance));
        }));
    services.Install(MakeInstanceService<IStandardAttributeList>("IStandardAttributeList"));
    services.Install(MakeInstanceService<IPlaybackDeviceList>("IPlaybackDeviceList"));
    services.Install(MakeInstanceService<IRecordDeviceList>("IRecordDeviceList"));
    services.Install(MakeInstanceService<IPlaybackAudioRouting>("IPlaybackAudioRouting"));
    services.Install(MakeInstanceService<IRecordAudioRouting>("IRecordAudioRouting"));
    return services;
}
