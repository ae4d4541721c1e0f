#pragma once

// Feature modules as the rest of the system sees them (the module and the module list in
// core/ModuleListIntf.h, so that the units between the core and the application core can
// find services too), and the module services the application core declares.

#include "core/Interface.h"
#include "core/ModuleListIntf.h"

#include <QString>

#include <cstdint>

class IPersistentStorage;

// The optional module that carries network messages to the other stations.
class INetworkSyncModule : public virtual IModule {
public:
    static constexpr TGUID IID = TGUID::FromString("{03BC4A32-09A8-4CED-8151-D7E15886EE59}");

    virtual void SendNetworkMessage(const QString& iType, const Ref<IPersistentStorage>& iData) = 0;
};
