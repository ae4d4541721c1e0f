#pragma once

// A central instance for object-model tests: its message dispatcher only records what is
// posted, so tests can count the messages each observer handle received.

#include "core/InterfacedObject.h"
#include "core/MessageDispatcherIntf.h"
#include "core/SemiInterfacedObject.h"
#include "support/InstanceStub.h"

#include <atomic>
#include <map>
#include <mutex>
#include <vector>

class TTestDispatcher : public TSemiInterfacedObject, public IMessageDispatcher {
public:
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        return QueryInterfaceOf<IMessageDispatcher>(this, iIID, oObject);
    }

    TMessageHandle CreateQueue(TMessageProc, bool) override
    {
        std::lock_guard guard(fLock);
        TMessageHandle handle = fNext++;
        fPosted[handle];
        return handle;
    }
    void DeleteQueue(TMessageHandle iHandle) override
    {
        std::lock_guard guard(fLock);
        fPosted.erase(iHandle);
    }
    void SubscribeToMessage(TMessageHandle, const QString&) override { }
    bool PostMessage(TMessageHandle iHandle, const Ref<IBaseMessage>& iMessage) override
    {
        std::lock_guard guard(fLock);
        ++fPostAttempts[iHandle];
        auto it = fPosted.find(iHandle);
        if (it == fPosted.end())
            return false;
        it->second.push_back(iMessage);
        return true;
    }
    void PostMessageDelayed(
        TMessageHandle iHandle, std::int32_t, const Ref<IBaseMessage>& iMessage) override
    {
        PostMessage(iHandle, iMessage);
    }
    void BroadcastMessage(const Ref<IBaseMessage>& iMessage) override
    {
        std::lock_guard guard(fLock);
        fBroadcast.push_back(iMessage);
    }
    // Every broadcast is recorded, so every type has a receiver, unless a test says that
    // nobody listens.
    bool HasBroadcastReceivers(const QString&) override { return fBroadcastHeard.load(); }
    std::atomic<bool> fBroadcastHeard { true };

    std::vector<Ref<IBaseMessage>> Posted(TMessageHandle iHandle)
    {
        std::lock_guard guard(fLock);
        return fPosted[iHandle];
    }
    int PostAttempts(TMessageHandle iHandle)
    {
        std::lock_guard guard(fLock);
        return fPostAttempts[iHandle];
    }
    std::vector<Ref<IBaseMessage>> Broadcast()
    {
        std::lock_guard guard(fLock);
        return fBroadcast;
    }

private:
    std::mutex fLock;
    TMessageHandle fNext = 1;
    std::map<TMessageHandle, std::vector<Ref<IBaseMessage>>> fPosted;
    std::map<TMessageHandle, int> fPostAttempts;
    std::vector<Ref<IBaseMessage>> fBroadcast;
};

// Counted: hand a new one to a Ref at once.
using TTestInstance = TInstanceStub<TTestDispatcher, TInterfacedObject>;
