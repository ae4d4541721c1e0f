#pragma once

// StartGuardedThread: the one way a layer below the project (the audio layer, the crash
// watchdog, hot keys, serial lines) starts a thread. The thread takes its name (for
// debuggers and crash reports) and runs its body inside a catch: a failure that escapes
// the body is logged with the thread's name and ends the thread, not the process. The
// project's own threads start through core's StartThread (core/ThreadBody.h).

#include <QtGlobal>

#include <exception>
#include <pthread.h>
#include <string>
#include <thread>
#include <utility>

namespace platformthread {

// Runs iBody on the calling thread, logging a failure that escapes it.
template <class TBody> void RunGuarded(const char* iName, TBody&& iBody) noexcept
{
    try {
        std::forward<TBody>(iBody)();
    } catch (const std::exception& e) {
        qCritical("the %s thread ended on a failure: %s", iName, e.what());
    } catch (...) {
        qCritical("the %s thread ended on an unknown failure", iName);
    }
}

// A new thread under iName (a string that outlives the thread, such as a literal) that
// runs iBody guarded. The caller joins or detaches it, as with any std::thread.
template <class TBody> std::thread StartGuardedThread(const char* iName, TBody&& iBody)
{
    return std::thread([iName, body = std::forward<TBody>(iBody)]() mutable {
        // The kernel keeps 15 characters of a thread's name.
        const std::string name = std::string(iName).substr(0, 15);
        pthread_setname_np(pthread_self(), name.c_str());
        RunGuarded(iName, body);
    });
}

} // namespace platformthread
