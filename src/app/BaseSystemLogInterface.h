#pragma once

// The common base of the system log's outputs.
//
// While active and enabled an output owns a worker of its own, named after its class
// description followed by " Worker", so a slow destination (a mail server, a network
// folder) delays neither the system log nor the other outputs. Log (called on the system
// log's worker) only enqueues; the worker drops entries whose category is not in
// Categories and hands the others to DoLog, one at a time, in the system log's order.
//
// DoLog runs on the worker without the output's lock and must not raise: each output
// catches its own failures (one that slips through is dropped, the worker goes on).
// Deactivation waits for the DoLog in progress, after the output's own update has ended,
// and discards what still waits. Concrete destructors call StopWorker first. An entry
// logged while the output is inactive or disabled is lost.

#include "app/AsyncQueue.h"
#include "app/LogInterfaceIntf.h"
#include "core/UpdateObject.h"

#include <atomic>
#include <cstdint>
#include <memory>

class TBaseSystemLogInterface : public TUpdateObject, public ISystemLogInterface {
public:
    static const TClassInfo& ClassInfo();

    explicit TBaseSystemLogInterface(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // ILogOutput
    bool GetEnabled() override;
    void SetEnabled(bool iValue) override;
    bool GetActive() override;
    void SetActive(bool iValue) override;
    QString GetCaption() override;

    // ISystemLogInterface
    TLogCategories GetCategories() override;
    void SetCategories(TLogCategories iValue) override;
    void Log(const TSystemLogEntry& iEntry) override;

    // iTemplate with every "$LEVEL" replaced by the entry's translated category caption,
    // then every "$TIME" by its time ("ddddd ttt"), then every "$MESSAGE" by its text
    // (case-sensitive; the message is inserted last, so placeholders in it stay).
    static QString FormatEntry(const QString& iTemplate, const TSystemLogEntry& iEntry);

protected:
    // A concrete output's destructor calls StopWorker first: the worker calls DoLog, which
    // must not run once the concrete part is gone.
    ~TBaseSystemLogInterface() override;
    void StopWorker();

    // Writes one entry to the destination; on the worker; must not raise.
    virtual void DoLog(const TSystemLogEntry& iEntry) = 0;
    // Called when the output starts and stops working (active and enabled, or not).
    virtual void DoActivate();
    virtual void DoDeactivate();

private:
    using TWorkerQueue = TAsyncQueue<TSystemLogEntry>;

    void ProcessEntry(const TSystemLogEntry& iEntry);
    // Starts or stops the worker to match fActive and fEnabled; inside an update. A worker
    // that stops is handed to oRetired, to be freed once the lock is released.
    void ApplyState(std::unique_ptr<TWorkerQueue>& oRetired);

    bool fEnabled = true;
    bool fActive = false;
    TLogCategories fCategories;
    // A copy of fCategories for the worker, which reads it without the lock.
    std::atomic<std::uint32_t> fCategoryBits;
    std::unique_ptr<TWorkerQueue> fWorkerQueue;
};
