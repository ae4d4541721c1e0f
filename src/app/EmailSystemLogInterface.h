#pragma once

// The system log's e-mail output ("Email"): entries that pass its categories are mailed
// through the instance's mail routine (app/MailRoutine.h) to "Recipient" (the configured
// default recipient when empty), with "Subject" and "Body" made from each entry by the
// line template ($LEVEL, $TIME, $MESSAGE; "$LEVEL $TIME $MESSAGE" by default). So that a
// storm of entries does not become a storm of mails, the entries are batched and the
// mails throttled by a TMailBatchQueue (app/MailBatchQueue.h): the first entry goes out at
// once, later ones at most one mail a minute, at most 100 entries waiting. A mail that
// cannot be sent is lost; the output goes on.
//
// Threads: the batch queue is made at activation with the settings of that moment (a new
// configuration restarts the output) before the worker starts, and freed at deactivation
// after the worker has ended; the worker only adds entries to it, its own thread sends.

#include "app/BaseSystemLogInterface.h"
#include "app/MailBatchQueue.h"

#include <QString>

#include <memory>

class TEmailSystemLogInterface : public TBaseSystemLogInterface,
                                 public virtual IEmailSystemLogInterface {
public:
    static const TClassInfo& ClassInfo();

    explicit TEmailSystemLogInterface(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // The throttle and the clock it runs on; they apply from the next activation.
    void SetThrottle(const TMailBatchQueue::TLimits& iLimits, TMailBatchQueue::TClock iClock = {});
    // Has the sender look at its clock again; nothing while inactive.
    void WakeSender();
    // Entries waiting for their mail, and those dropped since the last mail; 0 while
    // inactive.
    std::size_t PendingMailEntries();
    std::size_t DroppedMailEntries();

protected:
    ~TEmailSystemLogInterface() override;

    void DoLog(const TSystemLogEntry& iEntry) override;
    void DoActivate() override;
    void DoDeactivate() override;

private:
    QString fRecipient;
    QString fSubject;
    QString fBody;
    TMailBatchQueue::TLimits fLimits;
    TMailBatchQueue::TClock fClock;
    std::unique_ptr<TMailBatchQueue> fBatchQueue;
};
