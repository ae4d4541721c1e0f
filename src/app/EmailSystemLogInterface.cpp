/*
 * Mails log entries to one recipient through a TMailBatchQueue that exists only while the output
 * is active. DoActivate builds the queue from the current settings, DoLog puts entries in, and the
 * queue calls back with a finished subject and body, which go to SendEmail. Recipient, templates,
 * limits and clock are read at activation, so later changes do not reach a queue that is already
 * running.
 */
#include "app/EmailSystemLogInterface.h"

#include "app/MailRoutine.h"
#include "core/ClassAttributes.h"
#include "core/InstanceDataIntf.h"
#include "core/PersistentAttributes.h"
#include "core/UpdateScope.h"

namespace {

// Serves both as the constructor's initial body and as the default of the stored field; the two
// must agree for an untouched body to count as the default.
const QString kDefaultBody = QStringLiteral("$LEVEL $TIME $MESSAGE");

} // namespace

const TClassInfo& TEmailSystemLogInterface::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TEmailSystemLogInterface, TBaseSystemLogInterface>(
            "TEmailSystemLogInterface",
            Attributes(ClassIDAttribute("Email"), ClassDescriptionAttribute("E-Mail"),
                PersistentFields(Field(&TEmailSystemLogInterface::fRecipient,
                                     PersistentStringAttribute("Recipient", "")),
                    Field(&TEmailSystemLogInterface::fSubject,
                        PersistentStringAttribute("Subject", "")),
                    Field(&TEmailSystemLogInterface::fBody,
                        PersistentStringAttribute("Body", kDefaultBody)))));
    return sInfo;
}

TEmailSystemLogInterface::TEmailSystemLogInterface(const Ref<IInstanceData>& iInstance)
    : TBaseSystemLogInterface(iInstance)
    , fBody(kDefaultBody)
{
}

TEmailSystemLogInterface::~TEmailSystemLogInterface()
{
    // The worker feeds the queue through DoLog, so it has to end before the queue goes and while
    // this class's part of the object still exists.
    StopWorker();
    fBatchQueue.reset();
}

HRESULT TEmailSystemLogInterface::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IEmailSystemLogInterface>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseSystemLogInterface::QueryInterface(iIID, oObject);
}

void TEmailSystemLogInterface::SetThrottle(
    const TMailBatchQueue::TLimits& iLimits, TMailBatchQueue::TClock iClock)
{
    TUpdateScope update(this);
    fLimits = iLimits;
    fClock = std::move(iClock);
    update.End();
}

void TEmailSystemLogInterface::WakeSender()
{
    TReadScope read(this);
    if (fBatchQueue)
        fBatchQueue->Wake();
}

std::size_t TEmailSystemLogInterface::PendingMailEntries()
{
    TReadScope read(this);
    return fBatchQueue ? fBatchQueue->PendingCount() : 0;
}

std::size_t TEmailSystemLogInterface::DroppedMailEntries()
{
    TReadScope read(this);
    // The count belongs to the queue, so it starts afresh with each activation and reads 0 while
    // there is no queue.
    return fBatchQueue ? fBatchQueue->DroppedCount() : 0;
}

void TEmailSystemLogInterface::DoActivate()
{
    // The sender exists before the worker that feeds it.
    // Not a counted reference: the instance outlives its outputs, and the queue goes at
    // deactivation.
    IInstanceData* instance = fInstance.get();
    // Copied so that the callback, which the queue runs later, does not read fRecipient while a
    // setter may be changing it.
    const QString recipient = fRecipient;
    fBatchQueue = std::make_unique<TMailBatchQueue>(
        GetObjectClassDescription() + QStringLiteral(" Sender"),
        TMailBatchQueue::TTemplates { fSubject, fBody }, fLimits,
        [instance, recipient](const QString& iSubject, const QString& iBody) {
            SendEmail(Ref<IInstanceData>(instance), recipient, iSubject, iBody);
        },
        fClock);
    TBaseSystemLogInterface::DoActivate();
}

void TEmailSystemLogInterface::DoDeactivate()
{
    // The reverse of the order in DoActivate: the feeding side ends first, so that DoLog does not
    // meet a queue being destroyed.
    TBaseSystemLogInterface::DoDeactivate();
    // Waits for the mail in progress; what still waits is discarded.
    fBatchQueue.reset();
}

void TEmailSystemLogInterface::DoLog(const TSystemLogEntry& iEntry)
{
    // Only queues the entry, so a slow mail server does not hold up the log worker; without a
    // queue the entry is ignored.
    if (fBatchQueue)
        fBatchQueue->Add(iEntry);
}
