#pragma once

// A message queue: the messages waiting for one owner, handed on to the owner's two
// handlers one at a time on the thread that serves the queue.
//
// The owner (a program object whose class asks for a queue, or a window) creates the queue
// and frees it. The dispatcher calls Enqueue on posting threads, under its own lock;
// Enqueue only appends under the queue's lock and wakes the serving thread (Notify). The
// serving thread alone calls ProcessOne, so the owner's handlers never run concurrently
// with each other; they run outside the queue's lock. The kinds differ in who serves:
// TDefaultMessageQueue (the shared worker "DispatchThread"), TThreadMessageQueue (a thread
// of its own), TVCLMessageQueue (the main thread's event loop).
//
// Each message handed on carries the number of messages still waiting and whether it ends
// a batch: the queue became empty, or 1,000 messages were handed on in a row while more
// waited. Owners use the batch end to coalesce their change notifications.
//
// A derived class calls Open() at the end of its constructor (registering the queue, after
// which messages may arrive) and Close() at the start of its destructor (unregistering it
// and stopping its serving thread while the derived part still exists).

#include "core/MessageDispatcherIntf.h"
#include "core/SemiInterfacedObject.h"
#include "core/UpdateObjectIntf.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

class IInstanceData;
class TMessageQueue : public TSemiInterfacedObject {
public:
    using TMessageEvent = std::function<void(const Ref<IBaseMessage>& iMessage)>;
    using TMessageExEvent = std::function<void(
        const Ref<IBaseMessage>& iMessage, std::int32_t iRemaining, bool iIsLast)>;

    static constexpr std::int32_t kStarveProtection = 1000;

    ~TMessageQueue() override;
    TMessageQueue(const TMessageQueue&) = delete;
    TMessageQueue& operator=(const TMessageQueue&) = delete;

    // Set before the first message can arrive (right after construction).
    // Under the queue's lock, as the thread that runs the handlers reads them: a message that
    // reached the queue before them (a broadcast) finds them set or not, never half set.
    void SetOnMessage(TMessageEvent iHandler)
    {
        std::lock_guard guard(fQueueMutex);
        fOnMessage = std::move(iHandler);
    }
    void SetOnMessageEx(TMessageExEvent iHandler)
    {
        std::lock_guard guard(fQueueMutex);
        fOnMessageEx = std::move(iHandler);
    }

    TMessageHandle GetHandle() const { return fHandle; }
    const QString& OwnerClassName() const { return fOwnerClassName; }
    bool IsDeleting() const { return fDeleting.load(std::memory_order_acquire); }

    // Adds the queue as an observer of iObject; nothing when none is given.
    void BeginObserve(const Ref<IObservable>& iObject);
    void EndObserve(const Ref<IObservable>& iObject);
    // The queue receives broadcasts of that message type.
    void SubscribeToMessage(const QString& iMessage);

    // The dispatcher's enqueue procedure: appends the message and wakes the serving thread;
    // drops it once the queue is being deleted. Any thread.
    void Enqueue(const Ref<IBaseMessage>& iMessage);
    // The serving thread: hands the first waiting message on. False when the queue is empty
    // or being deleted. Reports handler exceptions (to the system log when
    // iHandleExceptions, else to the debug output); none leaves.
    bool ProcessOne(bool iHandleExceptions);
    // The number of waiting messages. Any thread.
    std::int32_t Count();
    // No message waits and none is being served (one taken from the queue may still wait
    // for its receiver's lock). Any thread.
    bool IsIdle();

protected:
    TMessageQueue(
        const Ref<IInstanceData>& iInstance, const QString& iOwnerClassName, bool iCatchAll);

    // Registers with the dispatcher; the last step of a derived constructor.
    void Open();
    // Marks the queue deleting, unregisters it, stops serving it (Shutdown) and releases
    // the waiting messages; the first step of a derived destructor. Runs once.
    void Close();

    // Wakes the thread that serves the queue. Any thread, called without the queue's lock.
    virtual void Notify() = 0;
    // Stops serving the queue; after it returns no ProcessOne of this queue runs.
    virtual void Shutdown() { }
    // The queue's class name for diagnostics.
    virtual QString QueueClassName() const = 0;

private:
    void ReportException(const Ref<IBaseMessage>& iMessage, const QString& iText, bool iIsMessage,
        bool iHandleExceptions);

    Ref<IInstanceData> fInstance;
    Ref<IMessageDispatcher> fDispatcher;
    QString fOwnerClassName;
    std::mutex fQueueMutex;
    TMessageHandle fHandle = 0;
    bool fOpen = false;
    bool fClosed = false;
    std::atomic<bool> fDeleting { false };
    // Cleared when the queue is freed; a handler that frees its own queue leaves ProcessOne
    // able to tell without touching the freed queue.
    std::shared_ptr<std::atomic<bool>> fAlive;
    TMessageEvent fOnMessage;
    TMessageExEvent fOnMessageEx;
    std::deque<Ref<IBaseMessage>> fQueue;
    bool fCatchAll;
    std::int32_t fBatchCount = 0;
    std::int32_t fServing = 0; // messages taken from the queue and not yet served
    std::int32_t fStarveProtection = kStarveProtection;
};
