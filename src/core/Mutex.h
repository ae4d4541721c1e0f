#pragma once

// The re-entrant lock of program objects. Any thread may take it; the holding thread may
// take it again, and each take needs its own Unlock. Not std::recursive_timed_mutex, so that
// a release by a thread that does not hold the lock is reported (ESyncObjectException)
// instead of being undefined.
//
// A take by the thread that holds the lock already touches no mutex: only the holder
// sets the owner to itself and only the holder clears it, so a thread that reads itself
// as the owner holds the lock, and the count belongs to that thread alone. A lock that is
// free is taken by swapping the owner in, and a release that nobody waits for only clears
// it. A thread that has to wait sleeps on a word of the lock (the kernel's futex), which a
// release with waiters moves on before it wakes one: the lock is a few words, as most
// program objects have one of their own and a long playlist holds tens of thousands.

#include "core/InterfacedObject.h"
#include "core/UpdateObjectIntf.h"

#include <atomic>
#include <cstdint>
#include <thread>

class TMutex : public TInterfacedObject, public IMutex {
public:
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        return QueryInterfaceOf<IMutex>(this, iIID, oObject);
    }

    void Lock() override;
    bool LockWithTimeout(std::uint32_t iTimeout) override;
    bool TryLock() override;
    void Unlock() override;

private:
    // Waits until the lock is taken or the time (INFINITE_TIMEOUT: none) is up.
    bool Wait(std::uint32_t iTimeout);

    std::atomic<std::thread::id> fOwner;
    std::uint32_t fCount = 0; // the holder's takes
    std::atomic<std::uint32_t> fWaiters = 0; // threads waiting for the lock
    // The word the waiters sleep on: a release with waiters moves it on, so that a waiter
    // that read it before the release does not fall asleep after it.
    std::atomic<std::uint32_t> fReleases = 0;
};
