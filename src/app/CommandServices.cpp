/*
 * Puts the remote controller and the database list into the instance's service table and carries
 * out instance-level commands for the message handler. Both lists share one service template,
 * which differs only in the getter, the category and the section prefix it is given. The command
 * host mostly forwards to the instance it refers to, so that instance must outlive it. The freeze
 * time-out also passes through a process-wide handler, guarded by its own mutex.
 */
#include "app/CommandServices.h"

#include "app/DatabaseList.h"
#include "app/InstanceService.h"
#include "app/RemoteController.h"
#include "app/actions/ActionsIntf.h"
#include "core/FactoryIntf.h"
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

// A configured list of the instance (remotes, databases): made as a passive owner of
// nothing but its references, loaded from its numbered sections, switched inactive and
// cleared at the end.
template <class T, class TList> class TConfiguredListService : public TInstanceService<T> {
public:
    // The getter is a member pointer, so the service keeps no reference to the list: each later
    // step asks the instance it is given for its current one. The base class receives the function
    // that makes the list.
    TConfiguredListService(const char* iName, Ref<T> (IInstanceData::*iGetter)(),
        const QString& iCategory, const QString& iPrefix)
        : TInstanceService<T>(iName,
            [](const Ref<IInstanceData>& iInstance) {
                return Ref<T>(NewObject<TList>(iInstance, false));
            })
        , fGetter(iGetter)
        , fCategory(iCategory)
        , fPrefix(iPrefix)
    {
    }

    void Load(const Ref<IInstanceData>& iInstance) override
    {
        LoadConfiguredList(iInstance, ((*iInstance).*fGetter)(), fCategory, fPrefix);
    }
    void Deactivate(const Ref<IInstanceData>& iInstance) override
    {
        // The getter may return null, in which case there is nothing to switch off; Free makes the
        // same check.
        if (Ref<T> list = ((*iInstance).*fGetter)())
            list->SetActive(false);
    }
    void Free(const Ref<IInstanceData>& iInstance) override
    {
        if (Ref<T> list = ((*iInstance).*fGetter)())
            list->Clear();
    }

private:
    Ref<T> (IInstanceData::*fGetter)();
    QString fCategory;
    QString fPrefix;
};

} // namespace

// Replaces the handler set before; an empty function turns the extra step off.
void SetFreezeTimeoutHandler(std::function<void(std::int32_t iMilliseconds)> iHandler)
{
    std::lock_guard guard(gFreezeTimeoutLock);
    gFreezeTimeoutHandler = std::move(iHandler);
}

void InstallCommandServices(TInstanceServices& ioServices)
{
    // Loaded in this order, switched inactive and cleared in the reverse one.
    ioServices.Install(Ref<IInstanceService>(
        new TConfiguredListService<IRemoteController, TRemoteController>("IRemoteController",
            &IInstanceData::GetRemoteController, kRemoteCategory, kRemotePrefix)));
    ioServices.Install(
        Ref<IInstanceService>(new TConfiguredListService<IDatabaseList, TDatabaseList>(
            "IDatabaseList", &IInstanceData::GetDatabases, kDatabaseCategory, kDatabasePrefix)));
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
    // The list is loaded through its ISerializableList side and returned through IActionList. A
    // failed load raises out of this method, so the caller never receives a list that was only
    // partly read.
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
    // The present configuration is read and only its time-out changed, because Configure takes a
    // whole configuration and the other settings have to survive.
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
    // Without a broadcast function the message is dropped silently.
    if (fBroadcast)
        fBroadcast(iType, iData);
}
