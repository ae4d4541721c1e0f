#include "app/InstanceServices.h"

#include "app/CommandServices.h"

#include "app/SystemLog.h"

#include "playlist/StandInPlaylist.h"

#include "core/InstanceDataIntf.h"

TInstanceServices TInstanceServices::Defaults()
{
    TInstanceServices services;
    services.SystemLog
        = [](const Ref<IInstanceData>& iInstance, bool iPersistent) -> Ref<ISystemLog> {
        return Ref<ISystemLog>(
            NewObject<TSystemLog>(iInstance, iPersistent, iInstance->GetRootFolder()));
    };
    services.RecycleBin = [](const Ref<IInstanceData>& iInstance) -> Ref<IRecycleBinPlaylist> {
        return Ref<IRecycleBinPlaylist>(NewObject<TStandInPlaylist>(iInstance));
    };
    InstallCommandServices(services);
    return services;
}
