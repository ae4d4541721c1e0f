#pragma once

// TPeakAnalysisPool: the worker threads that compute waveform peaks for every peak
// analyzer of the process, one per processor the process may use (ProcessorCount.h), at
// the configured priority, lowest by default (the playout's audio threads keep the CPU
// they need).
//
// A job does its work in turns: a worker runs one turn (one part of one chunk of peaks),
// and the job says whether more remains. A job asks for as many turns at once as it can
// use, never more than there are workers. The queue of turns is bounded: what it has no
// room for waits with its job (a count, not a queue entry) and is queued, round robin
// among the waiting jobs, as room appears. Asking never blocks, so a display may ask from
// the GUI thread.
//
// Threads: Request and Cancel from any thread; turns run on the workers.

#include "core/SimpleThread.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

class TSimpleThread;

class IPeakAnalysisJob {
public:
    // One unit of work; true when more remains.
    virtual bool RunTurn() = 0;

protected:
    ~IPeakAnalysisJob() = default;
};

class TPeakAnalysisPool {
public:
    // The process's pool: a worker per processor, a queue of four turns per worker, its
    // workers at the shared priority.
    static TPeakAnalysisPool& Shared();
    // The priority of the shared pool's workers (the audio module's "PeakAnalyzerPriority";
    // lowest until it is read); applied at once when the pool runs already. Any thread.
    static void SetSharedPriority(TThreadPriority iPriority);
    static TThreadPriority SharedPriority();

    TPeakAnalysisPool(
        std::int32_t iWorkers, std::int32_t iCapacity, TThreadPriority iPriority = tpLowest);
    ~TPeakAnalysisPool();
    TPeakAnalysisPool(const TPeakAnalysisPool&) = delete;
    TPeakAnalysisPool& operator=(const TPeakAnalysisPool&) = delete;

    std::int32_t WorkerCount() const { return static_cast<std::int32_t>(fThreads.size()); }
    // Asks for iTurns more turns of the job; what would exceed one turn per worker (queued,
    // waiting and running together) is dropped.
    void Request(IPeakAnalysisJob* iJob, std::int32_t iTurns);
    // Drops the job's queued and waiting turns and waits until none of them runs; a turn
    // running meanwhile is not run again. Not from one of the job's own turns.
    void Cancel(IPeakAnalysisJob* iJob);
    // The workers that neither run a turn nor have one queued for them: how many more
    // turns would start at once.
    std::int32_t IdleWorkers();
    // The most turns that stood in the queue at once since the pool was made.
    std::int32_t PeakQueueLength();

private:
    struct TJobState {
        std::int32_t Waiting = 0;
        std::int32_t Queued = 0;
        std::int32_t Running = 0;
        bool Cancelled = false;
    };
    void Work();
    // Moves waiting turns into the queue while it has room. Under fLock.
    void Pump();
    void AddWaiting(IPeakAnalysisJob* iJob, TJobState& ioState, std::int32_t iTurns);

    const std::int32_t fCapacity;
    std::mutex fLock;
    std::condition_variable fWork;
    std::condition_variable fDone;
    std::deque<IPeakAnalysisJob*> fQueue;
    std::deque<IPeakAnalysisJob*> fWaitingJobs;
    std::unordered_map<IPeakAnalysisJob*, TJobState> fJobs;
    std::int32_t fPeakQueueLength = 0;
    std::int32_t fBusy = 0; // workers running a turn
    bool fStopping = false;
    std::vector<std::unique_ptr<TSimpleThread>> fThreads;
};
