/*
 * Turns counted state changes into alarm and recovery messages on a thread of its own. Wake only
 * raises a semaphore; Run then goes through the registered states and has Deliver post what is
 * outstanding. Everything that touches the list or the Posted counts holds the same lock, so a
 * change is not posted twice.
 */
#include "audio/SilenceAlarmPoster.h"

#include "core/ThreadBody.h"
#include "audio/SilenceDetectorIntf.h"

#include "core/InstanceAccess.h"
#include "core/MessageDispatcherIntf.h"

#include <algorithm>
#include <cerrno>

TSilenceAlarmPoster::TSilenceAlarmPoster()
{
    sem_init(&fWake, 0, 0);
    fThread = StartThread(QStringLiteral("Silence Alarm"), [this] { Run(); });
}

TSilenceAlarmPoster::~TSilenceAlarmPoster()
{
    {
        std::lock_guard guard(fLock);
        fStop = true;
    }
    sem_post(&fWake);
    fThread.join();
    sem_destroy(&fWake);
}

void TSilenceAlarmPoster::Register(TSilenceDetectorState& ioState)
{
    std::lock_guard guard(fLock);
    // Changes counted before registration are taken as posted, so only later ones give messages.
    ioState.Posted = ioState.Changes.load(std::memory_order_acquire);
    fStates.push_back(&ioState);
}

void TSilenceAlarmPoster::Unregister(TSilenceDetectorState& ioState)
{
    std::lock_guard guard(fLock);
    const auto at = std::find(fStates.begin(), fStates.end(), &ioState);
    if (at == fStates.end())
        return;
    // Delivered and erased under one lock, so the poster's thread no longer reaches the state once
    // this returns.
    Deliver(ioState);
    fStates.erase(at);
}

void TSilenceAlarmPoster::Wake() noexcept
{
    sem_post(&fWake);
}

void TSilenceAlarmPoster::Flush()
{
    std::lock_guard guard(fLock);
    for (TSilenceDetectorState* state : fStates)
        Deliver(*state);
}

void TSilenceAlarmPoster::Run()
{
    for (;;) {
        while (sem_wait(&fWake) != 0 && errno == EINTR) { }
        std::lock_guard guard(fLock);
        if (fStop)
            return;
        for (TSilenceDetectorState* state : fStates)
            Deliver(*state);
    }
}

void TSilenceAlarmPoster::Deliver(TSilenceDetectorState& ioState)
{
    const std::uint64_t changes = ioState.Changes.load(std::memory_order_acquire);
    while (ioState.Posted < changes) {
        // Counted before posting, so a message that fails or has no target is not tried again.
        ++ioState.Posted;
        // Started in sound, changes 1 and 2 give SILENCE_ALARM and SILENCE_OK; with StartSilent
        // set, change 1 gives SILENCE_OK.
        const bool alarm = ((ioState.Posted % 2) == 1) != ioState.StartSilent;
        if (ioState.AlarmMessageHandle == 0 || !ioState.Instance)
            continue;
        try {
            if (Ref<IMessageDispatcher> dispatcher = InstanceMessageDispatcher(ioState.Instance))
                dispatcher->PostMessage(ioState.AlarmMessageHandle,
                    NewMessage(0,
                        alarm ? QStringLiteral("SILENCE_ALARM") : QStringLiteral("SILENCE_OK"),
                        { ioState.AlarmParameter }));
        } catch (...) {
            // A message that cannot be posted is lost; the detection goes on.
        }
    }
}
