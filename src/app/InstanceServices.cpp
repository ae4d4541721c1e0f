#include "app/InstanceServices.h"

#include "app/StandInSystemLog.h"

#include "playlist/StandInPlaylist.h"

TInstanceServices TInstanceServices::Defaults()
{
    TInstanceServices services;
    services.SystemLog = [](const Ref<IInstanceData>&, bool) -> Ref<ISystemLog> {
        return Ref<ISystemLog>(new TStandInSystemLog);
    };
    services.RecycleBin = [](const Ref<IInstanceData>& iInstance) -> Ref<IRecycleBinPlaylist> {
        return Ref<IRecycleBinPlaylist>(NewObject<TStandInPlaylist>(iInstance));
    };
    return services;
}
