#pragma once

// The message dispatcher: the table of message queues of one central instance and the
// routes by which messages reach them.
//
// The central instance creates it and frees it at its end. Every operation may be called
// from any thread. fMutex guards the queue table, the catch-all list and the
// subscriptions and is held while a queue's enqueue procedure runs; that procedure only
// appends and wakes the queue's thread, so no handler ever runs on the posting thread.
// Delayed messages wait in fDelayQueue, ordered by due time, under their own mutex; the
// thread "DelayThread" hands on everything that is due, then sleeps until the next due
// time (at most a second) or until a new delayed post wakes it.
// Lock order: delay queue mutex (delay thread only), then fMutex, then a queue's lock.

#include "core/MessageDispatcherIntf.h"
#include "core/SemiInterfacedObject.h"
#include "core/SimpleThread.h"

#include <QHash>
#include <QList>
#include <QString>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>

class TMessageDispatcher : public TSemiInterfacedObject, public IMessageDispatcher {
public:
    TMessageDispatcher();
    virtual ~TMessageDispatcher();
    TMessageDispatcher(const TMessageDispatcher&) = delete;
    TMessageDispatcher& operator=(const TMessageDispatcher&) = delete;

    // Owned and freed explicitly; references do not count.
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // IMessageDispatcher
    TMessageHandle CreateQueue(TMessageProc iProc, bool iCatchAll) override;
    void DeleteQueue(TMessageHandle iHandle) override;
    void SubscribeToMessage(TMessageHandle iHandle, const QString& iMessage) override;
    bool PostMessage(TMessageHandle iHandle, const Ref<IBaseMessage>& iMessage) override;
    void PostMessageDelayed(
        TMessageHandle iHandle, std::int32_t iDelay, const Ref<IBaseMessage>& iMessage) override;
    void BroadcastMessage(const Ref<IBaseMessage>& iMessage) override;
    bool HasBroadcastReceivers(const QString& iMessageType) override;

private:
    struct TMessageQueueInfo {
        TMessageProc MessageProc;
    };
    struct TDelayQueueEntry {
        TMessageHandle Handle;
        Ref<IBaseMessage> TheMessage;
    };

    // Under fMutex: hands the message to the queue; false when no queue has the handle.
    bool Deliver(TMessageHandle iHandle, const Ref<IBaseMessage>& iMessage);
    void DelayThreadProc();

    std::recursive_mutex fMutex;
    std::unordered_map<TMessageHandle, TMessageQueueInfo> fMessageQueues;
    QList<TMessageHandle> fCatchAllQueues;
    QHash<QString, QList<TMessageHandle>> fSubscriptions;
    // The catch-all queues and subscriptions together, changed under fMutex: every change
    // of every object asks HasBroadcastReceivers, and most find nobody without the lock.
    std::atomic<qsizetype> fReceiverCount { 0 };
    std::unique_ptr<TSimpleThread> fDelayThread;
    std::mutex fDelayLock;
    // Due tick -> entry; entries with equal due times keep their posting order.
    std::multimap<std::int64_t, TDelayQueueEntry> fDelayQueue;
};
