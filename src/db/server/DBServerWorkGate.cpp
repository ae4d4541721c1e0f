#include "db/server/DBServerWorkGate.h"

#include "core/ProcessorCount.h"

#include <algorithm>

TDBServerWorkGate::TDBServerWorkGate(int iSlots)
    : fSlots(std::max(iSlots, 1))
{
}

int TDBServerWorkGate::DefaultSlots()
{
    return std::max(kMinimumSlots, kSlotsPerProcessor * ProcessorCount());
}

void TDBServerWorkGate::Enter()
{
    std::unique_lock guard(fLock);
    // A request that finds a free slot while others wait queues behind them.
    if (fWorking < fSlots && !fFirst) {
        ++fWorking;
        return;
    }
    TWaiter self;
    if (fLast)
        fLast->Next = &self;
    else
        fFirst = &self;
    fLast = &self;
    ++fWaiting;
    self.Admitted.wait(guard, [&] { return self.Ready; });
    // Leave counted the slot for it already.
}

void TDBServerWorkGate::Leave()
{
    std::lock_guard guard(fLock);
    TWaiter* next = fFirst;
    if (!next) {
        --fWorking;
        return;
    }
    // The slot passes straight to the first in the queue, so no later arrival takes it.
    fFirst = next->Next;
    if (!fFirst)
        fLast = nullptr;
    --fWaiting;
    next->Ready = true;
    // Under the lock: the waiter's record lives until it has seen Ready, which it reads
    // under this lock only.
    next->Admitted.notify_one();
}

int TDBServerWorkGate::Working()
{
    std::lock_guard guard(fLock);
    return fWorking;
}

int TDBServerWorkGate::Waiting()
{
    std::lock_guard guard(fLock);
    return fWaiting;
}
