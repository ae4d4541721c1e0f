#include "app/CommandServices.h"

#include "app/DatabaseList.h"
#include "app/RemoteController.h"
#include "app/actions/ActionsIntf.h"
#include "core/InstanceDataIntf.h"
#include "platform/crash/CrashReporter.h"

#include <chrono>
#include <mutex>

namespace {

const QString kRemoteCategory = QStringLiteral("remote");
const QString kRemotePrefix = QStringLiteral("Remote");
const QString kDatabaseCategory = QStringLiteral("database");
const QString kDatabasePrefix = QStringLiteral("Database");

std::mutex gFreezeTimeoutLock;
std::function<void(std::int32_t)> gFreezeTimeoutHandler;

void LoadList(const Ref<IInstanceData>& iInstance, const Ref<IConfigObjectList>& iList,
    const QString& iCategory, const QString& iPrefix)
{
    Ref<IConfiguration> config = iInstance->GetConfig();
    if (!iList || !config)
        return;
    iList->SetConfig(config->ReadMultiSectionValues(iCategory, iPrefix));
}

} // namespace

void SetFreezeTimeoutHandler(std::function<void(std::int32_t iMilliseconds)> iHandler)
{
    std::lock_guard guard(gFreezeTimeoutLock);
    gFreezeTimeoutHandler = std::move(iHandler);
}

void InstallCommandServices(TInstanceServices& ioServices)
{
    ioServices.RemoteController
        = [](const Ref<IInstanceData>& iInstance) -> Ref<IRemoteController> {
        return Ref<IRemoteController>(NewObject<TRemoteController>(iInstance, false));
    };
    ioServices.Databases = [](const Ref<IInstanceData>& iInstance) -> Ref<IDatabaseList> {
        return Ref<IDatabaseList>(NewObject<TDatabaseList>(iInstance, false));
    };

    auto chain = [](TInstanceServices::THook iFirst, TInstanceServices::THook iSecond) {
        return [iFirst, iSecond](const Ref<IInstanceData>& iInstance) {
            if (iFirst)
                iFirst(iInstance);
            iSecond(iInstance);
        };
    };
    ioServices.LoadConfiguredLists
        = chain(ioServices.LoadConfiguredLists, [](const Ref<IInstanceData>& iInstance) {
              LoadList(iInstance, iInstance->GetRemoteController(), kRemoteCategory, kRemotePrefix);
              LoadList(iInstance, iInstance->GetDatabases(), kDatabaseCategory, kDatabasePrefix);
          });
    // The databases, then the remotes; whatever else the seam switches off comes after.
    TInstanceServices::THook deactivateOthers = ioServices.DeactivateConfiguredLists;
    ioServices.DeactivateConfiguredLists = [deactivateOthers](const Ref<IInstanceData>& iInstance) {
        if (Ref<IDatabaseList> databases = iInstance->GetDatabases())
            databases->SetActive(false);
        if (Ref<IRemoteController> remotes = iInstance->GetRemoteController())
            remotes->SetActive(false);
        if (deactivateOthers)
            deactivateOthers(iInstance);
    };
    ioServices.ClearConfiguredLists
        = chain(ioServices.ClearConfiguredLists, [](const Ref<IInstanceData>& iInstance) {
              if (Ref<IDatabaseList> databases = iInstance->GetDatabases())
                  databases->Clear();
              if (Ref<IRemoteController> remotes = iInstance->GetRemoteController())
                  remotes->Clear();
          });
}

TInstanceCommandHost::TInstanceCommandHost(IInstanceData& iInstance, TBroadcast iBroadcast)
    : fInstance(iInstance)
    , fBroadcast(std::move(iBroadcast))
{
}

bool TInstanceCommandHost::GetOnAir()
{
    return fInstance.GetOnAir();
}

void TInstanceCommandHost::SetOnAir(bool iValue)
{
    fInstance.SetOnAir(iValue);
}

Ref<ISystemLog> TInstanceCommandHost::GetSystemLog()
{
    return fInstance.GetSystemLog();
}

QString TInstanceCommandHost::GetConfigFolder()
{
    return fInstance.GetConfigFolder();
}

Ref<IActionList> TInstanceCommandHost::LoadActionList(const QString& iFileName)
{
    Ref<IFactory> factory = fInstance.GetFactory();
    Ref<IActionList> list = factory ? factory->CreateActionList() : Ref<IActionList>();
    Ref<ISerializableList> stored = Supports<ISerializableList>(list);
    if (!stored)
        throw Exception(
            QStringLiteral("Cannot run action list %1: no action list class is registered")
                .arg(iFileName));
    stored->LoadFromFile(iFileName);
    return list;
}

void TInstanceCommandHost::SetFreezeTimeout(std::int32_t iMilliseconds)
{
    const std::chrono::milliseconds timeout(iMilliseconds);
    TCrashReportConfig config = TCrashReporter::Config();
    config.FreezeTimeout = timeout;
    TCrashReporter::Configure(config);
    std::function<void(std::int32_t)> handler;
    {
        std::lock_guard guard(gFreezeTimeoutLock);
        handler = gFreezeTimeoutHandler;
    }
    if (handler)
        handler(iMilliseconds);
}

void TInstanceCommandHost::BroadcastInstanceMessage(const QString& iType, const QVariantList& iData)
{
    if (fBroadcast)
        fBroadcast(iType, iData);
}
