/*
 * Starts detached threads and counts them, so that a caller can wait until none is left. Run
 * raises the count before the thread exists, the thread lowers it once its own object is freed,
 * and WaitForAll sleeps on the condition until the count is zero.
 */
#include "core/AsyncThread.h"

#include "core/ThreadBody.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// The threads running; never freed, as a thread may end while the process exits.
struct TRunning {
    std::mutex Lock;
    std::condition_variable Ended;
    int Count = 0;
};

TRunning& Running()
{
    static auto* sRunning = new TRunning;
    return *sRunning;
}

} // namespace

void TAsyncThread::Run(TProc iProc, const QString& iName)
{
    auto* thread = new TAsyncThread(std::move(iProc), iName);
    TRunning& running = Running();
    {
        // Counted here and not in the thread: a WaitForAll straight after Run could otherwise see
        // zero before the thread had begun.
        std::lock_guard guard(running.Lock);
        ++running.Count;
    }
    try {
        std::thread([thread, &running] {
            {
                std::unique_ptr<TAsyncThread> self(thread);
                self->Execute();
            }
            std::lock_guard guard(running.Lock);
            --running.Count;
            running.Ended.notify_all();
        }).detach();
    } catch (...) {
        // No thread took the object over, so it is freed here.
        delete thread;
        std::lock_guard guard(running.Lock);
        --running.Count;
        running.Ended.notify_all();
        throw;
    }
}

bool TAsyncThread::WaitForAll(std::chrono::milliseconds iTimeout)
{
    TRunning& running = Running();
    std::unique_lock lock(running.Lock);
    return running.Ended.wait_for(lock, iTimeout, [&] { return running.Count == 0; });
}

TAsyncThread::TAsyncThread(TProc iProc, const QString& iName)
    : fProc(std::move(iProc))
    , fName(iName)
{
}

void TAsyncThread::Execute()
{
    RunThreadBody(fName, fProc);
}
