#pragma once

// The common base of the system log's outputs: a configuration object with the settings
// "Enabled" (on by default) and "Categories" ("All" by default), kept in the system log's
// output list and created there by its "Type".
//
// While active and enabled an output owns a worker of its own, named after its class
// description followed by " Worker", so a slow destination (a mail server, a network
// folder) delays neither the system log nor the other outputs. Log (called on the system
// log's worker) only enqueues; the worker drops entries whose category is not in
// Categories and hands the others to DoLog, one at a time, in the system log's order. An
// entry logged while the output is inactive or disabled is lost. A new configuration
// given to a working output restarts it, so a changed destination applies to the next
// entry.
//
// DoLog runs on the worker without the output's lock and must not raise: each output
// catches its own failures (one that slips through is dropped, the worker goes on). It
// must not take the output's lock either: deactivation runs under that lock (which is the
// system log's, shared through the list) and waits for the DoLog in progress; what DoLog
// needs of the settings is copied for it when they change (as Categories is here).
// Deactivation discards what still waits. Concrete destructors call StopWorker first.

#include "core/AsyncQueue.h"
#include "app/LogInterfaceIntf.h"
#include "core/ConfigObject.h"

#include <atomic>
#include <cstdint>
#include <memory>

class TBaseSystemLogInterface : public TConfigObject, public virtual ISystemLogInterface {
public:
    static const TClassInfo& ClassInfo();

    explicit TBaseSystemLogInterface(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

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

    // The worker starts with the output's work and ends with it; descendants that
    // override these call the inherited step first.
    void DoActivate() override;
    void DoDeactivate() override;
    // Refreshes the worker's copy of Categories before the inherited step.
    void IncUpdateState() override;

private:
    using TWorkerQueue = TAsyncQueue<TSystemLogEntry>;

    void ProcessEntry(const TSystemLogEntry& iEntry);

    TLogCategories fCategories;
    // A copy of fCategories for the worker, which reads it without the lock.
    std::atomic<std::uint32_t> fCategoryBits;
    std::unique_ptr<TWorkerQueue> fWorkerQueue;
};
