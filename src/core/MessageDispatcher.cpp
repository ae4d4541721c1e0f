/*
 * Routes messages to queues by calling each queue's stored procedure under fMutex. Direct, delayed
 * and broadcast posts all end in Deliver, which looks up the handle and reports when no queue has
 * it. Delayed posts first wait in fDelayQueue until the delay thread finds them due. Subscriptions
 * of a deleted queue stay in the table until the next broadcast of their type drops them.
 */
#include "core/MessageDispatcher.h"

#include "core/IDGenerator.h"
#include "core/TickClock.h"

#include <algorithm>

namespace {
constexpr std::int64_t kMaxDelayWaitMs = 1000;
}

TMessageDispatcher::TMessageDispatcher()
{
    fDelayThread = std::make_unique<TSimpleThread>(
        true, [this] { DelayThreadProc(); }, QStringLiteral("DelayThread"));
    // Started from the constructor body, when all members the thread uses have been constructed.
    fDelayThread->Start();
}

TMessageDispatcher::~TMessageDispatcher()
{
    // The thread ends first, so that no delayed message is delivered while the tables are being
    // cleared.
    fDelayThread.reset(); // ends the thread and waits for it
    {
        std::lock_guard guard(fMutex);
        fMessageQueues.clear();
        fCatchAllQueues.clear();
        fSubscriptions.clear();
        fReceiverCount = 0;
    }
    std::lock_guard guard(fDelayLock);
    fDelayQueue.clear(); // waiting messages are released undelivered
}

HRESULT TMessageDispatcher::QueryInterface(const TGUID& iIID, void** oObject)
{
    return QueryInterfaceOf<IMessageDispatcher>(this, iIID, oObject);
}

TMessageHandle TMessageDispatcher::CreateQueue(TMessageProc iProc, bool iCatchAll)
{
    std::lock_guard guard(fMutex);
    TMessageHandle handle;
    // Drawn, checked and inserted under one lock, so two callers cannot end up with the same
    // handle.
    do
        handle = TIDGenerator::NewMessageHandle();
    while (fMessageQueues.count(handle));
    fMessageQueues.emplace(handle, TMessageQueueInfo { std::move(iProc) });
    if (iCatchAll) {
        fCatchAllQueues.append(handle);
        ++fReceiverCount;
    }
    return handle;
}

// Deliver holds fMutex during the procedure call, so once this returns no other thread is inside
// the queue's procedure and no new call begins. TMessageQueue::Close relies on that.
void TMessageDispatcher::DeleteQueue(TMessageHandle iHandle)
{
    std::lock_guard guard(fMutex);
    if (fCatchAllQueues.removeOne(iHandle))
        --fReceiverCount;
    fMessageQueues.erase(iHandle);
    // Subscriptions and delayed entries that name the handle stay; they fail silently.
}

void TMessageDispatcher::SubscribeToMessage(TMessageHandle iHandle, const QString& iMessage)
{
    std::lock_guard guard(fMutex);
    QList<TMessageHandle>& list = fSubscriptions[iMessage];
    // A second entry would deliver each broadcast of the type twice to the queue.
    if (!list.contains(iHandle)) {
        list.append(iHandle);
        ++fReceiverCount;
    }
}

bool TMessageDispatcher::Deliver(TMessageHandle iHandle, const Ref<IBaseMessage>& iMessage)
{
    // BroadcastMessage calls this with fMutex already held, which is why the mutex is recursive.
    std::lock_guard guard(fMutex);
    auto it = fMessageQueues.find(iHandle);
    if (it == fMessageQueues.end())
        return false;
    it->second.MessageProc(iMessage);
    return true;
}

bool TMessageDispatcher::PostMessage(TMessageHandle iHandle, const Ref<IBaseMessage>& iMessage)
{
    return Deliver(iHandle, iMessage);
}

void TMessageDispatcher::PostMessageDelayed(
    TMessageHandle iHandle, std::int32_t iDelay, const Ref<IBaseMessage>& iMessage)
{
    {
        std::lock_guard guard(fDelayLock);
        const std::int64_t due = TickCount64() + iDelay;
        // multimap inserts after the entries of an equal key: posting order is kept.
        fDelayQueue.emplace(due, TDelayQueueEntry { iHandle, iMessage });
    }
    // Makes the thread work out its sleep anew; otherwise a post with a delay of 50 ms could wait
    // for up to a second.
    fDelayThread->SignalEvent();
}

void TMessageDispatcher::BroadcastMessage(const Ref<IBaseMessage>& iMessage)
{
    std::lock_guard guard(fMutex);
    const QString type = iMessage->GetMessageType();
    auto sub = fSubscriptions.find(type);
    if (sub != fSubscriptions.end()) {
        QList<TMessageHandle>& list = sub.value();
        // The index advances only after a delivery, because a removal moves the next handle into
        // the same place: when the second of three is gone, the third is tried at index 1.
        for (qsizetype i = 0; i < list.size();) {
            if (Deliver(list.at(i), iMessage))
                ++i;
            else {
                list.removeAt(i); // its queue is gone
                --fReceiverCount;
            }
        }
    }
    for (TMessageHandle handle : std::as_const(fCatchAllQueues))
        Deliver(handle, iMessage);
}

bool TMessageDispatcher::HasBroadcastReceivers(const QString& iMessageType)
{
    if (fReceiverCount.load() == 0)
        return false;
    std::lock_guard guard(fMutex);
    if (!fCatchAllQueues.isEmpty())
        return true;
    auto sub = fSubscriptions.constFind(iMessageType);
    return sub != fSubscriptions.constEnd() && !sub.value().isEmpty();
}

void TMessageDispatcher::DelayThreadProc()
{
    TSimpleThread* thread = TSimpleThread::Current();
    while (!thread->Terminated()) {
        std::int64_t timeout = kMaxDelayWaitMs;
        {
            std::lock_guard guard(fDelayLock);
            const std::int64_t now = TickCount64();
            // Everything due is handed on in this pass, in due order.
            while (!fDelayQueue.empty() && fDelayQueue.begin()->first <= now) {
                TDelayQueueEntry entry = std::move(fDelayQueue.begin()->second);
                fDelayQueue.erase(fDelayQueue.begin());
                Deliver(entry.Handle, entry.TheMessage);
            }
            // With now at 5000, a next entry due at 5300 gives a wait of 300 ms, and one due at
            // 9000 gives 1000 ms, after which the loop looks again.
            if (!fDelayQueue.empty())
                timeout = std::clamp<std::int64_t>(
                    fDelayQueue.begin()->first - now, 1, kMaxDelayWaitMs);
        }
        thread->WaitForEvent(static_cast<std::uint32_t>(timeout));
    }
}
