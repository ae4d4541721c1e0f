#include "core/BackgroundRelease.h"

#include "core/ThreadBody.h"

#include <condition_variable>
#include <mutex>

#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

struct TBackgroundRelease::TState {
    std::mutex Lock;
    std::condition_variable Changed;
    // Handed over and not yet taken by the thread.
    std::shared_ptr<void> Pending;
    // The thread is freeing one.
    bool Busy = false;
    bool Started = false;
};

namespace {

// The calling thread at the lowest priority of its kind (nice 19): it still gets its
// share of a busy core, only a small one.
void LowerThisThreadsPriority()
{
#ifdef __linux__
    setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), 19);
#endif
}

} // namespace

TBackgroundRelease& TBackgroundRelease::Instance()
{
    // Never destroyed: its thread may still be freeing when the process ends.
    static auto* instance = new TBackgroundRelease;
    return *instance;
}

TBackgroundRelease::TBackgroundRelease()
    : fState(std::make_shared<TState>())
{
}

TBackgroundRelease::~TBackgroundRelease() = default;

void TBackgroundRelease::Release(std::shared_ptr<void> iValue)
{
    if (!iValue)
        return;
    {
        std::lock_guard lock(fState->Lock);
        if (!fState->Pending && !fState->Busy) {
            fState->Pending = std::move(iValue);
            if (!fState->Started) {
                fState->Started = true;
                StartThread(QStringLiteral("BackgroundRelease"), [state = fState] {
                    LowerThisThreadsPriority();
                    std::unique_lock threadLock(state->Lock);
                    for (;;) {
                        state->Changed.wait(threadLock, [&] { return bool(state->Pending); });
                        std::shared_ptr<void> value = std::move(state->Pending);
                        state->Busy = true;
                        threadLock.unlock();
                        value.reset();
                        threadLock.lock();
                        state->Busy = false;
                        state->Changed.notify_all();
                    }
                }).detach();
            }
            fState->Changed.notify_all();
            return;
        }
    }
    // The thread still frees the one before: this one goes here, outside the lock.
    iValue.reset();
}

void TBackgroundRelease::WaitIdle()
{
    std::unique_lock lock(fState->Lock);
    fState->Changed.wait(lock, [this] { return !fState->Pending && !fState->Busy; });
}
