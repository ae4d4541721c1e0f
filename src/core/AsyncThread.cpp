#include "core/AsyncThread.h"

#include "core/ThreadBody.h"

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
    RunThreadBody(fName, fProc);
}
