#pragma once

// A stand-in for the central instance for message tests: a real message dispatcher and a
// system log that keeps its entries in memory.

#include "core/SystemLogIntf.h"
#include "support/InstanceStub.h"

#include <QStringList>

#include <condition_variable>
#include <mutex>

namespace messagingtest {

class TMemorySystemLog : public ISystemLog {
public:
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        return QueryInterfaceOf<ISystemLog>(this, iIID, oObject);
    }
    std::int32_t _AddRef() override { return 0; }
    std::int32_t _Release() override { return 0; }

    void Log(TLogCategory iCategory, const QString& iMessage, const Ref<IInterface>&, bool) override
    {
        std::lock_guard guard(fLock);
        fEntries.append(QStringLiteral("%1 %2").arg(int(iCategory)).arg(iMessage));
    }
    QStringList Entries()
    {
        std::lock_guard guard(fLock);
        return fEntries;
    }

private:
    std::mutex fLock;
    QStringList fEntries;
};

class TTestInstance : public TInstanceStub<> {
public:
    TTestInstance() { UseSystemLog(&fLog); }

    TMemorySystemLog fLog;
};

// A gate that a handler waits at until the test opens it (bounded, so nothing hangs).
class TGate {
public:
    void Open()
    {
        {
            std::lock_guard guard(fLock);
            fOpen = true;
        }
        fCondition.notify_all();
    }
    bool Wait()
    {
        std::unique_lock lock(fLock);
        {
            fEntered = true;
        }
        fCondition.notify_all();
        return fCondition.wait_for(lock, std::chrono::seconds(10), [this] { return fOpen; });
    }
    bool WaitEntered()
    {
        std::unique_lock lock(fLock);
        return fCondition.wait_for(lock, std::chrono::seconds(10), [this] { return fEntered; });
    }

private:
    std::mutex fLock;
    std::condition_variable fCondition;
    bool fOpen = false;
    bool fEntered = false;
};

} // namespace messagingtest
