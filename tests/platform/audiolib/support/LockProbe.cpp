/*
 * Defines the pthread waiting calls in the program itself, so that they are found before the C
 * library's, and forwards each to the real function. Before forwarding, Count notes the call if
 * the calling thread has a live probe and keeps the stack of the first four. The flag belongs to
 * the thread while the count and stacks are shared, so only one probe should be live at a time.
 * Where turns the kept stacks into text afterwards.
 */
#include "LockProbe.h"

#include <atomic>
#include <cstdio>
#include <dlfcn.h>
#include <execinfo.h>
#include <pthread.h>
#include <time.h>

namespace {

thread_local bool tProbed = false;
std::atomic<int> gCalls { 0 };

// The call stacks of the first counted calls, kept without allocating.
constexpr int kStacks = 4;
constexpr int kDepth = 12;
void* gStacks[kStacks][kDepth];
int gDepths[kStacks];

void Count()
{
    if (!tProbed)
        return;
    // The value before the increment is this call's own slot: calls 0 to 3 store a stack, and from
    // the fifth on only the number grows.
    const int n = gCalls.fetch_add(1, std::memory_order_relaxed);
    if (n < kStacks) {
        // With the flag down, a lock taken inside backtrace returns early from Count instead of
        // entering it again and being counted as the caller's.
        tProbed = false; // backtrace may lock on its first use
        gDepths[n] = backtrace(gStacks[n], kDepth);
        tProbed = true;
    }
}

// RTLD_NEXT searches the objects after this one, which finds the C library's function. Calling it
// by its plain name would come back to the replacement below and recurse without end.
template <class T> T Next(const char* iName)
{
    return reinterpret_cast<T>(dlsym(RTLD_NEXT, iName));
}

using TMutexCall = int (*)(pthread_mutex_t*);
using TMutexTimed = int (*)(pthread_mutex_t*, const timespec*);
using TMutexClock = int (*)(pthread_mutex_t*, clockid_t, const timespec*);
using TRWCall = int (*)(pthread_rwlock_t*);
using TCondWait = int (*)(pthread_cond_t*, pthread_mutex_t*);
using TCondTimed = int (*)(pthread_cond_t*, pthread_mutex_t*, const timespec*);
using TCondClock = int (*)(pthread_cond_t*, pthread_mutex_t*, clockid_t, const timespec*);

struct TNext {
    TMutexCall MutexLock = Next<TMutexCall>("pthread_mutex_lock");
    TMutexTimed MutexTimedLock = Next<TMutexTimed>("pthread_mutex_timedlock");
    TMutexClock MutexClockLock = Next<TMutexClock>("pthread_mutex_clocklock");
    TRWCall ReadLock = Next<TRWCall>("pthread_rwlock_rdlock");
    TRWCall WriteLock = Next<TRWCall>("pthread_rwlock_wrlock");
    TCondWait CondWait = Next<TCondWait>("pthread_cond_wait");
    TCondTimed CondTimedWait = Next<TCondTimed>("pthread_cond_timedwait");
    TCondClock CondClockWait = Next<TCondClock>("pthread_cond_clockwait");
};

// Resolved on first use: a lock may be taken before this file's static objects exist.
const TNext& Real()
{
    static const TNext sNext;
    return sNext;
}

} // namespace

namespace audiolibtest {

TLockProbe::TLockProbe()
{
    // The tests make the probe before the allocation guard, so what this first backtrace allocates
    // is not counted there either.
    void* warm[2];
    backtrace(warm, 2); // loads the unwinder before counting starts
    // Old stacks and depths may stay: Where reads no further than the new count.
    gCalls = 0;
    tProbed = true;
}

TLockProbe::~TLockProbe()
{
    tProbed = false;
}

int TLockProbe::Count() const
{
    return gCalls.load();
}

std::string TLockProbe::Where() const
{
    std::string text;
    // The count can exceed the stacks kept: after 10 calls, four are printed.
    const int stacks = std::min(Count(), kStacks);
    for (int s = 0; s < stacks; ++s) {
        text += "lock call " + std::to_string(s + 1) + ":\n";
        // Frame 0 is the probe's own code, where backtrace was called, so printing starts at 1.
        for (int d = 1; d < gDepths[s]; ++d) {
            Dl_info info {};
            char line[512];
            if (dladdr(gStacks[s][d], &info) && info.dli_sname)
                std::snprintf(line, sizeof line, "  %s\n", info.dli_sname);
            else
                std::snprintf(line, sizeof line, "  %s+%#lx\n",
                    info.dli_fname ? info.dli_fname : "?",
                    static_cast<unsigned long>(static_cast<const char*>(gStacks[s][d])
                        - static_cast<const char*>(info.dli_fbase)));
            text += line;
        }
    }
    return text;
}

} // namespace audiolibtest

extern "C" {

int pthread_mutex_lock(pthread_mutex_t* iMutex)
{
    // Counted before forwarding, so a lock that is free counts just like one that has to wait.
    Count();
    return Real().MutexLock(iMutex);
}
int pthread_mutex_timedlock(pthread_mutex_t* iMutex, const timespec* iTime)
{
    Count();
    return Real().MutexTimedLock(iMutex, iTime);
}
int pthread_mutex_clocklock(pthread_mutex_t* iMutex, clockid_t iClock, const timespec* iTime)
{
    Count();
    return Real().MutexClockLock(iMutex, iClock, iTime);
}
int pthread_rwlock_rdlock(pthread_rwlock_t* iLock)
{
    Count();
    return Real().ReadLock(iLock);
}
int pthread_rwlock_wrlock(pthread_rwlock_t* iLock)
{
    Count();
    return Real().WriteLock(iLock);
}
int pthread_cond_wait(pthread_cond_t* iCondition, pthread_mutex_t* iMutex)
{
    Count();
    return Real().CondWait(iCondition, iMutex);
}
int pthread_cond_timedwait(
    pthread_cond_t* iCondition, pthread_mutex_t* iMutex, const timespec* iTime)
{
    Count();
    return Real().CondTimedWait(iCondition, iMutex, iTime);
}
int pthread_cond_clockwait(
    pthread_cond_t* iCondition, pthread_mutex_t* iMutex, clockid_t iClock, const timespec* iTime)
{
    Count();
    return Real().CondClockWait(iCondition, iMutex, iClock, iTime);
}
}
