/*
 * Wraps a thread's procedure between registering its name and forgetting it, and logs an exception
 * of the procedure, which would end the program if it left a std::thread.
 */
#include "core/ThreadBody.h"

#include "core/ThreadNameRegistry.h"

#include <QDebug>

#include <exception>

void RunThreadBody(const QString& iName, const std::function<void()>& iProc)
{
    if (!iName.isEmpty())
        TThreadNameRegistry::NameCurrentThread(iName);
    try {
        if (iProc)
            iProc();
    } catch (const std::exception& e) {
        qWarning().noquote() << "Thread" << iName << "ended by exception:" << e.what();
    } catch (...) {
        qWarning().noquote() << "Thread" << iName << "ended by an unknown exception";
    }
    // Reached after a caught exception too. The kernel reuses thread IDs, so an entry left behind
    // could name a later thread.
    TThreadNameRegistry::Forget(TThreadNameRegistry::CurrentThreadID());
}

std::thread StartThread(const QString& iName, std::function<void()> iProc)
{
    return std::thread([name = iName, proc = std::move(iProc)] { RunThreadBody(name, proc); });
}
