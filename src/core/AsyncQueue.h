#pragma once

// A first-in, first-out queue of values with one named worker thread of its own.
//
// Producers call Enqueue from any thread; it appends a copy under the queue's lock, wakes
// the worker and returns at once. The worker hands the values to OnProcessItem, oldest
// first and one at a time, without the lock held. A handler that sets Processed to false
// leaves the value at the head: it is offered again about a second later, and nothing
// behind it overtakes it.
//
// The worker sleeps on a condition variable whose predicate (a value waiting, or the
// queue being freed) is tested under the lock, so a value enqueued at any moment is seen:
// no wake-up is lost. Idle waits end after 10 s, retry waits after 1 s, in any case.
//
// The values wait in a deque (appends at the back, removal at the front, no shifting);
// the worker takes all waiting values in one swap, so the lock is held only for an append
// or a swap, and is a spinning lock that never puts a producer to sleep.
//
// The usual order: create suspended, assign OnProcessItem, then Thread().Start(). Freeing
// the queue ends the worker after its current handler call and discards what still waits.
// The handler must not free its own queue. Exceptions of the handler are not caught here:
// every handler catches its own failures.

#include "core/SpinLock.h"
#include "core/SimpleThread.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

template <class T> class TAsyncQueue {
public:
    // (the queue, the value, Processed: true on entry; set false to have it offered again)
    using TProcessItemEvent
        = std::function<void(TAsyncQueue* Sender, const T& Item, bool& Processed)>;

    static constexpr std::chrono::milliseconds kIdleWait { 10000 };
    static constexpr std::chrono::milliseconds kRetryWait { 1000 };

    TAsyncQueue(bool CreateSuspended, const QString& iName)
    {
        fProcessThread = new TSimpleThread(
            true, [this] { Execute(); }, iName);
        if (!CreateSuspended)
            fProcessThread->Start();
    }
    ~TAsyncQueue()
    {
        {
            std::lock_guard guard(fLock);
            fStopping = true;
        }
        fCondition.notify_all();
        // Tells the thread to end and waits for it; the pointer stays valid meanwhile.
        delete fProcessThread;
    }
    TAsyncQueue(const TAsyncQueue&) = delete;
    TAsyncQueue& operator=(const TAsyncQueue&) = delete;

    void Enqueue(const T& iItem) { Append(T(iItem)); }
    void Enqueue(T&& iItem) { Append(std::move(iItem)); }

    // The values not handled yet, the one being handled included.
    std::size_t Count()
    {
        std::lock_guard guard(fLock);
        return fIncoming.size() + fTakenCount.load();
    }

    TSimpleThread& Thread() { return *fProcessThread; }

    // Assign before the thread starts; the worker reads it without a lock.
    const TProcessItemEvent& OnProcessItem() const { return fOnProcessItem; }
    void SetOnProcessItem(TProcessItemEvent iValue) { fOnProcessItem = std::move(iValue); }

private:
    void Append(T&& iItem)
    {
        bool wasEmpty;
        {
            std::lock_guard guard(fLock);
            wasEmpty = fIncoming.empty();
            fIncoming.push_back(std::move(iItem));
        }
        // The worker waits only while nothing is waiting; otherwise it finds the value
        // by itself, since it tests for values under the lock before it waits.
        if (wasEmpty)
            fCondition.notify_one();
    }

    // The queue is the worker's taken values (the head) followed by the incoming ones. The
    // worker takes all incoming values at once under the lock and hands them over one at a
    // time without it; a refused value stays at the head, so nothing overtakes it.
    void Execute()
    {
        while (!fProcessThread->Terminated()) {
            if (fTaken.empty()) {
                std::unique_lock lock(fLock);
                if (!fCondition.wait_for(
                        lock, kIdleWait, [this] { return fStopping.load() || !fIncoming.empty(); }))
                    continue;
                if (fStopping.load())
                    return;
                fTaken.swap(fIncoming);
                fTakenCount.store(fTaken.size());
            }
            while (!fTaken.empty()) {
                if (fStopping.load() || fProcessThread->Terminated())
                    return;
                bool processed = true;
                if (fOnProcessItem)
                    fOnProcessItem(this, fTaken.front(), processed);
                if (!processed) {
                    std::unique_lock lock(fLock);
                    fCondition.wait_for(lock, kRetryWait, [this] { return fStopping.load(); });
                    break;
                }
                fTaken.pop_front();
                fTakenCount.fetch_sub(1);
            }
        }
    }

    TProcessItemEvent fOnProcessItem;
    // A spinning lock: producers hold it only for an append, the worker for a swap, so a
    // producer never sleeps in the kernel to take it.
    TSpinLock fLock;
    std::condition_variable_any fCondition;
    // Guarded by fLock.
    std::deque<T> fIncoming;
    // The worker's own.
    std::deque<T> fTaken;
    std::atomic<std::size_t> fTakenCount { 0 };
    std::atomic<bool> fStopping { false };
    TSimpleThread* fProcessThread = nullptr; // owned
};
