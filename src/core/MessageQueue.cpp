/*
 * Holds the messages of one receiver between the posting threads and the thread that handles them.
 * The dispatcher calls Enqueue, which appends under fQueueMutex and then calls Notify; ProcessOne
 * takes one message off and runs the handlers without that lock. Open has to come before observing
 * or subscribing, since both pass on the handle it obtains. Close ends the intake, and the shared
 * flag fAlive tells a ProcessOne still on the stack that the queue has gone.
 */
#include "core/MessageQueue.h"

#include "core/BugReport.h"
#include "core/QuorvaneTypes.h"
#include "core/SystemLogIntf.h"
#include "core/InstanceDataIntf.h"

#include <QDebug>

#include <exception>

TMessageQueue::TMessageQueue(
    const Ref<IInstanceData>& iInstance, const QString& iOwnerClassName, bool iCatchAll)
    : fInstance(iInstance)
    , fOwnerClassName(iOwnerClassName)
    , fAlive(std::make_shared<std::atomic<bool>>(true))
    , fCatchAll(iCatchAll)
{
    // Without an instance there is no dispatcher, and Open and SubscribeToMessage then do nothing.
    if (fInstance)
        fDispatcher = fInstance->GetMessageDispatcher();
}

TMessageQueue::~TMessageQueue()
{
    Close(); // derived classes have closed already; this only covers a failed construction
}

void TMessageQueue::Open()
{
    if (fOpen || !fDispatcher)
        return;
    // The procedure captures a bare pointer to this queue, so Close must delete the registration
    // before the object goes.
    fHandle = fDispatcher->CreateQueue(
        [this](const Ref<IBaseMessage>& iMessage) { Enqueue(iMessage); }, fCatchAll);
    fOpen = true;
}

void TMessageQueue::Close()
{
    if (fClosed)
        return;
    fClosed = true;
    // Set before the handle is deleted, so that Enqueue drops messages arriving meanwhile and
    // ProcessOne starts no further one.
    fDeleting.store(true, std::memory_order_release);
    if (fOpen)
        fDispatcher->DeleteQueue(fHandle); // no Enqueue runs or starts after this
    Shutdown();
    fAlive->store(false, std::memory_order_release);
    // Declared outside the locked block, so the messages are released after fQueueMutex is free; a
    // release that runs other code cannot then block on it.
    std::deque<Ref<IBaseMessage>> waiting;
    {
        std::lock_guard guard(fQueueMutex);
        waiting.swap(fQueue);
    }
    // the waiting messages are released here, without any handler
}

void TMessageQueue::BeginObserve(const Ref<IObservable>& iObject)
{
    if (iObject)
        iObject->AddObserver(fHandle);
}

void TMessageQueue::EndObserve(const Ref<IObservable>& iObject)
{
    if (iObject)
        iObject->RemoveObserver(fHandle);
}

void TMessageQueue::SubscribeToMessage(const QString& iMessage)
{
    if (fDispatcher)
        fDispatcher->SubscribeToMessage(fHandle, iMessage);
}

void TMessageQueue::Enqueue(const Ref<IBaseMessage>& iMessage)
{
    if (IsDeleting())
        return;
    {
        std::lock_guard guard(fQueueMutex);
        fQueue.push_back(iMessage);
    }
    // Called after the lock is dropped, so a woken thread can take the message at once.
    Notify();
}

std::int32_t TMessageQueue::Count()
{
    std::lock_guard guard(fQueueMutex);
    return static_cast<std::int32_t>(fQueue.size());
}

bool TMessageQueue::IsIdle()
{
    std::lock_guard guard(fQueueMutex);
    // An empty queue is not yet idle while a handler still works on the message taken from it;
    // fServing covers that time.
    return fQueue.empty() && fServing == 0;
}

