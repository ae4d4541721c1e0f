/*
 * Runs the keep-alive loop on its own thread, with fStop and fWake ending its wait early.
 */
#include "KeepAlive.h"

#include <utility>

namespace lumetra {

TKeepAlive::TKeepAlive(TClock& iClock, std::function<void()> iSend)
    : fClock(iClock)
    , fSend(std::move(iSend))
{
}

TKeepAlive::~TKeepAlive()
{
    Stop();
}

void TKeepAlive::Start()
{
    fThread = std::thread([this] { Run(); });
}

void TKeepAlive::Stop()
{
    if (!fThread.joinable())
        return;
    {
        std::lock_guard guard(fLock);
        fStop = true;
    }
    fWake.notify_all();
    fThread.join();
}

void TKeepAlive::Run()
{
    TClock::TTime next = fClock.Now();
    std::unique_lock lock(fLock);
    while (!fStop) {
        // Sending unlocked lets Stop set fStop meanwhile.
        lock.unlock();
        fSend();
        const TClock::TTime now = fClock.Now();
        // If the wait for 10 s ends at 34 s, next steps over 20 and 30 to 40.
        do
            next += kInterval;
        while (next <= now);
        lock.lock();
        if (fClock.WaitUntil(lock, fWake, next, [this] { return fStop; }))
            break;
    }
}

} // namespace lumetra
