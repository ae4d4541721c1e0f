#include "core/AsyncThread.h"

#include "core/ThreadNameRegistry.h"

#include <QDebug>

#include <exception>
#include <memory>
#include <thread>

void TAsyncThread::Run(TProc iProc, const QString& iName)
{
    auto* thread = new TAsyncThread(std::move(iProc), iName);
    try {
        std::thread([thread] {
            std::unique_ptr<TAsyncThread> self(thread);
            self->Execute();
        }).detach();
    } catch (...) {
        delete thread;
        throw;
    }
}

TAsyncThread::TAsyncThread(TProc iProc, const QString& iName)
    : fProc(std::move(iProc))
    , fName(iName)
{
}

void TAsyncThread::Execute()
{
    if (!fName.isEmpty())
        TThreadNameRegistry::NameCurrentThread(fName);
    try {
        if (fProc)
            fProc();
    } catch (const std::exception& e) {
        qWarning().noquote() << "Thread" << fName << "ended by exception:" << e.what();
    } catch (...) {
        qWarning().noquote() << "Thread" << fName << "ended by an unknown exception";
    }
    TThreadNameRegistry::Forget(TThreadNameRegistry::CurrentThreadID());
}
