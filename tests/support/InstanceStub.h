#pragma once

// A stand-in for the central instance in tests and benchmarks: TInstanceDataStub with a
// message dispatcher of the caller's choice (the real one unless a test wants a recording
// one) and the configuration, factory and system log the caller hands it (none unless
// set). TCounting says how references count: TSemiInterfacedObject (the default) for an
// instance on the stack or in a fixture that outlives its users, TInterfacedObject for one
// handed to a Ref at once and freed with its last reference.

#include "core/AsyncThread.h"
#include "core/ConfigurationIntf.h"
#include "core/FactoryIntf.h"
#include "support/InstanceDataStub.h"
#include "core/MessageDispatcher.h"
#include "core/SemiInterfacedObject.h"
#include "core/SystemLogIntf.h"

template <class TDispatcher = TMessageDispatcher, class TCounting = TSemiInterfacedObject>
class TInstanceStub : public TCounting, public TInstanceDataStub {
public:
    // Work run on threads of its own (an action list run asynchronously holds the
    // instance) ends before the instance goes.
    ~TInstanceStub() override { TAsyncThread::WaitForAll(std::chrono::seconds(20)); }
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        return QueryInterfaceOf<IInstanceData>(this, iIID, oObject);
    }
    Ref<IConfiguration> GetConfig() override { return Ref<IConfiguration>(fConfigIntf); }
    Ref<IFactory> GetFactory() override { return Ref<IFactory>(fFactoryIntf); }
    Ref<ISystemLog> GetSystemLog() override { return Ref<ISystemLog>(fSystemLogIntf); }
    Ref<IMessageDispatcher> GetMessageDispatcher() override
    {
        return Ref<IMessageDispatcher>(&fDispatcher);
    }

    // The services the instance answers with; the caller keeps them alive at least as
    // long as the instance.
    void UseConfig(IConfiguration* iConfig) { fConfigIntf = iConfig; }
    void UseFactory(IFactory* iFactory) { fFactoryIntf = iFactory; }
    void UseSystemLog(ISystemLog* iSystemLog) { fSystemLogIntf = iSystemLog; }

    TDispatcher fDispatcher;

private:
    IConfiguration* fConfigIntf = nullptr;
    IFactory* fFactoryIntf = nullptr;
    ISystemLog* fSystemLogIntf = nullptr;
};
