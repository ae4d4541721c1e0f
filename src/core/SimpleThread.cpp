/*
 * Runs a procedure on a std::thread and lets other threads wake, end or reprioritise it. Start
 * launches Body, which publishes the thread's IDs before it calls the procedure. The start lock
 * guards the std::thread handle, the event lock guards the wake-up flag, and the rest of the
 * shared state is atomic.
 */
#include "core/SimpleThread.h"

#include "core/ThreadBody.h"
#include "core/ThreadNameRegistry.h"

#include <sys/resource.h>

namespace {
thread_local TSimpleThread* sCurrent = nullptr;
}

TSimpleThread* TSimpleThread::Current()
{
    return sCurrent;
}

TSimpleThread::TSimpleThread(bool iCreateSuspended, TProc iProc, const QString& iName)
    : fProc(std::move(iProc))
    , fName(iName)
{
    if (!iCreateSuspended)
        Start();
}

TSimpleThread::~TSimpleThread()
{
    Terminate();
    std::lock_guard guard(fStartLock);
    if (!fThread.joinable())
        return;
    // A thread cannot join itself, and destroying a joinable std::thread would end the process.
    if (fThread.get_id() == std::this_thread::get_id())
        fThread.detach(); // freed from its own procedure: it ends after returning
    else
        fThread.join();
}

void TSimpleThread::Start()
{
    std::lock_guard guard(fStartLock);
    if (fThread.joinable())
        return;
    fThread = std::thread([this] { Body(); });
    fThreadID.store(fThread.get_id());
}

void TSimpleThread::Terminate()
{
    fTerminated.store(true, std::memory_order_release);
    // Signalling takes the event lock, so a waiter that has just found the flag unset cannot miss
    // this.
    SignalEvent();
}

void TSimpleThread::FreeOnExit()
{
    Terminate();
    std::lock_guard guard(fStartLock);
    if (fThread.joinable())
        fThread.detach();
    fFreeOnExit = true;
}

void TSimpleThread::WaitForEvent(std::uint32_t iTimeoutMs)
{
    std::unique_lock lock(fEventLock);
    if (Terminated())
        return;
    fEventCondition.wait_for(
        lock, std::chrono::milliseconds(iTimeoutMs), [this] { return fEventSet || Terminated(); });
    fEventSet = false;
}

void TSimpleThread::SignalEvent()
{
    {
        std::lock_guard guard(fEventLock);
        fEventSet = true;
    }
    fEventCondition.notify_all();
}

void TSimpleThread::SetPriority(TThreadPriority iPriority)
{
    fPriority.store(iPriority);
    // The priority is stored before the ID is read, while Body stores the ID before it reads the
    // priority, so at least one side applies it.
    if (fKernelID.load() != 0)
        ApplyPriority();
}

void TSimpleThread::ApplyPriority()
{
    // Linux schedules threads of normal processes by their nice value. Raising it (a lower
    // priority) is always allowed; lowering it needs privileges, so failures are ignored.
    static constexpr int kNice[] = { 19, 10, 5, 0, -5, -10, -20 };
    const std::int64_t id = fKernelID.load();
    if (id == 0)
        return;
    setpriority(PRIO_PROCESS, static_cast<id_t>(id), kNice[fPriority.load()]);
}

void TSimpleThread::Body()
{
    sCurrent = this;
    fThreadID.store(std::this_thread::get_id());
    fKernelID.store(TThreadNameRegistry::CurrentThreadID());
    if (fPriority.load() != tpNormal)
        ApplyPriority();
    RunThreadBody(fName, fProc);
    // Nothing may touch a member after this.
    if (fFreeOnExit)
        delete this;
}
