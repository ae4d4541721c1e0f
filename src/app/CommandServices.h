#pragma once

// How the central instance gets its command entry and its configured databases:
// - InstallCommandServices installs the remote controller and the database list, in this
//   order, into the instance's service table: loaded from the configuration
//   ("remote"/"Remote0"..., "database"/"Database0"...) at initialization, switched
//   inactive and cleared at finalization (databases first, then the remotes). The
//   instance owns both and releases them at its end; both are made with iOwnsObjects
//   false, as passive owners of nothing but their references.
// - TInstanceCommandHost lets the instance's message handler run the instance's own
//   commands (app/InstanceCommands.h) against the instance.

#include "app/InstanceCommands.h"
#include "app/InstanceServices.h"

#include <functional>

class IInstanceData;

void InstallCommandServices(TInstanceServices& ioServices);

// What FREEZETIMEOUT does besides setting the crash reporter's time-out: start-up, which
// owns the running freeze watchdog, hands its time-out setter here. Any thread.
void SetFreezeTimeoutHandler(std::function<void(std::int32_t iMilliseconds)> iHandler);

class TInstanceCommandHost : public IInstanceCommandHost {
public:
    using TBroadcast = std::function<void(const QString& iType, const QVariantList& iData)>;

    TInstanceCommandHost(IInstanceData& iInstance, TBroadcast iBroadcast);

    bool GetOnAir() override;
    void SetOnAir(bool iValue) override;
    Ref<ISystemLog> GetSystemLog() override;
    QString GetConfigFolder() override;
    // A new action list from the factory, loaded from the file.
    Ref<IActionList> LoadActionList(const QString& iFileName) override;
    // The crash reporter's time-out and, through the handler, the running watchdog's.
    void SetFreezeTimeout(std::int32_t iMilliseconds) override;
    void BroadcastInstanceMessage(const QString& iType, const QVariantList& iData) override;

private:
    IInstanceData& fInstance;
    TBroadcast fBroadcast;
};
