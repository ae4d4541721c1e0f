#pragma once

// A named worker thread that runs one procedure and sleeps on a wake-up event.
//
// The owner creates it (suspended or running), calls SignalEvent from any thread to wake
// it and destroys it from any thread but its own; the destructor tells the thread to end,
// wakes it and waits for it. The procedure runs on the thread and loops itself until
// Terminated() says to stop, sleeping in WaitForEvent between rounds.
//
// The wake-up is a flag under a mutex with a condition variable: a signal that arrives
// while the thread is busy stays set, so the next WaitForEvent returns at once and no
// wake-up is ever lost.

#include <QString>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

// The seven scheduling steps of a thread, from the lowest to the highest.
enum TThreadPriority { tpIdle, tpLowest, tpLower, tpNormal, tpHigher, tpHighest, tpTimeCritical };

class TSimpleThread {
public:
    using TProc = std::function<void()>;

    // A non-empty iName is given to the thread and kept in the thread-name registry.
    TSimpleThread(bool iCreateSuspended, TProc iProc, const QString& iName);
    ~TSimpleThread();
    TSimpleThread(const TSimpleThread&) = delete;
    TSimpleThread& operator=(const TSimpleThread&) = delete;

    // Starts a thread that was created suspended; does nothing when it runs already.
    void Start();
    // Tells the thread to end and wakes it; it ends once its procedure returns.
    void Terminate();
    bool Terminated() const { return fTerminated.load(std::memory_order_acquire); }

    // On the thread: sleeps until the event is signalled, the thread is told to end or
    // iTimeoutMs passes, then clears the event. Returns at once when terminated.
    void WaitForEvent(std::uint32_t iTimeoutMs);
    // Any thread: ends the current or the next WaitForEvent early.
    void SignalEvent();

    // On the thread itself, in place of freeing it there (it cannot wait for itself): the
    // thread is told to end and frees this object once its procedure has returned.
    void FreeOnExit();

    // Any thread: the scheduling priority; taken when the thread starts, or at once.
    void SetPriority(TThreadPriority iPriority);
    TThreadPriority Priority() const { return fPriority.load(); }

    // On a thread of this class: its TSimpleThread; elsewhere none.
    static TSimpleThread* Current();

    const QString& Name() const { return fName; }
    // The thread's ID; a default ID until the thread was started.
    std::thread::id ThreadID() const { return fThreadID.load(); }
    bool IsCurrentThread() const { return std::this_thread::get_id() == fThreadID.load(); }

private:
    void Body();
    void ApplyPriority();

    TProc fProc;
    QString fName;
    std::mutex fEventLock;
    std::condition_variable fEventCondition;
    bool fEventSet = false;
    std::atomic<bool> fTerminated { false };
    bool fFreeOnExit = false;
    std::atomic<TThreadPriority> fPriority { tpNormal };
    std::atomic<std::thread::id> fThreadID {};
    std::atomic<std::int64_t> fKernelID { 0 };
    std::mutex fStartLock;
    std::thread fThread;
};
