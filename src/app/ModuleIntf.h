#pragma once

// Feature modules as the rest of the system sees them (the module and the module list in
// core/ModuleListIntf.h, so that the units between the core and the application core can
// find services too), and the module services the application core declares.

#include "core/Interface.h"
#include "core/ModuleListIntf.h"

#include <QString>

#include <cstdint>

class IPersistentStorage;

// A module that serves the others without a place of its own to show (the database
// client's); it adds nothing to IModule.
class IHiddenModule : public virtual IModule {
public:
    static constexpr TGUID IID = TGUID::FromString("{42D1AEF1-5FC7-1B10-1230-1EEAB00C623C}");
};

// The optional module that carries network messages to the other stations.
class INetworkSyncModule : public virtual IModule {
public:
    static constexpr TGUID IID = TGUID::FromString("{03BC4A32-09A8-4CED-8151-D7E15886EE59}");

    virtual void SendNetworkMessage(const QString& iType, const Ref<IPersistentStorage>& iData) = 0;
};
