#include "core/DefaultMessageQueue.h"

#include "core/SimpleThread.h"

#include <QDebug>

#include <atomic>
#include <chrono>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

// The shared state of all default queues: the worker, its pending list and the queue it
// is serving. fLock guards the list, the busy flag and the current queue; Notify takes it
// under the dispatcher's lock (lock order: dispatcher, then this).
struct TDispatchWorker {
    std::mutex fLock;
    std::deque<TDefaultMessageQueue*> fPending;
    bool fBusy = false;
    TDefaultMessageQueue* fCurrent = nullptr;
    std::unique_ptr<TSimpleThread> fThread;
    // The worker thread's ID, for queues freed on it: also while fThread is being let go
    // of at exit (the pointer is null then, and the thread may still be handling).
    std::atomic<std::thread::id> fThreadID;

    TDispatchWorker()
    {
        fThread = std::make_unique<TSimpleThread>(
            true, [this] { Run(); }, QStringLiteral("DispatchThread"));
        fThread->Start();
    }

    // At exit. The thread is taken out under the lock, so that queues notified meanwhile
    // see that there is none to wake.
    ~TDispatchWorker()
    {
        std::unique_ptr<TSimpleThread> thread;
        {
            std::lock_guard guard(fLock);
            thread = std::move(fThread);
        }
        thread.reset();
    }

    void Run()
    {
        TSimpleThread* thread = TSimpleThread::Current();
        fThreadID.store(std::this_thread::get_id());
        while (!thread->Terminated()) {
            TDefaultMessageQueue* queue = nullptr;
            {
                std::lock_guard guard(fLock);
                if (!fPending.empty()) {
                    queue = fPending.front();
                    fPending.pop_front();
                    fBusy = true;
                    fCurrent = queue;
                }
            }
            if (!queue) {
                thread->WaitForEvent(10000);
                continue;
            }
            try {
                queue->ProcessOne(true);
            } catch (...) {
                // ProcessOne lets nothing out; the worker must go on whatever happens
            }
            std::lock_guard guard(fLock);
            fBusy = false;
            fCurrent = nullptr;
        }
    }

    static TDispatchWorker& Instance()
    {
        static TDispatchWorker sWorker;
        return sWorker;
    }
};

TDefaultMessageQueue::TDefaultMessageQueue(
    const Ref<IInstanceData>& iInstance, const QString& iOwnerClassName, bool iCatchAll)
    : TMessageQueue(iInstance, iOwnerClassName, iCatchAll)
{
    TDispatchWorker::Instance();
    Open();
}

TDefaultMessageQueue::~TDefaultMessageQueue()
{
    Close();
}

bool TDefaultMessageQueue::IsWorkerThread()
{
    return TDispatchWorker::Instance().fThreadID.load() == std::this_thread::get_id();
}

void TDefaultMessageQueue::Notify()
{
    TDispatchWorker& worker = TDispatchWorker::Instance();
    {
        std::lock_guard guard(worker.fLock);
        if (IsDeleting() || !worker.fThread)
            return;
        worker.fPending.push_back(this);
        worker.fThread->SignalEvent();
    }
}

void TDefaultMessageQueue::Shutdown()
{
    TDispatchWorker& worker = TDispatchWorker::Instance();
    std::unique_lock lock(worker.fLock);
    std::erase(worker.fPending, this);
    while (worker.fBusy && worker.fCurrent == this) {
        if (worker.fThreadID.load() == std::this_thread::get_id()) {
            // Freed from its own handler: ProcessOne notices and touches the queue no more.
            qWarning().noquote() << "A default message queue of" << OwnerClassName()
                                 << "was freed from its own handler";
            break;
        }
        lock.unlock();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        lock.lock();
    }
}
