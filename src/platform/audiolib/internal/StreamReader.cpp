/*
 * Runs a step function on a thread of its own that is parked on a binary semaphore between wakes.
 * The flag fPending keeps the semaphore's count at one at most, and Run lowers it before it works,
 * so a wake during a round leads to another pass instead of being lost.
 */
#include "platform/audiolib/internal/StreamReader.h"

#include "platform/thread/GuardedThread.h"

#include <pthread.h>

namespace audiolib {

TStreamReader::TStreamReader(std::function<bool()> iStep)
    : fStep(std::move(iStep))
{
    // Started in the body, when the other members are set up, because Run uses them at once.
    fThread = platformthread::StartGuardedThread("stream reader", [this] { Run(); });
}

TStreamReader::~TStreamReader()
{
    Stop();
}

void TStreamReader::Wake() noexcept
{
    // One signal at a time: the thread clears fPending once it took the signal.
    if (!fPending.exchange(true, std::memory_order_acq_rel))
        fSignal.release();
}

void TStreamReader::Stop()
{
    // Makes a second call harmless, as when the destructor follows an explicit Stop.
    if (!fThread.joinable())
        return;
    fStop.store(true, std::memory_order_release);
    Wake();
    fThread.join();
}

void TStreamReader::Run()
{
    pthread_setname_np(pthread_self(), "StreamReader");
    for (;;) {
        fSignal.acquire();
        fPending.store(false, std::memory_order_release);
        if (fStop.load(std::memory_order_acquire))
            return;
        while (!fStop.load(std::memory_order_acquire)) {
            fRounds.fetch_add(1, std::memory_order_relaxed);
            if (!fStep())
                break;
        }
    }
}

} // namespace audiolib
