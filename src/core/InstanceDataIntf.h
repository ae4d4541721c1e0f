#pragma once

// The central instance as every program object sees it: the one object per running program
// that owns the shared services. Only the getters the object model needs are declared
// here; the instance unit adds the rest of its operations.

#include "core/ConfigurationIntf.h"
#include "core/FactoryIntf.h"
#include "core/Interface.h"
#include "core/MessageDispatcherIntf.h"
#include "core/SystemLogIntf.h"

class IInstanceData : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{6DF0D2BD-7C51-43A0-87AB-961DD969F8DE}");

    // The configuration store.
    virtual Ref<IConfiguration> GetConfig() = 0;
    // The class factory.
    virtual Ref<IFactory> GetFactory() = 0;
    // The system log.
    virtual Ref<ISystemLog> GetSystemLog() = 0;
    // The message dispatcher.
    virtual Ref<IMessageDispatcher> GetMessageDispatcher() = 0;
};
