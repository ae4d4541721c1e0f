/*
 * Shares a fixed set of worker threads among analysis jobs, one turn at a time. Request credits
 * turns to a job, Pump moves them from the waiting list into a bounded queue, and Work runs them,
 * crediting another whenever RunTurn returns true. fLock guards the queues and per-job counts but
 * is released during a turn, so a job must stay alive until its turns are over or Cancel has
 * returned.
 */
#include "audio/PeakAnalysisPool.h"

#include "core/ProcessorCount.h"
#include "core/SimpleThread.h"

#include <QString>

#include <algorithm>
#include <atomic>
#include <mutex>

namespace {

std::atomic<TThreadPriority> sSharedPriority { tpLowest };
std::atomic<TPeakAnalysisPool*> sShared { nullptr };
std::mutex sSharedPriorityLock; // orders applying a priority with the pool's creation

} // namespace

TPeakAnalysisPool& TPeakAnalysisPool::Shared()
{
    static const std::int32_t sWorkers = ProcessorCount();
    static TPeakAnalysisPool sPool = [] {
        std::lock_guard guard(sSharedPriorityLock);
        // Constructed directly in the static object, without a move, which keeps the this pointer
        // captured by the workers valid. Four workers get a queue of 16.
        return TPeakAnalysisPool(sWorkers, 4 * sWorkers, sSharedPriority.load());
    }();
    sShared.store(&sPool);
    return sPool;
}

void TPeakAnalysisPool::SetSharedPriority(TThreadPriority iPriority)
{
    std::lock_guard guard(sSharedPriorityLock);
    sSharedPriority.store(iPriority);
    // Before the shared pool exists the priority is just remembered, for its creation to pick up.
    if (TPeakAnalysisPool* pool = sShared.load())
        for (auto& thread : pool->fThreads)
            thread->SetPriority(iPriority);
}

TThreadPriority TPeakAnalysisPool::SharedPriority()
{
    return sSharedPriority.load();
}

TPeakAnalysisPool::TPeakAnalysisPool(
    std::int32_t iWorkers, std::int32_t iCapacity, TThreadPriority iPriority)
    : fCapacity(std::max<std::int32_t>(1, iCapacity))
{
    for (std::int32_t i = 0; i < std::max<std::int32_t>(1, iWorkers); ++i) {
        auto thread = std::make_unique<TSimpleThread>(
            true, [this] { Work(); }, QStringLiteral("PeakAnalyzer WorkerThread %1").arg(i));
        thread->SetPriority(iPriority);
        fThreads.push_back(std::move(thread));
    }
    // Starting comes after the loop above, so fThreads is complete before the first worker is
    // started.
    for (auto& thread : fThreads)
        thread->Start();
}

TPeakAnalysisPool::~TPeakAnalysisPool()
{
    {
        std::lock_guard guard(fLock);
        fStopping = true;
    }
    fWork.notify_all();
    fThreads.clear();
}

void TPeakAnalysisPool::AddWaiting(IPeakAnalysisJob* iJob, TJobState& ioState, std::int32_t iTurns)
{
    if (iTurns <= 0)
        return;
    // Call with fLock held. A job with waiting turns is already listed, and listing it twice would
    // give it extra places in the rotation.
    if (ioState.Waiting == 0)
        fWaitingJobs.push_back(iJob);
    ioState.Waiting += iTurns;
}

void TPeakAnalysisPool::Request(IPeakAnalysisJob* iJob, std::int32_t iTurns)
{
    {
        std::lock_guard guard(fLock);
        TJobState& state = fJobs[iJob];
        if (state.Cancelled)
            return;
        // Caps a job's outstanding turns at the worker count: with 8 workers and 2 waiting, 1
        // queued and 3 running, a request for 5 adds 2.
        const std::int32_t room = WorkerCount() - (state.Waiting + state.Queued + state.Running);
        AddWaiting(iJob, state, std::min(iTurns, room));
        Pump();
    }
    fWork.notify_all();
}

void TPeakAnalysisPool::Pump()
{
    // Takes one turn per job and sends the job to the back, so no job fills the queue while others
    // wait. A with 3 turns and B with 1 are queued as A, B, A, A. Call with fLock held.
    while (static_cast<std::int32_t>(fQueue.size()) < fCapacity && !fWaitingJobs.empty()) {
        IPeakAnalysisJob* job = fWaitingJobs.front();
        fWaitingJobs.pop_front();
        auto found = fJobs.find(job);
        if (found == fJobs.end() || found->second.Waiting <= 0)
            continue;
        TJobState& state = found->second;
        --state.Waiting;
        ++state.Queued;
        fQueue.push_back(job);
        if (state.Waiting > 0)
            fWaitingJobs.push_back(job);
    }
    fPeakQueueLength = std::max(fPeakQueueLength, static_cast<std::int32_t>(fQueue.size()));
}

void TPeakAnalysisPool::Cancel(IPeakAnalysisJob* iJob)
{
    std::unique_lock lock(fLock);
    auto found = fJobs.find(iJob);
    if (found == fJobs.end())
        return;
    // Set before waiting, because the wait releases the lock: Request then refuses the job and a
    // finishing turn is not renewed.
    found->second.Cancelled = true;
    found->second.Waiting = 0;
    found->second.Queued = 0;
    fQueue.erase(std::remove(fQueue.begin(), fQueue.end(), iJob), fQueue.end());
    fWaitingJobs.erase(
        std::remove(fWaitingJobs.begin(), fWaitingJobs.end(), iJob), fWaitingJobs.end());
    // Blocks until the job's running turns end, so calling this from the job's own RunTurn would
    // wait for itself.
    fDone.wait(lock, [&] { return fJobs[iJob].Running == 0; });
    fJobs.erase(iJob);
    Pump();
}

std::int32_t TPeakAnalysisPool::IdleWorkers()
{
    std::lock_guard guard(fLock);
    // Queued turns count as taken workers: 8 workers with 3 busy and 2 queued leave 3.
    return std::max<std::int32_t>(
        0, WorkerCount() - fBusy - static_cast<std::int32_t>(fQueue.size()));
}

std::int32_t TPeakAnalysisPool::PeakQueueLength()
{
    std::lock_guard guard(fLock);
    return fPeakQueueLength;
}

void TPeakAnalysisPool::Work()
{
    std::unique_lock lock(fLock);
    for (;;) {
        // Stopping takes precedence over queued work, so turns still in the queue are dropped.
        fWork.wait(lock, [&] { return fStopping || !fQueue.empty(); });
        if (fStopping)
            return;
        IPeakAnalysisJob* job = fQueue.front();
        fQueue.pop_front();
        TJobState* state = &fJobs[job];
        --state->Queued;
        ++state->Running;
        ++fBusy;
        // Refills the place just freed before the lock is given up for the turn.
        Pump();
        lock.unlock();
        bool more = false;
        try {
            // An exception counts as "no more work"; escaping the thread function would end the
            // process.
            more = job->RunTurn();
        } catch (...) {
            more = false;
        }
        lock.lock();
        --fBusy;
        // The entry still exists, since it is not erased while Running is above zero.
        state = &fJobs[job];
        --state->Running;
        if (more && !state->Cancelled)
            AddWaiting(job, *state, 1);
        // Forgets a job with no turns left; a cancelled entry is left for Cancel, which is still
        // waiting on it.
        if (!state->Cancelled && state->Waiting == 0 && state->Queued == 0 && state->Running == 0)
            fJobs.erase(job);
        Pump();
        if (!fQueue.empty())
            fWork.notify_one();
        // Wakes each waiting Cancel, as they share one condition and each checks its own job.
        fDone.notify_all();
    }
}