// Handles at most one message. The result tells the caller whether it may go on using the queue:
// false when nothing was waiting, or when the queue is closing or was freed by a handler.
bool TMessageQueue::ProcessOne(bool iHandleExceptions)
{
    if (IsDeleting())
        return false;
    Ref<IBaseMessage> message;
    std::int32_t remaining = 0;
    bool isLast = false;
    // Copies: a handler that frees the queue must not free the handler that is running.
    TMessageEvent onMessage;
    TMessageExEvent onMessageEx;
    {
        std::lock_guard guard(fQueueMutex);
        if (fQueue.empty())
            return false;
        onMessage = fOnMessage;
        onMessageEx = fOnMessageEx;
        message = std::move(fQueue.front());
        fQueue.pop_front();
        // Raised under the same lock as the removal, so IsIdle cannot see an empty queue before
        // the message counts as being served.
        ++fServing;
        remaining = static_cast<std::int32_t>(fQueue.size());
        // isLast marks the end of a batch: the queue has run empty or fStarveProtection messages
        // have been handled in a row. With a limit of 3 and five messages waiting, the third and
        // the fifth are marked, provided no more arrive.
        if (remaining == 0) {
            isLast = true;
            fBatchCount = 0;
        } else if (++fBatchCount >= fStarveProtection) {
            isLast = true;
            fBatchCount = 0;
        }
    }
    // This copy keeps the flag itself in existence when a handler frees the queue; members may be
    // touched after a handler only while it reads true.
    const std::shared_ptr<std::atomic<bool>> alive = fAlive;
    try {
        if (onMessage)
            onMessage(message);
        if (alive->load(std::memory_order_acquire) && onMessageEx)
            onMessageEx(message, remaining, isLast);
    } catch (const EMessage& e) {
        if (alive->load(std::memory_order_acquire))
            ReportException(message, e.Message(), true, iHandleExceptions);
    } catch (const Exception& e) {
        if (alive->load(std::memory_order_acquire))
            ReportException(message, e.Message(), false, iHandleExceptions);
    } catch (const std::exception& e) {
        if (alive->load(std::memory_order_acquire))
            ReportException(message, QString::fromLocal8Bit(e.what()), false, iHandleExceptions);
    } catch (...) {
        if (alive->load(std::memory_order_acquire))
            ReportException(message, QStringLiteral("unknown exception"), false, iHandleExceptions);
    }
    if (!alive->load(std::memory_order_acquire))
        return false; // a handler freed the queue
    {
        std::lock_guard guard(fQueueMutex);
        // Reached after an exception as well, since every catch above falls through to here;
        // otherwise IsIdle would stay false.
        --fServing;
    }
    return !IsDeleting();
}

void TMessageQueue::ReportException(const Ref<IBaseMessage>& iMessage, const QString& iText,
    bool iIsMessage, bool iHandleExceptions)
{
    try {
        QString info;
        try {
            // Describing the message can itself raise; the original error is then still reported,
            // with a question mark for the message.
            info = iMessage->GetInfo();
        } catch (...) {
            info = QStringLiteral("?");
        }
        // When the caller does not want exceptions handled, they go to the debug output alone,
        // without a system log entry or bug report. An EMessage is logged either way.
        if (!iIsMessage && !iHandleExceptions) {
            qDebug().noquote()
                << QStringLiteral("%1: Exception in %2: %3").arg(QueueClassName(), info, iText);
            return;
        }
        const QString text = iIsMessage
            ? iText
            : QStringLiteral("Exception in passing %1 to %2: %3").arg(info, fOwnerClassName, iText);
        Ref<ISystemLog> log = fInstance ? fInstance->GetSystemLog() : Ref<ISystemLog>();
        if (log)
            log->Log(lcError, text, {}, false);
        else
            qWarning().noquote() << text;
        // A message for the user (EMessage) is no fault of the program: no bug report.
        if (!iIsMessage)
            ::SaveBugReport(fInstance, false, text);
    } catch (...) {
        // reporting must never take the queue down
    }
}
